/*
 * Wraps the libxlsxwriter C library in classes that take wxWidgets types, for writing Excel
 * workbooks. A workbook hands out worksheets, formats and charts as thin wrappers around pointers
 * that the library's workbook owns, so they must not be used once it has been closed or destroyed.
 * Calls on an empty wrapper do nothing or return an error code, which lets callers go on after a
 * failed creation. Nothing reaches the target file until Close: the library writes to a temporary
 * path, and ReplacingFile is then committed.
 */
#include <vnproject/Xlsx.h>

#include <vncommon/ReplacingFile.h>

#include <xlsxwriter.h>

#include <cerrno>
#include <string>

namespace
{

// Translates by name, so the two enumerations need not share numbers. Library errors without a
// case of their own, such as a failed parameter check, come out as wxXLSX_ERROR_OTHER.
wxXlsxError Map(lxw_error e)
{
    switch (e)
    {
    case LXW_NO_ERROR:
        return wxXLSX_NO_ERROR;
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return wxXLSX_ERROR_MEMORY_MALLOC_FAILED;
    case LXW_ERROR_CREATING_XLSX_FILE:
        return wxXLSX_ERROR_CREATING_XLSX_FILE;
    case LXW_ERROR_CREATING_TMPFILE:
        return wxXLSX_ERROR_CREATING_TMPFILE;
    case LXW_ERROR_ZIP_FILE_OPERATION:
        return wxXLSX_ERROR_ZIP_FILE_OPERATION;
    case LXW_ERROR_ZIP_FILE_ADD:
        return wxXLSX_ERROR_ZIP_FILE_ADD;
    case LXW_ERROR_ZIP_CLOSE:
        return wxXLSX_ERROR_ZIP_CLOSE;
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
        return wxXLSX_ERROR_NULL_PARAMETER_IGNORED;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return wxXLSX_ERROR_MAX_STRING_LENGTH_EXCEEDED;
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return wxXLSX_ERROR_255_STRING_LENGTH_EXCEEDED;
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
        return wxXLSX_ERROR_SHARED_STRING_INDEX_NOT_FOUND;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return wxXLSX_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return wxXLSX_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED;
    default:
        return wxXLSX_ERROR_OTHER;
    }
}

// The UTF-8 form lives as long as the full expression that passes it to the library.
std::string U(const wxString& s)
{
    return s.utf8_string();
}

// Packs the colour as 0xRRGGBB: 255, 128, 0 gives 16711680 + 32768 = 0xFF8000. Transparency is
// dropped.
lxw_color_t Colour(const wxColour& c)
{
    return static_cast<lxw_color_t>(c.Red() * 65536 + c.Green() * 256 + c.Blue());
}

// Excel dates carry no time zone, so the local clock time is what ends up in the cell. wxDateTime
// counts months from 0 and the library from 1, hence the added one; milliseconds are lost.
lxw_datetime Broken(const wxDateTime& d)
{
    const wxDateTime::Tm tm = d.GetTm(wxDateTime::Local);
    lxw_datetime out{};
    out.year = tm.year;
    out.month = static_cast<int>(tm.mon) + 1;
    out.day = tm.mday;
    out.hour = tm.hour;
    out.min = tm.min;
    out.sec = tm.sec;
    return out;
}

// Bit 1 hides, bit 2 puts the rows or columns on outline level 1 and bit 4 marks them collapsed,
// so 5 means hidden and collapsed. Deeper outline levels cannot be expressed.
lxw_row_col_options RowColOptions(int bits)
{
    lxw_row_col_options o{};
    o.hidden = (bits & 1) ? 1 : 0;
    o.level = (bits & 2) ? 1 : 0;
    o.collapsed = (bits & 4) ? 1 : 0;
    return o;
}

// Also the answer of the workbook's methods when there is no workbook.
const wxXlsxError kNoSheet = wxXLSX_ERROR_NULL_PARAMETER_IGNORED;

} // namespace

// Format ------------------------------------------------------------------------------------------

