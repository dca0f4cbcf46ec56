#pragma once
// The user's own settings (licensee data and company logo, language, country, currency, unit
// system, update options), stored as user parameters of the project database.

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/propdlg.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class IPaths;
class wxAutoComboBox;
class wxCheckBox;
class wxChoice;
class wxFilePickerCtrl;
class wxFileDirPickerEvent;
class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class Preferences : public wxPropertySheetDialog
{
public:
    Preferences(const IPaths& paths, wxWindow* parent, wxWindowID id = 10500,
                const wxString& caption = _("Preferences"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~Preferences() override;

    // Stores every setting (call after OK only) and applies the user units.
    void SaveSettings();
    // Stores the proxy settings as they were when the dialog opened: the connection test stores
    // what it tests at once, so every ending without OK calls this.
    void RestoreProxySettings();
    void LoadProxySettings();
    void SaveProxySettings();
    void BackupProxySettings();
    void DetectProxySettings();
    void EnableControls();
    void ShowCompanyLogo();

    // Fetches current conversion rates and stores them; returns (message, success). The network
    // layer installs the real one; without it an update fails with an empty message.
    using RateUpdater = std::function<std::pair<wxString, bool>()>;
    static RateUpdater SetRateUpdater(RateUpdater updater);

    // Read access for the owner and tests.
    const wxString& GetLanguageCode() const { return m_languageCode; }
    const wxString& GetCountryCode() const { return m_countryCode; }
    const wxString& GetCurrencyCode() const { return m_currencyCode; }
    const wxString& GetUnitSystem() const { return m_unitSystem; }
    const wxArrayString& GetLanguageTexts() const { return m_languageTexts; }

    // The proxy state the dialog holds (the password in clear text in memory only).
    struct ProxyState
    {
        bool useProxy = false;
        bool allProtocols = false;
        bool useAuth = false;
        wxString httpServer, httpPort, httpsServer, httpsPort, user, password;
    };
    const ProxyState& GetProxyState() const { return m_proxy; }

private:
    struct LanguageInfo
    {
        wxString nativeName;
        wxString countryName;
        wxString languageName;
        wxString code;
    };
    // Reads every setting again, as the dialog does when it is made (languages, currencies,
    // the user's settings and the proxy state).
    void LoadSettings();
    void FillLanguageSelection();
    std::vector<LanguageInfo> GetLanguageInfo() const;
    void FillCurrencySelection();
    void LoadUserSettings();
    void CreateControls();
    wxWindow* CreateLicenseePage();
    wxWindow* CreateLocalizationPage();
    wxWindow* CreateUpdatePage();
    wxWindow* CreateNetworkPage();
    void LoadCountryList();
    void UpdateCurrencyConversionInfo();
    std::pair<wxString, bool> UpdateConversionRates();
    void BindEvents();
    wxArrayString GetAvailableUnits(const std::string& unitSystem, const std::string& referenceUnit) const;
    void EnableUserUnitSelection(bool enable);
    void SaveCompanyLogo();

    // The single step each selection handler takes.
    void SetSelectedLanguage(int index);
    void SetSelectedCountry(int index);
    void SaveSelectedCurrency(int index);
    void SetUnitsystem(const wxString& unitSystem);
    void SelectUnitsystemISO();
    void SetUnitsystemUS();
    void SetUnitSystemUser();
    void SetUserBaseSystem(int index);
    void SetUserTemperatureUnit(const wxString& unit);
    void SetUserFlowUnit(const wxString& unit);
    void SetUserPressureUnit(const wxString& unit);
    // Selects the country of the code in the country box; an unknown code changes nothing.
    void SetCountry(const wxString& code);

    void OnLanguageSelected(wxCommandEvent& event);
    void OnCountrySelected(wxCommandEvent& event);
    void OnCurrencySelected(wxCommandEvent& event);
    void OnUpdateRatesClick(wxCommandEvent& event);
    void OnUnitSystemIsoSelected(wxCommandEvent& event);
    void OnUnitSystemUsSelected(wxCommandEvent& event);
    void OnUnitSystemUserSelected(wxCommandEvent& event);
    void OnUserBaseSystemSelected(wxCommandEvent& event);
    void OnUserTemperatureUnitSelected(wxCommandEvent& event);
    void OnUserFlowUnitSelected(wxCommandEvent& event);
    void OnUserPressureUnitSelected(wxCommandEvent& event);
    void OnUseCompanyLogoClick(wxCommandEvent& event);
    void OnLogofileSelectFilePickerChanged(wxFileDirPickerEvent& event);
    void OnLogofileShowClick(wxCommandEvent& event);
    void OnUpdateAutoCheckClick(wxCommandEvent& event);
    void OnUpdateAutoInstallClick(wxCommandEvent& event);
    void OnUseProxyClick(wxCommandEvent& event);
    void OnUseProxyAuthClick(wxCommandEvent& event);
    void OnProxyAllProtClick(wxCommandEvent& event);
    void OnDetectProxySettingsClick(wxCommandEvent& event);
    void OnTestConnectionClick(wxCommandEvent& event);
    void OnProxyDataEnter(wxCommandEvent& event);
    void SetProxyUse(bool use);
    void SetProxyAuth(bool use);
    void SetUseProxyForAllProtocols(bool all);
    void TransferProxyFields();

    const IPaths& m_paths;
    wxString m_company, m_location, m_contact, m_phone, m_fax, m_mail;
    wxString m_logoPath;
    wxString m_languageCode, m_countryCode, m_currencyCode;
    wxString m_unitSystem, m_userBaseSystem;
    wxString m_userTemperatureUnit, m_userFlowUnit, m_userPressureUnit;
    bool m_useCompanyLogo = false;
    bool m_logoChanged = false;
    bool m_updateAutoCheck = true;
    bool m_updateAutoInstall = false;
    long m_projectFrameSizeX = 1000;
    long m_projectFrameSizeY = 720;
    wxImage m_logoImage;

    wxArrayString m_languageCodes, m_languageTexts;
    int m_languageIndex = 0;
    wxArrayString m_countryCodes, m_countryNames;
    std::vector<wxString*> m_countryClientData;
    wxArrayString m_currencyCodes, m_currencyTexts;
    int m_currencyIndex = 0;

    wxAutoComboBox* m_countryBox = nullptr;
    wxTextCtrl* m_rateField = nullptr;
    wxStaticText* m_currencyCodeText = nullptr;
    wxCheckBox* m_useLogoBox = nullptr;
    wxFilePickerCtrl* m_logoPicker = nullptr;
    wxButton* m_showLogoButton = nullptr;
    std::vector<wxWindow*> m_userUnitControls;

    ProxyState m_proxy, m_proxyBackup;
    // The six proxy fields (HTTP server, HTTP port, HTTPS server, HTTPS port, user, password)
    // and the three check boxes (use proxy, authentication, all protocols).
    wxTextCtrl* m_proxyFields[6] = {};
    wxCheckBox* m_useProxyBox = nullptr;
    wxCheckBox* m_useAuthBox = nullptr;
    wxCheckBox* m_allProtocolsBox = nullptr;
};

// Preview of the company logo at its natural size.
class ShowCompanyLogo : public wxDialog
{
public:
    ShowCompanyLogo(wxImage* image, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxString& caption = _("Show company logo"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ShowCompanyLogo() override;

private:
    wxImage* m_image;
};

// How the main window runs the dialog: modal; OK saves, anything else undoes proxy changes.
// Returns the dialog's result. The language is switched when it changed.
int ShowPreferencesDialog(const IPaths& paths);
