/*
 * Turns project data into a finished report in three steps: conversion to an XML tree, translation
 * of that tree in place, and layout from the same tree.
 */
#include <vncommon/report/ReportController.h>

#include <vncommon/report/TranslateXmlNodes.h>

#include <wx/xml/xml.h>

ReportController::ReportController(ProjectDataToXmlConverter::Input input, ZuvuvuzReportConfig&& config,
                                   const ITranslationProvider& translationProvider)
    : m_input(std::move(input))
    , m_report(std::move(config), translationProvider)
{
}

const wxMemoryOutputStream& ReportController::CreateReportTranslated(
    const std::vector<ProjectDataToXmlConverter::ActiveReport>& reports, const IPOParser& parser,
    const std::string& language)
{
    std::unique_ptr<wxXmlNode> markup;
    {
        // The converter has to be built while the input still holds its data, because the lines
        // below empty it; a second call on this controller would start from an emptied input.
        const ProjectDataToXmlConverter converter(m_input, reports);
        // The trees of the input are consumed by this conversion.
        m_input.generalData = nullptr;
        m_input.projects.clear();
        markup = converter.GetAsXml();
    }
    const TranslateXmlNodes translator{parser, language, {{0, "msg", ""}, {1, "replacement", "value"}, {1, "bookmark", "label"}}};
    translator.Translate(markup.get());
    return m_report.CreateReport(markup.get());
}
