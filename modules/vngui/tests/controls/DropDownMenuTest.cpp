// The program's drop-downs fill and empty their lists as a whole: what they show, hold, measure
// and send must be what a plain drop-down of the toolkit shows, holds, measures and sends after
// the same steps, popup menu included.
#include "GuiTestSupport.h"

#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/app/Events.h>

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace guitest;

namespace {

struct List {
    void* data;
    List* next;
    List* prev;
};

template <typename T>
T Find(const char* name)
{
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

// The toolkit's calls the tests look through.
struct Toolkit {
    using Menus = List* (*)(void*);
    using Children = List* (*)(void*);
    using FreeList = void (*)(List*);
    using Child = void* (*)(void*);
    using Row = void* (*)(void*);
    using Indices = int* (*)(void*);
    using FreePath = void (*)(void*);
    using Flag = int (*)(void*);
    using Size = void (*)(void*, int*, int*);
    using Action = void (*)(void*);
    using Select = void (*)(void*, void*);
    using Activate = void (*)(void*, void*, int);
    using Handler = void (*)(const char*, int, const char*, void*);
    using SetHandler = unsigned (*)(const char*, int, Handler, void*);
    using RemoveHandler = void (*)(const char*, unsigned);
    Menus menus = Find<Menus>("gtk_menu_get_for_attach_widget");
    Children children = Find<Children>("gtk_container_get_children");
    FreeList freeList = Find<FreeList>("g_list_free");
    Child child = Find<Child>("gtk_bin_get_child");
    Row row = Find<Row>("gtk_cell_view_get_displayed_row");
    Indices indices = Find<Indices>("gtk_tree_path_get_indices");
    FreePath freePath = Find<FreePath>("gtk_tree_path_free");
    Flag sensitive = Find<Flag>("gtk_widget_get_sensitive");
    Flag mapped = Find<Flag>("gtk_widget_get_mapped");
    Size width = Find<Size>("gtk_widget_get_preferred_width");
    Size height = Find<Size>("gtk_widget_get_preferred_height");
    Action popup = Find<Action>("gtk_combo_box_popup");
    Action popdown = Find<Action>("gtk_combo_box_popdown");
    Select select = Find<Select>("gtk_menu_shell_select_item");
    Activate activate = Find<Activate>("gtk_menu_shell_activate_item");
    SetHandler setHandler = Find<SetHandler>("g_log_set_handler");
    RemoveHandler removeHandler = Find<RemoveHandler>("g_log_remove_handler");
    bool Ok() const
    {
        return menus && children && freeList && child && row && indices && freePath && sensitive && mapped && width &&
               height && popup && popdown && select && activate && setHandler && removeHandler;
    }
};
const Toolkit& Gtk()
{
    static const Toolkit toolkit;
    return toolkit;
}

void Settle()
{
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
}

// Waits (a few seconds at most) until the drop-down is on the screen: a popup needs its window.
void WaitShown(void* widget)
{
    for (int i = 0; i < 500 && !Gtk().mapped(widget); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}
void WaitShown(wxWindow* dropDown)
{
    WaitShown(dropDown->GetHandle());
}

void* MenuOf(wxWindow* dropDown)
{
    List* attached = Gtk().menus(dropDown->GetHandle());
    return attached ? attached->data : nullptr;
}

// Pops the drop-down's menu up and waits until it shows; a popup on a busy display now and then
// shows nothing or closes again at once, so it is tried again a few times.
bool PopUp(wxWindow* dropDown)
{
    WaitShown(dropDown);
    void* menu = MenuOf(dropDown);
    for (int attempt = 0; menu && attempt < 5; ++attempt) {
        Gtk().popup(dropDown->GetHandle());
        for (int i = 0; i < 100 && !Gtk().mapped(menu); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        if (Gtk().mapped(menu))
            Settle();
        // A popup that the display could not give the pointer to closes again at once.
        if (Gtk().mapped(menu))
            return true;
        Gtk().popdown(dropDown->GetHandle());
        Settle();
    }
    return false;
}

std::vector<void*> ItemsOf(void* menu)
{
    std::vector<void*> items;
    List* children = Gtk().children(menu);
    for (List* c = children; c; c = c->next)
        items.push_back(c->data);
    Gtk().freeList(children);
    return items;
}

// The row of the list a menu item shows (-1 for none, -2 for an item without a row's view).
int RowOf(void* item)
{
    void* view = Gtk().child(item);
    if (!view)
        return -2;
    void* path = Gtk().row(view);
    if (!path)
        return -1;
    const int row = Gtk().indices(path)[0];
    Gtk().freePath(path);
    return row;
}

// What a drop-down shows and holds, as the user and the program see it.
struct Seen {
    std::vector<wxString> entries;
    int selection = wxNOT_FOUND;
    wxSize best;
    int minWidth = 0, natWidth = 0, minHeight = 0, natHeight = 0;
    std::vector<int> menuRows;
    std::vector<int> menuSensitive;
    // The menu's own size while it is popped up (its least height is left out: it follows where
    // the toolkit has scrolled the menu to, and so the moment it is asked).
    int menuWidth = 0, menuNatWidth = 0, menuNatHeight = 0;
    bool operator==(const Seen& o) const
    {
        return entries == o.entries && selection == o.selection && best == o.best && minWidth == o.minWidth &&
               natWidth == o.natWidth && minHeight == o.minHeight && natHeight == o.natHeight &&
               menuRows == o.menuRows && menuSensitive == o.menuSensitive && menuWidth == o.menuWidth &&
               menuNatWidth == o.menuNatWidth && menuNatHeight == o.menuNatHeight;
    }
};
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    out << s.entries.size() << " entries (";
    for (std::size_t i = 0; i < s.entries.size() && i < 3; ++i)
        out << (i ? ", " : "") << s.entries[i].utf8_string();
    out << (s.entries.size() > 3 ? ", ...)" : ")") << " chosen " << s.selection << ", best " << s.best.x << "x"
        << s.best.y << ", toolkit " << s.minWidth << "/" << s.natWidth << " x " << s.minHeight << "/" << s.natHeight
        << ", menu of " << s.menuRows.size() << " items (rows";
    for (std::size_t i = 0; i < s.menuRows.size() && i < 4; ++i)
        out << " " << s.menuRows[i];
    int insensitive = 0;
    for (int flag : s.menuSensitive)
        insensitive += flag ? 0 : 1;
    return out << (s.menuRows.size() > 4 ? " ...)" : ")") << ", " << insensitive << " insensitive, popped up "
               << s.menuWidth << "/" << s.menuNatWidth << " x " << s.menuNatHeight;
}

Seen Look(wxControlWithItems* dropDown)
{
    Seen seen;
    for (unsigned i = 0; i < dropDown->GetCount(); ++i)
        seen.entries.push_back(dropDown->GetString(i));
    seen.selection = dropDown->GetSelection();
    seen.best = dropDown->GetBestSize();
    Gtk().width(dropDown->GetHandle(), &seen.minWidth, &seen.natWidth);
    Gtk().height(dropDown->GetHandle(), &seen.minHeight, &seen.natHeight);
    void* menu = MenuOf(dropDown);
    if (!menu)
        return seen;
    for (void* item : ItemsOf(menu)) {
        seen.menuRows.push_back(RowOf(item));
        seen.menuSensitive.push_back(Gtk().sensitive(item));
    }
    if (dropDown->GetCount() > 0) {
        EXPECT_TRUE(PopUp(dropDown)) << "the menu did not show";
        Gtk().width(menu, &seen.menuWidth, &seen.menuNatWidth);
        int least = 0;
        Gtk().height(menu, &least, &seen.menuNatHeight);
        Gtk().popdown(dropDown->GetHandle());
        Settle();
    }
    return seen;
}

// Picks the entry in the popped up menu as a click or the return key on its item does.
void PickInMenu(wxWindow* dropDown, int entry)
{
    void* menu = MenuOf(dropDown);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PopUp(dropDown)) << "the menu did not show";
    for (void* item : ItemsOf(menu))
        if (RowOf(item) == entry) {
            Gtk().select(menu, item);
            Gtk().activate(menu, item, 1);
        }
    Settle();
}

std::vector<wxString> Texts(const char* pattern, int count)
{
    std::vector<wxString> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(wxString::Format(pattern, i));
    return texts;
}

wxArrayString Array(const std::vector<wxString>& texts)
{
    wxArrayString array;
    for (const wxString& t : texts)
        array.Add(t);
    return array;
}

// One kind of the program's drop-downs: made with entries, given entries by its own call, and
// the plain drop-down of the toolkit it is compared with, given the same by the plain calls.
struct Kind {
    const char* name;
    std::function<wxControlWithItems*(wxWindow*, const std::vector<wxString>&)> make;
    std::function<void(wxControlWithItems*, const std::vector<wxString>&)> set;
    std::function<wxControlWithItems*(wxWindow*, const std::vector<wxString>&)> plain;
    std::function<void(wxControlWithItems*, const std::vector<wxString>&)> plainSet;
    wxEventType picked;
    std::function<void(wxControlWithItems*)> localize;
};

vtChoice::Entries ChoiceEntries(const std::vector<wxString>& texts)
{
    vtChoice::Entries entries;
    for (std::size_t i = 0; i < texts.size(); ++i)
        entries.emplace_back(static_cast<long>(i), texts[i]);
    return entries;
}

std::vector<vtChoiceAdv::Item> AdvItems(const std::vector<wxString>& texts)
{
    std::vector<vtChoiceAdv::Item> items;
    for (std::size_t i = 0; i < texts.size(); ++i)
        items.push_back({wxString::Format("key%zu", i), texts[i]});
    return items;
}

vtChoiceT<wxString, ChoiceDetail>::Entries KeyEntries(const std::vector<wxString>& texts)
{
    vtChoiceT<wxString, ChoiceDetail>::Entries entries;
    for (std::size_t i = 0; i < texts.size(); ++i)
        entries.emplace_back(wxString::Format("key%zu", i), texts[i]);
    return entries;
}

vtAutoComboBox::Entries ComboEntries(const std::vector<wxString>& texts)
{
    vtAutoComboBox::Entries entries;
    for (std::size_t i = 0; i < texts.size(); ++i)
        entries.emplace_back(wxString::Format("%zu", i), texts[i]);
    return entries;
}

wxControlWithItems* PlainChoice(wxWindow* parent, const std::vector<wxString>& texts)
{
    return new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, Array(texts));
}

void PlainSet(wxControlWithItems* dropDown, const std::vector<wxString>& texts)
{
    dropDown->Set(Array(texts));
}

const wxSize kComboSize(200, -1); // the country field's

std::vector<Kind> Kinds()
{
    return {
        {"vtChoice",
         [](wxWindow* p, const std::vector<wxString>& t) { return new vtChoice(ChoiceEntries(t), p, wxID_ANY); },
         [](wxControlWithItems* c, const std::vector<wxString>& t) {
             static_cast<vtChoice*>(c)->Set(ChoiceEntries(t));
         },
         PlainChoice, PlainSet, wxEVT_CHOICE, [](wxControlWithItems* c) { static_cast<vtChoice*>(c)->Localize("iso"); }},
        {"vtChoiceAdv",
         [](wxWindow* p, const std::vector<wxString>& t) {
             return new vtChoiceAdv(AdvItems(t), p, wxID_ANY, nullptr);
         },
         [](wxControlWithItems* c, const std::vector<wxString>& t) { static_cast<vtChoiceAdv*>(c)->Set(AdvItems(t)); },
         PlainChoice, PlainSet, wxEVT_CHOICE, [](wxControlWithItems* c) { static_cast<vtChoiceAdv*>(c)->Localize("iso"); }},
        {"vtChoiceT",
         [](wxWindow* p, const std::vector<wxString>& t) {
             return new vtChoiceT<wxString, ChoiceDetail>(KeyEntries(t), p, wxID_ANY, nullptr);
         },
         [](wxControlWithItems* c, const std::vector<wxString>& t) {
             static_cast<vtChoiceT<wxString, ChoiceDetail>*>(c)->SetEntries(KeyEntries(t));
         },
         PlainChoice, PlainSet, wxEVT_CHOICE,
         [](wxControlWithItems* c) { static_cast<vtChoiceT<wxString, ChoiceDetail>*>(c)->Localize(); }},
        {"vtAutoComboBox",
         [](wxWindow* p, const std::vector<wxString>& t) {
             return new vtAutoComboBox(ComboEntries(t), p, wxID_ANY, wxString(), wxDefaultPosition, kComboSize);
         },
         [](wxControlWithItems* c, const std::vector<wxString>& t) {
             static_cast<vtAutoComboBox*>(c)->Set(ComboEntries(t));
         },
         [](wxWindow* p, const std::vector<wxString>& t) -> wxControlWithItems* {
             return new wxComboBox(p, wxID_ANY, wxString(), wxDefaultPosition, kComboSize, Array(t));
         },
         [](wxControlWithItems* c, const std::vector<wxString>& t) {
             c->Set(Array(t));
             drop_down::FitToEntries(c); // as the program's box does after its entries change
         },
         wxEVT_COMBOBOX, [](wxControlWithItems* c) { static_cast<vtAutoComboBox*>(c)->Localize(); }},
        // Sorted, as the water pages' country boxes are: the list keeps its entries in their order.
        {"sorted wxAutoComboBox",
         [](wxWindow* p, const std::vector<wxString>& t) -> wxControlWithItems* {
             return new wxAutoComboBox(p, wxID_ANY, wxString(), wxDefaultPosition, kComboSize, Array(t),
                                       wxCB_DROPDOWN | wxCB_SORT);
         },
         PlainSet,
         [](wxWindow* p, const std::vector<wxString>& t) -> wxControlWithItems* {
             return new wxComboBox(p, wxID_ANY, wxString(), wxDefaultPosition, kComboSize, Array(t),
                                   wxCB_DROPDOWN | wxCB_SORT);
         },
         PlainSet, wxEVT_COMBOBOX, nullptr},
    };
}

class DropDownMenuTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        frame->SetSize(800, 600);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        Settle();
    }
    // Counts the picks the drop-down reports, with the entry each names.
    void Count(wxControlWithItems* dropDown, wxEventType type, std::vector<int>& picks)
    {
        dropDown->Bind(wxEventTypeTag<wxCommandEvent>(type), [&picks](wxCommandEvent& e) {
            picks.push_back(e.GetInt());
            e.Skip();
        });
    }
};

} // namespace

