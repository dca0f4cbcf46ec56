// Every module's sample shown in German: each page's labels are German wherever the German
// catalogue has a translation, and the tree shows its page labels whole. A screenshot of each
// page goes to <build>/test-artifacts/<module>/german*.png.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ModuleImageContainer.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The translations of the German catalogue: English text to German text, entries without a
// translation left out. The words German writes as English does (entries translated to
// themselves) go to `shared`.
std::map<wxString, wxString> GermanCatalogue(std::set<wxString>* shared = nullptr)
{
    std::ifstream in(std::filesystem::path(VN_SOURCE_DIR) / "data" / "locale" / "de" / "zuvuvuz.po");
    std::map<wxString, wxString> catalogue;
    std::string line, id, str, *current = nullptr;
    bool contextual = false; // an entry with a context translates the text in that context only
    const auto unquote = [](const std::string& text) {
        const std::size_t open = text.find('"'), close = text.rfind('"');
        std::string out;
        if (open == std::string::npos || close <= open)
            return out;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (text[i] == '\\' && i + 1 < close) {
                ++i;
                out.push_back(text[i] == 'n' ? '\n' : text[i] == 't' ? '\t' : text[i]);
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    };
    const auto store = [&] {
        if (!contextual && !id.empty() && !str.empty() && id != str)
            catalogue[wxString::FromUTF8(id)] = wxString::FromUTF8(str);
        if (shared && !id.empty() && id == str)
            shared->insert(wxString::FromUTF8(id));
        if (!id.empty())
            contextual = false;
        id.clear();
        str.clear();
        current = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            store();
            id = unquote(line);
            current = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = unquote(line);
            current = &str;
        } else if (!line.empty() && line[0] == '"' && current) {
            *current += unquote(line);
        } else if (line.rfind("msgctxt", 0) == 0) {
            store();
            contextual = true;
        } else if (line.rfind("msgid_plural", 0) == 0) {
            current = nullptr;
        }
    }
    store();
    return catalogue;
}

// The label as the catalogue holds it: without the colon and blanks a field label carries.
wxString Bare(wxString label)
{
    label.Trim(true).Trim(false);
    if (label.EndsWith(":"))
        label.RemoveLast();
    label.Replace("&", "");
    return label.Trim(true);
}

// Texts a German page may show as the English page does: product names and units, which read
// the same in every language.
bool ProductNameOrUnit(const wxString& text)
{
    static const std::regex product(
        "(MB )?(SAC|SBA|WAC|WBA|Chelate|Polycat)( .*)?|BW element .*|https?://.*");
    static const std::set<wxString> units = {"meq/l", "mmol/l", "ppm", "ppb", "ppt", "ppm CaCO3", "ppb SiO2", "min"};
    wxString bare = text;
    bare.Trim(true).Trim(false);
    if (bare.StartsWith("[") && bare.EndsWith("]"))
        bare = bare.Mid(1, bare.length() - 2);
    return units.count(bare) > 0 || std::regex_match(bare.utf8_string(), product);
}

// The name in a list entry "code - name" (a currency), the whole text otherwise.
wxString NameOf(const wxString& text)
{
    static const std::regex coded("[A-Z]{3} - (.+)");
    std::smatch match;
    const std::string utf8 = text.utf8_string();
    return std::regex_match(utf8, match, coded) ? wxString::FromUTF8(match[1].str()) : text;
}

// A text that reads as an English word would: a run of three lower-case letters.
bool HasWords(const wxString& text)
{
    static const std::regex word("[a-z]{3,}");
    return std::regex_search(text.utf8_string(), word);
}

struct Module {
    const char* type;
    const char* folder;
};

void PrintTo(const Module& module, std::ostream* out)
{
    *out << module.type;
}

class GermanPages : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    GermanPages() : PageScenario("vnbase") {}
    ~GermanPages() override { SwitchLanguage("en_GB"); }
};

