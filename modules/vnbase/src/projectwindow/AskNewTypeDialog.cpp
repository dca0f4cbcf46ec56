/*
 * Offers those of the caller's allowed module types that are known and installed as a sorted icon
 * list, and keeps the type, versions and picture of the one selected. The constructor creates the
 * window, then the controls, the event bindings and the list entries, in that order, because each
 * step uses what the one before made. Every list item carries its position in m_allowed, and this
 * number leads back to the type and to its icon. A selection reaches Choose through
 * OnModuleSelected and fills the result fields; OK merely ends the dialog. Pictures come from a
 * zip archive whose path is shared by the whole process.
 */
#include <vnbase/projectwindow/AskNewTypeDialog.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/ProjectFactory.h>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>

namespace
{
// A static inside the function exists from the first call on, whatever order the program's other
// statics are built in. It is empty until SetGraphicsArchive has run.
wxString& GraphicsArchive()
{
    static wxString path;
    return path;
}

// Every failure ends in an invalid bitmap and none in an exception of its own, so that
// LoadModuleIcon can try one source after another with IsOk().
wxBitmap FromArchive(const wxString& entry)
{
    if (GraphicsArchive().empty() || !wxFileName::FileExists(GraphicsArchive()))
        return wxBitmap();
    // A missing entry is an expected case here; without this object the toolkit would report it to
    // the user. Logging comes back when the function returns.
    wxLogNull quiet;
    wxFileSystem fsys;
    // The entry is addressed inside the archive by a "#zip:" suffix on the file's URL, which works
    // once a zip handler is registered with wxFileSystem. The opened file belongs to the caller
    // and owns the stream the image is read from, so it must live until the image is loaded.
    std::unique_ptr<wxFSFile> file(
        fsys.OpenFile(wxFileSystem::FileNameToURL(wxFileName(GraphicsArchive())) + "#zip:" + entry));
    if (!file)
        return wxBitmap();
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_ANY);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

// The stand-in icon of a module without its own picture: its type on a plain tile.
wxBitmap DrawnIcon(const wxString& text)
{
    // The same 32 by 32 pixels as the cells of the image list in FillModuleList.
    wxBitmap bitmap(32, 32);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0, 94, 150)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(255, 255, 255), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, 30, 30);
    dc.SetTextForeground(*wxWHITE);
    // Longer types get smaller letters to fit the tile: "RO" is drawn at 8 points, "FOODC" at 6.
    wxFont font(wxFontInfo(text.length() > 3 ? 6 : 8).Bold());
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    // Centred by its measured size: a text 20 wide and 12 high starts at (6, 10).
    dc.DrawText(text, (32 - extent.x) / 2, (32 - extent.y) / 2);
    // The bitmap has to be released from the device context before anybody else draws or copies
    // it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
} // namespace

// Takes effect for icons loaded from now on, since the path is read again at each load; pictures
// made earlier stay as they are.
void AskNewTypeDialog::SetGraphicsArchive(const wxString& path)
{
    GraphicsArchive() = path;
}

// Tries three sources in turn. For "RO" these are the entry sym-ro.xpm, then the common
// sym-missing.xpm, then a tile drawn with the letters "RO", so a caller gets a picture even with
// no archive set.
wxBitmap AskNewTypeDialog::LoadModuleIcon(const wxString& type)
{
    wxBitmap icon = FromArchive("icons/i32/sym-" + type.Lower() + ".xpm");
    if (!icon.IsOk())
        icon = FromArchive("icons/i32/sym-missing.xpm");
    if (!icon.IsOk())
        icon = DrawnIcon(type);
    return icon;
}