// Made with a long list, given other lists (shorter texts after the menu showed longer ones, a
// short list), entries appended, emptied and filled again: after each step every kind of the
// program's drop-downs holds, chooses, measures and shows in its popup menu exactly what the
// plain drop-down does after the same steps (the menu: one item per entry in the list's order,
// each as sensitive, the menu as large when popped up); neither reports a pick for a fill. An
// entry picked in the menu is chosen and reported with its position, as in the plain one.
TEST_F(DropDownMenuTest, ListsFilledAtOnceShowWhatPlainDropDownsShow)
{
    ASSERT_TRUE(Gtk().Ok());
    const std::vector<wxString> elements = Texts("Element %d", 120);
    const std::vector<wxString> longer = Texts("A much longer text of element %d", 120);
    const std::vector<wxString> six = Texts("Category %d", 6);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        wxControlWithItems* ours = kind.make(panel, elements);
        wxControlWithItems* plain = kind.plain(panel, elements);
        panel->GetSizer()->Add(ours);
        panel->GetSizer()->Add(plain);
        panel->Layout();
        std::vector<int> ourPicks, plainPicks;
        Count(ours, kind.picked, ourPicks);
        Count(plain, kind.picked, plainPicks);
        const auto both = [&](const std::function<void(wxControlWithItems*, bool)>& step) {
            step(ours, true);
            step(plain, false);
            Settle();
        };
        const auto set = [&](const std::vector<wxString>& texts) {
            return [&kind, &texts](wxControlWithItems* c, bool isOurs) { (isOurs ? kind.set : kind.plainSet)(c, texts); };
        };
        const auto choose = [&](int n) { both([n](wxControlWithItems* c, bool) { c->SetSelection(n); }); };
        struct Step {
            const char* what;
            std::function<void()> run;
        };
        const std::vector<Step> steps{
            {"made with a long list", [&] { choose(5); }},
            {"shorter texts after the menu showed longer ones",
             [&] {
                 both(set(longer));
                 choose(3);
                 EXPECT_EQ(Look(ours), Look(plain)) << "longer texts";
                 both(set(elements));
                 choose(2);
             }},
            {"a short list", [&] {
                 both(set(six));
                 choose(0);
             }},
            {"entries appended", [&] {
                 both([](wxControlWithItems* c, bool) { c->Append(Array(Texts("Added %d", 3))); });
                 choose(7);
             }},
            {"emptied", [&] { both([](wxControlWithItems* c, bool) { c->Clear(); }); }},
            {"filled again", [&] {
                 both([](wxControlWithItems* c, bool) { c->Append(Array(Texts("Again %d", 2))); });
                 choose(1);
             }},
            {"emptied and filled one entry at a time", [&] {
                 both([](wxControlWithItems* c, bool) { c->Clear(); });
                 both([](wxControlWithItems* c, bool) {
                     for (const wxString& text : Texts("Country %d", 40))
                         c->Append(text);
                 });
                 choose(39);
             }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.run();
            const Seen seen = Look(ours);
            EXPECT_EQ(seen, Look(plain));
            EXPECT_EQ(seen.menuRows.size(), seen.entries.size()) << "one menu item per entry";
        }
        // An entry added to a list that holds some keeps the menu's items (the menu of a list filled
        // one entry at a time is not made anew at each entry).
        for (const wxArrayString& more : {Array({"One more"}), Array(Texts("More %d", 3))}) {
            const std::vector<void*> itemsBefore = ItemsOf(MenuOf(ours));
            ours->Append(more);
            const std::vector<void*> itemsAfter = ItemsOf(MenuOf(ours));
            ASSERT_EQ(itemsAfter.size(), itemsBefore.size() + more.size());
            for (void* item : itemsBefore)
                EXPECT_NE(std::find(itemsAfter.begin(), itemsAfter.end(), item), itemsAfter.end()) << "an item made anew";
            plain->Append(more);
            EXPECT_EQ(Look(ours), Look(plain));
        }

        EXPECT_EQ(ourPicks, plainPicks) << "no pick reported for a fill";
        EXPECT_TRUE(ourPicks.empty());

        both(set(elements));
        for (const int entry : {0, 57, 119}) {
            SCOPED_TRACE(entry);
            PickInMenu(ours, entry);
            PickInMenu(plain, entry);
            EXPECT_EQ(ours->GetSelection(), entry);
            EXPECT_EQ(ours->GetStringSelection(), ours->GetString(static_cast<unsigned>(entry)));
            EXPECT_EQ(ours->GetStringSelection(), plain->GetStringSelection());
            EXPECT_EQ(Look(ours), Look(plain));
        }
        EXPECT_EQ(ourPicks, (std::vector<int>{0, 57, 119}));
        EXPECT_EQ(ourPicks, plainPicks);
        ours->Destroy();
        plain->Destroy();
        Settle();
    }
}

