// The four pages of the basic design: the feed, the plant design with its filter, the
// regenerant and conditioner quantities, and the overview of the designed filter.
#include "BDSubPanels.h"

#include <vngui/DetailEditorGrid.h>
#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/IEXPlantOverviewPanelImpl.h>
#include <vngui/VTRegSeqSubPanel.h>
#include <vngui/VtRadioButtonGroup.h>
#include <vngui/VTRegenerationMediumsSubpanel.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>

#include <vncommon/messages/BDMessages.h>

#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/FeedCompositionPanel.h>
#include <vngui/FeedCompositionPanelController.h>
#include <vngui/OrganicsInputPanel.h>

#include <wx/scrolwin.h>

namespace bd
{

namespace
{

const std::vector<std::pair<wxString, wxString>> kFeedModes = {{"INPUT_FULL", wxTRANSLATE("Ionic load (full input)")},
                                                               {"INPUT_ORGANICS", wxTRANSLATE("Organics")}};
const std::vector<std::pair<wxString, wxString>> kDesignModes = {
    {"CALC_BY_FLOWRATE_BV", wxTRANSLATE("Specific flow rate")}, {"CALC_BY_LZ", wxTRANSLATE("Cycle time")}};
const std::vector<std::pair<wxString, wxString>> kCapacityUnits = {
    {"eq/l", "eq/l"}, {"g/l", "g/l"}, {"mg/l", "mg/l"}};
const std::vector<std::pair<wxString, wxString>> kDirections = {{"Down", wxTRANSLATE("Down-flow")},
                                                                {"Up", wxTRANSLATE("Up-flow")}};

class FeedAnalysisPage : public BDPageBase
{
public:
    FeedAnalysisPage(BDProject* project, wxWindow* parent) : BDPageBase(project, parent, 1, BD_MSGGROUP_FEED_ANALYSIS)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* feed = NewBox(this, wxTRANSLATE("Feed"));
        wxFlexGridSizer* grid = NewGrid(3);
        AddTextChoice(this, grid, wxTRANSLATE("Feed input"), "project/feed.input.mode", -1, -1, -1, -1, kFeedModes);
        AddNumber(this, grid, wxTRANSLATE("Feed concentration"), "feedcomposition/conc.meql", -1, -1, -1, -1, true, 3, 0.0, 1e5);
        AddNumber(this, grid, wxTRANSLATE("Feed concentration"), "feedcomposition/conc.mgl", -1, -1, -1, -1, true, 2, 0.0, 1e6);
        AddNumber(this, grid, wxTRANSLATE("Effluent limit"), "feedcomposition/conc.effluent.meql", -1, -1, -1, -1, true, 3, 0.0, 1e5);
        AddNumber(this, grid, wxTRANSLATE("Effluent limit"), "feedcomposition/conc.effluent.mgl", -1, -1, -1, -1, true, 2, 0.0, 1e6);
        AddNumber(this, grid, wxTRANSLATE("Organics"), "feedcomposition/organics.value", -1, -1, -1, -1, true, 2, 0.0, 1e5);
        AddNumber(this, grid, wxTRANSLATE("pH"), "feedcomposition/ph", -1, -1, -1, -1, true, 2, 0.0, 14.0);
        feed->Add(grid, 0, wxALL, 2);
        // Feed and medium side by side, so that the compound composition below has room.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        top->Add(row, 0);
        row->Add(feed, 0, wxALL, 4);
        wxStaticBoxSizer* medium = NewBox(this, wxTRANSLATE("Feed medium"));
        wxFlexGridSizer* m = NewGrid(3);
        AddNumber(this, m, wxTRANSLATE("Temperature"), "feedcomposition/temp", -1, -1, -1, -1, true, 1, 0.0, 100.0);
        AddNumber(this, m, wxTRANSLATE("Density"), "feedcomposition/density", -1, -1, -1, -1, true, 3, 0.5, 2.0);
        AddNumber(this, m, wxTRANSLATE("Relative viscosity"), "feedcomposition/viscosity", -1, -1, -1, -1, true, 3, 0.1, 100.0);
        medium->Add(m, 0, wxALL, 2);
        row->Add(medium, 0, wxALL, 4);
        AddCompositionPanel(top);
        AddMessageArea(this, top);
        SetSizer(top);
    }

