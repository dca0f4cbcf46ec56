#pragma once
// The currency box of the membrane cost pages: the project currency chosen from the currency
// table, the list rate (updated from the rate service on a transfer thread) and the project rate
// (copied from the list or set by hand). Money is held in EUR; the box keeps the project's
// "cost/currency" and "cost/currency.rate" and tells its page when amounts must be shown anew.
// The box's controls stand on the page's own panel, in the box's sizer, which the page adds
// where the box belongs.

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/mstream.h>

#include <functional>
#include <memory>
#include <vector>

class DownloadThread;
class Project;
class TransferEndEvent;
class VtTextCtrl;
class wxButton;
class wxChoice;
class wxSizer;
class wxStaticBox;
class wxStaticText;
class wxStatusBar;
class wxWindow;

class CurrencyBox : public wxEvtHandler {
public:
    // The rate download's id stands apart from every control id of the cost pages holding the box.
    enum Ids { ID_CURRENCY = 10601, ID_PROJECT_RATE = 10602, ID_UPDATE_RATES = 10603, ID_COPY_RATE = 10604,
               ID_SET_RATE = 10605, ID_RATES_TRANSFER = 10609 };

    // What the page does for the box.
    struct Page {
        // The user changed the currency or rate: the page marks the project changed and tells the
        // project window.
        std::function<void()> changed;
        // Amounts typed but not taken yet are taken at the rate they were typed in.
        std::function<void()> commit;
        // Currency or rate are stored: the page recalculates and shows every amount anew.
        std::function<void()> refresh;
        // Each cell has borders only where it meets its neighbours (the rows close together), the
        // choice, "Copy rate" and "Set rate" stretched over their cells, the rate labels
        // right-aligned and the rate fields' text left-aligned; otherwise every cell is centred
        // vertically with border 3 all round at the width it takes. Both have a 5 x 5 spacer
        // before "Update rates".
        bool cellFlags = false;
        // Rates read anew after a download: a stored 0 is listed as 1 (as when the box is made),
        // so that "Copy rate" never gives the project the rate 0; otherwise it is listed as stored.
        bool zeroListRateIsOne = false;
        // The page's own event table takes the box's commands (the choice, the project rate's
        // Enter and the three buttons, by their ids) and hands each to its handler below;
        // otherwise the box binds them on its controls.
        bool commandsInPageTable = false;
        // A user without a currency of his own has none to start from: a project without a
        // listed currency then gets the first currency of the list; otherwise it gets EUR.
        bool firstCurrencyWithoutUser = false;
    };

    // The project must hold "cost/currency" and "cost/currency.rate". The box reads the currency
    // table and takes the project's currency (Init) before it makes its controls on `parent`;
    // Sizer() is the box's sizer, for the page to add.
    CurrencyBox(Project& project, wxWindow* parent, Page page);
    ~CurrencyBox() override;
    wxSizer* Sizer() const { return m_sizer; }

    // The project's rate set back to the list rate of its currency (1 where that is 0).
    static void ResetProjectRate(Project& project);
    // The rate amounts are shown at (1 where the stored one is unusable).
    static double ProjectRate(const Project& project);
    // The project's currency code ("EUR" where it has none).
    static wxString ProjectCurrency(const Project& project);

    // Shows the project's currency and rate; a currency the table does not know gives way to the
    // user's currency at its list rate. Stores both and asks the page to refresh.
    void SetCurrencyDisplay();
    // Shows both rates (the list rate read anew from the rate table when `reloadListRate`, as
    // stored), stores the currency and the project rate and has the page show every amount again
    // in the currency. The page calls it once its controls stand.
    void UpdateCurrencyConversionInfo(bool reloadListRate);
    // The box's texts in the current language, and its currency list (LocalizeCurrencyList).
    void Localize();
    void SetStatusBar(wxStatusBar* statusBar);

    // The box's commands: another currency chosen, "Copy rate", Enter in (or a changed text
    // leaving) the project rate, "Set rate" and "Update rates".
    void OnCurrencySelected(wxCommandEvent& event);
    void OnCopyRateClick(wxCommandEvent& event);
    void OnConversionRateUpdate(wxCommandEvent& event);
    void OnSetRateClick(wxCommandEvent& event);
    // "Update rates" starts the download; OnRatesDownloaded takes the rates when it has ended.
    void OnUpdateRatesClick(wxCommandEvent& event);

private:
    void LoadCurrencies();
    // A project without a currency gets the user's currency at its stored rate; a rate of 0 (or
    // one that is not a number) is stored as 1. Both rates of the box start at the project's.
    void Init();
    // The currency entries with their names translated; the chosen one stays chosen.
    void LocalizeCurrencyList();
    int SelectedCurrency() const;
    void EnableProjectRate();
    void OnRatesDownloaded(TransferEndEvent& event);
    void EndRatesBusy();

    Project& m_project;
    wxWindow* m_parent;
    Page m_page;
    wxSizer* m_sizer = nullptr;
    // The codes and names of the currency table, per currency the list rate (what "Copy rate"
    // takes; a rate read anew from the table is kept as stored, 0 too) and the project rate it
    // gets when chosen.
    wxArrayString m_codes;
    wxArrayString m_names;
    std::vector<double> m_listRates;
    std::vector<double> m_projectRates;
    int m_userSelection = 0;
    wxString m_code{"EUR"};
    double m_listRate = 1.0;
    double m_projectRate = 1.0;
    wxStaticBox* m_box = nullptr;
    wxChoice* m_currency = nullptr;
    VtTextCtrl* m_listRateField = nullptr;
    VtTextCtrl* m_projectRateField = nullptr;
    wxStaticText* m_listLabel = nullptr;
    wxStaticText* m_projectLabel = nullptr;
    wxStaticText* m_listCode = nullptr;
    wxStaticText* m_projectCode = nullptr;
    wxButton* m_updateButton = nullptr;
    wxButton* m_copyButton = nullptr;
    wxButton* m_setButton = nullptr;
    std::unique_ptr<DownloadThread> m_rateThread;
    bool m_ratesBusy = false; // the busy cursor of a running rate download is shown
    std::unique_ptr<wxMemoryOutputStream> m_rateReply;
};
