#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

class wxXmlNode;

// Turns the data of a combined water project into report mark-up: one
// style-sheet transformation per report, run in parallel, merged in a fixed order.
class ProjectDataToXmlConverter
{
public:
    struct ProjectDataNode
    {
        wxXmlNode* node = nullptr; // "zuvuvuz" element holding the module project's data
        wxString moduleType;
    };

    struct Input
    {
        wxXmlNode* generalData = nullptr; // "zuvuvuz" element holding the general details
        std::vector<ProjectDataNode> projects;
        wxString unitSystem;
        wxString styleSheetFolder;
        wxString decimalSeparator; // "comma" or "point"
        // Plant-graphic configuration types of each module project; carried for the caller.
        std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> graphicConfigTypes;
    };

    struct ActiveReport
    {
        std::string moduleType;
        int pageList = 0;
        std::string styleSheetFile;
    };

    ProjectDataToXmlConverter(const Input& input, const std::vector<ActiveReport>& reports);

    // The merged mark-up. Consumes the input's trees (one input serves one conversion);
    // throws the exception of the first failing transformation.
    std::unique_ptr<wxXmlNode> GetAsXml() const;

private:
    Input m_input;
    std::vector<ActiveReport> m_reports;
};