    void DoLocalize() override
    {
        BDPageBase::DoLocalize();
        if (m_composition)
            m_composition->Localize(std::string());
        if (m_organics)
            m_organics->Localize(std::string());
    }

private:
    // The feed as a solution of compounds: the shared feed-composition page with its controller;
    // every stored change of the composition recalculates the design and refreshes this page.
    void AddCompositionPanel(wxSizer* top)
    {
        m_composition = new FeedCompositionPanel(this, wxID_ANY, GetStatusBarUnchecked());
        top->Add(m_composition, 1, wxEXPAND | wxALL, 4);
        // A stored composition that cannot be read leaves the page usable without it.
        gui_utils::GuardHandler("FeedAnalysisPage::AddCompositionPanel", [this] {
            m_compositionController = std::make_unique<FeedCompositionPanelController>(
                m_bd, std::make_unique<FeedComposition>(), m_composition);
        });
        m_composition->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
            if (event.GetEventObject() == nullptr || event.GetEventObject() == m_composition)
            {
                Recalculate();
                Refresh();
            }
            event.Skip();
        });

        // A feed given by its organic load instead.
        m_organics = new OrganicsInputPanel(&m_bd->Detail("feedcomposition/organics.inputtype"),
                                            &m_bd->Detail("feedcomposition/organics.value"), this,
                                            GetStatusBarUnchecked());
        top->Add(m_organics, 1, wxEXPAND | wxALL, 4);
        gui_utils::GuardHandler("FeedAnalysisPage::AddCompositionPanel", [this] {
            m_organicsController = std::make_unique<OrganicsInputPanelController>(m_bd, m_organics);
        });
        m_organics->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
            Recalculate();
            Refresh();
            m_organics->TransferDetailsToWindow();
            event.Skip();
        });
        ShowFeedInput();
        // The feed input mode decides which of the two is shown.
        Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
            event.Skip();
            CallAfter([this] { ShowFeedInput(); });
        });
    }

    void ShowFeedInput()
    {
        const bool organics = m_bd->GetText("project/feed.input.mode") == "INPUT_ORGANICS";
        if (m_composition->IsShown() == organics || m_organics->IsShown() != organics)
        {
            m_composition->Show(!organics);
            m_organics->Show(organics);
            Layout();
        }
    }

    FeedCompositionPanel* m_composition = nullptr;
    std::unique_ptr<FeedCompositionPanelController> m_compositionController;
    OrganicsInputPanel* m_organics = nullptr;
    std::unique_ptr<OrganicsInputPanelController> m_organicsController;
};