#define VN_FORMAT_FLAG(Method, call)                                                                         \
    void wxXlsxFormat::Method()                                                                              \
    {                                                                                                        \
        if (m_format)                                                                                        \
            call(m_format);                                                                                  \
    }
// Each line defines one setter that does nothing while the wrapper holds no format. The setters
// with a value, further down, follow the same rule and pass their argument through the conversion
// named last; those using VN_AS_U8 can carry 0 to 255 only.
VN_FORMAT_FLAG(SetBold, format_set_bold)
VN_FORMAT_FLAG(SetItalic, format_set_italic)
VN_FORMAT_FLAG(SetFontStrikeOut, format_set_font_strikeout)
VN_FORMAT_FLAG(SetHidden, format_set_hidden)
VN_FORMAT_FLAG(SetUnlocked, format_set_unlocked)
VN_FORMAT_FLAG(SetShrink, format_set_shrink)
VN_FORMAT_FLAG(SetTextWrap, format_set_text_wrap)
#undef VN_FORMAT_FLAG

#define VN_FORMAT_VALUE(Method, Type, call, convert)                                                         \
    void wxXlsxFormat::Method(Type v)                                                                        \
    {                                                                                                        \
        if (m_format)                                                                                        \
            call(m_format, convert(v));                                                                      \
    }
#define VN_AS_U8(v) static_cast<uint8_t>(v)
#define VN_AS_INT(v) (v)
VN_FORMAT_VALUE(SetAlign, wxXlsxFormatAlignments, format_set_align, VN_AS_U8)
VN_FORMAT_VALUE(SetBorder, wxXlsxFormatBorders, format_set_border, VN_AS_U8)
VN_FORMAT_VALUE(SetBottom, wxXlsxFormatBorders, format_set_bottom, VN_AS_U8)
VN_FORMAT_VALUE(SetTop, wxXlsxFormatBorders, format_set_top, VN_AS_U8)
VN_FORMAT_VALUE(SetLeft, wxXlsxFormatBorders, format_set_left, VN_AS_U8)
VN_FORMAT_VALUE(SetRight, wxXlsxFormatBorders, format_set_right, VN_AS_U8)
VN_FORMAT_VALUE(SetPattern, wxXlsxFormatPatterns, format_set_pattern, VN_AS_U8)
VN_FORMAT_VALUE(SetFontScript, wxXlsxFormatScripts, format_set_font_script, VN_AS_U8)
VN_FORMAT_VALUE(SetUnderline, wxXlsxFormatUnderlines, format_set_underline, VN_AS_U8)
VN_FORMAT_VALUE(SetFontSize, int, format_set_font_size, static_cast<double>)
VN_FORMAT_VALUE(SetIndent, int, format_set_indent, VN_AS_U8)
VN_FORMAT_VALUE(SetRotation, int, format_set_rotation, static_cast<int16_t>)
VN_FORMAT_VALUE(SetNumFormatIndex, int, format_set_num_format_index, VN_AS_U8)
VN_FORMAT_VALUE(SetBackgroundColor, const wxColour&, format_set_bg_color, Colour)
VN_FORMAT_VALUE(SetForegroundColor, const wxColour&, format_set_fg_color, Colour)
VN_FORMAT_VALUE(SetFontColor, const wxColour&, format_set_font_color, Colour)
VN_FORMAT_VALUE(SetBorderColor, const wxColour&, format_set_border_color, Colour)
VN_FORMAT_VALUE(SetBottomColor, const wxColour&, format_set_bottom_color, Colour)
VN_FORMAT_VALUE(SetTopColor, const wxColour&, format_set_top_color, Colour)
VN_FORMAT_VALUE(SetLeftColor, const wxColour&, format_set_left_color, Colour)
VN_FORMAT_VALUE(SetRightColor, const wxColour&, format_set_right_color, Colour)
#undef VN_FORMAT_VALUE
#undef VN_AS_U8
#undef VN_AS_INT

void wxXlsxFormat::SetFontName(const wxString& name)
{
    // The library copies the name into the format, so the converted text may vanish at the end of
    // the statement.
    if (m_format)
        format_set_font_name(m_format, U(name).c_str());
}

