#pragma once

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class ReplacingFile;

// Spreadsheet (.xlsx) writing: a thin layer over the spreadsheet library. Every operation
// converts its arguments, forwards, and maps the library's error code.

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
struct lxw_chart;

enum wxXlsxError
{
    wxXLSX_NO_ERROR = 0,
    wxXLSX_ERROR_MEMORY_MALLOC_FAILED = 1,
    wxXLSX_ERROR_CREATING_XLSX_FILE = 2,
    wxXLSX_ERROR_CREATING_TMPFILE = 3,
    wxXLSX_ERROR_ZIP_FILE_OPERATION = 4,
    wxXLSX_ERROR_ZIP_FILE_ADD = 5,
    wxXLSX_ERROR_ZIP_CLOSE = 6,
    wxXLSX_ERROR_NULL_PARAMETER_IGNORED = 7,
    wxXLSX_ERROR_MAX_STRING_LENGTH_EXCEEDED = 8,
    wxXLSX_ERROR_255_STRING_LENGTH_EXCEEDED = 9,
    wxXLSX_ERROR_SHARED_STRING_INDEX_NOT_FOUND = 10,
    wxXLSX_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE = 11,
    wxXLSX_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED = 12,
    wxXLSX_ERROR_OTHER = 13
};

// The most characters a cell holds; a longer text is refused with
// wxXLSX_ERROR_MAX_STRING_LENGTH_EXCEEDED and the cell stays empty.
inline constexpr int kXlsxMaxCellText = 32767;

// Chart types 1 to 20 (see AddChart); any other value is the library's "no chart type".
using wxXlsxChartType = int;
// These carry the library's own numeric values.
using wxXlsxFormatAlignments = int;
using wxXlsxFormatBorders = int;
using wxXlsxFormatPatterns = int;
using wxXlsxFormatScripts = int;
using wxXlsxFormatUnderlines = int;
using wxXlsxGridLines = int;

class wxXlsxFormat
{
public:
    wxXlsxFormat() = default;
    explicit wxXlsxFormat(lxw_format* format) : m_format(format) {}
    virtual ~wxXlsxFormat() = default;
    bool IsOk() const { return m_format != nullptr; }
    lxw_format* Get() const { return m_format; }

    void SetBold();
    void SetItalic();
    void SetFontStrikeOut();
    void SetHidden();
    void SetUnlocked();
    void SetShrink();
    void SetTextWrap();
    void SetAlign(wxXlsxFormatAlignments v);
    void SetBorder(wxXlsxFormatBorders v);
    void SetBottom(wxXlsxFormatBorders v);
    void SetTop(wxXlsxFormatBorders v);
    void SetLeft(wxXlsxFormatBorders v);
    void SetRight(wxXlsxFormatBorders v);
    void SetPattern(wxXlsxFormatPatterns v);
    void SetFontScript(wxXlsxFormatScripts v);
    void SetUnderline(wxXlsxFormatUnderlines v);
    void SetFontSize(int size);
    void SetIndent(int indent);
    void SetRotation(int angle);
    void SetNumFormatIndex(int index);
    void SetFontName(const wxString& name);
    void SetNumFormat(const wxString& format);
    void SetBackgroundColor(const wxColour& c);
    void SetForegroundColor(const wxColour& c);
    void SetFontColor(const wxColour& c);
    void SetBorderColor(const wxColour& c);
    void SetBottomColor(const wxColour& c);
    void SetTopColor(const wxColour& c);
    void SetLeftColor(const wxColour& c);
    void SetRightColor(const wxColour& c);

private:
    lxw_format* m_format = nullptr;
};

class wxXlsxChart
{
public:
    wxXlsxChart() = default;
    explicit wxXlsxChart(lxw_chart* chart) : m_chart(chart) {}
    virtual ~wxXlsxChart() = default;
    bool IsOk() const { return m_chart != nullptr; }
    lxw_chart* Get() const { return m_chart; }

private:
    lxw_chart* m_chart = nullptr;
};

