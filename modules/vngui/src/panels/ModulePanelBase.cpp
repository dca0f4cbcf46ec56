#include <vngui/panels/ModulePanelBase.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/msgdlg.h>

namespace {

const wxColour kInputColour(255, 248, 208);

// Module pages inside a notebook translate themselves with the notebook's titles.
struct RegisterNotebookLocalizer {
    RegisterNotebookLocalizer()
    {
        VtNotebook::SetPageLocalizer([](wxWindow* page) {
            if (auto* modulePage = dynamic_cast<ModulePanelBase*>(page))
                gui_utils::GuardHandler("ModulePanelBase::Localize", [&] { modulePage->Localize("iso"); });
        });
    }
} registerNotebookLocalizer;

// Freezes a window for a scope, thawing it also when the scope is left by an exception.
class FreezeGuard {
public:
    explicit FreezeGuard(wxWindow* window) : m_window(window) { m_window->Freeze(); }
    ~FreezeGuard()
    {
        if (m_window->IsFrozen())
            m_window->Thaw();
    }
    FreezeGuard(const FreezeGuard&) = delete;
    FreezeGuard& operator=(const FreezeGuard&) = delete;

private:
    wxWindow* m_window;
};

} // namespace

ModulePanelBase::ModulePanelBase(Project* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : wxScrolled<wxPanel>(parent, id, pos, size, style, name), m_project(project)
{
    LayOutOncePerSize();
}

ModulePanelBase::ModulePanelBase()
{
    LayOutOncePerSize();
}

void ModulePanelBase::LayOutOncePerSize()
{
    // A scrolled window with a sizer is laid out twice at every change of its size: first by the
    // plain window's size handling, in the virtual size it had, then by the scrolling's, which
    // takes the virtual size the contents ask for at the new size, sets its scroll bars and lays
    // the window out in it. The scrolling's handling runs whatever the window's own handlers do,
    // so a handler that does not pass the event on leaves that one layout, the one that counts.
    // Handlers bound later (a page's, a helper's) run before this one and still see every event.
    // A module page is always the window it scrolls, so the scrolling's layout is its own.
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { ShowScrollBarsBeforeLayout(); });
}

void ModulePanelBase::ShowScrollBarsBeforeLayout()
{
    // Given a size too small for what it scrolls over while it shows no scroll bar (a page fitted
    // to its contents, then put in its area), the scrolling would take the whole width as the
    // virtual width, find the vertical bar needed, then find the virtual width too wide for what
    // is left and add a horizontal bar: the page would be laid out once at a width it never shows
    // and again when the toolkit's next allocation takes the bar away. With the bars set for the
    // new size first, the scrolling keeps only those the contents need and lays the page out
    // at the width it shows.
    wxSizer* sizer = GetSizer();
    if (!sizer || !GetAutoLayout())
        return;
    const wxSize room = GetSize() - GetWindowBorderSize();
    if (GetClientSize() != room)
        return;
    // Within the virtual size kept from the last fit or layout, the contents fit (most size events
    // of a sub-panel): nothing to measure. Beyond it, what the contents ask for decides, not the
    // kept size: that is at least the size the page had, so a page made smaller whose contents
    // still fit would have its bars set and taken away again for nothing.
    const wxSize kept = GetVirtualSize();
    if (kept.x <= room.x && kept.y <= room.y)
        return;
    const wxSize contents = sizer->GetMinSize();
    if (contents.x > room.x || contents.y > room.y)
        AdjustScrollbars();
}

ModulePanelBase::~ModulePanelBase()
{
    m_localizeableCtrls.clear();
    m_detailContainerWindows.clear();
    m_transfers.Clear();
}

void ModulePanelBase::SetStatusBar(wxStatusBar* statusBar)
{
    m_statusBar = statusBar;
}

// Creation ------------------------------------------------------------------------------------

