/*
 * Builds the currency group of a cost page and keeps the project's currency and its rate per EUR.
 * The details "cost/currency" and "cost/currency.rate" hold the stored state; m_code, m_listRate
 * and m_projectRate are the working copy the fields show. Codes, names, list rates and project
 * rates lie in parallel arrays under the index of the choice. Each handler changes the working
 * copy first, then UpdateCurrencyConversionInfo writes it to the project and has the page refresh.
 * New list rates arrive through a transfer thread whose end event comes back to this box.
 */
#include <vngui/membrane/CurrencyBox.h>

#include <vngui/controls/KeptGridBagSizer.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/ProjectDatabase.h>
#include <vnnet/DownloadThread.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/utils.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>
#include <stdexcept>

namespace {

// For code that cannot go on without the detail: a missing one throws, so the reference is valid
// for the caller. FindCostDetail is the lenient counterpart and leaves null to its callers.
DetailData& CostDetail(Project& project, const char* key)
{
    DetailData* d = project.FindDetail(key, -1, -1, -1, -1);
    if (!d)
        throw std::runtime_error(std::string("The project lacks the detail ") + key + ".");
    return *d;
}

const DetailData* FindCostDetail(const Project& project, const char* key)
{
    return project.FindDetail(key, -1, -1, -1, -1);
}

// A rate no amount can be shown at is taken as 1.
double Usable(double rate)
{
    // The comparison is false for NaN as well, and isfinite catches infinity: 1.08 stays 1.08,
    // while 0, -2, NaN and infinity all become 1.
    return rate > 0.0 && std::isfinite(rate) ? rate : 1.0;
}

// The database rate made fit for dividing and multiplying amounts. Code that must see a stored 0
// calls GetConversionRate directly instead.
double ListRate(const wxString& code)
{
    return Usable(ProjectDatabase::GetConversionRate(code.utf8_string()));
}

// The user's currency; without one (no parameter or an empty one) EUR, or none.
wxString UserCurrency(bool noneWithoutUser)
{
    // The default passed to the database covers a missing parameter; the test on the last line
    // covers one that exists but is empty. With noneWithoutUser both cases give an empty string.
    std::string user;
    ProjectDatabase::GetUserParameter("/Settings/Currency", user, noneWithoutUser ? "" : "EUR");
    return user.empty() && !noneWithoutUser ? wxString("EUR") : wxString::FromUTF8(user);
}


VtTextCtrl* RateField(wxWindow* parent, int id, bool input, bool leftAligned)
{
    // Both rate fields take the width of the same sample, measured once in the page.
    const int width = field_text::TextWidth(parent, "123456789012345.0");
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and a typed rate would
    // not be taken on Enter. Left alignment needs no flag, as it is the default.
    auto* field = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 leftAligned ? (input ? wxTE_PROCESS_ENTER : wxTE_READONLY)
                                 : input     ? wxTE_PROCESS_ENTER | wxTE_RIGHT
                                             : wxTE_READONLY | wxTE_RIGHT);
    if (input)
        field->SetBackgroundColour(wxColour(255, 248, 208));
    return field;
}

} // namespace

// Brings the working copy and the project together before any control exists. LoadCurrencies must
// have run, since m_code is expected to hold the user's currency here.
void CurrencyBox::Init()
{
    DetailData& currency = CostDetail(m_project, "cost/currency");
    DetailData& rate = CostDetail(m_project, "cost/currency.rate");
    double value = rate.GetDoubleValue();
    if (currency.GetStringValue().empty()) {
        currency.SetValue(m_code);
        value = ProjectDatabase::GetConversionRate(m_code.utf8_string());
    } else {
        // The project's own currency wins over the user's, which served only as the default for a
        // project without one.
        m_code = currency.GetStringValue();
    }
    // The database can deliver 0 for a currency without a rate. The replacement 1 goes into the
    // project at once, and only if the detail differs.
    if (value == 0.0 || !std::isfinite(value)) {
        value = 1.0;
        if (rate.GetDoubleValue() != value)
            rate.SetValue(value);
    }
    m_listRate = m_projectRate = value;
}

