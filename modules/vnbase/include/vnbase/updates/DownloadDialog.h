#pragma once
// Downloads a list of files one after the other into a folder from the download service, with
// the progress of the current file and of the whole list, speed, pause/resume and abort.

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <memory>

class DownloadThread;
class TransferProgressEvent;
class TransferEndEvent;
class wxFlexGridSizer;
class wxGauge;
class wxStaticText;
class wxUpdateUIEvent;

enum DownloadDialogFlags : int
{
    TDS_CAN_ABORT = 0x200,
    TDS_CAN_START = 0x400,
    TDS_CAN_PAUSE = 0x800,
    TDS_AUTO_CLOSE = 0x1000
};

class DownloadDialog : public wxDialog
{
public:
    // Result codes of ShowAndStart.
    enum Result : int
    {
        kSucceeded = 0,
        kAborted = 1,
        kFailed = 2
    };

    DownloadDialog();
    ~DownloadDialog() override;

    bool Create(const wxString& title, wxWindow* parent, int flags);
    void SetDownloadFiles(const wxString& folder, const wxArrayString& files);
    int ShowAndStart();

    virtual int GetResultCode() const { return GetReturnCode(); }
    virtual void EndDialog(int result);
    virtual void SetResultCode(int result) { SetReturnCode(result); }

    // For the owner and tests: the controls the user sees.
    wxGauge* GetFileGauge() const { return m_fileGauge; }
    wxGauge* GetTotalGauge() const { return m_totalGauge; }
    wxStaticText* GetDownloadedLabel() const { return m_downloadedLabel; }
    wxStaticText* GetSpeedLabel() const { return m_speedLabel; }
    wxStaticText* GetFileCounterLabel() const { return m_fileCounterLabel; }
    bool IsTransferRunning() const;

    // Results of a transfer beyond those of starting its thread: aborted on request, and an
    // error of the transfer itself (a pause or resume that failed).
    static constexpr int kAbortedTransfer = 5;
    static constexpr int kTransferError = 6;
    // What a transfer thread's result tells the user; empty where it needs no words.
    static wxString ThreadErrorMessage(int code, const wxString& address, const wxString& transferError);

private:
    void CreateControls();
    void BindEvents();
    void OnStart(wxCommandEvent& event);
    void StartCurrent();
    void OnAbort(wxCommandEvent& event);
    void OnPauseResume(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnAbortUpdateUI(wxUpdateUIEvent& event);
    void OnPauseUpdateUI(wxUpdateUIEvent& event);
    void OnStartUpdateUI(wxUpdateUIEvent& event);
    void OnDownloadProgress(TransferProgressEvent& event);
    void OnEndPerform(TransferEndEvent& event);
    void UpdateProgressLabels(const TransferProgressEvent& event);
    void GrowToLabels();
    bool HandleCurlThreadError(int code, const wxString& address);
    void StopThread();

    std::unique_ptr<DownloadThread> m_thread;
    std::unique_ptr<TransferProgressEvent> m_lastProgress;
    bool m_ended = false;
    bool m_paused = false;
    bool m_threadStarted = false;
    bool m_aborted = false;
    bool m_startFailed = false;
    int m_flags = 0;
    wxFlexGridSizer* m_labels = nullptr;
    wxGauge* m_fileGauge = nullptr;
    wxGauge* m_totalGauge = nullptr;
    wxStaticText* m_fileNameLabel = nullptr;
    wxStaticText* m_downloadedLabel = nullptr;
    wxStaticText* m_speedLabel = nullptr;
    wxStaticText* m_fileCounterLabel = nullptr;
    wxString m_folder;
    int m_index = 0;
    int m_total = 0;
    // Files of the list that came whole, and whether any did not.
    int m_fetched = 0;
    bool m_anyFailed = false;
    wxArrayString m_files;
};