void ModulePanelBase::Create()
{
    if (IsProjectStatusLowerThanPanelStatus())
        ResetProjectStatus();
    CreateControls();
    SetTransferDetails();
    SetValidators();
    ConnectVtTextCtrlsToStatusbar();
    BindEvents();
    Prepare();
}

void ModulePanelBase::CreateControls()
{
    DoCreateControls();
    FitSizer();
    SetDefaultScrollRate();
    if (GetParent())
        CentreOnParent(wxBOTH);
    DoTransferDetailsToWindows();
}

void ModulePanelBase::FitSizer()
{
    if (wxSizer* sizer = GetSizer()) {
        sizer->Fit(this);
        sizer->SetSizeHints(this);
    }
}

void ModulePanelBase::Prepare()
{
    DoTransferDetailsToWindows();
    DoPrepare();
    {
        FreezeGuard freeze(this);
        LocalizeControls();
        DoUpdateValidators();
        DoUpdateUnits();
        LayoutAfterChange();
    }
    DoTransferDetailsToWindows();
}

void ModulePanelBase::LayoutAfterChange()
{
    if (wxSizer* sizer = GetSizer()) {
        sizer->Fit(this);
        FitInside();
    }
    if (GetParent())
        GetParent()->Layout();
}

void ModulePanelBase::BindEvents()
{
    BindBaseEvents();
    DoBindEvents();
}

void ModulePanelBase::BindBaseEvents()
{
    Bind(vtCHANGEUNITSYSTEM_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("ModulePanelBase::OnChangeUnitSystem", [&] { OnChangeUnitSystem(event); });
    });
    Bind(vtLOCALIZE_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("ModulePanelBase::OnLocalize", [&] { OnLocalize(event); });
    });
}

// Project status ------------------------------------------------------------------------------

// A page that stands for no level of its own counts as level 0; a derived page may fall back on it.
long ModulePanelBase::GetPanelProjectStatus() const
{
    return 0;
}

long ModulePanelBase::GetProjectStatus() const
{
    return m_project->GetStatus();
}

bool ModulePanelBase::IsProjectStatusLowerThanPanelStatus() const
{
    return m_project && GetProjectStatus() < GetPanelProjectStatus();
}

void ModulePanelBase::ResetProjectStatus()
{
    if (m_project)
        DoSetProjectStatusToPage();
    DoResetProjectStatus();
}

void ModulePanelBase::UpdateProjectStatus()
{
    if (IsProjectStatusLowerThanPanelStatus())
        ResetProjectStatus();
}

// Transfers -----------------------------------------------------------------------------------

void ModulePanelBase::AddTransfer(const TransferDetail& transfer)
{
    m_transfers.AddTransfer(std::make_unique<TransferDetail>(transfer));
}

void ModulePanelBase::AddTransfer(std::unique_ptr<TransferDetailBase> transfer)
{
    m_transfers.AddTransfer(std::move(transfer));
}

void ModulePanelBase::AddToDetailContainerWindows(DetailContainerWindow* window)
{
    if (window)
        m_detailContainerWindows.push_back(window);
}

void ModulePanelBase::DoTransferDetailsToWindows()
{
    m_transfers.TransferToWindow(GetUnitSystemDisplay(), 1.0);
    TransferDataToWindow();
    m_transfers.TransferRangeFlags();
    TransferDetailsToDetailContainerWindows();
    SendVisualizeMessageEvent();
}

void ModulePanelBase::TransferDetailsToDetailContainerWindows()
{
    for (DetailContainerWindow* window : m_detailContainerWindows)
        window->TransferDetailToWindow();
}

bool ModulePanelBase::TransferDetailsFromWindow()
{
    bool reported = false;
    return TransferDetailsFromWindow(reported);
}

bool ModulePanelBase::TransferDetailsFromWindow(bool& reported)
{
    reported = false;
    if (!TransferDataFromWindow())
        return false;
    return m_transfers.TransferFromWindow(GetUnitSystemDisplay(), reported, 1.0);
}

