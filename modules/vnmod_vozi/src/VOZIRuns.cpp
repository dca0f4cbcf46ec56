/*
 * Keeps a bounded list of design runs, each holding a snapshot of the design plus one result value
 * per entry in a fixed attribute table. Adding a run saves the design and reads the values;
 * reverting loads the snapshot back into a project; exporting writes the stored values to a
 * workbook without consulting a project. The order of the attribute table is shared by the values,
 * the units and the exported columns, so they are matched by index alone.
 */
#include <vnmod_vozi/VOZIRuns.h>

#include <vnmod_vozi/VOZIProject.h>

#include <vnproject/UnitSystemManager.h>
#include <vnproject/Xlsx.h>

#include <algorithm>
#include <cmath>
#include <limits>

const std::vector<VOZIRunAttribute>& VOZIRunStore::Attributes()
{
    static const std::vector<VOZIRunAttribute> attributes{
        {"Permeate flow", "pass/flow.perm", 1},
        {"Recovery", "pass/recovery.rate", 1},
        {"Closed-circuit recovery", "pass/ccd.recovery.cc", 1},
        {"Plug-flow recovery", "pass/ccd.recovery.pf", 1},
        {"Pressure vessels", "stage/vessel.count", 1, 0},
        {"Elements per vessel", "stage/element.count", 1, 0},
        {"Number of cycles", "pass/ccd.cycle.count", 1},
        {"Highest feed pressure", "pass/cc.max.pressure.feed", 1},
        {"Average feed pressure", "pass/cc.avg.pressure.feed", 1},
        {"Average flux", "pass/flux.perm.avg", 1},
        {"Permeate TDS", "stream/tds", 1, -1, 4},
        {"Specific energy consumption", "project/power.consumpt"},
        {"Total cost per m3", "cost/cost.product.total"},
    };
    return attributes;
}

bool VOZIRunStore::Add(VOZIProject& project, const std::string& description)
{
    if (m_runs.size() >= kMaxRuns)
        return false;
    Run run;
    run.snapshot = std::make_unique<wxMemoryOutputStream>();
    project.SaveDesignToMemory(*run.snapshot);
    for (const VOZIRunAttribute& a : Attributes()) {
        const DetailData* d = project.GetProjectData()->FindDetail(a.detail, a.pass, a.stage, -1, a.stream);
        // NaN stands for a detail that is missing or not computable. It still takes its place in
        // the row, so the values after it keep their column.
        double value = std::numeric_limits<double>::quiet_NaN();
        if (d && !d->IsNotComputable())
            value = d->IsLong() ? static_cast<double>(d->GetLongValue()) : d->GetDoubleValue();
        run.values.push_back(value);
        // Units are collected only until there is one per attribute, which happens during the
        // first run; later runs rely on the same units. A detail missing at that moment leaves an
        // empty unit.
        if (m_units.size() < Attributes().size())
            m_units.push_back(d ? d->GetUnit().utf8_string() : std::string());
    }
    run.description = description.empty() ? "Run " + std::to_string(m_runs.size() + 1) : description;
    m_runs.push_back(std::move(run));
    return true;
}

void VOZIRunStore::Remove(const std::vector<std::size_t>& rows)
{
    std::vector<std::size_t> sorted = rows;
    // Sorting through reverse iterators gives descending order, so an erase does not shift the
    // smaller indices still to come: rows {1, 3, 1} become 3, 1. Dropping duplicates stops a
    // second erase at 1 from taking the run that slid into its place.
    std::sort(sorted.rbegin(), sorted.rend());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (std::size_t row : sorted)
        if (row < m_runs.size())
            m_runs.erase(m_runs.begin() + static_cast<long>(row));
}

bool VOZIRunStore::Revert(VOZIProject& project, std::size_t row) const
{
    if (row >= m_runs.size() || !m_runs[row].snapshot)
        return false;
    return project.LoadDesignFromMemory(*m_runs[row].snapshot);
}

// Returns an empty string on success, otherwise the reason for the failure.
std::string VOZIRunStore::Export(const std::string& file, const std::string& unitSystem,
                                 const std::vector<std::string>& headings) const
{
    wxXlsxWorkbook book(wxString::FromUTF8(file), 0);
    if (!book.IsOk())
        return "the workbook could not be created";
    wxXlsxFormat bold = book.AddFormat();
    bold.SetBold();
    wxXlsxWorksheet sheet = book.AddWorksheet("Runs");
    if (!sheet.IsOk())
        return "the worksheet could not be created";
    const auto& attributes = Attributes();
    sheet.WriteString(0, 0, "Run", bold);
    for (std::size_t c = 0; c < attributes.size(); ++c) {
        // Fewer headings than attributes may be passed; the rest fall back to the table's own.
        // Attribute c lands in column c + 1, since column 0 holds the run's description.
        std::string heading = c < headings.size() ? headings[c] : attributes[c].heading;
        const std::string unit = c < m_units.size() ? m_units[c] : std::string();
        if (!unit.empty())
            heading += " " + UnitSystemManager::GetUnit(unit, unitSystem, true);
        sheet.WriteString(0, static_cast<int>(c) + 1, wxString::FromUTF8(heading), bold);
    }
    for (std::size_t r = 0; r < m_runs.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        sheet.WriteString(row, 0, wxString::FromUTF8(m_runs[r].description));
        for (std::size_t c = 0; c < m_runs[r].values.size(); ++c) {
            const std::string unit = c < m_units.size() ? m_units[c] : std::string();
            // Without a unit there is nothing to convert, so the value goes out as stored.
            const double v = unit.empty() ? m_runs[r].values[c]
                                          : UnitSystemManager::FromISO(unit, unitSystem, m_runs[r].values[c]);
            // A value that could not be formed stays an empty cell, never a number.
            if (std::isfinite(v))
                sheet.WriteNumber(row, static_cast<int>(c) + 1, v);
        }
    }
    const wxXlsxError error = book.Close();
    if (error != wxXLSX_NO_ERROR)
        return "the file could not be written (error " + std::to_string(static_cast<int>(error)) + ")";
    return {};
}
