/*
 * Keeps the cost page's currency and conversion rates in step with the project's details, the rate
 * fields and the unit labels. LoadCurrencies fills parallel tables of codes, names, labels, list
 * rates and project rates; one index, that of the entry in the choice control, serves them all, so
 * the tables have to be filled before a handler looks a currency up. The handlers change
 * m_currency and the current rates, then go through UpdateCurrencyConversionInfo, which writes
 * fields and details and relabels the page. A rate download starts in OnUpdateRatesClick and
 * returns through OnRatesDownloaded to FinishRateUpdate.
 */
#include <vngui/iex/IRXCostsPanel.h>

#include <vngui/app/HandlerGuard.h>
#include <vnnet/Network.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vndb/ProjectDatabase.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <stdexcept>

#include "IRXCostsPanelInternal.h"

using namespace irx_costs_internal;

// Currency ------------------------------------------------------------------------------------

void IRXCostsPanel::LoadCurrencies()
{
    // The user's currency and every currency's rate come from one state of the user's database,
    // locked and checked once for all of them instead of once for each of the 26 reads.
    ProjectDatabase::ReadTogether together;
    std::string user;
    ProjectDatabase::GetUserParameter("/Settings/Currency", user, "");
    m_currency = wxString::FromUTF8(user);
    // The catalogue's currency list does not change while its session lasts: every cost page shown
    // takes the list read once a session. The rates are the user's own table and are read each time.
    const auto currencies = KeptMasterCatalogue::GetCurrencies();
    for (size_t i = 0; i < currencies.size(); ++i) {
        const wxString code = wxString::FromUTF8(currencies[i].currency);
        // Without a match m_defaultCurrencyIndex keeps the value it had.
        if (code == m_currency)
            m_defaultCurrencyIndex = static_cast<int>(i);
        const wxString name = wxString::FromUTF8(currencies[i].name);
        m_currencyCodes.Add(code);
        m_currencyNames.Add(name);
        m_currencyLabels.Add(code + " - " + Tr(name));
        double rate = ProjectDatabase::GetConversionRate(currencies[i].currency);
        // A rate of 0 is entered as 1, so neither table starts with a zero rate.
        if (rate == 0.0)
            rate = 1.0;
        m_listRates.push_back(rate);
        m_projectRates.push_back(rate);
    }
}

// Throws rather than returning an invalid index. The handlers call it first, so nothing has been
// changed yet when no currency is selected.
int IRXCostsPanel::SelectedCurrency() const
{
    const int selection = m_currencyChoice ? m_currencyChoice->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(m_currencyCodes.size()))
        throw std::runtime_error("No currency is selected.");
    return selection;
}

// Reads m_currency, so callers assign the new currency before calling this. The rate is open to
// editing for every currency but EUR.
void IRXCostsPanel::EnableProjectRateField()
{
    if (m_projectRateCtrl)
        m_projectRateCtrl->Enable(m_currency != "EUR");
}

// Takes the project's stored currency and rate over into the page. A stored USD at 1.1 sets both
// tables' USD entry to 1.1 and both fields to 1.1000.
void IRXCostsPanel::SetCurrencyDisplay()
{
    wxString currency = Detail("cost/currency")->GetStringValue();
    const double rate = Detail("cost/currency.rate")->GetDoubleValue();
    int index = m_currencyCodes.Index(currency, true);
    double shown = rate;
    if (index != wxNOT_FOUND) {
        m_listRates[index] = m_projectRates[index] = rate;
    } else {
        // With no currencies loaded there is no default to fall back on; page and details stay as
        // they are.
        if (m_currencyCodes.empty())
            return;
        // A currency the list does not know gives way to the default one at its list rate, and the
        // update at the end writes that pair into the project's details.
        index = m_defaultCurrencyIndex;
        currency = m_currencyCodes[index];
        shown = m_listRates[index];
    }
    m_currencyChoice->SetSelection(index);
    m_listRateCurrency->SetLabel(currency);
    m_projectRateCurrency->SetLabel(currency);
    m_listRateCtrl->ChangeValue(wxString::Format("%.4f", shown));
    m_projectRateCtrl->ChangeValue(wxString::Format("%.4f", shown));
    m_currency = currency;
    m_listRate = m_projectRate = shown;
    EnableProjectRateField();
    // No reload: the database's rate would replace the one just taken from the project.
    UpdateCurrencyConversionInfo(false);
}