class wxXlsxImageOptions
{
public:
    wxXlsxImageOptions() = default;
    wxXlsxImageOptions(int xOffset, int yOffset, double xScale, double yScale, const wxString& url,
                       const wxString& tip)
        : m_xOffset(xOffset), m_yOffset(yOffset), m_xScale(xScale), m_yScale(yScale), m_url(url), m_tip(tip)
    {
    }
    virtual ~wxXlsxImageOptions() = default;
    int GetXOffset() const { return m_xOffset; }
    void SetXOffset(int v) { m_xOffset = v; }
    int GetYOffset() const { return m_yOffset; }
    void SetYOffset(int v) { m_yOffset = v; }
    double GetXScale() const { return m_xScale; }
    void SetXScale(int v) { m_xScale = v; }
    double GetYScale() const { return m_yScale; }
    void SetYScale(int v) { m_yScale = v; }
    wxString GetUrl() const { return m_url; }
    void SetUrl(const wxString& v) { m_url = v; }
    wxString GetTip() const { return m_tip; }
    void SetTip(const wxString& v) { m_tip = v; }

private:
    int m_xOffset = 0;
    int m_yOffset = 0;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    wxString m_url;
    wxString m_tip;
};

class wxXlsxDocProperties
{
public:
    virtual ~wxXlsxDocProperties() = default;
#define VN_XLSX_PROPERTY(Name, member)                                                                       \
    wxString Get##Name() const                                                                               \
    {                                                                                                        \
        return member;                                                                                       \
    }                                                                                                        \
    void Set##Name(const wxString& v)                                                                        \
    {                                                                                                        \
        member = v;                                                                                          \
    }
    VN_XLSX_PROPERTY(Title, m_title)
    VN_XLSX_PROPERTY(Subject, m_subject)
    VN_XLSX_PROPERTY(Author, m_author)
    VN_XLSX_PROPERTY(Manager, m_manager)
    VN_XLSX_PROPERTY(Company, m_company)
    VN_XLSX_PROPERTY(Category, m_category)
    VN_XLSX_PROPERTY(Keywords, m_keywords)
    VN_XLSX_PROPERTY(Comments, m_comments)
    VN_XLSX_PROPERTY(Status, m_status)
    VN_XLSX_PROPERTY(HyperlinkBase, m_hyperlinkBase)
#undef VN_XLSX_PROPERTY
    wxDateTime GetCreationTime() const
    {
        return m_creationTime;
    }
    void SetCreationTime(const wxDateTime& v)
    {
        m_creationTime = v;
    }

private:
    wxString m_title, m_subject, m_author, m_manager, m_company, m_category, m_keywords, m_comments, m_status,
        m_hyperlinkBase;
    wxDateTime m_creationTime;
};

class wxXlsxWorksheet
{
public:
    wxXlsxWorksheet() = default;
    explicit wxXlsxWorksheet(lxw_worksheet* sheet) : m_sheet(sheet) {}
    virtual ~wxXlsxWorksheet() = default;
    bool IsOk() const { return m_sheet != nullptr; }

