#include "VOZIDesignInputSupport.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/FieldText.h>
#include <vngui/ImageLoader.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include <utility>

namespace vozi_design {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxString PassChange(const char* text, bool changed)
{
    wxString description = wxString::Format(Tr("Pass %d"), kPass) + ": " + Tr(text);
    if (changed)
        description += " " + Tr("changed");
    return description;
}

wxString UnitText(const VOZIProject& project, const char* unit)
{
    return wxString::FromUTF8(
        UnitSystemManager::GetUnit(std::string(unit), project.GetUnitSystemDisplay().utf8_string(), true));
}

double FromIso(const VOZIProject& project, const char* unit, double value)
{
    return UnitSystemManager::FromISO(std::string(unit), project.GetUnitSystemDisplay().utf8_string(), value);
}

int TextWidth(wxWindow* parent, const wxString& text)
{
    wxTextCtrl probe(parent, wxID_ANY);
    const int width = probe.GetTextExtent(text).x + 16;
    probe.Hide();
    return width;
}

VtTextCtrl* InputField(wxWindow* parent, int id, int width)
{
    auto* field = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_RIGHT | wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_RICH2);
    field->SetBackgroundColour(wxColour(255, 248, 208));
    return field;
}

VtTextCtrl* ResultField(wxWindow* parent, int id, int width)
{
    return new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          wxTE_RIGHT | wxTE_RICH | wxTE_RICH2 | wxTE_READONLY);
}

wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold)
{
    return field_text::Label(parent, text, bold);
}

void SetLabelText(wxWindow* label, const wxString& text)
{
    label->SetLabel(text);
    if (dynamic_cast<wxStaticText*>(label) && label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
        label->SetMinSize(wxSize(label->GetTextExtent(text).x + 4, -1));
    label->InvalidateBestSize();
}

wxStatusBar* StatusBarOf(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w->IsTopLevel()) {
            auto* frame = dynamic_cast<wxFrame*>(w);
            return frame ? frame->GetStatusBar() : nullptr;
        }
    return nullptr;
}

wxBitmap Picture(const wxString& name)
{
    wxBitmap bitmap;
    {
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
    for (const auto& [key, art] : stock)
        if (name.Contains(key)) {
            picture = wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16));
            break;
        }
    if (name.Contains("-dis") || name.Contains("_dis"))
        return picture.ConvertToDisabled();
    return picture;
}

SettingValue ModuleSetting(const std::string& name, const SettingValue& fallback, const std::string& qualifier,
                     const std::string& waterType)
{
    for (const auto& [resin, process] : {std::pair{qualifier, waterType}, std::pair{std::string("-"), waterType},
                                         std::pair{qualifier, std::string("-")},
                                         std::pair{std::string("-"), std::string("-")}}) {
        const DetailData setting = Settings::GetSetting("VOZI", name, "-", resin, process);
        if (!setting.IsOk() || setting.GetName() == "?")
            continue;
        SettingValue v = fallback;
        v.value = setting.IsLong() ? static_cast<double>(setting.GetLongValue()) : setting.GetDoubleValue();
        if (setting.HasMinValue() && setting.GetMaxValue() > setting.GetMinValue()) {
            v.minimum = setting.GetMinValue();
            v.maximum = setting.GetMaxValue();
        }
        return v;
    }
    return fallback;
}

ShownFreeze::ShownFreeze(wxWindow* window)
{
    if (window && window->IsShownOnScreen()) {
        m_window = window;
        m_window->Freeze();
    }
}

ShownFreeze::~ShownFreeze()
{
    if (m_window)
        m_window->Thaw();
}

void SendCommand(wxWindow* window, int id, long extra)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window);
    event.SetExtraLong(extra);
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace vozi_design