void wxXlsxFormat::SetNumFormat(const wxString& format)
{
    if (m_format)
        format_set_num_format(m_format, U(format).c_str());
}

// Worksheet ---------------------------------------------------------------------------------------

#define VN_SHEET_OR(result)                                                                                  \
    if (!m_sheet)                                                                                            \
    return result

// Rows and columns count from 0, as in all the cell methods. They become unsigned in the library,
// so -1 turns into a huge index and is refused as out of range. VN_SHEET_OR hides an early return;
// void methods give it an empty argument.
wxXlsxError wxXlsxWorksheet::WriteString(int row, int col, const wxString& text, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_string(m_sheet, row, col, U(text).c_str(), f.Get()));
}

wxXlsxError wxXlsxWorksheet::WriteUrl(int row, int col, const wxString& url, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_url(m_sheet, row, col, U(url).c_str(), f.Get()));
}

// The library expects the format before text and tip, unlike the order of this method.
wxXlsxError wxXlsxWorksheet::WriteUrlOpt(int row, int col, const wxString& url, const wxString& text,
                                         const wxString& tip, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(
        worksheet_write_url_opt(m_sheet, row, col, U(url).c_str(), f.Get(), U(text).c_str(), U(tip).c_str()));
}

wxXlsxError wxXlsxWorksheet::WriteNumber(int row, int col, double value, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_number(m_sheet, row, col, value, f.Get()));
}

wxXlsxError wxXlsxWorksheet::WriteBoolean(int row, int col, bool value, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_boolean(m_sheet, row, col, value ? 1 : 0, f.Get()));
}

// A blank cell exists only to carry a format: without one the library writes nothing and still
// reports success.
wxXlsxError wxXlsxWorksheet::WriteBlank(int row, int col, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_blank(m_sheet, row, col, f.Get()));
}

// The library does not calculate. It stores 0 as the result, and a program that recalculates on
// opening, as Excel does, replaces it.
wxXlsxError wxXlsxWorksheet::WriteFormula(int row, int col, const wxString& formula, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_formula(m_sheet, row, col, U(formula).c_str(), f.Get()));
}

// The given value is stored as the formula's result, for programs that show the file without
// recalculating. Note that the library takes it after the format.
wxXlsxError wxXlsxWorksheet::WriteFormulaNum(int row, int col, const wxString& formula, double value,
                                             const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_formula_num(m_sheet, row, col, U(formula).c_str(), f.Get(), value));
}

// Both corners belong to the range, and the formula counts as one for the whole of it.
wxXlsxError wxXlsxWorksheet::WriteArrayFormula(int r1, int c1, int r2, int c2, const wxString& formula,
                                               const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_write_array_formula(m_sheet, r1, c1, r2, c2, U(formula).c_str(), f.Get()));
}

wxXlsxError wxXlsxWorksheet::WriteArrayFormulaNum(int r1, int c1, int r2, int c2, const wxString& formula,
                                                  double value, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(
        worksheet_write_array_formula_num(m_sheet, r1, c1, r2, c2, U(formula).c_str(), f.Get(), value));
}

// The cell holds a plain number of days, so it looks like a date only if the format has a date
// pattern.
wxXlsxError wxXlsxWorksheet::WriteDateTime(int row, int col, const wxDateTime& date, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    lxw_datetime d = Broken(date);
    return Map(worksheet_write_datetime(m_sheet, row, col, &d, f.Get()));
}

// The text goes into the first cell. The library refuses a range of one cell, since there is
// nothing to merge.
wxXlsxError wxXlsxWorksheet::MergeRange(int r1, int c1, int r2, int c2, const wxString& text,
                                        const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_merge_range(m_sheet, r1, c1, r2, c2, U(text).c_str(), f.Get()));
}

// The width counts characters of the default font, whereas row heights are in points. c2 is
// included, and the format applies to cells written without one of their own.
wxXlsxError wxXlsxWorksheet::SetColumn(int c1, int c2, double width, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_set_column(m_sheet, c1, c2, width, f.Get()));
}

