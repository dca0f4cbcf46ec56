// The main window's product information and resin charts as a user reaches them: the catalogue's
// list and data sheets, application ticks, the comparison choices, the charts that follow their
// panel, and the product page in a new language.

#include "NetworkFrameFixture.h"

using namespace frametest;
using namespace networkframe;

namespace {
const vnchart::LineLayer* CurveLayer(ChartViewerPanel* panel)
{
    vnchart::XYChart* chart = panel->GetChartBuilder().GetChart();
    if (!chart || chart->GetLayers().empty())
        return nullptr;
    return chart->GetLayers().front().get();
}

// The choice whose entries include `entry`.
vtChoice* ChoiceWith(wxWindow* panel, const wxString& entry)
{
    for (wxWindow* w : panel->GetChildren())
        if (auto* c = dynamic_cast<vtChoice*>(w); c && c->FindString(entry) != wxNOT_FOUND)
            return c;
    return nullptr;
}

void Choose(vtChoice* choice, const wxString& entry)
{
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindString(entry);
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(entry);
    choice->GetEventHandler()->ProcessEvent(event);
}

void EnterNumber(wxWindow* panel, int id, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(panel->FindWindow(id));
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    field->SelectAll();
    field->WriteText(text);
    field->MarkDirty(); // as typing leaves it
    wxCommandEvent enter(wxEVT_TEXT_ENTER, id);
    enter.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(enter);
}
} // namespace

// The resin charts from the tool bar: pressure drop of the first resin at 10, 15 and 20 degC
// over 0-100 m/h, drawn at once; a narrower range, a refused start value, bed expansion (which
// forces water) and another liquid's viscosity all redraw through the panel's own events.
TEST_F(NetworkFrame, ResinChartsOpenFromTheToolBarAndFollowThePanel)
{
    ASSERT_TRUE(Start()) << LastMessage();
    {
        // The chart window shows the application's icon, whatever it is.
        const RedApplicationIcon red;
        Menu(MainFrame(), 10023);
    }
    GraphFrame* graphs = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* g = dynamic_cast<GraphFrame*>(w))
            graphs = g;
    ASSERT_NE(graphs, nullptr);
    EXPECT_EQ(graphs->GetTitle(), "Zuvuvuz charts");
    EXPECT_TRUE(ShowsRedApplicationIcon(graphs)) << "the chart window does not show the application's icon";
    ChartViewerPanel* panel = graphs->GetPanel();
    const std::string resin = graphs->GetModel().DoGetResin();
    ASSERT_FALSE(resin.empty()) << "the catalogue's resins are offered";
    const double c = graphs->GetModel().DoGetPressureDropCoefficient(resin);
    ASSERT_GT(c, 0) << resin;

    const vnchart::LineLayer* layer = CurveLayer(panel);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetDataSets().size(), 3u);
    const std::vector<wxString> labels{layer->GetDataSets()[0].name, layer->GetDataSets()[1].name,
                                       layer->GetDataSets()[2].name};
    EXPECT_EQ(labels, (std::vector<wxString>{wxString::FromUTF8("10 °C "), wxString::FromUTF8("15 °C "),
                                             wxString::FromUTF8("20 °C ")}));
    ASSERT_EQ(layer->GetXData().size(), 101u);
    // The chart model holds the curves' conditions that were drawn.
    ASSERT_EQ(graphs->GetModel().DoGetParameterSets().size(), 3u);
    EXPECT_TRUE(std::holds_alternative<Temperature>(graphs->GetModel().DoGetParameterSets()[0]));
    // v = 10 m/h at 10 degC: 9.37 * 1.364 exp(-0.207) * c.
    EXPECT_NEAR(layer->GetDataSets()[0].values[10], 9.37 * 1.364 * std::exp(-0.207) * c, 1e-9);
    Shot(graphs, "resin-charts-pressure-drop");

    EnterNumber(panel, 6002, "40");
    EnterNumber(panel, 6001, "20");
    Pump();
    layer = CurveLayer(panel);
    ASSERT_NE(layer, nullptr);
    EXPECT_DOUBLE_EQ(layer->GetXData().front(), 20.0);
    EXPECT_NEAR(layer->GetXData()[1], 20.2, 1e-12);
    EXPECT_DOUBLE_EQ(layer->GetXData().back(), 40.0);
    EnterNumber(panel, 6001, "120"); // above the end: refused, the field shows the kept value
    Pump();
    EXPECT_DOUBLE_EQ(graphs->GetModel().DoGetStartValue(), 20.0);
    EXPECT_DOUBLE_EQ(panel->DoGetStartValue(), 20.0);

    // Another liquid: 20 cP at 20 degC is about 19.9 times water at 20 degC.
    Choose(ChoiceWith(panel, "Non water"), "Non water");
    Pump();
    layer = CurveLayer(panel);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetDataSets().size(), 3u);
    EXPECT_EQ(layer->GetDataSets()[2].name, wxString::FromUTF8("20 cP, 20 °C "));
    ASSERT_EQ(graphs->GetModel().DoGetParameterSets().size(), 3u);
    using Liquid = std::pair<Temperature, double>;
    ASSERT_TRUE(std::holds_alternative<Liquid>(graphs->GetModel().DoGetParameterSets()[2]));
    EXPECT_DOUBLE_EQ(std::get<Liquid>(graphs->GetModel().DoGetParameterSets()[2]).second, 20.0);
    const double water20 = curve_calculations::PressureDrop(c)(30.0, Temperature(20.0, Temperature::Celsius));
    EXPECT_DOUBLE_EQ(layer->GetXData()[50], 30.0);
    EXPECT_NEAR(layer->GetDataSets()[2].values[50] / water20, 20.0 / curve_calculations::WaterViscosity(20.0), 1e-9);

    // Bed expansion forces water and locks the medium.
    Choose(ChoiceWith(panel, "Bed expansion"), "Bed expansion");
    Pump();
    EXPECT_EQ(graphs->GetModel().DoGetMediumType(), WATER);
    ASSERT_FALSE(graphs->GetModel().DoGetParameterSets().empty());
    EXPECT_TRUE(std::holds_alternative<Temperature>(graphs->GetModel().DoGetParameterSets()[0]))
        << "bed expansion draws water temperatures";
    EXPECT_FALSE(ChoiceWith(panel, "Non water")->IsEnabled());
    layer = CurveLayer(panel);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetDataSets()[0].name, wxString::FromUTF8("10 °C "));
    bool rises = true;
    for (size_t i = 1; i < layer->GetDataSets()[0].values.size(); ++i)
        rises = rises && layer->GetDataSets()[0].values[i] >= layer->GetDataSets()[0].values[i - 1];
    EXPECT_TRUE(rises) << "bed expansion grows with the velocity";
    EXPECT_GT(layer->GetDataSets()[0].values.back(), 0.0);
    Shot(graphs, "resin-charts-bed-expansion");
    graphs->Close(true);
    Pump();
}