// Takes the list rate of the project's currency, or of EUR where none is stored; the currency
// detail itself stays as it is. Being static, it works without a box, as when cost defaults are
// set.
void CurrencyBox::ResetProjectRate(Project& project)
{
    CostDetail(project, "cost/currency.rate").SetValue(ListRate(ProjectCurrency(project)));
}

// Reads the stored rate, not the one typed in the field. A project without the detail, or with an
// unusable rate, counts at 1, so callers may divide by the result.
double CurrencyBox::ProjectRate(const Project& project)
{
    const DetailData* rate = FindCostDetail(project, "cost/currency.rate");
    return rate ? Usable(rate->GetDoubleValue()) : 1.0;
}

wxString CurrencyBox::ProjectCurrency(const Project& project)
{
    const DetailData* currency = FindCostDetail(project, "cost/currency");
    return currency && !currency->GetStringValue().empty() ? currency->GetStringValue() : wxString("EUR");
}

CurrencyBox::CurrencyBox(Project& project, wxWindow* parent, Page page)
    : m_project(project), m_parent(parent), m_page(std::move(page))
{
    // The order matters: this sets m_code to the user's currency and fills the rate tables, and
    // Init then replaces m_code by the project's currency if it has one.
    LoadCurrencies();
    Init();
    m_box = new wxStaticBox(parent, wxID_ANY, _("Currency"));
    auto* boxSizer = new wxStaticBoxSizer(m_box, wxVERTICAL);
    m_sizer = boxSizer;
    auto* grid = new KeptGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    boxSizer->Add(grid, 0, wxEXPAND);
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    const bool own = m_page.cellFlags;
    // A cell's flags: its own with cell flags, otherwise the common ones.
    const auto cell = [&](int common, int mine) { return own ? mine : common; };
    const int sides = wxLEFT | wxRIGHT;
    wxWindow* inner = parent;
    m_currency = new wxChoice(inner, ID_CURRENCY);
    m_currency->SetBackgroundColour(wxColour(255, 248, 208));
    grid->Add(m_currency, wxGBPosition(0, 0), wxGBSpan(1, 4),
              cell(flags, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxBOTTOM), 3);
    grid->Add(5, 5, wxGBPosition(0, 4), wxGBSpan(1, 1), cell(flags, wxALIGN_CENTER | sides | wxTOP), 3);
    m_updateButton = new wxButton(inner, ID_UPDATE_RATES, _("Update rates"));
    grid->Add(m_updateButton, wxGBPosition(0, 5), wxGBSpan(1, 1), cell(flags, wxALIGN_CENTER | sides | wxBOTTOM), 3);
    const auto label = [&](const wxString& text, int row, int column, int mine) {
        auto* l = new wxStaticText(inner, wxID_STATIC, text);
        grid->Add(l, wxGBPosition(row, column), wxGBSpan(1, 1), cell(flags, mine), 3);
        return l;
    };
    // Row 1 has borders only at its sides, row 2 all round.
    const int rateLabel = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT;
    m_listLabel = label(wxString(), 1, 0, rateLabel | sides);
    label("1 EUR =", 1, 1, wxALIGN_CENTER | sides);
    m_listRateField = RateField(inner, wxID_ANY, false, own);
    // The validator holds the address of m_listRate, so the member has to live as long as the
    // field does.
    m_listRateField->SetValidator(DoubleValidator(&m_listRate, Significant, 6, 1, 0.0, 999999.0, 0.0));
    grid->Add(m_listRateField, wxGBPosition(1, 2), wxGBSpan(1, 1), cell(flags, wxALIGN_CENTER | sides), 3);
    m_listCode = label("XXX", 1, 3, wxALIGN_CENTER_VERTICAL | sides);
    m_copyButton = new wxButton(inner, ID_COPY_RATE, _("Copy rate"));
    grid->Add(m_copyButton, wxGBPosition(1, 5), wxGBSpan(1, 1),
              cell(flags, wxEXPAND | wxALIGN_CENTER_VERTICAL | sides), 3);
    m_projectLabel = label(wxString(), 2, 0, rateLabel | wxALL);
    label("1 EUR =", 2, 1, wxALIGN_CENTER | wxALL);
    m_projectRateField = RateField(inner, ID_PROJECT_RATE, true, own);
    m_projectRateField->SetValidator(DoubleValidator(&m_projectRate, Significant, 6, 17, 0.0, 999999.0, 0.0));
    grid->Add(m_projectRateField, wxGBPosition(2, 2), wxGBSpan(1, 1), cell(flags, wxALIGN_CENTER | wxALL), 3);
    m_projectCode = label("XXX", 2, 3, flags);
    m_setButton = new wxButton(inner, ID_SET_RATE, _("Set rate"));
    // Stays disabled until a typed rate has been taken on Enter; setting or copying a rate
    // disables it again.
    m_setButton->Disable();
    grid->Add(m_setButton, wxGBPosition(2, 5), wxGBSpan(1, 1), cell(flags, flags | wxEXPAND), 3);
    // Fills the choice as well as the texts, so it must follow the creation of all controls and
    // precede the selection below. The user's currency is selected at first; SetCurrencyDisplay
    // moves the choice to the project's.
    Localize();
    m_currency->SetSelection(m_userSelection);

    // With commandsInPageTable nothing is bound here, so that a command the page already routes to
    // these handlers does not run twice.
    if (!m_page.commandsInPageTable) {
        m_projectRateField->Bind(wxEVT_TEXT_ENTER, &CurrencyBox::OnConversionRateUpdate, this);
        m_currency->Bind(wxEVT_CHOICE, &CurrencyBox::OnCurrencySelected, this);
        m_copyButton->Bind(wxEVT_BUTTON, &CurrencyBox::OnCopyRateClick, this);
        m_setButton->Bind(wxEVT_BUTTON, &CurrencyBox::OnSetRateClick, this);
        m_updateButton->Bind(wxEVT_BUTTON, &CurrencyBox::OnUpdateRatesClick, this);
    }
    // Bound in either case, because the transfer thread addresses its end event to this box and
    // not to the page.
    Bind(vnEVT_TRANSFER_END, &CurrencyBox::OnRatesDownloaded, this, ID_RATES_TRANSFER);
}

