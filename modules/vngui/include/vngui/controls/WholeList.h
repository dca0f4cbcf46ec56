#pragma once
// A drop-down of the toolkit (a choice or a combo box) whose list is filled from empty and emptied
// as a whole, and whose menu is let go of before the drop-down is destroyed (see DropDownMenu.h).
// Our drop-downs derive from it instead of from the toolkit's class.

#include <vngui/controls/DropDownMenu.h>

#include <wx/ctrlsub.h>

namespace drop_down {

template <class DropDown>
class WholeList : public DropDown {
public:
    using DropDown::DropDown;
    ~WholeList() override { ReleaseMenu(this); }

protected:
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override
    {
        const unsigned held = EntriesHeld();
        ListChange change(this, held, held + static_cast<unsigned>(items.GetCount()));
        return DropDown::DoInsertItems(items, pos, clientData, type);
    }

    void DoClear() override
    {
        ListChange change(this, EntriesHeld(), 0);
        DropDown::DoClear();
    }

    // The entries the list holds, from the framework's record beside them (the toolkit's own
    // count walks them all).
    unsigned EntriesHeld() const { return static_cast<unsigned>(this->m_clientData.GetCount()); }
};

} // namespace drop_down
