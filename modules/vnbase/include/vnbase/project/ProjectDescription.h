#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// The list record of one stored combined project.
struct ProjectDescription {
    int id = 0;
    wxString text1;
    int integer1 = 0;
    int dataVersion = 0;
    wxDateTime modDate;
    wxString uuid;
    wxString number;
    wxDateTime projectDate;
    wxString title;
    wxString subtitle;
    wxString contact;
    wxString state;
    wxString text2;
    wxString modules;

    // "number / YYYY-MM-DD / title"
    wxString InfoString() const
    {
        return number + " / " + (projectDate.IsValid() ? projectDate.FormatISODate() : wxString()) + " / " + title;
    }
};