class PlantDesignPage : public BDPageBase
{
public:
    PlantDesignPage(BDProject* project, wxWindow* parent) : BDPageBase(project, parent, 2, BD_MSGGROUP_PLANT_DESIGN)
    {
        m_bd->AllocateArrangement();
        Create();
    }

protected:
    void DoCreateControls() override
    {
        m_lastResin = m_bd->GetText("compcomp/resin.name", 1, 1, 1, 1);
        const bool full = m_bd->IsFullInputMode();
        auto* top = new wxBoxSizer(wxVERTICAL);

        wxStaticBoxSizer* resin = NewBox(this, wxTRANSLATE("Resin/Adsorber selection"));
        wxFlexGridSizer* r = NewGrid(3);
        std::vector<std::pair<wxString, wxString>> resins;
        for (const std::string& name : m_bd->GetResinNames())
            resins.emplace_back(wxString::FromUTF8(name), wxString::FromUTF8(name));
        AddTextChoice(this, r, wxTRANSLATE("Resin/Adsorber"), "compcomp/resin.name", 1, 1, 1, 1, resins);
        AddNumber(this, r, wxTRANSLATE("Operating capacity"), "compcomp/nk", 1, 1, 1, 1, true, 3, 0.0, 1e6);
        AddTextChoice(this, r, wxTRANSLATE("Capacity unit"), "compcomp/nk.unit", 1, 1, 1, 1,
                      full ? kCapacityUnits : std::vector<std::pair<wxString, wxString>>{{"g/l", "g/l"}, {"mg/l", "mg/l"}});
        AddNumber(this, r, wxTRANSLATE("Pressure drop coefficient"), "compcomp/dp.coef", 1, 1, 1, 1, false, 2);
        resin->Add(r, 0, wxALL, 3);
        m_edit = new wxButton(this, 6007, wxGetTranslation("Edit material parameters"));
        m_edit->SetName("edit material parameters");
        m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("PlantDesignPage::OnEditMaterialParameters", [&] { OnEditMaterialParameters(); });
        });
        resin->Add(m_edit, 0, wxALL, 3);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        auto* left = new wxBoxSizer(wxVERTICAL);
        left->Add(resin, 0, wxBOTTOM | wxEXPAND, 5);
        wxStaticBoxSizer* plant = NewBox(this, wxTRANSLATE("Plant and filter dimensioning"));
        wxFlexGridSizer* g = NewGrid(3);
        // Which of specific flow rate and cycle time is given: a pick makes its fields editable and
        // waits for the next entry to calculate.
        AddText(this, g, wxTRANSLATE("Given"));
        auto* modes = new wxBoxSizer(wxVERTICAL);
        m_mode = std::make_unique<VtRadioButtonGroupT<wxString>>(m_bd->FindDetail("project/plant.design.inputmode"));
        const wxSizerFlags flags = wxSizerFlags(0).Border(wxBOTTOM, 2);
        m_mode->AddButtons({{kDesignModes[0].second, kDesignModes[0].first, this, modes, flags, 6008},
                            {kDesignModes[1].second, kDesignModes[1].first, this, modes, flags, wxID_ANY}});
        for (auto* button : m_mode->GetButtons())
        {
            button->SetName(button->GetButtonValue());
            // Runs before the button stores its value: the fields follow once it has.
            button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
                CallAfter([this] {
                    gui_utils::GuardHandler("PlantDesignPage::OnInputModeSelected", [&] { UpdateInputModeFields(); });
                });
                event.Skip();
            });
        }
        AddToDetailContainerWindows(m_mode.get());
        AddLocalizeableCtrl(m_mode.get());
        g->Add(modes, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        g->AddSpacer(1);
        AddNumber(this, g, wxTRANSLATE("Flow rate"), "project/qbrutto", -1, -1, -1, -1, true, 3, 0.0, 1e5);
        AddNumber(this, g, wxTRANSLATE("Specific flow rate"), "project/qbrutto.bv", -1, -1, -1, -1, true, 2, 0.0, 200.0);
        AddNumber(this, g, wxTRANSLATE("Cycle time"), "project/lz", -1, -1, -1, -1, true, 2, 0.0, 1e4);
        AddNumber(this, g, wxTRANSLATE("Cycle time"), "project/lz.days", -1, -1, -1, -1, true, 3, 0.0, 500.0);
        AddNumber(this, g, wxTRANSLATE("Throughput per cycle"), "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(this, g, wxTRANSLATE("Throughput per cycle"), "project/wbrutto.bv", -1, -1, -1, -1, false, 1);
        AddTextChoice(this, g, wxTRANSLATE("Flow direction (Operation)"), "filter/flow.direction", 1, 1, -1, -1, kDirections);
        AddText(this, g, wxTRANSLATE("Inert resin"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        AddCheck(this, g, wxString(), "filter/use.inert", 1, 1);
        g->AddSpacer(1);
        if (full)
        {
            AddNumber(this, g, wxTRANSLATE("Avg. effluent concentration"), "feedcomposition/conc.effluent.meql", -1, -1, -1, -1, false, 4);
            AddNumber(this, g, wxTRANSLATE("Avg. effluent concentration"), "feedcomposition/conc.effluent.mgl", -1, -1, -1, -1, false, 3);
            AddNumber(this, g, wxTRANSLATE("Load per cycle"), "compcomp/il", 1, 1, 1, 1, false, 1);
        }
        AddNumber(this, g, wxTRANSLATE("Load per cycle"), "compcomp/ilg", 1, 1, 1, 1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Contact time"), "filter/contact.time", 1, 1, -1, -1, false, 2);
        AddNumber(this, g, wxTRANSLATE("Filter diameter"), "filter/d", 1, 1, -1, -1, true, 1, 0.0, 6000.0);
        AddNumber(this, g, wxTRANSLATE("Freeboard"), "compartment/h.fb.ratio.in", 1, 1, 1, -1, true, 0, 0.0, 300.0);
        AddNumber(this, g, wxTRANSLATE("Filter area"), "filter/fa", 1, 1, -1, -1, false, 3);
        AddNumber(this, g, wxTRANSLATE("Velocity"), "filter/v", 1, 1, -1, -1, false, 1);
        AddNumber(this, g, wxTRANSLATE("Resin volume"), "compcomp/vol", 1, 1, 1, 1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Bed depth"), "compcomp/sh.deliver", 1, 1, 1, 1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Freeboard height"), "compartment/h.fb", 1, 1, 1, -1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Cylindrical height"), "filter/h.cyl", 1, 1, -1, -1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Pressure drop"), "filter/dp", 1, 1, -1, -1, false, 2);
        plant->Add(g, 0, wxALL, 3);
        left->Add(plant, 0, wxEXPAND, 0);
        columns->Add(left, 0, 0, 0);

        auto* right = new wxBoxSizer(wxVERTICAL);
        AddCheck(this, right, wxTRANSLATE("Use regeneration"), "step/use.regeneration", 1);
        m_dilutions = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxAUI_NB_TOP | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
        m_dilutions->SetName("dilutions");
        const long count = m_bd->GetDilutionCount();
        for (int n = 1; n <= count && n <= 3; ++n)
            AddDilutionPage(n);
        if (count > 0)
            EnsureAddPageTab();
        m_dilutions->Enable(m_bd->IsRegenerationUsed());
        right->Add(m_dilutions, 0, wxALL | wxEXPAND, 5);

        AddCheck(this, right, wxTRANSLATE("Use conditioning"), "step/use.conditioning", 1);
        m_conditioning = BDChemicalRinsePanel::MakePanel(BDChemicalRinsePanel::RINSE_CONDITIONING, 1, m_bd, this);
        m_conditioning->Enable(m_bd->GetBool("step/use.conditioning", 1));
        AddSubPanel(m_conditioning);
        right->Add(m_conditioning, 0, wxALL | wxEXPAND, 5);

        AddCheck(this, right, wxTRANSLATE("Use backwash"), "step/use.backwash", 1);
        m_backwash = new BDBackwashPanel(m_bd, this, wxTRANSLATE("Backwash parameters"), wxTRANSLATE("Temperature (Backwash)"),
                                         "step/bw.temp");
        m_backwash->Enable(m_bd->GetBool("step/use.backwash", 1));
        AddSubPanel(m_backwash);
        right->Add(m_backwash, 0, wxALL | wxEXPAND, 5);
        columns->Add(right, 0, wxALL | wxEXPAND, 5);
        top->Add(columns, 1, wxALL | wxEXPAND, 5);
        AddMessageArea(this, top);
        SetSizer(top);
    }

    void DoPrepare() override { UpdateInputModeFields(); }

    void UpdateInputModeFields()
    {
        const bool byCycle = m_bd->GetText("project/plant.design.inputmode") == "CALC_BY_LZ";
        const std::pair<const char*, bool> fields[] = {
            {"project/qbrutto.bv", !byCycle}, {"project/lz", byCycle}, {"project/lz.days", byCycle}};
        for (const auto& [name, editable] : fields)
            if (VtTextCtrl* field = FindField(name))
            {
                field->SetEditable(editable);
                field->SetBackgroundColour(editable ? wxColour(255, 248, 208) : vt_colours::ReadOnly());
                field->Refresh();
            }
    }

    void DoBindEvents() override
    {
        // Flow rate, specific flow rate and cycle time determine each other: the one entered last
        // is marked changed for the calculation, its partners are not. Bound after the field's own
        // Enter handler, so this runs first and the calculation sees the flags.
        struct Coupled
        {
            const char* entered;
            std::vector<const char*> partners;
        };
        static const Coupled coupled[] = {{"project/qbrutto", {"project/qbrutto.bv", "project/lz"}},
                                          {"project/qbrutto.bv", {"project/qbrutto", "project/lz"}},
                                          {"project/lz", {"project/qbrutto.bv", "project/qbrutto"}},
                                          {"project/lz.days", {"project/lz", "project/qbrutto.bv", "project/qbrutto"}}};
        for (const Coupled& c : coupled)
            if (VtTextCtrl* field = FindField(c.entered))
                field->Bind(wxEVT_TEXT_ENTER, [this, &c](wxCommandEvent& event) {
                    gui_utils::GuardHandler("PlantDesignPage::OnCoupledEnter", [&] {
                        if (DetailData* d = m_bd->FindDetail(c.entered))
                            d->SetChanged(true);
                        for (const char* partner : c.partners)
                            if (DetailData* d = m_bd->FindDetail(partner))
                                d->SetChanged(false);
                    });
                    event.Skip();
                });
        m_dilutions->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &PlantDesignPage::OnDilutionPageChanged, this);
        m_dilutions->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &PlantDesignPage::OnDilutionPageClose, this);
    }

    void DoUpdateValues() override
    {
        const int count = m_bd->GetCompartmentCount();
        // A resin picked from the list replaces edited material data in every compartment; a
        // pressure-drop coefficient typed by the user marks the resin data as edited.
        const wxString resin = m_bd->GetText("compcomp/resin.name", 1, 1, 1, 1);
        if (resin != m_lastResin)
        {
            for (int c = 1; c <= count && c <= BDProject::kMaxCompartments; ++c)
                if (m_bd->FindDetail("compcomp/resin.name", 1, 1, c, 1))
                {
                    m_bd->Detail("compcomp/resin.name", 1, 1, c, 1).SetValue(resin);
                    m_bd->Detail("compcomp/edited", 1, 1, c, 1).SetValue(false);
                }
        }
        BDPageBase::DoUpdateValues();
        m_lastResin = m_bd->GetText("compcomp/resin.name", 1, 1, 1, 1);
        m_dilutions->Enable(m_bd->IsRegenerationUsed());
        m_conditioning->Enable(m_bd->GetBool("step/use.conditioning", 1));
        m_backwash->Enable(m_bd->GetBool("step/use.backwash", 1));
    }

    void DoLocalize() override
    {
        BDPageBase::DoLocalize();
        if (m_edit)
            m_edit->SetLabel(wxGetTranslation("Edit material parameters"));
        for (std::size_t i = 0; i < m_dilutionPages.size(); ++i)
            m_dilutions->SetPageText(m_dilutions->GetPageIndex(m_dilutionPages[i]), DilutionTitle(static_cast<int>(i + 1)));
    }

