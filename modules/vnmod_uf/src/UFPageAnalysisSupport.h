#pragma once

// What the ultrafiltration water analysis page and its feed and blend panels share: the details
// they read, their pictures, the comment dialog, the countries box and the messages they post.

#include <vnmod_uf/UFPages.h>

#include <vnbase/environment/UiHooks.h>
#include <vndb/MasterDatabase.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/Events.h>
#include <vngui/app/ImageLoader.h>

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/intl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace uf::analysis_page
{
constexpr int kAnalysisChangedId = 11250;

// A picture of the graphics archive, or the toolkit's stock picture when the archive has none.
inline wxBitmap Icon(const wxString& path, const wxArtID& stock)
{
    // PNG by the name's ending, every other picture of the archive (the calculator, the library
    // buttons) as XPM.
    wxBitmap bitmap = ImageLoader::LoadPageBitmap(path);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(stock, wxART_BUTTON, wxSize(16, 16));
    return bitmap;
}

// The archive's own picture of a disabled button as it is (it is grey already); without it, the
// enabled picture greyed.
inline wxBitmap DisabledIcon(const wxString& path, const wxString& enabledPath, const wxArtID& stock)
{
    const wxBitmap bitmap = ImageLoader::LoadPageBitmap(path);
    return bitmap.IsOk() ? bitmap : Icon(enabledPath, stock).ConvertToDisabled();
}

// A feed or blend panel goes into its notebook while still empty, where a place waits for it
// (field_text::WaitingPlace); one whose building fails takes itself out again, or the notebook
// would keep a page that is gone. Marked built once the panel stands.
struct LeaveTheNotebookUnlessBuilt
{
    wxWindow* page;
    bool built = false;
    ~LeaveTheNotebookUnlessBuilt()
    {
        if (!built)
            field_text::WaitingPlace::Leave(page);
    }
};

inline DetailData* ProjectDetail(UFProject* project, const char* key)
{
    DetailData* detail = project->FindDetail(key, -1, -1, -1, -1);
    if (!detail)
        throw std::runtime_error(std::string("Ultrafiltration: the detail ") + key + " is missing");
    return detail;
}

inline DetailData* Liquid(UFProject* project, const char* key, int liquid)
{
    DetailData* detail = project->FindLiquidDetail(key, liquid);
    if (!detail)
        throw std::runtime_error(std::string("Ultrafiltration: the detail ") + key + " of liquid " +
                                 std::to_string(liquid) + " is missing");
    return detail;
}

inline double Number(const DetailData* d)
{
    return d->IsLong() ? static_cast<double>(d->GetLongValue()) : d->GetDoubleValue();
}

inline void PostAnalysisMessages(wxWindow* from, UFProject* project)
{
    VisualizeMessageEvent message(vtVISUALIZE_MESSAGE, 0, wxString::FromUTF8(project->GetModuleType()),
                                  project->GetUnitSystemDisplay(), project->GetActiveMessagesFromGroup(UFMG_ANALYSIS));
    if (wxWindow* parent = from->GetParent())
        wxQueueEvent(parent, message.Clone());
}

// The comment of a feed or of the blend, edited in a small dialog whose top right corner lies at
// the comment button's bottom right corner. A text confirmed that differs from the one last
// entered through the panel (`entered`, empty at first: the first confirmation of a stored
// comment counts as an entry) is stored, remembered and shown by the button's picture. True when
// the comment was stored; the caller tells the project and the window.
inline bool EditComment(wxWindow* panel, wxBitmapButton* button, DetailData* comments, wxString& entered)
{
    CommentEntryDialog dialog;
    dialog.CreateUnder(panel, button, wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.SetComment(comments->GetStringValue());
    if (ui::ShowModal(dialog) == wxID_CANCEL || dialog.GetComment() == entered)
        return false;
    entered = dialog.GetComment();
    comments->SetValue(entered);
    const bool has = !entered.empty();
    button->SetBitmap(Icon(has ? "/icons/i16/gtk-edit-mark.png" : "/icons/i16/gtk-edit.png", has ? wxART_TIP : wxART_NEW));
    return true;
}

// Fills a country box with the catalogue's countries in the current language and selects the
// stored code (the first country when the code is unknown, which then becomes the value).
inline void FillCountries(wxAutoComboBox* box, std::vector<wxString>& codes, std::vector<wxString>& names, bool reload,
                   wxString& country)
{
    if (reload)
        for (const auto& row : MasterDatabase::GetCountries())
        {
            codes.push_back(wxString::FromUTF8(row.cc2));
            names.push_back(wxString::FromUTF8(row.name));
        }
    box->Clear();
    std::size_t selected = 0;
    wxArrayString shown;
    shown.reserve(codes.size());
    std::vector<wxClientData*> data;
    data.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        shown.Add(wxGetTranslation(names[i]));
        data.push_back(new wxStringClientData(codes[i]));
        if (codes[i] == country)
            selected = i;
    }
    // Appended in one call (each name with its code, which the box keeps beside the name wherever
    // its sorting puts it), so that the popup menu makes its items in one pass instead of
    // following the list entry by entry.
    if (!shown.empty())
        box->Append(shown, data.data());
    if (codes.empty())
        return;
    box->SetStringSelection(wxGetTranslation(names[selected]));
    country = codes[selected];
}

} // namespace uf::analysis_page
