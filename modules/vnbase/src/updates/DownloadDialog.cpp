#include <vnbase/updates/DownloadDialog.h>

#include <vnnet/DownloadThread.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>
#include <vngui/app/UpdateUiMode.h>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <ctime>

namespace {
constexpr int kEventId = 10343;

wxString HumanSize(double bytes)
{
    if (bytes < 0)
        return "-";
    return wxFileName::GetHumanReadableSize(wxULongLong(static_cast<unsigned long long>(bytes)), "-", 1);
}

// Whole seconds of the local clock when the labels were last updated; starts at midnight so
// that the first event is always shown.
std::time_t& LastDisplay()
{
    static std::time_t last = [] {
        std::time_t now = std::time(nullptr);
        std::tm day = *std::localtime(&now);
        day.tm_hour = day.tm_min = day.tm_sec = 0;
        return std::mktime(&day);
    }();
    return last;
}
} // namespace

DownloadDialog::DownloadDialog() = default;

DownloadDialog::~DownloadDialog()
{
    StopThread();
}

bool DownloadDialog::Create(const wxString& title, wxWindow* parent, int flags)
{
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    m_flags = flags;
    wxASSERT_MSG(flags & (TDS_AUTO_CLOSE | TDS_CAN_ABORT), "the user needs a way to leave the dialog");
    CreateControls();
    BindEvents();
    m_thread = std::make_unique<DownloadThread>(this, kEventId);
    return true;
}

void DownloadDialog::SetDownloadFiles(const wxString& folder, const wxArrayString& files)
{
    m_folder = folder;
    m_files = files;
    m_total = static_cast<int>(files.size());
    m_index = 0;
    m_fetched = 0;
    m_anyFailed = false;
}

int DownloadDialog::ShowAndStart()
{
    m_fileCounterLabel->SetLabel(wxString(_("Files")) + wxString::Format(": %d / %d", 0, m_total));
    if (!(m_flags & TDS_CAN_START))
        StartCurrent();
    // In the middle of the screen, wherever the window that offered the download stands.
    CentreOnScreen(wxBOTH);
    // A first transfer that could not start has ended the dialog before it was shown.
    if (m_startFailed)
        return kFailed;
    return ShowModal();
}

bool DownloadDialog::IsTransferRunning() const
{
    return m_thread && m_thread->IsAlive();
}

void DownloadDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_labels = new wxFlexGridSizer(2, 0, 0);
    m_labels->AddGrowableCol(1);
    top->Add(m_labels, 0, wxEXPAND | wxTOP | wxBOTTOM, 3);
    auto row = [&](const wxString& label, const wxString& blank) {
        m_labels->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* value = new wxStaticText(this, wxID_STATIC, blank);
        m_labels->Add(value, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return value;
    };
    m_fileNameLabel = row(_("Current file:"), wxString(' ', 50));
    m_speedLabel = row(_("Speed:"), wxString(' ', 20));
    m_downloadedLabel = row(_("Downloaded:"), wxString(' ', 20));
    top->Add(new wxStaticText(this, wxID_STATIC, _("Progress current file:")), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_fileGauge = new wxGauge(this, 10332, 101);
    top->Add(m_fileGauge, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Total progress:")), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_totalGauge = new wxGauge(this, 10333, 100);
    top->Add(m_totalGauge, 0, wxEXPAND | wxALL, 5);
    m_fileCounterLabel = new wxStaticText(this, wxID_STATIC, wxString(_("Files")) + ": 0 / 0");
    top->Add(m_fileCounterLabel, 0, wxALL, 3);
    if (m_flags & (TDS_CAN_ABORT | TDS_CAN_START | TDS_CAN_PAUSE)) {
        top->AddStretchSpacer();
        top->AddSpacer(10);
        top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        top->Add(buttons, 0, wxEXPAND | wxALL, 12);
        if (m_flags & TDS_CAN_ABORT)
            buttons->Add(new wxButton(this, 10340, _("Abort")), 0, wxRIGHT, 5);
        buttons->AddStretchSpacer();
        if (m_flags & TDS_CAN_PAUSE)
            buttons->Add(new wxButton(this, 10341, _("Pause")));
        if (m_flags & TDS_CAN_START)
            buttons->Add(new wxButton(this, 10342, _("Start")), 0, wxLEFT, 5);
    }
    // The buttons follow the transfer through their update handlers.
    for (int id : {10340, 10341, 10342})
        gui_utils::AskForIdleUpdates(FindWindow(id));
    SetSizer(top);
    top->SetSizeHints(this);
}

void DownloadDialog::BindEvents()
{
    Bind(wxEVT_BUTTON, &DownloadDialog::OnAbort, this, 10340);
    Bind(wxEVT_BUTTON, &DownloadDialog::OnPauseResume, this, 10341);
    Bind(wxEVT_BUTTON, &DownloadDialog::OnStart, this, 10342);
    Bind(wxEVT_UPDATE_UI, &DownloadDialog::OnAbortUpdateUI, this, 10340);
    Bind(wxEVT_UPDATE_UI, &DownloadDialog::OnPauseUpdateUI, this, 10341);
    Bind(wxEVT_UPDATE_UI, &DownloadDialog::OnStartUpdateUI, this, 10342);
    Bind(wxEVT_CLOSE_WINDOW, &DownloadDialog::OnClose, this);
    Bind(vnEVT_TRANSFER_PROGRESS, &DownloadDialog::OnDownloadProgress, this, kEventId);
    Bind(vnEVT_TRANSFER_END, &DownloadDialog::OnEndPerform, this, kEventId);
}

void DownloadDialog::OnStart(wxCommandEvent&)
{
    StartCurrent();
}

void DownloadDialog::StartCurrent()
{
    if (m_index >= m_total)
        return;
    const wxString file = m_files[static_cast<size_t>(m_index)];
    m_fileNameLabel->SetLabel(file);
    GrowToLabels();
    wxString error;
    const TransferThreadError code = Network::LoadSetupFile(m_folder, file, m_thread.get(), &error);
    // The record names the start of a transfer, whichever path (button, dialog opening, next
    // file of the list) began it.
    if (!error.empty())
        wxLogger(wxLOG_Error, __FILE__, __LINE__, "OnStart", wxLOG_COMPONENT).Log("%s", error);
    if (code == TRANSFER_THREAD_NO_ERROR) {
        m_threadStarted = true;
        return;
    }
    HandleCurlThreadError(code, wxString());
    if (m_thread && m_thread->IsAlive())
        m_thread->Abort();
    m_startFailed = !IsModal();
    EndDialog(kFailed);
}

void DownloadDialog::OnDownloadProgress(TransferProgressEvent& event)
{
    const std::time_t now = std::time(nullptr);
    if (std::difftime(now, LastDisplay()) > 0.025) {
        UpdateProgressLabels(event);
        LastDisplay() = now;
    }
    m_lastProgress.reset(static_cast<TransferProgressEvent*>(event.Clone()));
}

void DownloadDialog::UpdateProgressLabels(const TransferProgressEvent& event)
{
    if (m_paused)
        return;
    const double percent = event.GetPercent();
    if (percent == 0)
        m_fileGauge->Pulse();
    else
        m_fileGauge->SetValue(static_cast<int>(percent));
    const wxString total = event.GetTotalBytes() > 0 ? HumanSize(event.GetTotalBytes()) : wxString("-");
    m_downloadedLabel->SetLabel(
        wxString::Format("%s / %s  (%0.1f%%)", HumanSize(event.GetDownloadedBytes()), total, percent));
    if (IsTransferRunning())
        m_speedLabel->SetLabel(event.GetSpeed() > 0 ? HumanSize(event.GetSpeed()) + "/s" : wxString("-"));
    GrowToLabels();
}

// The dialog is first fitted to blank labels; the file name, the figures and the end of the list
// may need more room than the blanks took. The dialog then grows (it never shrinks under the
// user's hands), so that what it says is read whole.
void DownloadDialog::GrowToLabels()
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    const wxSize needed = ClientToWindowSize(sizer->GetMinSize());
    const wxSize now = GetSize();
    if (needed.x > now.x || needed.y > now.y)
        SetSize(wxSize(std::max(needed.x, now.x), std::max(needed.y, now.y)));
    Layout();
}

void DownloadDialog::OnEndPerform(TransferEndEvent& event)
{
    if (m_aborted)
        return; // the end of an aborted transfer changes nothing
    wxLogDebug("wxCurlTransferDialog::OnEndPerform");
    if (m_lastProgress)
        UpdateProgressLabels(*m_lastProgress);
    m_ended = true;
    const int code = event.GetResponseCode();
    // A transfer that broke off or was stopped at the size bound is no download, whatever
    // status the server sent before.
    const bool fetched = code >= 200 && code <= 299 && event.IsSuccessful();
    if (fetched) {
        m_fileGauge->SetValue(101);
        ++m_fetched;
    } else {
        // The list goes on with its next file, but a list with a file missing is no download:
        // its result and its end say so whichever file failed. The file's gauge stays where
        // the transfer stopped.
        m_anyFailed = true;
        HttpSession* session = m_thread ? m_thread->GetCurlSession() : nullptr;
        if (session)
            wxLogError(_("The transfer failed: %s (%s)"), session->GetDetailedErrorString(), session->GetErrorString());
        else
            wxLogError("%s", _("The transfer failed."));
    }
    ++m_index;
    // The total shows the files that came.
    m_totalGauge->SetValue(m_total > 0 ? m_fetched * 100 / m_total : 100);
    m_fileCounterLabel->SetLabel(wxString(_("Files")) + wxString::Format(": %d / %d", m_index, m_total));
    if (m_index < m_total) {
        StopThread();
        m_thread = std::make_unique<DownloadThread>(this, kEventId);
        m_lastProgress.reset();
        StartCurrent();
        return;
    }
    const int result = m_anyFailed ? kFailed : kSucceeded;
    if (m_flags & TDS_AUTO_CLOSE) {
        EndDialog(result);
    } else {
        SetResultCode(result);
        m_speedLabel->SetLabel("0 (" +
                               wxString(result == kSucceeded ? _("transfer completed") : _("transfer failed")) + ")");
        GrowToLabels();
    }
}

void DownloadDialog::OnPauseResume(wxCommandEvent&)
{
    if (!IsTransferRunning())
        return;
    auto* button = FindWindow(10341);
    if (!m_paused) {
        if (!HandleCurlThreadError(m_thread->Pause() == wxTHREAD_NO_ERROR ? 0 : kTransferError, wxString()))
            return;
        m_paused = true;
        if (button)
            button->SetLabel(_("Resume"));
        m_speedLabel->SetLabel("0 (" + wxString(_("transfer paused")) + ")");
        GrowToLabels();
    } else {
        if (!HandleCurlThreadError(m_thread->Resume() == wxTHREAD_NO_ERROR ? 0 : kTransferError, wxString()))
            return;
        m_paused = false;
        if (button)
            button->SetLabel(_("Pause"));
    }
}

void DownloadDialog::OnAbort(wxCommandEvent&)
{
    if (IsTransferRunning()) {
        m_aborted = true;
        StopThread();
        EndDialog(kAborted);
        return;
    }
    EndDialog(m_ended ? GetResultCode() : static_cast<int>(kAborted));
}

void DownloadDialog::OnClose(wxCloseEvent&)
{
    wxCommandEvent abort(wxEVT_BUTTON, 10340);
    OnAbort(abort);
}

void DownloadDialog::OnAbortUpdateUI(wxUpdateUIEvent& event)
{
    event.SetText(IsTransferRunning() ? _("Abort") : _("Close"));
}

void DownloadDialog::OnPauseUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(IsTransferRunning());
}