public:
    wxAuiNotebook* GetDilutionNotebook() const { return m_dilutions; }

private:
    // The resin's name and pressure-drop coefficient edited by hand for every compartment; the
    // resin then counts as edited until one is picked from the list again.
    void OnEditMaterialParameters()
    {
        DetailEditorGrid::Details details;
        DetailData dp = m_bd->Detail("compcomp/dp.coef", 1, 1, 1, 1);
        dp.SetName("Pressure drop coefficient");
        DetailData name = m_bd->Detail("compcomp/resin.name", 1, 1, 1, 1);
        name.SetName("Resin name");
        details.emplace("Pressure drop coefficient", dp);
        details.emplace("Resin name", name);
        wxDialog dialog(this, wxID_ANY, wxGetTranslation("Resin/Adsorber Editor"), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* grid = new DetailEditorGrid(&details, wxString::FromUTF8(GetCurrentDisplayUnitSystem()), &dialog);
        sizer->Add(grid, 1, wxALL | wxEXPAND, 6);
        sizer->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 6);
        dialog.SetSizerAndFit(sizer);
        if (gui_utils::ShowModal(dialog) != wxID_OK)
            return;
        const int count = m_bd->GetCompartmentCount();
        for (int c = 1; c <= count && c <= BDProject::kMaxCompartments; ++c)
            if (m_bd->FindDetail("compcomp/resin.name", 1, 1, c, 1))
            {
                m_bd->Detail("compcomp/resin.name", 1, 1, c, 1).SetValue(details.at("Resin name").GetStringValue());
                m_bd->Detail("compcomp/dp.coef", 1, 1, c, 1).SetValue(details.at("Pressure drop coefficient").GetDoubleValue());
                m_bd->Detail("compcomp/edited", 1, 1, c, 1).SetValue(true);
            }
        m_lastResin = m_bd->GetText("compcomp/resin.name", 1, 1, 1, 1);
        SendChangeEvent();
        Recalculate();
        TransferDetailsToWindow();
        DoSendVisualizeMessageEvent();
    }

    void AddDilutionPage(int n)
    {
        auto* page = new wxPanel(m_dilutions, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        const int kind = m_bd->IsFullInputMode() ? BDChemicalRinsePanel::RINSE_REGENERATION_FULL
                                                 : BDChemicalRinsePanel::RINSE_REGENERATION_ORGANICS;
        BDChemicalRinsePanel* rinse = BDChemicalRinsePanel::MakePanel(kind, n, m_bd, page);
        m_rinsePanels.push_back(rinse);
        AddSubPanel(rinse);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(rinse, 1, wxALL | wxEXPAND, 5);
        page->SetSizerAndFit(sizer);
        m_dilutionPages.push_back(page);
        m_dilutions->InsertPage(m_dilutionPages.size() - 1, page, DilutionTitle(n), true);
    }

    static wxString DilutionTitle(int n) { return wxString::Format("%d. %s", n, wxGetTranslation("Dilution")); }

    bool IsAddPageTab(std::size_t index) const
    {
        return index < m_dilutions->GetPageCount() && m_dilutions->GetPageText(index) == "+";
    }

    void EnsureAddPageTab()
    {
        const std::size_t n = m_dilutions->GetPageCount();
        if (n == 0 || !IsAddPageTab(n - 1))
            m_dilutions->AddPage(new wxPanel(m_dilutions, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxBORDER_NONE),
                                 "+", false);
        Layout();
    }

    void OnDilutionPageChanged(wxAuiNotebookEvent& event)
    {
        gui_utils::GuardHandler("PlantDesignPage::OnDilutionPageChanged", [&] {
            static bool handling = false;
            if (handling)
                return;
            handling = true;
            const int index = event.GetSelection();
            if (index >= 0 && IsAddPageTab(static_cast<std::size_t>(index)))
            {
                if (m_dilutionPages.size() < 3)
                {
                    AddDilutionPage(index + 1);
                    m_bd->Detail("step/regen.dilution.count", 1).SetValue(static_cast<long>(m_dilutionPages.size()));
                }
                m_dilutions->ChangeSelection(m_dilutionPages.size() - 1);
            }
            handling = false;
            for (BDChemicalRinsePanel* rinse : m_rinsePanels)
                rinse->TransferDetailsToWindow();
            SendChangeEvent();
        });
    }

    void OnDilutionPageClose(wxAuiNotebookEvent& event)
    {
        gui_utils::GuardHandler("PlantDesignPage::OnDilutionPageClose", [&] {
            const int index = event.GetSelection();
            const int pages = static_cast<int>(m_dilutions->GetPageCount());
            // Only the last dilution closes, never the first and never the "+" tab.
            if (index <= 0 || IsAddPageTab(static_cast<std::size_t>(index)) || index != pages - 2)
            {
                event.Veto();
                return;
            }
            m_dilutions->ChangeSelection(static_cast<std::size_t>(index - 1));
            RemoveSubPanel(m_rinsePanels[static_cast<std::size_t>(index)]);
            m_rinsePanels.erase(m_rinsePanels.begin() + index);
            m_dilutionPages.erase(m_dilutionPages.begin() + index);
            for (std::size_t i = 0; i < m_dilutionPages.size(); ++i)
                m_dilutions->SetPageText(m_dilutions->GetPageIndex(m_dilutionPages[i]), DilutionTitle(static_cast<int>(i + 1)));
            EnsureAddPageTab();
            m_bd->Detail("step/regen.dilution.count", 1).SetValue(static_cast<long>(m_dilutionPages.size()));
        });
    }

    wxAuiNotebook* m_dilutions = nullptr;
    std::vector<wxWindow*> m_dilutionPages;
    std::vector<BDChemicalRinsePanel*> m_rinsePanels;
    BDChemicalRinsePanel* m_conditioning = nullptr;
    BDBackwashPanel* m_backwash = nullptr;
    wxString m_lastResin;
    wxButton* m_edit = nullptr;
    std::unique_ptr<VtRadioButtonGroupT<wxString>> m_mode;
};

