/*
 * Shows the logo, the purpose, the program version, the libraries in use, the maker and a
 * disclaimer. Create makes the window, has CreateControls fill it, then fits and centres it.
 * CreateControls works from top to bottom: logo, purpose, a two-column grid with labels on the
 * left and texts or links on the right, the disclaimer and the OK button. The small functions
 * before it turn version numbers and addresses into display text. The program version and the
 * maker's homepage are read from MasterDatabase while the dialog is being built.
 */
#include <vnbase/mainwindow/AboutDialog.h>

#include <vndb/MasterDatabase.h>
#include <vngui/app/ImageLoader.h>
#include <vnproject/ProjectFactory.h>

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

#include <curl/curl.h>
#include <expat.h>
#include <libxml/xmlversion.h>
#include <libxslt/xsltconfig.h>
#include <muParserDef.h>
#include <openssl/crypto.h>
#include <xlsxwriter.h>
#include <sqlite3.h>

namespace
{
// One entry in a stack of links. The url pointer owns nothing; the entries built here point to
// string literals, which live as long as the program.
struct Link
{
    wxString text;
    const char* url;
};

// The visible text holds both name and address, so the address can be read without following the
// link.
wxString LinkText(const wxString& text, const char* url)
{
    return text + ", " + url;
}

wxString Label(const wxString& translated)
{
    return translated + ":";
}

// The toolchain the program was built with, and its web page.
Link Compiler()
{
#if defined(__clang__)
    // Clang has to be tested first: it defines __GNUC__ as well and would otherwise be shown as
    // GCC.
    return {wxString::Format("Clang %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__),
            "https://clang.llvm.org"};
#elif defined(__GNUC__)
    return {wxString::Format("GCC %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__), "https://gcc.gnu.org"};
#else
    return {"C++ compiler", "https://isocpp.org"};
#endif
}
} // namespace

// Serves two-step creation: the object has no window until Create is called.
AboutDialog::AboutDialog() = default;

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool AboutDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // The flag stops command events of the controls from travelling on to the parent window. It is
    // added to the extra styles already set instead of replacing them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    if (GetSizer())
    {
        // CreateControls has to run first, as the size comes from the sizer it sets. Fit gives the
        // window that size, SetSizeHints makes it the minimum, and Centre then works with the
        // final size.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

wxString AboutDialog::FormatLibraryVersion(const wxString& name, int major, int minor, int micro,
                                           int revision)
{
    wxString text = wxString::Format("%s %d.%d", name, major, minor);
    if (micro != 0 || revision != 0)
        text += wxString::Format(".%d", micro);
    if (revision != 0)
        text += wxString::Format(".%d", revision);
    return text;
}

wxString AboutDialog::ProgramVersionText()
{
    const wxString version = wxString::FromUTF8(MasterDatabase::GetGlobalParameter("zuvuvuz.version").pvalue);
    // The format string itself is translated, so each translation must keep one %s and two %d in
    // this order to match the arguments.
    return wxString::Format(_("%s [Base %d / Master Data %d]"), version,
                            ProjectFactory::GetBaseModuleVersion(), MasterDatabase::GetMasterVersion());
}

wxString AboutDialog::CryptoLibraryVersion()
{
    // Asks the OpenSSL library in use for its version text, which already contains the name, so no
    // prefix is added as for the other libraries.
    return wxString::FromUTF8(OpenSSL_version(OPENSSL_VERSION));
}

void AboutDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    top->Add(header, 0, wxEXPAND, 0);
    // The product mark, scaled to the band's height.
    wxImage logo = ImageLoader::LoadImageResource("/zuvuvuz-logo.png");
    // The second path is tried just when the first one yields no valid image.
    if (!logo.IsOk())
        logo = ImageLoader::LoadImageResource("/logos/zuvuvuz-logo.png");
    // Shown at 550 x 100; without a logo the band stays empty at that size.
    if (logo.IsOk())
        logo.Rescale(550, 100, wxIMAGE_QUALITY_HIGH);
    header->Add(new wxStaticBitmap(this, wxID_STATIC, logo.IsOk() ? wxBitmap(logo) : wxBitmap(), wxDefaultPosition,
                                   wxSize(550, 100)),
                0, wxALL, 3);

    auto* purpose = new wxBoxSizer(wxVERTICAL);
    // Centred both ways: across by its alignment, up and down between two stretching spaces.
    top->Add(purpose, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    purpose->AddStretchSpacer();
    auto* line1 = new wxStaticText(this, wxID_STATIC, _("Dimensioning of"));
    line1->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    purpose->Add(line1, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);
    auto* line2 = new wxStaticText(this, wxID_STATIC, _("Ion Exchange Resins and RO Membrane Units"));
    line2->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    purpose->Add(line2, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    purpose->AddStretchSpacer();

    // Cells fill from left to right, two to a row. Each label must therefore be followed by
    // exactly one more Add, or the later rows shift sideways.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxEXPAND | wxALL, 3);
    auto label = [&](const wxString& text)
    { grid->Add(new wxStaticText(this, wxID_STATIC, Label(text)), 0, wxALIGN_LEFT | wxALL, 3); };
    auto link = [&](const wxString& text, const char* url)
    { return new wxHyperlinkCtrl(this, wxID_ANY, LinkText(text, url), url); };
    // Fills one grid row: the title on the left and, on the right, a vertical stack that counts as
    // a single cell however many links it holds.
    auto column = [&](const wxString& title, const std::vector<Link>& links)
    {
        label(title);
        auto* col = new wxBoxSizer(wxVERTICAL);
        for (const auto& l : links)
            col->Add(link(l.text, l.url), 0, wxALIGN_LEFT | wxALL, 1);
        grid->Add(col, 0, wxALIGN_LEFT | wxALL, 3);
    };

    label(_("Program Version"));
    grid->Add(new wxStaticText(this, wxID_STATIC, ProgramVersionText()), 0, wxALIGN_LEFT | wxALL, 3);

    // Gives the version of the wxWidgets library in use, not the one in the headers.
    const wxVersionInfo gui = wxGetLibraryVersionInfo();
    label(_("User Interface"));
    grid->Add(link(FormatLibraryVersion(gui.GetName(), gui.GetMajor(), gui.GetMinor(), gui.GetMicro(),
                                        gui.GetRevision()),
                   "https://www.wxwidgets.org"),
              0, wxALIGN_LEFT | wxALL, 3);

    // Each component with the version this program runs with (the fonts as the system ships them).
    const wxString expat = wxString::Format("XML parser eXpat %d.%d.%d", XML_MAJOR_VERSION, XML_MINOR_VERSION,
                                            XML_MICRO_VERSION);
    // The Expat, libxml2 and libxslt versions come from header macros, fixed at compile time. The
    // font versions are plain text and must be edited by hand when the fonts change.
    column(_("PDF generation"), {{"PDF layer over cairo and Pango", "https://www.cairographics.org"},
                                 {wxString("libxml2 ") + LIBXML_DOTTED_VERSION, "https://gitlab.gnome.org/GNOME/libxml2"},
                                 {expat, "https://libexpat.github.io"},
                                 {"DejaVu Fonts 2.37", "https://dejavu-fonts.github.io"},
                                 {"Wen Quan Yi Zen Hei Fonts 0.9.45", "http://wenq.org"},
                                 {wxString("libxslt ") + LIBXSLT_DOTTED_VERSION, "https://gitlab.gnome.org/GNOME/libxslt"}});
    // curl_version_info asks the library itself, as do CryptoLibraryVersion and, further down,
    // sqlite3_libversion.
    column(_("Network access"), {{wxString("libcurl ") + curl_version_info(CURLVERSION_NOW)->version, "https://curl.se"},
                                 {CryptoLibraryVersion(), "https://www.openssl.org"}});
    // The Lua version is plain text, like that of SOCI below, and has to follow a library change
    // by hand.
    column(_("Scripting"), {{"Lua 5.2", "https://www.lua.org"},
                            {wxString("muparser ") + wxString(mu::ParserVersion), "https://beltoforion.de/en/muparser"}});
    column(_("Database"), {{wxString("SOCI 4.0.3"), "https://soci.sourceforge.net"},
                           {wxString("SQLite ") + sqlite3_libversion(), "https://www.sqlite.org"}});
    column(_("Excel Export"), {{wxString("libxlsxwriter ") + LXW_VERSION, "https://libxlsxwriter.github.io"}});
    label(_("Compiler"));
    const Link compiler = Compiler();
    grid->Add(link(compiler.text, compiler.url), 0, wxALIGN_LEFT | wxALL, 3);
    label(_("Copyright"));
    // The maker's homepage as the catalogue gives it (the Help menu opens the same one).
    const std::string makerPage = MasterDatabase::GetGlobalParameter("homepage.maker").pvalue;
    // Without a homepage the name appears as plain text, since a link would have no target.
    if (makerPage.empty())
        grid->Add(new wxStaticText(this, wxID_STATIC, "Korvane, Germany"), 0, wxALIGN_LEFT | wxALL, 3);
    else
        grid->Add(link("Korvane, Germany", makerPage.c_str()), 0, wxALIGN_LEFT | wxALL, 3);
    auto* disclaimerLabel = new wxStaticText(this, wxID_STATIC, Label(_("Disclaimer")));
    disclaimerLabel->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    // This is the last grid cell and its right neighbour stays empty; the text gets a row of its
    // own below, where it can use the full width.
    grid->Add(disclaimerLabel, 0, wxALIGN_LEFT | wxALL, 3);

    auto* disclaimerRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(disclaimerRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    // The adjoining literals form one string, which is also the key for the translation. A change
    // to a single character makes the lookup fail and shows the English text until the catalogues
    // follow.
    const wxString disclaimer =
        _("This program is used for the dimensioning and calculation of ion exchange resin, reverse osmosis "
          "and "
          "ultrafiltration membrane systems for water treatment.\n\n"
          "The maker provides design know-how for its products and for the membrane systems available to the "
          "system designer.\n\n"
          "This know-how is given in good faith but without warranty. The user must verify the information "
          "and test "
          "the products for the intended purpose.\n\n"
          "The products are sold under the maker's general conditions of sale.");
    // The height is fixed at 90 and longer text scrolls; the width of -1 is left to the sizer,
    // which stretches the field across the row.
    disclaimerRow->Add(new wxTextCtrl(this, 10407, disclaimer, wxDefaultPosition, wxSize(-1, 90),
                                      wxTE_MULTILINE | wxTE_READONLY),
                       1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    Bind(wxEVT_BUTTON, &AboutDialog::OnOkClick, this, wxID_OK);
}

// EndModal needs a running modal loop, so the dialog has to be opened with ShowModal.
void AboutDialog::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
