/*
 * Words the advice for substances above their saturation limit: one sentence listing all of them,
 * then, if needed, a second naming those that a pH change does not help.
 */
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

// Works by exclusion: a name other than these four, even an unknown one, counts as lowered.
bool LoweredByPh(const std::string& name)
{
    return name != "CaSO4" && name != "BaSO4" && name != "SrSO4" && name != "CaF2";
}

// Empty input gives an empty string; {CaSO4, CaCO3} lists both first, then CaSO4 alone.
std::string Text(const std::vector<std::string>& over, const std::function<std::string(const std::string&)>& translate)
{
    std::vector<std::string> notByAcid;
    for (const std::string& name : over)
        if (!LoweredByPh(name))
            notByAcid.push_back(name);
    if (over.empty())
        return {};
    // The pattern is translated before the names go in, so a translation must keep its %s.
    const auto format = [&](const char* pattern, const std::vector<std::string>& names) {
        return wxString::Format(wxString::FromUTF8(translate(pattern)), wxString::FromUTF8(JoinNames(names)));
    };
    wxString text = format("Above the limit: %s.", over);
    if (!notByAcid.empty())
        text += " " + format("Adjusting the pH does not lower the saturation of %s.", notByAcid);
    return text.utf8_string();
}

std::string Text(const std::vector<std::string>& over)
{
    return Text(over, [](const std::string& text) { return wxGetTranslation(wxString::FromUTF8(text)).utf8_string(); });
}

} // namespace saturation_advice
