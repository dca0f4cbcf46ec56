#pragma once
// Base of every input and result page of a process module: two-step creation through hooks,
// binding of controls to project details, recalculation after each edit, project status and
// the events that tell the project window about changes and messages.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/detail/TransferDetail.h>

#include <vnproject/Project.h>

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

class VtTextCtrl;

class ModulePanelBase : public wxScrolled<wxPanel> {
public:
    ModulePanelBase(Project* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                    const wxString& name);
    ~ModulePanelBase() override;

    virtual void SetStatusBar(wxStatusBar* statusBar);
    virtual void ShowWhatIf() {}

    void UpdateUnits(bool transferDetails);
    void Localize(const std::string& unused);
    void TransferDetailsToWindow() { DoTransferDetailsToWindows(); }
    void UpdateValues() { DoUpdateValues(); }
    void UpdateProjectStatus();
    bool HasWhatIf() { return DoHasWhatIf(); }
    wxStatusBar* GetStatusBar();
    void SetupInputControl(wxTextCtrl* control);
    bool Validate() override;

    Project* GetProject() const { return m_project; }

    // The details of the page's bindings, in the order they are transferred.
    std::vector<const DetailData*> GetBoundDetails() const { return m_transfers.BoundDetails(); }

protected:
    // An unattached page without project (pages created by class name, before their creation).
    ModulePanelBase();

    virtual void DoTransferDetailsToWindows();
    virtual long GetPanelProjectStatus() const = 0;
    virtual void DoUpdateProjectStatus() {}
    // Sets the project to the page's status: when a page of a higher status opens and after a
    // changed input. By default the highest status reached goes with it, so that later pages
    // count as opened for the first time again.
    virtual void DoSetProjectStatusToPage();
    virtual void DoResetProjectStatus() = 0;
    virtual void DoResetMessages() = 0;
    virtual void DoCreateControls() = 0;
    virtual void DoSetTransferDetails() = 0;
    virtual void DoSetValidators() = 0;
    virtual void DoBindEvents() = 0;
    virtual void DoPrepare() = 0;
    virtual void DoUpdateUnits() = 0;
    virtual void DoLocalize() = 0;
    virtual void DoUpdateValues();
    virtual void DoConnectVtTextCtrlsToStatusbar() = 0;
    virtual void DoSendVisualizeMessageEvent() = 0;
    virtual bool DoValidate() { return true; }
    virtual void DoUpdateValidators() {}
    virtual bool DoHasWhatIf() { return false; }

    // Second construction step; concrete pages call it at the end of their constructor.
    void Create();

    void AddTransfer(const TransferDetail& transfer);
    void AddTransfer(std::unique_ptr<TransferDetailBase> transfer);
    void ClearTransferDetails() { m_transfers.Clear(); }
    void AddToDetailContainerWindows(DetailContainerWindow* window);
    template <typename T>
    void AddLocalizeableCtrl(T* control)
    {
        if (control)
            LocalizeableCtrl::Add(m_localizeableCtrls, control);
    }
    void ClearLocalizableControls() { m_localizeableCtrls.clear(); }

    void BindControlToOnFieldUpdate(DataBaseCombination* combination, wxEventType type);
    void BindControlToOnFieldUpdate(wxWindow* window, wxEventType type);
    void BindControlToOnFieldUpdate(wxEventType type, int firstId, int lastId);
    void ConnectControlToStatusBar(DataBaseCombination* combination);
    void ConnectControlToStatusBar(wxTextCtrl* control);

    void CalculateDesign() const;
    // Takes the fields into the project, recalculates and shows the values again; true when a
    // value changed. With `keepStatusUnlessChanged` a take that changed nothing leaves the
    // project's status as it was.
    bool SynchronizeProject(bool keepStatusUnlessChanged = false);
    bool TransferDetailsFromWindow();
    // The same; `reported` tells whether a value whose change the page reports (one the results
    // depend on) changed.
    bool TransferDetailsFromWindow(bool& reported);
    void SendChangeEvent() const;
    void SendVisualizeMessageEvent(const std::vector<std::string>& messageKeys) const;
    void RecreatePanel();
    bool ShowYesNoDialog(const wxString& message, const wxString& caption);
    void GetTextFieldSize(const wxString& text, int& width, int& height);
    void UpdateLimitsFromDetail(VtTextCtrl* control, const DetailData* detail) const;
    long GetProjectStatus() const;
    wxString GetUnitSystemDisplay() const;
    std::string GetCurrentDisplayUnitSystem() const;
    wxStatusBar* GetStatusBarUnchecked() const { return m_statusBar; }
    wxBitmap GetBitmapResource(const wxString& name) const;

    // The handler of every edit: synchronise, mark changed, tell the parent, let it rise.
    void OnFieldUpdate(wxCommandEvent& event);

    size_t GetTransferCount() const { return m_transfers.Size(); }
    size_t GetLocalizeableCount() const { return m_localizeableCtrls.size(); }
    size_t GetDetailContainerCount() const { return m_detailContainerWindows.size(); }

private:
    void ResetMessages() { DoResetMessages(); }
    void SetTransferDetails() { DoSetTransferDetails(); }
    void SetValidators() { DoSetValidators(); }
    void ConnectVtTextCtrlsToStatusbar() { DoConnectVtTextCtrlsToStatusbar(); }
    void SendVisualizeMessageEvent() { DoSendVisualizeMessageEvent(); }
    void BindEvents();
    void ResetProjectStatus();
    bool IsProjectStatusLowerThanPanelStatus() const;
    void CreateControls();
    void FitSizer();
    void SetDefaultScrollRate() { SetScrollRate(1, 1); }
    void TransferDetailsToDetailContainerWindows();
    void FindStatusbar();
    void LocalizeControls();
    void Prepare();
    void BindBaseEvents();
    void LayoutAfterChange();
    void OnChangeUnitSystem(const wxCommandEvent& event);
    void OnLocalize(const wxCommandEvent& event);
    void LogError(const std::string& text) const;
    void LayOutOncePerSize();
    void ShowScrollBarsBeforeLayout();

    Project* m_project = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    TransferContainer m_transfers;
    LocalizeableCtrl::List m_localizeableCtrls;
    std::vector<DetailContainerWindow*> m_detailContainerWindows;
};
