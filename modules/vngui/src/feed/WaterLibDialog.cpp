/*
 * Keeps a library of water analyses: it stores a project's feed water into the user's part, and it
 * browses, deletes and takes over waters in a dialog. Storing runs from checking the place and
 * source, over the question about a duplicate, to one transaction that writes country, water and
 * values. In the dialog a tree node fills m_waters, the list shows m_waters, and a selected row
 * loads its analysis into m_liquid. The caller's liquid receives those values when the dialog has
 * closed with the use confirmed. The built-in entries come from MasterDatabase and the user's own
 * from ProjectDatabase, so a user-entry flag travels with nodes and rows.
 */
#include <vngui/feed/WaterLibDialog.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>

#include <vnproject/DetailList.h>

#include <vncore/NumberConverter.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace {
const int ID_TREE = 6001;
const int ID_WATER_LIST = 6002;
const int ID_USE = 6003;
const int ID_TREE_DELETE = 6006;
const int ID_LIST_DELETE = 6007;
// The text form of a zero number. SaveLiquid compares a detail's text with it, so it has to match
// character for character what GetValueAsString gives for zero.
const wxString kZeroNumber = "0.00000000000000E+000";

wxString Tr(const wxString& text)
{
    return gui_utils::Translate(text);
}

// Database texts are UTF-8. Bytes that are not valid UTF-8 come back as an empty string, not as
// garbled text.
wxString FromDb(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Holds the replacement for the message box. The static lives inside the function, so it is made
// on first use and does not depend on the order in which other statics start. While it is empty,
// AskUser shows the toolkit's own box.
WaterLibDialog::MessageBoxFunction& MessageBoxHook()
{
    static WaterLibDialog::MessageBoxFunction function;
    return function;
}

// The questions and messages of the dialog go through here. A replacement function must answer
// with the values of wxMessageBox, since callers compare the result with wxYES.
int AskUser(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (const auto& f = MessageBoxHook())
        return f(text, caption, style, parent);
    return wxMessageBox(text, caption, style, parent);
}

// The liquid holds a country code, while the user library finds its countries by name. A liquid
// without the detail is looked up with an empty code.
std::string CountryName(LiquidData* liquid)
{
    const DetailData* code = liquid->FindDetail("liquid/country");
    return MasterDatabase::GetCountry(code ? code->GetStdStringValue() : std::string());
}

// The user waters of a country, place and water source. Place and source match apart from the
// case of ASCII letters and nothing else: the rows are checked again here, so that "%" or "_"
// in a typed place never matches other waters.
std::vector<DBObjects::WaterLibWater> UserWaters(int countryId, const wxString& place, const wxString& source)
{
    // The database narrows the rows down and the check below decides, so a looser match in the
    // query does no harm.
    auto waters = ProjectDatabase::WaterLib_GetUserWatersByValues(countryId, place.utf8_string(),
                                                                  source.utf8_string(), -1);
    // Compares the UTF-8 bytes of both texts. Because both ends are given to std::equal, texts of
    // different length differ: "Well" does not match "Well 2". "WELL" matches "well", but letters
    // outside ASCII keep their case, because their bytes lie outside 'A' to 'Z'.
    auto sameText = [](const std::string& stored, const wxString& given) {
        const std::string g = given.utf8_string();
        return std::equal(stored.begin(), stored.end(), g.begin(), g.end(), [](char a, char b) {
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
    };
    waters.erase(std::remove_if(waters.begin(), waters.end(),
                                [&](const DBObjects::WaterLibWater& w) {
                                    return !sameText(w.place, place) || !sameText(w.name, source);
                                }),
                 waters.end());
    return waters;
}

// A missing detail reads the same as an empty one, so callers need a single test for "not given".
wxString StringValue(LiquidData* liquid, const char* key)
{
    const DetailData* d = liquid->FindDetail(key);
    return d ? d->GetStringValue() : wxString();
}
} // namespace

void WaterLibDialog::SetMessageBoxFunction(MessageBoxFunction function)
{
    // Replaces the function for all dialogs, as the hook is shared. Handing in an empty function
    // brings the toolkit's message box back.
    MessageBoxHook() = std::move(function);
}

// --- Storing into the user library ---------------------------------------------------------

bool WaterLibDialog::SaveLiquidData(LiquidData* liquid)
{
    // The null test has to come first, because LiquidIsSaveable reads the liquid. That call also
    // tells the user what is missing, so nothing more is reported here.
    if (!liquid || !LiquidIsSaveable(liquid))
        return false;
    if (CheckDuplicate(liquid)) {
        // No is the default button, so pressing Enter by habit keeps the stored analysis. The
        // boxes of the saving steps have no parent window, and so saving also works on an object
        // made with the logger alone, which has no window.
        const int answer = AskUser(Tr("Analysis already exists. Do you want to overwrite the existing analysis?"),
                                   Tr("Duplicate"), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, nullptr);
        if (answer != wxYES)
            return false;
    }
    if (!SaveLiquid(liquid)) {
        AskUser(Tr("The analysis could not be saved to the water library."), Tr("Error"), wxOK | wxICON_ERROR,
                nullptr);
        return false;
    }
    AskUser(Tr("Analysis saved to water library"), Tr("Success"), wxOK, nullptr);
    return true;
}

// Reads both values before reporting, so that one message names everything missing instead of
// sending the user back twice. When both are given, DisplaySaveErrors returns without a message.
bool WaterLibDialog::LiquidIsSaveable(LiquidData* liquid)
{
    const bool place = !StringValue(liquid, "liquid/place").empty();
    const bool source = !StringValue(liquid, "liquid/water.source").empty();
    DisplaySaveErrors(place, source);
    return place && source;
}

// Lists the missing values one to a line. With a place but no source, for example, the list holds
// "Water source" alone.
void WaterLibDialog::DisplaySaveErrors(bool placeGiven, bool waterSourceGiven)
{
    if (placeGiven && waterSourceGiven)
        return;
    wxString list;
    if (!placeGiven)
        list += Tr("Place") + "\n";
    if (!waterSourceGiven)
        list += Tr("Water source") + "\n";
    AskUser(Tr("Please enter these values before saving to water library:") + "\n\n" + list,
            Tr("Analysis could not be saved"), wxOK | wxICON_ERROR, nullptr);
}

// Uses the same match as SaveWater, so the water the user agrees to overwrite is one that
// SaveWater will find again. A change to the match belongs in UserWaters, where both follow it. A
// country whose id is not positive is looked up as 0.
bool WaterLibDialog::CheckDuplicate(LiquidData* liquid)
{
    const DBObjects::WaterLibCountry country = ProjectDatabase::WaterLib_GetUserCountry(CountryName(liquid));
    const int countryId = country.id > 0 ? country.id : 0;
    return !UserWaters(countryId, StringValue(liquid, "liquid/place"), StringValue(liquid, "liquid/water.source"))
                .empty();
}

// Writes the whole liquid under one water id. The transaction is opened before the first write,
// and each early return leaves it without a commit.
bool WaterLibDialog::SaveLiquid(LiquidData* liquid)
{
    wxBusyCursor busy;
    // Country, water and values take effect together: a refused write undoes the whole save, so
    // a water that was overwritten keeps its earlier analysis and a new one is not left half made.
    ProjectDatabase::Transaction transaction;
    const long countryId = SaveCountry(FromDb(CountryName(liquid)));
    if (countryId == -1)
        return false;
    // The water row needs the id of its country, and the values need the id of the water, hence
    // this order of the three steps.
    const long waterId =
        SaveWater(countryId, StringValue(liquid, "liquid/place"), StringValue(liquid, "liquid/water.source"));
    if (waterId == -1)
        return false;
    const DetailList& details = liquid->GetDetails();
    for (auto it = details.Begin(); it != details.End(); ++it) {
        const DetailData& detail = it->second;
        const wxString value = detail.GetValueAsString();
        // A number that is zero is not stored (whole numbers and flags are).
        if (value == kZeroNumber || (detail.IsDouble() && detail.GetDoubleValue() == 0.0))
            continue;
        const wxString key = detail.GetName();
        const wxString group = detail.GetClass();
        wxString unit = detail.GetUnit();
        // The unit of an entered value is a choice of the user, kept in a detail of its own next
        // to it. For "ca.orig" in the group "liquid" the unit is the text of "liquid/ca.unit";
        // without such a detail the unit is stored empty.
        if (key.Contains(".orig")) {
            wxString unitKey = key;
            unitKey.Replace(".orig", ".unit");
            const DetailData* sibling = details.TryGetDetail(group + "/" + unitKey);
            unit = sibling ? sibling->GetStringValue() : wxString();
        }
        // The first value the database refuses ends the save, as a partly stored analysis would
        // look complete when read back.
        if (!ProjectDatabase::WaterLib_SaveUserLiquidDetail(static_cast<int>(waterId), key.utf8_string(),
                                                            group.utf8_string(), BuildDetailLabel(key).utf8_string(),
                                                            value.utf8_string(), unit.utf8_string()))
            return false;
    }
    // Reached when no write was refused. Any new step that writes must stand before this line to
    // be undone together with the others.
    transaction.Commit();
    return true;
}

// Gives the id of the country with this name, adding it when the user library does not have it
// yet. The lookup reports "not found" as -1, and -1 is also what this method returns on failure,
// so callers test for that value.
long WaterLibDialog::SaveCountry(const wxString& country)
{
    const DBObjects::WaterLibCountry found = ProjectDatabase::WaterLib_GetUserCountry(country.utf8_string());
    if (found.id != -1)
        return found.id;
    const int id = ProjectDatabase::GetNextWaterLibCountryId();
    // A country the database refused holds no water: saying the analysis was saved would be untrue.
    if (!ProjectDatabase::WaterLib_SaveUserCountry(id, country.utf8_string()))
        return -1;
    return id;
}

// An existing water is reused with its id, which makes the save an overwrite; otherwise a new row
// is added. If several rows match, the first one is taken. A result of -1 means that the database
// refused the new row.
long WaterLibDialog::SaveWater(long countryId, const wxString& place, const wxString& waterSource)
{
    const auto waters = UserWaters(static_cast<int>(countryId), place, waterSource);
    if (!waters.empty())
        return waters.front().id;
    const int id = ProjectDatabase::GetNextWaterLibWatersId();
    if (!ProjectDatabase::WaterLib_SaveUserWater(id, static_cast<int>(countryId), place.utf8_string(),
                                                 waterSource.utf8_string()))
        return -1;
    return id;
}

// The label stored with a value, in untranslated English; it is translated when the analysis is
// shown. An empty label keeps a value out of the table of details, though it is still loaded (see
// FillDetailList).
wxString WaterLibDialog::BuildDetailLabel(const wxString& key)
{
    // Entered ion values are named after their ion: "ca.orig" becomes "ca" and is looked up among
    // the ions. "temp.orig" is no ion and is kept out of that lookup; it matches none of the names
    // below either and gets an empty label.
    if (key.EndsWith("orig") && !key.Contains("temp")) {
        wxString ion = key;
        ion.Replace(".orig", "");
        const auto ions = MasterDatabase::GetIons(ion.utf8_string(), "%", "%");
        return ions.empty() ? wxString() : FromDb(ions.front().ionname);
    }
    if (key == "ph")
        return "pH";
    if (key == "temp")
        return "Temperature";
    if (key == "turbidity")
        return "Turbidity";
    if (key == "fe.total")
        return "Fe (total)";
    if (key == "cl.free")
        return "Free chlorine";
    // These short names are their own labels in capitals, for example "tds" gives "TDS".
    if (key == "toc" || key == "tds" || key == "tss" || key == "sdi" || key == "h2s")
        return key.Upper();
    return wxString();
}

// --- The dialog -----------------------------------------------------------------------------

WaterLibDialog::WaterLibDialog(const LoggerRef& logger) : m_logger(logger) {}

// The controls must exist before the tree is filled, since InitDataTree works on m_tree.
WaterLibDialog::WaterLibDialog(const LoggerRef& logger, wxWindow* parent, int id, const wxPoint& pos)
    : m_logger(logger)
{
    wxDialog::Create(parent, id, Tr("Water library"), pos, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    CreateControls();
    BindEvents();
    InitDataTree();
}

WaterLibDialog::~WaterLibDialog() = default;

// The index counts country, place, water source, water type, comments, sampling date. This differs
// from the order on the screen, where the sampling date stands before the comments. An index
// outside 0 to 5, or a label that was not made, gives an empty string.
wxString WaterLibDialog::GetInformationLabel(int index) const
{
    const wxStaticText* labels[] = {m_countryValue,       m_placeValue,    m_waterSourceValue,
                                    m_waterTypeValue,     m_commentsValue, m_samplingDateValue};
    if (index < 0 || index >= 6 || !labels[index])
        return wxString();
    return labels[index]->GetLabel();
}

void WaterLibDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    m_tree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, wxSize(200, 300),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    row->Add(m_tree, 0, wxEXPAND | wxALL, 10);
    m_waterList = new wxListCtrl(this, ID_WATER_LIST, wxDefaultPosition, wxSize(375, 300),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    m_waterList->AppendColumn(Tr("Country"), wxLIST_FORMAT_LEFT);
    m_waterList->AppendColumn(Tr("Place"), wxLIST_FORMAT_LEFT);
    m_waterList->AppendColumn(Tr("Water source"), wxLIST_FORMAT_LEFT);
    m_waterList->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    row->Add(m_waterList, 0, wxEXPAND | wxALL, 10);

    // Everything within the box is made as a child of GetStaticBox(), not of the dialog, as the
    // toolkit expects for the contents of a static box.
    m_detailsSizer = new wxStaticBoxSizer(wxHORIZONTAL, this, Tr("Details"));
    top->Add(m_detailsSizer, 0, wxEXPAND | wxALL, 10);
    auto* info = new wxBoxSizer(wxVERTICAL);
    m_detailsSizer->Add(info, 0, wxEXPAND);
    // This array and the captions below belong together by position. A new entry needs a place in
    // both and a higher count in the loop.
    wxStaticText** values[] = {&m_countryValue,    &m_placeValue,        &m_waterSourceValue,
                               &m_waterTypeValue,  &m_samplingDateValue, &m_commentsValue};
    const char* captions[] = {"Country", "Place", "Water source", "Water type", "Date of sampling", "Comments"};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new wxStaticText(m_detailsSizer->GetStaticBox(), wxID_STATIC, Tr(captions[i]));
        wxFont bold = caption->GetFont();
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        caption->SetFont(bold);
        info->Add(caption, 0, wxTOP, 10);
        *values[i] = new wxStaticText(m_detailsSizer->GetStaticBox(), wxID_STATIC, "-");
        info->Add(*values[i], 0);
    }
    m_detailsSizer->AddStretchSpacer();
    m_detailList = new wxListCtrl(m_detailsSizer->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(300, 250),
                                  wxLC_REPORT);
    m_detailList->AppendColumn(Tr("Name"));
    m_detailList->AppendColumn(Tr("Value"));
    m_detailList->AppendColumn(Tr("Unit"));
    m_detailList->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    m_detailsSizer->Add(m_detailList, 0, wxEXPAND | wxALL, 10);

    m_useButton = new wxButton(this, ID_USE, Tr("Use current selection as feed water"));
    // There is nothing to use yet. SelectWaterRow enables the button once an analysis is loaded.
    m_useButton->Disable();
    top->Add(m_useButton, 0, wxEXPAND | wxALL, 10);
    // Comes last, because the least size of the dialog is worked out from the controls already in
    // the sizers.
    top->SetSizeHints(this);
}

// The tree and the list have separate menu commands for deleting, so each handler knows whether
// m_menuNode or m_menuRow holds its target.
void WaterLibDialog::BindEvents()
{
    Bind(wxEVT_TREE_SEL_CHANGED, &WaterLibDialog::OnTreeItemSelected, this, ID_TREE);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &WaterLibDialog::OnTreeItemRClicked, this, ID_TREE);
    Bind(wxEVT_TREE_KEY_DOWN, &WaterLibDialog::OnKeyDownTree, this, ID_TREE);
    Bind(wxEVT_BUTTON, &WaterLibDialog::OnUseSelectedClick, this, ID_USE);
    Bind(wxEVT_LIST_ITEM_SELECTED, &WaterLibDialog::OnListItemSelected, this, ID_WATER_LIST);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &WaterLibDialog::OnListItemRClicked, this, ID_WATER_LIST);
    Bind(wxEVT_LIST_COL_CLICK, &WaterLibDialog::OnColumnClick, this, ID_WATER_LIST);
    Bind(wxEVT_LIST_KEY_DOWN, &WaterLibDialog::OnKeyDownList, this, ID_WATER_LIST);
    Bind(wxEVT_MENU, &WaterLibDialog::OnTreeItemDelete, this, ID_TREE_DELETE);
    Bind(wxEVT_MENU, &WaterLibDialog::OnListItemDelete, this, ID_LIST_DELETE);
}