void ModulePanelBase::DoUpdateValues()
{
    CalculateDesign();
}

void ModulePanelBase::CalculateDesign() const
{
    if (!m_project)
        return;
    try {
        m_project->CalculateDesign();
    } catch (const std::exception& e) {
        LogError(gui_utils::Translate("An exception occured").utf8_string() + ": " + e.what());
    }
}

void ModulePanelBase::DoSetProjectStatusToPage()
{
    m_project->ResetStatus(GetPanelProjectStatus());
}

bool ModulePanelBase::SynchronizeProject(bool keepStatusUnlessChanged)
{
    FreezeGuard freeze(this);
    bool changed = false;
    try {
        TransferDataFromWindow();
        m_transfers.TransferFromWindow(GetUnitSystemDisplay(), changed, 1.0);
        ResetMessages();
        DoUpdateValidators();
        DoUpdateValues();
        DoUpdateValidators();
        if (changed || !keepStatusUnlessChanged) {
            if (m_project)
                DoSetProjectStatusToPage();
            DoResetProjectStatus();
        }
        SendVisualizeMessageEvent();
        DoTransferDetailsToWindows();
    } catch (const std::exception& e) {
        // The project's log names where it failed; the user reads the failure alone.
        if (m_project)
            m_project->Log(std::string("ModulePanelBase::SynchronizeProject") + ": " + e.what());
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
    return changed;
}

void ModulePanelBase::OnFieldUpdate(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ModulePanelBase::OnFieldUpdate", [&] {
        SynchronizeProject();
        if (m_project)
            m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    });
    event.Skip();
}

void ModulePanelBase::SendChangeEvent() const
{
    if (m_project)
        m_project->SetChanged(true);
    events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
}

void ModulePanelBase::SendVisualizeMessageEvent(const std::vector<std::string>& messageKeys) const
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const wxString moduleType = m_project ? wxString::FromUTF8(m_project->GetModuleType()) : wxString();
    parent->GetEventHandler()->QueueEvent(
        new VisualizeMessageEvent(vtVISUALIZE_MESSAGE, 0, moduleType, GetUnitSystemDisplay(), messageKeys));
}

void ModulePanelBase::LogError(const std::string& text) const
{
    // An error reaches the user through the application's log; the project's own file log keeps
    // it with the project's other entries.
    if (m_project)
        m_project->Log(text);
    wxLogError("%s", wxString::FromUTF8(text));
}

// Binding helpers -----------------------------------------------------------------------------

void ModulePanelBase::BindControlToOnFieldUpdate(DataBaseCombination* combination, wxEventType type)
{
    if (!combination)
        return;
    const int id = static_cast<int>(combination->GetId());
    Bind(wxEventTypeTag<wxCommandEvent>(type), &ModulePanelBase::OnFieldUpdate, this, id);
}

void ModulePanelBase::BindControlToOnFieldUpdate(wxWindow* window, wxEventType type)
{
    if (!window)
        return;
    window->Bind(wxEventTypeTag<wxCommandEvent>(type), &ModulePanelBase::OnFieldUpdate, this);
}

void ModulePanelBase::BindControlToOnFieldUpdate(wxEventType type, int firstId, int lastId)
{
    Bind(wxEventTypeTag<wxCommandEvent>(type), &ModulePanelBase::OnFieldUpdate, this, firstId, lastId);
}

void ModulePanelBase::ConnectControlToStatusBar(DataBaseCombination* combination)
{
    if (!combination)
        return;
    if (!m_statusBar)
        FindStatusbar();
    if (m_statusBar)
        combination->SetStatusBar(m_statusBar);
}

void ModulePanelBase::ConnectControlToStatusBar(wxTextCtrl* control)
{
    if (!control)
        return;
    if (!m_statusBar)
        FindStatusbar();
    if (!m_statusBar)
        return;
    if (auto* validator = dynamic_cast<Validator*>(control->GetValidator()))
        validator->SetStatusBar(m_statusBar);
}