namespace {
std::vector<wxString> ListColumn(wxListCtrl* list, int column)
{
    std::vector<wxString> texts;
    for (long row = 0; row < list->GetItemCount(); ++row)
        texts.push_back(list->GetItemText(row, column));
    return texts;
}

// A click on an item's check box as the tree reports it: the owner's event, then the tick.
void ClickBox(wxCheckTreeCtrl* tree, const wxTreeItemId& item)
{
    ASSERT_TRUE(item.IsOk());
    ASSERT_TRUE(tree->ItemIsEnabled(item)) << tree->GetItemText(item);
    const bool uncheck = tree->IsChecked(item) || tree->IsPartial(item);
    wxCheckTreeCtrlEvent request(uncheck ? wxEVT_CKTR_ITEM_UNSELECTED : wxEVT_CKTR_ITEM_SELECTED, tree->GetId());
    request.SetItem(item);
    request.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(request);
    if (request.IsAllowed())
        tree->Check(item, !uncheck);
}

void Activate(wxListCtrl* list, long row)
{
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    event.m_item.m_itemId = row;
    event.m_item.m_data = list->GetItemData(row);
    list->GetEventHandler()->ProcessEvent(event);
}

void Choose(wxChoice* choice, const wxString& entry)
{
    const int index = choice->FindString(entry, true);
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}
} // namespace

