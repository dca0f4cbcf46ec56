/*
 * Shows a project as a tree: the root holds the treatment steps, a step holds its pages and, as
 * last child, possibly a waste-water step built the same way. The item data carry the m_flag that
 * unlocks an item: EnablePages sets it, ResetPages clears it on pages, and CanSelectItem reads it
 * for the selection and activation handlers. Titles are kept apart from the shown text:
 * m_stepTitles holds source and translation for Localize, m_fullTitles the whole text of shortened
 * titles. Shortening mostly goes through ScheduleFitTitles and runs after the change that called
 * for it.
 */
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/intl.h>

namespace {
const wxColour kGrey(160, 160, 160);
const wxColour kBlack(0, 0, 0);
constexpr int kMaxItems = 100000; // bound of the walks over a (finite) tree
} // namespace

MetaProjectTreeCtrl::MetaProjectTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxValidator& validator, const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style, validator, name)
{
    Bind(wxEVT_TREE_SEL_CHANGING, &MetaProjectTreeCtrl::OnSelChanging, this);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &MetaProjectTreeCtrl::OnItemActivated, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &MetaProjectTreeCtrl::OnBeginLabelEdit, this);
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &MetaProjectTreeCtrl::OnItemToolTip, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ScheduleFitTitles();
        event.Skip();
    });
    // A renamed step and a step whose pages are shown again get their titles fitted.
    for (const auto& type : {wxEVT_TREE_END_LABEL_EDIT, wxEVT_TREE_ITEM_EXPANDED})
        Bind(type, [this](wxTreeEvent& event) {
            ScheduleFitTitles();
            event.Skip();
        });
}

// Puts a step before all others. It is unlocked at once, since no step precedes it, and the routes
// are renumbered because each later step moves one place down the chain.
wxTreeItemId MetaProjectTreeCtrl::PrependModuleItem(const wxString& text, componentData* data)
{
    data->m_flag = true;
    const wxTreeItemId item = AddStepItem(GetRootItem(), true, text, data);
    const auto names = data->m_value.second ? data->m_value.second->getModulePanelNames() : std::vector<wxString>();
    AppendPageItems(item, names);
    RenumberPaths();
    ScheduleFitTitles();
    return item;
}

wxTreeItemId MetaProjectTreeCtrl::AppendModuleItem(const wxString& text, componentData* data)
{
    const wxTreeItemId root = GetRootItem();
    // This must be read before the new item is added: afterwards the last child of the root would
    // be the new step itself, which has no pages yet.
    data->m_flag = GetChildrenCount(root, false) == 0 ? true : IsLastPageDone(GetLastChild(root));
    const wxTreeItemId item = AddStepItem(root, false, text, data);
    AppendPageItems(item, data->m_value.second ? data->m_value.second->getModulePanelNames() : std::vector<wxString>());
    ScheduleFitTitles();
    return item;
}

wxTreeItemId MetaProjectTreeCtrl::AppendWasteItem(const wxString& text, componentData* data, int n)
{
    const wxTreeItemId owner = GetModuleItem(n);
    if (!owner.IsOk()) {
        // The tree frees only the data of items it holds. Without an owner step no item is made,
        // so the data is freed here, and the caller must not use it again.
        delete data;
        return wxTreeItemId();
    }
    data->m_flag = IsLastPageDone(owner);
    const wxTreeItemId item = AddStepItem(owner, false, text, data);
    AppendPageItems(item, data->m_value.second ? data->m_value.second->getModulePanelNames() : std::vector<wxString>());
    ScheduleFitTitles();
    return item;
}

namespace {
// A step title in the interface language: a module's name (the default title, stored in the
// language it was made in) and the concentrate prefix of a waste-water step are translated.
wxString TranslatedTitle(const wxString& title)
{
    static const char* const kConcentrate = "Concentrate out: ";
    if (title.empty())
        return title;
    wxString rest;
    // Prefix and remainder are looked up separately: "Concentrate out: RO" needs one entry for the
    // prefix and one for RO, not one for the pair.
    if (title.StartsWith(kConcentrate, &rest))
        return wxGetTranslation(kConcentrate) + wxGetTranslation(rest);
    return wxGetTranslation(title);
}
} // namespace