CurrencyBox::~CurrencyBox()
{
    // Leaving the field while the page goes away must no longer reach this box.
    m_projectRateField->Unbind(wxEVT_TEXT_ENTER, &CurrencyBox::OnConversionRateUpdate, this);
    // A rate download still running is stopped (and waited for) before the box goes.
    if (m_rateThread)
        m_rateThread->Abort();
    // A download cut short here delivers no end event to this box, and the busy cursor would
    // otherwise stay.
    EndRatesBusy();
}

// The busy cursor stands from the start of a rate download until its end.
void CurrencyBox::EndRatesBusy()
{
    // wxWidgets counts busy cursors, so each begin needs exactly one end. The flag lets both the
    // end event and the destructor call this.
    if (!m_ratesBusy)
        return;
    m_ratesBusy = false;
    wxEndBusyCursor();
}

void CurrencyBox::LoadCurrencies()
{
    const wxString user = UserCurrency(m_page.firstCurrencyWithoutUser);
    // The four arrays below grow together, one entry per currency; every later index relies on
    // their equal length.
    m_code = user;
    const auto currencies = KeptMasterCatalogue::GetCurrencies();
    // One rate a currency, each its own read of the project database: read from one state of the
    // file, locked and checked once for all of them instead of once a currency.
    ProjectDatabase::ReadTogether together;
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const wxString code = wxString::FromUTF8(currencies[i].currency);
        if (code == user)
            m_userSelection = static_cast<int>(i);
        m_codes.Add(code);
        m_names.Add(wxString::FromUTF8(currencies[i].name));
        const double rate = ListRate(code);
        m_listRates.push_back(rate);
        m_projectRates.push_back(rate);
    }
    // An empty catalogue still gives one entry, EUR at 1, so that the choice can have a selection
    // and index 0 exists.
    if (m_codes.empty()) {
        m_codes.Add("EUR");
        m_names.Add("Euro");
        m_listRates.push_back(1.0);
        m_projectRates.push_back(1.0);
    }
}

