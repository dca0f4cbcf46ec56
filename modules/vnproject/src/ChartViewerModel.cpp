/*
 * Keeps the range of a chart and answers questions about resins from the database access. A new
 * start or end is taken only if the start stays below the end.
 */
#include <vnproject/ChartViewerModel.h>

#include <vnproject/DatabaseAccess.h>

#include <vncommon/report/BedExpansionI.h>

#ifdef VNPROJECT_WITH_VNCOMMON
#include <vncommon/BedExpansionDesktopFactory.h>
#endif

#include <stdexcept>

ChartViewerModel::ChartViewerModel() = default;
ChartViewerModel::~ChartViewerModel() = default;

// A value at or above the end is ignored without notice, as is NaN. To move 0 to 10 up to 20 to
// 30, set the end first: a start of 20 fails against the end of 10.
void ChartViewerModel::DoSetStartValue(double value)
{
    if (value < m_end)
        m_start = value;
}

void ChartViewerModel::DoSetEndValue(double value)
{
    if (value > m_start)
        m_end = value;
}

std::vector<std::string> ChartViewerModel::DoGetResinNames() const
{
    return DatabaseAccess::Get().GetResinNames();
}

// The number is the name's position in the list, counted from 0, not a database id.
std::vector<std::pair<int, wxString>> ChartViewerModel::DoGetResins() const
{
    std::vector<std::pair<int, wxString>> result;
    int index = 0;
    for (const auto& name : DoGetResinNames())
        result.emplace_back(index++, wxString::FromUTF8(name));
    return result;
}

double ChartViewerModel::DoGetPressureDropCoefficient(const std::string& resin) const
{
    return DatabaseAccess::Get().GetPressureDropCoefficient(resin);
}

const BedExpansionI& ChartViewerModel::DoGetBedExpansionCoefficient(const std::string& resin)
{
#ifdef VNPROJECT_WITH_VNCOMMON
    // The model holds the object behind the returned reference; the next call replaces it, so
    // don't keep the reference.
    m_bedExpansion = BedExpansionDesktopFactory::Create(resin);
    return *m_bedExpansion;
#else
    (void)resin;
    throw std::logic_error("The bed expansion of resins is not available in this build");
#endif
}
