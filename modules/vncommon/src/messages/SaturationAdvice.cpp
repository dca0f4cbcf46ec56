#include <vncommon/messages/SaturationAdvice.h>

#include <wx/intl.h>
#include <wx/string.h>

namespace saturation_advice {

namespace {

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

} // namespace

std::string Text(const std::vector<Exceeded>& exceeded)
{
    std::vector<std::string> over, notByAcid;
    for (const Exceeded& e : exceeded) {
        over.push_back(e.name);
        if (!e.yieldsToAcid)
            notByAcid.push_back(e.name);
    }
    if (over.empty())
        return {};
    wxString text = wxString::Format(wxGetTranslation("Above the limit: %s."), wxString::FromUTF8(JoinNames(over)));
    if (!notByAcid.empty())
        text += " " + wxString::Format(wxGetTranslation("Adjusting the pH does not lower the saturation of %s."),
                                       wxString::FromUTF8(JoinNames(notByAcid)));
    return text.utf8_string();
}

} // namespace saturation_advice
