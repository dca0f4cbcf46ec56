// The pages of the mixed-bed module: the feed water, the design kind with flow and run time, the
// resins and regeneration, the filter, the regeneration programme, the costs and the plant
// drawing. The number pages are detail pages bound to the project; every accepted edit runs the
// project's design calculation and shows what it wrote back.
#include "MBPages.h"

#include <vnmod_mb/MBDesign.h>

#include <vngui/HandlerGuard.h>
#include <vngui/IEXPlantOverviewPanelImpl.h>
#include <vngui/IRXCostsPanel.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/WaterAnalysisPanel.h>

#include <vndb/MasterDatabase.h>

#include <wx/choice.h>
#include <wx/toplevel.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>

namespace iex::mb
{

namespace
{

constexpr int kAnalysisChanged = 11250;

// ---- Water analysis -------------------------------------------------------------------------

class MBAnalysisPanel : public VtPanel
{
public:
    MBAnalysisPanel(MBProject* project, wxWindow* parent, const VTHelpFileProvider& help)
        : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL), m_project(project)
    {
        if (m_project->GetStatus() < 1)
            m_project->SetStatus(1);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* frame = new wxScrolledWindow(this, wxID_ANY);
        auto* inner = new wxBoxSizer(wxVERTICAL);
        m_analysis = new WaterAnalysisPanel(m_project, 1, 0, frame, help);
        inner->Add(m_analysis, 1, wxEXPAND);
        frame->SetSizer(inner);
        frame->SetScrollRate(10, 10);
        sizer->Add(frame, 1, wxEXPAND | wxALL, 2);
        SetSizer(sizer);
        // A changed analysis is the feed of the next design.
        Bind(wxEVT_BUTTON,
             [this](wxCommandEvent& e) {
                 gui_utils::GuardHandler("MBAnalysisPanel::OnAnalysisChanged", [&] { m_project->CalculateFeed(); });
                 e.Skip();
             },
             kAnalysisChanged);
    }
    void UpdateUnits(bool showValues) override
    {
        gui_utils::GuardHandler("MBAnalysisPanel::UpdateUnits", [&] { m_analysis->UpdateUnits(showValues); });
        Layout();
    }
    void Localize() override
    {
        gui_utils::GuardHandler("MBAnalysisPanel::Localize", [&] { m_analysis->Localize(); });
    }
    void TransferDetailsToWindow() override
    {
        gui_utils::GuardHandler("MBAnalysisPanel::TransferDetailsToWindow",
                                [&] { m_analysis->TransferDetailsToWindow(); });
    }
    void SetStatusBar(wxStatusBar* bar) override { m_analysis->SetStatusBar(bar); }
    bool Validate() override { return m_analysis->Validate(); }

private:
    MBProject* m_project;
    WaterAnalysisPanel* m_analysis;
};

// ---- detail pages ---------------------------------------------------------------------------

class MBDetailPage : public DetailPage
{
public:
    MBDetailPage(MBProject* project, wxWindow* parent, long status, std::vector<int> groups)
        : DetailPage(project, parent, status), m_mb(project), m_groups(std::move(groups))
    {
    }

protected:
    void Calculate() override { m_mb->CalculateDesign(); }
    std::vector<std::string> ActiveMessages() const override
    {
        std::vector<std::string> texts;
        for (int g : m_groups)
            for (const std::string& t : m_mb->GetActiveMessagesFromGroup(g))
                texts.push_back(t);
        return texts;
    }
    wxFlexGridSizer* Grid() { return new wxFlexGridSizer(3, 2, 6); }
    bool Kind(const char* kind) const { return m_mb->GetArrangementType() == kind; }

    MBProject* m_mb;
    std::vector<int> m_groups;
};

// The design kind, the flows and the run time.
class MBArrangementPanel : public MBDetailPage
{
public:
    MBArrangementPanel(MBProject* project, wxWindow* parent)
        : MBDetailPage(project, parent, 2, {MBG_WATER_ANALYSIS})
    {
        Create();
    }