// The options are the bits that RowColOptions unpacks; the library reads the local struct during
// the call only.
wxXlsxError wxXlsxWorksheet::SetColumnOpt(int c1, int c2, double width, int options, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    lxw_row_col_options o = RowColOptions(options);
    return Map(worksheet_set_column_opt(m_sheet, c1, c2, width, f.Get(), &o));
}

wxXlsxError wxXlsxWorksheet::SetRow(int row, double height, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_set_row(m_sheet, row, height, f.Get()));
}

wxXlsxError wxXlsxWorksheet::SetRowOpt(int row, double height, int options, const wxXlsxFormat& f)
{
    VN_SHEET_OR(kNoSheet);
    lxw_row_col_options o = RowColOptions(options);
    return Map(worksheet_set_row_opt(m_sheet, row, height, f.Get(), &o));
}

// A cheap way to hide all rows without data, compared with setting each row by itself.
void wxXlsxWorksheet::SetDefaultRow(double height, bool hideUnusedRows)
{
    VN_SHEET_OR();
    worksheet_set_default_row(m_sheet, height, hideUnusedRows ? 1 : 0);
}

// The library keeps the file name and reads the picture again when the workbook is closed, so the
// image file has to stay in place until then.
wxXlsxError wxXlsxWorksheet::InsertImage(int row, int col, const wxString& fileName)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_insert_image(m_sheet, row, col, U(fileName).c_str()));
}

wxXlsxError wxXlsxWorksheet::InsertImageOpt(int row, int col, const wxString& fileName,
                                            const wxXlsxImageOptions& options)
{
    VN_SHEET_OR(kNoSheet);
    lxw_image_options o{};
    o.x_offset = options.GetXOffset();
    o.y_offset = options.GetYOffset();
    o.x_scale = options.GetXScale();
    o.y_scale = options.GetYScale();
    // Held in named variables because the option struct stores bare pointers. A temporary from U
    // would be gone before the insert call below reads them.
    const std::string url = U(options.GetUrl());
    const std::string tip = U(options.GetTip());
    // An empty text leaves the pointer null, so that no link is attached to the picture; the tip
    // is treated alike.
    if (!url.empty())
        o.url = const_cast<char*>(url.c_str());
    if (!tip.empty())
        o.tip = const_cast<char*>(tip.c_str());
    return Map(worksheet_insert_image_opt(m_sheet, row, col, U(fileName).c_str(), &o));
}

// The library accepts a chart object for one insertion only and refuses one that has no data
// series yet, so the series come first.
wxXlsxError wxXlsxWorksheet::InsertChart(int row, int col, const wxXlsxChart& chart)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_insert_chart(m_sheet, row, col, chart.Get()));
}

wxXlsxError wxXlsxWorksheet::InsertChartOpt(int row, int col, const wxXlsxChart& chart,
                                            const wxXlsxImageOptions& options)
{
    VN_SHEET_OR(kNoSheet);
    // Only offset and scale are carried over; a url or tip set in the options has no effect on a
    // chart.
    lxw_chart_options o{};
    o.x_offset = options.GetXOffset();
    o.y_offset = options.GetYOffset();
    o.x_scale = options.GetXScale();
    o.y_scale = options.GetYScale();
    return Map(worksheet_insert_chart_opt(m_sheet, row, col, chart.Get(), &o));
}

// The first row of the range is the header that shows the filter buttons.
wxXlsxError wxXlsxWorksheet::AutoFilter(int r1, int c1, int r2, int c2)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_autofilter(m_sheet, r1, c1, r2, c2));
}

wxXlsxError wxXlsxWorksheet::PrintArea(int r1, int c1, int r2, int c2)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_print_area(m_sheet, r1, c1, r2, c2));
}

// The first corner becomes the active cell, so giving the corners in reverse order selects the
// same cells with another one active.
void wxXlsxWorksheet::SetSelection(int r1, int c1, int r2, int c2)
{
    VN_SHEET_OR();
    worksheet_set_selection(m_sheet, r1, c1, r2, c2);
}

