#pragma once

#include <string>
#include <vector>

#include <wx/mstream.h>

#include <vncommon/report/IPOParser.h>
#include <vncommon/report/ProjectDataToXmlConverter.h>

#include "printing/ZuvuvuzReport.h"

// Runs the whole report road in one call: project data to mark-up through the
// style sheets, translation of the mark-up texts, rendering into a PDF in memory.
class ReportController
{
public:
    ReportController(ProjectDataToXmlConverter::Input input, ZuvuvuzReportConfig&& config,
                     const ITranslationProvider& translationProvider);
    ReportController(const ReportController&) = delete;
    ReportController& operator=(const ReportController&) = delete;

    // The complete PDF document; valid while the controller lives.
    const wxMemoryOutputStream& CreateReportTranslated(const std::vector<ProjectDataToXmlConverter::ActiveReport>& reports,
                                                       const IPOParser& parser, const std::string& language);

private:
    ProjectDataToXmlConverter::Input m_input;
    ZuvuvuzReport m_report;
};