// A language switch translates every entry of a long list again, the last one too, in the list
// and so in its menu; an entry picked after the switch is the translated one.
TEST_F(DropDownMenuTest, ALongListIsTranslatedAgainInItsMenu)
{
    ASSERT_TRUE(Gtk().Ok());
    const std::vector<wxString> elements = Texts("Element %d", 120);
    for (const Kind& kind : Kinds()) {
        if (!kind.localize)
            continue; // the plain completing box has no translated entries
        SCOPED_TRACE(kind.name);
        wxControlWithItems* dropDown = kind.make(panel, elements);
        panel->GetSizer()->Add(dropDown);
        panel->Layout();
        Settle();
        UseTranslations({{"Element 7", "Element sieben"}, {"Element 119", "Element hundertneunzehn"}});
        kind.localize(dropDown);
        EXPECT_EQ(dropDown->GetString(7), "Element sieben");
        EXPECT_EQ(dropDown->GetString(119), "Element hundertneunzehn");
        EXPECT_EQ(dropDown->GetString(8), "Element 8");
        const Seen seen = Look(dropDown);
        ASSERT_EQ(seen.menuRows.size(), 120u);
        for (int i = 0; i < 120; ++i)
            EXPECT_EQ(seen.menuRows[static_cast<std::size_t>(i)], i);
        PickInMenu(dropDown, 119);
        EXPECT_EQ(dropDown->GetStringSelection(), "Element hundertneunzehn");
        if (auto* choice = dynamic_cast<vtChoice*>(dropDown))
        {
            EXPECT_EQ(choice->GetStringUnlocalized(), "Element 119");
        }
        UseTranslations({});
        kind.localize(dropDown);
        EXPECT_EQ(dropDown->GetString(7), "Element 7");
        EXPECT_EQ(dropDown->GetString(119), "Element 119");
        EXPECT_EQ(dropDown->GetSelection(), 119);
        dropDown->Destroy();
        Settle();
    }
}

