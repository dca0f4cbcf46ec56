#include <vngui/panels/PageSelectionDialog.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtOptionCheckBox.h>

#include <vndb/MasterDatabase.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Page panel ----------------------------------------------------------------------------------

PageSelectionPanel::PageSelectionPanel(const std::vector<ReportPage>& pages, int status, wxWindow* parent,
                                       int id, const wxPoint& pos, const wxSize& size, long style,
                                       const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (size_t i = 0; i < pages.size(); ++i) {
        const ReportPage& page = pages[i];
        const int boxId = ID_FIRST_PAGE + static_cast<int>(i);
        auto* box = new wxCheckBox(this, boxId, gui_utils::Translate(wxString::FromUTF8(page.pagetitle)));
        const bool reachable = status >= page.pagestate;
        box->Enable(reachable && page.optional);
        box->SetValue(reachable && (m_selectedMask & page.pagemask) != 0);
        const int mask = page.pagemask;
        Bind(
            wxEVT_CHECKBOX,
            [this, mask](wxCommandEvent& event) {
                if (event.IsChecked())
                    m_selectedMask |= mask;
                else
                    m_selectedMask &= ~mask;
            },
            boxId);
        sizer->Add(box, 0, wxALL, 3);
        m_pageMasks.push_back(mask);
    }
    // The disclaimer is always part of the report.
    auto* disclaimer =
        new wxCheckBox(this, ID_FIRST_PAGE + static_cast<int>(pages.size()), gui_utils::Translate("Disclaimer"));
    disclaimer->SetValue(true);
    disclaimer->Disable();
    sizer->Add(disclaimer, 0, wxALL, 3);
    SetSizerAndFit(sizer);
}

void PageSelectionPanel::SelectAll(bool select)
{
    for (size_t i = 0; i < m_pageMasks.size(); ++i) {
        auto* box = dynamic_cast<wxCheckBox*>(FindWindow(ID_FIRST_PAGE + static_cast<int>(i)));
        if (!box || !box->IsEnabled())
            continue;
        box->SetValue(select);
        if (select)
            m_selectedMask |= m_pageMasks[i];
        else
            m_selectedMask &= ~m_pageMasks[i];
    }
}

// Selection panel -----------------------------------------------------------------------------

SelectionPanel::SelectionPanel(const wxString& moduleType, int status, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_moduleType(moduleType)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(new wxStaticText(this, wxID_STATIC,
                               gui_utils::Translate("Select pages to be included in the PDF report") + ":"),
              0, wxALL, 3);
    auto* list = new wxBoxSizer(wxVERTICAL);
    main->Add(list, 1, wxEXPAND);
    CreatePageList(list, moduleType, status);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_SELECT_ALL, gui_utils::Translate("Select all")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, ID_DESELECT_ALL, gui_utils::Translate("Deselect all")), 0, wxALL, 3);
    buttons->Add(5, 5, 1);
    main->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(main);

    auto selectAll = [this](bool select) {
        for (const Entry& entry : m_reports)
            if (entry.button->GetValue())
                entry.pages->SelectAll(select);
    };
    Bind(wxEVT_BUTTON, [selectAll](wxCommandEvent&) { selectAll(true); }, ID_SELECT_ALL);
    Bind(wxEVT_BUTTON, [selectAll](wxCommandEvent&) { selectAll(false); }, ID_DESELECT_ALL);
}

