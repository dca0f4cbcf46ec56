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

bool LoweredByPh(const std::string& name)
{
    return name != "CaSO4" && name != "BaSO4" && name != "SrSO4" && name != "CaF2";
}

std::string Text(const std::vector<std::string>& over)
{
    std::vector<std::string> notByAcid;
    for (const std::string& name : over)
        if (!LoweredByPh(name))
            notByAcid.push_back(name);
    if (over.empty())
        return {};
    wxString text = wxString::Format(wxGetTranslation("Above the limit: %s."), wxString::FromUTF8(JoinNames(over)));
    if (!notByAcid.empty())
        text += " " + wxString::Format(wxGetTranslation("Adjusting the pH does not lower the saturation of %s."),
                                       wxString::FromUTF8(JoinNames(notByAcid)));
    return text.utf8_string();
}

} // namespace saturation_advice
