/*
 * Fills one worksheet with the figures of a calculated design and saves it as an xlsx workbook,
 * and proposes a file name for it. The export first asks whether the design failed, then creates
 * the workbook, formats and sheet, writes the blocks from top to bottom at fixed rows and columns,
 * and closes the book. Cells go through one writer object, which looks up values in the project,
 * converts them to the display unit system and remembers the first refused cell. Errors travel as
 * translated text in the returned string, and an empty string means success.
 */
#include <vnmod_vozi/VOZIDesignExport.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/Files.h>
#include <vncommon/messages/VOZIMessages.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/Xlsx.h>

#include <wx/intl.h>

#include <string>

namespace {

// Lookup happens at the moment of the call, so the tables below can hold plain literals and be
// translated only when a cell is written. A text without a translation comes back unchanged.
wxString T(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Holds references to the project, the sheet and the number format, so all three must outlive it.
// The unit system is read once in the constructor, which keeps values and unit headings of one
// export in the same system.
class Writer
{
public:
    Writer(VOZIProject& project, wxXlsxWorksheet& sheet, wxXlsxFormat& number)
        : m_p(project), m_sheet(sheet), m_number(number), m_system(project.GetUnitSystemDisplay().utf8_string())
    {
    }

    void Text(int row, int col, const wxString& text, const wxXlsxFormat& format = wxXlsxFormat())
    {
        Keep(m_sheet.WriteString(row, col, text, format), row, col);
    }

    // The first cell that could not be written, as a message; empty when all were.
    const std::string& Failure() const { return m_failure; }

    // One detail; nothing when the project does not hold it.
    void Detail(int row, int col, const char* name, int pass, int stage, int stream, bool withUnit)
    {
        // Callers pass -1 for a stage or stream that the name does not use. A null result is an
        // ordinary case: the cell stays blank and no failure is recorded.
        const DetailData* d = m_p.GetProjectData()->FindDetail(name, pass, stage, -1, stream);
        if (!d)
            return;
        // A double that is not computable leaves its value cell blank but still gets its unit. The
        // unit goes into the column to the right, so a caller that asks for it must keep that
        // column free.
        if (d->IsDouble()) {
            const std::string unit = d->GetUnit().utf8_string();
            if (!d->IsNotComputable())
                Keep(m_sheet.WriteNumber(row, col, UnitSystemManager::FromISO(unit, m_system, d->GetDoubleValue()),
                                         m_number),
                     row, col);
            if (withUnit)
                Text(row, col + 1, wxString::FromUTF8(UnitSystemManager::GetUnit(unit, m_system, false)));
        } else if (d->IsLong()) {
            // Whole numbers skip both the unit conversion and the number format used for doubles.
            // For them, as for yes/no values and texts, withUnit has no effect.
            Keep(m_sheet.WriteNumber(row, col, static_cast<double>(d->GetLongValue())), row, col);
        } else if (d->IsBool()) {
            Text(row, col, d->GetBoolValue() ? T("yes") : T("no"));
        } else {
            Text(row, col, d->GetStringValue());
        }
    }

    // The value must be in the given unit as FromISO expects it. An empty unit writes the value
    // unconverted; a null pointer is not allowed, because the first character is read at once.
    void Number(int row, int col, double value, const char* unit)
    {
        const double shown = unit[0] ? UnitSystemManager::FromISO(std::string(unit), m_system, value) : value;
        Keep(m_sheet.WriteNumber(row, col, shown, m_number), row, col);
    }

    // Uses the same lookup and unit system as the values, so a column heading agrees with numbers
    // that Detail wrote without a unit of their own.
    wxString Unit(const char* unit) { return wxString::FromUTF8(UnitSystemManager::GetUnit(std::string(unit), m_system, false)); }

private:
    // A cell the library refuses is left empty in the file: the export then does not pass for
    // complete.
    void Keep(wxXlsxError error, int row, int col)
    {
        // Only the first refusal is kept; writing carries on after it, and later refusals do not
        // replace the message.
        if (error == wxXLSX_NO_ERROR || !m_failure.empty())
            return;
        // Said to the user in the program's language, as the refusal of a failed design is.
        const wxString cell = wxString::Format(T("row %d, column %d"), row + 1, col + 1);
        // The position is given counting from one, as a spreadsheet shows its rows: row 30, column
        // 0 in the code reads "row 31, column 1". A text that is too long gets its own wording so
        // that the limit can be named.
        const wxString text =
            error == wxXLSX_ERROR_MAX_STRING_LENGTH_EXCEEDED
                ? wxString::Format(T("a text longer than a cell holds (%d characters) was left out (%s)"),
                                   kXlsxMaxCellText, cell)
                : wxString::Format(T("a cell could not be written (error %d, %s)"), static_cast<int>(error), cell);
        m_failure = text.utf8_string();
    }

    VOZIProject& m_p;
    wxXlsxWorksheet& m_sheet;
    wxXlsxFormat& m_number;
    std::string m_system;
    std::string m_failure;
};

// Why the project's design is not one to export; empty when it is. A run that failed leaves
// figures that belong to no plant (a last cycle of zeros beside a concentrate of 100 g/l), and a
// failed design saved with the project keeps its failure messages when reopened.
std::string DesignFailure(VOZIProject& p)
{
    const bool failedMessage =
        p.IsMessageActive(MSG_DESIGN_CALCULATION_FAILED) || p.IsMessageActive(MSG_DESIGN_FAILED_OSMOTIC_PRESSURE) ||
        p.IsMessageActive(MSG_DESIGN_FAILED_RECOVERY) || p.IsMessageActive(MSG_DESIGN_FAILED_ITERATIONS);
    // One of the four messages is enough to refuse, even if no run is recorded. Without them, only
    // a run that ended invalid refuses; a design that was never run passes, and details it lacks
    // simply stay blank.
    if (!failedMessage && !(p.IsDesignRun() && !p.IsDesignValid()))
        return {};
    // The project's own reason comes first. Otherwise the active design messages are joined, two
    // of them as "first; second", and if there are none either, the sentence is used without
    // brackets.
    std::string reason = p.GetDesignFailureReason();
    if (reason.empty())
        for (const std::string& text : p.GetActiveMessageTexts(MSGGROUP_DESIGN))
            reason += (reason.empty() ? "" : "; ") + text;
    // Worded whole, so that a translation can place the reason where its language wants it.
    const wxString text =
        reason.empty() ? T("the design calculation failed; a failed design is not exported as design data")
                       : wxString::Format(T("the design calculation failed (%s); a failed design is not exported "
                                            "as design data"),
                                          wxString::FromUTF8(reason));
    return text.utf8_string();
}

} // namespace

// The space between number and title means the raw text is never empty, so the fallback depends on
// what ConstructFileName returns. With project id 7 the fallback name ends in "7DesignData.xlsx".
std::string DesignExportFileName(VOZIProject& project)
{
    wxString base = Files::ConstructFileName(wxString::FromUTF8(project.GetText("project/prj.no") + " " +
                                                                project.GetText("project/prj.title")));
    if (base.empty())
        base = wxString::Format("ZuvuvuzProject%d", project.GetProjectId());
    return (base + "DesignData.xlsx").utf8_string();
}

// Returns an empty string on success, otherwise a message for the user. A message does not prove
// that no file was written, since a refused cell is reported after the workbook has been closed.
std::string ExportDesignData(VOZIProject& p, const std::string& path)
{
    // Refused before the file is made: an earlier file of that name stays as it was.
    if (const std::string failure = DesignFailure(p); !failure.empty())
        return failure;
    wxXlsxWorkbook book(wxString::FromUTF8(path), 0);
    if (!book.IsOk()) {
        const wxString reason = book.GetFailureReason();
        return reason.empty() ? T("the workbook could not be created").utf8_string() : reason.utf8_string();
    }
    // The border style matters only together with right or bottom, so styles without edges pass 0.
    // A default wxColour is not IsOk and means no fill, which is how the block titles stay
    // unshaded.
    const auto format = [&](bool bold, const wxColour& background, int border, bool right, bool bottom) {
        wxXlsxFormat f = book.AddFormat();
        if (bold)
            f.SetBold();
        if (background.IsOk())
            f.SetBackgroundColor(background);
        if (right)
            f.SetRight(border);
        if (bottom)
            f.SetBottom(border);
        return f;
    };
    const wxColour grey(221, 221, 221), green(238, 255, 238);
    wxXlsxFormat header = format(true, grey, 0, false, false);
    wxXlsxFormat headerBottom = format(true, grey, 2, false, true);
    wxXlsxFormat headerRight = format(true, grey, 2, true, false);
    wxXlsxFormat headerCorner = format(true, grey, 2, true, true);
    wxXlsxFormat rowLabel = format(true, green, 2, true, false);
    wxXlsxFormat number = book.AddFormat();
    number.SetNumFormatIndex(2);
    wxXlsxFormat title = format(true, wxColour(), 0, false, false);

    wxXlsxWorksheet sheet = book.AddWorksheet(T("Design data"));
    if (!sheet.IsOk())
        return T("the worksheet could not be created").utf8_string();
    // The upper part has three blocks side by side: a wide label column at 0, 4 and 8, each
    // followed by three narrow ones, for example 1 to 3 after column 0.
    for (int c : {0, 4, 8})
        sheet.SetColumn(c, c, 28);
    for (int c : {1, 5, 9})
        sheet.SetColumn(c, c + 2, 12);
    Writer w(p, sheet, number);
    // Only this pass is exported; the "Pass" line shows it beside the project's pass count, such
    // as "1 / 2".
    const int pass = 1;

    // System parameters and configuration.
    w.Text(0, 0, T("System parameters"), title);
    // Six entries fill rows 1 to 6, and the next title sits at fixed row 8. A longer table would
    // run into it unless the rows below are moved too.
    const std::pair<const char*, const char*> system[] = {{"Water type", "pass/water.type"},
                                                           {"Temperature", "pass/temperature"},
                                                           {"Recovery", "pass/recovery.rate"},
                                                           {"Feed flow", "pass/flow.feed"},
                                                           {"Permeate flow", "pass/flow.perm"},
                                                           {"System permeate flow", "pass/flow.total"}};
    int row = 1;
    for (const auto& [label, name] : system) {
        w.Text(row, 0, T(label));
        w.Detail(row, 1, name, pass, -1, -1, true);
        ++row;
    }
    w.Text(8, 0, T("System configuration"), title);
    w.Text(9, 0, T("Pass"));
    w.Text(9, 1, wxString::Format("%d / %ld", pass, p.GetLong("arrangement/pass.count")));
    // Names starting with "stage/" are read from stage 0 and those starting with "pass/" with -1.
    // The seven lines take rows 10 to 16, and the two optional lines follow at 17 and 18, clear of
    // the mode table at row 21.
    const std::tuple<const char*, const char*, int, bool> configuration[] = {
        {"Number of vessels", "stage/vessel.count", 0, false},
        {"Number of elements", "pass/element.count.total", -1, false},
        {"Vessel length", "stage/vessel.size", 0, false},
        {"Elements per vessel", "stage/element.count", 0, false},
        {"System volume", "pass/ccd.volume.system", -1, true},
        {"Permeate volume (per batch)", "pass/ccd.volume.perm.batch", -1, true},
        {"Element type", "stage/element.type", 0, false}};
    row = 10;
    for (const auto& [label, name, stage, unit] : configuration) {
        w.Text(row, 0, T(label));
        w.Detail(row++, 1, name, pass, stage, -1, unit);
    }
    const std::tuple<const char*, const char*, const char*> optional[] = {
        {"Permeate blending", "pass/blending.perm", "pass/blending.perm.flow"},
        {"Permeate recirculation", "pass/recirculation.perm", "pass/recirculation.perm.flow"}};
    for (const auto& [label, flag, flow] : optional) {
        w.Text(row, 0, T(label));
        // An inactive option is spelled out as "No", so a blank cell here means that the option is
        // on but the project holds no computable flow for it.
        if (p.GetBool(flag, pass))
            w.Detail(row, 1, flow, pass, -1, -1, true);
        else
            w.Text(row, 1, T("No"));
        ++row;
    }

    // pH adjustment and the sequence.
    w.Text(0, 4, T("pH adjustment"), title);
    w.Text(1, 4, "pH");
    w.Text(2, 4, T("Chemical"));
    w.Text(3, 4, T("Dosing") + " (100%)");
    // Without an adjustment the chemical and its dose stay empty.
    w.Detail(1, 5, "pass/ph.adjusted", pass, -1, -1, false);
    if (p.GetBool("pass/adjust.ph", pass)) {
        w.Text(2, 5, wxString::FromUTF8(p.GetText("pass/chemical", pass)));
        w.Detail(3, 5, "pass/dosing", pass, -1, -1, true);
    }
    w.Text(10, 4, T("Closed circuit details"), title);
    const std::tuple<const char*, const char*, bool> sequence[] = {
        {"Entire sequence time", "pass/ccd.time.total", true},
        {"Number of cycles", "pass/ccd.cycle.count", false},
        {"CC fraction of sequence", "pass/ccd.time.cc.fraction", true},
        {"PF fraction of sequence", "pass/ccd.time.pf.fraction", true}};
    row = 11;
    for (const auto& [label, name, unit] : sequence) {
        w.Text(row, 4, T(label));
        w.Detail(row++, 5, name, pass, -1, -1, unit);
    }

    // Membrane parameters.
    w.Text(0, 8, T("Membrane parameters"), title);
    // Rows are given explicitly because the list has a gap: 8 to 10 are skipped, so the second
    // group starts at row 11, level with the sequence values. Salinity and conductivity read
    // stream 5, while the permeate columns of the lower tables read stream 4.
    const std::tuple<int, const char*, const char*, int> membrane[] = {
        {1, "Default membrane age", "pass/membrane.age", -1},
        {2, "Average membrane age", "pass/membrane.age.avg", -1},
        {3, "Flux decline ratio", "pass/flux.decline.ratio", -1},
        {4, "Salt passage increase", "pass/salt.passage.increase", -1},
        {5, "Average permeate flux", "pass/flux.perm.avg", -1},
        {6, "Permeate salinity", "stream/tds", 5},
        {7, "Permeate conductivity", "stream/cond", 5},
        {11, "CC cycle recovery", "pass/ccd.recovery.cc", -1},
        {12, "PF recovery", "pass/ccd.recovery.pf", -1},
        {13, "PF flow increase", "pass/ccd.flow.increase.pf", -1},
        {14, "Extra volume", "pass/ccd.volume.extra.piping", -1}};
    for (const auto& [r, label, name, stream] : membrane) {
        w.Text(r, 8, T(label));
        w.Detail(r, 9, name, pass, -1, stream, true);
    }

    // The three operating modes: the first and the last closed-circuit cycle, the flush.
    const char* top[] = {"", "Feed", "", "", "Concentrate", "", "", "Recirculation", "Permeate", "", "", ""};
    // The three heading arrays run in parallel, one entry per column. A group name stands only
    // above its first column: "Feed" at index 1 also covers "per vessel" at 2 and "Pressure" at 3.
    const char* middle[] = {"", "Flow", "per vessel", "Pressure", "Flow", "per vessel",
                            "Pressure", "Flow", "Flow", "Flux", "Pressure", "TDS"};
    // The mode rows write their values without units, so each entry must match the unit of the
    // detail in that column. Otherwise the heading would name a different unit than the one the
    // number was converted from.
    const char* units[] = {"", "m3/h", "m3/h", "kPa", "m3/h", "m3/h", "kPa", "m3/h", "m3/h", "l/m2/h", "kPa", "mg/l"};
    for (int c = 0; c < 12; ++c) {
        // Empty headings bypass the translation lookup but are still written, which carries the
        // grey fill across the gaps.
        w.Text(21, c, top[c][0] ? T(top[c]) : wxString(), c == 0 ? headerRight : header);
        w.Text(22, c, middle[c][0] ? T(middle[c]) : wxString(), c == 0 ? headerRight : header);
        w.Text(23, c, c == 0 ? T("Mode") : w.Unit(units[c]), c == 0 ? headerCorner : headerBottom);
    }
    const bool throttled = p.GetBool("pass/throttling.perm", pass);
    // Each mode is read from its own stage index: 2 for the first cycle, 3 for the last, 0 for the
    // flush. The last cycle's label is the rounded count less one, so a count of 12 gives "CC11".
    const struct
    {
        wxString label;
        int stage;
    } modes[] = {{"CC1", 2},
                 {wxString::Format("CC%ld", p.GetLong("pass/ccd.cycle.count.rounded", pass) - 1), 3},
                 {"PF", 0}};
    row = 24;
    for (const auto& mode : modes) {
        // The comparison relies on the label being the untranslated literal from the table above;
        // changing it there without changing it here would turn the flush row into a cycle row.
        const bool flush = mode.label == "PF";
        const int s = mode.stage;
        w.Text(row, 0, mode.label, rowLabel);
        w.Detail(row, 1, "stream/flow", pass, s, 2, false);
        w.Detail(row, 2, "stage/flow.feed", pass, s, -1, false);
        w.Detail(row, 3, "stage/pressure.feed", pass, s, -1, false);
        // Stream 3 lands in a different column by mode: under "Concentrate" for the flush, under
        // "Recirculation" for a cycle. The other column gets an explicit 0, so that it is not
        // mistaken for a missing value.
        if (flush)
            w.Detail(row, 4, "stream/flow", pass, s, 3, false);
        else
            w.Number(row, 4, 0.0, "");
        w.Detail(row, 5, "stage/flow.conc", pass, s, -1, false);
        w.Detail(row, 6, "stage/pressure.conc", pass, s, -1, false);
        if (flush)
            w.Number(row, 7, 0.0, "");
        else
            w.Detail(row, 7, "stream/flow", pass, s, 3, false);
        w.Detail(row, 8, "stream/flow", pass, s, 4, false);
        w.Detail(row, 9, "stage/flux.perm", pass, s, -1, false);
        // Permeate pressure is looked up only with throttling on; otherwise the column shows 0.
        if (throttled)
            w.Detail(row, 10, "stage/pressure.perm", pass, s, -1, false);
        else
            w.Number(row, 10, 0.0, "");
        w.Detail(row, 11, "stream/tds", pass, s, 4, false);
        ++row;
    }

    // Composition of the feed, the treated feed, the concentrate and the permeate.
    w.Text(29, 0, T("Composition"), headerCorner);
    w.Text(29, 1, T("Unit"), headerCorner);
    w.Text(29, 2, T("Feed"), headerBottom);
    w.Text(29, 3, T("Feed") + " " + T("Treated"), headerBottom);
    w.Text(29, 4, T("Concentrate"), headerBottom);
    w.Text(29, 5, T("Permeate"), headerBottom);
    struct Quantity
    {
        const char* label;
        const char* key; // ion key, or a stream quantity
        // A "-" marks a quantity without a unit: it is shown as it stands and the value is written
        // unconverted.
        const char* unit;
    };
    const Quantity quantities[] = {
        {"Na", "na", "mg/l"},         {"Ca", "ca", "mg/l"},      {"Mg", "mg", "mg/l"},       {"K", "k", "mg/l"},
        {"Sr", "sr", "mg/l"},         {"Ba", "ba", "mg/l"},      {"NH4", "nh4", "mg/l"},     {"Fe(II)", "fe2", "mg/l"},
        {"Mn", "mn", "mg/l"},         {"Al", "al", "mg/l"},      {"Cl", "cl", "mg/l"},       {"SO4", "so4", "mg/l"},
        {"CO3", "co3", "mg/l"},       {"HCO3", "hco3", "mg/l"},  {"NO3", "no3", "mg/l"},     {"F", "f", "mg/l"},
        {"SiO2", "sio2", "mg/l"},     {"B", "b", "mg/l"},        {"PO4", "po4", "mg/l"},     {"Br", "br", "mg/l"},
        {"As(III)", "as3", "mg/l"},   {"As(V)", "as5", "mg/l"},  {"CO2", "co2", "mg/l"},     {"TDS", "=tds", "mg/l"},
        {"pH", "=ph", "-"},           {"Conductivity", "=cond", "uS/cm"}, {"Osmotic pressure", "=p.osmotic", "kPa"},
        {"LSI", "=lsi", "-"}};
    row = 30;
    for (const Quantity& q : quantities) {
        // Chemical symbols and abbreviations stay the same in every language; only these two
        // labels are words to translate.
        const bool translated = std::string(q.label) == "Conductivity" || std::string(q.label) == "Osmotic pressure";
        w.Text(row, 0, translated ? T(q.label) : wxString::FromUTF8(q.label), rowLabel);
        w.Text(row, 1, std::string(q.unit) == "-" ? wxString("-") : w.Unit(q.unit), rowLabel);
        // The order must follow the headings in columns 2 to 5: k = 2 reads stream 3 and writes to
        // column 4, "Concentrate".
        const int streams[] = {0, 1, 3, 4};
        for (int k = 0; k < 4; ++k) {
            const std::string key(q.key);
            // A plain key names an ion concentration, so "na" becomes "stream/na.mgl"; a leading
            // "=" names a stream quantity directly, so "=tds" becomes "stream/tds".
            const std::string name = key[0] == '=' ? "stream/" + key.substr(1) : "stream/" + key + ".mgl";
            const DetailData* d = p.GetProjectData()->FindDetail(name, pass, -1, -1, streams[k]);
            // The unit comes from the table, not from the detail, so the two have to agree, and
            // the detail must hold a double. Missing or not computable values stay blank, while a
            // real zero is written as 0.
            if (d && !d->IsNotComputable())
                w.Number(row, 2 + k, d->GetDoubleValue(), std::string(q.unit) == "-" ? "" : q.unit);
        }
        ++row;
    }

    // All cells must be written before this call. If closing fails, its message is returned and a
    // refused cell goes unmentioned.
    const wxXlsxError error = book.Close();
    if (error != wxXLSX_NO_ERROR) {
        // The earlier file of that name is kept; the cause is said in words where it is known.
        const wxString reason = book.GetFailureReason();
        return reason.empty()
                   ? wxString::Format(T("the file could not be written (error %d)"), static_cast<int>(error)).utf8_string()
                   : reason.utf8_string();
    }
    // The file exists at this point even if a cell was refused; the message then tells the caller
    // that it is incomplete.
    return w.Failure();
}
