/*
 * These helpers back the water-analysis pages with lookups, pictures, fields and notifications,
 * and hold no state between calls. The lookups turn a missing project value into an exception that
 * names it, so callers can use the returned reference without a null check. Pictures fall back to
 * stock art, and labels and unit texts are passed on to field_text.
 */
#include "AnalysisPageSupport.h"

#include <vngui/FieldText.h>
#include <vngui/ImageLoader.h>
#include <vngui/VtTextCtrl.h>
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
        // A picture missing from the archive is an expected case here, so its log messages are
        // held back; the inner block ends the silence right after the load.
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    if (bitmap.IsOk())
        return bitmap;
    if (name.Contains("edit-mark")) {
        // The marked comment picture must differ from the plain one: the stock picture with a dot.
        wxBitmap marked = wxArtProvider::GetBitmap(wxART_EDIT, wxART_BUTTON, wxSize(16, 16));
        if (!marked.IsOk())
            marked = wxBitmap(16, 16);
        {
            // The block destroys the device context before the bitmap is returned, which releases
            // the bitmap it had selected.
            wxMemoryDC dc(marked);
            dc.SetPen(wxPen(wxColour(200, 0, 0)));
            dc.SetBrush(wxBrush(wxColour(230, 30, 30)));
            // On a 16 x 16 picture the dot is centred at (12, 12) with radius 3, which keeps it
            // inside the lower right corner.
            dc.DrawCircle(marked.GetWidth() - 4, marked.GetHeight() - 4, 3);
        }
        return marked;
    }
    const std::pair<const char*, wxArtID> stock[] = {
        {"list-add", wxART_PLUS},   {"delete", wxART_DELETE},    {"folder", wxART_FOLDER_OPEN},
        {"floppy", wxART_FILE_SAVE}, {"gtk-edit", wxART_EDIT},    {"calculator", wxART_EXECUTABLE_FILE},
        {"wa-copy", wxART_COPY},    {"wa-paste", wxART_PASTE}};
    // The first key contained in the name decides, so the order of the table matters once a name
    // holds two of them. "/icons/i16/gtk-edit.png" matches "gtk-edit" and gets the edit picture.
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

DetailData& ProjectDetail(Project& project, const wxString& key, int pass)
{
    DetailData* detail = project.FindDetail(key, pass);
    // The message names the pass when it is above 0; the default of -1 leaves it out.
    if (!detail)
        throw std::runtime_error("The project has no value " + key.utf8_string() +
                                 (pass > 0 ? " of pass " + std::to_string(pass) : std::string()) + ".");
    return *detail;
}

bool FullAnalysis(const Project& project, long liquid)
{
    const DetailData* type = project.FindLiquidDetail("liquid/analysis.type", liquid);
    // A missing analysis type counts as not full instead of raising an error.
    return type && type->GetStringValue() == "FULL";
}

int TextWidth(wxWindow* parent, const wxString& text)
{
    // A temporary text control measures the text in the font that input fields use. The extra 16
    // pixels leave room around the text, and the control is destroyed on return.
    wxTextCtrl probe(parent, wxID_ANY);
    const int width = probe.GetTextExtent(text).x + 16;
    probe.Hide();
    return width;
}

VtTextCtrl* InputField(wxWindow* parent, int id, int width)
{
    auto* field = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_PROCESS_ENTER | wxTE_RIGHT);
    field->SetBackgroundColour(InputColour());
    return field;
}

VtTextCtrl* ResultField(wxWindow* parent, int id, int width)
{
    return new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          wxTE_READONLY | wxTE_RIGHT | wxTE_RICH | wxTE_RICH2);
}

wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold)
{
    return field_text::Label(parent, text, bold);
}

void Relabel(wxStaticText* label, const wxString& text)
{
    label->SetLabel(text);
    // The width is measured after the new text is set. A label that is not bold gets no minimum
    // size here.
    if (label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
        label->SetMinSize(wxSize(label->GetTextExtent(text).x + 4, -1));
}

wxStatusBar* StatusBarOf(wxWindow* window)
{
    // The search ends at the first top-level window, so a control inside a dialog yields null even
    // if a frame owns that dialog.
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w->IsTopLevel()) {
            auto* frame = dynamic_cast<wxFrame*>(w);
            return frame ? frame->GetStatusBar() : nullptr;
        }
    return nullptr;
}

void ReportMessages(wxWindow* window, const Project& project, const std::vector<std::string>& texts)
{
    wxWindow* parent = window ? window->GetParent() : nullptr;
    if (!parent)
        return;
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, wxString(project.GetModuleType()),
                                project.GetUnitSystemDisplay(), texts);
    // The event is queued as a copy, so the local one may go out of scope and the handler runs
    // after the current one has finished.
    parent->GetEventHandler()->AddPendingEvent(event);
}

void NotifyChange(const events::WindowNotification& notification)
{
    notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

FreezeShown::FreezeShown(wxWindow* window)
{
    // m_window stays null when nothing was frozen, which keeps Freeze and Thaw paired. The window
    // has to outlive this object.
    if (window && window->IsShownOnScreen()) {
        m_window = window;
        m_window->Freeze();
    }
}

FreezeShown::~FreezeShown()
{
    if (m_window)
        m_window->Thaw();
}

} // namespace analysis_pages