AskNewTypeDialog::AskNewTypeDialog(wxWindow* parent, const std::vector<std::string>& allowedTypes,
                                   wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : m_allowed(allowedTypes)
{
    // Set before Create. It stops command events of the controls at the dialog, so that they do
    // not travel on to the parent's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    BindEvents();
    FillModuleList();
    if (GetSizer())
    {
        // Only after FillModuleList has given the list its initial size does the sizer know how
        // large the dialog must be.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    CentreOnParent(wxBOTH);
}

AskNewTypeDialog::~AskNewTypeDialog()
{
    // The list does not own the image list; it goes after the list has let go of it.
    if (m_list)
        m_list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete m_imageList;
}

void AskNewTypeDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // The list sorts by label, so a row number says nothing about the position in m_allowed. The
    // id 10111 is the one BindEvents listens to.
    m_list = new wxListCtrl(this, 10111, wxDefaultPosition, wxDefaultSize,
                            wxLC_ICON | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
}

// Cancel needs no handler of its own: wxDialog ends with wxID_CANCEL for that button by itself.
void AskNewTypeDialog::BindEvents()
{
    Bind(wxEVT_LIST_ITEM_SELECTED, &AskNewTypeDialog::OnModuleSelected, this, 10111);
    Bind(wxEVT_BUTTON, &AskNewTypeDialog::OnOkClick, this, wxID_OK);
}

// Works in two passes. The first matches the allowed types with the database rows and collects
// names and icons, the second inserts the installed ones once the image list is attached. The list
// is then sized for the number of items that went in.
void AskNewTypeDialog::FillModuleList()
{
    m_imageList = new wxImageList(32, 32, true, 1);
    const auto rows = MasterDatabase::GetModules(true);
    struct Offer
    {
        // Index into m_allowed, later stored as the item's data.
        long position;
        wxString name;
        int icon;
    };
    std::vector<Offer> offers;
    // One entry for each allowed type, with -1 for those without an icon. If the second of three
    // types is unknown to the database, the result is {0, -1, 1}.
    m_iconOfPosition.assign(m_allowed.size(), -1);
    for (size_t p = 0; p < m_allowed.size(); ++p)
    {
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.mtype == m_allowed[p]; });
        // A type without a database row has no name to show and is not offered.
        if (row == rows.end())
            continue;
        const wxString type = wxString::FromUTF8(m_allowed[p]);
        const int icon = m_imageList->Add(LoadModuleIcon(type));
        m_iconOfPosition[p] = icon;
        offers.push_back(
            {static_cast<long>(p), wxGetTranslation(wxString::FromUTF8(row->description)), icon});
    }
    m_list->SetImageList(m_imageList, wxIMAGE_LIST_NORMAL);
    int inserted = 0;
    int widest = 0;
    for (const Offer& offer : offers)
    {
        // Checked only now, so the image list also holds pictures of types that are not installed,
        // and an icon index is not a row number.
        if (!ProjectFactory::IsInstalled(wxString::FromUTF8(m_allowed[offer.position])))
            continue;
        // The sorted list moves an item as it is inserted: its position in the allowed list goes
        // in with the item, so that label, icon and type always stay together.
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_DATA);
        item.SetId(m_list->GetItemCount());
        item.SetText(offer.name);
        item.SetImage(offer.icon);
        item.SetData(offer.position);
        m_list->InsertItem(item);
        widest = std::max(widest, m_list->GetTextExtent(offer.name).x);
        ++inserted;
    }
    // Each icon cell is wide enough for its label, so that no label is cut and no row scrolls.
    const wxSize reported = m_list->GetItemSpacing();
    const int charHeight = m_list->GetCharHeight();
    // With a widest label of 100, a character height of 16 and a reported spacing of 75 by 75, a
    // cell becomes max(75, 124, 96) = 124 wide and max(75, 92) = 92 high, which leaves room for
    // the icon and three lines of text.
    const wxSize spacing(std::max({reported.x, widest + 24, 96}), std::max(reported.y, 32 + 3 * charHeight + 12));
    wxSize size;
    // Up to six items get a grid of 3 by 2 cells, up to nine 3 by 3, and more than that 4 by 3.
    // Five items with cells of 124 by 92 make 382 by 184, and 189 high with the margin added
    // below.
    if (inserted <= 6)
        size = wxSize(3 * spacing.x + 10, 2 * spacing.y);
    else if (inserted <= 9)
        size = wxSize(3 * spacing.x + 10, 3 * spacing.y);
    else
        size = wxSize(4 * spacing.x + 25, 3 * spacing.y);
    size.y += 5;
    // Makes this the list's minimum size too, which the sizer's Fit in the constructor relies on.
    m_list->SetInitialSize(size);
    m_list->Arrange(wxLIST_ALIGN_LEFT);
}

// The types come in the order of the rows shown, sorted by label, and not in the order of
// m_allowed.
std::vector<wxString> AskNewTypeDialog::GetListedTypes() const
{
    std::vector<wxString> types;
    for (int i = 0; i < m_list->GetItemCount(); ++i)
    {
        const long p = static_cast<long>(m_list->GetItemData(i));
        types.push_back(wxString::FromUTF8(m_allowed[static_cast<size_t>(p)]));
    }
    return types;
}

// Fills all result fields from one position, so that type, versions and picture belong together. A
// position outside m_allowed leaves the earlier choice as it is.
void AskNewTypeDialog::Choose(long position)
{
    if (position < 0 || static_cast<size_t>(position) >= m_allowed.size())
        return;
    m_moduleType = wxString::FromUTF8(m_allowed[static_cast<size_t>(position)]);
    m_moduleVersion = ProjectFactory::GetModuleVersion(m_moduleType);
    m_masterVersion = MasterDatabase::GetMasterVersion();
    const int icon = m_iconOfPosition[static_cast<size_t>(position)];
    // An icon index of -1 gives an empty image instead of a lookup in the image list.
    m_moduleImage = icon >= 0 ? m_imageList->GetBitmap(icon).ConvertToImage() : wxImage();
}

void AskNewTypeDialog::OnModuleSelected(wxListEvent& event)
{
    // An exception must not escape into the toolkit's event loop, so a failure while reading the
    // versions is logged here.
    try
    {
        // The item's own data: the event's copy may be taken before a sorted insert settled.
        if (event.GetIndex() >= 0 && event.GetIndex() < m_list->GetItemCount())
            Choose(static_cast<long>(m_list->GetItemData(event.GetIndex())));
    }
    catch (const std::exception& e)
    {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

void AskNewTypeDialog::OnOkClick(wxCommandEvent&)
{
    // OK with nothing selected counts as Cancel, so a caller that gets wxID_OK can rely on a type
    // being set.
    EndModal(m_moduleType.empty() ? wxID_CANCEL : wxID_OK);
}
