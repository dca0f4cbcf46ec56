#include "CAPages.h"

#include <vndb/MasterDatabase.h>
#include <vngui/iex/vtResinChoice.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedMetaInformation.h>
#include <vngui/dialogs/FileNameCreator.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/iex/VtChemicalDiliutionPanel.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/controls/Validator.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/feed/IonConcentrationCtrl.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace iex::ca
{

// ---- page frame ---------------------------------------------------------------------------

const DetailPageModule& CAPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        // The pages have no message area: their messages stand in the window's message list.
        m.style.messageArea = false;
        m.style.calculationFailure = DetailPageStyle::Failure::Log;
        m.style.resetsStatus = false;
        m.messages = [](Project* p, const std::vector<int>& groups) {
            auto* ca = static_cast<CAProject*>(p);
            return ca->GetPageMessages(groups.empty() ? -1 : groups.front());
        };
        return m;
    }();
    return module;
}

// ---- the pages ----------------------------------------------------------------------------

namespace
{

// Plant and filter dimensioning: flows, cycle times, throughputs and loads for Ca + Mg and, when
// the brine carries them, strontium and barium; the operating capacities come from the
// catalogue's models unless the engineer enters them ("Manual input"); then the filter and its
// compartment. One grid of five columns: label, value, unit, the "Manual input" box, an empty
// cell; an empty row above the capacities and above each heading.
class CAPlantFilterPanel : public DetailPage
{
public:
    CAPlantFilterPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 4, CAPageModule(), CAG_PLANT_DESIGN, {}) {}

protected:
    void DoCreateControls() override
    {
        DetailPage::DoCreateControls();
        // The page opens on a calculated design.
        CalculateDesign();
        DoTransferDetailsToWindows();
    }