// Builds two levels under the root: categories (level 1) and their countries (level 3), first
// those of the master database, then the user's. The tree owns the data objects and deletes them
// with their nodes. The root carries no data, which the other methods rely on to tell it from an
// entry.
void WaterLibDialog::InitDataTree()
{
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(Tr("Library"));
    for (const auto& category : MasterDatabase::WaterLib_GetCategories()) {
        const wxTreeItemId node = m_tree->AppendItem(root, Tr(FromDb(category.category)), -1, -1,
                                                     new WaterLibTreeItemData(category.id, 1, category.userEntry));
        for (const auto& country : MasterDatabase::WaterLib_GetCountries(category.id))
            m_tree->AppendItem(node, Tr(FromDb(country.country)), -1, -1,
                               new WaterLibTreeItemData(country.id, 3, country.userEntry == 1));
    }
    for (const auto& category : ProjectDatabase::WaterLib_GetUserCategories()) {
        const wxTreeItemId node = m_tree->AppendItem(root, Tr(FromDb(category.category)), -1, -1,
                                                     new WaterLibTreeItemData(category.id, 1, category.userEntry));
        for (const auto& country : ProjectDatabase::WaterLib_GetUserCountries(category.id))
            m_tree->AppendItem(node, Tr(FromDb(country.country)), -1, -1,
                               new WaterLibTreeItemData(country.id, 3, country.userEntry == 1));
    }
    m_tree->Expand(root);
}