// The product information page: every catalogue product listed; ticks in the application tree
// and a name filter narrow the list; a single match is shown with its data-sheet lists from the
// data-sheet service, and a product data sheet opens from the service and, offline, from its
// cached copy; the comparison guide takes a supplier name literally.
TEST_F(NetworkFrame, ProductInformationListsTheCatalogueAndOpensDataSheets)
{
    bool online = true;
    nettest::LocalHttpServer server([&](const nettest::Request& r) {
        if (!online && r.target.find("/connectiontest") == std::string::npos)
            return nettest::Response{503, "maintenance"};
        if (r.target == "/pds/list")
            return nettest::Response{200, "<list><pds language=\"en\" status=\"A\"/><pds language=\"de\" "
                                          "status=\"A\"/></list>"};
        if (r.target == "/msds/list")
            return nettest::Response{200, "<list><product><language>de-DE</language><legalarea>DE</legalarea>"
                                          "<url>/sheets/de.pdf</url><company>Zuvuvuz Resins</company></product>"
                                          "<product><language>en</language><legalarea>GB</legalarea>"
                                          "<url>/sheets/en.pdf</url><company>Zuvuvuz Resins</company></product>"
                                          "</list>"};
        if (r.target == "/pds/get")
            return nettest::Response{200, "%PDF-1.4 product data sheet"};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/pds/list' WHERE pname='pds.url2.list';"
              "UPDATE global_params SET pvalue='" + base + "/pds/get' WHERE pname='pds.url2.get';"
              "UPDATE global_params SET pvalue='" + base + "/msds/list' WHERE pname='msds.url2.list';"
              "UPDATE global_params SET pvalue='" + base + "/msds/get' WHERE pname='msds.url2.get';");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    std::vector<wxString> opened;
    ui::SetDesktopOpener([&](const wxString& target) {
        opened.push_back(target);
        return true;
    });
    ProdivoPanel* panel = MainFrame()->GetProdivoPanel();
    ASSERT_NE(panel, nullptr);
    wxCheckTreeCtrl* tree = panel->GetApplicationTree();
    wxListCtrl* products = panel->GetProductList();
    EXPECT_EQ(products->GetItemCount(), 12) << "every product of the catalogue";
    EXPECT_TRUE(tree->IsChecked(tree->GetRootItem()));

    // Demineralization, then also the mixed-bed leaf: both must hold.
    ClickBox(tree, panel->GetNodeItem(6));
    EXPECT_EQ(products->GetItemCount(), 7);
    EXPECT_TRUE(tree->IsPartial(tree->GetRootItem()));
    EXPECT_FALSE(tree->ItemIsEnabled(panel->GetNodeItem(9))) << "no brine product among them";
    ClickBox(tree, panel->GetNodeItem(19));
    EXPECT_EQ(ListColumn(products, 1), std::vector<wxString>{"SBA type 1 gel 1"});
    // Unticking the root lists everything again; then the name filter, case ignored.
    ClickBox(tree, tree->GetRootItem());
    EXPECT_EQ(products->GetItemCount(), 12);
    Retype(panel, 10813, "sba");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10813);
    enter.SetEventObject(panel->GetNameFilter());
    panel->GetNameFilter()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(ListColumn(products, 1),
              (std::vector<wxString>{"SBA type 1 gel 1", "SBA type 1 macro 1", "SBA type 2 gel 1"}));
    Retype(panel, 10813, "%");
    panel->GetNameFilter()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(products->GetItemCount(), 0) << "a percent sign is a character like any other";

    // A single match from outside is shown with its data sheets.
    panel->SetProductSearch("Chelate AMP");
    EXPECT_EQ(panel->GetProductNameText()->GetValue(), "Chelate AMP 1");
    EXPECT_EQ(panel->GetProductId(), "00001009");
    ASSERT_EQ(panel->GetApplicationsList()->GetCount(), 1u);
    EXPECT_EQ(panel->GetApplicationsList()->GetString(0), "Brine softening");
    EXPECT_EQ(ListColumn(panel->GetPdsList(), 0), (std::vector<wxString>{"English", "German"}));
    EXPECT_EQ(ListColumn(panel->GetMsdsList(), 0), (std::vector<wxString>{"English", "German"}));
    EXPECT_EQ(ListColumn(panel->GetMsdsList(), 1), (std::vector<wxString>{"United Kingdom", "Germany"}));
    EXPECT_TRUE(panel->GetDataSheetNotice()->GetLabel().empty());

    // The German product data sheet: downloaded, cached and opened; offline the cached copy.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(panel->GetParent()))
        book->SetSelection(static_cast<size_t>(book->FindPage(panel)));
    panel->SetVerticalSashPosition(420);
    Pump();
    Shot(MainFrame(), "product-information");
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "online" : "offline");
        online = connected;
        Network::SetConnectionVerified(true);
        opened.clear();
        ErrorRecords log;
        Activate(panel->GetPdsList(), 1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].EndsWith("pds-00001009-DE.pdf")) << opened[0];
        EXPECT_EQ(ReadFile(opened[0].ToStdString()), "%PDF-1.4 product data sheet");
        EXPECT_TRUE(log.errors.empty()) << "a refused download with a cached copy is no error";
    }
    // Offline with no cached copy (the English sheet): the failure is reported and the
    // temporary file of the transfer does not stay behind.
    {
        online = false;
        const fs::path temporary = fs::temp_directory_path() / ("vnframe-pds-" + std::to_string(::getpid()));
        fs::create_directories(temporary);
        const char* before = std::getenv("TMPDIR");
        const std::string saved = before ? before : "";
        setenv("TMPDIR", temporary.c_str(), 1);
        Network::SetConnectionVerified(true);
        opened.clear();
        ErrorRecords log;
        Activate(panel->GetPdsList(), 0);
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(log.errors.empty());
        EXPECT_TRUE(fs::is_empty(temporary)) << fs::directory_iterator(temporary)->path();
        if (before)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(temporary);
    }
    online = true;

    // The comparison guide: "Aqua_Tec" is not a pattern that also finds "AquaXTec".
    Choose(panel->GetSupplierChoice(), "Aqua_Tec");
    EXPECT_EQ(ListColumn(panel->GetComparisonList(), 1), std::vector<wxString>{"AT-MB 1"});
    EXPECT_EQ(ListColumn(panel->GetComparisonList(), 3), std::vector<wxString>{"equivalent"});
    Network::SetConnectionVerified(true);
    Activate(panel->GetComparisonList(), 0);
    EXPECT_EQ(panel->GetProductNameText()->GetValue(), "MB polish 1");
}