    void AddOwnControls(wxSizer* top) override
    {
        CAProject* project = ProjectAs<CAProject>();
        const bool sr = project->HasFeedStrontium(), ba = project->HasFeedBarium();
        wxStaticBoxSizer* box = NewBox(this, wxTRANSLATE("Plant and filter dimensioning"));
        m_grid = new wxFlexGridSizer(0, 5, 5, 0);
        box->Add(m_grid, 0, wxALL, 3);
        top->Add(box, 0, 0, 0);
        AddGridSpacers(m_grid, 5);

        // Label suffix, number format and precision, and whether value and unit stay in ISO
        // units whatever the user's unit system.
        struct Line
        {
            const char* label;
            const char* suffix;
            const char* detail;
            int step, filter, compartment, component;
            bool input;
            VtTextCtrlFormat format;
            int precision;
            bool iso = false;
            bool ranged = false;
            bool statusBar = false;
        };
        const auto add = [&](const Line& l) -> DataCombination<double>* {
            CARow row{l.label, l.detail, l.step, l.filter, l.compartment, l.component, 0, l.input, l.precision, 0.0, 1e9};
            row.marked = l.ranged;
            row.adjust = [l](DataCombinationConfig& c) {
                c.format = l.format;
                c.precision = l.precision;
                c.labelSuffix = l.suffix;
                c.labelAlignment = wxALIGN_RIGHT;
                c.convertUnits = !l.iso;
                c.valueFieldSize = wxSize(80, -1);
            };
            DataCombination<double>* line = AddRow(row, this, m_grid);
            if (!line)
            {
                AddGridSpacers(m_grid, 3); // the row's place stays, so that the grid keeps its columns
                return nullptr;
            }
            if (l.statusBar)
                ConnectControlToStatusBar(line);
            return line;
        };
        const auto row = [&](const Line& l) {
            DataCombination<double>* line = add(l);
            AddGridSpacers(m_grid, 2);
            return line;
        };
        constexpr VtTextCtrlFormat sig = Significant, fixed = Fixed;
        m_specificFlow = nullptr;
        row({"Flow rate", ":", "project/qbrutto", -1, -1, -1, -1, true, sig, 6, false, false, true});
        m_specificFlow = row({"Specific flow rate", ":", "project/qbrutto.bv", -1, -1, -1, -1, true, sig, 3, false, false, true});
        row({"Cycle time", " (Ca + Mg):", "project/lz.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        if (sr)
            row({"Cycle time", " (Sr):", "project/lz.sr", -1, -1, -1, -1, false, fixed, 2});
        if (ba)
            row({"Cycle time", " (Ba):", "project/lz.ba", -1, -1, -1, -1, false, fixed, 2});
        row({"Throughput per cycle", " (Ca + Mg):", "project/wbrutto.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        row({"Throughput per cycle", " (Ca + Mg):", "project/wbrutto.bv.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        if (sr)
        {
            row({"Throughput per cycle", " (Sr):", "project/wbrutto.sr", -1, -1, -1, -1, false, fixed, 2});
            row({"Throughput per cycle", " (Sr):", "project/wbrutto.bv.sr", -1, -1, -1, -1, false, fixed, 2});
        }
        if (ba)
        {
            row({"Throughput per cycle", " (Ba):", "project/wbrutto.ba", -1, -1, -1, -1, false, fixed, 2});
            row({"Throughput per cycle", " (Ba):", "project/wbrutto.bv.ba", -1, -1, -1, -1, false, fixed, 2});
        }
        row({"Load per cycle", " (Ca + Mg):", "compcomp/ilg.ca.mg", 1, 1, 1, 1, false, sig, 6, true});
        if (sr)
            row({"Load per cycle", " (Sr):", "compcomp/ilg.sr", 1, 1, 1, 1, false, sig, 6, true});
        if (ba)
            row({"Load per cycle", " (Ba):", "compcomp/ilg.ba", 1, 1, 1, 1, false, sig, 6, true});

        // The operating capacities: each row begins with the empty cell that completes the row
        // before it and ends with its "Manual input" box.
        AddGridSpacers(m_grid, 4);
        struct Capacity
        {
            const char* suffix;
            const char* detail;
            const char* flag;
            bool shown;
        };
        const Capacity capacities[] = {{" (Ca + Mg) :", "compcomp/nk.ca.mg", "project/nk.ca.mg.manual.overwrite", true},
                                       {" (Sr) :", "compcomp/nk.sr", "project/nk.sr.manual.overwrite", sr},
                                       {" (Ba) :", "compcomp/nk.ba", "project/nk.ba.manual.overwrite", ba}};
        m_capacities.clear();
        for (const Capacity& c : capacities)
        {
            if (!c.shown)
                continue;
            AddGridSpacers(m_grid, 1);
            DataCombination<double>* line =
                add({"Operating capacity", c.suffix, c.detail, 1, 1, 1, 1, true, sig, 3, true, false, true});
            // Centred vertically, without a border; a missing flag keeps its cell.
            if (!AddDetailCheck(this, m_grid, wxTRANSLATE("Manual input"), c.flag, -1, -1, -1, -1, wxALIGN_CENTER_VERTICAL))
                AddGridSpacers(m_grid, 1);
            if (line)
                line->GetValueField()->SetName(c.detail);
            m_capacities.push_back({line, c.flag});
        }
        AddGridSpacers(m_grid, 5);

        AddSectionHeading("Filter", m_grid);
        row({"Inner filter diameter", ":", "filter/d", 1, 1, -1, -1, true, sig, 6, false, true, true});
        row({"Resin volume", ":", "compcomp/vol", 1, 1, 1, 1, false, sig, 6});
        row({"Filter area", ":", "filter/fa", 1, 1, -1, -1, false, sig, 3});
        row({"Minimum cylindrical filter height", ":", "filter/h.cyl", 1, 1, -1, -1, false, sig, 5});
        row({"Pressure loss", ":", "filter/dp", 1, 1, -1, -1, false, sig, 3, false, true});
        row({"Cross flow velocity", ":", "filter/v", 1, 1, -1, -1, false, sig, 3, false, true});
        AddGridSpacers(m_grid, 4);
        AddSectionHeading("Filter compartment", m_grid);
        row({"Freeboard ratio", ":", "compartment/h.fb.ratio.in", 1, 1, 1, -1, true, sig, 6, false, true, true});
        row({"Freeboard", ":", "compartment/h.fb", 1, 1, 1, -1, false, sig, 6});
        row({"Bed depth (as delivered)", ":", "compartment/sh.max.total", 1, 1, 1, -1, false, sig, 6, false, true});
    }

    void DoPrepare() override
    {
        DetailPage::DoPrepare();
        ApplyEditability();
    }

    void DoUpdateValues() override
    {
        DetailPage::DoUpdateValues();
        ApplyEditability();
    }

private:
    struct CapacityRow
    {
        DataCombination<double>* line = nullptr;
        const char* flag = nullptr;
    };

    // An empty cell of the grid: a small spacer, centred, with a border below and at the sides.
    static void AddGridSpacers(wxSizer* sizer, int n)
    {
        for (int i = 0; i < n; ++i)
            sizer->Add(4, 4, wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
    }

    // A bold heading in the label column; its row filled with empty cells.
    void AddSectionHeading(const char* english, wxSizer* sizer)
    {
        AddGridSpacers(sizer, 1);
        // Bold from the start: set once made, the font would have the page sized once more.
        auto* text = new VtStaticText(VtStaticText::BoldFontOn(*this), this, wxID_ANY, english);
        AddLocalizeableCtrl(text);
        sizer->Add(text, 0, 0, 0);
        sizer->Add(4, 4);
        sizer->Add(4, 4);
        AddGridSpacers(sizer, 2);
    }

    // The specific flow is given unless the cycle time is ("CALC_BY_LZ"); an unknown mode leaves
    // it as it is. A capacity is edited only while its "Manual input" is ticked.
    void ApplyEditability()
    {
        if (m_specificFlow)
        {
            const wxString mode = ProjectAs<CAProject>()->GetText("project/plant.design.inputmode");
            if (auto* input = dynamic_cast<InputCombination<double>*>(m_specificFlow))
            {
                if (mode == "CALC_BY_FLOWRATE_BV")
                    input->SetReadOnly(false);
                else if (mode == "CALC_BY_LZ")
                    input->SetReadOnly(true);
            }
        }
        for (const CapacityRow& row : m_capacities)
            if (row.line)
            {
                const DetailData* flag = Find(row.flag);
                row.line->GetValueField()->SetEditable(flag && flag->GetBoolValue());
            }
    }

    wxFlexGridSizer* m_grid = nullptr;
    DataCombination<double>* m_specificFlow = nullptr;
    std::vector<CapacityRow> m_capacities;
};

// The project status the regeneration sequence stands for (its sub-panels carry the same).
constexpr long kRegenerationSequenceStatus = 6;

// The regeneration sequence: what the design worked out for the regenerant and the conditioning
// chemical, the sequence editor shared by the ion-exchange modules (its steps are the project's
// own: cells and remarks are edited, no step is added, removed or moved) and the media the
// sequence uses.
class CARegSeqPanel : public DetailPage
{
public:
    CARegSeqPanel(CAProject* p, wxWindow* parent)
        : DetailPage(p, parent, kRegenerationSequenceStatus, CAPageModule(), CAG_REGENERATION_SEQUENCE, {})
    {
    }

protected:
    // An edit of the sequence sets the project back to the sequence's level.
    void DoResetProjectStatus() override { ProjectAs<CAProject>()->SetStatus(kRegenerationSequenceStatus); }

    void AddOwnControls(wxSizer* top) override
    {
        m_notebook = new VtNotebook(this, wxID_ANY, wxString());
        m_notebook->SetName("sequence notebook");
        const bool progressive = ProjectAs<CAProject>()->GetBool("stepcomp/progressive", 1, -1, -1, 1);
        const bool condProgressive = ProjectAs<CAProject>()->GetBool("stepcomp/cond.progressive", 1, -1, -1, 1);
        for (bool conditioning : {false, true})
        {
            const bool twoDilutions = conditioning ? condProgressive : progressive;
            DetailPage* sub = CreateChemicalParametersSubpanel((conditioning ? 2 : 0) + (twoDilutions ? 1 : 0), ProjectAs<CAProject>(),
                                                           m_notebook);
            sub->Build();
            m_subPanels.push_back(sub);
            AddPage(sub, conditioning ? "Conditioning parameters" : "Regeneration parameters");
        }
        m_sequence = new VTRegSeqSubPanel(ProjectAs<CAProject>(), m_notebook, static_cast<int>(GetPanelProjectStatus()), wxID_ANY,
                                          wxDefaultPosition, FromDIP(wxSize(400, 300)),
                                          wxCAPTION | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        m_sequence->EnableButtons(false);
        // The grid scrolls inside the page rather than widening it beyond the window.
        m_sequence->SetMinSize(FromDIP(wxSize(300, 200)));
        if (m_sequence->GetGrid())
            m_sequence->GetGrid()->SetMinSize(FromDIP(wxSize(300, 200)));
        m_controller = std::make_unique<VTRegSeqSubPanelController>(m_sequence, ProjectAs<CAProject>());
        m_subPanels.push_back(m_sequence);
        AddPage(m_sequence, "Regeneration sequence");
        m_mediums = new VTRegenerationMediumsSubpanel(ProjectAs<CAProject>(), m_notebook, wxID_ANY, wxDefaultPosition,
                                                     wxDefaultSize, 0);
        m_mediums->SetProjectStatusValue(static_cast<int>(GetPanelProjectStatus()));
        AddPage(m_mediums, "Used mediums");
        top->Add(m_notebook, 1, wxLEFT | wxEXPAND, 3);
        AddLocalizeableCtrl(m_notebook);
        // The editor's controller has stored the edited sequence and recalculated.
        Bind(VTRegSeqChangedEvent, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("CARegSeqPanel::OnRegSeqChanged", [&] {
                m_mediums->UpdateGrid();
                DoSendVisualizeMessageEvent();
                DoTransferDetailsToWindows();
            });
        });
    }
    void ShowOwnControls() override
    {
        if (m_sequence && m_sequence->GetGrid())
            m_sequence->GetGrid()->FitColumns();
        ShowMediums();
        for (ModulePanelBase* sub : m_subPanels)
            if (sub != m_sequence)
                sub->TransferDetailsToWindow();
    }
    // The notebook is a translatable control of the page: a change of unit system or language
    // retitles its tabs and shows every sub-panel anew through it.

private:
    // The mediums list refilled from the sequence's sums when they differ from the volumes it
    // shows: a refill deletes and makes every row again and sizes the columns, and the page's
    // refreshes (four a showing) mostly find the sums it was made with. A change of units or
    // language refills the list itself.
    void ShowMediums()
    {
        if (!m_mediums)
            return;
        const bd::VTRegSeqMediumsGrid* grid = m_mediums->GetGrid();
        if (!grid)
            return;
        std::map<std::string, double> volumes;
        try
        {
            for (const MediumSumsData& sum : ProjectAs<CAProject>()->GetRegSeqSums(1, 1, 1, 1))
                volumes[sum.medium.utf8_string()] = sum.sum;
        }
        catch (const std::out_of_range&)
        {
            volumes.clear(); // no first step: nothing is consumed
        }
        if (volumes != grid->GetMediumVolumes())
            m_mediums->UpdateGrid();
    }

    void AddPage(wxWindow* page, const char* title)
    {
        m_notebook->AddPage(page, title);
        m_notebook->SetPageText(m_notebook->GetPageCount() - 1, wxGetTranslation(title));
    }

    VtNotebook* m_notebook = nullptr;
    std::vector<ModulePanelBase*> m_subPanels;
    VTRegSeqSubPanel* m_sequence = nullptr;
    VTRegenerationMediumsSubpanel* m_mediums = nullptr;
    std::unique_ptr<VTRegSeqSubPanelController> m_controller;
};

// The overview lists the messages of its own group; a reset clears those of the design pages.
class CAPlantOverviewPanelImpl : public IEXPlantOverviewPage
{
public:
    CAPlantOverviewPanelImpl(CAProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPage(project, parent, dataFolder, 8, wxHORIZONTAL,
                               [project] { return project->GetPageMessages(CAG_PLANT_OVERVIEW); }),
          m_caProject(project)
    {
    }

protected:
    void DoResetMessages() override
    {
        for (int group : {CAG_ARRANGEMENT, CAG_RESINS_REGENERANTS, CAG_PLANT_DESIGN, CAG_REGENERATION_SEQUENCE,
                          CAG_PLANT_OVERVIEW})
            m_caProject->ResetMessageGroup(group);
        DoSendVisualizeMessageEvent();
    }

private:
    CAProject* m_caProject;
};

} // namespace

ModulePanelBase* CreateCAPlantOverviewPage(CAProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new CAPlantOverviewPanelImpl(project, parent, dataFolder);
}

DetailPage* CreateCAPage(int index, CAProject* p, wxWindow* parent)
{
    switch (index)
    {
    case 0:
        return CreateCAFeedAnalysisPanel(p, parent);
    case 1:
        return CreateCAArrangementPanel(p, parent);
    case 2:
        return CreateCARegParmPanel(p, parent);
    case 3:
        return new CAPlantFilterPanel(p, parent);
    case 4:
        return new CARegSeqPanel(p, parent);
    default:
        // The overview is made by its own factory function; the module knows no other page.
        throw std::out_of_range("no chlor-alkali page " + std::to_string(index));
    }
}

} // namespace iex::ca