// Collects the ids from the chosen node upwards, so the most specific comes first: a country 12 in
// category 3 gives {12, 3}, the category itself {3}.
void WaterLibDialog::SelectTreeNode(const wxTreeItemId& item)
{
    if (!item.IsOk() || item == m_tree->GetRootItem())
        return;
    std::vector<int32_t> ids;
    bool userEntry = false;
    for (wxTreeItemId node = item; node.IsOk(); node = m_tree->GetItemParent(node)) {
        if (auto* data = dynamic_cast<WaterLibTreeItemData*>(m_tree->GetItemData(node))) {
            ids.push_back(data->m_id);
            // Overwritten on each step up, so the category decides in the end which database is
            // asked.
            userEntry = data->m_userEntry;
        }
    }
    if (userEntry)
        FillWaterList(ProjectDatabase::WaterLib_GetUserWatersByCriteria(std::vector<int>(ids.begin(), ids.end())));
    else
        FillWaterList(MasterDatabase::WaterLib_GetWatersByCriteria(ids));
    // Sorting comes before showing, because the view copies m_waters in the order it finds them.
    SortWaterListbyColumn(0);
    FillWaterListView();
}

// Replaces the rows behind the list without touching the control; FillWaterListView has to follow.
// The sort direction starts again at ascending for each new set.
void WaterLibDialog::FillWaterList(const std::vector<DBObjects::WaterLibWater>& waters)
{
    m_waters.clear();
    for (const auto& w : waters) {
        WaterLibListViewItem entry;
        entry.m_userEntry = w.userEntry == 1;
        entry.m_country = FromDb(w.country);
        entry.m_place = FromDb(w.place);
        entry.m_waterSource = FromDb(w.name);
        entry.m_id = w.id;
        m_waters.push_back(entry);
    }
    m_sortAscending = true;
}