wxTreeItemId MetaProjectTreeCtrl::AddStepItem(const wxTreeItemId& parent, bool first, const wxString& title,
                                              componentData* data)
{
    const wxString shown = TranslatedTitle(title);
    const wxTreeItemId item =
        first ? PrependItem(parent, shown, -1, -1, data) : AppendItem(parent, shown, -1, -1, data);
    // Keeps what was shown for which source, so that TranslateItems can tell a translated title
    // from one the user typed.
    m_stepTitles[item.GetID()] = {title, shown};
    return item;
}

void MetaProjectTreeCtrl::AppendPageItems(const wxTreeItemId& parent, const std::vector<wxString>& pageNames)
{
    for (const wxString& name : pageNames) {
        const wxTreeItemId page = AppendItem(parent, wxGetTranslation(name), -1, -1, new PageItemData(false, name));
        SetItemTextColour(page, kGrey);
    }
    Expand(GetRootItem());
    if (ItemHasChildren(parent))
        Expand(parent);
}

// Unlocks the first n children and leaves the rest as they are. With three pages and a waste-water
// step behind them, n = 3 unlocks the pages and n = 4 the step too.
void MetaProjectTreeCtrl::EnablePages(const wxTreeItemId& item, int n)
{
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(item, cookie);
    // Every child counts, a waste-water step after the pages too: unlocked past the last page,
    // it is reachable.
    for (int i = 0; i < n && child.IsOk(); ++i, child = GetNextChild(item, cookie)) {
        if (PageItemData* page = GetPageData(child))
            page->m_flag = true;
        else if (componentData* step = GetComponentData(child))
            step->m_flag = true;
        SetItemTextColour(child, kBlack);
    }
}

// Locks the pages from start onwards: the children of an item, the item, then its following
// siblings. Only the outermost call goes on to the next step when the siblings run out; inner
// calls return to the level above. Started at the second of three pages of step 0, it locks pages
// two and three, then goes on with the first page of step 1.
void MetaProjectTreeCtrl::ResetSubtree(const wxTreeItemId& start, int depth)
{
    wxTreeItemId item = start;
    for (int guard = 0; item.IsOk() && guard < kMaxItems && depth < 64; ++guard) {
        if (ItemHasChildren(item)) {
            wxTreeItemIdValue cookie;
            ResetSubtree(GetFirstChild(item, cookie), depth + 1);
        }
        // Only pages are locked again; the m_flag of a step stays as it is.
        if (PageItemData* data = GetPageData(item); data && IsPageItem(item)) {
            data->m_flag = false;
            SetItemTextColour(item, kGrey);
        }
        wxTreeItemId next = GetNextSibling(item);
        if (!next.IsOk() && depth == 0) {
            const wxTreeItemId parent = GetItemParent(item);
            const wxTreeItemId parentNext = parent.IsOk() ? GetNextSibling(parent) : wxTreeItemId();
            if (parentNext.IsOk()) {
                wxTreeItemIdValue cookie;
                next = GetFirstChild(parentNext, cookie);
            }
        }
        item = next;
    }
}

// A step as start means all its pages, so the walk begins with its first child; a page without
// children is itself the first one locked.
void MetaProjectTreeCtrl::ResetPages(const wxTreeItemId& start)
{
    if (!start.IsOk())
        return;
    wxTreeItemId first = start;
    if (ItemHasChildren(start)) {
        wxTreeItemIdValue cookie;
        first = GetFirstChild(start, cookie);
    }
    ResetSubtree(first, 0);
}

// True when the last page of the step is unlocked. A step without children, or with a waste-water
// step as its only child, gives false.
bool MetaProjectTreeCtrl::IsLastPageDone(const wxTreeItemId& componentItem) const
{
    if (!componentItem.IsOk() || !ItemHasChildren(componentItem))
        return false;
    // The waste-water step is known by its item data, not by its text: a title the user gave it
    // or one shown in the language switched to need not begin with the concentrate prefix.
    wxTreeItemId last = GetLastChild(componentItem);
    if (GetComponentData(last))
        last = GetPrevSibling(last);
    const PageItemData* data = GetPageData(last);
    return last.IsOk() && IsPageItem(last) && data && data->m_flag;
}

// A page is a leaf below the first level. A waste-water step without pages passes this test as
// well, which is why code that uses the page's flag also asks for PageItemData.
bool MetaProjectTreeCtrl::IsPageItem(const wxTreeItemId& item) const
{
    if (!item.IsOk() || item == GetRootItem())
        return false;
    const wxTreeItemId parent = GetItemParent(item);
    return parent.IsOk() && parent != GetRootItem() && !ItemHasChildren(item);
}

