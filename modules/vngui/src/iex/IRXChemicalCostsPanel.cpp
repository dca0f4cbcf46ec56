#include <vngui/iex/IRXChemicalCostsPanel.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/HostLayout.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <initializer_list>

namespace {
constexpr int kStaticTextId = 5105;
} // namespace

wxString PriceFieldName(const wxString& row, const wxString& cost, const wxString& unit)
{
    return row + wxString::FromUTF8(" \xE2\x80\x93 ") + cost + " " + unit;
}

void NamePriceFields(const std::vector<CostPriceRow>& rows)
{
    for (const CostPriceRow& row : rows)
        if (auto* validator = row.field ? dynamic_cast<Validator*>(row.field->GetValidator()) : nullptr)
            validator->SetFieldName(PriceFieldName(row.name->GetLabel(), row.cost->GetLabel(), row.unit->GetLabel()));
}

void IRXChemicalCostsPanel::NamePriceFields()
{
    ::NamePriceFields(m_priceRows);
}

IRXChemicalCostsPanel::IRXChemicalCostsPanel(const std::map<wxString, ChemicalCostEntry>& costs,
                                             const wxString& title, const wxString& currency, long panelStatus,
                                             Project* project, wxWindow* parent, int id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name,
                                             const ChemicalRowsLayout& layout)
    : ModulePanelBase(project, parent, id, pos, size, style, name), m_costs(costs), m_layout(layout), m_title(title),
      m_currency(currency), m_panelStatus(panelStatus), m_project(project)
{
    // The table stands at its full size inside the cost page, which scrolls: made at the
    // toolkit's small default size, its own scroll bars would be drawn shorter than a scroll bar
    // can be.
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    Create();
}

wxString IRXChemicalCostsPanel::PriceUnit() const
{
    // The price is stored per tonne; it is shown per the mass unit the amount is shown in (a
    // short ton in US units), in the page's currency.
    const std::string system = GetCurrentDisplayUnitSystem();
    wxString text = wxString::FromUTF8(UnitSystemManager::GetUnit("EUR/t", system, true));
    if (text.StartsWith("[EUR"))
        return "[" + m_currency + text.Mid(4);
    return "[" + m_currency + "/" + wxString::FromUTF8(UnitSystemManager::GetUnit("t", system, false)) + "]";
}

wxString IRXChemicalCostsPanel::AmountUnit() const
{
    return wxString::FromUTF8(UnitSystemManager::GetUnit(m_amountUnitKey, GetCurrentDisplayUnitSystem(), true));
}

void IRXChemicalCostsPanel::SetAmountUnit(const std::string& key)
{
    m_amountUnitKey = key;
    DoUpdateUnits();
    gui_utils::LayOutParentOnceItPlaces(*this);
}

void IRXChemicalCostsPanel::SetYearlyAmountFormat()
{
    // A year's amount of a large plant may lie beyond any fixed limit: shown as it is, to the
    // kilogram.
    for (VtTextCtrl* field : m_amountFields)
        if (auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator())) {
            validator->SetPrecision(3);
            validator->SetFlags(validator->GetFlags() & ~(Validator::MaxCheck | Validator::MaxCheckInclusive));
            field->TransferDataToWindow();
        }
}

void IRXChemicalCostsPanel::DoUpdateUnits()
{
    const wxString amount = AmountUnit();
    for (wxStaticText* label : m_amountUnitLabels)
        label->SetLabel(amount);
    const wxString price = PriceUnit();
    for (VtStaticText* label : m_priceUnitLabels)
        label->SetLabel(price);
    NamePriceFields();
    // The page base fits the panel and lays out the tab holding it right after this hook.
    FitToLabels();
}

void IRXChemicalCostsPanel::FitToLabels()
{
    // The panel scrolls: its width beside the page's other boxes is the least its sizer needs,
    // taken again once a unit or a currency has made a label longer.
    if (wxSizer* sizer = GetSizer()) {
        InvalidateBestSize();
        sizer->SetSizeHints(this);
    }
}