void CurrencyBox::SetStatusBar(wxStatusBar* statusBar)
{
    // Only the project rate can be typed, so only its validator has something to report.
    if (auto* v = dynamic_cast<Validator*>(m_projectRateField->GetValidator()); v && statusBar)
        v->SetStatusBar(statusBar);
}

void CurrencyBox::Localize()
{
    m_box->SetLabel(_("Currency"));
    m_listLabel->SetLabel(_("List") + ":");
    m_projectLabel->SetLabel(_("Project") + ":");
    m_updateButton->SetLabel(_("Update rates"));
    m_copyButton->SetLabel(_("Copy rate"));
    m_setButton->SetLabel(_("Set rate"));
    LocalizeCurrencyList();
    m_currency->SetToolTip(_("Select currency"));
    m_updateButton->SetToolTip(_("Update conversion rates"));
    m_copyButton->SetToolTip(_("Copy conversion rate to project"));
    m_setButton->SetToolTip(_("Set user-defined conversion rate for project"));
    // Texts of another language need another width: the page lays the box out anew. While the
    // box is made, the page has not added it yet: the page's fit places it once it is added.
    m_parent->InvalidateBestSize();
    if (wxSizer* sizer = m_parent->GetSizer(); !sizer || sizer->GetItem(m_sizer, true))
        m_parent->Layout();
}

void CurrencyBox::LocalizeCurrencyList()
{
    // Clear drops the selection. The entries come back in the order of m_codes, so the old index
    // still means the same currency.
    const int selection = m_currency->GetSelection();
    m_currency->Clear();
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        m_currency->Append(m_codes[i] + " - " + wxGetTranslation(m_names[i]));
    if (selection != wxNOT_FOUND)
        m_currency->SetSelection(selection);
}

// Gives an index valid in all four arrays or throws. The handlers ask for it before they change
// any member, so a throw leaves the working copy and the project as they were.
int CurrencyBox::SelectedCurrency() const
{
    const int i = m_currency->GetSelection();
    if (i == wxNOT_FOUND || i >= static_cast<int>(m_codes.size()))
        throw std::runtime_error("No currency is selected.");
    return i;
}

void CurrencyBox::EnableProjectRate()
{
    // Rates are given per 1 EUR, so the rate of EUR itself is not open to input.
    m_projectRateField->Enable(m_code != "EUR");
}

// Loads the stored currency and rate into the box, for instance after the project's values were
// changed elsewhere. The same call also writes back through UpdateCurrencyConversionInfo.
void CurrencyBox::SetCurrencyDisplay()
{
    wxString code = CostDetail(m_project, "cost/currency").GetStringValue();
    double rate = CostDetail(m_project, "cost/currency.rate").GetDoubleValue();
    int i = m_codes.Index(code, true);
    if (i != wxNOT_FOUND) {
        // The stored rate replaces the list entry too: a project in USD at 1.10 shows 1.1000 in
        // both fields, even if the list was loaded with 1.08.
        m_listRates[i] = m_projectRates[i] = rate;
    } else {
        // A currency the list does not hold falls back to the user's selection at its list rate,
        // and the update below stores that pair in the project.
        i = m_userSelection;
        code = m_codes[i];
        rate = m_listRates[i];
    }
    m_currency->SetSelection(i);
    m_code = code;
    m_listRate = m_projectRate = rate;
    EnableProjectRate();
    UpdateCurrencyConversionInfo(false);
}