PageItemData* MetaProjectTreeCtrl::GetPageData(const wxTreeItemId& item) const
{
    return item.IsOk() ? dynamic_cast<PageItemData*>(GetItemData(item)) : nullptr;
}

componentData* MetaProjectTreeCtrl::GetComponentData(const wxTreeItemId& item) const
{
    return item.IsOk() ? dynamic_cast<componentData*>(GetItemData(item)) : nullptr;
}

wxTreeItemId MetaProjectTreeCtrl::GetFirstChildItem(const wxTreeItemId& item) const
{
    wxTreeItemIdValue cookie;
    return item.IsOk() ? GetFirstChild(item, cookie) : wxTreeItemId();
}

wxTreeItemId MetaProjectTreeCtrl::GetModuleItem(int n) const
{
    wxTreeItemIdValue cookie;
    wxTreeItemId item = GetFirstChild(GetRootItem(), cookie);
    for (int i = 0; i < n && item.IsOk(); ++i)
        item = GetNextChild(GetRootItem(), cookie);
    return item;
}

wxTreeItemId MetaProjectTreeCtrl::GetLastItemOfModule(int n) const
{
    const wxTreeItemId item = GetModuleItem(n);
    return item.IsOk() ? GetLastChild(item) : wxTreeItemId();
}

// An item may be selected if it is unlocked, comes directly after the current page, is the first
// child of its parent or has children. With page 2 current, page 3 can thus be chosen even while
// it is still locked.
bool MetaProjectTreeCtrl::CanSelectItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    bool done = item == GetRootItem();
    if (IsPageItem(item)) {
        const PageItemData* data = GetPageData(item);
        done = data && data->m_flag;
    } else if (const componentData* data = GetComponentData(item)) {
        done = data->m_flag;
    }
    const wxTreeItemId parent = GetItemParent(item);
    if (done || (m_currentPage.IsOk() && GetPrevSibling(item) == m_currentPage) ||
        (parent.IsOk() && GetFirstChildItem(parent) == item))
        return true;
    return ItemHasChildren(item);
}

// Gives each step its route from the first one: 0 is appended for the way along the product, 1 for
// the branch into the waste water. The first step has the empty route, the third 0, 0 and the
// waste-water step of the second 0, 1.
void MetaProjectTreeCtrl::AssignPaths(const wxTreeItemId& componentItem, const std::vector<int>& route)
{
    // Bounds the recursion, which goes one call deeper for each step of the chain.
    if (route.size() > 1000)
        return;
    if (componentData* data = GetComponentData(componentItem))
        data->m_value.first = route;
    const wxTreeItemId last = GetLastChild(componentItem);
    if (last.IsOk() && GetComponentData(last)) {
        std::vector<int> waste = route;
        waste.push_back(1);
        AssignPaths(last, waste);
    }
    const wxTreeItemId next = GetNextSibling(componentItem);
    if (next.IsOk() && GetComponentData(next)) {
        std::vector<int> product = route;
        product.push_back(0);
        AssignPaths(next, product);
    }
}

void MetaProjectTreeCtrl::RenumberPaths()
{
    const wxTreeItemId first = GetFirstChildItem(GetRootItem());
    if (first.IsOk())
        AssignPaths(first, {});
}

void MetaProjectTreeCtrl::TranslateItems(const wxTreeItemId& start, int depth)
{
    for (wxTreeItemId item = start; item.IsOk() && depth < 64; item = GetNextSibling(item)) {
        const PageItemData* page = IsPageItem(item) ? GetPageData(item) : nullptr;
        // GetTitle gives the whole title even where a shortened one is shown; it must be asked
        // before the entry in m_fullTitles is dropped below.
        wxString source = page ? page->m_value : GetTitle(item);
        if (!page) {
            // The shown text is a translation only if it is still what the last switch showed.
            auto it = m_stepTitles.find(item.GetID());
            if (it != m_stepTitles.end() && it->second.second == source)
                source = it->second.first;
        }
        const wxString shown = page ? wxGetTranslation(source) : TranslatedTitle(source);
        if (!page)
            m_stepTitles[item.GetID()] = {source, shown};
        m_fullTitles.erase(item.GetID());
        SetItemText(item, shown);
        if (ItemHasChildren(item))
            TranslateItems(GetFirstChildItem(item), depth + 1);
    }
}