// Both ends are included; for a single title row pass the same number twice.
wxXlsxError wxXlsxWorksheet::RepeatRows(int r1, int r2)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_repeat_rows(m_sheet, r1, r2));
}

wxXlsxError wxXlsxWorksheet::RepeatColumns(int c1, int c2)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_repeat_columns(m_sheet, c1, c2));
}

// Names the first cell that still scrolls: (1, 0) freezes the top row and (0, 1) the first column.
void wxXlsxWorksheet::FreezePanes(int row, int col)
{
    VN_SHEET_OR();
    worksheet_freeze_panes(m_sheet, row, col);
}

// Row and column give the split as in FreezePanes, while top and left choose the first cell
// visible in the scrolling part.
void wxXlsxWorksheet::FreezePanesOpt(int r1, int c1, int top, int left, int type)
{
    VN_SHEET_OR();
    worksheet_freeze_panes_opt(m_sheet, r1, c1, top, left, static_cast<uint8_t>(type));
}

// The positions are measured in the units of row height and column width, not in cell numbers as
// for FreezePanes.
void wxXlsxWorksheet::SplitPanes(double vertical, double horizontal)
{
    VN_SHEET_OR();
    worksheet_split_panes(m_sheet, vertical, horizontal);
}

void wxXlsxWorksheet::SplitPanesOpt(double vertical, double horizontal, int top, int left)
{
    VN_SHEET_OR();
    worksheet_split_panes_opt(m_sheet, vertical, horizontal, top, left);
}

// The text may hold Excel's control codes, such as &L, &C and &R for the three sections, so a
// literal ampersand has to be doubled. Text above Excel's limit of 255 characters comes back as an
// error.
wxXlsxError wxXlsxWorksheet::SetHeader(const wxString& text)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_set_header(m_sheet, U(text).c_str()));
}

wxXlsxError wxXlsxWorksheet::SetFooter(const wxString& text)
{
    VN_SHEET_OR(kNoSheet);
    return Map(worksheet_set_footer(m_sheet, U(text).c_str()));
}

wxXlsxError wxXlsxWorksheet::SetHeaderOpt(const wxString& text, double margin)
{
    VN_SHEET_OR(kNoSheet);
    // Zeroed first, so that the image fields the library also looks at are null. The margin is in
    // inches.
    lxw_header_footer_options o{};
    o.margin = margin;
    return Map(worksheet_set_header_opt(m_sheet, U(text).c_str(), &o));
}

wxXlsxError wxXlsxWorksheet::SetFooterOpt(const wxString& text, double margin)
{
    VN_SHEET_OR(kNoSheet);
    lxw_header_footer_options o{};
    o.margin = margin;
    return Map(worksheet_set_footer_opt(m_sheet, U(text).c_str(), &o));
}

// In inches; a negative number keeps the library's default for that side.
void wxXlsxWorksheet::SetMargins(double left, double right, double top, double bottom)
{
    VN_SHEET_OR();
    worksheet_set_margins(m_sheet, left, right, top, bottom);
}

// A 0 leaves that direction free: (1, 0) makes the sheet one page wide and as many pages long as
// it needs.
void wxXlsxWorksheet::FitToPages(int width, int height)
{
    VN_SHEET_OR();
    worksheet_fit_to_pages(m_sheet, static_cast<uint16_t>(width), static_cast<uint16_t>(height));
}

// Switches off an earlier FitToPages in the library. Percentages outside 10 to 400 are ignored
// there, and this method gives no sign of it; SetZoom has the same limits.
void wxXlsxWorksheet::SetPrintScale(int scale)
{
    VN_SHEET_OR();
    worksheet_set_print_scale(m_sheet, static_cast<uint16_t>(scale));
}

void wxXlsxWorksheet::SetZoom(int zoom)
{
    VN_SHEET_OR();
    worksheet_set_zoom(m_sheet, static_cast<uint16_t>(zoom));
}