// Shows both rates, stores the currency and the project rate and has the page show every amount
// again in the currency.
void CurrencyBox::UpdateCurrencyConversionInfo(bool reloadListRate)
{
    m_listCode->SetLabel(m_code);
    m_projectCode->SetLabel(m_code);
    // Only the shown list rate is read anew; the project rate keeps its value, so new list rates
    // do not shift the project's amounts.
    if (reloadListRate)
        m_listRate = ProjectDatabase::GetConversionRate(m_code.utf8_string());
    m_listRateField->ChangeValue(wxString::Format("%.4f", m_listRate));
    // ChangeValue sends no text event, so showing a rate does not look like input. The text is
    // rounded but the detail gets the full value: 1.23456 shows as 1.2346.
    m_projectRateField->ChangeValue(wxString::Format("%.4f", m_projectRate));
    DetailData& currency = CostDetail(m_project, "cost/currency");
    if (currency.GetStringValue() != m_code)
        currency.SetValue(m_code);
    DetailData& rate = CostDetail(m_project, "cost/currency.rate");
    if (rate.GetDoubleValue() != m_projectRate)
        rate.SetValue(m_projectRate);
    // Has to follow the storing above, because amounts are converted with ProjectRate, which reads
    // the detail.
    if (m_page.refresh)
        m_page.refresh();
    m_parent->Layout();
}

void CurrencyBox::OnCurrencySelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("CurrencyBox::OnCurrencySelected", [&] {
        const int i = SelectedCurrency();
        m_code = m_codes[i];
        m_listRate = m_listRates[i];
        // Each currency keeps its project rate while the box lives: with USD set to 1.10, going to
        // another currency and back gives 1.10 again, while the list field shows the database
        // rate.
        m_projectRate = m_projectRates[i];
        EnableProjectRate();
        if (m_page.changed)
            m_page.changed();
        UpdateCurrencyConversionInfo(true);
    });
}

void CurrencyBox::OnCopyRateClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CurrencyBox::OnCopyRateClick", [&] {
        const int i = SelectedCurrency();
        m_code = m_codes[i];
        // The table entry is set as well, so the copied rate survives a change of currency.
        m_listRate = m_projectRate = m_projectRates[i] = m_listRates[i];
        EnableProjectRate();
        if (m_page.changed)
            m_page.changed();
        UpdateCurrencyConversionInfo(false);
        // The copied rate has replaced any typed one, so nothing is left to set.
        m_setButton->Disable();
    });
}

// A typed project rate waits for "Set rate"; 0 (or a negative rate, taken as 0) becomes 1.
void CurrencyBox::OnConversionRateUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("CurrencyBox::OnConversionRateUpdate", [&] {
        auto* validator = dynamic_cast<DoubleValidator*>(m_projectRateField->GetValidator());
        if (!validator)
            return;
        if (!field_text::IsNumberText(m_projectRateField->GetValue())) {
            wxLogError("%s", _("Please enter a number."));
            // Puts back the last rate taken; m_projectRate was not touched by the bad text.
            m_projectRateField->ChangeValue(wxString::Format("%.4f", m_projectRate));
            return;
        }
        // Marks the text as edited so that Enter takes it even if the user changed nothing since
        // it was shown.
        m_projectRateField->MarkDirty();
        validator->TransferFromWindow();
        // Taken: leaving the field later takes nothing again.
        m_projectRateField->DiscardEdits();
        // Changes only the working copy and the field. The project keeps its old rate until "Set
        // rate" is clicked.
        if (m_projectRate == 0.0 || !std::isfinite(m_projectRate)) {
            m_projectRate = 1.0;
            validator->TransferToWindow();
        }
        m_setButton->Enable();
    });
}

