// The element lists of a reverse-osmosis design page and the summaries and stream tables of its
// results: the catalogue's elements picked and shown anew, and the rows laid out as they are made.

#include "RODesignResultsScenario.h"

namespace {

using namespace pagetest;
using namespace rotest;

TEST_F(RoDesignResults, ElementTypeIsPickedFromTheCatalogueListWithItsData)
{
    NewDesign();
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetColumnCount(), 6);
    const wxString before = combo->GetValue();
    EXPECT_EQ(before, ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue());
    long index = -1;
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i) == before)
            index = i;
    ASSERT_GE(index, 0);
    // The diameter column shows the element's size in mm.
    double diameter = 0.0;
    EXPECT_TRUE(list->GetItemText(index, 2).ToCDouble(&diameter));
    EXPECT_GT(diameter, 50.0);
    double spacer = 0.0;
    EXPECT_TRUE(list->GetItemText(index, 3).ToCDouble(&spacer));
    EXPECT_GT(spacer, 0.3); // a feed spacer of well under a few millimetres
    EXPECT_LT(spacer, 3.0);

    // The arrow keys in the field step through the catalogue; each step is a new design.
    const long next = index + 1 < list->GetItemCount() ? index + 1 : index - 1;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = next > index ? WXK_DOWN : WXK_UP;
    combo->GetPopupControl()->OnComboKeyEvent(key);
    Idle();
    EXPECT_EQ(combo->GetValue(), list->GetItemText(next));
    EXPECT_EQ(ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue(), list->GetItemText(next));
    EXPECT_GT(Value("pass/flow.perm", 1), 0.0);
    combo->Popup();
    Idle();
    if (wxWindow* popup = combo->GetPopupWindow()) {
        EXPECT_TRUE(Screenshot(popup, "membrane-element-list"));
    }
    combo->Dismiss();
    ExpectNoHandlerErrors();
}