namespace {
std::vector<std::string>& ToolkitMessages()
{
    static std::vector<std::string> messages;
    return messages;
}
void KeepMessage(const char* domain, int, const char* message, void*)
{
    ToolkitMessages().push_back(std::string(domain ? domain : "") + ": " + (message ? message : ""));
}
} // namespace

// Drop-downs of every kind with long lists, never popped up, popped up and closed, and one
// destroyed while its menu is open, go away with their page without a complaint of the toolkit;
// a drop-down of the same kind left on the screen keeps its whole menu and its picks.
TEST_F(DropDownMenuTest, DropDownsWithLongListsGoAwayAndTheOthersKeepTheirMenus)
{
    ASSERT_TRUE(Gtk().Ok());
    const std::vector<wxString> elements = Texts("Element %d", 120);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        wxControlWithItems* kept = kind.make(panel, elements);
        auto* page = new wxPanel(panel);
        page->SetSizer(new wxBoxSizer(wxVERTICAL));
        std::vector<wxControlWithItems*> gone;
        for (int i = 0; i < 3; ++i) {
            gone.push_back(kind.make(page, elements));
            page->GetSizer()->Add(gone.back());
        }
        panel->GetSizer()->Add(kept);
        panel->GetSizer()->Add(page);
        panel->Layout();
        Settle();
        Look(gone[1]); // popped up and closed
        ASSERT_TRUE(PopUp(gone[2])) << "the menu did not show";

        ToolkitMessages().clear();
        const int levels = (1 << 3) | (1 << 4); // criticals and warnings
        std::vector<unsigned> handlers;
        for (const char* domain : {"Gtk", "GLib-GObject", "GLib"})
            handlers.push_back(Gtk().setHandler(domain, levels, KeepMessage, nullptr));
        page->Destroy();
        Settle();
        const char* domains[] = {"Gtk", "GLib-GObject", "GLib"};
        for (std::size_t i = 0; i < handlers.size(); ++i)
            Gtk().removeHandler(domains[i], handlers[i]);
        EXPECT_TRUE(ToolkitMessages().empty()) << ToolkitMessages().front();

        const Seen seen = Look(kept);
        ASSERT_EQ(seen.menuRows.size(), 120u);
        EXPECT_EQ(seen.menuRows.back(), 119);
        PickInMenu(kept, 64);
        EXPECT_EQ(kept->GetSelection(), 64);
        kept->Destroy();
        Settle();
    }
}

