/*
 * Writes the runs of the comparison page into an Excel workbook. The handler proposes a file name,
 * asks for the path and calls the export with the windows disabled; the export returns false with
 * an error text, which the handler shows. The sheet has four heading rows and a label column,
 * followed by one row per run, its columns in the order of the page. Errors in single cells do not
 * stop the export: the first one is remembered and judged together with the result of closing the
 * workbook.
 */
#include <vngui/membrane/RunComparisonPage.h>

#include "RunComparisonTexts.h"

#include <vncommon/Files.h>
#include <vngui/app/HandlerGuard.h>
#include <vnproject/Project.h>
#include <vnproject/Xlsx.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

// The address the maker's logo in an exported workbook links to.
const char* const kMakerWebSite = "https://www.korvane.example";

} // namespace

using namespace run_comparison;

void RunComparisonPage::OnExportRuns(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnExportRuns", [&] {
        // A detail the project lacks counts as an empty text, so a project without number or title
        // can still be exported.
        const auto text = [this](const char* key) {
            const DetailData* d = m_baseProject->FindDetail(key, -1, -1, -1, -1);
            return d ? d->GetStringValue() : wxString();
        };
        const wxString number = text("project/prj.no");
        const wxString title = text("project/prj.title");
        wxString name = Files::ConstructFileName(number + " " + title);
        // If nothing usable is left of number and title, the project's id makes the name: id 42
        // gives a name ending in 42.xlsx.
        if (name.empty())
            name = wxString::Format("ZuvuvuzProject%d", m_baseProject->GetProjectId());
        name += ".xlsx";
        const wxString path =
            ChooseExportFile(Tr("Choose a file name for the Excel export"), m_lastExportFolder, name,
                             Tr("Excel Files") + " (*.xlsx)|*.xlsx");
        // An empty path means that no file was chosen; the remembered folder then stays as it was.
        if (path.empty())
            return;
        m_lastExportFolder = wxFileName(path).GetPath();
        wxString error;
        bool written = false;
        {
            // The inner block ends before the message below: the disabler has to be gone by then,
            // or the message would appear over disabled windows.
            wxWindowDisabler disabler;
            wxBusyCursor busy;
            RunPendingWhileBusy();
            written = ExportToSpreadsheet(path, error);
        }
        if (!written)
            gui_utils::ShowMessage(Tr("The runs could not be exported.") + "\n\n" + error, Tr("Export runs to Excel"),
                                   wxOK | wxICON_ERROR, this);
    });
}

