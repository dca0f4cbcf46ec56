#include <vngui/controls/DropDownMenu.h>

#include <wx/ctrlsub.h>
#include <wx/window.h>

#include <cstdlib>
#include <utility>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

namespace drop_down {

#ifdef __WXGTK3__
namespace {

struct List {
    void* data;
    List* next;
    List* prev;
};

// The toolkit's calls, looked up once: the program is not built against the toolkit's own headers.
struct MenuCalls {
    using Menus = List* (*)(void* widget);
    using TypeFromName = unsigned long (*)(const char* name);
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using Model = void* (*)(void* combo);
    using Property = void (*)(void* object, const char* first, ...);
    using Flag = int (*)(void* widget);
    using Children = List* (*)(void* container);
    using FreeList = void (*)(List* list);
    using Child = void* (*)(void* bin);
    using Object = void* (*)(void* object);
    using Reset = void (*)(void* context);
    Menus menus = toolkit::Find<Menus>("gtk_menu_get_for_attach_widget");
    TypeFromName typeFromName = toolkit::Find<TypeFromName>("g_type_from_name");
    TypeOf viewType = toolkit::Find<TypeOf>("gtk_cell_view_get_type");
    IsA isA = toolkit::Find<IsA>("g_type_check_instance_is_a");
    Model model = toolkit::Find<Model>("gtk_combo_box_get_model");
    Property get = toolkit::Find<Property>("g_object_get");
    Property set = toolkit::Find<Property>("g_object_set");
    Flag mapped = toolkit::Find<Flag>("gtk_widget_get_mapped");
    Children children = toolkit::Find<Children>("gtk_container_get_children");
    FreeList freeList = toolkit::Find<FreeList>("g_list_free");
    Child child = toolkit::Find<Child>("gtk_bin_get_child");
    Object ref = toolkit::Find<Object>("g_object_ref");
    Object unref = toolkit::Find<Object>("g_object_unref");
    Reset reset = toolkit::Find<Reset>("gtk_cell_area_context_reset");
    bool Ok() const
    {
        return menus && typeFromName && viewType && isA && model && get && set && mapped && children && freeList &&
               child && ref && unref && reset;
    }
};
const MenuCalls& Calls()
{
    static const MenuCalls calls;
    return calls;
}

// The drop-down's menu of its list's rows and that list, while the menu follows the list and is
// not shown; null for a drop-down whose popup is no such menu.
void* MenuOf(wxWindow* dropDown, void*& list)
{
    const MenuCalls& calls = Calls();
    void* combo = dropDown && calls.Ok() ? dropDown->GetHandle() : nullptr;
    list = combo ? calls.model(combo) : nullptr;
    if (!list)
        return nullptr;
    // The menu of the rows is created by the drop-down (its class exists once there is one).
    const unsigned long rowsMenu = calls.typeFromName("GtkTreeMenu");
    void* menu = nullptr;
    for (List* attached = calls.menus(combo); attached && !menu; attached = attached->next)
        if (rowsMenu && calls.isA(attached->data, rowsMenu))
            menu = attached->data;
    if (!menu || calls.mapped(menu))
        return nullptr;
    void* follows = nullptr;
    calls.get(menu, "model", &follows, nullptr);
    if (follows)
        calls.unref(follows);
    return follows == list ? menu : nullptr;
}

// The sizes the menu's items have seen are forgotten (the list may hold narrower entries now),
// as they are whenever an item is added to the menu row by row.
void ForgetItemSizes(void* menu)
{
    const MenuCalls& calls = Calls();
    List* items = calls.children(menu);
    for (List* item = items; item; item = item->next) {
        void* view = calls.child(item->data);
        if (!view || !calls.isA(view, calls.viewType()))
            continue;
        void* sizes = nullptr;
        calls.get(view, "cell-area-context", &sizes, nullptr);
        if (sizes) {
            calls.reset(sizes);
            calls.unref(sizes);
        }
        break; // the items share one record of sizes
    }
    calls.freeList(items);
}

} // namespace

ListChange::ListChange(wxWindow* dropDown, unsigned entriesBefore, unsigned entriesAfter)
{
    const bool whole = (entriesBefore == 0 && entriesAfter > 1) || (entriesAfter == 0 && entriesBefore > 1);
    void* list = nullptr;
    if (void* menu = whole ? MenuOf(dropDown, list) : nullptr) {
        // Forgotten now too, for a list emptied: its menu then has no item to forget them by.
        ForgetItemSizes(menu);
        m_menu = Calls().ref(menu);
        m_list = Calls().ref(list);
        Calls().set(m_menu, "model", nullptr, nullptr);
    }
}

ListChange::~ListChange()
{
    if (!m_menu)
        return;
    const MenuCalls& calls = Calls();
    calls.set(m_menu, "model", m_list, nullptr);
    ForgetItemSizes(m_menu);
    calls.unref(m_list);
    calls.unref(m_menu);
}

void ReleaseMenu(wxWindow* dropDown)
{
    void* list = nullptr;
    if (void* menu = MenuOf(dropDown, list))
        Calls().set(menu, "model", nullptr, nullptr);
}

namespace {
// The toolkit's calls that watch the picks in a drop-down's menu.
struct PickCalls {
    using Callback = void (*)();
    using Connect = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                      void* destroyData, int flags);
    using Lookup = unsigned (*)(const char* name, unsigned long type);
    using Find = unsigned long (*)(void* instance, int mask, unsigned signal, unsigned detail, void* closure,
                                   void* func, void* data);
    using Disconnect = unsigned (*)(void* instance, int mask, unsigned signal, unsigned detail, void* closure,
                                    void* func, void* data);
    Connect connect = toolkit::Find<Connect>("g_signal_connect_data");
    Lookup lookup = toolkit::Find<Lookup>("g_signal_lookup");
    Find find = toolkit::Find<Find>("g_signal_handler_find");
    Disconnect disconnect = toolkit::Find<Disconnect>("g_signal_handlers_disconnect_matched");
    bool Ok() const { return connect && lookup && find && disconnect && Calls().Ok(); }
};
const PickCalls& Picks()
{
    static const PickCalls calls;
    return calls;
}
constexpr int kMatchData = 1 << 4; // handlers are found by the data they were connected with

// The drop-down's menu of its list's rows; null when its popup is no such menu.
void* RowsMenuOf(wxWindow* dropDown)
{
    const MenuCalls& calls = Calls();
    void* combo = dropDown ? dropDown->GetHandle() : nullptr;
    const unsigned long rowsMenu = combo ? calls.typeFromName("GtkTreeMenu") : 0;
    for (List* attached = rowsMenu ? calls.menus(combo) : nullptr; attached; attached = attached->next)
        if (calls.isA(attached->data, rowsMenu))
            return attached->data;
    return nullptr;
}
} // namespace

