#include "ROPageSupport.h"

#include <vnmod_ro/ROProject.h>

#include <vncore/NumberConverter.h>
#include <vngui/FieldText.h>
#include <vngui/HandlerGuard.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <vngui/ImageLoader.h>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <stdexcept>

namespace ropages {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxBitmap PageBitmap(const wxString& name)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    if (bitmap.IsOk())
        return bitmap;
    if (name.Contains("edit-mark")) {
        // The marked edit picture must differ from the plain one: the stock picture with a dot.
        wxBitmap marked = wxArtProvider::GetBitmap(wxART_EDIT, wxART_BUTTON, wxSize(16, 16));
        if (!marked.IsOk())
            marked = wxBitmap(16, 16);
        {
            wxMemoryDC dc(marked);
            dc.SetPen(wxPen(wxColour(200, 0, 0)));
            dc.SetBrush(wxBrush(wxColour(230, 30, 30)));
            dc.DrawCircle(marked.GetWidth() - 4, marked.GetHeight() - 4, 3);
        }
        return marked;
    }
    const std::pair<const char*, wxArtID> stock[] = {
        {"list-add", wxART_PLUS},        {"list-remove", wxART_MINUS},   {"delete", wxART_DELETE},
        {"stock_right", wxART_GO_FORWARD}, {"stock_up", wxART_GO_UP},   {"stock_down", wxART_GO_DOWN},        {"folder", wxART_FOLDER_OPEN},
        {"floppy", wxART_FILE_SAVE},     {"gtk-edit", wxART_EDIT},       {"calculator", wxART_EXECUTABLE_FILE},
        {"undo", wxART_UNDO},            {"redo", wxART_REDO},           {"list.xpm", wxART_LIST_VIEW},
        {"forward", wxART_GO_FORWARD},   {"help", wxART_HELP},           {"wa-copy", wxART_COPY},
        {"wa-paste", wxART_PASTE},       {"mime-xlsx", wxART_FILE_SAVE_AS}, {"column-ordering", wxART_LIST_VIEW},
        {"default-pass", wxART_TICK_MARK},       {"search", wxART_FIND},         {"reload", wxART_REFRESH}, {"dialog-warning", wxART_WARNING},     {"gear", wxART_EXECUTABLE_FILE}};
    for (const auto& [key, art] : stock)
        if (name.Contains(key))
            return wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16));
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_BUTTON, wxSize(16, 16));
}

wxString UnitLabel(const Project& project, const char* quantity)
{
    return field_text::UnitLabel(project, quantity);
}

DetailData& LiquidDetail(Project& project, const wxString& key, long liquid)
{
    DetailData* detail = project.FindLiquidDetail(key, liquid);
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() + " of water " +
                                 std::to_string(liquid) + ".");
    return *detail;
}

DetailData& PassDetail(Project& project, const wxString& key, int pass, int stage, int element, int stream)
{
    DetailData* detail = project.FindDetail(key, pass, stage, element, stream);
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) +
                                 (stage > 0 ? ", stage " + std::to_string(stage) : std::string()) + ".");
    return *detail;
}

wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold)
{
    return field_text::Label(parent, text, bold);
}

void ReportMessages(wxWindow* window, ROProject& project, ROMessageGroups group)
{
    wxWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return;
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, wxString(project.GetModuleType()),
                                project.GetUnitSystemDisplay(), project.GetActiveMessageTexts(group));
    parent->GetEventHandler()->AddPendingEvent(event);
}

void NotifyChange(const events::WindowNotification& notification)
{
    notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

wxString FormatNumber(double value, int decimals)
{
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return wxString::FromUTF8(converter.FormatFixed(value, decimals, false));
}

bool IsNumberText(const wxString& text)
{
    return field_text::IsNumberText(text);
}

namespace {
// A setting the catalogue must hold; a missing one is named in the message the user sees.
DetailData RequiredSetting(const std::string& name, const std::string& process)
{
    DetailData setting = Settings::GetSetting("RO", name, "-", "-", process);
    if (setting.GetName() == "?")
        throw std::runtime_error("The catalogue has no setting \"" + name + "\" of the reverse-osmosis module" +
                                 (process == "-" ? std::string() : " for " + process) + ".");
    return setting;
}
} // namespace

double SettingValue(const std::string& name, const std::string& process)
{
    return RequiredSetting(name, process).GetDoubleValue();
}

void SettingRange(const std::string& name, double& minimum, double& maximum, const std::string& process)
{
    const DetailData setting = RequiredSetting(name, process);
    minimum = setting.GetMinValue();
    maximum = setting.GetMaxValue();
}

} // namespace ropages
