/*
 * Runs the preferences dialog: it reads the stored user parameters into working values, shows them
 * on four pages and writes them back on OK. Handlers change the working values while the dialog is
 * open; text fields are tied to them by validators and follow at a transfer. Testing the
 * connection is the exception, as it stores the proxy settings at once, so the state read at
 * loading is kept and ShowPreferencesDialog puts it back when the dialog ends without OK. The
 * values must be loaded before the controls are built, and the country list is filled after them.
 */
#include <vnbase/settings/Preferences.h>

#include <vnbase/environment/IPaths.h>
#include <vnbase/support/NetworkConnectivityProtocol.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/VTLocale.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/app/ImageLoader.h>
#include <vnnet/Network.h>
#include <vnnet/ProxyInfo.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/gbsizer.h>
#include <wx/utils.h>
#include <wx/valtext.h>

namespace
{
// Marks the fields that take input; the read-only rate field keeps the system's colour.
const wxColour kFieldColour(255, 248, 208);

// Gives an empty text when the bytes are not valid UTF-8. ReadTemperatureUnit uses that to
// recognise text in another encoding.
wxString U(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The counterpart of U: texts from the controls go back to the database as UTF-8.
std::string S(const wxString& text)
{
    return text.utf8_string();
}

wxString ReadText(const std::string& key, const std::string& defaultValue)
{
    std::string value;
    ProjectDatabase::GetUserParameter(key, value, defaultValue);
    return U(value);
}

// The value starts as the default, so it is defined even if the lookup leaves it untouched.
bool ReadFlag(const std::string& key, bool defaultValue)
{
    bool value = defaultValue;
    ProjectDatabase::GetUserParameter(key, value, defaultValue);
    return value;
}

// The temperature unit holds a degree sign: a text stored by an older program in the system's
// code page is no UTF-8 and is read in that code page.
wxString ReadTemperatureUnit()
{
    std::string value;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // written in one piece, the C would be read as part of the escape.
    ProjectDatabase::GetUserParameter("/Settings/UserTemperatureUnit", value, std::string("\xC2\xB0"
                                                                                          "C"));
    const wxString text = U(value);
    // An empty result from a non-empty value means that the decoding failed. A degree sign stored
    // as the single byte B0 before a C is such a case: B0 cannot start a UTF-8 character. A value
    // that is really empty is returned as it is.
    if (!text.empty() || value.empty())
        return text;
    return wxString(value.c_str(), wxConvLibc);
}

long ReadLong(const std::string& key, long defaultValue)
{
    long value = defaultValue;
    ProjectDatabase::GetUserParameter(key, value, defaultValue);
    return value;
}

// One updater for the whole program, kept outside the dialog so that it can be set before a dialog
// exists and serves those opened later.
Preferences::RateUpdater& RateUpdaterStore()
{
    static Preferences::RateUpdater updater;
    return updater;
}

// The colon is added after the translation, so the message catalogue needs the label only without
// it.
wxString WithColon(const wxString& translated)
{
    return translated + ":";
}

// The 16 x 16 warning picture of the settings pages; the stock one at that size if the archive
// cannot give it.
wxBitmap WarningIcon()
{
    wxBitmap icon = ImageLoader::LoadBitmapResource("/icons/i16/dialog-warning-2.png");
    if (!icon.IsOk())
        icon = wxArtProvider::GetBitmap(wxART_WARNING, wxART_OTHER, wxSize(16, 16));
    return icon;
}
} // namespace

// Hands back the updater that was set before, so that a caller can put it back later. An empty
// updater is allowed; UpdateConversionRates then reports a failure without a message.
Preferences::RateUpdater Preferences::SetRateUpdater(RateUpdater updater)
{
    RateUpdater previous = std::move(RateUpdaterStore());
    RateUpdaterStore() = std::move(updater);
    return previous;
}

// The order of the calls is fixed by what they need. The choices are built from the language and
// currency texts, and the check boxes and radio buttons from the loaded values, so loading comes
// before CreateControls. LoadCountryList and UpdateCurrencyConversionInfo write into controls and
// come after it.
Preferences::Preferences(const IPaths& paths, wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
    : m_paths(paths)
{
    // The licensee fields live on the pages: validate and transfer through the whole tree.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, id, caption, pos, size, style);
    FillLanguageSelection();
    FillCurrencySelection();
    LoadUserSettings();
    LoadProxySettings();
    CreateControls();
    // The text fields are created empty; this fills them from the members their validators point
    // to.
    TransferDataToWindow();
    LayoutDialog(wxBOTH);
    LoadCountryList();
    UpdateCurrencyConversionInfo();
    BindEvents();
    Centre(wxBOTH);
}

Preferences::~Preferences()
{
    // The box's entries point into m_countryCodes; the box dies with the window tree, the
    // pointer array here.
    m_countryClientData.clear();
}

// Reads the stored values into the members again without touching the controls. It also replaces
// the proxy state that RestoreProxySettings goes back to, because LoadProxySettings takes a new
// copy.
void Preferences::LoadSettings()
{
    FillLanguageSelection();
    FillCurrencySelection();
    LoadUserSettings();
    LoadProxySettings();
}

// Walks the locales of the catalogue and the available languages side by side. The index i moves
// on only after a match, so both lists must be in the same order: with available de_DE, en_GB and
// records da_DK, de_DE, en_GB, the first record is skipped and the other two become entries 0 and
// 1.
void Preferences::FillLanguageSelection()
{
    m_languageCode = ReadText("/Settings/Language", "en_GB");
    m_languageCodes.clear();
    m_languageTexts.clear();
    const std::vector<std::string> available = VTLocale::GetAvailableLanguages();
    m_languageIndex = 0;
    size_t i = 0;
    for (const auto& record : GetLanguageInfo())
    {
        if (i < available.size() && record.code == U(available[i]))
        {
            // If the stored code is not on offer, the first entry is shown, while m_languageCode
            // keeps the stored code until the user picks another.
            if (record.code == m_languageCode)
                m_languageIndex = static_cast<int>(i);
            // An empty text is not looked up: the catalogue would answer with its header.
            wxString text =
                "[" + record.code + "] " +
                (record.languageName.empty() ? wxString() : wxGetTranslation(record.languageName));
            const wxString country =
                record.countryName.empty() ? wxString() : wxGetTranslation(record.countryName);
            if (!country.empty())
                text += " (" + country + ")";
            // Gives entries of the form [de_DE] German (Germany) [Deutsch]; the part in
            // parentheses is left out when there is no country name.
            text += " [" + record.nativeName + "]";
            // Codes and texts are added in pairs, so the position chosen in the control leads back
            // to the code in SetSelectedLanguage.
            m_languageCodes.Add(record.code);
            m_languageTexts.Add(text);
            ++i;
        }
    }
}

std::vector<Preferences::LanguageInfo> Preferences::GetLanguageInfo() const
{
    std::vector<LanguageInfo> result;
    for (const auto& locale : MasterDatabase::GetLocales("%"))
    {
        const std::string two = locale.lcid.substr(0, 2);
        std::string upper = two;
        // std::toupper is defined for unsigned char values, so a char that may be negative has to
        // be cast first.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        result.push_back({U(locale.name_native), U(MasterDatabase::GetCountry(upper)),
                          U(MasterDatabase::GetLanguage(two)), U(locale.lcid)});
    }
    return result;
}