    wxChoice* GetKindChoice() const { return m_kind; }

protected:
    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* kindBox = NewBox(this, "Design kind");
        m_kind = new wxChoice(this, wxID_ANY);
        for (const char* label : kKindLabels)
            m_kind->Append(wxGetTranslation(label));
        kindBox->Add(m_kind, 0, wxALL, 4);
        sizer->Add(kindBox, 0, wxALL | wxEXPAND, 6);
        auto* plant = NewBox(this, "Plant");
        auto* grid = Grid();
        AddNumber(this, grid, "Gross flow", "project/qbrutto", -1, -1, -1, -1, true, 2, 0.0, 1e5);
        AddNumber(this, grid, "Run time", "project/lz", -1, -1, -1, -1, !Kind("MBCHECK"), 1, 0.0, 1e5);
        AddNumber(this, grid, "Gross throughput", "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(this, grid, "Net throughput", "project/wnetto", -1, -1, -1, -1, false, 1);
        AddNumber(this, grid, "Net flow", "project/qnetto", -1, -1, -1, -1, false, 2);
        plant->Add(grid, 0, wxALL, 4);
        sizer->Add(plant, 0, wxALL | wxEXPAND, 6);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
        ShowKind();
        m_kind->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("MBArrangementPanel::OnKindChosen", [&] { ChangeKind(); });
        });
    }

    void DoLocalize() override
    {
        MBDetailPage::DoLocalize();
        if (m_kind)
            for (unsigned i = 0; i < 3; ++i)
                m_kind->SetString(i, wxGetTranslation(kKindLabels[i]));
    }

private:
    static constexpr const char* kKinds[] = {"MB", "MBCHECK", "RTUMB"};
    static constexpr const char* kKindLabels[] = {"Mixed bed design", "Check of an existing mixed bed",
                                                  "Ready to use mixed bed"};

    void ShowKind()
    {
        for (int i = 0; i < 3; ++i)
            if (m_mb->GetArrangementType() == kKinds[i])
                m_kind->SetSelection(i);
    }
    void ChangeKind()
    {
        const int i = m_kind->GetSelection();
        if (i < 0 || m_mb->GetArrangementType() == kKinds[i])
            return;
        m_mb->Detail("arrangement/type").SetValue(wxString(kKinds[i]));
        m_mb->ChangeArrangement();
        m_mb->SetChanged(true);
        Recalculate();
        DoTransferDetailsToWindows();
    }

    wxChoice* m_kind = nullptr;
};