TEST_P(GermanPages, EveryPageShowsGermanLabelsAndWholeTreeLabels)
{
    static std::set<wxString> shared;
    static const std::map<wxString, wxString> catalogue = GermanCatalogue(&shared);
    ASSERT_GT(catalogue.size(), 500u) << "the German catalogue is read";
    const int id = OpenSample(GetParam().type);
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    const wxString englishTitle = Panel()->GetTree()->GetTitle(Panel()->GetTree()->GetModuleItem(0));
    const auto textsOf = [&](VtPanel* shown) {
        // The whole window: the page, the tree side ("Printout language:") and the status bar.
        std::vector<wxString> labels;
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(Window()))
            labels.push_back(text->GetLabel());
        for (wxButton* button : pagetest::FindAll<wxButton>(Window()))
            labels.push_back(button->GetLabel());
        for (wxCheckBox* box : pagetest::FindAll<wxCheckBox>(Window()))
            labels.push_back(box->GetLabel());
        for (wxRadioButton* radio : pagetest::FindAll<wxRadioButton>(Window()))
            labels.push_back(radio->GetLabel());
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(Window()))
            labels.push_back(box->GetLabel());
        // Read-only fields show the program's own texts (a step's name), not what the user typed.
        for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(Window()))
            if (!field->IsEditable())
                labels.push_back(field->GetValue());
        // The page's tool tips and the entries of its lists speak German as well.
        for (wxWindow* window : pagetest::FindAll<wxWindow>(shown))
            if (!window->GetToolTipText().empty())
                labels.push_back(window->GetToolTipText());
        for (wxChoice* choice : pagetest::FindAll<wxChoice>(shown)) {
            // The ultrafiltration cleaning page's acid and base choices list the catalogue's
            // names, the values the project stores, in every language.
            if (std::string(GetParam().type) == "UF" && (choice->GetId() == 6350 || choice->GetId() == 6356))
                continue;
            // The feed composition's element filter lists the element symbols after its first
            // entry, the same in every language ("No" is nobelium, not a word).
            const unsigned count = choice->GetName() == "element filter" ? std::min(1u, choice->GetCount())
                                                                          : choice->GetCount();
            for (unsigned i = 0; i < count; ++i)
                labels.push_back(choice->GetString(i));
        }
        for (wxComboBox* combo : pagetest::FindAll<wxComboBox>(shown))
            for (unsigned i = 0; i < combo->GetCount(); ++i)
                labels.push_back(combo->GetString(i));
        if (wxStatusBar* bar = Window()->GetStatusBar())
            for (int field = 0; field < bar->GetFieldsCount(); ++field)
                labels.push_back(bar->GetStatusText(field));
        return labels;
    };
    // What each page shows in English, to find the texts the German pages show unchanged.
    std::vector<std::set<wxString>> english;
    for (const wxString& page : PageNames()) {
        VtPanel* shown = ChoosePage(page);
        ASSERT_NE(shown, nullptr) << page;
        pagetest::Idle();
        const std::vector<wxString> texts = textsOf(shown);
        english.emplace_back(texts.begin(), texts.end());
    }
    SwitchLanguage("de_DE");
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    ASSERT_EQ(pages.size(), english.size());
    int n = 0;
    for (const wxString& page : pages) {
        SCOPED_TRACE(page.utf8_string());
        VtPanel* shown = ChoosePage(page);
        ASSERT_NE(shown, nullptr);
        pagetest::Idle();
        const std::string name = n == 0 ? "german" : "german-" + pagetest::FileNameOf(page);
        EXPECT_TRUE(pagetest::SaveScreenshot(Window(), GetParam().folder, name));
        const std::set<wxString>& englishTexts = english[static_cast<std::size_t>(n)];
        ++n;
        const std::vector<wxString> labels = textsOf(shown);
        // Every unit beside a field shows whole: inside the window, or inside a page that scrolls to
        // it. The ultrafiltration design page keeps all its units in view without scrolling.
        const bool inView = std::string(GetParam().type) == "UF" && n > 1;
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(shown)) {
            const wxString unit = text->GetLabel();
            if (!text->IsShownOnScreen() || !unit.StartsWith("[") || !unit.EndsWith("]"))
                continue;
            const int right = text->GetScreenRect().GetRight();
            const int visibleRight = shown->GetScreenRect().GetRight();
            // A window on the way up that scrolls sideways brings the unit into view.
            bool scrollsThere = false;
            for (wxWindow* w = text->GetParent(); w && !scrollsThere; w = w == shown ? nullptr : w->GetParent())
                scrollsThere = w->HasScrollbar(wxHORIZONTAL) &&
                               w->GetScrollRange(wxHORIZONTAL) > w->GetScrollThumb(wxHORIZONTAL);
            if (right > visibleRight && (inView || !scrollsThere))
                ADD_FAILURE() << "unit \"" << unit << "\" cut at " << right << " > " << visibleRight;
        }
        for (const wxString& label : labels) {
            // Units read as the unit system writes them, in every language.
            if (label == "meq/l")
                continue;
            // The product-information buttons of the basic design and of the demineralization
            // design keep their English tool tip.
            if ((std::string(GetParam().type) == "BD" || std::string(GetParam().type) == "VE") &&
                label == "Show product information in Prodivo")
                continue;
            const auto it = catalogue.find(Bare(label));
            if (it != catalogue.end() && it->second != Bare(label))
                ADD_FAILURE() << "English label \"" << label << "\" (German: \"" << it->second << "\")";
            // A text shown as the English page shows it is English, unless German writes it so
            // too (the catalogue translates it to itself) or it is a product name or unit.
            else if (englishTexts.count(label) && HasWords(label) && !shared.count(Bare(NameOf(label))) &&
                     !ProductNameOrUnit(label))
                ADD_FAILURE() << "text left in English: \"" << label << "\"";
        }
    }
    // Tree labels: German and whole.
    MetaProjectTreeCtrl* tree = Panel()->GetTree();
    const wxTreeItemId module = tree->GetModuleItem(0);
    ASSERT_TRUE(module.IsOk());
    const int width = tree->GetClientSize().x;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(module, cookie); item.IsOk(); item = tree->GetNextChild(module, cookie)) {
        const wxString text = tree->GetItemText(item);
        if (const auto it = catalogue.find(text); it != catalogue.end())
            ADD_FAILURE() << "English tree label \"" << text << "\"";
        wxRect rect;
        if (tree->GetBoundingRect(item, rect, true)) {
            EXPECT_LE(rect.GetRight(), width) << "tree label \"" << text << "\" clipped";
        }
    }
    // Back in English, the step's title reads as before, translated or not.
    SwitchLanguage("en_GB");
    EXPECT_EQ(tree->GetTitle(module), englishTitle);
}

