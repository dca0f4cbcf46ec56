#include <vnmod_uf/UFPages.h>

#include <vnbase/environment/UiHooks.h>
#include <vngui/app/Events.h>
#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>

#include <cmath>

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace uf
{

namespace
{
DetailData* Require(DetailData* detail, const char* what)
{
    if (!detail)
        throw std::runtime_error(std::string("Ultrafiltration: the detail of \"") + what + "\" is missing");
    return detail;
}
} // namespace

// --- Backwash --------------------------------------------------------------------------------

UFBackwashScreenPanel::UFBackwashScreenPanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : UFScreenBase(project, parent, id, pos, size, style)
{
    UFProject& p = *project;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxFlexGridSizer(2, 0, 0);

    CreateGeneralBackwashCtrls(AddRowGrid(AddGroup("General backwash parameters", main, 0, wxEXPAND), 0));

    main->AddSpacer(10);
    main->Add(columns, 0, wxEXPAND);
    CreateHypochloriteInjectionCtrls(AddRowGrid(AddGroup("Hypochlorite injection parameters", columns, 1, wxEXPAND)));

    wxFlexGridSizer* pumps = AddRowGrid(AddGroup("Backwash pumps", columns, 1, wxEXPAND));
    Register(std::make_unique<OutputCombination<double>>(ID_BACKWASH_PUMP, "Backwash pump capacity", "m3/h",
                                                         Require(p.GetBackwashFlow(), "Backwash pump capacity"),
                                                         Config(pumps, 0, 0, 0, Fixed, 2)));
    Register(std::make_unique<OutputCombination<double>>(
        ID_BW_HYPO_PUMP, "Hypochlorite dosing pump capacity", "m3/h",
        Require(p.GetBackwashHypoFlow(), "Hypochlorite dosing pump capacity"), Config(pumps, 0, 0, 0, Fixed, 5)));
    columns->AddGrowableCol(0, 1);
    columns->AddGrowableCol(1, 1);

    m_graphPanel = new UFBackwashGraphPanel(project, this);
    VtStaticBoxSizer* graphBox = AddGroup("", main, 1, wxEXPAND);
    graphBox->Add(m_graphPanel, 1, wxEXPAND);
    SetSizerAndFit(main);
}

void UFBackwashScreenPanel::CreateGeneralBackwashCtrls(wxSizer* grid)
{
    UFProject& p = *m_project;
    Register(std::make_unique<InputCombination<long>>(
        ID_VALVES_DURATION, "Valves operation duration", "s",
        Require(p.GetValvesOperationDuration(), "Valves operation duration"),
        Config(grid, 0, 999999, 21, Significant, 4)));
    Bind(vtCHANGE_EVENT, &UFBackwashScreenPanel::OnValvesOperationDurationChanged, this, ID_VALVES_DURATION);
    Register(std::make_unique<OutputCombination<double>>(ID_BACKWASH_DURATION, "Backwash duration per line", "s",
                                                         Require(p.GetBackwashDuration(), "Backwash duration"),
                                                         Config(grid, 0, 0, 0, Fixed, 2)));
}

void UFBackwashScreenPanel::CreateHypochloriteInjectionCtrls(wxSizer* grid)
{
    UFProject& p = *m_project;
    Register(std::make_unique<OutputCombination<double>>(
        ID_BW_HYPO_DELIVERED, "Concentration as delivered", "%",
        Require(p.GetMCHypoConcentrationAsDelivered(), "Concentration as delivered"),
        Config(grid, 0, 0, 0, Fixed, 2)));
    Register(std::make_unique<InputCombination<double>>(
        ID_BW_HYPO_REQUIRED, "Concentration for backwash cleaning", "g/l",
        Require(p.GetBackwashHypoConcentration(), "Concentration for backwash cleaning"),
        Config(grid, 0, 0, 17, Fixed, 3)));
    Bind(vtCHANGE_EVENT, &UFBackwashScreenPanel::OnHypoConcentrationChanged, this, ID_BW_HYPO_REQUIRED);
}

void UFBackwashScreenPanel::OnValvesOperationDurationChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing valves duration for backwash", [this] {
        m_project->UpdateBWValvesOperationDuration(
            Require(m_project->GetValvesOperationDuration(), "Valves operation duration")->GetLongValue(),
            m_project->GetDesignFlowType());
    });
}

