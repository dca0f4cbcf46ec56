#include <vngui/panels/AnalysisPageSupport.h>

#include <vngui/controls/FieldText.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include <stdexcept>
#include <utility>

namespace analysis_pages {

wxColour InputColour()
{
    return wxColour(255, 248, 208);
}

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

wxBitmap PageBitmap(const wxString& name)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        // The pages' small pictures are XPM unless named ".png"; the plain resource loader would read
        // them as BMP and never find one.
        bitmap = ImageLoader::LoadPageBitmap(name);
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
        {"list-add", wxART_PLUS},          {"list-remove", wxART_MINUS},      {"delete", wxART_DELETE},
        {"stock_right", wxART_GO_FORWARD}, {"stock_up", wxART_GO_UP},         {"stock_down", wxART_GO_DOWN},
        {"folder", wxART_FOLDER_OPEN},     {"floppy", wxART_FILE_SAVE},       {"gtk-edit", wxART_EDIT},
        {"calculator", wxART_EXECUTABLE_FILE}, {"undo", wxART_UNDO},          {"redo", wxART_REDO},
        {"list.xpm", wxART_LIST_VIEW},     {"forward", wxART_GO_FORWARD},     {"help", wxART_HELP},
        {"wa-copy", wxART_COPY},           {"wa-paste", wxART_PASTE},         {"mime-xlsx", wxART_FILE_SAVE_AS},
        {"column-ordering", wxART_LIST_VIEW}, {"default-pass", wxART_TICK_MARK}, {"search", wxART_FIND},
        {"reload", wxART_REFRESH},         {"dialog-warning", wxART_WARNING}, {"gear", wxART_EXECUTABLE_FILE}};
    for (const auto& [key, art] : stock)
        if (name.Contains(key))
            return wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16));
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_BUTTON, wxSize(16, 16));
}

DetailData& LiquidDetail(Project& project, const wxString& key, long liquid)
{
    DetailData* detail = project.FindLiquidDetail(key, liquid);
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() + " of water " +
                                 std::to_string(liquid) + ".");
    return *detail;
}

DetailData& ProjectDetail(Project& project, const wxString& key, int pass)
{
    DetailData* detail = project.FindDetail(key, pass);
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) + ".");
    return *detail;
}

bool FullAnalysis(const Project& project, long liquid)
{
    const DetailData* type = project.FindLiquidDetail("liquid/analysis.type", liquid);
    return type && type->GetStringValue() == "FULL";
}

void Relabel(wxStaticText* label, const wxString& text)
{
    label->SetLabel(text);
    if (label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
        label->SetMinSize(wxSize(label->GetTextExtent(text).x + 4, -1));
}

void ReportMessages(wxWindow* window, const Project& project, const std::vector<std::string>& texts)
{
    wxWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return;
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, wxString(project.GetModuleType()),
                                project.GetUnitSystemDisplay(), texts);
    parent->GetEventHandler()->AddPendingEvent(event);
}

void NotifyChange(const events::WindowNotification& notification)
{
    notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

} // namespace analysis_pages
