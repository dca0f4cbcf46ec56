/*
 * Gives pages a common set of hooks for unit, language, status bar and detail changes, and a
 * notebook that keeps page titles beside the toolkit's pages. Most hooks default to doing nothing,
 * so a page overrides just what concerns it.
 */
#pragma once
// Base of simple pages and the notebook that translates its page titles again.

#include <vngui/detail/TransferDetail.h>

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include <vector>

class VtPanel : public wxPanel {
public:
    VtPanel();
    VtPanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    virtual void OnChangeUnitSystem(wxCommandEvent& event);
    virtual void SetStatusBar(wxStatusBar*) {}
    virtual void TransferDetailsToWindow() {}
    // Pure virtual, so every concrete page must define it, even if it shows no units.
    virtual void UpdateUnits(bool showValues) = 0;
    virtual void Localize() {}
    // A page that offers this overrides both methods; the defaults answer no and show nothing.
    virtual bool HasWhatIf() { return false; }
    virtual void ShowWhatIf() {}

    void AddStatusBar(wxWindow* window, wxStatusBar* statusBar);
    wxStatusBar* GetTopLevelStatusBar();

protected:
    wxBitmap GetBitmapResource(const wxString& name);

    TransferDetail::List m_transfers;

private:
    void BindEvents();
    void DispatchChangeUnitSystem(wxCommandEvent& event);
    void OnLocalize(wxCommandEvent& event);
};

class VtNotebook : public wxNotebook {
public:
    VtNotebook(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxNotebookNameStr);

    bool AddPage(wxWindow* page, const wxString& text, bool select = false, int imageId = NO_IMAGE) override;
    // Destroys the page window, whereas RemovePage only detaches it and leaves it to the caller.
    bool DeletePage(size_t page) override;
    bool RemovePage(size_t page) override;
    bool DeleteAllPages() override;
    void Localize(const std::string& unitSystem);

    // Pages that localize themselves with the notebook (module pages register here).
    using PageLocalizer = void (*)(wxWindow* page);
    // Static, so it is set without a notebook at hand. A plain function pointer takes no capturing
    // lambda.
    static void SetPageLocalizer(PageLocalizer localizer);

private:
    wxString m_label;
    // Must stay in page order: when page 1 of three goes, the title at index 2 has to move to 1.
    std::vector<wxString> m_titles;
};
