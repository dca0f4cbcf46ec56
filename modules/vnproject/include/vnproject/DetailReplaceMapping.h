#pragma once

#include <vnproject/DBRecords.h>
#include <vnproject/DetailData.h>

#include <printing/SvgGraphicInfo.h>
#include <vncommon/report/SvgLoadPolicies.h>

#include <functional>
#include <string>

class Project;

// A placeholder of a plant graphic whose text is the live value of a project detail.
class DetailReplaceMapping : public TextReplaceMapping
{
public:
    DetailReplaceMapping(const wxString& id, DetailData* detail, int precision, bool withUnit);
    ~DetailReplaceMapping() override = default;
    wxString GetDisplayValue(const wxString& unitSystem) const override;
    bool IsFigure() const override { return m_detail && m_detail->IsDouble(); }

private:
    DetailData* m_detail;
    int m_precision;
    bool m_withUnit;
};

// Builds a plant graphic of a project from its master-data description: one replacement slot per
// text entry (empty where the entry yields none), the drawing loaded from the graphics archive.
SvgGraphicInfo<ArchiveLoadPolicy> FromDbGraphicInfo(const DBObjects::GraphicInfo& info, Project* project,
                                                    const wxString& resourceFolder,
                                                    std::function<std::string(std::string)> replaceValue,
                                                    const std::string& unitSystem);
