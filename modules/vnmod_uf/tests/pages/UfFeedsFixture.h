#pragma once
// What the tests of the ultrafiltration water analysis page's feeds share: the project window on
// the page, and the readers of its tabs, buttons and radios.
#include <vngui/controls/VtTextCtrl.h>
#include <pagesupport/CountryBox.h>
#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/controls/AutoComboBox.h>
#include <vncore/IonTable.h>

#include <vngui/app/ImageLoader.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterLibDialog.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>

#include <wx/log.h>

#include <vngui/controls/VtStaticText.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace uf_feeds
{

class UfFeeds : public pagetest::PageScenario
{
protected:
    UfFeeds() : PageScenario("vnmod_uf") {}
};

inline std::vector<wxString> Tabs(wxNotebook* book)
{
    std::vector<wxString> tabs;
    for (std::size_t i = 0; i < book->GetPageCount(); ++i)
        tabs.push_back(book->GetPageText(i));
    return tabs;
}

// A button of a feed panel by its id (the panels' own ids lie in the same range).
inline wxBitmapButton* Button(wxWindow* panel, int id)
{
    for (wxBitmapButton* b : pagetest::FindAll<wxBitmapButton>(panel))
        if (b->GetId() == id)
            return b;
    return nullptr;
}

inline void SelectTab(wxNotebook* book, std::size_t index)
{
    book->SetSelection(index); // sends the page-changing and page-changed events the user's click sends
    pagetest::Idle();
}

inline wxRadioButton* Radio(wxWindow* panel, int id)
{
    return dynamic_cast<wxRadioButton*>(pagetest::FindById(panel, id));
}

} // namespace uf_feeds