// A choice tells its owner of every entry the user picks in its menu, the one already chosen
// too (the toolkit reports only a change of the entry), the key-bound choice as well; a menu
// closed without a pick tells nothing, and a new entry is told once.
TEST_F(DropDownMenuTest, EveryPickInTheMenuIsToldTheSameEntryAgainToo)
{
    ASSERT_TRUE(Gtk().Ok());
    RecordEvents(vtCHANGE_EVENT);
    const vtChoice::Entries entries{{0, "Sodium"}, {1, "Potassium"}, {2, "Calcium"}};
    DetailData ion = MakeString("ion", "Potassium");
    auto* choice = new vtChoice(entries, &ion, panel, 630);
    DetailData mode("step", "mode", "long", "");
    mode.SetValue(2L);
    VtChoiceCombination row(panel, 631, "Mode", &mode, nullptr, entries);
    DetailData language = MakeString("language", "en");
    auto* keyed = new vtChoiceT<wxString, ChoiceDetail>({{"de", "German"}, {"en", "English"}, {"fr", "French"}},
                                                        panel, 632, &language);
    panel->GetSizer()->Add(choice);
    panel->GetSizer()->Add(keyed);
    panel->GetSizer()->Add(row.GetSizer());
    panel->Layout();
    Settle();
    std::vector<int> combined;
    Count(row.GetChoice(), vtCHOICE_COMBINATION_CHANGED, combined);
    ion.SetChanged(false);

    struct Step {
        const char* what;
        wxWindow* dropDown;
        int pick; // -1: the menu is closed without a pick
        int selectionAfter;
        std::size_t told; // change notices reaching the panel so far
    };
    const Step steps[] = {
        {"the entry already chosen", choice, 1, 1, 1},
        {"closed without a pick", choice, -1, 1, 1},
        {"another entry", choice, 2, 2, 2},
        {"that entry again", choice, 2, 2, 3},
        {"the key-bound choice's stored key", keyed, 1, 1, 4},
        {"another key", keyed, 0, 0, 5},
        {"that key again", keyed, 0, 0, 6},
        {"the combination's entry of its detail, as its first pick", row.GetChoice(), 2, 2, 7},
        {"the combination's entry again", row.GetChoice(), 2, 2, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.pick < 0) {
            ASSERT_TRUE(PopUp(s.dropDown)) << "the menu did not show";
            Gtk().popdown(s.dropDown->GetHandle());
            Settle();
        } else {
            PickInMenu(s.dropDown, s.pick);
        }
        Settle();
        EXPECT_EQ(static_cast<wxChoice*>(s.dropDown)->GetSelection(), s.selectionAfter);
        EXPECT_EQ(received.size(), s.told);
    }
    EXPECT_EQ(received.front().id, 630);
    EXPECT_EQ(ion.GetStringValue(), "Calcium");
    EXPECT_EQ(language.GetStringValue(), "de");
    EXPECT_EQ(combined, std::vector<int>({0})) << "the combination tells its own notice once";
    EXPECT_EQ(received.back().id, 631);
}