// Fills two lists in the same order, codes and display texts, so that SaveSelectedCurrency can
// turn a position into a code. A stored currency that is not in the catalogue leaves position 0
// selected.
void Preferences::FillCurrencySelection()
{
    m_currencyCode = ReadText("/Settings/Currency", "");
    m_currencyIndex = 0;
    m_currencyCodes.clear();
    m_currencyTexts.clear();
    const auto rows = MasterDatabase::GetCurrencies();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const wxString code = U(rows[i].currency);
        if (code == m_currencyCode)
            m_currencyIndex = static_cast<int>(i);
        m_currencyCodes.Add(code);
        m_currencyTexts.Add(code + " - " + wxGetTranslation(U(rows[i].name)));
    }
}

void Preferences::LoadUserSettings()
{
    m_countryCode = ReadText("/Settings/Country", "");
    m_company = ReadText("/Licensee/Name", "");
    m_location = ReadText("/Licensee/Location", "");
    m_contact = ReadText("/Licensee/Agent", "");
    m_phone = ReadText("/Licensee/Phone", "");
    m_fax = ReadText("/Licensee/Fax", "");
    m_mail = ReadText("/Licensee/Mail", "");
    m_logoPath = ReadText("/Licensee/CompanyLogo", "");
    m_unitSystem = ReadText("/Settings/UnitSystem", "iso");
    m_userBaseSystem = ReadText("/Settings/UserBaseSystem", "iso");
    m_userTemperatureUnit = ReadTemperatureUnit();
    m_userFlowUnit = ReadText("/Settings/UserFlowUnit", "m3/h");
    m_userPressureUnit = ReadText("/Settings/UserPressureUnit", "kPa");
    // No page of this dialog edits the frame size; SaveSettings writes both numbers back as they
    // were read.
    m_projectFrameSizeX = ReadLong("/Settings/ProjectFrameSizeX", 1000);
    m_projectFrameSizeY = ReadLong("/Settings/ProjectFrameSizeY", 720);
    m_updateAutoCheck = ReadFlag("/Settings/UpdateAutoCheck", true);
    m_updateAutoInstall = ReadFlag("/Settings/UpdateAutoInstall", false);
    // There is no separate setting for the check box: a stored path means that the logo is used,
    // an empty one that it is not.
    m_useCompanyLogo = !m_logoPath.empty();
    if (m_useCompanyLogo)
    {
        // Silences the toolkit's message when the file has gone or is no picture. The image then
        // stays invalid, which ShowCompanyLogo tests before it opens the preview.
        wxLogNull quiet;
        m_logoImage.LoadFile(m_logoPath);
    }
}

void Preferences::CreateControls()
{
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(CreateLicenseePage(), _("Licensee"));
    book->AddPage(CreateLocalizationPage(), _("Localization"));
    book->AddPage(CreateNetworkPage(), _("Network Settings"));
    book->AddPage(CreateUpdatePage(), _("Update Settings"));
    // Has to follow the localization page, which puts the labels and choices to be switched into
    // m_userUnitControls.
    EnableUserUnitSelection(m_unitSystem == "user");
}

