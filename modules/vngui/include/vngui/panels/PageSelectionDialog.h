#pragma once
// The choice, per module type of a combined project, of the report and its pages that go into
// the PDF report, and the holder of the window over which the print dialogs open.

#include <vncommon/report/ProjectDataToXmlConverter.h>
#include <vndb/DBObjects.h>

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <string>
#include <utility>
#include <vector>

class VtRadioButton;

class VtReportController {
public:
    explicit VtReportController(wxWindow* parent) : m_parent(parent) {}
    wxWindow* GetParent() const { return m_parent; }
    // Prints a loaded project as a PDF report: pages, file, printout language, writing and
    // opening. Defined by the library that knows the project type.
    template <typename ProjectType>
    void CreateReport(const ProjectType& project);

private:
    wxWindow* m_parent;
};

class PageSelectionPanelBase {
public:
    virtual ~PageSelectionPanelBase() = default;
    virtual ProjectDataToXmlConverter::ActiveReport GetActiveReports() const = 0;
};

// The page check boxes of one report and the bits of the chosen pages.
class PageSelectionPanel : public wxPanel {
public:
    enum { ID_FIRST_PAGE = 11200 };

    PageSelectionPanel(const std::vector<ReportPage>& pages, int status, wxWindow* parent,
                       int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    int GetSelectedMask() const { return m_selectedMask; }
    const std::vector<int>& GetPageMasks() const { return m_pageMasks; }
    // Checks (or unchecks) every enabled page box and updates the mask.
    void SelectAll(bool select);

private:
    std::vector<int> m_pageMasks;
    int m_selectedMask = 0x7FFFFFFF;
};

// The reports of one module type, one radio button each, with their page panels.
class SelectionPanel : public PageSelectionPanelBase, public wxPanel {
public:
    enum { ID_SELECT_ALL = 11400, ID_DESELECT_ALL = 11401 };

    struct Entry {
        std::string styleSheet;
        PageSelectionPanel* pages = nullptr;
        int reportId = 0;
        VtRadioButton* button = nullptr;
    };

    SelectionPanel(const wxString& moduleType, int status, wxWindow* parent, int id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    ProjectDataToXmlConverter::ActiveReport GetActiveReports() const override;
    const std::vector<Entry>& GetEntries() const { return m_reports; }
    void ChooseReport(int reportId);

private:
    void CreatePageList(wxBoxSizer* sizer, const wxString& moduleType, int status);

    wxString m_moduleType;
    std::vector<Entry> m_reports;
};

class PageSelectionDialog : public wxDialog {
public:
    enum { ID_PRINT = 11500 };

    PageSelectionDialog(const std::vector<std::pair<wxString, int>>& modules, wxWindow* parent, int id,
                        const wxString& title, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    std::vector<ProjectDataToXmlConverter::ActiveReport> GetActiveReports() const;
    wxNotebook* GetNotebook() const { return m_notebook; }
    const std::vector<PageSelectionPanelBase*>& GetPanels() const { return m_panels; }

private:
    void OnPrintClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxNotebook* m_notebook = nullptr;
    std::vector<PageSelectionPanelBase*> m_panels;

    wxDECLARE_EVENT_TABLE();
};