void wxXlsxWorksheet::SetStartPage(int page)
{
    VN_SHEET_OR();
    worksheet_set_start_page(m_sheet, static_cast<uint16_t>(page));
}

void wxXlsxWorksheet::GridLines(wxXlsxGridLines option)
{
    VN_SHEET_OR();
    worksheet_gridlines(m_sheet, static_cast<uint8_t>(option));
}

void wxXlsxWorksheet::SetTabColor(const wxColour& colour)
{
    VN_SHEET_OR();
    worksheet_set_tab_color(m_sheet, Colour(colour));
}

void wxXlsxWorksheet::SetPaper(wxPaperSize)
{
    VN_SHEET_OR();
    worksheet_set_paper(m_sheet, 9);
}

// Each bit of options sets one field of the library's protection struct, which mostly lists what a
// user may still do on the protected sheet.
void wxXlsxWorksheet::Protect(const wxString& password, int options)
{
    VN_SHEET_OR();
    lxw_protection p{};
    // The order of this table is the meaning of the bits: 5 sets bits 0 and 2, so
    // no_select_locked_cells and format_cells. A new field belongs at the end, and the loop's
    // limit of 15 has to grow with it.
    uint8_t* fields[] = {&p.no_select_locked_cells,
                         &p.no_select_unlocked_cells,
                         &p.format_cells,
                         &p.format_columns,
                         &p.format_rows,
                         &p.insert_hyperlinks,
                         &p.insert_rows,
                         &p.delete_rows,
                         &p.insert_columns,
                         &p.delete_columns,
                         &p.sort,
                         &p.autofilter,
                         &p.pivot_tables,
                         &p.scenarios,
                         &p.objects};
    for (int bit = 0; bit < 15; ++bit)
        *fields[bit] = (options >> bit) & 1 ? 1 : 0;
    worksheet_protect(m_sheet, U(password).c_str(), &p);
}

#define VN_SHEET_ACTION(Method, call)                                                                        \
    void wxXlsxWorksheet::Method()                                                                           \
    {                                                                                                        \
        VN_SHEET_OR();                                                                                       \
        call(m_sheet);                                                                                       \
    }
// Each line defines a method that calls one library function and does nothing without a sheet. The
// first sheet is active by default, so to hide it another has to be activated.
VN_SHEET_ACTION(Activate, worksheet_activate)
VN_SHEET_ACTION(Select, worksheet_select)
VN_SHEET_ACTION(Hide, worksheet_hide)
VN_SHEET_ACTION(SetFirstSheet, worksheet_set_first_sheet)
VN_SHEET_ACTION(HideZero, worksheet_hide_zero)
VN_SHEET_ACTION(RightToLeft, worksheet_right_to_left)
VN_SHEET_ACTION(SetLandscape, worksheet_set_landscape)
VN_SHEET_ACTION(SetPortrait, worksheet_set_portrait)
VN_SHEET_ACTION(SetPageView, worksheet_set_page_view)
VN_SHEET_ACTION(PrintAcross, worksheet_print_across)
VN_SHEET_ACTION(CenterHorizontally, worksheet_center_horizontally)
VN_SHEET_ACTION(CenterVertically, worksheet_center_vertically)
VN_SHEET_ACTION(RowColHeaders, worksheet_print_row_col_headers)
#undef VN_SHEET_ACTION

void wxXlsxWorksheet::SetHorizontalPageBreaks(const wxArrayInt&) {}
void wxXlsxWorksheet::SetVerticalPageBreaks(const wxArrayInt&) {}

// Workbook ----------------------------------------------------------------------------------------

wxXlsxWorkbook::wxXlsxWorkbook(const wxString& fileName, int constantMemory)
    : m_file(std::make_unique<ReplacingFile>(fileName))
{
    // Without a temporary file there is no workbook either; the other methods then report an error
    // or do nothing, and Close names the cause.
    if (!m_file->IsOk())
        return;
    // The library opens the file by name when it closes the workbook: the temporary's name.
    const std::string name = U(m_file->GetTemporaryPath());
    // In this mode the library keeps only the current row in memory, so cells have to be written
    // row by row from the top; a cell in an earlier row is lost.
    if (constantMemory)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_workbook = workbook_new_opt(name.c_str(), &options);
    }
    else
    {
        m_workbook = workbook_new(name.c_str());
    }
    // Recorded in the file object so that Close and GetFailureReason have a cause to report.
    if (!m_workbook)
        m_file->Fail(ENOMEM);
}