// An arrow key at either end of a stage's element list moves no row: the stage keeps its edited
// element data, nothing is calculated again and the project stays unchanged.
TEST_F(RoDesignResults, ArrowKeyAtEitherEndOfTheElementListChangesNothing)
{
    NewDesign();
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 1);
    const long last = list->GetItemCount() - 1;
    // The steps the "Undo history" dialog lists.
    const auto historySteps = [this] {
        long rows = -1;
        OnModalDialogs([&](wxDialog& dialog) {
            if (auto* steps = dynamic_cast<wxListCtrl*>(FindById(&dialog, 13201)))
                rows = steps->GetItemCount();
            return wxID_CANCEL;
        });
        Click(FindById(PassPage(1), 13410));
        OnModalDialogs({});
        return rows;
    };
    for (const auto& [row, code] : {std::pair{0L, int(WXK_UP)}, std::pair{last, int(WXK_DOWN)}}) {
        SCOPED_TRACE(row);
        // The end row picked as a click picks it.
        const wxString end = list->GetItemText(row);
        combo->GetPopupControl()->SetStringValue(end);
        combo->SetValue(end);
        wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
        picked.SetEventObject(combo);
        picked.SetString(end);
        combo->GetEventHandler()->ProcessEvent(picked);
        Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue(), end);
        // The stage's element data as the user edited them, a saved project.
        DetailData* area = ModuleProject()->FindDetail("element/nom.membrane.area", 1, 1, 1, -1);
        ASSERT_NE(area, nullptr);
        area->SetValue(12.345);
        ModuleProject()->SetChanged(false);
        const double permeate = Value("pass/flow.perm", 1);
        const long steps = historySteps();
        ASSERT_GT(steps, 0);

        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        combo->GetPopupControl()->OnComboKeyEvent(key);
        Idle();
        EXPECT_EQ(combo->GetValue(), end);
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("element/nom.membrane.area", 1, 1, 1, -1)->GetDoubleValue(), 12.345);
        EXPECT_FALSE(ModuleProject()->GetChanged());
        EXPECT_EQ(Value("pass/flow.perm", 1), permeate);
        EXPECT_EQ(historySteps(), steps);
    }
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The stages' element lists show the catalogue as it is: an element's remark and an element name
// the catalogue maps to another, changed in the catalogue, are shown once the design page is built
// again.
TEST_F(RoDesignResults, ElementListsShowAChangedCatalogue)
{
    NewDesign();
    const wxString stored = ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue();
    const wxString other = stored == "BW element 8-440" ? "BW element 8-400" : "BW element 8-440";
    const auto list = [&] {
        auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
        return combo ? dynamic_cast<wxListCtrl*>(combo->GetPopupControl()->GetControl()) : nullptr;
    };
    const auto remark = [&](const wxString& element) {
        const long row = list() ? list()->FindItem(-1, element) : -1;
        return row < 0 ? wxString("(none)") : list()->GetItemText(row, 5);
    };
    const wxString remarkBefore = remark(other);
    ASSERT_NE(remarkBefore, "(none)");
    ASSERT_NE(remarkBefore, "Changed remark");
    // The catalogue is mended however the test ends, so that the tests after it read it as installed.
    struct Mend {
        std::string remark;
        std::string element;
        ~Mend()
        {
            try {
                moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '" + remark +
                                                  "' WHERE mtype = 'RO' AND vname = 'element.comment' AND resin = '" +
                                                  element + "'");
                moduletest::ChangeMasterCatalogue("DELETE FROM membrane_element_mapping WHERE mtype = 'RO' AND element = 'RO test old name'");
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } mend{remarkBefore.utf8_string(), other.utf8_string()};
    moduletest::ChangeMasterCatalogue(
        "UPDATE settings SET vdefault = 'Changed remark' WHERE mtype = 'RO' AND vname = 'element.comment' AND resin = '" +
        other.utf8_string() + "'");
    moduletest::ChangeMasterCatalogue("INSERT INTO membrane_element_mapping (mtype, element, mapping) VALUES ('RO', "
                                      "'RO test old name', '" + other.utf8_string() + "')");
    ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->SetValue(wxString("RO test old name"));
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(remark(other), "Changed remark");
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue(), other);
    ExpectNoHandlerErrors();
}

// The stage table's controls: bold stage buttons, an element list that is read from the
// catalogue again whenever it drops down, a greyed picture for a disabled "Add to comparison
// list", and the tips of the text buttons translated with the page.
// A catalogue whose comparison attributes or attribute tree cannot be read is reported when the
// design page builds its comparison page, instead of a comparison page that opens without
// attributes or without a tree as if the catalogue held none; with the catalogue readable again
// the page has both.
TEST_F(RoDesignResults, ComparisonPageReportsACatalogueItCannotRead)
{
    NewDesign();
    struct Case {
        const char* what;
        const char* spoil;
        const char* mend;
    };
    const Case cases[] = {
        {"attributes",
         "INSERT INTO cmp_attributes (mtype, attrid, attrname, attrtype, attrunit, passid, streamid, seqno, nodeid, "
         "status, description) VALUES ('RO', 99999, 'pass/flow.feed', 'double', 'm3/h', 'first', 0, 99999, 2, 'D', "
         "'Unreadable')",
         "DELETE FROM cmp_attributes WHERE mtype = 'RO' AND attrid = 99999"},
        {"tree",
         "INSERT INTO cmp_attributetree (mtype, nodeid, parentid, nodelevel, haschildren, description) VALUES ('RO', "
         "99999, 1, 'deep', 0, 'Unreadable')",
         "DELETE FROM cmp_attributetree WHERE mtype = 'RO' AND nodeid = 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The catalogue is mended however the case ends, so that the tests after it read it whole.
            struct Mend {
                const char* statement;
                ~Mend()
                {
                    try {
                        moduletest::ChangeMasterCatalogue(statement);
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << e.what();
                    }
                }
            } mend{c.mend};
            moduletest::ChangeMasterCatalogue(c.spoil);
            ChoosePage("Water analysis");
            Record().Clear();
            ChoosePage("Design");
            // The read's own error reaches the user, and no comparison page stands without what
            // it could not read.
            bool reported = !Record().handlerErrors.empty();
            for (const wxString& m : Record().messages)
                reported = reported || m.Contains("Exception occurred");
            EXPECT_TRUE(reported) << "nothing reported";
            EXPECT_EQ(Comparison(), nullptr);
            Record().handlerErrors.clear();
        }
        ChoosePage("Water analysis");
        ASSERT_NE(ChoosePage("Design"), nullptr);
        auto* tree = dynamic_cast<wxTreeCtrl*>(FindById(Comparison(), 13602));
        ASSERT_NE(tree, nullptr);
        EXPECT_GT(tree->GetCount(), 1u);
        ASSERT_NE(RunGrid(), nullptr);
        EXPECT_GT(RunGrid()->GetNumberCols(), 0);
        ExpectNoHandlerErrors();
    }
}