// Ticks of the application tree: a ticked node leaves every node above it partial; unticking the
// only tick below a parent moves the tick up to that parent, step by step, until the root holds
// it and every product is listed again.
TEST_F(NetworkFrame, ApplicationTicksMoveUpWhenTheOnlyTickBelowAParentIsTakenAway)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProdivoPanel* panel = MainFrame()->GetProdivoPanel();
    ASSERT_NE(panel, nullptr);
    wxCheckTreeCtrl* tree = panel->GetApplicationTree();
    wxListCtrl* products = panel->GetProductList();
    const wxTreeItemId root = tree->GetRootItem();
    const int all = products->GetItemCount();
    const wxTreeItemId leaf = panel->GetNodeItem(19);
    ASSERT_TRUE(leaf.IsOk());
    ASSERT_NE(tree->GetItemParent(leaf), root) << "the leaf lies at least two levels down";
    const auto ancestorsPartial = [&](wxTreeItemId item) {
        for (item = tree->GetItemParent(item); item.IsOk(); item = tree->GetItemParent(item))
            EXPECT_TRUE(tree->IsPartial(item)) << tree->GetItemText(item);
    };

    ClickBox(tree, leaf);
    EXPECT_TRUE(tree->IsChecked(leaf));
    ancestorsPartial(leaf);
    EXPECT_LT(products->GetItemCount(), all);

    // Each untick of the only tick below a parent ticks that parent instead.
    int previous = products->GetItemCount();
    for (wxTreeItemId item = leaf; item != root;) {
        const wxTreeItemId up = tree->GetItemParent(item);
        SCOPED_TRACE(std::string(tree->GetItemText(item).utf8_string()));
        ClickBox(tree, item);
        EXPECT_FALSE(tree->IsChecked(item));
        EXPECT_TRUE(tree->IsChecked(up));
        if (up != root)
            ancestorsPartial(up);
        EXPECT_GE(products->GetItemCount(), previous) << "a wider application, no fewer products";
        previous = products->GetItemCount();
        item = up;
    }
    EXPECT_TRUE(tree->IsChecked(root));
    EXPECT_EQ(products->GetItemCount(), all);
}

