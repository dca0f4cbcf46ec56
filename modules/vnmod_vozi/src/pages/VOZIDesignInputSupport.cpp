/*
 * Serves the closed-circuit design pages with translated texts, converted values, pictures, module
 * settings and commands to the design page. Nothing is kept between calls but a constant table of
 * stock pictures; the rest comes from the arguments, the project or the catalogue. Both setting
 * lookups share one search and differ only in what follows when it finds nothing. SendCommand
 * returns after the handlers have run, so its caller may meet a changed project.
 */
#include "VOZIDesignInputSupport.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/ImageLoader.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace vozi_design {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxString PassChange(const char* text, bool changed)
{
    // The text and "changed" are translated one by one, so the translations need no entry for the
    // joined phrase.
    wxString description = membrane::HistoryPassName(kPass) + ": " + Tr(text);
    if (changed)
        description += " " + Tr("changed");
    return description;
}

double FromIso(const VOZIProject& project, const char* unit, double value)
{
    return UnitSystemManager::FromISO(std::string(unit), project.GetUnitSystemDisplay().utf8_string(), value);
}

VtTextCtrl* InputField(wxWindow* parent, int id, int width)
{
    return field_text::InputField(parent, id, width, wxTE_RICH | wxTE_RICH2);
}

void SetLabelText(wxWindow* label, const wxString& text)
{
    // The toolkit lays a label's text out anew whenever it is set: an unchanged one is left.
    if (label->GetLabel() == text)
        return;
    label->SetLabel(text);
    // A bold label reserves its text width plus 4 pixels, so a text of 96 pixels gets a minimum of
    // 100; the height of -1 is left to the toolkit.
    if (dynamic_cast<wxStaticText*>(label) && label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
        label->SetMinSize(wxSize(label->GetTextExtent(text).x + 4, -1));
    label->InvalidateBestSize();
}

wxBitmap Picture(const wxString& name)
{
    wxBitmap bitmap;
    {
        // Silences the toolkit's log for this block only: a picture the archive lacks is made up
        // for below and needs no message.
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    if (bitmap.IsOk())
        return bitmap;
    // The archive lacks the picture: a stock one of the same meaning, greyed for "-dis".
    static const std::pair<const char*, wxArtID> stock[] = {
        {"calculator", wxART_EXECUTABLE_FILE}, {"list-add", wxART_PLUS},     {"undo", wxART_UNDO},
        {"redo", wxART_REDO},                  {"list.", wxART_LIST_VIEW},   {"delete", wxART_DELETE},
        {"xlsx", wxART_FILE_SAVE_AS},          {"help", wxART_HELP},         {"reset", wxART_REFRESH}};
    wxBitmap picture = wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_BUTTON, wxSize(16, 16));
    // The first key found in the name wins, and the missing-image picture stays when none is:
    // "undo-dis.png" takes wxART_UNDO and is greyed below.
    for (const auto& [key, art] : stock)
        if (name.Contains(key)) {
            picture = wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16));
            break;
        }
    if (name.Contains("-dis") || name.Contains("_dis"))
        return picture.ConvertToDisabled();
    return picture;
}

namespace {
// The row for the qualifier (element type) and water type, else the more general ones.
std::optional<SettingValue> FindModuleSetting(const std::string& name, const SettingValue& limits,
                                              const std::string& qualifier, const std::string& waterType)
{
    // The water type outranks the qualifier: for type A and water B the order is A/B, -/B, A/-,
    // -/-. The first usable row ends the search.
    for (const auto& [resin, process] : {std::pair{qualifier, waterType}, std::pair{std::string("-"), waterType},
                                         std::pair{qualifier, std::string("-")},
                                         std::pair{std::string("-"), std::string("-")}}) {
        const DetailData setting = Settings::GetSetting("VOZI", name, "-", resin, process);
        if (!setting.IsOk() || setting.GetName() == "?")
            continue;
        // Starts from the caller's limits, because a row without a minimum, or whose maximum is
        // not above it, replaces only the value.
        SettingValue v = limits;
        v.value = setting.IsLong() ? static_cast<double>(setting.GetLongValue()) : setting.GetDoubleValue();
        if (setting.HasMinValue() && setting.GetMaxValue() > setting.GetMinValue()) {
            v.minimum = setting.GetMinValue();
            v.maximum = setting.GetMaxValue();
        }
        return v;
    }
    return std::nullopt;
}
} // namespace

SettingValue ModuleSetting(const std::string& name, const SettingValue& fallback, const std::string& qualifier,
                     const std::string& waterType)
{
    return FindModuleSetting(name, fallback, qualifier, waterType).value_or(fallback);
}

SettingValue RequiredModuleSetting(const std::string& name, const std::string& qualifier,
                                   const std::string& waterType)
{
    // Empty limits go in, so a row without a range of its own comes back with minimum and maximum
    // 0.
    if (const auto v = FindModuleSetting(name, {}, qualifier, waterType))
        return *v;
    throw std::runtime_error("The catalogue has no setting \"" + name + "\" of the module VOZI.");
}

void SendCommand(wxWindow* window, int id, long extra)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    // Receivers can read the sending window from the event, as the design page does to place its
    // dialog over a button.
    event.SetEventObject(window);
    event.SetExtraLong(extra);
    window->GetEventHandler()->ProcessEvent(event);
}

ROPassInitConfig PassDiagramConfig(VOZIProject& p, int pass)
{
    ROPassInitConfig config;
    config.passNumber = pass;
    config.stageCount = 1;
    config.passCount = 1;
    config.permeateBlending = p.GetBool("pass/blending.perm", pass);
    config.permeateRecirculation = p.GetBool("pass/recirculation.perm", pass);
    config.phAdjust = p.GetBool("pass/adjust.ph", pass);
    config.phChemical = p.Detail("pass/chemical", pass).GetStringValue();
    config.permeateThrottling = p.GetBool("pass/throttling.perm", pass);
    // One pressure, for the one stage set above.
    config.permeatePressures.push_back(p.GetDouble("stage/pressure.perm", pass, 0));
    config.erdType = p.Detail("pass/erd.type", pass).GetStringValue();
    return config;
}

} // namespace vozi_design