void IRXChemicalCostsPanel::DoCreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    main->Add(row, 1, wxEXPAND | wxALL, 3);
    auto* box = new VtStaticBoxSizer(wxVERTICAL, this, m_title);
    AddLocalizeableCtrl(box);
    row->Add(box, 0, wxEXPAND, 0);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    box->Add(grid, 0, wxALL, 3);

    const wxString amountUnit = AmountUnit();
    const wxString priceUnit = PriceUnit();
    const wxSizerFlags cell = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL).Border(
        wxLEFT | wxRIGHT | wxBOTTOM, 3);
    const bool pageRows = m_layout.asCostPageRows;
    const wxSizerFlags fieldCell =
        pageRows ? wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT).Border(wxLEFT | wxBOTTOM, 3) : cell;
    const wxSizerFlags unitCell =
        pageRows ? wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxBOTTOM, 3) : cell;

    auto makeField = [&](DetailData* detail, long style, int transferFlags) {
        ValidatedDoubleTextCtrlConfig config;
        config.parent = this;
        config.id = transferFlags != 0 ? m_layout.priceId : wxID_ANY;
        config.size = wxSize(m_layout.fieldWidth, -1);
        config.style = style;
        config.detail = detail;
        config.transferFlags = transferFlags;
        config.validatorConfig.format = Fixed;
        config.validatorConfig.precision = 2;
        config.validatorConfig.flags = 53;
        config.validatorConfig.min = 0.0;
        config.validatorConfig.max = 999999.0;
        config.statusBar = GetStatusBar();
        // A price is money: shown in the project's currency as the page's other prices are.
        if (transferFlags != 0)
            config.currencyRate = [project = m_project] {
                const DetailData* rate = project ? project->FindDetail("cost/currency.rate") : nullptr;
                return rate ? rate->GetDoubleValue() : 1.0;
            };
        return new VtValidatedDoubleTextCtrl(config);
    };

    std::size_t block = 0;
    for (const auto& [key, entry] : m_costs) {
        if (m_layout.blocks != 0 && block == m_layout.blocks)
            break;
        ++block;
        wxStaticText* name = m_layout.namesAsTheyAre ? new wxStaticText(this, kStaticTextId, key)
                                                     : new VtStaticText(this, kStaticTextId, key);
        grid->Add(name, cell);
        if (!entry.amountDetail || !entry.costDetail) {
            // The project keeps prices for a fixed number of chemicals; one beyond them is
            // named with what is missing instead of a field bound to nothing.
            auto* missing = new VtStaticText(this, kStaticTextId, MissingDetailText());
            AddLocalizeableCtrl(missing);
            m_missingDetailLabels.push_back(missing);
            grid->Add(missing, cell);
            grid->AddSpacer(0);
            continue;
        }
        auto* amount = makeField(entry.amountDetail, wxTE_READONLY | wxTE_RIGHT, 0);
        m_amountFields.push_back(amount);
        AddToDetailContainerWindows(amount);
        AddLocalizeableCtrl(amount);
        grid->Add(amount, fieldCell);
        auto* amountLabel = new wxStaticText(this, kStaticTextId, amountUnit);
        m_amountUnitLabels.push_back(amountLabel);
        grid->Add(amountLabel, unitCell);
        auto* costLabel = new VtStaticText(this, kStaticTextId, "Cost");
        AddLocalizeableCtrl(costLabel);
        grid->Add(costLabel, cell);
        auto* price = makeField(entry.costDetail, wxTE_RIGHT | wxTE_PROCESS_ENTER, 3);
        AddToDetailContainerWindows(price);
        AddLocalizeableCtrl(price);
        BindControlToOnFieldUpdate(price, wxEVT_TEXT_ENTER);
        grid->Add(price, fieldCell);
        auto* unit = new VtStaticText(this, kStaticTextId, priceUnit);
        m_priceUnitLabels.push_back(unit);
        grid->Add(unit, unitCell);
        m_priceRows.push_back({price, name, costLabel, unit});
        // The empty line after a block, as large as the block's price line.
        if (pageRows && block != m_layout.blocks) {
            for (wxWindow* w : std::initializer_list<wxWindow*>{costLabel, price, unit}) {
                const wxSize size = w == price ? price->GetSize() : w->GetBestSize();
                grid->Add(size.x, size.y, 0);
            }
        }
    }
    NamePriceFields();
}

void IRXChemicalCostsPanel::TakePricesAsPageEntries()
{
    for (const CostPriceRow& row : m_priceRows) {
        VtTextCtrl* field = row.field;
        field->Unbind(wxEVT_TEXT_ENTER, &IRXChemicalCostsPanel::OnFieldUpdate, static_cast<ModulePanelBase*>(this));
        // The price is taken (a changed one tells the page, which designs) and shown again as
        // stored, as the page shows every cost entry after its Enter.
        field->Bind(wxEVT_TEXT_ENTER, [field](wxCommandEvent&) {
            gui_utils::GuardHandler("IRXChemicalCostsPanel::OnPriceEntered", [&] {
                if (field->TransferDataFromWindow())
                    field->TransferDataToWindow();
            });
        });
    }
}

wxString IRXChemicalCostsPanel::MissingDetailText()
{
    return "No price detail in this project";
}

std::vector<wxString> IRXChemicalCostsPanel::GetChemicalsWithoutDetail() const
{
    std::vector<wxString> names;
    for (const auto& [key, entry] : m_costs)
        if (!entry.amountDetail || !entry.costDetail)
            names.push_back(key);
    return names;
}

void IRXChemicalCostsPanel::UpdateCurrency(const wxString& currency)
{
    m_currency = currency;
    const wxString text = PriceUnit();
    for (VtStaticText* label : m_priceUnitLabels)
        label->SetLabel(text);
    NamePriceFields();
    // The cost page lays out the tab holding its panels once all of them show the new currency.
    FitToLabels();
    // The prices follow the project's rate of the new currency.
    TransferDetailsToWindow();
}