// A safety data sheet is downloaded and opened only where the system's file types give PDF files
// an open command: without one nothing opens and nothing is reported.
TEST_F(NetworkFrame, SafetyDataSheetOpensOnlyWhereThePdfTypeIsKnown)
{
    nettest::LocalHttpServer server([&](const nettest::Request& r) {
        if (r.target == "/pds/list")
            return nettest::Response{200, "<list/>"};
        if (r.target == "/msds/list")
            return nettest::Response{200, "<list><product><language>en</language><legalarea>GB</legalarea>"
                                          "<url>/sheets/en.pdf</url><company>Zuvuvuz Resins</company></product>"
                                          "</list>"};
        if (r.target.find("/msds/get") != std::string::npos)
            return nettest::Response{200, "%PDF-1.4 safety data sheet"};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/pds/list' WHERE pname='pds.url2.list';"
              "UPDATE global_params SET pvalue='" + base + "/msds/list' WHERE pname='msds.url2.list';"
              "UPDATE global_params SET pvalue='" + base + "/msds/get' WHERE pname='msds.url2.get';");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    std::vector<wxString> opened;
    ui::SetDesktopOpener([&](const wxString& target) {
        opened.push_back(target);
        return true;
    });
    ProdivoPanel* panel = MainFrame()->GetProdivoPanel();
    ASSERT_NE(panel, nullptr);
    panel->SetProductSearch("Chelate AMP");
    ASSERT_EQ(panel->GetMsdsList()->GetItemCount(), 1);
    // Whether this system gives PDF files an open command decides; nothing is reported either way.
    const bool systemOpensPdf = !ToolList::GetOpenCommand("sheet.pdf").empty();
    ErrorRecords log;
    Network::SetConnectionVerified(true);
    Activate(panel->GetMsdsList(), 0);
    EXPECT_TRUE(log.errors.empty());
    ASSERT_EQ(opened.size(), systemOpensPdf ? 1u : 0u);
    if (systemOpensPdf)
    {
        EXPECT_EQ(ReadFile(opened[0].ToStdString()), "%PDF-1.4 safety data sheet");
    }
    ui::SetDesktopOpener({});
}

// German and back: the product information page, its catalogue texts and the network page of the
// preferences follow the language.
// The comparison guide's three choices stand in a row of their own, each at the width its entries
// need and centred with the default border; the row itself has no flags and no border.
TEST_F(NetworkFrame, ComparisonChoicesKeepTheWidthOfTheirEntries)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProdivoPanel* panel = MainFrame()->GetProdivoPanel();
    ASSERT_NE(panel, nullptr);
    wxSizer* row = panel->GetSupplierChoice()->GetContainingSizer();
    ASSERT_NE(row, nullptr);
    wxSizer* column = panel->GetComparisonList()->GetContainingSizer();
    ASSERT_NE(column, nullptr);
    const wxSizerItem* rowItem = column->GetItem(row);
    ASSERT_NE(rowItem, nullptr);
    EXPECT_EQ(rowItem->GetFlag(), 0);
    EXPECT_EQ(rowItem->GetBorder(), 0);
    EXPECT_EQ(rowItem->GetProportion(), 0);
    for (wxChoice* choice : {panel->GetSupplierChoice(), panel->GetApplicationChoice(), panel->GetProductChoice()}) {
        SCOPED_TRACE(choice->GetString(0).ToStdString());
        wxSizerItem* item = row->GetItem(choice);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetProportion(), 0);
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER, wxALIGN_CENTER);
        EXPECT_EQ(item->GetBorder(), wxSizerFlags::GetDefaultBorder());
        // No least width of its own: the choice is as wide as its longest entry needs.
        EXPECT_EQ(choice->GetMinSize(), wxDefaultSize);
        EXPECT_EQ(item->CalcMin().x, choice->GetBestSize().x + 2 * item->GetBorder());
    }
}