// In German the texts of the cost page's system box, the print dialog and the ion exchangers'
// overview are German, and the empty place below a step names what it treats: a permeate behind
// a membrane step, a product behind an ion exchanger.
class GermanTexts : public pagetest::PageScenario {
protected:
    GermanTexts() : PageScenario("vnbase") {}
    ~GermanTexts() override { SwitchLanguage("en_GB"); }
};

TEST_F(GermanTexts, PrintDialogOverviewAndProductPlacesAreGerman)
{
    SwitchLanguage("de_DE");
    for (const char* english : {"Designed system (Single line)", "Print PDF report for project", "Design report",
                                "Summary report", "Select pages to be included in the PDF report",
                                "Cation exchanger", "Anion exchanger", "Cation exchanger, lift bed",
                                "Anion exchanger, lift bed", "Choose a file name for printing the project"})
        EXPECT_NE(wxGetTranslation(english), wxString(english)) << english;
    EXPECT_EQ(wxGetTranslation("Product treatment"), wxString::FromUTF8("Produktaufbereitung"));
    EXPECT_EQ(wxGetTranslation("Product treatment", wxString(), "membrane step"),
              wxString::FromUTF8("Permeat-Aufbereitung"));
    EXPECT_EQ(wxGetTranslation("The language changes at once in every open window and stays set for the next "
                               "starts of the application."),
              wxString::FromUTF8("Die Sprache wechselt sofort in allen geöffneten Fenstern und bleibt für die "
                                 "nächsten Programmstarts eingestellt."));

    for (const auto& [module, place] : {std::pair{"VE", "Produktaufbereitung"}, std::pair{"RO", "Permeat-Aufbereitung"}}) {
        SCOPED_TRACE(module);
        NewProject(module, "Places in German");
        SwitchLanguage("de_DE");
        pagetest::Idle();
        ModuleCombineWidget* widget = Panel()->GetCombineWidget();
        ASSERT_NE(widget, nullptr);
        const ModuleImageContainer* step = widget->GetDiagram().GetRoot();
        while (step && !step->ContainsModule())
            step = step->GetProductOut();
        ASSERT_NE(step, nullptr);
        ASSERT_NE(step->GetProductOut(), nullptr);
        const wxImage shown = step->GetProductOut()->GetImage();
        const wxImage expected = ModuleImageContainer::CreateTextImage(wxString::FromUTF8(place), wxSize(32, 32));
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + shown.GetWidth() * shown.GetHeight() * 3,
                               expected.GetData()))
            << "the place below the step reads " << place;
        Close(wxNO);
    }
}

