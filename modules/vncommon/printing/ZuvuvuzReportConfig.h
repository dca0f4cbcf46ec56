#pragma once

#include "printing/ReportInterfaces.h"
#include "printing/SvgGraphicInfo.h"
#include "printing/ZuvuvuzReportDiagram.h"

#include <vncommon/report/SvgLoadPolicies.h>

#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

// Everything one PDF report needs besides its mark-up. Owns the diagram factory and the
// message builder, so it moves but does not copy.
struct ZuvuvuzReportConfig
{
    struct FontInfo
    {
        wxString type; // "UTF", "CJK", "CJK-UNI" or anything else (no special font)
        wxString name; // family name or font file; also the report's default family
    };

    ZuvuvuzReportConfig() = default;
    ZuvuvuzReportConfig(ZuvuvuzReportConfig&&) noexcept = default;
    ZuvuvuzReportConfig& operator=(ZuvuvuzReportConfig&&) noexcept = default;
    ZuvuvuzReportConfig(const ZuvuvuzReportConfig&) = delete;
    ZuvuvuzReportConfig& operator=(const ZuvuvuzReportConfig&) = delete;
    ~ZuvuvuzReportConfig()
    {
        messageBuilder.reset();
        diagramFactory.reset();
    }

    int orientation = 2;
    wxString unit = "mm";
    int paperFormat = 3;
    wxString longTitle;
    wxString shortTitle;
    wxString versionInfo;
    wxString unitSystem;
    wxString author;
    wxString projectNumber;
    wxString projectTitle;
    wxString projectAgent;
    wxString pdfFileName;
    wxString companyLogo;
    wxString language = "en_GB";
    wxString resourcePath;
    wxString fontPath;
    // Folder of the graphics archive of the plant drawings, with trailing separator.
    wxString graphicsFolder = "data/";
    FontInfo font;
    std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> graphics;
    std::unique_ptr<ZuvuvuzReportDiagramFactory> diagramFactory;
    std::unique_ptr<IMessageBuilder> messageBuilder;
};