TEST_F(RoDesignResults, StageTableButtonsAndElementListsFollowThePageAndTheCatalogue)
{
    NewDesign();
    wxWindow* pass = PassPage(1);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(FindById(pass, 13450 + s)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << s;
    auto* add = dynamic_cast<wxBitmapButton*>(FindById(pass, 13409));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->GetBitmapDisabled().IsOk());
    // Undo and redo show the archive's arrows, grey while there is nothing to undo or redo.
    const auto pixels = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        std::string out;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                out += image.HasAlpha() && image.GetAlpha(x, y) < 128
                           ? std::string(".")
                           : wxString::Format("%02x%02x%02x", image.GetRed(x, y), image.GetGreen(x, y),
                                              image.GetBlue(x, y)).ToStdString();
        return out;
    };
    for (const auto& [id, picture] : {std::pair{wxID_UNDO, "undo"}, std::pair{wxID_REDO, "redo"}}) {
        SCOPED_TRACE(picture);
        auto* button = dynamic_cast<wxBitmapButton*>(FindById(pass, id));
        ASSERT_NE(button, nullptr);
        const wxBitmap normal = ImageLoader::LoadBitmapResource(wxString("/icons/i16/") + picture + ".png");
        const wxBitmap grey = ImageLoader::LoadBitmapResource(wxString("/icons/i16/") + picture + "_dis.png");
        ASSERT_TRUE(normal.IsOk());
        ASSERT_TRUE(grey.IsOk());
        EXPECT_EQ(pixels(button->GetBitmapLabel()), pixels(normal));
        ASSERT_TRUE(button->GetBitmapDisabled().IsOk());
        const std::string disabled = pixels(button->GetBitmapDisabled());
        EXPECT_EQ(disabled, pixels(grey));
        EXPECT_NE(disabled, pixels(normal));
        const wxImage image = button->GetBitmapDisabled().ConvertToImage();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!image.HasAlpha() || image.GetAlpha(x, y) >= 128) {
                    ASSERT_TRUE(image.GetRed(x, y) == image.GetGreen(x, y) && image.GetGreen(x, y) == image.GetBlue(x, y))
                        << x << "," << y;
                }
    }
    // The XPM pictures of the bar are the archive's own, not the toolkit's stock ones.
    const auto drawn = [](const wxImage& image) {
        std::string out;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                out += image.IsTransparent(x, y)
                           ? std::string(".")
                           : wxString::Format("%02x%02x%02x", image.GetRed(x, y), image.GetGreen(x, y),
                                              image.GetBlue(x, y)).ToStdString();
        return out;
    };
    for (const auto& [id, picture] : {std::pair{13409, "list-add"}, std::pair{13410, "list"},
                                      std::pair{13411, "delete"}, std::pair{13412, "help"}}) {
        SCOPED_TRACE(picture);
        auto* button = dynamic_cast<wxBitmapButton*>(FindById(pass, id));
        ASSERT_NE(button, nullptr);
        wxImage archived;
        ASSERT_TRUE(ImageLoader::LoadImageResource(archived, wxString("/icons/i16/") + picture + ".xpm",
                                                   wxBITMAP_TYPE_XPM));
        EXPECT_EQ(archived.GetWidth(), 16);
        EXPECT_EQ(archived.GetHeight(), 16);
        EXPECT_EQ(drawn(button->GetBitmapLabel().ConvertToImage()), drawn(archived));
    }

    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(pass, 13461));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<wxListCtrl*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    const int rows = list->GetItemCount();
    ASSERT_GT(rows, 0);
    list->DeleteAllItems();
    wxCommandEvent dropDown(wxEVT_COMBOBOX_DROPDOWN, combo->GetId());
    dropDown.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(dropDown);
    EXPECT_EQ(list->GetItemCount(), rows);
    EXPECT_EQ(combo->GetValue(), ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue());
    // The field is as wide as the list's element-type column beside its button, and drops down
    // at least 300 pixels wide.
    EXPECT_EQ(combo->GetMinSize().x, list->GetColumnWidth(0) + combo->GetButtonSize().x);
    EXPECT_GE(combo->GetSize().x, combo->GetMinSize().x);
    EXPECT_GE(list->GetSize().x, 300);
    ScrollIntoView(combo);
    EXPECT_TRUE(Screenshot("design-stage-table"));

    SwitchLanguage("de_DE");
    EXPECT_EQ(FindById(PassPage(1), wxID_REVERT)->GetToolTipText(), wxGetTranslation("Reset to default configuration"));
    EXPECT_EQ(FindById(PassPage(1), wxID_RESET)->GetToolTipText(), wxGetTranslation("Determine default array"));
    SwitchLanguage("en_GB");
    EXPECT_EQ(FindById(PassPage(1), wxID_REVERT)->GetToolTipText(), "Reset to default configuration");
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The summaries of both result tabs: only the TDS and pH cells of the second row have a border
// below; the precipitation potential and the silt density index stand like the cells of the
// first row. A window made narrow and wide again puts the summary's last group back level with
// the others.
TEST_F(RoDesignResults, SummaryRowsKeepTheirBordersAndStandLevelAfterAWrap)
{
    NewDesign();
    Select(PassPage(1));
    wxWindow* pass = PassPage(1);
    auto* tabs = dynamic_cast<wxNotebook*>(FindById(pass, 13501));
    ASSERT_NE(tabs, nullptr);
    const auto field = [&](const char* name) { return FindByName(pass, name); };
    const auto flags = [](wxWindow* window) {
        wxSizerItem* item = window && window->GetContainingSizer() ? window->GetContainingSizer()->GetItem(window)
                                                                   : nullptr;
        return item ? item->GetFlag() : -1;
    };
    const struct {
        const char* name;
        bool bottom;
    } cells[] = {{"stream/tds@5", true}, {"stream/ph@5", true}, {"stream/ccpp.perm@5", false},
                 {"stream/tds@3", true}, {"stream/ph@3", true}, {"stream/sdsi@3", false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        wxWindow* value = field(c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ((flags(value) & wxBOTTOM) != 0, c.bottom);
        // The label before the field.
        wxSizer* grid = value->GetContainingSizer();
        wxWindow* label = nullptr;
        for (wxSizerItem* item : grid->GetChildren())
            if (item->GetWindow() == value)
                break;
            else if (item->GetWindow())
                label = item->GetWindow();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((flags(label) & wxBOTTOM) != 0, c.bottom);
    }
    for (int tab = 0; tab < 2; ++tab)
        for (wxSizerItem* item : field(tab == 0 ? "stream/tds@5" : "stream/tds@3")->GetContainingSizer()->GetChildren())
            if (item->IsSpacer()) {
                EXPECT_EQ(item->GetFlag() & wxBOTTOM, 0) << "tab " << tab;
            }

    tabs->SetSelection(0);
    wxWindow* frame = wxGetTopLevelParent(pass);
    const auto level = [&] {
        return field("stream/lsi.perm@5")->GetScreenPosition().y - field("stream/cond@5")->GetScreenPosition().y;
    };
    // The window manager answers a new size when it gets to it: the page is given time to follow.
    const auto resize = [&](int width, const std::function<bool()>& settled) {
        frame->SetSize(width, 1000);
        for (int i = 0; i < 100 && !settled(); ++i) {
            Idle();
            wxMilliSleep(10);
        }
        Idle();
    };
    resize(1600, [&] { return level() == 0; });
    ASSERT_EQ(level(), 0);
    resize(900, [&] { return level() > 0; });
    ASSERT_GT(level(), 0) << "the last group goes below at 900 px";
    resize(1600, [&] { return level() <= 0; });
    EXPECT_EQ(level(), 0);
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The stream table of each pass box is made row by row, a group's label in front of its first
// row and the lines between the groups in their own rows; the element type box keeps its own
// height beside the flow sheet.
TEST_F(RoDesignResults, OverviewStreamTablesAreMadeRowByRow)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    Select(Overview());
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        auto* page = dynamic_cast<DesignOverviewPanel*>(Overview());
        ASSERT_NE(page, nullptr);
        std::vector<wxString> made;
        for (wxWindow* child : page->GetPassBox(pass)->GetChildren()) {
            if (dynamic_cast<wxStaticLine*>(child))
                made.push_back("line");
            else if (auto* text = dynamic_cast<wxStaticText*>(child))
                made.push_back(text->GetLabel());
            else
                made.push_back(child->GetName());
        }
        // From the table's first header on (the pressures and the line above the table come first).
        const auto from = std::find(made.begin(), made.end(), "Flow");
        ASSERT_NE(from, made.end());
        ASSERT_NE(from, made.begin());
        ASSERT_EQ(*(from - 1), "line");
        const wxString p = wxString::Format("%d", pass);
        const std::vector<wxString> expected = {"Feed",        "F" + p + ".1", "F" + p + ".2", "line",
                                                "Permeate",    "P" + p + ".1", "P" + p + ".2", "P" + p + ".3",
                                                "line",        "Concentrate",  "C" + p + ".1", "C" + p + ".2",
                                                "C" + p + ".3"};
        std::vector<wxString> rows;
        for (auto it = from; it != made.end(); ++it)
            if (std::find(expected.begin(), expected.end(), *it) != expected.end())
                rows.push_back(*it);
        // The scaling section below the table begins with its own line.
        ASSERT_GE(rows.size(), expected.size());
        rows.resize(expected.size());
        EXPECT_EQ(rows, expected);
        // Each position label is followed by its four cells.
        const auto label = std::find(from, made.end(), "F" + p + ".2");
        ASSERT_GE(std::distance(label, made.end()), 5);
        EXPECT_EQ(*(label + 1), "F" + p + ".2:flow");
        EXPECT_EQ(*(label + 4), "F" + p + ".2:ph");
    }
    wxWindow* list = FindByName(Overview(), "element.list");
    ASSERT_NE(list, nullptr);
    wxSizer* typesBox = list->GetContainingSizer();
    ASSERT_NE(typesBox, nullptr);
    // Where the page's sizers hold the box of the element types.
    std::function<wxSizerItem*(wxSizer*)> holder = [&](wxSizer* sizer) -> wxSizerItem* {
        for (wxSizerItem* child : sizer->GetChildren())
            if (child->GetSizer() == typesBox)
                return child;
            else if (child->GetSizer())
                if (wxSizerItem* found = holder(child->GetSizer()))
                    return found;
        return nullptr;
    };
    wxSizerItem* item = holder(list->GetParent()->GetParent()->GetSizer());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFlag() & wxEXPAND, 0);
    EXPECT_EQ(item->GetBorder(), 10);
    ExpectNoHandlerErrors();
}

} // namespace