// Shows m_currency and both current rates and stores the currency and the project rate in the
// details. Only the list rate can be read anew from the database; the project rate is left to the
// callers.
void IRXCostsPanel::UpdateCurrencyConversionInfo(bool reloadListRate)
{
    if (reloadListRate)
        m_listRate = ProjectDatabase::GetConversionRate(m_currency.utf8_string());
    if (m_listRateCurrency)
        m_listRateCurrency->SetLabel(m_currency);
    if (m_projectRateCurrency)
        m_projectRateCurrency->SetLabel(m_currency);
    if (m_listRateCtrl)
        m_listRateCtrl->ChangeValue(wxString::Format("%.4f", m_listRate));
    if (m_projectRateCtrl)
        m_projectRateCtrl->ChangeValue(wxString::Format("%.4f", m_projectRate));
    // The details are set before the display update, which ends by transferring them to the
    // window.
    Detail("cost/currency")->SetValue(m_currency);
    Detail("cost/currency.rate")->SetValue(m_projectRate);
    UpdateCurrencyDisplay();
}

void IRXCostsPanel::UpdateCurrencyDisplay()
{
    auto set = [](wxStaticText* label, const wxString& text) {
        // Labels that have not been created are passed over.
        if (label)
            label->SetLabel(text);
    };
    for (auto* label : m_resinPriceUnit)
        set(label, PriceUnit("EUR/l"));
    for (auto* label : m_inertPriceUnit)
        set(label, PriceUnit("EUR/l"));
    set(m_serviceWaterPriceUnit, PriceUnit("EUR/m3"));
    set(m_wasteWaterPriceUnit, PriceUnit("EUR/m3"));
    set(m_systemTotalCurrency, "[" + m_currency + "]");
    set(m_npvCurrency, "[" + m_currency + "]");
    set(m_annualOpCostCurrency, "[" + m_currency + "/a]");
    set(m_capitalWaterCostCurrency, "[" + m_currency);
    set(m_operatingWaterCostCurrency, "[" + m_currency);
    set(m_totalWaterCostCurrency, "[" + m_currency);
    if (m_regenerantPanel)
        m_regenerantPanel->UpdateCurrency(m_currency);
    if (m_conditioning && m_conditioning->panel)
        m_conditioning->panel->UpdateCurrency(m_currency);
    // The new unit texts can differ in width, so the tabs are laid out after all labels are set.
    LayOutTabs();
    NamePriceFields();
    DoUpdateCurrencyDisplay();
    TransferDetailsToWindow();
}

void IRXCostsPanel::LayOutTabs()
{
    // Before the page's sizer has been given a size there is nothing to lay the tabs out in.
    const bool laidOut = GetSizer() && GetSizer()->GetSize() != wxSize();
    if (!m_notebook || !laidOut)
        return;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->Layout();
}

// The leading :: in the body reaches the free function; without it the name would find this
// member, which takes no rows.
void IRXCostsPanel::NamePriceFields()
{
    ::NamePriceFields(m_priceRows);
}

// Translates the names again from the untranslated ones kept in m_currencyNames. The labels are
// renewed even while there is no choice control.
void IRXCostsPanel::UpdateCurrencyLabels()
{
    for (size_t i = 0; i < m_currencyCodes.size(); ++i)
        m_currencyLabels[i] = m_currencyCodes[i] + " - " + Tr(m_currencyNames[i]);
    if (!m_currencyChoice)
        return;
    // Clearing the control loses its selection, so the index is read first. It still fits
    // afterwards because the entries return in the same order.
    const int selection = m_currencyChoice->GetSelection();
    m_currencyChoice->Clear();
    m_currencyChoice->Append(m_currencyLabels);
    if (selection != wxNOT_FOUND)
        m_currencyChoice->SetSelection(selection);
}

void IRXCostsPanel::OnCurrencySelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnCurrencySelected", [&] {
        const int i = SelectedCurrency();
        // Choosing the current currency again does not mark the project as changed, but its rates
        // are still taken from the tables and the cost is recalculated.
        if (m_currencyCodes[i] != m_currency) {
            m_project->SetChanged(true);
            m_currency = m_currencyCodes[i];
        }
        m_listRate = m_listRates[i];
        m_projectRate = m_projectRates[i];
        EnableProjectRateField();
        m_changeNotifier->Send(vtCHANGE_EVENT, -1, 0, wxString());
        CalculateCost();
        // Reads the list rate from the database once more; the project rate stays the one from the
        // table.
        UpdateCurrencyConversionInfo(true);
    });
}

