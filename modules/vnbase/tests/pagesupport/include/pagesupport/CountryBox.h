#pragma once
// What a water page's country box shows: every country of the catalogue under its name in the
// language of the moment, in the order a sorted box of the toolkit gives the same names, the
// country of the water chosen, and a popup menu with one item for each entry in the list's order.

#include <vndb/MasterDatabase.h>

#include <wx/clntdata.h>
#include <wx/combobox.h>
#include <wx/intl.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace pagetest {

// The rows of its list that the drop-down's popup menu shows, item by item (-1 for an item
// showing no row, -2 for an item without a row's view); empty without a menu.
inline std::vector<int> MenuRows(wxWindow* dropDown)
{
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    using Menus = List* (*)(void*);
    using FreeList = void (*)(List*);
    using Child = void* (*)(void*);
    using Indices = int* (*)(void*);
    using FreePath = void (*)(void*);
    static const auto menus = reinterpret_cast<Menus>(dlsym(RTLD_DEFAULT, "gtk_menu_get_for_attach_widget"));
    static const auto children = reinterpret_cast<Menus>(dlsym(RTLD_DEFAULT, "gtk_container_get_children"));
    static const auto freeList = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_list_free"));
    static const auto child = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    static const auto row = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_cell_view_get_displayed_row"));
    static const auto indices = reinterpret_cast<Indices>(dlsym(RTLD_DEFAULT, "gtk_tree_path_get_indices"));
    static const auto freePath = reinterpret_cast<FreePath>(dlsym(RTLD_DEFAULT, "gtk_tree_path_free"));
    std::vector<int> rows;
    if (!(menus && children && freeList && child && row && indices && freePath))
        return rows;
    List* attached = menus(dropDown->GetHandle());
    if (!attached)
        return rows;
    List* items = children(attached->data);
    for (List* item = items; item; item = item->next) {
        void* view = child(item->data);
        void* path = view ? row(view) : nullptr;
        rows.push_back(!view ? -2 : path ? indices(path)[0] : -1);
        if (path)
            freePath(path);
    }
    freeList(items);
    return rows;
}

// The code of the country a water page shows for a water of country `code`: that one when the
// catalogue has it, else the catalogue's first.
inline wxString CountryShownFor(const wxString& code)
{
    const auto countries = MasterDatabase::GetCountries();
    for (const auto& country : countries)
        if (wxString::FromUTF8(country.cc2) == code)
            return code;
    return countries.empty() ? wxString() : wxString::FromUTF8(countries.front().cc2);
}

// The country box shows the catalogue's countries translated, as a plain sorted box of the
// toolkit holds them, the country with the code `code` chosen, and its menu has one item for each
// entry in the list's order. With `codesKept`, every entry carries the code of the country whose
// name it shows.
inline void ExpectCountryBox(wxComboBox* box, const wxString& code, bool codesKept)
{
    ASSERT_NE(box, nullptr);
    wxArrayString names;
    wxString chosen;
    for (const auto& country : MasterDatabase::GetCountries()) {
        names.Add(wxGetTranslation(wxString::FromUTF8(country.name)));
        if (wxString::FromUTF8(country.cc2) == code)
            chosen = names.Last();
    }
    ASSERT_GT(names.size(), 10u);
    ASSERT_FALSE(chosen.empty()) << "no country of code " << code;
    auto* plain = new wxComboBox(box->GetParent(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), names,
                                 wxCB_DROPDOWN | wxCB_SORT);
    std::vector<std::string> shown, sorted;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        shown.push_back(box->GetString(i).utf8_string());
    for (unsigned i = 0; i < plain->GetCount(); ++i)
        sorted.push_back(plain->GetString(i).utf8_string());
    plain->Destroy();
    EXPECT_EQ(shown, sorted);
    EXPECT_EQ(box->GetStringSelection().utf8_string(), chosen.utf8_string());
    EXPECT_EQ(box->GetValue().utf8_string(), chosen.utf8_string());
    std::vector<int> inOrder(shown.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = static_cast<int>(i);
    EXPECT_EQ(MenuRows(box), inOrder) << "one menu item per entry, in the list's order";
    if (!codesKept)
        return;
    for (const auto& country : MasterDatabase::GetCountries()) {
        const wxString name = wxGetTranslation(wxString::FromUTF8(country.name));
        const int at = box->FindString(name, true);
        ASSERT_NE(at, wxNOT_FOUND) << name.utf8_string();
        auto* data = dynamic_cast<wxStringClientData*>(box->GetClientObject(static_cast<unsigned>(at)));
        ASSERT_NE(data, nullptr) << name.utf8_string();
        EXPECT_EQ(data->GetData().utf8_string(), country.cc2) << name.utf8_string();
    }
}

} // namespace pagetest