    wxXlsxError WriteString(int row, int col, const wxString& text,
                            const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteUrl(int row, int col, const wxString& url, const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteUrlOpt(int row, int col, const wxString& url, const wxString& text, const wxString& tip,
                            const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteNumber(int row, int col, double value, const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteBoolean(int row, int col, bool value, const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteBlank(int row, int col, const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteFormula(int row, int col, const wxString& formula,
                             const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteFormulaNum(int row, int col, const wxString& formula, double value,
                                const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteArrayFormula(int firstRow, int firstCol, int lastRow, int lastCol,
                                  const wxString& formula, const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteArrayFormulaNum(int firstRow, int firstCol, int lastRow, int lastCol,
                                     const wxString& formula, double value,
                                     const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError WriteDateTime(int row, int col, const wxDateTime& date,
                              const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError MergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const wxString& text,
                           const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError SetColumn(int firstCol, int lastCol, double width,
                          const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError SetColumnOpt(int firstCol, int lastCol, double width, int options,
                             const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError SetRow(int row, double height, const wxXlsxFormat& format = wxXlsxFormat());
    wxXlsxError SetRowOpt(int row, double height, int options, const wxXlsxFormat& format = wxXlsxFormat());
    void SetDefaultRow(double height, bool hideUnusedRows);
    wxXlsxError InsertImage(int row, int col, const wxString& fileName);
    wxXlsxError InsertImageOpt(int row, int col, const wxString& fileName, const wxXlsxImageOptions& options);
    wxXlsxError InsertChart(int row, int col, const wxXlsxChart& chart);
    wxXlsxError InsertChartOpt(int row, int col, const wxXlsxChart& chart, const wxXlsxImageOptions& options);
    wxXlsxError AutoFilter(int firstRow, int firstCol, int lastRow, int lastCol);
    wxXlsxError PrintArea(int firstRow, int firstCol, int lastRow, int lastCol);
    void SetSelection(int firstRow, int firstCol, int lastRow, int lastCol);
    wxXlsxError RepeatRows(int firstRow, int lastRow);
    wxXlsxError RepeatColumns(int firstCol, int lastCol);
    void FreezePanes(int row, int col);
    void FreezePanesOpt(int firstRow, int firstCol, int topRow, int leftCol, int type);
    void SplitPanes(double vertical, double horizontal);
    void SplitPanesOpt(double vertical, double horizontal, int topRow, int leftCol);
    wxXlsxError SetHeader(const wxString& text);
    wxXlsxError SetFooter(const wxString& text);
    wxXlsxError SetHeaderOpt(const wxString& text, double margin);
    wxXlsxError SetFooterOpt(const wxString& text, double margin);
    void SetMargins(double left, double right, double top, double bottom);
    void FitToPages(int width, int height);
    void SetPrintScale(int scale);
    void SetZoom(int zoom);
    void SetStartPage(int page);
    void GridLines(wxXlsxGridLines option);
    void SetTabColor(const wxColour& colour);
    void SetPaper(wxPaperSize size);
    void Protect(const wxString& password, int options);
    void Activate();
    void Select();
    void Hide();
    void SetFirstSheet();
    void HideZero();
    void RightToLeft();
    void SetLandscape();
    void SetPortrait();
    void SetPageView();
    void PrintAcross();
    void CenterHorizontally();
    void CenterVertically();
    void RowColHeaders();
    void SetHorizontalPageBreaks(const wxArrayInt& breaks);
    void SetVerticalPageBreaks(const wxArrayInt& breaks);

private:
    lxw_worksheet* m_sheet = nullptr;
};

// Owns the library workbook; cannot be copied (the library object is freed exactly once), can be
// moved. The workbook is written beside the file named and renamed over it when Close has written
// it whole: an earlier file of that name stays as it was when the workbook fails or is never
// closed.
class wxXlsxWorkbook
{
public:
    wxXlsxWorkbook(const wxString& fileName, int constantMemory);
    wxXlsxWorkbook(const wxXlsxWorkbook&) = delete;
    wxXlsxWorkbook& operator=(const wxXlsxWorkbook&) = delete;
    wxXlsxWorkbook(wxXlsxWorkbook&& other) noexcept;
    wxXlsxWorkbook& operator=(wxXlsxWorkbook&& other) noexcept;
    virtual ~wxXlsxWorkbook();

    bool IsOk() const { return m_workbook != nullptr; }
    wxXlsxWorksheet AddWorksheet(const wxString& name);
    wxXlsxWorksheet GetWorksheetByName(const wxString& name);
    wxXlsxFormat AddFormat();
    wxXlsxChart AddChart(wxXlsxChartType type);
    wxXlsxError DefineName(const wxString& name, const wxString& formula);
    wxXlsxError SetCustomProperty(const wxString& name, const wxString& value);
    wxXlsxError SetCustomProperty(const wxString& name, const wxDateTime& value);
    wxXlsxError SetCustomProperty(const wxString& name, int value);
    wxXlsxError SetCustomProperty(const wxString& name, double value);
    wxXlsxError SetCustomProperty(const wxString& name, bool value);
    bool SetProperties(const wxXlsxDocProperties& properties);
    wxXlsxError Close();
    // Why the file could not be made or written, in words; empty when nothing failed so far.
    wxString GetFailureReason() const;
    void AssembleXmlFile();
    void SetDefaultXfIndices();

private:
    lxw_workbook* m_workbook = nullptr;
    std::unique_ptr<ReplacingFile> m_file;
};