bool RunComparisonPage::ExportToSpreadsheet(const wxString& path, wxString& error)
{
    wxXlsxWorkbook book(path, 0);
    if (!book.IsOk()) {
        error = Tr("The file could not be created:") + " " + path;
        if (!book.GetFailureReason().empty())
            error += "\n" + book.GetFailureReason();
        return false;
    }
    wxXlsxFormat header = book.AddFormat();
    header.SetBold();
    header.SetBackgroundColor(wxColour(221, 221, 221));
    wxXlsxFormat unitHeader = book.AddFormat();
    unitHeader.SetBold();
    unitHeader.SetBackgroundColor(wxColour(221, 221, 221));
    unitHeader.SetBottom(2);
    // The first column needs formats of its own: the line on its right runs through all four
    // heading rows, and in the last of them it meets the line below.
    wxXlsxFormat corner = book.AddFormat();
    corner.SetBold();
    corner.SetBackgroundColor(wxColour(221, 221, 221));
    corner.SetRight(2);
    wxXlsxFormat cornerBottom = book.AddFormat();
    cornerBottom.SetBold();
    cornerBottom.SetBackgroundColor(wxColour(221, 221, 221));
    cornerBottom.SetRight(2);
    cornerBottom.SetBottom(2);
    wxXlsxFormat runLabel = book.AddFormat();
    runLabel.SetBold();
    runLabel.SetBackgroundColor(wxColour(238, 255, 238));
    runLabel.SetRight(2);
    wxXlsxFormat number = book.AddFormat();
    number.SetNumFormatIndex(2);

    // Excel takes at most 31 characters for a sheet name, and a translation may be longer.
    wxXlsxWorksheet sheet = book.AddWorksheet(Tr("Design comparison").Left(31));
    if (!sheet.IsOk()) {
        error = Tr("The worksheet could not be added.");
        return false;
    }
    const int columns = static_cast<int>(m_columnOrder.size());
    for (int r = 0; r < 3; ++r)
        sheet.WriteBlank(r, 0, corner);
    sheet.WriteString(3, 0, Tr("Description"), cornerBottom);
    sheet.SetColumn(0, 0, 24);
    // Without columns the range would run from 1 back to 0, so it is not set at all.
    if (columns > 0)
        sheet.SetColumn(1, columns, 14);

    // The maker's logo, converted to a picture the workbook takes, in a temporary file: the
    // program's folders may not be writable and must not change.
    wxString logoFile;
    const wxString gif = wxFileName(m_styleSheetFolder, "logo.gif").GetFullPath();
    if (!m_styleSheetFolder.empty() && wxFileExists(gif)) {
        // A logo that cannot be read or converted is left out without a log message; the export
        // goes on.
        wxLogNull quiet;
        wxImage logo;
        if (logo.LoadFile(gif, wxBITMAP_TYPE_ANY)) {
            logoFile = wxFileName::CreateTempFileName("zuvuvuz-logo");
            if (!logoFile.empty() && logo.SaveFile(logoFile, wxBITMAP_TYPE_PNG))
                sheet.InsertImageOpt(0, 0, logoFile,
                                     wxXlsxImageOptions(0, 0, 0.24, 0.21, kMakerWebSite, wxString()));
        }
    }

    const wxString system = m_baseProject->GetUnitSystemDisplay();
    for (int c = 0; c < columns; ++c) {
        // m_columnOrder maps a shown column to its attribute. With the order 2, 0, 1 the first
        // figure column shows attribute 2. Column 0 of the sheet holds the labels, hence c + 1.
        const auto& a = m_attributes[static_cast<std::size_t>(m_columnOrder[static_cast<std::size_t>(c)])];
        sheet.WriteString(0, c + 1, GroupText(a.passid), header);
        sheet.WriteString(1, c + 1, Caption(a.description), header);
        sheet.WriteString(2, c + 1, SubCaption(a.description), header);
        sheet.WriteString(3, c + 1, UnitText(a.attrunit), unitHeader);
    }
    // Keeps the four heading rows and the label column in view while scrolling.
    sheet.FreezePanes(4, 1);
    wxXlsxError result = wxXLSX_NO_ERROR;
    // Keeps the first error; later ones do not replace it.
    const auto keep = [&](wxXlsxError e) {
        if (result == wxXLSX_NO_ERROR)
            result = e;
    };
    for (std::size_t r = 0; r < m_runs.size(); ++r) {
        // Run 0 comes right below the headings, in row index 4, which Excel numbers 5.
        const int row = 4 + static_cast<int>(r);
        keep(sheet.WriteString(row, 0, m_runLabels[r], runLabel));
        for (int c = 0; c < columns; ++c) {
            // The table is asked with the shown column, not with the attribute's index, so it has
            // to answer in the same order as the headings above. Among the cases below, the
            // message flags must come before the general whole number, or their raw number would
            // be written.
            const DetailData* d = m_table->GetCellDetail(static_cast<int>(r), c);
            // A figure the design could not form stays an empty cell, as in the grid.
            if (!d || (d->IsDouble() && d->IsNotComputable()))
                continue;
            // The detail's own type decides, not the attribute's. A figure is written in full, so
            // that a small concentration is not lost and the sheet calculates with what was
            // designed; its cell format shows it with the grid's two decimals.
            if (d->IsDouble())
                keep(sheet.WriteNumber(row, c + 1, FromIso(d->GetUnit(), system, d->GetDoubleValue()), number));
            else if (d->IsLong() && d->GetName() == "msg.flags.1")
                keep(sheet.WriteString(row, c + 1, MessageText(m_runs[r].messageLevel)));
            else if (d->IsLong())
                keep(sheet.WriteNumber(row, c + 1, static_cast<double>(d->GetLongValue())));
            else if (d->IsBool())
                keep(sheet.WriteString(row, c + 1, d->GetBoolValue() ? Tr("yes") : Tr("no")));
            else {
                // Only the element type's "Hybrid" is translated; other texts are the project's
                // own data and go out unchanged.
                const wxString text = d->GetStringValue();
                keep(sheet.WriteString(row, c + 1,
                                       d->GetName() == "element.type" && text == "Hybrid" ? Tr("Hybrid") : text));
            }
        }
    }
    // Kept apart from `result`: a cell may have failed although the file was closed properly, and
    // the two cases get different messages.
    const wxXlsxError closed = book.Close();
    if (!logoFile.empty())
        wxRemoveFile(logoFile);
    if (closed == wxXLSX_NO_ERROR && result == wxXLSX_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
        // The file is written, but a cell of it stayed empty.
        error = wxString::Format(Tr("A text longer than a cell holds (%d characters) was left out of %s."),
                                 kXlsxMaxCellText, path);
        return false;
    }
    if (result != wxXLSX_NO_ERROR || closed != wxXLSX_NO_ERROR) {
        // An error on closing takes precedence over one from a cell, because it concerns the whole
        // file.
        error = wxString::Format(Tr("The workbook could not be written (error %d):") + " %s",
                                 static_cast<int>(closed != wxXLSX_NO_ERROR ? closed : result), path);
        if (!book.GetFailureReason().empty())
            error += "\n" + book.GetFailureReason();
        return false;
    }
    return true;
}