class RegenerationSequencePage : public BDPageBase
{
public:
    RegenerationSequencePage(BDProject* project, wxWindow* parent)
        : BDPageBase(project, parent, 4, BD_MSGGROUP_REGENERATION_SEQUENCE)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        SetSizer(top);
        m_notebook = new wxNotebook(this, wxID_ANY);
        m_notebook->SetName("sequence notebook");
        top->Add(m_notebook, 1, wxALL | wxEXPAND, 3);
        if (m_bd->IsRegenerationOrConditioningUsed())
        {
            const int mode = m_bd->GetText("project/feed.input.mode") == "INPUT_ORGANICS" ? 1 : 0;
            if (BDRegenerationParametersSubpanel* parameters = BDRegenerationParametersSubpanel::Make(mode, m_bd, m_notebook))
            {
                AddSubPanel(parameters);
                m_notebook->AddPage(parameters, wxGetTranslation("Regeneration parameter"));
                m_titles.push_back("Regeneration parameter");
            }
        }
        m_sequence = new VTRegSeqSubPanel(m_bd, m_notebook, static_cast<int>(GetPanelProjectStatus()));
        m_controller = std::make_unique<VTRegSeqSubPanelController>(m_sequence, m_bd);
        AddSubPanel(m_sequence);
        m_notebook->AddPage(m_sequence, wxGetTranslation("Regeneration sequence"));
        m_titles.push_back("Regeneration sequence");
        m_mediums = new VTRegenerationMediumsSubpanel(m_bd, m_notebook);
        m_mediums->SetProjectStatusValue(static_cast<int>(GetPanelProjectStatus()));
        AddSubPanel(m_mediums);
        m_notebook->AddPage(m_mediums, wxGetTranslation("Used mediums"));
        m_titles.push_back("Used mediums");
        AddMessageArea(this, top);
    }

    void DoBindEvents() override
    {
        Bind(VTRegSeqChangedEvent, [this](wxCommandEvent& event) {
            gui_utils::GuardHandler("RegenerationSequencePage::OnRegSeqChanged", [&] {
                m_mediums->UpdateGrid();
                DoSendVisualizeMessageEvent();
            });
            event.Skip();
        });
    }

    void DoTransferDetailsToWindows() override
    {
        BDPageBase::DoTransferDetailsToWindows();
        if (m_mediums)
            m_mediums->UpdateGrid();
    }

    void DoLocalize() override
    {
        BDPageBase::DoLocalize();
        for (std::size_t i = 0; i < m_titles.size() && i < m_notebook->GetPageCount(); ++i)
            m_notebook->SetPageText(i, wxGetTranslation(m_titles[i]));
    }