void WaterLibDialog::FillWaterListView()
{
    wxWindowUpdateLocker freeze(this);
    m_waterList->DeleteAllItems();
    long row = 0;
    for (const WaterLibListViewItem& w : m_waters) {
        const long index = m_waterList->InsertItem(row++, Tr(w.m_country));
        m_waterList->SetItem(index, 1, Tr(w.m_place));
        m_waterList->SetItem(index, 2, Tr(w.m_waterSource));
        // The id ties the row to its water. Sorting changes the row numbers, so rows are traced
        // back through this id and not by their position in m_waters.
        m_waterList->SetItemData(index, w.m_id);
    }
    for (int c = 0; c < 3; ++c)
        m_waterList->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
}

// Sorts m_waters alone and then turns the direction round for the next call. SelectTreeNode uses
// up the ascending turn on the country column, so the first click on a header sorts descending and
// the second ascending.
void WaterLibDialog::SortWaterListbyColumn(int column)
{
    auto field = [column](const WaterLibListViewItem& w) -> const wxString& {
        return column == 0 ? w.m_country : (column == 1 ? w.m_place : w.m_waterSource);
    };
    if (column >= 0 && column <= 2) {
        const bool ascending = m_sortAscending;
        // The sort is stable: rows that are equal in this column keep their former order. Sorting
        // by place and then by country leaves the places ordered within each country.
        std::stable_sort(m_waters.begin(), m_waters.end(),
                         [&](const WaterLibListViewItem& a, const WaterLibListViewItem& b) {
                             const int c = field(a).compare(field(b));
                             return ascending ? c < 0 : c > 0;
                         });
    }
    m_sortAscending = !m_sortAscending;
}