// A change of language shows the product shown last again, in the new language, with the
// data-sheet lists it had: nothing is downloaded again. Before any product was shown the details
// stay empty.
TEST_F(NetworkFrame, ALanguageChangeShowsTheLastProductAgainWithoutDownloadingItsSheets)
{
    int listRequests = 0;
    nettest::LocalHttpServer server([&](const nettest::Request& r) {
        if (r.target == "/pds/list") {
            ++listRequests;
            return nettest::Response{200, "<list><pds language=\"en\" status=\"A\"/><pds language=\"de\" "
                                          "status=\"A\"/></list>"};
        }
        if (r.target == "/msds/list")
            return nettest::Response{200, "<list></list>"};
        return nettest::Response{200, "ok"};
    });
    const std::string base = server.Base();
    MasterSql("UPDATE global_params SET pvalue='" + base + "/pds/list' WHERE pname='pds.url2.list';"
              "UPDATE global_params SET pvalue='" + base + "/msds/list' WHERE pname='msds.url2.list';");
    ASSERT_TRUE(Start()) << LastMessage();
    Network::SetConnectionTestAddress(wxString::FromUTF8(base) + "/connectiontest.html");
    ProdivoPanel* panel = MainFrame()->GetProdivoPanel();
    auto switchTo = [&](const wxString& code) {
        ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, code); });
        Menu(MainFrame(), wxID_PREFERENCES);
        Pump();
    };
    switchTo("de_DE");
    EXPECT_TRUE(panel->GetProductNameText()->GetValue().empty());
    EXPECT_EQ(panel->GetApplicationsList()->GetCount(), 0u);
    EXPECT_EQ(panel->GetPdsList()->GetItemCount(), 0);
    switchTo("en_GB");
    panel->SetProductSearch("Chelate AMP");
    ASSERT_EQ(panel->GetProductNameText()->GetValue(), "Chelate AMP 1");
    ASSERT_EQ(listRequests, 1);
    const wxString englishType = panel->GetApplicationsList()->GetString(0);
    switchTo("de_DE");
    EXPECT_EQ(panel->GetProductNameText()->GetValue(), "Chelate AMP 1");
    ASSERT_EQ(panel->GetApplicationsList()->GetCount(), 1u);
    EXPECT_NE(panel->GetApplicationsList()->GetString(0), englishType) << "the application in German";
    EXPECT_EQ(ListColumn(panel->GetPdsList(), 0), (std::vector<wxString>{"Deutsch", "Englisch"})) << "sorted in German";
    EXPECT_EQ(listRequests, 1) << "the lists are not downloaded again";
    switchTo("en_GB");
    EXPECT_EQ(panel->GetApplicationsList()->GetString(0), englishType);
}

TEST_F(NetworkFrame, ProductPageAndNetworkSettingsFollowTheLanguage)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ProdivoPanel* panel = MainFrame()->GetProdivoPanel();
    auto switchTo = [&](const wxString& code) {
        ui::SetModalDialogHandler([&](wxDialog& dialog) { return ChooseLanguage(dialog, code); });
        Menu(MainFrame(), wxID_PREFERENCES);
        Pump();
    };
    auto typeOf = [&](const wxString& name) {
        for (long row = 0; row < panel->GetProductList()->GetItemCount(); ++row)
            if (panel->GetProductList()->GetItemText(row, 1) == name)
                return panel->GetProductList()->GetItemText(row, 2);
        return wxString();
    };
    switchTo("de_DE");
    EXPECT_EQ(typeOf("SAC gel 1"), "Stark saurer Kationenaustauscher");
    EXPECT_EQ(panel->GetApplicationTree()->GetItemText(panel->GetNodeItem(2)), "Industriewasser (8)");
    EXPECT_EQ(panel->GetComparisonList()->GetColumnCount(), 4);
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(panel->GetParent()))
        book->SetSelection(static_cast<size_t>(book->FindPage(panel)));
    panel->SetVerticalSashPosition(420);
    Pump();
    Shot(MainFrame(), "product-information-de");
    ui::SetModalDialogHandler([&](wxDialog& dialog) -> int {
        auto* prefs = dynamic_cast<Preferences*>(&dialog);
        if (!prefs)
            return wxID_CANCEL;
        wxBookCtrlBase* book = prefs->GetBookCtrl();
        bool found = false;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPage(i)->GetId() == 10540) {
                EXPECT_EQ(book->GetPageText(i), "Netzwerkeinstellungen");
                book->SetSelection(i);
                found = true;
            }
        EXPECT_TRUE(found);
        EXPECT_EQ(prefs->FindWindow(10545)->GetLabel(), "Netzwerkverbindung testen");
        ShowAndShot(prefs, "preferences-network-de");
        return wxID_CANCEL;
    });
    Menu(MainFrame(), wxID_PREFERENCES);
    switchTo("en_GB");
    EXPECT_EQ(typeOf("SAC gel 1"), "Strong acid cation resin");
    EXPECT_EQ(panel->GetApplicationTree()->GetItemText(panel->GetNodeItem(2)), "Industrial water (8)");
}