// The resins of the bed (or the ready-to-use charge), their regeneration and the end points.
class MBResinsPanel : public MBDetailPage
{
public:
    MBResinsPanel(MBProject* project, wxWindow* parent) : MBDetailPage(project, parent, 3, {MBG_RESINS})
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        const bool rtu = Kind("RTUMB");
        const int count = rtu ? 1 : 2;
        for (int k = 1; k <= count; ++k)
        {
            auto* box = NewBox(this, rtu ? "Resin charge" : (k == 1 ? "Cation exchange resin" : "Anion exchange resin"));
            auto* choice = new wxChoice(this, wxID_ANY);
            const char* kind = rtu ? "M" : (k == 1 ? "C" : "A");
            const char* type = rtu ? "RTUMB" : (k == 1 ? "SAC" : "SBA");
            for (const auto& r : MasterDatabase::GetResins("MB", rtu ? "RTUMB" : "MB", type, kind))
                choice->Append(wxString::FromUTF8(r.resin));
            choice->SetStringSelection(m_mb->GetText("compcomp/resin.name", 1, 1, 1, k));
            choice->Bind(wxEVT_CHOICE, [this, choice, k](wxCommandEvent&) {
                gui_utils::GuardHandler("MBResinsPanel::OnResinChosen", [&] {
                    m_mb->Detail("compcomp/resin.name", 1, 1, 1, k).SetValue(choice->GetStringSelection());
                    m_mb->SetChanged(true);
                    Recalculate();
                    DoTransferDetailsToWindows();
                });
            });
            box->Add(choice, 0, wxALL, 4);
            auto* grid = Grid();
            if (!rtu)
            {
                AddNumber(this, grid, "Regeneration level", "stepcomp/rmb", 1, -1, -1, k, true, 1, 20.0, 400.0);
                AddNumber(this, grid, "Regenerant per regeneration", "stepcomp/rb.ges", 1, -1, -1, k, false, 1);
            }
            // A capacity known from the plant's own records replaces the catalogue's (0: none).
            AddNumber(this, grid, "Operating capacity, given", "compcomp/nk.init", 1, 1, 1, k, true, 3, 0.0, 3.0);
            AddNumber(this, grid, "Operating capacity", "compcomp/nk", 1, 1, 1, k, false, 3);
            box->Add(grid, 0, wxALL, 4);
            sizer->Add(box, 0, wxALL | wxEXPAND, 6);
        }
        auto* end = NewBox(this, "Treated water end point");
        auto* grid = Grid();
        AddNumber(this, grid, "Conductivity", "step/wqlf", 1, -1, -1, -1, true, 3, 0.055, 10.0);
        AddNumber(this, grid, "Silica", "step/wqsio2", 1, -1, -1, -1, true, 3, 0.0, 1.0);
        if (!rtu)
            AddNumber(this, grid, "Anion / cation resin volume", "step/ratio.sac.sba", 1, -1, -1, -1, true, 2, 0.0,
                      5.0);
        end->Add(grid, 0, wxALL, 4);
        if (!rtu)
            AddCheck(this, end, "Keep this volume ratio", "step/use.manual.ratio", 1);
        sizer->Add(end, 0, wxALL | wxEXPAND, 6);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }

    // Before the design goes on: an end point the resins can reach, and the resin volume ratio
    // within its recommended band (with a proposed safety factor where one brings it there).
    bool DoValidate() override
    {
        bool ok = true;
        gui_utils::GuardHandler("MBResinsPanel::Validate", [&] { ok = CheckInputs(); });
        return ok;
    }

private:
    bool CheckInputs()
    {
        if (Kind("RTUMB"))
            return true;
        const bool achievable = m_mb->GetDouble("step/wqlf", 1) >= m_mb->GetDouble("step/wqlf.info", 1) &&
                                m_mb->GetDouble("step/wqsio2", 1) >= m_mb->GetDouble("step/wqsio2.info", 1);
        if (!achievable)
        {
            gui_utils::ShowMessage(_("The requested end point is not within the permissible limits.\n\nPlease check "
                                     "and adjust the end point before proceeding!"),
                                   _("Check end point"), wxOK, this);
            if (VtTextCtrl* field = FindField("step/wqlf", 1))
                field->SetFocus();
            return false;
        }
        if (m_mb->GetStatus() > 3)
            return true;
        const auto p = m_mb->ProposeRatioSafetyFactor(m_mb->Setting("ratio.min"), m_mb->Setting("ratio.max"));
        if (!p.outside)
            return true;
        const wxString caption = _("Cation / anion resin volume ratio");
        wxString text = wxString::Format(_("The ratio of cation / anion should be within the range %.2f and %.2f."),
                                         p.minimum, p.maximum) +
                        "\n" + wxString::Format(_("Current ratio: %.2f."), p.ratio) + "\n\n";
        if (!p.reachable)
        {
            // The bed's volume balance keeps the ratio where it is: no safety factor changes it.
            text += _("No safety factor brings the ratio into this range; adjust the volume ratio of the resins.");
            gui_utils::ShowMessage(text, caption, wxOK | wxICON_INFORMATION, this);
            DoTransferDetailsToWindows();
            return true;
        }
        text += wxString::Format(p.component == 1 ? _("Adjust cation volume by increasing the safety factor to %.2f.")
                                                  : _("Adjust anion volume by increasing the safety factor to %.2f."),
                                 p.proposedFactor) +
                "\n\n" + _("Do you accept the recommended safety factor?") + "\n- " +
                _("Yes, continue with the recommended safety factor") + "\n- " +
                _("No, continue with the current safety factor") + "\n- " +
                _("Cancel, adjust the safety factor manually");
        const int answer = gui_utils::ShowMessage(text, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxYES)
        {
            m_mb->Detail("compcomp/sf", 1, 1, 1, p.component).SetValue(p.proposedFactor);
            m_mb->SetChanged(true);
            Recalculate();
            DoTransferDetailsToWindows();
            return true;
        }
        return answer != wxCANCEL;
    }
};