void WaterLibDialog::SortByColumn(int column)
{
    SortWaterListbyColumn(column);
    FillWaterListView();
}

// The pointer leads into m_waters and is valid until the vector is next refilled, sorted or
// shortened. One filling comes from a single database, so ids of master and user waters do not
// meet in the list.
const WaterLibListViewItem* WaterLibDialog::FindEntry(int32_t id) const
{
    for (const WaterLibListViewItem& w : m_waters)
        if (w.m_id == id)
            return &w;
    return nullptr;
}

// Loads the analysis of a row into a new m_liquid and shows it.
void WaterLibDialog::SelectWaterRow(long row)
{
    if (row < 0 || row >= m_waterList->GetItemCount())
        return;
    wxWindowUpdateLocker freeze(this);
    // A new liquid for each selection keeps values of the water shown before from staying behind
    // where the new one has none. Its group must be loaded before the rows are read, since
    // FillDetailList skips names it does not find there.
    m_liquid = std::make_unique<LiquidData>(m_logger);
    m_liquid->GetDetails().LoadGroup("BASE", "liquid");
    m_detailList->DeleteAllItems();
    const int32_t id = static_cast<int32_t>(m_waterList->GetItemData(row));
    const WaterLibListViewItem* entry = FindEntry(id);
    // The entry's flag chooses the database, as an id has a meaning only within its own.
    const auto rows = entry && entry->m_userEntry ? ProjectDatabase::WaterLib_GetUserAnalysisById(id)
                                                  : MasterDatabase::WaterLib_GetAnalysisById(id);
    for (const auto& r : rows)
        FillDetailList(r.name, Tr(FromDb(r.label)), Tr(FromDb(r.value)), r.unit);
    m_detailList->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);

    const DetailData* type = m_liquid->GetDetails().TryGetDetail("liquid/water.type");
    const wxString waterType =
        type ? FromDb(MasterDatabase::GetWaterTypeDescription(type->GetStdStringValue())) : wxString();
    const DetailData* comments = m_liquid->GetDetails().TryGetDetail("liquid/comments");
    const DetailData* date = m_liquid->GetDetails().TryGetDetail("liquid/sampling.date");
    SetGeneralInformationLabels(m_waterList->GetItemText(row, 0), m_waterList->GetItemText(row, 1),
                                m_waterList->GetItemText(row, 2), waterType,
                                comments ? comments->GetValueAsString() : wxString(),
                                date ? date->GetValueAsString() : wxString());
    m_useButton->Enable();
}