void IRXCostsPanel::OnConversionRateUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnConversionRateUpdate", [&] {
        if (auto* validator = dynamic_cast<DoubleValidator*>(m_projectRateCtrl->GetValidator())) {
            // The rate is checked only after a successful transfer. An entered 0 becomes 1 and is
            // written back to the field.
            if (validator->TransferFromWindow() && m_projectRate == 0.0) {
                m_projectRate = 1.0;
                validator->TransferToWindow();
            }
        }
        // The edited rate reaches the tables and the details only through OnSetRateClick.
        m_setRateButton->Enable();
    });
}

void IRXCostsPanel::OnSetRateClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnSetRateClick", [&] {
        const int i = SelectedCurrency();
        m_currency = m_currencyCodes[i];
        // The project's rate also becomes the list rate held in the table; the database is not
        // written here.
        m_listRates[i] = m_projectRates[i] = m_projectRate;
        Detail("cost/currency.rate")->SetValue(m_projectRate);
        m_project->SetChanged(true);
        m_changeNotifier->Send(vtCHANGE_EVENT, -1, 0, wxString());
        // Entries still in the window are taken first, since the following update transfers the
        // details back over them.
        TransferDetailsFromWindow();
        UpdateCurrencyConversionInfo(false);
        m_setRateButton->Disable();
    });
}

void IRXCostsPanel::OnCopyRateClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnCopyRateClick", [&] {
        const int i = SelectedCurrency();
        m_currency = m_currencyCodes[i];
        // With a list rate of 1.08 and a project rate of 1.10, both are 1.08 afterwards.
        m_listRate = m_projectRate = m_listRates[i];
        m_projectRates[i] = m_listRates[i];
        EnableProjectRateField();
        m_project->SetChanged(true);
        m_changeNotifier->Send(vtCHANGE_EVENT, -1, 0, wxString());
        UpdateCurrencyConversionInfo(false);
        m_setRateButton->Disable();
    });
}

void IRXCostsPanel::OnUpdateRatesClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("IRXCostsPanel::OnUpdateRatesClick", [&] {
        wxString error;
        // An updater that has been set replaces the download and runs to its end within this
        // handler.
        if (Updater())
        {
            wxBusyCursor busy;
            const bool ok = Updater()(error);
            FinishRateUpdate(ok, error);
            return;
        }
        // The download runs on a transfer thread: the page stays usable and takes the rates over
        // when the transfer has ended.
        if (m_rateThread)
            return;
        // A member, because the transfer goes on after this handler returns and needs the stream
        // until OnRatesDownloaded.
        m_rateReply = std::make_unique<BoundedMemoryOutputStream>(Network::kMaxCurrencyReplyBytes);
        m_rateThread.reset(Network::StartCurrencyRateDownload(this, ID_RATES_TRANSFER, m_rateReply.get(), &error));
        if (!m_rateThread)
        {
            // A download that did not start sends no end event, so the stream is released and the
            // failure reported here.
            m_rateReply.reset();
            FinishRateUpdate(false, error);
            return;
        }
        if (m_updateRatesButton)
            m_updateRatesButton->Disable();
    });
}

void IRXCostsPanel::OnRatesDownloaded(TransferEndEvent& event)
{
    // The thread has to be finished before its object is deleted and its reply read.
    if (m_rateThread)
        m_rateThread->Wait();
    m_rateThread.reset();
    if (m_updateRatesButton)
        m_updateRatesButton->Enable();
    // The failure is logged by the update itself; the box then says the update failed.
    const bool ok = Network::FinishCurrencyRateDownload(event.IsSuccessful(), event.GetResponseCode(), m_rateReply.get());
    // Released only after the reply has been evaluated; the stream must outlive that call.
    m_rateReply.reset();
    FinishRateUpdate(ok, wxString());
}

// Common end of both ways of updating. A failure without a text gets a message box, one with a
// text goes to the log.
void IRXCostsPanel::FinishRateUpdate(bool ok, const wxString& error)
{
    if (ok) {
        TransferDetailsFromWindow();
        // Only the list rates are renewed. A project rate of 1.10 stays when the list rate moves
        // from 1.08 to 1.09, until OnCopyRateClick takes it over.
        for (size_t i = 0; i < m_currencyCodes.size(); ++i)
            m_listRates[i] = ProjectDatabase::GetConversionRate(m_currencyCodes[i].utf8_string());
        UpdateCurrencyConversionInfo(true);
        gui_utils::ShowMessage("Conversion rates have been updated successfully.", "Conversion Rate Update Info",
                               wxOK | wxICON_INFORMATION, this);
    } else if (error.empty()) {
        gui_utils::ShowMessage("Update of conversion rates failed.", "Conversion Rate Update Error",
                               wxOK | wxICON_ERROR, this);
    } else {
        wxLogError("%s", error);
    }
}