// The source must give up its pointer, or both destructors would free the same workbook.
wxXlsxWorkbook::wxXlsxWorkbook(wxXlsxWorkbook&& other) noexcept
    : m_workbook(other.m_workbook), m_file(std::move(other.m_file))
{
    other.m_workbook = nullptr;
}

wxXlsxWorkbook& wxXlsxWorkbook::operator=(wxXlsxWorkbook&& other) noexcept
{
    // Without this test a self-assignment would free the workbook it is about to keep. The old
    // workbook is dropped unsaved, so it has to be closed beforehand if its file is wanted.
    if (this != &other)
    {
        if (m_workbook)
            lxw_workbook_free(m_workbook);
        m_workbook = other.m_workbook;
        other.m_workbook = nullptr;
        m_file = std::move(other.m_file);
    }
    return *this;
}

wxXlsxWorkbook::~wxXlsxWorkbook()
{
    // Never closed: freed without writing the file (the temporary goes with m_file).
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

// An empty name becomes null, which makes the library choose one such as "Sheet1". For an invalid
// or duplicate name the library returns null, and the caller gets an empty wrapper whose writes
// return kNoSheet.
wxXlsxWorksheet wxXlsxWorkbook::AddWorksheet(const wxString& name)
{
    if (!m_workbook)
        return wxXlsxWorksheet();
    const std::string n = U(name);
    return wxXlsxWorksheet(workbook_add_worksheet(m_workbook, n.empty() ? nullptr : n.c_str()));
}

// An unknown name likewise gives an empty wrapper.
wxXlsxWorksheet wxXlsxWorkbook::GetWorksheetByName(const wxString& name)
{
    if (!m_workbook)
        return wxXlsxWorksheet();
    return wxXlsxWorksheet(workbook_get_worksheet_by_name(m_workbook, U(name).c_str()));
}

wxXlsxFormat wxXlsxWorkbook::AddFormat()
{
    return m_workbook ? wxXlsxFormat(workbook_add_format(m_workbook)) : wxXlsxFormat();
}

wxXlsxChart wxXlsxWorkbook::AddChart(wxXlsxChartType type)
{
    if (!m_workbook)
        return wxXlsxChart();
    // The numbers agree up to 11. The library's 12 and 13 are stacked line charts with no
    // counterpart here, so the rest move up by two: 12 becomes 14 and 20 becomes 22. Other values
    // go through as LXW_CHART_NONE.
    uint8_t libraryType = LXW_CHART_NONE;
    if (type >= 1 && type <= 11)
        libraryType = static_cast<uint8_t>(type);
    else if (type >= 12 && type <= 20)
        libraryType = static_cast<uint8_t>(type + 2);
    return wxXlsxChart(workbook_add_chart(m_workbook, libraryType));
}

// The name holds for the whole workbook unless it starts with a sheet, as in "Sheet1!Total".
wxXlsxError wxXlsxWorkbook::DefineName(const wxString& name, const wxString& formula)
{
    if (!m_workbook)
        return kNoSheet;
    return Map(workbook_define_name(m_workbook, U(name).c_str(), U(formula).c_str()));
}

wxXlsxError wxXlsxWorkbook::SetCustomProperty(const wxString& name, const wxString& value)
{
    if (!m_workbook)
        return kNoSheet;
    return Map(workbook_set_custom_property_string(m_workbook, U(name).c_str(), U(value).c_str()));
}

wxXlsxError wxXlsxWorkbook::SetCustomProperty(const wxString& name, const wxDateTime& value)
{
    if (!m_workbook)
        return kNoSheet;
    lxw_datetime d = Broken(value);
    return Map(workbook_set_custom_property_datetime(m_workbook, U(name).c_str(), &d));
}

wxXlsxError wxXlsxWorkbook::SetCustomProperty(const wxString& name, int value)
{
    if (!m_workbook)
        return kNoSheet;
    return Map(workbook_set_custom_property_integer(m_workbook, U(name).c_str(), value));
}

wxXlsxError wxXlsxWorkbook::SetCustomProperty(const wxString& name, double value)
{
    if (!m_workbook)
        return kNoSheet;
    return Map(workbook_set_custom_property_number(m_workbook, U(name).c_str(), value));
}

// Among these overloads a plain string literal as value would end up here, because the built-in
// conversion from pointer to bool beats the one to wxString. Wrap such a text in wxString.
wxXlsxError wxXlsxWorkbook::SetCustomProperty(const wxString& name, bool value)
{
    if (!m_workbook)
        return kNoSheet;
    return Map(workbook_set_custom_property_boolean(m_workbook, U(name).c_str(), value ? 1 : 0));
}

bool wxXlsxWorkbook::SetProperties(const wxXlsxDocProperties& properties)
{
    if (!m_workbook)
        return false;
    // The array keeps the converted texts alive while doc points into them. Its order has to match
    // the indices handed to p below.
    const std::string texts[] = {
        U(properties.GetTitle()),    U(properties.GetSubject()),  U(properties.GetAuthor()),
        U(properties.GetManager()),  U(properties.GetCompany()),  U(properties.GetCategory()),
        U(properties.GetKeywords()), U(properties.GetComments()), U(properties.GetStatus())};
    // An empty text gives null, so the library leaves that property out.
    auto p = [&](int i) { return texts[i].empty() ? nullptr : const_cast<char*>(texts[i].c_str()); };
    lxw_doc_properties doc{};
    doc.title = p(0);
    doc.subject = p(1);
    doc.author = p(2);
    doc.manager = p(3);
    doc.company = p(4);
    doc.category = p(5);
    doc.keywords = p(6);
    doc.comments = p(7);
    doc.status = p(8);
    return workbook_set_properties(m_workbook, &doc) == LXW_NO_ERROR;
}

// Finishes the file and gives up the workbook whatever the outcome, so it cannot be retried. A
// second call finds no workbook and ends in the first branch.
wxXlsxError wxXlsxWorkbook::Close()
{
    if (!m_workbook)
        // A file that could not be made beside the target is one the workbook cannot be written to.
        return m_file && m_file->GetError() ? wxXLSX_ERROR_CREATING_XLSX_FILE : kNoSheet;
    // Cleared so that an old error from elsewhere is not reported as the cause of this one.
    errno = 0;
    const lxw_error e = workbook_close(m_workbook); // frees the workbook in every case
    // Taken at once, since any later call may change errno.
    const int cause = errno;
    // The library has already freed it; a pointer left here would be freed again by the
    // destructor.
    m_workbook = nullptr;
    if (e != LXW_NO_ERROR)
    {
        // The library tells only which step failed; the system's cause of a failed write (a full
        // disk) is what errno holds then.
        m_file->Fail(cause);
        m_file->Commit();
        return Map(e);
    }
    // The library's part has succeeded by now, but putting the result in place can still fail, and
    // that is reported as a file that could not be created.
    if (!m_file->Commit())
        return wxXLSX_ERROR_CREATING_XLSX_FILE;
    return wxXLSX_NO_ERROR;
}

wxString wxXlsxWorkbook::GetFailureReason() const
{
    // A workbook that has been moved from has no file object, hence the test.
    return m_file ? m_file->GetReason() : wxString();
}

void wxXlsxWorkbook::AssembleXmlFile()
{
    // The library writes the part into the file it opens while closing; before that there is none.
    if (m_workbook && m_workbook->file)
        lxw_workbook_assemble_xml_file(m_workbook);
}

void wxXlsxWorkbook::SetDefaultXfIndices()
{
    if (m_workbook)
        lxw_workbook_set_default_xf_indices(m_workbook);
}