// The vessel and the beds; a check takes the installed vessel and resin volumes.
class MBFilterPanel : public MBDetailPage
{
public:
    MBFilterPanel(MBProject* project, wxWindow* parent)
        : MBDetailPage(project, parent, 4, {MBG_DIMENSIONING, MBG_FILTER_LIMITS})
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        const bool check = Kind("MBCHECK"), rtu = Kind("RTUMB");
        auto* vessel = NewBox(this, "Filter");
        auto* grid = Grid();
        AddNumber(this, grid, "Filter diameter", "filter/d", 1, 1, -1, -1, true, 0, 0.0, 6000.0);
        AddNumber(this, grid, "Velocity", "filter/v", 1, 1, -1, -1, false, 1);
        AddNumber(this, grid, "Cylindrical height", "compartment/h.cyl", 1, 1, 1, -1, check, 0, 0.0, 10000.0);
        if (!rtu)
            AddNumber(this, grid, "Freeboard height", "compartment/h.fb", 1, 1, 1, -1, false, 0);
        AddNumber(this, grid, "Specific flow rate", "compartment/svb", 1, 1, 1, -1, false, 1);
        vessel->Add(grid, 0, wxALL, 4);
        sizer->Add(vessel, 0, wxALL | wxEXPAND, 6);
        const int count = rtu ? 1 : 2;
        for (int k = 1; k <= count; ++k)
        {
            auto* box = NewBox(this, rtu ? "Resin charge" : (k == 1 ? "Cation exchange resin" : "Anion exchange resin"));
            auto* g = Grid();
            AddNumber(this, g, "Resin volume", "compcomp/vol", 1, 1, 1, k, check, 0, 0.0, 1e6);
            if (check)
                AddNumber(this, g, "Run time of the resin", "compcomp/lz", 1, 1, 1, k, false, 1);
            AddNumber(this, g, "Bed depth, minimum", "compcomp/sh.min", 1, 1, 1, k, false, 0);
            AddNumber(this, g, "Bed depth, maximum", "compcomp/sh.max", 1, 1, 1, k, false, 0);
            AddNumber(this, g, "Pressure drop", "compcomp/dp", 1, 1, 1, k, false, 1);
            box->Add(g, 0, wxALL, 4);
            sizer->Add(box, 0, wxALL | wxEXPAND, 6);
        }
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }
};

// The regeneration programme of both resins.
class MBRegSeqPanel : public MBDetailPage
{
public:
    MBRegSeqPanel(MBProject* project, wxWindow* parent) : MBDetailPage(project, parent, 5, {MBG_REGENERATION})
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* step = NewBox(this, "Regeneration");
        auto* grid = Grid();
        AddNumber(this, grid, "Backwash velocity", "step/v.bw", 1, -1, -1, -1, false, 2);
        AddNumber(this, grid, "Backwash time", "step/t.bw", 1, -1, -1, -1, true, 0, 0.0, 120.0);
        AddNumber(this, grid, "Fast rinse", "step/bv.fast.in", 1, -1, -1, -1, true, 1, 0.0, 50.0);
        AddNumber(this, grid, "Regeneration time", "step/t.serv", 1, -1, -1, -1, false, 0);
        AddNumber(this, grid, "Service water", "step/vol.serv", 1, -1, -1, -1, false, 1);
        AddNumber(this, grid, "Waste water", "step/vol.waste", 1, -1, -1, -1, false, 1);
        step->Add(grid, 0, wxALL, 4);
        AddCheck(this, step, "Neutralisation", "step/neutral", 1);
        sizer->Add(step, 0, wxALL | wxEXPAND, 6);
        for (int k = 1; k <= 2; ++k)
        {
            auto* box = NewBox(this, k == 1 ? "Cation exchange resin" : "Anion exchange resin");
            auto* g = Grid();
            AddNumber(this, g, "Injection time", "stepcomp/t.in1", 1, -1, -1, k, false, 1);
            AddNumber(this, g, "Displacement time", "stepcomp/t.ww", 1, -1, -1, k, false, 1);
            AddNumber(this, g, "Blocking water", "stepcomp/vol.block2", 1, -1, -1, k, false, 2);
            box->Add(g, 0, wxALL, 4);
            sizer->Add(box, 0, wxALL | wxEXPAND, 6);
        }
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }
};