// Takes one stored value into m_liquid and, if it has a label, into the table. Zeros and names
// unknown to the liquid are left out of both.
void WaterLibDialog::FillDetailList(const std::string& name, const wxString& label, wxString value,
                                    const std::string& unit)
{
    if (value == "0" || value == "0.0")
        return;
    DetailData* detail = m_liquid->GetDetails().TryGetDetail(FromDb(name));
    if (!detail)
        return;
    // Set before the label is tested, so that values without a label, which get no row of their
    // own, still reach the liquid and are handed over with it.
    detail->SetValueFromString(value);
    if (label.empty() || label == "-")
        return;
    const long index = m_detailList->InsertItem(m_detailList->GetItemCount(), label);
    wxString shown = value;
    const char dec = gui_utils::GetDecimalSeparator();
    // Texts with a point are the candidates for number formatting; a "7" is shown as it is. The
    // number is read from the untouched value, because ToCDouble expects a point whatever
    // separator the user has: "7.25" is parsed as 7.25 even when "7,25" is to be shown.
    if (shown.Replace(".", wxString(dec)) > 0) {
        double number = 0.0;
        if (value.ToCDouble(&number))
            shown = wxString::FromUTF8(NumberConverter::GetGroupingInstance(dec, gui_utils::GetGroupSeparator())
                                           .FormatFixed(number, 4, true));
    }
    m_detailList->SetItem(index, 1, shown);
    m_detailList->SetItem(index, 2, FromDb(unit));
}