void UFBackwashScreenPanel::OnHypoConcentrationChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing the applied hypochlorite concentratoin", [this] {
        m_project->UpdateBWHypoConcentration(
            Require(m_project->GetBackwashHypoConcentration(), "Concentration for backwash cleaning")->GetDoubleValue(),
            m_project->GetDesignFlowType());
    });
}

// --- Maintenance cleaning ------------------------------------------------------------------

UFMaintenanceCleaningBasePanel::UFMaintenanceCleaningBasePanel(UFProject* project, wxWindow* parent, int id,
                                                               const wxPoint& pos, const wxSize& size, long style)
    : UFScreenBase(project, parent, id, pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_groupGrid = new wxFlexGridSizer(2, 0, 0);
    m_generalBox = AddGroup("General maintenance cleaning parameters", main, 0, wxEXPAND);
    // The general group is the base page's own; the screen's group list holds the derived page's.
    m_staticBoxSizers.pop_back();
    CreateGeneralCtrls(AddRowGrid(m_generalBox));
    main->AddSpacer(10);
    main->Add(m_groupGrid, 1, wxEXPAND);
    m_groupGrid->AddGrowableCol(0, 1);
    m_groupGrid->AddGrowableCol(1, 1);
    SetSizerAndFit(main);
}

void UFMaintenanceCleaningBasePanel::CreateGeneralCtrls(wxSizer* grid)
{
    UFProject& p = *m_project;
    m_backwashQuantity = Register(std::make_unique<InputCombination<long>>(
        ID_MC_BACKWASH_QUANTITY, "Backwash quantity after maintenance cleaning", "",
        Require(p.GetBackwashQuantityAfterMaintenanceCleaning(), "Backwash quantity"),
        Config(grid, 0, 999999, 21, Significant, 4)));
    Bind(vtCHANGE_EVENT, &UFMaintenanceCleaningBasePanel::OnBackwashQuantityChanged, this, ID_MC_BACKWASH_QUANTITY);
    m_duration = Register(std::make_unique<OutputCombination<double>>(
        ID_MC_DURATION, "Maintenance cleaning duration", "min",
        Require(p.GetMaintenanceCleaningDuration(), "Maintenance cleaning duration"),
        Config(grid, 0, 0, 0, Fixed, 2)));
}

void UFMaintenanceCleaningBasePanel::OnBackwashQuantityChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing the backwash quantity after maintenance cleaning", [this] {
        m_project->UpdateBackwashAfterMaintenanceCleaningQuantity(
            Require(m_project->GetBackwashQuantityAfterMaintenanceCleaning(), "Backwash quantity")->GetLongValue(),
            m_project->GetDesignFlowType());
    });
}

void UFMaintenanceCleaningBasePanel::ApplyFrequency(wxCommandEvent& event, const char* caption,
                                                    DetailData* (UFProject::*detail)(),
                                                    void (UFProject::*update)(double, UFProject::DesignFlow))
{
    ApplyChange(event, caption, [this, detail, update] {
        (m_project->*update)(Require((m_project->*detail)(), "Frequency (every x days)")->GetDoubleValue(),
                             m_project->GetDesignFlowType());
        // The interval decides the cleaning guideline messages of the design.
        SendVisualizeMessageEvent();
    });
}

void UFMaintenanceCleaningBasePanel::FinishLayout()
{
    GetSizer()->Fit(this);
    FitInside();
}

void UFMaintenanceCleaningBasePanel::Localize()
{
    if (m_project)
    {
        const std::string system = m_project->GetUnitSystemDisplay().ToStdString();
        for (DataBaseCombination* row : m_detailCtrls)
            row->Localize(system);
        m_generalBox->Localize(system);
    }
    Layout();
}

void UFMaintenanceCleaningBasePanel::LocalizeGroups()
{
    if (!m_project)
        return;
    const std::string system = m_project->GetUnitSystemDisplay().ToStdString();
    for (VtStaticBoxSizer* group : m_staticBoxSizers)
        group->Localize(system);
    // The titles may now be longer or shorter than the ones the page was laid out for.
    Layout();
}

void UFMaintenanceCleaningPanel::Localize()
{
    UFMaintenanceCleaningBasePanel::Localize();
    LocalizeGroups();
}