void MetaProjectTreeCtrl::Localize()
{
    SetItemText(GetRootItem(), _("Project"));
    TranslateItems(GetRootItem(), 0);
    FitTitles();
}

wxString MetaProjectTreeCtrl::GetTitle(const wxTreeItemId& item) const
{
    const auto it = item.IsOk() ? m_fullTitles.find(item.GetID()) : m_fullTitles.end();
    return it != m_fullTitles.end() ? it->second : GetItemText(item);
}

void MetaProjectTreeCtrl::ScheduleFitTitles()
{
    // Several changes in a row cost a single fit: further requests are ignored while one is
    // pending.
    if (m_fitPending)
        return;
    m_fitPending = true;
    // Runs from the event loop, when the tree has finished the current change. The flag is cleared
    // before fitting, so a failure in FitTitles cannot block later requests.
    CallAfter([this] {
        m_fitPending = false;
        gui_utils::GuardHandler("MetaProjectTreeCtrl::FitTitles", [this] { FitTitles(); });
    });
}

// Shortens step titles to the room between their left edge and the right border. It starts from
// the whole title each time, so that titles grow back when the window gets wider.
void MetaProjectTreeCtrl::FitTitles()
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    const int right = GetClientSize().x - FromDIP(4);
    wxClientDC dc(this);
    std::function<void(const wxTreeItemId&, int)> fit = [&](const wxTreeItemId& parent, int depth) {
        wxTreeItemIdValue cookie;
        int count = 0;
        for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk() && depth < 64 && count < kMaxItems;
             item = GetNextChild(parent, cookie), ++count) {
            if (IsPageItem(item))
                continue;
            const wxString whole = GetTitle(item);
            wxRect rect;
            // An item out of sight (its step folded) keeps what it shows until it is shown.
            if (GetBoundingRect(item, rect, true)) {
                const wxFont font = GetItemFont(item).IsOk() ? GetItemFont(item) : GetFont();
                dc.SetFont(font);
                // A right limit of 196 and a left edge of 60 leave 136 pixels: a title 150 wide is
                // cut with an ellipsis, one 130 wide is shown whole.
                const int room = right - rect.GetLeft();
                wxString shown = whole;
                if (room > 0 && dc.GetTextExtent(whole).x > room)
                    shown = wxControl::Ellipsize(whole, dc, wxELLIPSIZE_END, room);
                if (shown == whole)
                    m_fullTitles.erase(item.GetID());
                else
                    m_fullTitles[item.GetID()] = whole;
                if (GetItemText(item) != shown)
                    SetItemText(item, shown);
            }
            if (ItemHasChildren(item))
                fit(item, depth + 1);
        }
    };
    fit(root, 0);
}

void MetaProjectTreeCtrl::OnItemToolTip(wxTreeEvent& event)
{
    // The tree asks for the tip of the item the mouse rests on: a shortened title has its whole
    // text as its tip, every other item none.
    const auto it = event.GetItem().IsOk() ? m_fullTitles.find(event.GetItem().GetID()) : m_fullTitles.end();
    event.SetToolTip(it != m_fullTitles.end() ? it->second : wxString());
}

void MetaProjectTreeCtrl::OnSelChanging(wxTreeEvent& event)
{
    if (event.GetItem().IsOk() && !CanSelectItem(event.GetItem())) {
        event.Veto();
        return;
    }
    event.Skip();
}

void MetaProjectTreeCtrl::OnItemActivated(wxTreeEvent& event)
{
    if (CanSelectItem(event.GetItem()))
        event.Skip();
    else
        event.Veto();
}

// Only steps can be renamed, that is, items with children other than the root; for all others the
// edit is vetoed.
void MetaProjectTreeCtrl::OnBeginLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (item.IsOk() && item != GetRootItem() && ItemHasChildren(item)) {
        // The step is renamed from its whole title, not from the shortened one shown.
        if (const auto it = m_fullTitles.find(item.GetID()); it != m_fullTitles.end()) {
            // Copied first, because erasing the entry destroys the text. The end of the edit
            // schedules a new fit, which shortens the title again if needed.
            const wxString whole = it->second;
            m_fullTitles.erase(it);
            SetItemText(item, whole);
        }
        event.Skip();
    } else {
        event.Veto();
    }
}
