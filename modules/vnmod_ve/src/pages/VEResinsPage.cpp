// "Resins and regenerants": the resin of every position, safety factors, the end point of the
// line, the regenerants, their levels and concentrations, progressive regeneration, the
// regenerant temperature and the rinse water.
#include "VEPageBase.h"

#include <vncore/InterpolatingTabular.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <vngui/Events.h>
#include <vngui/FeedWaterSpecification.h>

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/radiobut.h>

#include <wx/statbmp.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace iex::ve
{

namespace
{

constexpr int kResinChoice = 10401;    // + position
constexpr int kRegenerantC = 10411, kRegenerantA = 10412;
constexpr int kProgressiveC = 10421, kProgressiveA = 10422;
constexpr int kAdoptConductivity = 10460, kAdoptResistivity = 10461, kAdoptSilica = 10464;
constexpr int kProductInfo = 10465; // + position
// How an installed line's regenerant is given: level, solution volume as supplied or amount.
constexpr int kSpecificConsumption = 10470, kVolumeAsSupplied = 10471, kAmount = 10472;

// The state of an end-point row: the requested value against the permissible limit the resins
// reach.
enum class EndPointState
{
    Ok,
    Attention,
    Error
};

// Conductivity and silica: the line cannot go below the limit; resistivity: not above it.
EndPointState StateOf(double requested, double permissible, bool lowerIsBetter)
{
    if (!(permissible > 0.0))
        return EndPointState::Ok;
    if (lowerIsBetter)
    {
        if (requested > permissible * 1.01)
            return EndPointState::Ok;
        return requested < permissible ? EndPointState::Error : EndPointState::Attention;
    }
    if (requested < permissible / 1.01)
        return EndPointState::Ok;
    return requested > permissible ? EndPointState::Error : EndPointState::Attention;
}

// Small round marks drawn here: green with a tick, amber with "!", red with "x", blue with "i".
wxBitmap Mark(const wxColour& fill, const wxString& sign)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(fill.ChangeLightness(70)));
    dc.SetBrush(wxBrush(fill));
    dc.DrawCircle(8, 8, 7);
    dc.SetTextForeground(*wxWHITE);
    wxFont font = dc.GetFont();
    font.SetPointSize(8);
    font.MakeBold();
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(sign);
    dc.DrawText(sign, (16 - extent.GetWidth()) / 2, (16 - extent.GetHeight()) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

double SettingValue(const std::string& name, const std::string& regenerant = "-")
{
    const DetailData s = Settings::GetSetting("VE", name, regenerant, "-", "-");
    return s.GetName() == "?" ? 0.0 : s.GetDoubleValue();
}

class VERegParmPanel : public VEPageBase
{
public:
    VERegParmPanel(VEBaseProject* project, wxWindow* parent) : VEPageBase(project, parent, 3, VEG_RESINS) { Create(); }

    // The resin a position's choice shows (for the scenario and the printout of the page).
    wxChoice* ResinChoice(int position) const
    {
        auto it = m_resins.find(position);
        return it == m_resins.end() ? nullptr : it->second.choice;
    }

protected:
    struct ResinColumn
    {
        wxChoice* choice = nullptr;
        std::vector<wxString> names; // per choice entry
    };
    struct Side
    {
        int step = -1;
        char letter = 'C';
        wxChoice* regenerant = nullptr;
        std::vector<wxString> regenerants;
        wxCheckBox* progressive = nullptr;
        VtTextCtrl *second = nullptr, *portion = nullptr;
    };

    void DoCreateControls() override
    {
        InitialiseConcentrations();
        const DetailData* temp = m_ve->FindLiquidDetail("liquid/temp", 0);
        m_feedTemperature = temp ? temp->GetDoubleValue() : 0.0;
        const std::vector<int> positions = Positions();

        auto* top = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* selection = NewBox(this, "Resin selection");
        auto* grid = NewGrid(2 + static_cast<int>(positions.size()));
        AddPositionHeader(this, grid, positions);
        AddText(this, grid, "Resin");
        grid->AddSpacer(1);
        for (int p : positions)
        {
            // The resin's choice and the button that shows it in the product information.
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            cell->Add(MakeResinChoice(p), 1, wxALIGN_CENTER_VERTICAL);
            auto* info = new wxBitmapButton(this, kProductInfo + p, Mark(wxColour(30, 90, 170), "i"),
                                            wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
            info->SetToolTip(wxGetTranslation("Show product information in Prodivo"));
            m_productButtons.push_back(info);
            cell->Add(info, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
            grid->Add(cell, 0, wxALL | wxEXPAND, 2);
            Bind(wxEVT_BUTTON, [this, p](wxCommandEvent&) { Guarded("OnProductInformation", [&] { ShowProduct(p); }); },
                 kProductInfo + p);
        }
        // An installed line is rated from its resin volumes, entered here or on the plant page.
        if (m_ve->RatesInstalledLine())
            AddPositionRow(this, grid, positions, "Installed resin volume (as delivered)", "compcomp/vol.total",
                           Level::Component, true, 0, 0.0, 1e7);
        AddPositionRow(this, grid, positions, "Safety factor", "compcomp/sf", Level::Component, true, 2, 1.0, 1.5);
        AddPositionRow(this, grid, positions, "Operating capacity", "compcomp/nk", Level::Component, false, 3);
        selection->Add(grid, 0, wxALL, 2);
        top->Add(selection, 0, wxALL, 4);

        auto* middle = new wxBoxSizer(wxHORIZONTAL);
        const int anion = AnionStep();
        wxStaticBoxSizer* end = NewBox(this, m_ve->IsMsProcess() ? "End point after Multistep"
                                                                  : "End point after Anion step");
        auto* e = NewGrid(5);
        AddText(this, e, " ");
        AddText(this, e, "Requested");
        e->AddSpacer(1);
        AddText(this, e, "Permissible limit");
        AddText(this, e, " ");
        m_okMark = Mark(wxColour(40, 150, 60), wxString::FromUTF8("\u2713"));
        m_attentionMark = Mark(wxColour(225, 160, 0), "!");
        m_errorMark = Mark(wxColour(200, 40, 30), "x");
        const struct
        {
            const char* label;
            const char* key;
            int adopt;
        } endPoints[] = {{"Conductivity", "step/wqlf", kAdoptConductivity},
                         {"Resistivity", "step/wqws", kAdoptResistivity},
                         {"Silica", "step/wqsio2", kAdoptSilica}};
        for (const auto& row : endPoints)
        {
            AddText(this, e, row.label);
            const double high = wxString(row.key) == "step/wqsio2" ? 1000.0 : 100.0;
            AddCell(this, e, row.key, anion, -1, -1, -1, true, 3, 0.001, high);
            auto* adopt = new wxBitmapButton(this, row.adopt, m_attentionMark, wxDefaultPosition, wxDefaultSize,
                                             wxBU_AUTODRAW);
            adopt->SetToolTip(wxGetTranslation("Adopt permissible limit"));
            m_adopt[row.adopt] = adopt;
            e->Add(adopt, 0, wxALL | wxALIGN_CENTER_VERTICAL, 1);
            AddCell(this, e, wxString(row.key) + ".info", anion, -1, -1, -1, false, 3);
            const DetailData* d = Find(row.key, anion);
            AddUnitLabel(this, e, d ? d->GetUnit() : wxString());
        }
        end->Add(e, 0, wxALL, 2);
        middle->Add(end, 0, wxALL, 4);

        wxStaticBoxSizer* type = NewBox(this, "Regeneration type");
        const int cation = CationStep();
        AddCheck(this, type, "Neutralisation", "step/neutral", cation);
        // A weak cation of an installed line is diluted in a row of its own (below); where it
        // shares the cation step, that row carries the step's choice.
        if (!HasWeakCationDilutionRow() || m_ve->GetIndex(POS_WAC) != cation)
            AddCheck(this, type, "Dilution with DEMI water", "step/dilution.demi", cation);
        AddCheck(this, type, "Backwash with DEMI water", "step/bwsep.demi", cation);
        AddCheck(this, type, "Cycle rinse", "step/cyclerinse", cation);
        middle->Add(type, 0, wxALL, 4);
        top->Add(middle, 0, wxALL, 0);

        // The feed water the line treats: flow, and for a design its running time and volume
        // (an installed line's cycle is rated, not entered).
        wxStaticBoxSizer* feed = NewBox(this, "Feed water specification");
        m_feedWater = new FeedWaterSpecification(m_ve, 0, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxTAB_TRAVERSAL, m_ve->RatesInstalledLine());
        feed->Add(m_feedWater, 0, wxALL, 2);
        auto* feedRow = new wxBoxSizer(wxHORIZONTAL);
        feedRow->Add(feed, 0, wxALL, 4);
        // An installed line's regenerant is given in the form its operators know it.
        if (OffersRegenerantQuantities())
        {
            wxStaticBoxSizer* box = NewBox(this, "Regenerant specification");
            m_regenerantSpecification = m_ve->GetText("arrangement/rm.specification");
            const struct
            {
                int id;
                const char* label;
                const char* kind;
            } kinds[] = {{kSpecificConsumption, "Specific consumption", "specific"},
                         {kVolumeAsSupplied, "Volume as supplied", "volume"},
                         {kAmount, "Amount", "amount"}};
            for (const auto& k : kinds)
            {
                auto* radio = new wxRadioButton(this, k.id, wxGetTranslation(k.label), wxDefaultPosition,
                                                wxDefaultSize, k.id == kSpecificConsumption ? wxRB_GROUP : 0);
                radio->SetValue(m_regenerantSpecification == k.kind);
                m_specificationRadios.emplace_back(radio, k.label);
                box->Add(radio, 0, wxALL, 3);
                Bind(wxEVT_RADIOBUTTON,
                     [this](wxCommandEvent& ev)
                     { Guarded("OnRegenerantSpecification", [&] { OnRegenerantSpecification(ev); }); },
                     k.id);
            }
            feedRow->Add(box, 0, wxALL, 4);
        }

        top->Add(feedRow, 0, wxALL, 0);

        wxStaticBoxSizer* parameters = NewBox(this, "Regeneration parameter");
        // An installed polisher is regenerated with the cation step's acid in a column of its own.
        const bool quantitiesGiven = OffersRegenerantQuantities();
        m_polisherStep =
            quantitiesGiven && (m_ve->HasPolisher() || m_ve->IsMsProcess()) ? m_ve->GetIndex(POS_POLISHER) : -1;
        const bool polisher = m_polisherStep >= 0;
        auto* pg = NewGrid(polisher ? 5 : 4);
        auto polisherSpacer = [&] {
            if (polisher)
                pg->AddSpacer(1);
        };
        auto polisherCell = [&](const char* key, bool input, int precision, double low, double high)
        {
            return polisher ? AddCell(this, pg, key, m_polisherStep, -1, -1, -1, input, precision, low, high) : nullptr;
        };
        pg->AddSpacer(1);
        AddText(this, pg, "Cation step");
        AddText(this, pg, "Anion step");
        if (polisher)
            AddText(this, pg, "Polisher step");
        pg->AddSpacer(1);
        m_sides[0].step = cation;
        m_sides[0].letter = 'C';
        m_sides[1].step = anion;
        m_sides[1].letter = 'A';
        AddText(this, pg, "Regenerant");
        for (Side& s : m_sides)
            pg->Add(MakeRegenerantChoice(s), 0, wxALL | wxEXPAND, 2);
        if (polisher)
            AddText(this, pg, "(as in Cation step)");
        pg->AddSpacer(1);
        if (quantitiesGiven)
        {
            // The three forms of the regenerant quantity; the one chosen above is entered, the
            // others follow from it with the calculation.
            const struct
            {
                const char* label;
                const char* key;
                const char* unit;
                std::vector<VtTextCtrl*>* fields;
            } quantities[] = {{"Specific consumption", "step/rmb", "g/l", &m_levelFields},
                              {"Volume as supplied", "step/vol.d", "l", &m_solutionFields},
                              {"Amount", "step/rb.ges", "kg", &m_amountFields}};
            for (const auto& q : quantities)
            {
                AddText(this, pg, q.label);
                const bool level = q.fields == &m_levelFields;
                // The level carries a mark beside it: within the regenerant's allowed range or not.
                auto cell = [&](int step, const char* setting, bool cationRegenerant, bool weakOnly)
                {
                    if (!level)
                        return AddCell(this, pg, q.key, step, -1, -1, -1, true, 2, 0.0, 999999.0);
                    auto* box = new wxBoxSizer(wxHORIZONTAL);
                    VtTextCtrl* field = AddCell(this, box, q.key, step, -1, -1, -1, true, 2, 0.0, 999999.0);
                    auto* icon = new wxStaticBitmap(this, wxID_ANY, m_attentionMark);
                    icon->SetName("attention");
                    box->Add(icon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
                    pg->Add(box, 0, wxALL, 0);
                    m_consumptionMarks.push_back({icon, step, setting, cationRegenerant, weakOnly});
                    return field;
                };
                const bool weakAnionOnly = m_ve->HasWBA() && !m_ve->HasSBA();
                q.fields->push_back(cell(m_sides[0].step, "rmb.init", true, false));
                q.fields->push_back(cell(m_sides[1].step, weakAnionOnly ? "rmb.init.wba" : "rmb.init", false,
                                         weakAnionOnly));
                if (polisher)
                    q.fields->push_back(cell(m_polisherStep, "rmb.init.pol", true, true));
                AddUnitLabel(this, pg, q.unit);
            }
        }
        else
        {
            // A line with a weak and a strong resin is dosed by its regeneration ratio (% of the
            // theoretical demand), a single resin by its level (g/l).
            AddText(this, pg, "Specific consumption");
            for (Side& s : m_sides)
            {
                const bool ratio = IsCompound(s.letter);
                auto* cell = new wxBoxSizer(wxHORIZONTAL);
                AddCell(this, cell, ratio ? "step/rb.th.init" : "step/rmb", s.step, -1, -1, -1, true, 1,
                        ratio ? 100.0 : 20.0, ratio ? 300.0 : 400.0);
                AddUnitLabel(this, cell, ratio ? "%" : "g/l");
                pg->Add(cell, 0, wxALL, 0);
            }
            pg->AddSpacer(1);
        }
        const std::pair<const char*, const char*> rows[] = {{"Concentration as supplied", "step/konz.d"},
                                                            {"1. Dilution", "step/konz.a1"}};
        for (const auto& [label, key] : rows)
        {
            AddText(this, pg, label);
            // An installed line's regenerant as supplied stays within what the regenerant's
            // settings allow, where they give a range.
            const bool supplied = quantitiesGiven && wxString(key) == "step/konz.d";
            for (Side& s : m_sides)
            {
                const auto [low, high] = supplied ? SuppliedRange(m_ve->GetText("step/rm", s.step))
                                                  : std::pair{0.5, 100.0};
                AddCell(this, pg, key, s.step, -1, -1, -1, true, 2, low, high);
            }
            const auto [low, high] = supplied ? SuppliedRange(m_ve->GetText("step/rm", m_sides[0].step))
                                              : std::pair{0.5, 100.0};
            polisherCell(key, true, 2, low, high);
            AddUnitLabel(this, pg, "%");
        }
        AddText(this, pg, "Kind of regeneration");
        for (Side& s : m_sides)
        {
            s.progressive = new wxCheckBox(this, s.letter == 'C' ? kProgressiveC : kProgressiveA,
                                           wxGetTranslation("Progressive"));
            pg->Add(s.progressive, 0, wxALL, 3);
        }
        polisherSpacer();
        pg->AddSpacer(1);
        AddText(this, pg, "2. Dilution");
        for (Side& s : m_sides)
            s.second = AddCell(this, pg, "step/konz.a2", s.step, -1, -1, -1, true, 2, 0.0, 100.0);
        polisherSpacer();
        AddUnitLabel(this, pg, "%");
        AddText(this, pg, "Portion");
        for (Side& s : m_sides)
        {
            s.portion = AddCell(this, pg, "step/konz.a1.portion", s.step, -1, -1, -1, true, 1, 0.0, 100.0);
            // The second dilution takes the rest of the regenerant; bound after the field's own
            // handler, this one runs first and leaves the storing to it.
            if (VtTextCtrl* field = s.portion)
                field->Bind(wxEVT_TEXT_ENTER,
                            [this, field, step = s.step](wxCommandEvent& ev)
                            {
                                Guarded("OnPortionEnter", [&] { TakeSecondPortion(field, step); });
                                ev.Skip();
                            });
        }
        polisherSpacer();
        AddUnitLabel(this, pg, "%");
        if (quantitiesGiven)
        {
            AddText(this, pg, "Portion (2. Dilution)");
            for (Side& s : m_sides)
                AddCell(this, pg, "step/konz.a2.portion", s.step, -1, -1, -1, false, 2);
            polisherSpacer();
            AddUnitLabel(this, pg, "%");
        }
        // A weak cation regenerated with sulfuric acid takes it further diluted, made up with
        // demineralized water or not.
        if (HasWeakCationDilutionRow())
        {
            const int weak = m_ve->GetIndex(POS_WAC);
            AddText(this, pg, "Dilution in WAC");
            m_weakDilution = AddCell(this, pg, "step/konz.a3", weak, -1, -1, -1, true, 2, 0.1, 100.0);
            m_weakDilutionDemi = AddCheck(this, pg, "with DEMI water", "step/dilution.demi", weak);
            if (!m_weakDilutionDemi)
                pg->AddSpacer(1);
            polisherSpacer();
            AddUnitLabel(this, pg, "%");
        }
        AddText(this, pg, "Temperature (Regenerant)");
        pg->AddSpacer(1);
        AddCell(this, pg, "step/reg.temp", anion, -1, -1, -1, true, 1, 1.0, 80.0);
        polisherSpacer();
        AddUnitLabel(this, pg, "°C");
        AddText(this, pg, "Backwash water temperature");
        AddCell(this, pg, "step/bw.temp", cation, -1, -1, -1, true, 1, 1.0, 60.0);
        pg->AddSpacer(1);
        polisherSpacer();
        AddUnitLabel(this, pg, "°C");
        const std::pair<const char*, const char*> rinse[] = {{"Slow rinse", "step/bv.ww.in"},
                                                             {"Fast rinse", "step/bv.fast.in"}};
        for (const auto& [label, key] : rinse)
        {
            AddText(this, pg, label);
            for (Side& s : m_sides)
                AddCell(this, pg, key, s.step, -1, -1, -1, true, 1, 0.0, 30.0);
            polisherCell(key, true, 1, 0.0, 30.0);
            AddText(this, pg, "BV");
        }
        if (!quantitiesGiven)
        {
            AddText(this, pg, "Regenerant per regeneration");
            for (Side& s : m_sides)
                AddCell(this, pg, "step/rb.ges", s.step, -1, -1, -1, false, 1);
            AddUnitLabel(this, pg, "kg");
            AddText(this, pg, "Regeneration level");
            for (Side& s : m_sides)
                AddCell(this, pg, "step/rmb", s.step, -1, -1, -1, false, 1);
            AddUnitLabel(this, pg, "g/l");
        }
        parameters->Add(pg, 0, wxALL, 2);
        top->Add(parameters, 0, wxALL, 4);
        AddMessageArea(this, top);
        SetSizer(top);

        for (int p = POS_WAC; p <= POS_POLISHER; ++p)
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& ev) { Guarded("OnResinChoice", [&] { OnResin(ev); }); },
                 kResinChoice + p);
        for (int id : {kRegenerantC, kRegenerantA})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& ev) { Guarded("OnRegenerantChoice", [&] { OnRegenerant(ev); }); },
                 id);
        for (int id : {kProgressiveC, kProgressiveA})
            Bind(wxEVT_CHECKBOX,
                 [this](wxCommandEvent& ev) { Guarded("OnProgressiveClicked", [&] { OnProgressive(ev); }); }, id);
        for (int id : {kAdoptConductivity, kAdoptResistivity, kAdoptSilica})
            Bind(wxEVT_BUTTON, [this](wxCommandEvent& ev) { Guarded("OnAdoptPermissibleLimit", [&] { Adopt(ev.GetId()); }); },
                 id);
    }

    // The requested end point becomes the permissible limit: conductivity and resistivity
    // together (they are one end point), silica on its own. Nothing is calculated; the limit
    // is what the last calculation reached.
    void Adopt(int id)
    {
        const int step = AnionStep();
        auto take = [&](const char* key)
        {
            DetailData* requested = Find(key, step);
            const DetailData* permissible = Find(wxString(key) + ".info", step);
            if (requested && permissible && permissible->GetDoubleValue() > 0.0)
                requested->SetValue(permissible->GetDoubleValue());
        };
        if (id == kAdoptSilica)
            take("step/wqsio2");
        else
        {
            take("step/wqlf");
            take("step/wqws");
        }
        m_ve->SetChanged(true);
        m_ve->SetStatus(3);
        SendChangeEvent();
        TransferDetailsToWindow();
    }

    // Asks before leaving the project window for the product information.
    void ShowProduct(int p)
    {
        const auto column = m_resins.find(p);
        if (column == m_resins.end() || !column->second.choice)
            return;
        const int selected = column->second.choice->GetSelection();
        if (selected < 0 || selected >= static_cast<int>(column->second.names.size()))
            return;
        const wxString product = column->second.names[static_cast<std::size_t>(selected)];
        if (gui_utils::ShowMessage(wxGetTranslation("Do you want to open the Prodivo window?"),
                                   wxGetTranslation("Product information"), wxYES_NO, this) != wxYES)
            return;
        events::SendEvent(GetParent(), vtSHOWPRODUCTINPRODIVO_EVENT, -1, 0, product);
    }

    // Each adopt button shows the state of its row; the flag tells the check before leaving.
    void UpdateEndPointStatus()
    {
        const int step = AnionStep();
        auto value = [&](const char* key) { return m_ve->GetDouble(key, step); };
        const struct
        {
            int button;
            const char* key;
            bool lowerIsBetter;
        } rows[] = {{kAdoptConductivity, "step/wqlf", true},
                    {kAdoptResistivity, "step/wqws", false},
                    {kAdoptSilica, "step/wqsio2", true}};
        m_endPointOk = true;
        for (const auto& row : rows)
        {
            const EndPointState state =
                StateOf(value(row.key), value((std::string(row.key) + ".info").c_str()), row.lowerIsBetter);
            m_endPointOk = m_endPointOk && state != EndPointState::Error;
            const auto button = m_adopt.find(row.button);
            if (button == m_adopt.end())
                continue;
            button->second->SetBitmapLabel(state == EndPointState::Ok          ? m_okMark
                                           : state == EndPointState::Attention ? m_attentionMark
                                                                               : m_errorMark);
            button->second->SetName(state == EndPointState::Ok          ? "ok"
                                    : state == EndPointState::Attention ? "attention"
                                                                        : "error");
        }
    }

    void DoTransferDetailsToWindows() override
    {
        VEPageBase::DoTransferDetailsToWindows();
        ShowRegenerantSpecification(m_regenerantSpecification);
        UpdateConsumptionStatus();
        // Only sulfuric acid is diluted further for the weak cation.
        const bool sulfuric = m_ve->GetText("step/rm", m_sides[0].step) == "H2SO4";
        if (m_weakDilution)
            m_weakDilution->Enable(sulfuric);
        if (m_weakDilutionDemi)
            m_weakDilutionDemi->Enable(sulfuric);
        ShowProgressive();
        UpdateEndPointStatus();
        if (m_feedWater)
            m_feedWater->TransferDetailToWindow();
    }

    void DoUpdateUnits() override
    {
        VEPageBase::DoUpdateUnits();
        if (m_feedWater)
        {
            const wxString system = m_ve->GetUnitSystemDisplay();
            m_feedWater->UpdateUnit(system.empty() ? std::string("iso") : system.utf8_string());
        }
    }

    void DoLocalize() override
    {
        VEPageBase::DoLocalize();
        for (const auto& [radio, english] : m_specificationRadios)
            radio->SetLabel(wxGetTranslation(english));
        if (m_feedWater)
            m_feedWater->Localize();
        for (auto& [id, button] : m_adopt)
            button->SetToolTip(wxGetTranslation("Adopt permissible limit"));
        for (wxBitmapButton* button : m_productButtons)
            button->SetToolTip(wxGetTranslation("Show product information in Prodivo"));
    }

private:
    // Concentrations not set yet start from the regenerant's settings (what the calculation
    // takes for them), so that the fields show real figures and never a limit in their place.
    void InitialiseConcentrations()
    {
        for (int step : {CationStep(), AnionStep()})
        {
            const std::string rm = m_ve->GetText("step/rm", step).ToStdString();
            if (step < 0 || rm.empty())
                continue;
            const bool progressive = m_ve->GetBool("step/progressive", step);
            auto init = [&](const char* key, const char* setting) {
                DetailData* d = Find(key, step);
                if (d && d->GetDoubleValue() <= 0.0)
                    if (const double v = SettingValue(setting, rm); v > 0.0)
                        d->SetValue(v);
            };
            init("step/konz.d", "konzd.init");
            init("step/konz.a1", progressive ? "konza1.init" : "konza.single.init");
            if (progressive)
                init("step/konz.a2", "konza2.init");
            if (step == AnionStep())
                init("step/reg.temp", "reg.temp.init");
        }
    }

    // Before the page is left: the requested end point must be one the resins reach; an
    // installed line is also checked for regeneration levels the catalogue allows. The check
    // reports and the user decides; it changes nothing stored.
    bool DoValidate() override
    {
        bool ok = true;
        Guarded("CheckInput", [&] {
            UpdateEndPointStatus();
            ResetBackwashOnCalculation();
            ok = CheckEndPoint();
            if (ok)
                OfferLiftBedResins();
            ok = ok && (m_ve->RatesInstalledLine()
                            ? CheckInstalledVolumes() && CheckFeedWater() && CheckRegenerationLevels()
                            : CheckFeedWater());
        });
        return ok;
    }

    // While the resins are still being chosen, the strong cation's backwash velocity is a
    // calculated one for the former choice: the next calculation determines it again. Leaving
    // the page only marks it, so the stored value changes with a calculation, never by itself.
    void ResetBackwashOnCalculation()
    {
        if (m_ve->GetStatus() > 3 || !HasPosition(POS_SAC))
            return;
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(POS_SAC, Level::StepComponent, s, f, c, k);
        if (DetailData* velocity = s < 0 ? nullptr : Find("stepcomp/v.bw", s, -1, -1, k))
            velocity->SetNeedsInit(true);
    }

    // Both chambers of a lift bed hold the side's one resin. A project whose chambers differ
    // (the upper one is not offered on this page) is not changed behind the user's back: the
    // page asks whether to fill both with the resin shown.
    void OfferLiftBedResins()
    {
        for (const auto& [shown, hidden, side] : {std::tuple{POS_SAC, POS_WAC, 1}, std::tuple{POS_SBA, POS_WBA, 2}})
        {
            if (!m_ve->IsLiftBed(side) || !HasPosition(shown))
                continue;
            const DetailData* resin = ResinDetail(shown);
            DetailData* other = ResinDetail(hidden);
            if (!resin || !other || other->GetStringValue() == resin->GetStringValue())
                continue;
            const wxString name = resin->GetStringValue();
            const int answer = gui_utils::ShowMessage(
                wxString::Format(wxGetTranslation("The two chambers of the lift bed hold different resins (%s and "
                                                  "%s).\n\nFill both chambers with %s?"),
                                 name, wxString(other->GetStringValue()), name),
                wxGetTranslation("Lift bed"), wxYES_NO | wxICON_QUESTION, this);
            if (answer == wxYES)
            {
                TakeLiftBedResin(shown, hidden);
                Changed();
            }
        }
    }

    DetailData* ResinDetail(int p) const
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        return s < 0 ? nullptr : Find("compcomp/resin.name", s, f, c, k);
    }

    // The chamber a lift bed does not show takes the resin of the one it shows.
    void TakeLiftBedResin(int shown, int hidden)
    {
        const DetailData* resin = ResinDetail(shown);
        DetailData* other = ResinDetail(hidden);
        if (!resin || !other)
            return;
        const wxString name = resin->GetStringValue();
        other->SetValue(name);
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(hidden, Level::Component, s, f, c, k);
        if (DetailData* swelling = Find("compcomp/sr", s, f, c, k))
            swelling->SetValue(m_ve->Setting("sr", "-", name.ToStdString()));
    }

    bool CheckEndPoint()
    {
        if (m_endPointOk)
            return true;
        gui_utils::ShowMessage(wxGetTranslation("The requested end point is not within the permissible limits.\n\n"
                                                "Please check and adjust the end point before proceeding!"),
                               wxGetTranslation("Check end point"), wxOK, this);
        if (VtTextCtrl* field = FindField("step/wqlf", -1))
            field->SetFocus();
        return false;
    }

    // Every resin of an installed line needs its volume; the first one missing in page order
    // gets the focus.
    bool CheckInstalledVolumes()
    {
        VtTextCtrl* first = nullptr;
        bool missing = false;
        for (int p : Positions())
        {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Component, s, f, c, k);
            const DetailData* volume = s < 0 ? nullptr : Find("compcomp/vol.total", s, f, c, k);
            if (!volume || volume->GetDoubleValue() > 0.0)
                continue;
            missing = true;
            if (!first)
                first = FindField("compcomp/vol.total", p);
        }
        if (!missing)
            return true;
        gui_utils::ShowMessage(wxGetTranslation("One or more resin volumes are not specified!\n\n"
                                                "Please specify ALL resin volumes!"),
                               wxGetTranslation("Resin volumes missing"), wxOK | wxICON_ERROR, this);
        if (first)
            first->SetFocus();
        return false;
    }

    // The line's water must be known: its flow, and for a design its volume per cycle.
    bool CheckFeedWater()
    {
        if (!m_feedWater)
            return true;
        m_feedWater->TransferDetailToWindow();
        if (m_feedWater->Check())
            return true;
        gui_utils::ShowMessage(
            m_ve->RatesInstalledLine()
                ? wxGetTranslation("Feed water specification is missing.\n\nPlease provide source flow rate!")
                : wxGetTranslation(
                      "Feed water specification is missing.\n\nPlease provide source flow rate and running time!"),
            wxGetTranslation("Feed water specification"), wxOK, this);
        return false;
    }

    bool CheckRegenerationLevels()
    {
        const std::string system = m_ve->GetUnitSystemDisplay().empty() ? std::string("iso")
                                                                         : m_ve->GetUnitSystemDisplay().utf8_string();
        const wxString unit = wxString::FromUTF8(UnitSystemManager::GetUnit("g/l", system, true));
        wxString report;
        // Below the setting's lowest level: one line per side, named for its regenerant kind.
        auto check = [&](int step, const char* name, const wxString& regenerant, const std::string& process,
                         const char* sentence)
        {
            if (step < 0)
                return;
            const DetailData setting = Settings::GetSetting(m_ve->GetModuleType(), name, regenerant.utf8_string(),
                                                            "-", process);
            if (!setting.IsOk() || !setting.HasMinValue())
                return;
            const double minimum = setting.GetMinValue();
            if (!(minimum > m_ve->GetDouble("step/rmb", step)))
                return;
            const wxString english = wxString::FromUTF8(sentence);
            report += FormatChecked(english, wxGetTranslation(english), UnitSystemManager::FromISO("g/l", system, minimum),
                                    unit);
        };
        const int cation = CationStep(), anion = AnionStep();
        const wxString acid = m_ve->GetText("step/rm", cation);
        // A weak and a strong resin together are dosed by their ratio; their level follows from it.
        if (!IsCompound('C'))
            check(cation, "rmb.init", acid, m_ve->GetProcessC() == "GS" ? "GS" : "-",
                  "Specific acid consumption in cation step below %.2f %s.\n");
        if (!IsCompound('A'))
        {
            const bool weakOnly = m_ve->HasWBA() && !m_ve->HasSBA();
            check(anion, weakOnly ? "rmb.init.wba" : "rmb.init", m_ve->GetText("step/rm", anion),
                  weakOnly || m_ve->GetProcessA() != "GS" ? "-" : "GS",
                  "Specific caustic consumption in anion step below %.2f %s.\n");
        }
        // The polisher takes the cation side's acid.
        if (m_ve->HasPolisher() && !m_ve->IsMsProcess())
            check(m_ve->GetIndex(POS_POLISHER), "rmb.init.pol", acid, "-",
                  "Specific acid consumption in polisher step below %.2f %s.\n");
        if (report.empty())
            return true;
        report += wxGetTranslation("\nPlease change the regenerant specification appropriately!");
        gui_utils::ShowMessage(report, wxGetTranslation("Error in regenerant specification"), wxOK | wxICON_ERROR,
                               this);
        return false;
    }

    int CationStep() const { return m_ve->GetIndex(m_ve->HasSAC() ? POS_SAC : POS_WAC); }
    int AnionStep() const { return m_ve->GetIndex(m_ve->HasSBA() ? POS_SBA : POS_WBA); }
    bool IsCompound(char side) const
    {
        return side == 'C' ? (m_ve->HasWAC() && m_ve->HasSAC()) : (m_ve->HasWBA() && m_ve->HasSBA());
    }

    wxString ResinType(int p) const
    {
        if (p == POS_POLISHER)
            return m_ve->GetConfigP().empty() ? wxString("SAC") : m_ve->GetConfigP();
        return PositionTitle(p);
    }

    wxString ProcessOf(int p) const
    {
        if (m_ve->IsMsProcess())
            return "MS";
        if (p == POS_POLISHER)
            return m_ve->GetProcessP();
        return p <= POS_SAC ? m_ve->GetProcessC() : m_ve->GetProcessA();
    }

    // The resins the catalogue offers for the position; a stored name it does not offer stays
    // chosen, shown as missing, until the user picks another. Opening the page never changes
    // the stored name.
    wxChoice* MakeResinChoice(int p)
    {
        ResinColumn& column = m_resins[p];
        column.choice = new wxChoice(this, kResinChoice + p, wxDefaultPosition, FromDIP(wxSize(150, -1)));
        column.choice->SetBackgroundColour(wxColour(255, 248, 208));
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        const DetailData* stored = Find("compcomp/resin.name", s, f, c, k);
        const wxString current = stored ? stored->GetStringValue() : wxString();
        const std::string kind = p <= POS_SAC || p == POS_POLISHER ? "C" : "A";
        int selection = -1, preferred = -1;
        for (const auto& r : MasterDatabase::GetResins("VE", ProcessOf(p).ToStdString(), ResinType(p).ToStdString(),
                                                       kind, m_feedTemperature))
        {
            const wxString name = wxString::FromUTF8(r.resin);
            column.names.push_back(name);
            column.choice->Append(name);
            if (name == current)
                selection = static_cast<int>(column.names.size()) - 1;
            if (preferred < 0 && r.status == "D")
                preferred = static_cast<int>(column.names.size()) - 1;
        }
        if (selection < 0 && !current.empty())
        {
            column.names.push_back(current);
            column.choice->Append(wxString::Format(wxGetTranslation("%s (not available)"), current));
            selection = static_cast<int>(column.names.size()) - 1;
        }
        if (selection < 0)
            selection = preferred >= 0 ? preferred : 0;
        if (!column.names.empty())
            column.choice->SetSelection(selection);
        return column.choice;
    }

    wxChoice* MakeRegenerantChoice(Side& s)
    {
        s.regenerant = new wxChoice(this, s.letter == 'C' ? kRegenerantC : kRegenerantA, wxDefaultPosition,
                                    FromDIP(wxSize(110, -1)));
        s.regenerant->SetBackgroundColour(wxColour(255, 248, 208));
        const wxString current = m_ve->GetText("step/rm", s.step);
        for (const std::string& id : MasterDatabase::GetRegIds("VE", std::string(1, s.letter)))
        {
            s.regenerants.push_back(wxString::FromUTF8(id));
            s.regenerant->Append(s.regenerants.back());
            if (s.regenerants.back() == current)
                s.regenerant->SetSelection(static_cast<int>(s.regenerants.size()) - 1);
        }
        return s.regenerant;
    }

    void ShowProgressive()
    {
        for (Side& s : m_sides)
        {
            if (!s.progressive)
                continue;
            const bool on = m_ve->GetBool("step/progressive", s.step);
            // Progressive regeneration of the cation belongs to sulfuric acid; a progressive
            // regeneration stored with another acid stays shown and can be switched off.
            const bool sulfuric = m_ve->GetText("step/rm", s.step) == "H2SO4";
            s.progressive->SetValue(on);
            s.progressive->Enable(s.letter == 'A' || sulfuric || on);
            if (s.second)
                s.second->Enable(on);
            if (s.portion)
                s.portion->Enable(on);
        }
    }

    void Changed()
    {
        m_ve->SetStatus(3);
        SendChangeEvent();
        Recalculate();
        Refresh();
    }

    void OnResin(wxCommandEvent& e)
    {
        const int p = e.GetId() - kResinChoice;
        auto it = m_resins.find(p);
        if (it == m_resins.end() || it->second.choice->GetSelection() < 0)
            return;
        const wxString name = it->second.names[static_cast<std::size_t>(it->second.choice->GetSelection())];
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        DetailData* resin = Find("compcomp/resin.name", s, f, c, k);
        if (!resin)
        {
            ReportMissing("compcomp/resin.name");
            return;
        }
        if (resin->GetStringValue() == name)
            return;
        TransferDetailsFromWindow();
        resin->SetValue(name);
        if (DetailData* swelling = Find("compcomp/sr", s, f, c, k))
            swelling->SetValue(m_ve->Setting("sr", "-", name.ToStdString()));
        // The chosen resin fills both chambers of a lift bed.
        if (p == POS_SAC && m_ve->IsLiftBed(1))
            TakeLiftBedResin(POS_SAC, POS_WAC);
        if (p == POS_SBA && m_ve->IsLiftBed(2))
            TakeLiftBedResin(POS_SBA, POS_WBA);
        Changed();
    }

    // The calcium share of the water entering the plant, where the water's data live.
    double PortionFromCalcium() const
    {
        const DetailData* share = m_ve->FindLiquidDetail("liquid/ca_gsc", 0);
        double p = InterpolatingTabular(MasterDatabase::GetTabular("VE", "ca.tds", "-"))
                       .Evaluate(share ? share->GetDoubleValue() : 0.0);
        if (!(p > 0.0))
        {
            const DetailData limit = Settings::GetSetting("VE", "konza1.portion.limit", "-", "-", "-");
            p = limit.GetName() == "?" ? 50.0 : limit.GetMinValue();
        }
        return p;
    }

    // Concentrations and portions of a side for its regenerant and kind of regeneration.
    void ApplyConcentrations(Side& s, bool progressive)
    {
        const std::string rm = m_ve->GetText("step/rm", s.step).ToStdString();
        const DetailData* calcium = m_ve->FindLiquidDetail("liquid/ca.meql", 0);
        const bool noCalcium = !calcium || calcium->GetDoubleValue() <= 0.0;
        m_ve->Detail("step/progressive", s.step).SetValue(progressive);
        if (progressive)
        {
            const char* first = s.letter == 'C' && rm == "H2SO4" && noCalcium ? "konza1.init.higher" : "konza1.init";
            const double portion = s.letter == 'C' ? PortionFromCalcium() : 50.0;
            m_ve->Detail("step/konz.a1", s.step).SetValue(SettingValue(first, rm));
            m_ve->Detail("step/konz.a2", s.step).SetValue(SettingValue("konza2.init", rm));
            m_ve->Detail("step/konz.a1.portion", s.step).SetValue(portion);
            if (DetailData* d = Find("step/konz.a2.portion", s.step))
                d->SetValue(100.0 - portion);
        }
        else
        {
            m_ve->Detail("step/konz.a1", s.step).SetValue(SettingValue("konza.single.init", rm));
            m_ve->Detail("step/konz.a2", s.step).SetValue(0.0);
            m_ve->Detail("step/konz.a1.portion", s.step).SetValue(100.0);
            if (DetailData* d = Find("step/konz.a2.portion", s.step))
                d->SetValue(0.0);
        }
    }

    Side* SideOf(int id)
    {
        return id == kRegenerantC || id == kProgressiveC ? &m_sides[0] : &m_sides[1];
    }

    void OnRegenerant(wxCommandEvent& e)
    {
        Side& s = *SideOf(e.GetId());
        const int n = s.regenerant->GetSelection();
        if (n < 0 || static_cast<std::size_t>(n) >= s.regenerants.size())
            return;
        const wxString rm = s.regenerants[static_cast<std::size_t>(n)];
        if (m_ve->GetText("step/rm", s.step) == rm)
            return;
        TransferDetailsFromWindow();
        m_ve->Detail("step/rm", s.step).SetValue(rm);
        if (OffersRegenerantQuantities())
        {
            TakeInstalledRegenerant(s, rm);
            Changed();
            return;
        }
        const std::string r = rm.ToStdString();
        // The values that belong to the regenerant start again from its settings.
        m_ve->Detail("step/konz.d", s.step).SetValue(SettingValue("konzd.init", r));
        if (!IsCompound(s.letter))
            m_ve->Detail("step/rmb", s.step).SetValue(SettingValue("rmb.init", r));
        if (s.letter == 'A')
            if (const double t = SettingValue("reg.temp.init", r); t > 0.0)
                m_ve->Detail("step/reg.temp", s.step).SetValue(t);
        if (s.letter == 'C' && m_ve->HasPolisher())
            if (DetailData* polisher = Find("step/rm", m_ve->GetIndex(POS_POLISHER)))
                polisher->SetValue(rm);
        // Progressive regeneration of the cation stays with sulfuric acid.
        const bool progressive = m_ve->GetBool("step/progressive", s.step) && (s.letter == 'A' || r == "H2SO4");
        ApplyConcentrations(s, progressive);
        Changed();
    }

    // The regenerant of an installed line (single line or multistep vessel) can be given in
    // three forms.
    bool OffersRegenerantQuantities() const { return m_ve->RatesInstalledLine(); }

    bool HasWeakCationDilutionRow() const { return OffersRegenerantQuantities() && m_ve->HasWAC(); }

    DetailData RegenerantSetting(const std::string& name, const wxString& regenerant,
                                 const std::string& process = "-") const
    {
        return Settings::GetSetting(m_ve->GetModuleType(), name, regenerant.utf8_string(), "-", process);
    }

    // The concentration as supplied the regenerant's settings allow; without a range of their
    // own the field keeps the general one (a setting without limits would pin it to zero).
    std::pair<double, double> SuppliedRange(const wxString& regenerant) const
    {
        const DetailData s = RegenerantSetting("konzd.init", regenerant);
        if (s.IsOk() && s.HasMinValue() && s.HasMaxValue() && s.GetMaxValue() > s.GetMinValue() &&
            s.GetMinValue() >= 0.0)
            return {s.GetMinValue(), s.GetMaxValue()};
        return {0.5, 100.0};
    }

    // The process key of a side's level settings: "GS" for counter-current regeneration.
    std::string LevelProcess(bool cation) const
    {
        return (cation ? m_ve->GetProcessC() : m_ve->GetProcessA()) == "GS" ? "GS" : "-";
    }

    // Each level mark shows whether the level lies in its regenerant's allowed range and
    // carries that range (in the display units) as its tool tip.
    void UpdateConsumptionStatus()
    {
        const std::string system = GetCurrentDisplayUnitSystem();
        for (const ConsumptionMark& mark : m_consumptionMarks)
        {
            const wxString regenerant =
                m_ve->GetText("step/rm", mark.cationRegenerant ? m_sides[0].step : m_sides[1].step);
            const DetailData range = RegenerantSetting(mark.setting, regenerant,
                                                       mark.anyProcess ? "-" : LevelProcess(mark.cationRegenerant));
            if (!range.IsOk() || !range.HasMinValue() || !range.HasMaxValue())
            {
                mark.icon->SetBitmap(m_attentionMark);
                mark.icon->SetName("attention");
                mark.icon->UnsetToolTip();
                continue;
            }
            const double level = m_ve->GetDouble("step/rmb", mark.step);
            const bool ok = range.GetMinValue() <= level && level <= range.GetMaxValue();
            mark.icon->SetBitmap(ok ? m_okMark : m_errorMark);
            mark.icon->SetName(ok ? "ok" : "error");
            mark.icon->SetToolTip(wxString::Format(wxGetTranslation("Allowed range: %.2f .. %.2f"),
                                                   UnitSystemManager::FromISO("g/l", system, range.GetMinValue()),
                                                   UnitSystemManager::FromISO("g/l", system, range.GetMaxValue())));
        }
    }

    // An installed line's new regenerant: its level, strength as supplied and (anion) temperature
    // start from the regenerant's settings; choosing a regenerant switches progressive
    // regeneration on where it applies (for the cation, sulfuric acid only). The concentrations
    // start again when the kind of regeneration changes and are kept otherwise.
    void TakeInstalledRegenerant(Side& s, const wxString& rm)
    {
        const bool cation = s.letter == 'C';
        const bool weakOnly = !cation && m_ve->HasWBA() && !m_ve->HasSBA();
        auto value = [&](const std::string& name, const std::string& process = "-")
        {
            const DetailData d = RegenerantSetting(name, rm, process);
            return d.IsOk() ? d.GetDoubleValue() : 0.0;
        };
        auto setPositive = [&](const char* key, int step, double v)
        {
            if (v > 0.0)
                if (DetailData* d = Find(key, step))
                    d->SetValue(v);
        };
        setPositive("step/rmb", s.step,
                    weakOnly ? value("rmb.init.wba") : value("rmb.init", LevelProcess(cation)));
        setPositive("step/konz.d", s.step, value("konzd.init"));
        if (!cation)
            setPositive("step/reg.temp", s.step, value("reg.temp.init"));
        if (cation && m_polisherStep >= 0)
        {
            if (DetailData* d = Find("step/rm", m_polisherStep))
                d->SetValue(rm);
            setPositive("step/rmb", m_polisherStep, value("rmb.init.pol"));
            setPositive("step/konz.d", m_polisherStep, value("konzd.init"));
        }
        const bool was = m_ve->GetBool("step/progressive", s.step);
        const bool progressive = !cation || rm == "H2SO4";
        if (progressive != was || m_ve->GetDouble("step/konz.a1", s.step) <= 0.0)
            ApplyConcentrations(s, progressive);
    }

    // The two dilutions share the regenerant: what the first does not take, the second does.
    void TakeSecondPortion(VtTextCtrl* field, int step)
    {
        wxString text = field->GetValue();
        text.Trim().Trim(false);
        text.Replace(",", ".");
        double first = 0.0;
        if (text.empty() || !text.ToCDouble(&first) || !std::isfinite(first))
            return; // refused by the field's own handler
        if (DetailData* second = Find("step/konz.a2.portion", step))
            second->SetValue(100.0 - std::clamp(first, 0.0, 100.0));
    }

    // The fields of the chosen form take entries; the other two show what follows from it.
    void ShowRegenerantSpecification(const wxString& kind)
    {
        auto enable = [](const std::vector<VtTextCtrl*>& fields, bool on)
        {
            for (VtTextCtrl* f : fields)
                if (f)
                    f->Enable(on);
        };
        enable(m_levelFields, kind == "specific");
        enable(m_solutionFields, kind == "volume");
        enable(m_amountFields, kind == "amount");
    }

    void OnRegenerantSpecification(wxCommandEvent& e)
    {
        const wxString kind =
            e.GetId() == kSpecificConsumption ? "specific" : e.GetId() == kVolumeAsSupplied ? "volume" : "amount";
        if (kind != m_regenerantSpecification)
        {
            TransferDetailsFromWindow();
            ShowRegenerantSpecification(kind);
            m_ve->SetChanged(true);
            SendChangeEvent();
            m_ve->SetStatus(3);
            m_ve->Detail("arrangement/rm.specification").SetValue(kind);
            m_regenerantSpecification = kind;
        }
        e.Skip();
    }

    void OnProgressive(wxCommandEvent& e)
    {
        Side& s = *SideOf(e.GetId());
        const bool on = s.progressive->GetValue();
        if (on == m_ve->GetBool("step/progressive", s.step))
            return;
        TransferDetailsFromWindow();
        ApplyConcentrations(s, on);
        Changed();
    }

    double m_feedTemperature = 0.0;
    std::map<int, wxBitmapButton*> m_adopt;
    std::vector<wxBitmapButton*> m_productButtons;
    FeedWaterSpecification* m_feedWater = nullptr;
    wxBitmap m_okMark, m_attentionMark, m_errorMark;
    bool m_endPointOk = true;
    std::map<int, ResinColumn> m_resins;
    Side m_sides[2];
    // How the installed line's regenerant is given, and the fields of its three forms.
    wxString m_regenerantSpecification;
    std::vector<std::pair<wxRadioButton*, wxString>> m_specificationRadios;
    std::vector<VtTextCtrl*> m_levelFields, m_solutionFields, m_amountFields;
    int m_polisherStep = -1;
    struct ConsumptionMark
    {
        wxStaticBitmap* icon = nullptr;
        int step = -1;
        const char* setting = "";
        bool cationRegenerant = true; // the polisher takes the cation step's acid
        bool anyProcess = false;      // the setting has no process key
    };
    std::vector<ConsumptionMark> m_consumptionMarks;
    VtTextCtrl* m_weakDilution = nullptr;
    wxCheckBox* m_weakDilutionDemi = nullptr;
};

} // namespace

ModulePanelBase* CreateResinsPage(VEBaseProject* project, wxWindow* parent)
{
    return new VERegParmPanel(project, parent);
}

} // namespace iex::ve