void DownloadDialog::OnStartUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(!IsTransferRunning() && !m_ended);
}

void DownloadDialog::EndDialog(int result)
{
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
    if (IsTransferRunning())
        StopThread();
}

void DownloadDialog::StopThread()
{
    if (!m_thread)
        return;
    if (m_paused && m_thread->IsAlive())
        m_thread->Resume();
    m_paused = false;
    if (m_thread->IsAlive())
        m_thread->Abort();
    // A joinable thread that has run still needs its join.
    if (m_threadStarted)
        m_thread->Wait();
    m_threadStarted = false;
    m_thread.reset();
}

// Each result is told by its cause: a thread that could not be made by the lack of resources,
// an address the session refuses by its protocol, a failed transfer by the session's text.
wxString DownloadDialog::ThreadErrorMessage(int code, const wxString& address, const wxString& transferError)
{
    switch (code) {
    case TRANSFER_THREAD_CREATE_FAILED:
        return _("Insufficient resources for correct execution of the program.");
    case TRANSFER_THREAD_INVALID_URL:
        return wxString::Format(_("The URL '%s' uses an unsupported protocol."), address);
    case kTransferError:
        return wxString::Format(_("Network error: %s"), transferError);
    default:
        // Already running or no output (a failed connection test has logged its own text).
        return wxString();
    }
}

bool DownloadDialog::HandleCurlThreadError(int code, const wxString& address)
{
    if (code == TRANSFER_THREAD_NO_ERROR || code == kAbortedTransfer)
        return true;
    HttpSession* session = m_thread ? m_thread->GetCurlSession() : nullptr;
    const wxString message = ThreadErrorMessage(code, address, session ? session->GetErrorString() : wxString("unknown"));
    if (!message.empty())
        wxLogError("%s", message);
    if (m_thread && m_thread->IsAlive())
        m_thread->Abort();
    return false;
}