// Builds the licensee page. The six text rows come from one table of label and member, so a
// further field needs a row here as well as its reading in LoadUserSettings and its writing in
// SaveSettings.
wxWindow* Preferences::CreateLicenseePage()
{
    auto* page = new wxPanel(GetBookCtrl(), 10501, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 3);
    const std::pair<wxString, wxString*> rows[] = {{_("Company"), &m_company}, {_("Location"), &m_location},
                                                   {_("Contact"), &m_contact}, {_("Phone"), &m_phone},
                                                   {_("Fax"), &m_fax},         {_("Mail"), &m_mail}};
    for (const auto& [label, value] : rows)
    {
        grid->Add(new wxStaticText(page, wxID_STATIC, WithColon(label)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        // The validator holds a pointer to the member, not a copy of the text:
        // TransferDataToWindow reads from it and TransferDataFromWindow writes to it. The members
        // must therefore live as long as the fields.
        auto* field = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_NONE, value));
        field->SetBackgroundColour(kFieldColour);
        grid->Add(field, 1, wxEXPAND | wxALL, 3);
    }
    auto* logoRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(logoRow, 0, wxEXPAND | wxALL, 3);
    m_useLogoBox = new wxCheckBox(page, 10503, WithColon(_("Use company logo in PDF reports")));
    m_useLogoBox->SetValue(m_useCompanyLogo);
    logoRow->Add(m_useLogoBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Starts without a path even when a logo is stored; the stored picture can be seen through the
    // button beside it.
    m_logoPicker =
        new wxFilePickerCtrl(page, 10504, wxEmptyString, wxEmptyString,
                             _("GIF, JPEG, and PNG files") + " (*.gif;*.jpg;*.png)|*.gif;*.jpg;*.png",
                             wxDefaultPosition, wxDefaultSize, wxFLP_OPEN | wxFLP_FILE_MUST_EXIST);
    logoRow->Add(m_logoPicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_showLogoButton = new wxButton(page, 10505, _("Show company logo"));
    logoRow->Add(m_showLogoButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Sets the same state that OnUseCompanyLogoClick keeps up later, since setting the check box
    // from code sends no event.
    m_logoPicker->Enable(m_useCompanyLogo);
    m_showLogoButton->Enable(m_useCompanyLogo);
    return page;
}

// Builds the localization page from the lists and values loaded before. The numeric ids given here
// are those under which BindEvents connects the handlers, so the two have to be changed together.
wxWindow* Preferences::CreateLocalizationPage()
{
    auto* page = new wxPanel(GetBookCtrl(), 10502, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);

    auto* languageBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Language"));
    top->Add(languageBox, 0, wxEXPAND | wxALL, 3);
    auto* language = new wxChoice(page, 10506, wxDefaultPosition, wxDefaultSize, m_languageTexts);
    language->SetBackgroundColour(kFieldColour);
    language->SetToolTip(_("Select user interface language"));
    // An empty list has no valid position to select.
    if (!m_languageTexts.empty())
        language->SetSelection(m_languageIndex);
    languageBox->Add(language, 0, wxEXPAND | wxALL, 5);
    languageBox->Add(
        new wxStaticText(page, wxID_STATIC,
                         _("The language changes at once in every open window and stays set for the next starts of the application.")),
        0, wxALL, 3);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    auto* countryBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Country"));
    row->Add(countryBox, 1, wxEXPAND | wxALL, 3);
    // Created empty and filled by LoadCountryList. As the box sorts its entries by their
    // translated names, a position in it says nothing about the position in m_countryCodes; the
    // code travels with the entry as client data instead.
    m_countryBox =
        new wxAutoComboBox(page, 10507, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                           wxCB_DROPDOWN | wxCB_SORT, wxDefaultValidator, "Auto Text Control");
    m_countryBox->SetBackgroundColour(kFieldColour);
    m_countryBox->SetToolTip(_("Select default country"));
    countryBox->Add(m_countryBox, 0, wxEXPAND | wxALL, 3);

    auto* currencyBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Currency"));
    row->Add(currencyBox, 1, wxEXPAND | wxALL, 3);
    auto* currency = new wxChoice(page, 10508, wxDefaultPosition, wxDefaultSize, m_currencyTexts);
    currency->SetBackgroundColour(kFieldColour);
    currency->SetToolTip(_("Select default currency"));
    if (!m_currencyTexts.empty())
        currency->SetSelection(m_currencyIndex);
    currencyBox->Add(currency, 0, wxEXPAND | wxALL, 3);
    auto* rateRow = new wxBoxSizer(wxHORIZONTAL);
    currencyBox->Add(rateRow, 0, wxEXPAND);
    rateRow->Add(new wxStaticText(page, wxID_STATIC, "1 EUR ="), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_rateField =
        new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(77, -1), wxTE_READONLY);
    rateRow->Add(m_rateField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // A placeholder that UpdateCurrencyConversionInfo replaces before the constructor ends.
    m_currencyCodeText = new wxStaticText(page, wxID_STATIC, "XXX");
    rateRow->Add(m_currencyCodeText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    rateRow->AddStretchSpacer();
    auto* update = new wxButton(page, 10509, _("Update rates"));
    update->SetToolTip(_("Update all conversion rates"));
    rateRow->Add(update, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    auto* unitBox = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Unit system"));
    top->Add(unitBox, 0, wxEXPAND | wxALL, 3);
    auto* fixed = new wxBoxSizer(wxVERTICAL);
    unitBox->Add(fixed, 0, wxALL, 3);
    // wxRB_GROUP starts a new group, and the next two radio buttons join it, so choosing one of
    // the three clears the others.
    auto* iso =
        new wxRadioButton(page, 10511, _("&International"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* us = new wxRadioButton(page, 10512, _("U.S. &American"));
    fixed->Add(iso, 0, wxALL, 3);
    fixed->Add(us, 0, wxALL, 3);
    unitBox->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxALL, 3);
    auto* userColumn = new wxBoxSizer(wxVERTICAL);
    unitBox->Add(userColumn, 1, wxEXPAND | wxALL, 3);
    auto* user = new wxRadioButton(page, 10513, _("&User defined"));
    userColumn->Add(user, 0, wxALL, 3);
    // Radio buttons of one group start with the first one checked; show the stored state only.
    iso->SetValue(m_unitSystem == "iso");
    us->SetValue(m_unitSystem == "us");
    user->SetValue(m_unitSystem == "user");

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    userColumn->Add(grid, 0, wxEXPAND);
    // Remembers the label along with the choice, so that EnableUserUnitSelection greys out both.
    auto addRow = [&](const wxString& label, wxChoice* choice)
    {
        // These four labels stand beside their choices without a colon.
        auto* text = new wxStaticText(page, wxID_STATIC, label);
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid->Add(choice, 1, wxEXPAND | wxALL, 3);
        m_userUnitControls.push_back(text);
        m_userUnitControls.push_back(choice);
    };
    wxArrayString bases;
    bases.Add(_("International"));
    bases.Add(_("U.S. American"));
    auto* base = new wxChoice(page, 10520, wxDefaultPosition, wxDefaultSize, bases);
    // The positions must match SetUserBaseSystem: 0 stands for iso and 1 for us. A stored value
    // other than iso shows the second entry.
    base->SetSelection(m_userBaseSystem == "iso" ? 0 : 1);
    addRow(_("Base unit system"), base);
    // Offers the units that the catalogue lists for the given reference unit under the user
    // system. A stored unit that is not among them leaves the choice without a selection, while
    // the member keeps the stored text.
    auto unitChoice = [&](int id, const char* reference, const wxString& selected)
    {
        auto* choice =
            new wxChoice(page, id, wxDefaultPosition, wxDefaultSize, GetAvailableUnits("user", reference));
        choice->SetStringSelection(selected);
        return choice;
    };
    addRow(_("Temperature unit"), unitChoice(10521,
                                             "\xC2\xB0"
                                             "C",
                                             m_userTemperatureUnit));
    addRow(_("Flow unit"), unitChoice(10522, "m3/h", m_userFlowUnit));
    addRow(_("Pressure unit"), unitChoice(10523, "kPa", m_userPressureUnit));
    return page;
}

// Builds two groups of the same form, each with a check box and a warning. The boxes are not kept
// in members; their handlers take the state from the event.
wxWindow* Preferences::CreateUpdatePage()
{
    auto* page = new wxPanel(GetBookCtrl(), 10560, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    auto group =
        [&](const wxString& title, int id, const wxString& label, bool value, const wxString& warning)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, page, title);
        top->Add(box, 0, wxEXPAND | wxALL, 3);
        auto* check = new wxCheckBox(page, id, label);
        check->SetValue(value);
        box->Add(check, 0, wxALL, 3);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0, wxEXPAND);
        row->Add(new wxStaticBitmap(page, wxID_STATIC, WarningIcon()), 0, wxALL, 3);
        auto* text = new wxStaticText(page, wxID_STATIC, warning);
        // Breaks the long warnings into lines of at most 500 pixels, which would otherwise stretch
        // the dialog to the length of the text.
        text->Wrap(500);
        row->Add(text, 1, wxALL, 3);
    };
    group(_("Automatic check for updates"), 10561,
          _("Enable automatic check for updates on start up of Zuvuvuz"), m_updateAutoCheck,
          _("The automatic \"Check for updates\" might fail due to missing or inaccurate Zuvuvuz network "
            "settings. In "
            "such a case a short message will be displayed on the Zuvuvuz status bar. Please make sure that "
            "your "
            "Zuvuvuz network settings are always up-to-date."));
    group(
        _("Automatic installation of updates"), 10562, _("Enable automatic installation of updates"),
        m_updateAutoInstall,
        _("If automatic installation of updates is enabled, the Zuvuvuz update application will "
          "automatically "
          "download and install available updates. Please be aware that the Zuvuvuz main application will be "
          "automatically shut down, before any updates are installed, that is, any open projects will be "
          "closed "
          "without saving."));
    return page;
}

// Fills the country box and selects the stored country. The codes are all in place before pointers
// to them are taken, because a growing array may move its strings and leave earlier pointers
// hanging.
void Preferences::LoadCountryList()
{
    m_countryCodes.clear();
    m_countryNames.clear();
    for (const auto& row : MasterDatabase::GetCountries())
    {
        m_countryCodes.Add(U(row.cc2));
        m_countryNames.Add(U(row.name));
    }
    // The pointers belong to the codes of the previous filling and are rebuilt together with them.
    m_countryClientData.clear();
    for (size_t i = 0; i < m_countryCodes.size(); ++i)
        m_countryClientData.push_back(&m_countryCodes[i]);
    m_countryBox->Clear();
    size_t selected = 0;
    for (size_t i = 0; i < m_countryCodes.size(); ++i)
    {
        if (m_countryCode == m_countryCodes[i])
            selected = i;
        // The entry carries the address of its code, which SetSelectedCountry and SaveSettings
        // read back. m_countryCodes must not change while the box holds these entries.
        m_countryBox->Append(wxGetTranslation(m_countryNames[i]), static_cast<void*>(m_countryClientData[i]));
    }
    // With no stored code, or one that is not listed, the first country of the catalogue is
    // selected and becomes the working value, so OK will store it.
    if (!m_countryCodes.empty())
    {
        SetCountry(m_countryCodes[selected]);
        m_countryCode = m_countryCodes[selected];
    }
}

// Looks for the entry by its translated name, because the box's own sorting makes the index in
// m_countryCodes useless as a position. The comparison of the code respects upper and lower case,
// and an unknown code changes nothing.
void Preferences::SetCountry(const wxString& code)
{
    const int index = m_countryCodes.Index(code, true);
    if (index != wxNOT_FOUND)
        m_countryBox->SetStringSelection(wxGetTranslation(m_countryNames[static_cast<size_t>(index)]));
}

// Shows the rate of the working currency, so m_currencyCode must be set first. Four decimals are
// shown: 1.08123 appears as 1.0812.
void Preferences::UpdateCurrencyConversionInfo()
{
    m_currencyCodeText->SetLabel(m_currencyCode);
    const double rate = ProjectDatabase::GetConversionRate(S(m_currencyCode));
    // ChangeValue sets the text without sending a change event.
    m_rateField->ChangeValue(wxString::Format("%.4f", rate));
}

// Returns a message and a success flag. With no updater set both are empty or false, which
// OnUpdateRatesClick shows as a general failure. The busy cursor stays until the updater has
// returned.
std::pair<wxString, bool> Preferences::UpdateConversionRates()
{
    wxBusyCursor busy;
    if (const auto& updater = RateUpdaterStore())
        return updater();
    return {wxString(), false};
}

// Command events rise from a control through its page to the dialog, so the handlers can be bound
// here by id, without pointers to the controls. An id changed on a page must be changed here too,
// or its control silently stops working.
void Preferences::BindEvents()
{
    Bind(wxEVT_CHOICE, &Preferences::OnLanguageSelected, this, 10506);
    Bind(wxEVT_COMBOBOX, &Preferences::OnCountrySelected, this, 10507);
    Bind(wxEVT_CHOICE, &Preferences::OnCurrencySelected, this, 10508);
    Bind(wxEVT_BUTTON, &Preferences::OnUpdateRatesClick, this, 10509);
    Bind(wxEVT_RADIOBUTTON, &Preferences::OnUnitSystemIsoSelected, this, 10511);
    Bind(wxEVT_RADIOBUTTON, &Preferences::OnUnitSystemUsSelected, this, 10512);
    Bind(wxEVT_RADIOBUTTON, &Preferences::OnUnitSystemUserSelected, this, 10513);
    Bind(wxEVT_CHOICE, &Preferences::OnUserBaseSystemSelected, this, 10520);
    Bind(wxEVT_CHOICE, &Preferences::OnUserTemperatureUnitSelected, this, 10521);
    Bind(wxEVT_CHOICE, &Preferences::OnUserFlowUnitSelected, this, 10522);
    Bind(wxEVT_CHOICE, &Preferences::OnUserPressureUnitSelected, this, 10523);
    Bind(wxEVT_CHECKBOX, &Preferences::OnUseCompanyLogoClick, this, 10503);
    Bind(wxEVT_FILEPICKER_CHANGED, &Preferences::OnLogofileSelectFilePickerChanged, this, 10504);
    Bind(wxEVT_BUTTON, &Preferences::OnLogofileShowClick, this, 10505);
    Bind(wxEVT_CHECKBOX, &Preferences::OnUpdateAutoCheckClick, this, 10561);
    Bind(wxEVT_CHECKBOX, &Preferences::OnUpdateAutoInstallClick, this, 10562);
    Bind(wxEVT_CHECKBOX, &Preferences::OnUseProxyClick, this, 10542);
    Bind(wxEVT_CHECKBOX, &Preferences::OnUseProxyAuthClick, this, 10543);
    Bind(wxEVT_CHECKBOX, &Preferences::OnProxyAllProtClick, this, 10544);
    Bind(wxEVT_BUTTON, &Preferences::OnDetectProxySettingsClick, this, 10541);
    Bind(wxEVT_BUTTON, &Preferences::OnTestConnectionClick, this, 10545);
    // One handler serves the ids 10550 to 10555, the six proxy fields; it finds the field by the
    // id in the event.
    Bind(wxEVT_TEXT_ENTER, &Preferences::OnProxyDataEnter, this, 10550, 10555);
}

wxArrayString Preferences::GetAvailableUnits(const std::string& unitSystem,
                                             const std::string& referenceUnit) const
{
    wxArrayString result;
    for (const auto& row : MasterDatabase::GetUnits(unitSystem, "%", referenceUnit))
        result.Add(U(row.unitid));
    return result;
}

// Acts on the controls collected while the localization page was built; the stored units are not
// changed, so they come back when the user system is chosen again.
void Preferences::EnableUserUnitSelection(bool enable)
{
    for (wxWindow* control : m_userUnitControls)
        control->Enable(enable);
}

// Writes the working values to the database and then passes the units on to UnitSystemManager. The
// text fields are not read here, so TransferDataFromWindow has to run first, as
// ShowPreferencesDialog does.
void Preferences::SaveSettings()
{
    // The entry selected in the box decides. Without a selection m_countryCode keeps its last
    // value, so the country is not lost.
    const int selection = m_countryBox->GetSelection();
    if (selection != wxNOT_FOUND)
        if (auto* code =
                static_cast<wxString*>(m_countryBox->GetClientData(static_cast<unsigned>(selection))))
            m_countryCode = *code;
    ProjectDatabase::SetUserParameter("/Licensee/Name", S(m_company));
    ProjectDatabase::SetUserParameter("/Licensee/Location", S(m_location));
    ProjectDatabase::SetUserParameter("/Licensee/Agent", S(m_contact));
    ProjectDatabase::SetUserParameter("/Licensee/Phone", S(m_phone));
    ProjectDatabase::SetUserParameter("/Licensee/Fax", S(m_fax));
    ProjectDatabase::SetUserParameter("/Licensee/Mail", S(m_mail));
    // Writes the logo setting itself, because it depends on whether the picture could be stored.
    SaveCompanyLogo();
    ProjectDatabase::SetUserParameter("/Settings/Language", S(m_languageCode));
    ProjectDatabase::SetUserParameter("/Settings/Country", S(m_countryCode));
    ProjectDatabase::SetUserParameter("/Settings/Currency", S(m_currencyCode));
    ProjectDatabase::SetUserParameter("/Settings/UnitSystem", S(m_unitSystem));
    ProjectDatabase::SetUserParameter("/Settings/UserBaseSystem", S(m_userBaseSystem));
    ProjectDatabase::SetUserParameter("/Settings/UserTemperatureUnit", S(m_userTemperatureUnit));
    ProjectDatabase::SetUserParameter("/Settings/UserFlowUnit", S(m_userFlowUnit));
    ProjectDatabase::SetUserParameter("/Settings/UserPressureUnit", S(m_userPressureUnit));
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeX", m_projectFrameSizeX);
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeY", m_projectFrameSizeY);
    // Flags are passed as the numbers 1 and 0.
    ProjectDatabase::SetUserParameter("/Settings/UpdateAutoCheck", m_updateAutoCheck ? 1 : 0);
    ProjectDatabase::SetUserParameter("/Settings/UpdateAutoInstall", m_updateAutoInstall ? 1 : 0);
    SaveProxySettings();
    // The database calls above do not tell UnitSystemManager about the new choice. It gets the
    // base system and then the three chosen units, each named by the same reference unit with
    // which its choice was filled.
    UnitSystemManager::InitializeUserBaseSystem(S(m_userBaseSystem));
    UnitSystemManager::UpdateUserUnitInfo("\xC2\xB0"
                                          "C",
                                          S(m_userTemperatureUnit));
    UnitSystemManager::UpdateUserUnitInfo("m3/h", S(m_userFlowUnit));
    UnitSystemManager::UpdateUserUnitInfo("kPa", S(m_userPressureUnit));
}

// Distinguishes three cases: the logo is switched off, it is in use but unchanged, or a new
// picture was chosen. The last case stores a copy in the user's data folder, so the setting does
// not depend on the file that was picked.
void Preferences::SaveCompanyLogo()
{
    const wxString folder = U(m_paths.GetUserDataPath());
    // Clearing the setting is what switches the logo off at the next loading. The stored picture
    // is also replaced by the default one, if that can be loaded.
    if (!m_useCompanyLogo)
    {
        ProjectDatabase::SetUserParameter("/Licensee/CompanyLogo", std::string());
        wxLogNull quiet;
        if (m_logoImage.LoadFile(folder + paths::kDefaultLogo))
            m_logoImage.SaveFile(folder + "company-logo.png");
        return;
    }
    // Without a newly picked file the setting and the stored picture stay as they are, so an
    // ordinary OK does not write the file again.
    if (!m_logoChanged)
        return;
    const wxString path = folder + "company-logo.png";
    // The setting names the logo only once it is stored; a logo that could not be written is
    // said so and the setting keeps the logo it had.
    bool saved = false;
    {
        wxLogNull quiet;
        // The format is given explicitly, so a GIF or JPEG is converted to PNG. An invalid image
        // ends the test before a file is touched.
        saved = m_logoImage.IsOk() && m_logoImage.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
    if (!saved) {
        wxLogError("%s", wxString::Format(_("The company logo could not be saved to %s."), path));
        return;
    }
    ProjectDatabase::SetUserParameter("/Licensee/CompanyLogo", S(path));
    // Cleared only after success, so after a failed attempt a further save tries again.
    m_logoChanged = false;
}

// Proxy settings -------------------------------------------------------------------------------

void Preferences::LoadProxySettings()
{
    m_proxy.useProxy = ReadFlag("proxy.use", false);
    m_proxy.httpServer = ReadText("proxy.server.http", "");
    m_proxy.httpPort = ReadText("proxy.port.http", "");
    m_proxy.allProtocols = ReadFlag("proxy.protocol.all", false);
    m_proxy.httpsServer = ReadText("proxy.server.https", "");
    m_proxy.httpsPort = ReadText("proxy.port.https", "");
    m_proxy.useAuth = ReadFlag("proxy.auth", false);
    m_proxy.user = ReadText("proxy.user", "");
    std::string stored;
    ProjectDatabase::GetUserParameter("proxy.pswd", stored, std::string());
    // The database holds the password enciphered; in m_proxy it is plain, as the password field
    // needs it.
    m_proxy.password = Network::DecipherPassword(stored);
    // Comes last, so that the copy holds the complete state as it was read.
    BackupProxySettings();
}

void Preferences::BackupProxySettings()
{
    m_proxyBackup = m_proxy;
}

// Undoes what a connection test stored while the dialog was open. It goes through
// SaveProxySettings, so the same corrections apply to the restored values.
void Preferences::RestoreProxySettings()
{
    m_proxy = m_proxyBackup;
    SaveProxySettings();
}

// Corrects contradictory settings before it stores them. The reference makes the corrections in
// m_proxy itself; the check boxes are not updated.
void Preferences::SaveProxySettings()
{
    ProxyState& p = m_proxy;
    // A proxy needs both server and port: with the box ticked and the port empty, the proxy is
    // stored as switched off. The texts are still stored, so nothing typed is lost.
    if (p.useProxy)
        p.useProxy = !p.httpServer.empty() && !p.httpPort.empty();
    if (p.useProxy)
    {
        // If the HTTPS server or its port is missing, the HTTP entry is made to serve all
        // protocols.
        if (!p.allProtocols)
            p.allProtocols = p.httpsServer.empty() || p.httpsPort.empty();
        // Authentication without a user name is switched off; an empty password is accepted.
        if (p.useAuth)
            p.useAuth = !p.user.empty();
    }
    ProjectDatabase::SetUserParameter("proxy.use", p.useProxy ? 1 : 0);
    ProjectDatabase::SetUserParameter("proxy.server.http", S(p.httpServer));
    ProjectDatabase::SetUserParameter("proxy.port.http", S(p.httpPort));
    ProjectDatabase::SetUserParameter("proxy.protocol.all", p.allProtocols ? 1 : 0);
    ProjectDatabase::SetUserParameter("proxy.server.https", S(p.httpsServer));
    ProjectDatabase::SetUserParameter("proxy.port.https", S(p.httpsPort));
    ProjectDatabase::SetUserParameter("proxy.auth", p.useAuth ? 1 : 0);
    ProjectDatabase::SetUserParameter("proxy.user", S(p.user));
    // The password is only ever stored enciphered.
    ProjectDatabase::SetUserParameter("proxy.pswd", Network::EncipherPassword(p.password));
    // The result of an earlier test belongs to the earlier settings, so it is withdrawn with each
    // save.
    Network::SetConnectionVerified(false);
}

// Takes the system's proxy settings into the controls. The flags go into m_proxy at once, but the
// texts go into the fields alone, so the caller has to run TransferProxyFields afterwards. If
// neither entry is valid, the proxy is switched off and the texts stay as they were.
void Preferences::DetectProxySettings()
{
    ProxyInfo info(std::make_unique<ProxySettingsMSW>());
    const ProxySettingEntries found = info.GetProxySettings();
    SetProxyUse(found.m_http.m_valid || found.m_https.m_valid);
    if (!m_proxy.useProxy)
        return;
    // True only when both entries are valid and agree in server and port. With the same host and
    // port 8080 for both, one entry serves all protocols and the HTTPS fields are emptied; with
    // 8080 and 8443 both pairs are filled.
    const bool same = found.m_http.m_valid && found.m_https.m_valid && found.m_http.m_server == found.m_https.m_server &&
                      found.m_http.m_port == found.m_https.m_port;
    SetUseProxyForAllProtocols(same);
    m_proxyFields[0]->ChangeValue(found.m_http.m_server);
    m_proxyFields[1]->ChangeValue(found.m_http.m_port);
    m_proxyFields[2]->ChangeValue(same ? wxString() : found.m_https.m_server);
    m_proxyFields[3]->ChangeValue(same ? wxString() : found.m_https.m_port);
}

// Changes flag and check box together, because SetValue sends no event that would reach
// OnUseProxyClick. The null test lets it run before the network page exists. SetProxyAuth and
// SetUseProxyForAllProtocols follow the same pattern.
void Preferences::SetProxyUse(bool use)
{
    m_proxy.useProxy = use;
    if (m_useProxyBox)
        m_useProxyBox->SetValue(use);
}

void Preferences::SetProxyAuth(bool use)
{
    m_proxy.useAuth = use;
    if (m_useAuthBox)
        m_useAuthBox->SetValue(use);
}

void Preferences::SetUseProxyForAllProtocols(bool all)
{
    m_proxy.allProtocols = all;
    if (m_allProtocolsBox)
        m_allProtocolsBox->SetValue(all);
}

// Enables the controls by the flags in m_proxy. Fields 0 and 1 are the HTTP server and port, 2 and
// 3 those for HTTPS, 4 and 5 user and password. The network page must exist, since the pointers
// are used without a test.
void Preferences::EnableControls()
{
    const ProxyState& p = m_proxy;
    m_proxyFields[0]->Enable(p.useProxy);
    m_proxyFields[1]->Enable(p.useProxy);
    m_proxyFields[2]->Enable(p.useProxy && !p.allProtocols);
    m_proxyFields[3]->Enable(p.useProxy && !p.allProtocols);
    m_proxyFields[4]->Enable(p.useProxy && p.useAuth);
    m_proxyFields[5]->Enable(p.useProxy && p.useAuth);
    m_useAuthBox->Enable(p.useProxy);
    m_allProtocolsBox->Enable(p.useProxy);
}

// Moves just the proxy fields into m_proxy, so detecting or testing does not take over what was
// typed on the other pages.
void Preferences::TransferProxyFields()
{
    for (wxTextCtrl* field : m_proxyFields)
        if (field && field->GetValidator())
            field->GetValidator()->TransferFromWindow();
}

// Builds the network page. It fills m_proxyFields, whose order EnableControls and
// DetectProxySettings rely on, and the three check boxes whose states they change.
wxWindow* Preferences::CreateNetworkPage()
{
    auto* page = new wxPanel(GetBookCtrl(), 10540, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Proxy Settings"));
    top->Add(box, 0, wxEXPAND | wxALL, 3);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    box->Add(grid, 0, wxEXPAND | wxALL, 3);
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxButton(page, 10541, _("Detect proxy settings")), wxGBPosition(0, 2), wxGBSpan(1, 2), flags, 3);
    grid->Add(new wxButton(page, 10545, _("Test network connectivity")), wxGBPosition(0, 4), wxGBSpan(1, 2),
              wxALIGN_RIGHT | flags, 3);

    // Server names: plain ASCII host names without the characters that would make them an
    // address, a credential or a list.
    enum class Filter { Server, Port, None };
    // Creates a field, ties it to a member of m_proxy and enters it under its index. SetValidator
    // keeps a copy of the validator, so the local one may go out of scope; the copy still points
    // to the same member.
    auto field = [&](int index, int id, wxString* value, int width, Filter filter, long style = 0) {
        auto* text = new wxTextCtrl(page, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                    wxTE_PROCESS_ENTER | style);
        if (filter == Filter::Server)
        {
            wxTextValidator validator(wxFILTER_ASCII | wxFILTER_EXCLUDE_CHAR_LIST, value);
            validator.SetCharExcludes("/\\!@;");
            text->SetValidator(validator);
        }
        else
        {
            text->SetValidator(wxTextValidator(filter == Filter::Port ? wxFILTER_DIGITS : wxFILTER_NONE, value));
        }
        text->SetBackgroundColour(kFieldColour);
        m_proxyFields[index] = text;
        return text;
    };
    m_useProxyBox = new wxCheckBox(page, 10542, _("Use Proxy Server"));
    m_useProxyBox->SetValue(m_proxy.useProxy);
    grid->Add(m_useProxyBox, wxGBPosition(1, 0), wxDefaultSpan, flags, 3);
    grid->Add(new wxStaticText(page, wxID_STATIC, "HTTP:"), wxGBPosition(1, 1), wxDefaultSpan, flags, 3);
    grid->Add(field(0, 10550, &m_proxy.httpServer, 160, Filter::Server), wxGBPosition(1, 2), wxDefaultSpan, flags, 3);
    grid->Add(new wxStaticText(page, wxID_STATIC, WithColon(_("Port"))), wxGBPosition(1, 3), wxDefaultSpan, flags, 3);
    grid->Add(field(1, 10551, &m_proxy.httpPort, 60, Filter::Port), wxGBPosition(1, 4), wxDefaultSpan, flags, 3);
    m_allProtocolsBox = new wxCheckBox(page, 10544, _("All protocols"));
    m_allProtocolsBox->SetValue(m_proxy.allProtocols);
    grid->Add(m_allProtocolsBox, wxGBPosition(1, 5), wxDefaultSpan, flags, 3);
    grid->Add(new wxStaticText(page, wxID_STATIC, "HTTPS:"), wxGBPosition(2, 1), wxDefaultSpan, flags, 3);
    grid->Add(field(2, 10552, &m_proxy.httpsServer, 160, Filter::Server), wxGBPosition(2, 2), wxDefaultSpan, flags,
              3);
    grid->Add(new wxStaticText(page, wxID_STATIC, WithColon(_("Port"))), wxGBPosition(2, 3), wxDefaultSpan, flags, 3);
    grid->Add(field(3, 10553, &m_proxy.httpsPort, 60, Filter::Port), wxGBPosition(2, 4), wxDefaultSpan, flags, 3);
    m_useAuthBox = new wxCheckBox(page, 10543, _("Use Proxy authentication"));
    m_useAuthBox->SetValue(m_proxy.useAuth);
    grid->Add(m_useAuthBox, wxGBPosition(3, 0), wxDefaultSpan, flags, 3);
    grid->Add(new wxStaticText(page, wxID_STATIC, WithColon(_("User ID"))), wxGBPosition(3, 1), wxDefaultSpan, flags,
              3);
    grid->Add(field(4, 10554, &m_proxy.user, 160, Filter::None), wxGBPosition(3, 2),
              wxDefaultSpan, flags, 3);
    grid->Add(new wxStaticText(page, wxID_STATIC, WithColon(_("Password"))), wxGBPosition(3, 3), wxGBSpan(1, 2),
              wxALIGN_RIGHT | flags, 3);
    // wxTE_PASSWORD hides the characters on the screen; the validator still moves the plain text.
    grid->Add(field(5, 10555, &m_proxy.password, 120, Filter::None, wxTE_PASSWORD),
              wxGBPosition(3, 5), wxDefaultSpan, flags, 3);

    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    top->Add(warning, 0, wxALL, 3);
    warning->Add(new wxStaticBitmap(page, wxID_STATIC, WarningIcon()), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    warning->Add(new wxStaticText(page, wxID_STATIC, _("Storing passwords is a security risk!")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 3);

    // At creation the fields follow the rules; the check boxes are all enabled until the first
    // change of a proxy check box or a detection.
    const ProxyState& p = m_proxy;
    m_proxyFields[0]->Enable(p.useProxy);
    m_proxyFields[1]->Enable(p.useProxy);
    m_proxyFields[2]->Enable(p.useProxy && !p.allProtocols);
    m_proxyFields[3]->Enable(p.useProxy && !p.allProtocols);
    m_proxyFields[4]->Enable(p.useProxy && p.useAuth);
    m_proxyFields[5]->Enable(p.useProxy && p.useAuth);
    return page;
}

// Like the next two handlers, takes the flag from the event and adjusts what can be edited.
// Nothing is stored before OK or a connection test.
void Preferences::OnUseProxyClick(wxCommandEvent& event)
{
    m_proxy.useProxy = event.IsChecked();
    EnableControls();
}

void Preferences::OnUseProxyAuthClick(wxCommandEvent& event)
{
    m_proxy.useAuth = event.IsChecked();
    EnableControls();
}

void Preferences::OnProxyAllProtClick(wxCommandEvent& event)
{
    m_proxy.allProtocols = event.IsChecked();
    EnableControls();
}

// The three steps depend on each other: detection fills the fields, the transfer brings their
// texts into m_proxy, and the last step follows the new flags. An exception from the detection is
// logged and ends here, so it does not leave the event handler.
void Preferences::OnDetectProxySettingsClick(wxCommandEvent&)
{
    try
    {
        DetectProxySettings();
        TransferProxyFields();
        EnableControls();
    }
    catch (const std::exception& e)
    {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

void Preferences::OnProxyDataEnter(wxCommandEvent& event)
{
    // Enter only takes the field's text; it never closes the dialog.
    for (wxTextCtrl* field : m_proxyFields)
        if (field && field->GetId() == event.GetId() && field->GetValidator())
            field->GetValidator()->TransferFromWindow();
}

// Takes over and stores the proxy fields before testing, so the test runs after the settings on
// the screen have reached the database. If the dialog is cancelled later, RestoreProxySettings
// writes the earlier ones back.
void Preferences::OnTestConnectionClick(wxCommandEvent&)
{
    try
    {
        TransferProxyFields();
        SaveProxySettings();
        wxString error, protocol;
        bool ok = false;
        {
            // Kept in its own block so that the busy cursor is gone before a message or the dialog
            // with the protocol appears.
            wxBusyCursor busy;
            ok = Network::TestConnection(false, true, &error, true, &protocol);
        }
        if (ok)
        {
            ui::MessageBox(_("Connection to network successfully tested."), _("Test of network connectivity"), wxOK,
                           this);
            return;
        }
        const wxString message = wxString(_("Connection to network failed")) + ":\n\n" + error + "\n\n" +
                                 _("Please check your network settings.");
        NetworkConnectivityProtocol dialog(message, this, 10600, _("Test of network connectivity"), wxDefaultPosition,
                                           wxSize(400, 300),
                                           wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER |
                                               wxTAB_TRAVERSAL);
        dialog.SetProtocol(protocol);
        ui::ShowModal(dialog);
    }
    catch (const std::exception& e)
    {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

// Inside this method the name ShowCompanyLogo means the method, so the dialog class of the same
// name is reached through the global scope. The preview uses a pointer to m_logoImage, which stays
// valid because the dialog is modal.
void Preferences::ShowCompanyLogo()
{
    if (m_logoImage.IsOk())
    {
        ::ShowCompanyLogo preview(&m_logoImage, this, wxID_ANY, _("Show company logo"), wxDefaultPosition,
                                  wxSize(400, 300), wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        ui::ShowModal(preview);
        return;
    }
    ui::MessageBox(_("No company logo file selected."), _("Company Logo Selection Error"),
                   wxOK | wxICON_ERROR, this);
}

void Preferences::OnLanguageSelected(wxCommandEvent& event)
{
    SetSelectedLanguage(event.GetSelection());
}

// Positions outside the list are ignored, among them the -1 the toolkit sends for no selection;
// the sign is tested before the cast, which would turn -1 into a huge number.
void Preferences::SetSelectedLanguage(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_languageCodes.size())
        m_languageCode = m_languageCodes[static_cast<size_t>(index)];
}

void Preferences::OnCountrySelected(wxCommandEvent& event)
{
    SetSelectedCountry(event.GetSelection());
}

// Reads the code from the entry's client data, because the sorted box and m_countryCodes differ in
// order.
void Preferences::SetSelectedCountry(int index)
{
    if (index >= 0)
        if (auto* code = static_cast<wxString*>(m_countryBox->GetClientData(static_cast<unsigned>(index))))
            m_countryCode = *code;
}

// The code has to be taken over first, since the display is built from m_currencyCode.
void Preferences::OnCurrencySelected(wxCommandEvent& event)
{
    SaveSelectedCurrency(event.GetSelection());
    UpdateCurrencyConversionInfo();
}

void Preferences::SaveSelectedCurrency(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_currencyCodes.size())
        m_currencyCode = m_currencyCodes[static_cast<size_t>(index)];
}

// Three outcomes: success refreshes the rate on the page, a failure without a text gets a general
// message, and a failure with a text is logged with that text.
void Preferences::OnUpdateRatesClick(wxCommandEvent&)
{
    const auto [message, success] = UpdateConversionRates();
    if (success)
    {
        UpdateCurrencyConversionInfo();
        ui::MessageBox(_("Conversion rates have been updated successfully."),
                       _("Conversion Rate Update Info"), wxOK | wxICON_INFORMATION, this);
    }
    else if (message.empty())
    {
        ui::MessageBox(_("Update of conversion rates failed."), _("Conversion Rate Update Error"),
                       wxOK | wxICON_ERROR, this);
    }
    else
    {
        // The text is passed as an argument and not as the format, so a percent sign in it does no
        // harm.
        wxLogger(wxLOG_Error, __FILE__, __LINE__, "OnUpdateRatesClick", wxLOG_COMPONENT).Log("%s", message);
    }
}

// Changes the working value alone. The texts iso, us and user passed in by the three methods below
// are those that the localization page compares with and that get stored.
void Preferences::SetUnitsystem(const wxString& unitSystem)
{
    m_unitSystem = unitSystem;
}

void Preferences::SelectUnitsystemISO()
{
    SetUnitsystem("iso");
}

void Preferences::SetUnitsystemUS()
{
    SetUnitsystem("us");
}

void Preferences::SetUnitSystemUser()
{
    SetUnitsystem("user");
}

void Preferences::OnUnitSystemIsoSelected(wxCommandEvent&)
{
    SelectUnitsystemISO();
    EnableUserUnitSelection(false);
}

void Preferences::OnUnitSystemUsSelected(wxCommandEvent&)
{
    SetUnitsystemUS();
    EnableUserUnitSelection(false);
}

// The user's own units can be chosen only under this system, so this handler enables them and the
// other two disable them.
void Preferences::OnUnitSystemUserSelected(wxCommandEvent&)
{
    SetUnitSystemUser();
    EnableUserUnitSelection(true);
}

void Preferences::OnUserBaseSystemSelected(wxCommandEvent& event)
{
    SetUserBaseSystem(event.GetSelection());
}

// Follows the order of the entries in the choice; a position other than 1, including no selection,
// gives iso.
void Preferences::SetUserBaseSystem(int index)
{
    m_userBaseSystem = index == 1 ? "us" : "iso";
}

// The choice lists the unit names themselves, so the text of the event is the value to store and
// no index is needed. The flow and pressure handlers work in the same way.
void Preferences::OnUserTemperatureUnitSelected(wxCommandEvent& event)
{
    SetUserTemperatureUnit(event.GetString());
}

void Preferences::SetUserTemperatureUnit(const wxString& unit)
{
    m_userTemperatureUnit = unit;
}

void Preferences::OnUserFlowUnitSelected(wxCommandEvent& event)
{
    SetUserFlowUnit(event.GetString());
}

void Preferences::SetUserFlowUnit(const wxString& unit)
{
    m_userFlowUnit = unit;
}

void Preferences::OnUserPressureUnitSelected(wxCommandEvent& event)
{
    SetUserPressureUnit(event.GetString());
}

void Preferences::SetUserPressureUnit(const wxString& unit)
{
    m_userPressureUnit = unit;
}

// Unticking keeps the loaded picture, so ticking the box again brings it back. The setting and the
// file change in SaveCompanyLogo after OK.
void Preferences::OnUseCompanyLogoClick(wxCommandEvent& event)
{
    m_useCompanyLogo = event.IsChecked();
    m_logoPicker->Enable(m_useCompanyLogo);
    m_showLogoButton->Enable(m_useCompanyLogo);
}

void Preferences::OnLogofileSelectFilePickerChanged(wxFileDirPickerEvent& event)
{
    // The file is loaded into a local image first, so a file that is no picture leaves the earlier
    // logo and its path untouched.
    wxImage image;
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = image.LoadFile(event.GetPath());
    }
    if (loaded)
    {
        m_logoPath = event.GetPath();
        m_logoImage = image;
        // Tells SaveCompanyLogo that there is a new picture to write; the file itself is stored
        // only on OK.
        m_logoChanged = true;
        return;
    }
    ui::MessageBox(_("Selected company logo file is invalid."), _("Company Logo Selection Error"),
                   wxOK | wxICON_ERROR, this);
}

void Preferences::OnLogofileShowClick(wxCommandEvent&)
{
    ShowCompanyLogo();
}

void Preferences::OnUpdateAutoCheckClick(wxCommandEvent& event)
{
    m_updateAutoCheck = event.IsChecked();
}

void Preferences::OnUpdateAutoInstallClick(wxCommandEvent& event)
{
    m_updateAutoInstall = event.IsChecked();
}

// A modal preview of a picture it does not own: image must be non-null and valid, and must outlive
// the dialog. The method that opens it tests IsOk first.
ShowCompanyLogo::ShowCompanyLogo(wxImage* image, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style), m_image(image)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // The bitmap is made from the image here, so a later change of the image would not show.
    row->Add(new wxStaticBitmap(this, wxID_STATIC, wxBitmap(*m_image)), 0, wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // The id wxID_OK is enough to close a modal dialog; no handler is needed.
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 3);
    // Sizes the window to the picture and the button, in place of the size passed in.
    top->Fit(this);
    Centre(wxBOTH);
}

ShowCompanyLogo::~ShowCompanyLogo() = default;

// Shows the dialog and returns its result. The dialog lives on the stack, so the working values
// must be stored before this function returns.
int ShowPreferencesDialog(const IPaths& paths)
{
    Preferences dialog(paths, nullptr, 10500, _("Preferences"), wxDefaultPosition, wxSize(400, 300),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    const int result = ui::ShowModal(dialog);
    if (result == wxID_OK)
    {
        // The toolkit's OK moves the fields into the working values; a handler that ends the
        // dialog on its own gets the same.
        dialog.TransferDataFromWindow();
        dialog.SaveSettings();
    }
    else
    {
        // Taken for each result other than OK. The other settings were changed in the working
        // values alone and vanish with the dialog, but a connection test may have stored the proxy
        // settings already.
        dialog.RestoreProxySettings();
    }
    return result;
}