RepeatedPicks::RepeatedPicks(wxWindow* dropDown, std::function<void()> tell)
    : m_dropDown(dropDown), m_tell(std::move(tell))
{
    if (Picks().Ok() && dropDown && dropDown->GetHandle())
        Picks().connect(dropDown->GetHandle(), "notify::popup-shown",
                        reinterpret_cast<PickCalls::Callback>(&RepeatedPicks::OnPopupShown), this, nullptr, 0);
}

RepeatedPicks::~RepeatedPicks()
{
    if (!Picks().Ok() || !m_dropDown->GetHandle())
        return;
    Picks().disconnect(m_dropDown->GetHandle(), kMatchData, 0, 0, nullptr, nullptr, this);
    if (void* menu = RowsMenuOf(m_dropDown))
        Picks().disconnect(menu, kMatchData, 0, 0, nullptr, nullptr, this);
}

void RepeatedPicks::OnPopupShown(void* combo, void*, void* self)
{
    auto* picks = static_cast<RepeatedPicks*>(self);
    int shown = 0;
    Calls().get(combo, "popup-shown", &shown, nullptr);
    if (!shown)
        return;
    picks->m_shownAtPopup = static_cast<wxControlWithItems*>(picks->m_dropDown)->GetSelection();
    // The menu may have been made anew since the last popup: it is watched once.
    void* menu = RowsMenuOf(picks->m_dropDown);
    if (menu && Picks().lookup("menu-activate", Calls().typeFromName("GtkTreeMenu")) &&
        !Picks().find(menu, kMatchData, 0, 0, nullptr, nullptr, self))
        Picks().connect(menu, "menu-activate", reinterpret_cast<PickCalls::Callback>(&RepeatedPicks::OnMenuPick),
                        self, nullptr, 0);
}

void RepeatedPicks::OnMenuPick(void*, const char* path, void* self)
{
    auto* picks = static_cast<RepeatedPicks*>(self);
    // The row picked; a pick of another entry than the one shown at the popup was reported by the
    // toolkit as a change.
    char* end = nullptr;
    const long row = path ? std::strtol(path, &end, 10) : -1;
    if (!path || end == path || *end != '\0')
        return;
    if (row >= 0 && row == picks->m_shownAtPopup &&
        static_cast<wxControlWithItems*>(picks->m_dropDown)->GetSelection() == row)
        picks->m_tell();
}

#else

RepeatedPicks::RepeatedPicks(wxWindow*, std::function<void()>) {}

RepeatedPicks::~RepeatedPicks() {}

ListChange::ListChange(wxWindow*, unsigned, unsigned) {}

ListChange::~ListChange() {}

void ReleaseMenu(wxWindow*) {}

#endif

} // namespace drop_down
