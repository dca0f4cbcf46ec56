#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// The list record of one stored combined project.
struct ProjectDescription {
    int pid = 0;             // id of the stored combined project; 0 = none
    wxString moduleType;     // left empty by the project list
    int moduleVersion = 0;   // left 0 by the project list
    int dataVersion = 0;
    wxDateTime modDate;
    wxString uuid;
    wxString projectNo;
    wxDateTime projectDate;
    wxString title;
    wxString subtitle;
    wxString agent;          // the person in charge
    wxString state;          // "E" opened directly, "U" calculated with older master data, ...
    wxString spareText;      // filled and read by nothing
    wxString usedModules;    // short handles of the steps' modules, joined by ", "

    // "number / YYYY-MM-DD / title"
    wxString InfoString() const
    {
        return projectNo + " / " + (projectDate.IsValid() ? projectDate.FormatISODate() : wxString()) + " / " + title;
    }
};