void SelectionPanel::CreatePageList(wxBoxSizer* sizer, const wxString& moduleType, int status)
{
    const auto reports = MasterDatabase::GetReports(moduleType.utf8_string());
    for (size_t r = 0; r < reports.size(); ++r) {
        const auto& report = reports[r];
        // The buttons share this panel as parent, so the toolkit keeps exactly one of them checked;
        // each heads the box of its report's pages (laid out in the panel's own sizer: inside
        // the box the toolkit left them where the panel's text is).
        // The button is given the report's name as the catalogue holds it and shows it translated
        // itself, so that it can show it again in another language.
        auto* button = new VtRadioButton(this, wxID_ANY, wxString::FromUTF8(report.reportname), wxDefaultPosition,
                                         wxDefaultSize, r == 0 ? wxRB_GROUP : 0);
        button->SetValue(r == 0);
        sizer->Add(button, 0, wxLEFT | wxRIGHT | wxTOP, 6);
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
        sizer->Add(box, 0, wxEXPAND | wxALL, 3);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(20, 0);
        auto* pages = new PageSelectionPanel(report.pages, status, box->GetStaticBox());
        pages->Enable(r == 0);
        row->Add(pages, 1, wxEXPAND);
        box->Add(row, 0, wxEXPAND);
        m_reports.push_back({report.xsltfile, pages, report.reportid, button});
        const int reportId = report.reportid;
        button->Bind(wxEVT_RADIOBUTTON, [this, reportId](wxCommandEvent& event) {
            gui_utils::GuardHandler("SelectionPanel::OnReportChosen", [&] { ChooseReport(reportId); });
            event.Skip();
        });
    }
}

void SelectionPanel::ChooseReport(int reportId)
{
    for (Entry& entry : m_reports) {
        const bool chosen = entry.reportId == reportId;
        entry.pages->Enable(chosen);
        if (chosen)
            entry.button->SetValue(true);
        else
            entry.button->SetValue(false);
    }
}

ProjectDataToXmlConverter::ActiveReport SelectionPanel::GetActiveReports() const
{
    for (const Entry& entry : m_reports)
        if (entry.button->GetValue())
            return {m_moduleType.utf8_string(), entry.pages->GetSelectedMask(), entry.styleSheet};
    return {};
}

// Dialog --------------------------------------------------------------------------------------

PageSelectionDialog::PageSelectionDialog(const std::vector<std::pair<wxString, int>>& modules, wxWindow* parent,
                                         int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxDialog(parent, id, title, pos, size, style, wxDialogNameStr)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY);
    main->Add(m_notebook, 1, wxEXPAND | wxALL, 3);
    std::vector<wxString> titles;
    for (const auto& [moduleType, status] : modules) {
        auto* panel = new SelectionPanel(moduleType, status, m_notebook, id);
        const auto description = MasterDatabase::GetModuleDescription(moduleType.utf8_string());
        titles.push_back(gui_utils::Translate(wxString::FromUTF8(description.description)));
        m_notebook->AddPage(panel, titles.back(), false);
        m_panels.push_back(panel);
    }
    int minWidth = 0;
    {
        auto* probe = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
        for (size_t i = 0; i < titles.size() && i < 4; ++i) {
            const wxSize extent = probe->GetTextExtent(titles[i]);
            minWidth += probe->GetSizeFromTextSize(extent).x + 15;
        }
        probe->Destroy();
    }
    // Wide enough for the tabs and for every page of choices (their texts never overlap), and
    // never narrower than a readable dialog.
    for (PageSelectionPanelBase* panel : m_panels)
        if (auto* window = dynamic_cast<wxWindow*>(panel))
            minWidth = std::max(minWidth, window->GetBestSize().x + 20);
    minWidth = std::max(minWidth, FromDIP(480));
    main->SetMinSize(wxSize(minWidth, -1));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_PRINT, gui_utils::Translate("Print to PDF")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 3);
    buttons->Add(new wxButton(this, wxID_CANCEL, gui_utils::Translate("Cancel")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                 3);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(main);
    SetMinSize(GetSize());
}

// clang-format off
wxBEGIN_EVENT_TABLE(PageSelectionDialog, wxDialog)
    EVT_BUTTON(PageSelectionDialog::ID_PRINT, PageSelectionDialog::OnPrintClick)
    EVT_BUTTON(wxID_CANCEL, PageSelectionDialog::OnCancelClick)
wxEND_EVENT_TABLE()
// clang-format on

void PageSelectionDialog::OnPrintClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void PageSelectionDialog::OnCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

std::vector<ProjectDataToXmlConverter::ActiveReport> PageSelectionDialog::GetActiveReports() const
{
    std::vector<ProjectDataToXmlConverter::ActiveReport> reports;
    for (const PageSelectionPanelBase* panel : m_panels)
        reports.push_back(panel->GetActiveReports());
    return reports;
}