void WaterLibDialog::SetGeneralInformationLabels(const wxString& country, const wxString& place,
                                                 const wxString& waterSource, const wxString& waterType,
                                                 const wxString& comments, const wxString& date)
{
    m_countryValue->SetLabel(Tr(country));
    m_placeValue->SetLabel(Tr(place));
    m_waterSourceValue->SetLabel(Tr(waterSource));
    m_waterTypeValue->SetLabel(Tr(waterType));
    m_commentsValue->SetLabel(Tr(comments));
    m_samplingDateValue->SetLabel(Tr(date));
}

// Puts back the "-" with which the labels were made.
void WaterLibDialog::ClearDetails()
{
    m_detailList->DeleteAllItems();
    for (wxStaticText* l : {m_countryValue, m_placeValue, m_waterSourceValue, m_waterTypeValue, m_commentsValue,
                            m_samplingDateValue})
        l->SetLabel("-");
}

bool WaterLibDialog::ShowDeleteConfirmation()
{
    return AskUser(Tr("Do you really want to delete the selected entry?"), Tr("Confirm"),
                   wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, this) == wxYES;
}

// A row whose id is not found in m_waters counts as no user entry and so cannot be deleted.
bool WaterLibDialog::ListItemIsUserEntry(const wxListItem& item) const
{
    const WaterLibListViewItem* entry = FindEntry(static_cast<int32_t>(m_waterList->GetItemData(item.GetId())));
    return entry && entry->m_userEntry;
}

// Level 2 and above leaves out the categories, so of the nodes InitDataTree makes, the user's
// countries alone can be removed.
bool WaterLibDialog::TreeNodeisUserEntry(const wxTreeItemId& item) const
{
    auto* data = item.IsOk() ? dynamic_cast<WaterLibTreeItemData*>(m_tree->GetItemData(item)) : nullptr;
    return data && data->m_userEntry && data->m_level >= 2;
}

// Tests the row and its origin itself, since the Delete key comes here without passing the menu
// that greys out "Remove". A row of -1, meaning none, ends at the first test.
void WaterLibDialog::DeleteWaterRow(long row)
{
    if (row < 0 || row >= m_waterList->GetItemCount())
        return;
    wxListItem item;
    item.SetId(row);
    if (!ListItemIsUserEntry(item) || !ShowDeleteConfirmation())
        return;
    // Read before the row is deleted; afterwards the same row number would belong to the next
    // water.
    const int32_t id = static_cast<int32_t>(m_waterList->GetItemData(row));
    if (!ProjectDatabase::WaterLib_DeleteUserWater(id))
        return;
    wxWindowUpdateLocker freeze(this);
    m_waterList->DeleteItem(row);
    // The entry leaves m_waters as well, or the next sort would bring the deleted row back into
    // the view.
    m_waters.erase(std::remove_if(m_waters.begin(), m_waters.end(),
                                  [id](const WaterLibListViewItem& w) { return w.m_id == id; }),
                   m_waters.end());
    ClearDetails();
}

void WaterLibDialog::DeleteTreeNode(const wxTreeItemId& item)
{
    if (!item.IsOk() || item == m_tree->GetRootItem() || !TreeNodeisUserEntry(item) || !ShowDeleteConfirmation())
        return;
    auto* data = dynamic_cast<WaterLibTreeItemData*>(m_tree->GetItemData(item));
    // The id can be taken for a country's because TreeNodeisUserEntry has already turned
    // categories away. The node stays in the tree if the database refuses.
    if (!ProjectDatabase::WaterLib_DeleteUserCountry(data->m_id))
        return;
    wxWindowUpdateLocker freeze(this);
    m_tree->Delete(item);
}