private:
    wxNotebook* m_notebook = nullptr;
    std::vector<wxString> m_titles;
    VTRegSeqSubPanel* m_sequence = nullptr;
    VTRegenerationMediumsSubpanel* m_mediums = nullptr;
    std::unique_ptr<VTRegSeqSubPanelController> m_controller;
};

// The drawing of the designed filter with its figures, and the design's messages.
class PlantOverviewPage : public iex::IEXPlantOverviewPanelImpl
{
public:
    PlantOverviewPage(BDProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPanelImpl(project, parent, dataFolder), m_bd(project)
    {
        Create();
    }

protected:
    std::vector<std::string> DoGetActiveMessages() const override
    {
        return m_bd->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_OVERVIEW);
    }
    wxSizer* DoCreateSvgPanelSizer() const override { return new wxBoxSizer(wxVERTICAL); }
    long GetPanelProjectStatus() const override { return 6; }
    void DoResetMessages() override { DoSendVisualizeMessageEvent(); }

private:
    BDProject* m_bd;
};

} // namespace

ModulePanelBase* CreateFeedAnalysisPage(BDProject* project, wxWindow* parent)
{
    return new FeedAnalysisPage(project, parent);
}

ModulePanelBase* CreatePlantDesignPage(BDProject* project, wxWindow* parent)
{
    return new PlantDesignPage(project, parent);
}

ModulePanelBase* CreateRegenerationSequencePage(BDProject* project, wxWindow* parent)
{
    return new RegenerationSequencePage(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(BDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new PlantOverviewPage(project, parent, dataFolder);
}

} // namespace bd
