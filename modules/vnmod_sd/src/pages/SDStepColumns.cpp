// The texts of the plant and filter pages' step columns.
#include "SDStepColumns.h"

#include <vncore/KeptMasterCatalogue.h>

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/textctrl.h>
#include <wx/intl.h>

namespace iex::sd
{

wxString ProcessText(const wxString& process)
{
    try
    {
        return wxString::FromUTF8(KeptMasterCatalogue::GetProcessDescription("SD", process.utf8_string()));
    }
    catch (const std::exception&)
    {
        return process;
    }
}

// The texts the step columns of both pages show: the steps' titles and resins, and each word of
// the process description, which wraps between its words but cannot within one (a German
// compound as long as "Gleichstromregeneration").
std::vector<wxString> ColumnTexts(const SDProject& project, const std::vector<SDProject::SDStepInfo>& steps)
{
    std::vector<wxString> texts;
    for (const SDProject::SDStepInfo& i : steps)
    {
        texts.push_back(wxGetTranslation(i.title));
        for (const char* name : {"compcomp/resin.type", "compcomp/resin.name"})
            if (const DetailData* d = project.FindDetail(name, i.stepNo, i.filterNo, i.compartmentNo, i.componentNo))
                texts.push_back(d->GetStringValue());
        for (const wxString& word : wxSplit(wxGetTranslation(ProcessText(i.process)), ' ', '\0'))
            texts.push_back(word);
    }
    return texts;
}

int FigureWidth(wxWindow* page)
{
    auto* probe = new wxTextCtrl(page, wxID_ANY, wxString());
    const int width = std::max(page->FromDIP(110), probe->GetTextExtent("0.12345678").x);
    probe->Destroy();
    return width;
}

} // namespace iex::sd