void CurrencyBox::OnSetRateClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CurrencyBox::OnSetRateClick", [&] {
        // Kept aside because the commit below may run the validators of the page's fields and
        // overwrite m_projectRate; it is put back afterwards.
        const double rate = m_projectRate;
        const int i = SelectedCurrency();
        m_code = m_codes[i];
        // A rate set by hand becomes the list rate of this currency in the box too, so both fields
        // show it; the database is not written.
        m_listRate = m_listRates[i] = m_projectRates[i] = rate;
        if (m_page.changed)
            m_page.changed();
        // Amounts typed but not taken yet are taken in the rate they were shown in.
        if (m_page.commit)
            m_page.commit();
        m_projectRate = rate;
        // Stores the new rate only after the commit. An amount of 108 typed at 1.08 stands for 100
        // EUR; taken after a change to 1.20 it would stand for 90.
        UpdateCurrencyConversionInfo(false);
        m_setButton->Disable();
    });
}

// The rates are fetched on a transfer thread; the page stays usable and stores them when the
// transfer has ended.
void CurrencyBox::OnUpdateRatesClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CurrencyBox::OnUpdateRatesClick", [&] {
        // A click during a running download is ignored, since the thread is still writing to the
        // current reply stream.
        if (m_rateThread && m_rateThread->IsAlive())
            return;
        // The finished thread goes before its stream is replaced, as it was given a bare pointer
        // to it.
        m_rateThread.reset();
        m_rateReply = std::make_unique<BoundedMemoryOutputStream>(Network::kMaxCurrencyReplyBytes);
        wxString error;
        m_rateThread.reset(Network::StartCurrencyRateDownload(this, ID_RATES_TRANSFER, m_rateReply.get(), &error));
        // Nothing is marked busy yet, so after a failed start the button stays enabled for another
        // try.
        if (!m_rateThread) {
            if (!error.empty())
                wxLogError("%s", error);
            gui_utils::ShowMessage(_("Update of conversion rates failed."), _("Conversion Rate Update Error"),
                                   wxOK | wxICON_ERROR, m_parent);
            return;
        }
        m_updateButton->Disable();
        if (!m_ratesBusy) {
            wxBeginBusyCursor();
            m_ratesBusy = true;
        }
    });
}

void CurrencyBox::OnRatesDownloaded(TransferEndEvent& event)
{
    gui_utils::GuardHandler("CurrencyBox::OnRatesDownloaded", [&] {
        // Comes first, so that the cursor is restored however the rest of the handler ends.
        EndRatesBusy();
        if (m_rateThread)
            m_rateThread->Wait();
        m_rateThread.reset();
        // Enabled before the result is known, which allows another try after a failure.
        m_updateButton->Enable();
        // The failure is logged by the update itself, once.
        const bool ok =
            Network::FinishCurrencyRateDownload(event.IsSuccessful(), event.GetResponseCode(), m_rateReply.get());
        // Freed only now: the thread has been waited for and the reply has been evaluated.
        m_rateReply.reset();
        if (!ok) {
            gui_utils::ShowMessage(_("Update of conversion rates failed."), _("Conversion Rate Update Error"),
                                   wxOK | wxICON_ERROR, m_parent);
            return;
        }
        if (m_page.commit)
            m_page.commit();
        // The list keeps the rates as stored, a 0 too ("Copy rate" copies what the table holds),
        // unless the page lists a 0 as 1 as it does when it is made.
        for (std::size_t i = 0; i < m_codes.size(); ++i)
            m_listRates[i] = m_page.zeroListRateIsOne ? ListRate(m_codes[i])
                                                      : ProjectDatabase::GetConversionRate(m_codes[i].utf8_string());
        // Shows the new list rate of the current currency. The project rate stays until the user
        // copies the new one.
        UpdateCurrencyConversionInfo(true);
        gui_utils::ShowMessage(_("Conversion rates have been updated successfully."), _("Conversion Rate Update Info"),
                               wxOK | wxICON_INFORMATION, m_parent);
    });
}
