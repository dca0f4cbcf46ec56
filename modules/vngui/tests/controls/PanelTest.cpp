#include "GuiTestSupport.h"

#include <vngui/panels/AnalysisPageSupport.h>
#include <vngui/app/Events.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/VtPanel.h>

#include <wx/base64.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <vector>

using namespace guitest;
namespace fs = std::filesystem;

namespace {
class CountingPanel : public VtPanel {
public:
    using VtPanel::VtPanel;
    using VtPanel::GetBitmapResource;
    void UpdateUnits(bool showValues) override
    {
        ++updates;
        lastShow = showValues;
    }
    void Localize() override { ++localizes; }
    int updates = 0;
    int localizes = 0;
    bool lastShow = false;
};

fs::path TempDir(const std::string& name)
{
    fs::path dir = fs::temp_directory_path() / ("vngui_test_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Writes the graphics archive of a test folder: a 3 x 3 picture of the given red as
// "icons/i16/dot.png", and the same as "icons/i16/other.png" when extra is set.
void WriteDotArchive(const fs::path& dir, unsigned char red, bool extra = false)
{
    wxImage picture(3, 3);
    picture.SetRGB(wxRect(0, 0, 3, 3), red, 0, 0);
    wxFFileOutputStream file(wxString((dir / "vnbase.zrc").string()));
    wxZipOutputStream zip(file);
    zip.PutNextEntry("icons/i16/dot.png");
    picture.SaveFile(zip, wxBITMAP_TYPE_PNG);
    if (extra) {
        zip.PutNextEntry("icons/i16/other.png");
        picture.SaveFile(zip, wxBITMAP_TYPE_PNG);
    }
    zip.Close();
}

} // namespace

class PanelTest : public FrameFixture {};

TEST_F(PanelTest, NoticesReachThePagesOwnHooks)
{
    auto* page = new CountingPanel(panel);
    events::SendEvent(page, vtLOCALIZE_EVENT, -1, 0, wxString());
    events::SendEvent(page, vtCHANGEUNITSYSTEM_EVENT, -1, 0, wxString());
    Pump();
    EXPECT_EQ(page->localizes, 1);
    EXPECT_EQ(page->updates, 1);
    EXPECT_TRUE(page->lastShow);
}

TEST_F(PanelTest, StatusBarOfTheTopLevelFrameOnly)
{
    frame->CreateStatusBar(2);
    auto* page = new CountingPanel(panel);
    EXPECT_EQ(page->GetTopLevelStatusBar(), frame->GetStatusBar());

    auto* dialog = new wxDialog(frame, wxID_ANY, "d");
    auto* inDialog = new CountingPanel(dialog);
    EXPECT_EQ(inDialog->GetTopLevelStatusBar(), nullptr);
    dialog->Destroy();
}

TEST_F(PanelTest, NotebookRetranslatesStoredTitles)
{
    auto* book = new VtNotebook(panel, wxID_ANY, "Pages");
    UseTranslations({{"Analysis", "Analyse"}});
    book->AddPage(new wxPanel(book), "Analyse");  // already translated: shown as given
    book->AddPage(new wxPanel(book), "Analysis");
    book->InsertPage(2, new wxPanel(book), "untracked");
    EXPECT_EQ(book->GetPageText(1), "Analysis");
    book->Localize("iso");
    EXPECT_EQ(book->GetPageText(1), "Analyse");
    EXPECT_FALSE(book->DeletePage(2)) << "a page without stored title is not deleted";
    EXPECT_EQ(book->GetPageCount(), 3u);
    EXPECT_TRUE(book->DeletePage(0));
    EXPECT_EQ(book->GetPageCount(), 2u);
    UseTranslations({});
    book->Localize("iso");
    EXPECT_EQ(book->GetPageText(0), "Analysis");
}

TEST_F(PanelTest, ImageLoaderReadsTheArchive)
{
    wxInitAllImageHandlers();
    fs::path dir = TempDir("images");
    wxImage picture(4, 3);
    picture.SetRGB(0, 0, 10, 20, 30);
    {
        wxFFileOutputStream file(wxString((dir / "vnbase.zrc").string()));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("button.png");
        picture.SaveFile(zip, wxBITMAP_TYPE_PNG);
        zip.PutNextEntry("BUTTON.PNG");
        picture.SaveFile(zip, wxBITMAP_TYPE_PNG);
        zip.PutNextEntry("icons/i16/lamp.xpm");
        const std::string xpm = "/* XPM */\nstatic const char* lamp[] = {\n\"2 2 2 1\",\n\". c None\",\n"
                                "\"r c #FF0000\",\n\"r.\",\n\".r\"};\n";
        zip.Write(xpm.data(), xpm.size());
        zip.Close();
    }
    ImageLoader::Init(wxString());
    EXPECT_FALSE(ImageLoader::LoadImageResource("button.png").IsOk()) << "before Init there is no archive";
    ImageLoader::Init(wxString(dir.string()));
    wxImage loaded = ImageLoader::LoadImageResource("button.png");
    ASSERT_TRUE(loaded.IsOk());
    EXPECT_EQ(loaded.GetWidth(), 4);
    EXPECT_EQ(loaded.GetRed(0, 0), 10);
    EXPECT_TRUE(ImageLoader::LoadBitmapResource("button.png").IsOk());
    EXPECT_FALSE(ImageLoader::LoadImageResource("BUTTON.PNG").IsOk()) << "capital extension reads as BMP";
    EXPECT_FALSE(ImageLoader::LoadBitmapResource("missing.png").IsOk());
    EXPECT_FALSE(ImageLoader::FromBase64("not base64 !!").IsOk());
    // A page's icons: PNG by the name's ending, every other name as XPM; the plain loader reads
    // ".xpm" as XPM too (read as BMP, a help button's picture never loaded).
    auto* page = new CountingPanel(panel);
    const wxBitmap lamp = page->GetBitmapResource("/icons/i16/lamp.xpm");
    ASSERT_TRUE(lamp.IsOk());
    EXPECT_EQ(lamp.GetWidth(), 2);
    EXPECT_EQ(lamp.ConvertToImage().GetRed(0, 0), 255);
    const wxBitmap plainLamp = ImageLoader::LoadBitmapResource("/icons/i16/lamp.xpm");
    ASSERT_TRUE(plainLamp.IsOk());
    EXPECT_EQ(plainLamp.ConvertToImage().GetRed(0, 0), 255);
    EXPECT_TRUE(page->GetBitmapResource("button.png").IsOk());
    EXPECT_FALSE(page->GetBitmapResource("/icons/i16/missing.xpm").IsOk());
    // The pages' button pictures read the archive's XPM too, and a picture the archive lacks
    // falls back to a stock one of button size instead of an empty button.
    const wxImage barLamp = analysis_pages::PageBitmap("/icons/i16/lamp.xpm").ConvertToImage();
    ASSERT_TRUE(barLamp.IsOk());
    EXPECT_EQ(barLamp.GetWidth(), 2);
    EXPECT_EQ(barLamp.GetRed(0, 0), 255);
    EXPECT_TRUE(barLamp.IsTransparent(1, 0));
    EXPECT_TRUE(analysis_pages::PageBitmap("button.png").IsOk());
    for (const char* absent : {"/icons/i16/delete.xpm", "/icons/i16/no-such-picture.xpm", "/icons/i16/gtk-edit-mark.png"}) {
        SCOPED_TRACE(absent);
        const wxBitmap fallback = analysis_pages::PageBitmap(absent);
        ASSERT_TRUE(fallback.IsOk());
        EXPECT_GT(fallback.GetWidth(), 2);
    }

    wxMemoryOutputStream out;
    picture.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    wxString encoded = wxBase64Encode(bytes.data(), bytes.size());
    EXPECT_TRUE(ImageLoader::FromBase64(encoded).IsOk());
    fs::remove_all(dir);
}

// The archive's pictures are read once and handed out for every button: drawing on one handed
// out must not change what the next button gets, and another archive (Init) is read anew.
TEST_F(PanelTest, AKeptPictureStaysAsReadWhateverIsDrawnOnACopy)
{
    wxInitAllImageHandlers();
    const fs::path dir = TempDir("kept-images");
    const auto writeArchive = [&](unsigned char red) { WriteDotArchive(dir, red); };
    const auto redOf = [](const wxBitmap& bitmap) { return bitmap.ConvertToImage().GetRed(1, 1); };
    writeArchive(200);
    ImageLoader::Init(wxString(dir.string()));
    for (const auto& load : std::vector<std::function<wxBitmap()>>{
             [] { return ImageLoader::LoadPageBitmap("/icons/i16/dot.png"); },
             [] { return ImageLoader::LoadBitmapResource("/icons/i16/dot.png"); },
             [] { return analysis_pages::PageBitmap("/icons/i16/dot.png"); }}) {
        wxBitmap handedOut = load();
        ASSERT_TRUE(handedOut.IsOk());
        ASSERT_EQ(redOf(handedOut), 200);
        {
            wxMemoryDC dc(handedOut);
            dc.SetBackground(*wxBLUE_BRUSH);
            dc.Clear();
        }
        EXPECT_EQ(redOf(handedOut), 0) << "the copy drawn on";
        EXPECT_EQ(redOf(load()), 200) << "the next button's picture";
    }
    // The same folder named again (its archive replaced) is read anew.
    writeArchive(90);
    ImageLoader::Init(wxString(dir.string()));
    EXPECT_EQ(redOf(ImageLoader::LoadPageBitmap("/icons/i16/dot.png")), 90);
    ImageLoader::Init(wxString());
    EXPECT_FALSE(ImageLoader::LoadPageBitmap("/icons/i16/dot.png").IsOk()) << "no archive, no picture";
    fs::remove_all(dir);
}

// The archive's directory is read once: the ways of naming an entry find it, a name the
// archive lacks finds nothing, and an archive replaced while the program runs is read anew.
TEST_F(PanelTest, ArchivePicturesAreFoundByEveryNameAndReadAnewFromAReplacedArchive)
{
    wxInitAllImageHandlers();
    const fs::path dir = TempDir("indexed-images");
    const auto writeArchive = [&](unsigned char red, bool extra) { WriteDotArchive(dir, red, extra); };
    const auto redOf = [](const wxString& name) {
        const wxImage image = ImageLoader::LoadImageResource(name);
        return image.IsOk() ? image.GetRed(1, 1) : -1;
    };
    writeArchive(200, false);
    ImageLoader::Init(wxString(dir.string()));
    const struct {
        const char* name;
        int red;
    } cases[] = {
        {"icons/i16/dot.png", 200},     {"/icons/i16/dot.png", 200},
        {"icons/./i16/dot.png", 200},   {"icons/i16/../i16/dot.png", 200},   {"icons/i16/other.png", -1},
        {"icons/i16", -1},              {"dot.png", -1},                     {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(redOf(c.name), c.red) << c.name;
    // Replaced in place, without the folder being named again.
    writeArchive(90, true);
    EXPECT_EQ(redOf("icons/i16/dot.png"), 90);
    EXPECT_EQ(redOf("icons/i16/other.png"), 90);
    fs::remove(dir / "vnbase.zrc");
    EXPECT_EQ(redOf("icons/i16/dot.png"), -1) << "the archive gone";
    ImageLoader::Init(wxString());
    fs::remove_all(dir);
}

// The pictures handed out again for every button are those of the archive as it is: one written
// over in place, or removed, while the program runs is read anew by every way of asking.
TEST_F(PanelTest, KeptPicturesFollowTheArchiveWrittenOverInPlace)
{
    wxInitAllImageHandlers();
    const fs::path dir = TempDir("followed-images");
    const auto redOf = [](const wxBitmap& bitmap) { return bitmap.IsOk() ? bitmap.ConvertToImage().GetRed(1, 1) : -1; };
    const struct {
        const char* what;
        std::function<wxBitmap()> load;
    } ways[] = {
        {"bitmap", [] { return ImageLoader::LoadBitmapResource("/icons/i16/dot.png"); }},
        {"page bitmap", [] { return ImageLoader::LoadPageBitmap("/icons/i16/dot.png"); }},
        {"image", [] {
             const wxImage image = ImageLoader::LoadImageResource("icons/i16/dot.png");
             return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
         }},
    };
    WriteDotArchive(dir, 200);
    ImageLoader::Init(wxString(dir.string()));
    for (const auto& way : ways)
        ASSERT_EQ(redOf(way.load()), 200) << way.what;
    WriteDotArchive(dir, 90);
    for (const auto& way : ways)
        EXPECT_EQ(redOf(way.load()), 90) << way.what << ": written over";
    fs::remove(dir / "vnbase.zrc");
    for (const auto& way : ways)
        EXPECT_EQ(redOf(way.load()), -1) << way.what << ": removed";
    WriteDotArchive(dir, 40);
    for (const auto& way : ways)
        EXPECT_EQ(redOf(way.load()), 40) << way.what << ": back again";
    ImageLoader::Init(wxString());
    fs::remove_all(dir);
}

// The image readers are added once and not again for every picture: a run that has only the
// toolkit's standard readers (no PNG, no XPM) still reads the archive's PNG and XPM pictures.
TEST_F(PanelTest, ArchivePicturesAreReadWhenOnlyTheStandardReadersAreThere)
{
    const fs::path dir = TempDir("reader-images");
    wxInitAllImageHandlers();
    wxImage picture(2, 2);
    picture.SetRGB(0, 0, 40, 50, 60);
    wxMemoryOutputStream out;
    picture.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    {
        wxFFileOutputStream file(wxString((dir / "vnbase.zrc").string()));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("dot.png");
        zip.Write(bytes.data(), bytes.size());
        zip.PutNextEntry("lamp.xpm");
        const std::string xpm = "/* XPM */\nstatic const char* lamp[] = {\n\"1 1 1 1\",\n\"r c #FF0000\",\n\"r\"};\n";
        zip.Write(xpm.data(), xpm.size());
        zip.Close();
    }
    ImageLoader::Init(wxString(dir.string()));
    const struct {
        const char* what;
        std::function<wxImage()> load;
        int red;
    } cases[] = {
        {"png", [] { return ImageLoader::LoadImageResource("dot.png"); }, 40},
        {"xpm", [] { return ImageLoader::LoadImageResource("lamp.xpm"); }, 255},
        {"base64", [&] {
             return ImageLoader::FromBase64(wxBase64Encode(bytes.data(), bytes.size())).ConvertToImage();
         }, 40},
    };
    for (const auto& c : cases) {
        wxImage::CleanUpHandlers();
        wxImage::InitStandardHandlers();
        ASSERT_EQ(wxImage::FindHandler(wxBITMAP_TYPE_PNG), nullptr);
        const wxImage image = c.load();
        ASSERT_TRUE(image.IsOk()) << c.what;
        EXPECT_EQ(image.GetRed(0, 0), c.red) << c.what;
    }
    wxInitAllImageHandlers();
    ImageLoader::Init(wxString());
    fs::remove_all(dir);
}

TEST_F(PanelTest, HelpProviderFindsTheBookOfTheLanguageOrTheCommonOne)
{
    EXPECT_THROW(VTHelpFileProvider("", "en"), std::invalid_argument);
    fs::path dir = TempDir("help");
    EXPECT_THROW(VTHelpFileProvider(dir.string(), "en"), std::runtime_error);

    // A minimal help book: a zip with a project file.
    auto writeBook = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        wxFFileOutputStream file(wxString(path.string()));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("book.hhp");
        std::string project = "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=Help\n"
                              "Default topic=index.htm\n\n[FILES]\nindex.htm\n";
        zip.Write(project.data(), project.size());
        zip.PutNextEntry("index.htm");
        std::string page = "<html><body>Help</body></html>";
        zip.Write(page.data(), page.size());
        zip.Close();
    };
    writeBook(dir / "zuvuvuz6.htb");
    fs::create_directories(dir / "de");
    {
        VTHelpFileProvider provider(dir.string(), "en");
        EXPECT_EQ(provider.FindHelpFile("de"), (dir / "zuvuvuz6.htb").string()) << "falls back to the common book";
        writeBook(dir / "de" / "zuvuvuz6.htb");
        EXPECT_EQ(provider.FindHelpFile("de"), (dir / "de" / "zuvuvuz6.htb").string());
        EXPECT_EQ(provider.FindHelpFile("de_DE"), (dir / "de" / "zuvuvuz6.htb").string()) << "a locale finds its language";
        EXPECT_TRUE(provider.ChangeHelpFile("de"));
    }
    // A book the help controller refuses is no book: the default language's fails the
    // construction, a later language's answers false.
    {
        wxLogNull quiet;
        fs::create_directories(dir / "broken");
        std::ofstream(dir / "broken" / "zuvuvuz6.htb") << "not a help book";
        EXPECT_THROW(VTHelpFileProvider(dir.string(), "broken"), std::runtime_error);
        VTHelpFileProvider provider(dir.string(), "en");
        EXPECT_FALSE(provider.ChangeHelpFile("broken"));
        EXPECT_TRUE(provider.ChangeHelpFile("de")) << "the earlier books stay";
    }
    // The book's pages are shown as pages: their type is known without the desktop's type
    // database, so the help window lays them out instead of showing their mark-up as text.
    {
        VTHelpFileProvider provider(dir.string(), "en");
        provider.DisplayHelpContent();
        std::function<wxHtmlWindow*(wxWindow*)> findPage = [&](wxWindow* w) -> wxHtmlWindow* {
            if (auto* html = dynamic_cast<wxHtmlWindow*>(w))
                return html;
            for (wxWindow* child : w->GetChildren())
                if (wxHtmlWindow* found = findPage(child))
                    return found;
            return nullptr;
        };
        wxHtmlWindow* page = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (!page)
                page = findPage(top);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ToText().Trim(), "Help");
        for (wxWindow* top : wxTopLevelWindows)
            if (findPage(top))
                top->Destroy();
        wxTheApp->ProcessIdle();
    }
    fs::remove_all(dir);
}