// Returns whether the user confirmed the use. The given liquid stays untouched while the dialog is
// open and also when it is closed in another way.
bool WaterLibDialog::SelectLiquidData(LiquidData* liquid)
{
    gui_utils::ShowModal(*this);
    if (m_useSelected && m_liquid && liquid)
        liquid->GetDetails().CopyValues(m_liquid->GetDetails());
    return m_useSelected;
}

void WaterLibDialog::OnTreeItemSelected(wxTreeEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnTreeItemSelected", [&] { SelectTreeNode(event.GetItem()); });
}

void WaterLibDialog::OnTreeItemRClicked(wxTreeEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnTreeItemRClicked", [&] {
        if (!event.GetItem().IsOk() || event.GetItem() == m_tree->GetRootItem())
            return;
        // Kept in a member because the menu command arrives in a handler of its own, whose event
        // does not name the node.
        m_menuNode = event.GetItem();
        wxMenu menu;
        wxMenuItem* remove = new wxMenuItem(&menu, ID_TREE_DELETE, Tr("Remove"));
        wxBitmap bitmap = ImageLoader::LoadBitmapResource("icons/i16/delete.png");
        if (bitmap.IsOk())
            remove->SetBitmap(bitmap);
        menu.Append(remove);
        remove->Enable(TreeNodeisUserEntry(m_menuNode));
        PopupMenu(&menu);
    });
}

void WaterLibDialog::OnKeyDownTree(wxTreeEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnKeyDownTree", [&] {
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteTreeNode(m_tree->GetSelection());
    });
}

// Either answer closes the dialog; Yes alone sets the flag that SelectLiquidData reads. The
// decision travels by that flag and not by the modal result, which is wxID_CLOSE in both cases.
void WaterLibDialog::OnUseSelectedClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterLibDialog::OnUseSelectedClick", [&] {
        const int answer = AskUser(Tr("Overwrite current water analysis?"), Tr("Confirm"),
                                   wxYES_NO | wxNO_DEFAULT, this);
        if (answer == wxYES)
            m_useSelected = true;
        // EndModal is allowed only while the dialog runs modally; shown in any other way it is
        // closed like a plain window.
        if (IsModal())
            EndModal(wxID_CLOSE);
        else
            Close();
    });
}

void WaterLibDialog::OnListItemSelected(wxListEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnListItemSelected", [&] { SelectWaterRow(event.GetIndex()); });
}

void WaterLibDialog::OnListItemRClicked(wxListEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnListItemRClicked", [&] {
        // Remembered for OnListItemDelete, as m_menuNode is for the tree.
        m_menuRow = event.GetIndex();
        wxMenu menu;
        wxMenuItem* remove = new wxMenuItem(&menu, ID_LIST_DELETE, Tr("Remove"));
        wxBitmap bitmap = ImageLoader::LoadBitmapResource("icons/i16/delete.png");
        if (bitmap.IsOk())
            remove->SetBitmap(bitmap);
        menu.Append(remove);
        wxListItem item;
        item.SetId(m_menuRow);
        remove->Enable(m_menuRow >= 0 && ListItemIsUserEntry(item));
        PopupMenu(&menu);
    });
}

void WaterLibDialog::OnColumnClick(wxListEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnColumnClick", [&] { SortByColumn(event.GetColumn()); });
}

void WaterLibDialog::OnKeyDownList(wxListEvent& event)
{
    gui_utils::GuardHandler("WaterLibDialog::OnKeyDownList", [&] {
        // Takes the row with the focus; without one GetNextItem gives -1, which DeleteWaterRow
        // turns away.
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteWaterRow(m_waterList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    });
}

void WaterLibDialog::OnTreeItemDelete(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterLibDialog::OnTreeItemDelete", [&] { DeleteTreeNode(m_menuNode); });
}

void WaterLibDialog::OnListItemDelete(wxCommandEvent&)
{
    gui_utils::GuardHandler("WaterLibDialog::OnListItemDelete", [&] { DeleteWaterRow(m_menuRow); });
}