// The start-up's, the backup's and the restore's words about the database and its key read German
// in a German session, placeholders kept.
TEST_F(GermanTexts, DatabaseKeyBackupAndRestoreMessagesAreGerman)
{
    SwitchLanguage("de_DE");
    const struct {
        const char* english;
        const char* german;
    } cases[] = {
        {"Its key file %s is missing.", "Ihre Schlüsseldatei %s fehlt."},
        {"Its key file %s is damaged.", "Ihre Schlüsseldatei %s ist beschädigt."},
        {"Zuvuvuz User Database", "Zuvuvuz-Benutzerdatenbank"},
        {"Please restore a database backup.", "Bitte stellen Sie eine Datenbanksicherung wieder her."},
        {"The resin %s stands up to %g °C, the feed has %g °C: %s is used instead.",
         "Das Harz %s ist bis %g °C temperaturbeständig, der Zulauf hat %g °C: Stattdessen wird %s verwendet."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxGetTranslation(wxString::FromUTF8(c.english)), wxString::FromUTF8(c.german)) << c.english;
    for (const char* english :
         {"The key file must stand in your Zuvuvuz data folder, beside the project database; without it the "
          "projects in the database cannot be opened. Put back the key file you kept (a backup's key lies beside "
          "the backup, under the backup's name ending in .key), then start Zuvuvuz again.",
          "Another Zuvuvuz window is starting on the data folder %s and did not finish within %d seconds. Please "
          "start Zuvuvuz again when it has finished.",
          "It could not be written under the database key:",
          "The file was written with another database key. A project database opens with the installation's key "
          "or, if an earlier version of Zuvuvuz wrote it, with the key in the file database.key of your Zuvuvuz "
          "data folder: check the setting database_key in zuvuvuz.conf beside the program and the environment "
          "variable ZUVUVUZ_DB_KEY.",
          "Another Zuvuvuz window is running and holds the database, so no backup can be restored now. Please close "
          "the other Zuvuvuz windows and try again.",
          "The file lacks tables or columns this version of Zuvuvuz reads: it is damaged or belongs to another "
          "version."})
        EXPECT_NE(wxGetTranslation(english), wxString(english)) << english;
}

// The membrane terms read alike everywhere: a pressure stage is a "Stufe", a pass a "Durchgang"
// (a text naming a pass alone has no "Stufe"); a "Bank" only stands where the English speaks of a
// bank.
TEST(GermanCatalogue, StagesPassesAndBanksAreTranslatedAlike)
{
    const std::map<wxString, wxString> catalogue = GermanCatalogue();
    ASSERT_GT(catalogue.size(), 500u) << "the German catalogue is read";
    const std::regex stage("\\bstages?\\b", std::regex::icase), pass("\\bpass(es)?\\b", std::regex::icase);
    const std::regex bank("bank|b\xC3\xA4nk", std::regex::icase);
    for (const auto& [englishText, germanText] : catalogue) {
        const std::string english = englishText.ToStdString(wxConvUTF8);
        std::string german = germanText.Lower().ToStdString(wxConvUTF8);
        if (std::regex_search(english, stage)) {
            EXPECT_NE(german.find("stufe"), std::string::npos) << english << " => " << german;
        }
        if (std::regex_search(english, pass)) {
            EXPECT_NE(german.find("durchg"), std::string::npos) << english << " => " << german;
            if (!std::regex_search(english, stage)) {
                EXPECT_EQ(german.find("stufe"), std::string::npos) << english << " => " << german;
            }
        }
        for (std::size_t at; (at = german.find("datenbank")) != std::string::npos;)
            german.erase(at, 9);
        if (std::regex_search(german, bank) && !std::regex_search(english, bank))
            ADD_FAILURE() << english << " => " << german;
    }
}

// Every text that the start, the shared controls and dialogs and the closed-circuit design
// export hand to the translator has its German entry: a German session shows none of them in
// English. Chemical formulas read alike in both languages.
TEST(GermanCatalogue, EveryTextTheStartTheSharedDialogsAndTheDesignExportTranslateIsGerman)
{
    std::set<wxString> shared;
    const std::map<wxString, wxString> catalogue = GermanCatalogue(&shared);
    ASSERT_GT(catalogue.size(), 500u) << "the German catalogue is read";
    const std::set<std::string> formulas = {"HCO3", "CO2"};
    const std::regex translated(R"re((?:\b_|Translate|wxGetTranslation|\bT)\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    const std::filesystem::path root(VN_SOURCE_DIR);
    std::vector<std::filesystem::path> files = {root / "modules/vnmod_vozi/src/VOZIDesignExport.cpp"};
    for (const char* folder : {"applications/vnmain/src", "modules/vngui/src/controls", "modules/vngui/src/dialogs",
                               "modules/vngui/src/panels"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == ".cpp")
                files.push_back(entry.path());
    int texts = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        const std::string source((std::istreambuf_iterator<char>(in)), {});
        for (auto it = std::sregex_iterator(source.begin(), source.end(), translated); it != std::sregex_iterator(); ++it) {
            std::string text;
            const std::string quoted = (*it)[1];
            for (std::size_t i = 0; i < quoted.size(); ++i) {
                if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                    ++i;
                    text.push_back(quoted[i] == 'n' ? '\n' : quoted[i]);
                } else {
                    text.push_back(quoted[i]);
                }
            }
            if (text.empty() || formulas.count(text))
                continue;
            ++texts;
            const wxString english = wxString::FromUTF8(text);
            EXPECT_TRUE(catalogue.count(english) || shared.count(english))
                << file.filename().string() << ": \"" << text << "\" has no German entry";
        }
    }
    EXPECT_GT(texts, 100) << "the translated texts are found in the sources";
}

class ManualSwitchLanguage : public pagetest::PageScenario {
protected:
    ManualSwitchLanguage() : PageScenario("vnbase") {}
    ~ManualSwitchLanguage() override { SwitchLanguage("en_GB"); }
};

// A filter or plant page's "Manual input" switch keeps the label it was made with when the
// language changes while the page is shown; the page's row labels are translated again. The
// demineralization design's plant page translates its switch again with the rows.
TEST_F(ManualSwitchLanguage, TheSwitchKeepsItsLabelWhileTheRowsAreTranslated)
{
    struct Case {
        const char* module;
        const char* page;
        bool keeps;
    };
    const Case cases[] = {{"MB", "Filter dimensioning", true}, {"CP", "Filter dimensioning", true},
                          {"SD", "Plant parameter", true},     {"VEC", "Plant parameter", true},
                          {"VE", "Plant parameter", false}};
    // The switch by its label, a label broken into lines read as one line.
    const auto manualSwitch = [](wxWindow* page, const wxString& label) -> wxCheckBox* {
        for (wxCheckBox* box : pagetest::FindAll<wxCheckBox>(page)) {
            wxString shown = box->GetLabel();
            shown.Replace("\n", " ");
            if (shown == label)
                return box;
        }
        return nullptr;
    };
    const auto rowShown = [](wxWindow* page, const wxString& label) {
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(page)) {
            wxString shown = text->GetLabel();
            shown.Replace("\n", " ");
            if (shown.StartsWith(label))
                return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        pagetest::Record().answer = wxNO;
        ASSERT_NE(OpenSample(c.module), 0);
        VtPanel* page = ChoosePage(c.page);
        ASSERT_NE(page, nullptr);
        pagetest::Idle();
        ASSERT_NE(manualSwitch(page, "Manual input"), nullptr);
        SwitchLanguage("de_DE");
        pagetest::Idle();
        ASSERT_NE(wxGetTranslation("Manual input"), "Manual input");
        ASSERT_NE(wxGetTranslation("Operating capacity"), "Operating capacity");
        EXPECT_EQ(manualSwitch(CurrentPage(), "Manual input") != nullptr, c.keeps);
        EXPECT_EQ(manualSwitch(CurrentPage(), wxGetTranslation("Manual input")) != nullptr, !c.keeps);
        EXPECT_TRUE(rowShown(CurrentPage(), wxGetTranslation("Operating capacity")));
        SwitchLanguage("en_GB");
        pagetest::Idle();
        EXPECT_NE(manualSwitch(CurrentPage(), "Manual input"), nullptr);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        pagetest::Record().Clear();
        ASSERT_TRUE(Close(wxNO));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GermanPages,
                         ::testing::Values(Module{"RO", "vnmod_ro"}, Module{"VOZI", "vnmod_vozi"},
                                           Module{"UF", "vnmod_uf"}, Module{"VE", "vnmod_ve"},
                                           Module{"VEC", "vnmod_vec"}, Module{"SD", "vnmod_sd"},
                                           Module{"MB", "vnmod_mb"}, Module{"CP", "vnmod_cp"},
                                           Module{"CA", "vnmod_ca"}, Module{"BD", "vnmod_bd"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