// ---- Cost calculations and plant overview: the shared ion-exchange pages ------------------------

class MBCostsPanel : public IRXCostsPanel
{
public:
    MBCostsPanel(MBProject* project, wxWindow* parent)
        : IRXCostsPanel(project, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                        wxTAB_TRAVERSAL | wxRESIZE_BORDER, false),
          m_mb(project)
    {
        if (m_mb->GetStatus() < 6)
            m_mb->SetStatus(6);
        CheckProjectArrangement();
        Create(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    }

    void CheckProjectArrangement() override
    {
        for (int k = 1; k <= 2; ++k)
        {
            wxString resin = m_mb->GetText("compcomp/resin.name", 1, 1, 1, k);
            if (resin.empty())
                resin = k == 1 ? "Cation exchange resin" : "Anion exchange resin";
            AddToFilterarray(resin, 1, 1, 1, k);
        }
        m_hasInertResin1 = m_mb->GetDouble("compartment/vol.inert", 1, 1, 1) != 0.0;
    }
    std::vector<std::string> DoGetActiveMessagesFromGroup() const override
    {
        return m_mb->GetActiveMessagesFromGroup(MBG_COSTS);
    }
    void DoResetProjectStatus() override { m_mb->SetStatus(6); }
    void Prepare() override
    {
        gui_utils::GuardHandler("Cost calculations", [&] { IRXCostsPanel::Prepare(); });
    }

private:
    MBProject* m_mb;
};

class MBPlantOverviewPanelImpl : public iex::IEXPlantOverviewPanelImpl
{
public:
    MBPlantOverviewPanelImpl(MBProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPanelImpl(project, parent, dataFolder), m_mb(project)
    {
        Create();
    }

protected:
    std::vector<std::string> DoGetActiveMessages() const override
    {
        return m_mb->GetActiveMessagesFromGroup(MBG_PLANT_OVERVIEW);
    }
    wxSizer* DoCreateSvgPanelSizer() const override { return new wxBoxSizer(wxHORIZONTAL); }
    long GetPanelProjectStatus() const override { return 7; }
    void DoResetMessages() override {}

private:
    MBProject* m_mb;
};

template <typename Page, typename... A> VtPanel* Wrapped(wxWindow* parent, MBProject* project, A&&... args)
{
    auto* wrapper = new DetailPageWrapper(parent);
    try
    {
        auto* page = new Page(project, wrapper, std::forward<A>(args)...);
        wrapper->SetPage(page);
        page->UpdateProjectStatus();
    }
    catch (...)
    {
        wrapper->Destroy();
        throw;
    }
    return wrapper;
}

} // namespace

VtPanel* CreateMixedBedPage(int index, MBProject* project, const IPaths& paths, wxWindow* parent,
                            const VTHelpFileProvider& help)
{
    const wxString kind = project->GetArrangementType();
    const bool rtu = kind == "RTUMB";
    switch (index)
    {
    case 0:
        return new MBAnalysisPanel(project, parent, help);
    case 1:
        return Wrapped<MBArrangementPanel>(parent, project);
    case 2:
        return Wrapped<MBResinsPanel>(parent, project);
    case 3:
        return Wrapped<MBFilterPanel>(parent, project);
    case 4:
        // A ready-to-use unit is regenerated elsewhere and costs nothing here.
        return rtu ? nullptr : Wrapped<MBRegSeqPanel>(parent, project);
    case 5:
        return rtu ? nullptr : static_cast<VtPanel*>(new MBCostsPanel(project, parent));
    case 6:
        return Wrapped<MBPlantOverviewPanelImpl>(parent, project, wxString::FromUTF8(paths.GetDataPath()));
    default:
        return nullptr;
    }
}

} // namespace iex::mb