void ModulePanelBase::SetupInputControl(wxTextCtrl* control)
{
    if (!control)
        return;
    ConnectControlToStatusBar(control);
    control->Bind(wxEVT_TEXT_ENTER, &ModulePanelBase::OnFieldUpdate, this);
    control->SetBackgroundColour(kInputColour);
}

wxStatusBar* ModulePanelBase::GetStatusBar()
{
    if (!m_statusBar)
        FindStatusbar();
    return m_statusBar;
}

void ModulePanelBase::FindStatusbar()
{
    m_statusBar = nullptr;
    for (wxWindow* window = this; window; window = window->GetParent()) {
        if (auto* frame = wxDynamicCast(window, wxFrame)) {
            if (wxStatusBar* bar = frame->GetStatusBar()) {
                m_statusBar = bar;
                return;
            }
        }
    }
}

// Units and language --------------------------------------------------------------------------

wxString ModulePanelBase::GetUnitSystemDisplay() const
{
    return m_project ? m_project->GetUnitSystemDisplay() : wxString("iso");
}

std::string ModulePanelBase::GetCurrentDisplayUnitSystem() const
{
    return m_project ? m_project->GetUnitSystemDisplay().utf8_string() : std::string("iso");
}

void ModulePanelBase::LocalizeControls()
{
    for (const auto& entry : m_localizeableCtrls)
        if (entry)
            entry->Localize(GetCurrentDisplayUnitSystem());
}

void ModulePanelBase::UpdateUnits(bool transferDetails)
{
    FreezeGuard freeze(this);
    LocalizeControls();
    DoUpdateValidators();
    DoUpdateUnits();
    if (transferDetails)
        DoTransferDetailsToWindows();
    LayoutAfterChange();
}

void ModulePanelBase::OnChangeUnitSystem(const wxCommandEvent&)
{
    UpdateUnits(true);
}

void ModulePanelBase::Localize(const std::string&)
{
    FreezeGuard freeze(this);
    LocalizeControls();
    DoLocalize();
    LayoutAfterChange();
}

void ModulePanelBase::OnLocalize(const wxCommandEvent&)
{
    Localize(std::string());
}

// Miscellaneous -------------------------------------------------------------------------------

void ModulePanelBase::RecreatePanel()
{
    FreezeGuard freeze(this);
    m_localizeableCtrls.clear();
    m_detailContainerWindows.clear();
    m_transfers.Clear();
    DestroyChildren();
    SetSizer(nullptr);
    Create();
    UpdateUnits(true);
}

bool ModulePanelBase::ShowYesNoDialog(const wxString& message, const wxString& caption)
{
    wxMessageDialog dialog(this, message, caption, wxYES_NO | wxCENTRE);
    return dialog.ShowModal() == wxID_YES;
}

void ModulePanelBase::GetTextFieldSize(const wxString& text, int& width, int& height)
{
    auto* probe = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    probe->GetTextExtent(text, &width, &height);
    probe->Destroy();
}

void ModulePanelBase::UpdateLimitsFromDetail(VtTextCtrl* control, const DetailData* detail) const
{
    if (!control || !detail)
        return;
    const std::string unit = detail->GetUnit().utf8_string();
    auto* validator = dynamic_cast<DoubleValidator*>(control->GetValidator());
    if (!validator || unit.empty())
        return;
    const std::string system = GetCurrentDisplayUnitSystem();
    if (detail->HasMinValue())
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, detail->GetMinValue()));
    if (detail->HasMaxValue())
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, detail->GetMaxValue()));
    control->TransferDataToWindow();
}

wxBitmap ModulePanelBase::GetBitmapResource(const wxString& name) const
{
    return ImageLoader::LoadBitmapResource(name);
}

bool ModulePanelBase::Validate()
{
    TransferDataFromWindow();
    const bool own = DoValidate();
    const bool children = wxScrolled<wxPanel>::Validate();
    return own && children;
}