void UFMaintenanceCleaningSeawaterPanel::Localize()
{
    UFMaintenanceCleaningBasePanel::Localize();
    LocalizeGroups();
}

namespace
{
std::vector<wxString> Names(const std::vector<std::string>& names)
{
    std::vector<wxString> out;
    for (const auto& n : names)
        out.push_back(wxString::FromUTF8(n));
    return out;
}
} // namespace

UFMaintenanceCleaningPanel::UFMaintenanceCleaningPanel(UFProject* project, wxWindow* parent, int id,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : UFMaintenanceCleaningBasePanel(project, parent, id, pos, size, style)
{
    UFProject& p = *project;
    const auto chemical = [&](wxSizer* grid, int rowId, const char* label, DetailData* detail,
                              const std::vector<std::string>& names) {
        // The entries are the catalogue's names, the values the project stores, in every language;
        // only the row's label is translated.
        auto row = std::make_unique<ChoiceCombination>(this, rowId, label, Require(detail, label), grid, Names(names));
        grid->AddStretchSpacer();
        return Register(std::move(row));
    };

    wxFlexGridSizer* acid = AddRowGrid(AddGroup("Acid injection parameters", m_groupGrid, 1, wxEXPAND));
    m_acidName = chemical(acid, 6350, "Acid", p.GetMCAcidName(), p.GetAvailaleAcids());
    Bind(vtCHANGE_EVENT, &UFMaintenanceCleaningPanel::OnAcidChanged, this, 6350);
    m_acidConcentration = Register(std::make_unique<OutputCombination<double>>(
        6352, "Concentration", "g/l", Require(p.GetMCAcidConcentration(), "Acid concentration"),
        Config(acid, 0, 0, 0, Fixed, 3)));
    m_acidFrequency = Register(std::make_unique<InputCombination<double>>(
        6353, "Frequency (every x days)", "d", Require(p.GetMCAcidFrequency(), "Acid frequency"),
        Config(acid, 0, 999999, 21, Significant, 4)));
    Bind(vtCHANGE_EVENT, &UFMaintenanceCleaningPanel::OnAcidFrequencyChanged, this, 6353);

    wxFlexGridSizer* hypo =
        AddRowGrid(AddGroup("Hypochlorite injection parameters", m_groupGrid, 1, wxEXPAND));
    m_hypoConcentrationDelivered = Register(std::make_unique<OutputCombination<double>>(
        6354, "Concentration as delivered", "%",
        Require(p.GetMCHypoConcentrationAsDelivered(), "Hypochlorite as delivered"), Config(hypo, 0, 0, 0, Fixed, 2)));
    m_hypoConcentration = Register(std::make_unique<OutputCombination<double>>(
        6355, "Concentration", "g/l", Require(p.GetMCHypoConcentration(), "Hypochlorite concentration"),
        Config(hypo, 0, 0, 0, Fixed, 3)));

    wxFlexGridSizer* base = AddRowGrid(AddGroup("Base injection parameters", m_groupGrid, 1, wxEXPAND));
    m_baseName = chemical(base, 6356, "Base", p.GetMCBaseName(), p.GetAvailaleBasics());
    Bind(vtCHANGE_EVENT, &UFMaintenanceCleaningPanel::OnBaseChanged, this, 6356);
    m_baseConcentration = Register(std::make_unique<OutputCombination<double>>(
        6357, "Concentration", "g/l", Require(p.GetMCBaseConcentration(), "Base concentration"),
        Config(base, 0, 0, 0, Fixed, 3)));
    m_baseFrequency = Register(std::make_unique<InputCombination<double>>(
        6358, "Frequency (every x days)", "d", Require(p.GetMCBaseChlorideFrequency(), "Base frequency"),
        Config(base, 0, 999999, 21, Significant, 4)));
    Bind(vtCHANGE_EVENT, &UFMaintenanceCleaningPanel::OnBaseFrequencyChanged, this, 6358);

    wxFlexGridSizer* pumps = AddRowGrid(AddGroup("Maintenance cleaning pumps", m_groupGrid, 1, wxEXPAND));
    m_acidPumpCapacity = Register(std::make_unique<OutputCombination<double>>(
        6359, "Acid dosing pump capacity", "m3/h", Require(p.GetMCAcidFlow(), "Acid dosing pump"),
        Config(pumps, 0, 0, 0, Fixed, 5)));
    m_hypoPumpCapacity = Register(std::make_unique<OutputCombination<double>>(
        6360, "Hypochlorite dosing pump capacity", "m3/h", Require(p.GetMCHypoFlow(), "Hypochlorite dosing pump"),
        Config(pumps, 0, 0, 0, Fixed, 5)));
    m_basePumpCapacity = Register(std::make_unique<OutputCombination<double>>(
        6361, "Base dosing pump capacity", "m3/h", Require(p.GetMCBaseFlow(), "Base dosing pump"),
        Config(pumps, 0, 0, 0, Fixed, 5)));
    FinishLayout();
}

void UFMaintenanceCleaningPanel::OnAcidChanged(wxCommandEvent& event)
{
    ApplyChemical(event, true);
}

void UFMaintenanceCleaningPanel::OnBaseChanged(wxCommandEvent& event)
{
    ApplyChemical(event, false);
}

void UFMaintenanceCleaningPanel::OnAcidFrequencyChanged(wxCommandEvent& event)
{
    ApplyFrequency(event, "Error while changing the frequency for acid maintenance cleaning",
                   &UFProject::GetMCAcidFrequency, &UFProject::UpdateMaintanenceCleaningAcidFrequency);
}

void UFMaintenanceCleaningPanel::OnBaseFrequencyChanged(wxCommandEvent& event)
{
    ApplyFrequency(event, "Error while changing the frequency for basic maintenance cleaning",
                   &UFProject::GetMCBaseChlorideFrequency, &UFProject::UpdateMaintanenceCleaningBasicFrequency);
}

void UFMaintenanceCleaningPanel::ApplyChemical(wxCommandEvent& event, bool acid)
{
    try
    {
        DetailData* name = acid ? m_project->GetMCAcidName() : m_project->GetMCBaseName();
        const wxString chemical = Require(name, acid ? "Acid" : "Base")->GetStringValue();
        try
        {
            if (acid)
                m_project->UpdateMaintenanceCleaningAcid(chemical, m_project->GetDesignFlowType());
            else
                m_project->UpdateMaintenanceCleaningBasic(chemical, m_project->GetDesignFlowType());
        }
        catch (...)
        {
            // Whatever failed, the box says which chemical could not be loaded and the notebook
            // still hears of the choice; nothing else is reported.
            ui::MessageBox((acid ? "Could not load details for chosen acid: " : "Could not load details for chosen basic: ") +
                               chemical,
                           "Error", wxOK | wxICON_ERROR, this);
        }
        event.Skip();
    }
    catch (const std::exception& e)
    {
        ShowChangeError(this, acid ? "Error while changing the acid chemical" : "Error while changing the base chemical",
                        wxString::FromUTF8(e.what()));
    }
}

UFMaintenanceCleaningSeawaterPanel::UFMaintenanceCleaningSeawaterPanel(UFProject* project, wxWindow* parent,
                                                                       int id, const wxPoint& pos,
                                                                       const wxSize& size, long style)
    : UFMaintenanceCleaningBasePanel(project, parent, id, pos, size, style)
{
    UFProject& p = *project;
    wxFlexGridSizer* hypo =
        AddRowGrid(AddGroup("Hypochlorite injection parameters", m_groupGrid, 1, wxEXPAND));
    m_hypoConcentrationDelivered = Register(std::make_unique<OutputCombination<double>>(
        6350, "Concentration as delivered", "%",
        Require(p.GetMCHypoConcentrationAsDelivered(), "Hypochlorite as delivered"), Config(hypo, 0, 0, 0, Fixed, 2)));
    m_hypoConcentration = Register(std::make_unique<OutputCombination<double>>(
        6351, "Concentration", "g/l", Require(p.GetMCHypoConcentration(), "Hypochlorite concentration"),
        Config(hypo, 0, 0, 0, Fixed, 2)));
    m_hypoFrequency = Register(std::make_unique<InputCombination<double>>(
        6353, "Frequency (every x days)", "d", Require(p.GetMCBaseChlorideFrequency(), "Hypochlorite frequency"),
        Config(hypo, 0, 999999, 21, Significant, 4)));
    Bind(vtCHANGE_EVENT, &UFMaintenanceCleaningSeawaterPanel::OnHypoFrequencyChanged, this, 6353);
    wxFlexGridSizer* pumps = AddRowGrid(AddGroup("Maintenance cleaning pumps", m_groupGrid, 1, wxEXPAND));
    m_hypoPumpCapacity = Register(std::make_unique<OutputCombination<double>>(
        6352, "Hypochlorite dosing pump capacity", "m3/h", Require(p.GetMCHypoFlow(), "Hypochlorite dosing pump"),
        Config(pumps, 0, 0, 0, Fixed, 5)));
    FinishLayout();
}

void UFMaintenanceCleaningSeawaterPanel::OnHypoFrequencyChanged(wxCommandEvent& event)
{
    ApplyFrequency(event, "Error while changing the frequency for hypochlorite maintenance cleaning",
                   &UFProject::GetMCBaseChlorideFrequency, &UFProject::UpdateMaintanenceCleaningHypoFrequency);
}

// --- Notebook and design page --------------------------------------------------------------

UFDesignNotebook::UFDesignNotebook(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxNotebook(parent, id, pos, size, style, name), m_project(project)
{
    // The tabs show and change the design: when the user kept a design after the feed moved into or
    // out of the seawater class, its own class decides, so that no tab edits a design it was not
    // made for. Without a design the feed's class decides.
    m_seawater = project->DesignInitialized() ? project->IsSeawaterDesign() : project->IsSeaWaterLiquid(0);
    const long pageStyle = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS;
    VtPanel* pages[4];
    // The first tab joins the notebook selected and empty, kept from taking the focus then
    // (AddMadePage); filled, the focus is handed on to its first control, as in a tab added with
    // its controls.
    if (m_seawater)
    {
        pages[0] = new UFDesignScreenPanelSeaWater(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
        gui_utils::HandOnTheFocusOfAFilledPage(pages[0]);
        pages[1] = new UFBackwashScreenPanel(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
        pages[2] = new UFMaintenanceCleaningSeawaterPanel(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                          pageStyle);
        pages[3] = new UFGraphPanelSeaWater(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
    }
    else
    {
        pages[0] = new UFDesignScreenPanel(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
        gui_utils::HandOnTheFocusOfAFilledPage(pages[0]);
        pages[1] = new UFBackwashScreenPanel(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
        pages[2] = new UFMaintenanceCleaningPanel(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
        pages[3] = new UFGraphPanel(project, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pageStyle);
    }
    // The tabs joined the notebook as soon as their windows existed (the screens and the overview
    // alike); one that did not is added here, in its place.
    for (VtPanel* page : pages)
        if (std::find(m_pages.begin(), m_pages.end(), page) == m_pages.end())
            AddMadePage(page);
    Bind(vtCHANGE_EVENT, &UFDesignNotebook::OnDataChanged, this);
    // The pages were filled after they joined: the size the notebook needs is asked anew.
    InvalidateBestSize();
    Layout();
    Fit();
}

void UFDesignNotebook::AddMadePage(VtPanel* page)
{
    const char* titles[] = {"Design", "Backwash", "Maintenance cleaning", "Overview"};
    const std::size_t i = m_pages.size();
    // The last two titles are translated by the page's first Localize, which follows at once.
    const wxString title = i < 2 ? wxGetTranslation(titles[i]) : i < 4 ? wxString(titles[i]) : wxString();
    // The first tab, selected as it joins still empty, does not take the focus itself: its first
    // control takes it once the tab is filled.
    gui_utils::KeepTheFocusOffAnEmptyPage(this, page);
    AddPage(page, title, i == 0);
    m_pages.push_back(page);
}

#ifdef __WXGTK__
void UFDesignNotebook::AddChildGTK(wxWindowGTK*)
{
}
#endif

void UFDesignNotebook::ForgetPage(VtPanel* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    if (const int at = FindPage(page); at != wxNOT_FOUND)
        RemovePage(static_cast<std::size_t>(at));
    m_pages.erase(it);
}

void UFDesignNotebook::Localize()
{
    for (VtPanel* page : m_pages)
        page->Localize();
    m_shownUnitSystem = m_project->GetUnitSystemDisplay().utf8_string();
    const char* titles[] = {"Design", "Backwash", "Maintenance cleaning", "Overview"};
    for (std::size_t i = 0; i < m_pages.size() && i < 4; ++i)
        SetPageText(i, wxGetTranslation(titles[i]));
}

void UFDesignNotebook::UpdateUnits()
{
    // The rows only take the new unit system; showing them again converts labels and values at
    // once instead of at the next edit. Rows already shown in that system (the page's own first
    // showing follows its Localize at once) would be shown again exactly as they stand.
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    const bool shownInIt = system == m_shownUnitSystem;
    for (VtPanel* page : m_pages)
    {
        page->UpdateUnits(true);
        if (!shownInIt)
            page->Localize();
    }
    m_shownUnitSystem = system;
}

void UFDesignNotebook::SetStatusBar(wxStatusBar* bar)
{
    for (VtPanel* page : m_pages)
        page->SetStatusBar(bar);
}

void UFDesignNotebook::OnDataChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("UFDesignNotebook::OnDataChanged", [&] {
        for (VtPanel* page : m_pages)
        {
            page->TransferDetailsToWindow();
            page->Refresh();
        }
        m_project->SetStatus(2);
    });
    event.Skip();
}

UFDesignPanel::UFDesignPanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString)
{
    try
    {
        if (!project)
            throw std::runtime_error("The page was given no ultrafiltration project");
        CalculateDesign(project);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        SetSizer(sizer);
        m_notebook = new UFDesignNotebook(project, this, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxNB_TOP);
        sizer->Add(m_notebook, 1, wxEXPAND);
        m_notebook->Localize();
        Layout();
        {
            // Thawed also when a page's unit update throws: a page left frozen would stay blank.
            wxWindowUpdateLocker frozen(this);
            m_notebook->UpdateUnits();
        }
        Fit();
    }
    catch (const std::exception& e)
    {
        ui::MessageBox(_("The ultrafiltration design could not be calculated with error message: ") + "\n" +
                           wxString::FromUTF8(e.what()),
                       _("Error"), wxOK | wxICON_ERROR, nullptr);
    }
}

void UFDesignPanel::CalculateDesign(UFProject* project)
{
    if (project->GetStatus() >= 2)
    {
        // A stored design the current master data could not rebuild on opening has no design
        // object: tabs on it would take changes they cannot calculate. It is tried again, and the
        // refusal shows as for any design the feed water refuses; the stored values stay.
        if (!project->DesignInitialized())
            project->RebuildStoredDesign();
        return;
    }
    // A design the user has never seen on this page (left by a run that failed, or made by
    // removing a feed) is made anew without a question: keeping it would show results of inputs
    // the project no longer holds.
    const bool seenBefore = project->DesignInitialized() && project->GetHighStatus() >= 2;
    if (seenBefore && project->WaterTypeClassChanged())
    {
        if (ui::MessageBox(_("The water type has been changed from or too a sea water type, do you want to create a "
                             "complete new design?"),
                           _("Recalculate"), wxYES_NO, this) == wxYES)
            project->CalculateCompleteDesign();
        else
            project->KeepDesign();
    }
    else if (seenBefore)
    {
        if (ui::MessageBox(_("Do you want to recalculate the design by new entered water analysis data?"),
                           _("Recalculate"), wxYES_NO, this) == wxYES)
        {
            // The design water is made from the feeds as now entered. The design keeps its raw
            // flow while it takes the new water quality, and writing its results puts that flow
            // back on the design water: the flow entered is read first and given to the design
            // afterwards, so that the design, and the filtrate a step downstream takes over,
            // follow the water now entered.
            project->CalculateFeed();
            const double entered = project->GetRawFlow(0)->GetDoubleValue();
            project->ResetDesignWaterQuality(uf::DesignBase::RAW_FLOW);
            if (std::abs(project->GetRawFlow(0)->GetDoubleValue() - entered) > 1e-9)
                project->UpdateRawFlow(entered);
        }
        else
        {
            project->KeepDesign();
        }
    }
    else
    {
        project->CalculateCompleteDesign();
    }
    project->SetStatus(2);
}

void UFDesignPanel::SetStatusBar(wxStatusBar* bar)
{
    if (m_notebook)
        m_notebook->SetStatusBar(bar);
}

void UFDesignPanel::UpdateUnits(bool)
{
    wxWindowUpdateLocker frozen(this);
    if (m_notebook)
        m_notebook->UpdateUnits();
}

void UFDesignPanel::Localize()
{
    if (m_notebook)
    {
        m_notebook->Localize();
        Layout();
    }
}

} // namespace uf
