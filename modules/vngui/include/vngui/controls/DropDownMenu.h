#pragma once
// The popup menu of a drop-down (a choice or a combo box) while its list is filled or emptied.
//
// The toolkit's drop-down keeps one menu item for each entry of its list and follows the list row
// by row: each entry added makes its item and has every other item look whether its own row
// changed, and each entry taken away destroys its item after the same walk, so that filling or
// emptying a list costs the square of its number of entries (a list of a hundred and twenty
// entries costs several times what making its items does). While a list is filled from empty or
// emptied, the menu lets go of the list and, given it back, makes every item in one pass: the
// same items, in the order of the list, measured anew as after any change of the list. Every
// entry is in the list and in the menu as soon as the change is done. Entries added to a list that
// holds some already are followed row by row: making every item again would cost more.

#include <functional>

class wxWindow;

namespace drop_down {

// For its lifetime the drop-down's menu does not follow its list when the list goes from empty to
// more than one entry or from more than one entry to empty; at its end the menu takes the list
// back and makes its items. Does nothing for any other change, while the menu is shown (it follows
// row by row, as ever), for a drop-down whose popup is no such menu, and before the drop-down's
// window exists.
class ListChange {
public:
    ListChange(wxWindow* dropDown, unsigned entriesBefore, unsigned entriesAfter);
    ~ListChange();
    ListChange(const ListChange&) = delete;
    ListChange& operator=(const ListChange&) = delete;

private:
    void* m_menu = nullptr;
    void* m_list = nullptr;
};

// For a drop-down about to be destroyed: its menu destroys its items at once, before the list is
// emptied (which then concerns no item). The drop-down shows no popup entries from then on.
void ReleaseMenu(wxWindow* dropDown);

// For its lifetime, tells of every entry the user picks in the drop-down's menu that is the entry
// the drop-down already shows: the toolkit reports a pick only when it changes the entry, so a
// choice made again would pass unnoticed. A menu closed without a pick tells nothing. Does nothing
// for a drop-down whose popup is no such menu.
class RepeatedPicks {
public:
    RepeatedPicks(wxWindow* dropDown, std::function<void()> tell);
    ~RepeatedPicks();
    RepeatedPicks(const RepeatedPicks&) = delete;
    RepeatedPicks& operator=(const RepeatedPicks&) = delete;

private:
    static void OnPopupShown(void* combo, void* property, void* self);
    static void OnMenuPick(void* menu, const char* path, void* self);

    wxWindow* m_dropDown;
    std::function<void()> m_tell;
    int m_shownAtPopup = -1;
};

} // namespace drop_down
