// "Resins and regenerants": the resin of every position, safety factors, the end point of the
// line, the regenerants, their levels and concentrations, progressive regeneration, the
// regenerant temperature and the rinse water.
#include <vngui/controls/FieldText.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ShownUnitSystem.h>
#include <vngui/app/ProductInformation.h>
#include <vngui/controls/VtButton.h>
#include "VERegParmPanel.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace iex::ve
{

wxChoice* VERegParmPanel::ResinChoice(int position) const
{
    auto it = m_resins.find(position);
    return it == m_resins.end() ? nullptr : it->second.choice;
}

void VERegParmPanel::DoResetProjectStatus()
{
    DetailPage::DoResetProjectStatus();
    m_setUp.Keep();
}

void VERegParmPanel::DoCreateControls()
{
    InitialiseConcentrations();
    const DetailData* temp = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/temp", 0);
    m_feedTemperature = temp ? temp->GetDoubleValue() : 0.0;
    const std::vector<int> positions = Positions();

    // Everything but the messages scrolls: the page is taller and, with a polisher, wider
    // than the window may be.
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The resin selection, five resins with their product buttons beside them, may be wider
    // than the window too.
    // The controls stand on one panel inside the scrolled window; its commands reach the page.
    wxScrolledWindow* scroll = nullptr;
    wxPanel* panel = NewScrolledFrame(scroll);
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* selection = NewBox(panel, "Resin selection", wxHORIZONTAL);
    // One label column and a column per resin: a row's unit stands in its label's cell.
    auto* grid = NewGrid(1 + static_cast<int>(positions.size()));
    const bool installed = OffersRegenerantQuantities();
    const int infoIds = installed ? kCheckProductInfo : kProductInfo;
    auto productButton = [&](int p)
    {
        auto* info = new VtBitmapButton(panel, infoIds + p, Icon("/icons/i16/info.png", wxColour(30, 90, 170), "i"),
                                        nullptr, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
        info->SetToolTip(ProductTip());
        m_productButtons.push_back(info);
        return info;
    };
    // The columns are headed by their side and resin type; each resin's product button
    // stands beside its choice.
    grid->Add(4, 4);
    for (int p : positions)
    {
        static const char* sides[] = {"Cation", "Cation", "Anion", "Anion", "Polisher"};
        auto* head = new wxStaticText(panel, wxID_STATIC, wxGetTranslation(sides[p]));
        AddTranslated(head, sides[p]);
        grid->Add(head, 0, wxALL | wxALIGN_CENTER, 3);
    }
    grid->Add(4, 4);
    // An installed line's type labels stand at the left of their columns, over the choices.
    for (int p : positions)
        grid->Add(new wxStaticText(panel, wxID_STATIC, ResinType(p)), 0,
                  wxALL | wxALIGN_CENTER_VERTICAL |
                      (installed ? 0
                                 : (p == POS_SBA || p == POS_POLISHER ? wxALIGN_RIGHT : wxALIGN_CENTER_HORIZONTAL)),
                  3);
    ColonText(panel, grid, "Resin", wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    // Each resin's name, volume and safety factor are bound column by column.
    m_holdBindings = true;
    for (int p : positions)
    {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(MakeResinChoice(panel, p), 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        cell->Add(productButton(p), 0, wxALL | wxALIGN_CENTER_VERTICAL, 1);
        grid->Add(cell, 0, wxEXPAND, 0);
    }
    // An installed line is rated from its resin volumes, entered here or on the plant page,
    // as measured: to six significant digits.
    if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
        AddPositionRow(panel, grid, positions, "Active resin volume (as delivered)", "compcomp/vol.total",
                       Level::Component, true, 6, 0.0, kNoUpperLimit, {}, Significant, true);
    // From the catalogue's least factor up; UpdateLimits reads it.
    AddPositionRow(panel, grid, positions, "Safety factor", SafetyFactorKey(), Level::Component, true, 2, 0.0,
                   kNoUpperLimit, {}, Fixed, true);
    BindHeldFieldsByPosition();
    // The row labels stand right-aligned before their fields, as "Resin:" does; the safety
    // factor's is a row label with its colon.
    for (wxSizerItem* item : grid->GetChildren())
        if (wxSizer* head = item->GetSizer(); head && !head->IsEmpty())
            if (auto* label = dynamic_cast<wxStaticText*>(head->GetItem(static_cast<size_t>(0))->GetWindow());
                label && label->GetLabel() == wxGetTranslation("Safety factor"))
                WithColon(label, "Safety factor");
    // A design's safety factors keep both their decimals ("1.10"), as a factor is given.
    if (!installed)
        for (int p : positions)
            if (VtTextCtrl* field = FindFieldAt(SafetyFactorKey(), p))
                if (auto* validator = dynamic_cast<Validator*>(field->GetValidator()))
                    validator->SetFlags(validator->GetFlags() & ~Validator::TrimZeros);
    // An installed line's volumes and safety factors are held to their least value only, as the
    // regeneration figures are; the factors keep both decimals ("1.10").
    if (installed)
        for (int p : positions)
            for (const wxString& key : {wxString("compcomp/vol.total"), wxString(SafetyFactorKey())})
                if (VtTextCtrl* field = FindFieldAt(key, p))
                    if (auto* validator = dynamic_cast<Validator*>(field->GetValidator()))
                        validator->SetFlags(CheckFlags(kWithinMin));
    // Capacities given by hand on the plant page are taken as given, without a safety factor.
    if (ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite"))
        for (int p : positions)
            if (VtTextCtrl* factor = FindFieldAt(SafetyFactorKey(), p))
                factor->Disable();
    // The check's grid stands without gaps, every cell on a border of 3 beside and below it,
    // vertically centred; in a resin's cell its choice and product button stand on that border.
    if (installed)
    {
        const int sides = wxLEFT | wxRIGHT | wxBOTTOM;
        grid->SetVGap(0);
        grid->SetHGap(0);
        for (wxSizerItem* item : grid->GetChildren())
        {
            const int kept = item->GetFlag() & (wxEXPAND | wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL);
            item->SetFlag(kept | sides | (kept & wxEXPAND ? 0 : wxALIGN_CENTER_VERTICAL));
            item->SetBorder(3);
            // A label cell's texts stand on the cell's border, the unit 3 pixels after its label,
            // so that every row label ends where "Resin:" does.
            if (wxSizer* cell = item->GetSizer())
            {
                bool texts = !cell->IsEmpty();
                for (wxSizerItem* part : cell->GetChildren())
                    texts = texts && wxDynamicCast(part->GetWindow(), wxStaticText);
                size_t k = 0;
                for (wxSizerItem* part : cell->GetChildren())
                    if (texts)
                    {
                        part->SetFlag((part->GetFlag() & ~wxALL) | (k > 0 ? wxLEFT : 0));
                        part->SetBorder(k++ > 0 ? 3 : 0);
                    }
            }
        }
        // A resin's cell is centred on the same border as every cell, and its choice and
        // product button stand in it on a border of their own, expanded.
        for (wxSizerItem* item : grid->GetChildren())
            if (wxSizer* cell = item->GetSizer(); cell && cell->GetItemCount() == 2 &&
                                                  wxDynamicCast(cell->GetItem(static_cast<size_t>(0))->GetWindow(), wxChoice))
            {
                item->SetFlag(sides | wxALIGN_CENTER_VERTICAL);
                item->SetBorder(3);
                for (wxSizerItem* part : cell->GetChildren())
                {
                    part->SetFlag(wxEXPAND | sides);
                    part->SetBorder(3);
                }
            }
    }
    selection->Add(grid, 0, wxALL, 2);
    auto* selectionRow = new wxBoxSizer(wxHORIZONTAL);
    selectionRow->Add(selection, 1, wxEXPAND | wxALL, 3);
    top->Add(selectionRow, 0, wxEXPAND, 0);

    // The end-point box takes the row's width; behind a polisher the two boxes stand side by
    // side where the page is wide enough, else one above the other.
    wxSizer* middle = HasPolisherEndPoint() ? static_cast<wxSizer*>(new wxWrapSizer(wxHORIZONTAL))
                                            : new wxBoxSizer(wxHORIZONTAL);
    m_okMark = Icon("/icons/i16/status-ok.xpm", wxColour(40, 150, 60), wxString::FromUTF8("\u2713"));
    m_attentionMark = Icon("/icons/i16/status-attention.xpm", wxColour(225, 160, 0), "!");
    m_errorMark = Icon("/icons/i16/status-error.xpm", wxColour(200, 40, 30), "x");
    // Loaded with the others; no end point is judged with it.
    m_warningMark = Icon("/icons/i16/status-warning.xpm", wxColour(240, 120, 0), "!");
    // The line's conductivity and resistivity are those of its cation step, which the
    // strong-acid capacity, the polisher and the water handed on read; silica is the anion's.
    const EndPointRow lineRows[] = {
        {"Conductivity", "step/wqlf", kAdoptConductivity, kRequestedConductivity, kPermissibleConductivity,
         EndPointStep()},
        {"Resistivity", "step/wqws", kAdoptResistivity, kRequestedResistivity, kPermissibleResistivity,
         EndPointStep()},
        {"Silica", "step/wqsio2", kAdoptSilica, wxID_ANY, kPermissibleSilica, AnionStep()}};
    middle->Add(MakeEndPointBox(panel,
                                ProjectAs<VEBaseProject>()->IsMsProcess() ? "End point after Multistep" : "End point after Anion step",
                                lineRows),
                1, wxEXPAND | wxALL, 3);
    // Behind a polisher the line's water has an end point of its own (conductivity and
    // resistivity; the polisher takes out no silica).
    if (HasPolisherEndPoint())
    {
        const int polisher = ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
        const EndPointRow polisherRows[] = {{"Conductivity", "step/wqlf", kAdoptPolisherConductivity,
                                             kRequestedPolisherConductivity, kPermissiblePolisherConductivity,
                                             polisher},
                                            {"Resistivity", "step/wqws", kAdoptPolisherResistivity,
                                             kRequestedPolisherResistivity, kPermissiblePolisherResistivity,
                                             polisher}};
        middle->Add(MakeEndPointBox(panel, "End point after Polisher step", polisherRows),
                    1, wxEXPAND | wxALL, 3);
    }
    top->Add(middle, 0, wxEXPAND, 0);

    // The feed water the line treats: flow, and for a design its running time and volume
    // (an installed line's cycle is rated, not entered).
    wxStaticBoxSizer* feed = NewBox(panel, "Feed water specification", wxHORIZONTAL);
    m_feedWater = new FeedWaterSpecification(ProjectAs<VEBaseProject>(), 0, panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL, ProjectAs<VEBaseProject>()->RatesInstalledLine());
    feed->Add(m_feedWater, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(feed, 0, wxEXPAND | wxALL, 3);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    // An installed line's regenerant is given in the form its operators know it.
    if (OffersRegenerantQuantities())
    {
        wxStaticBoxSizer* box = NewBox(panel, "Regenerant specification", wxHORIZONTAL);
        m_regenerantForm = ProjectAs<VEBaseProject>()->GetText("arrangement/rm.specification");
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
            auto* radio = new wxRadioButton(panel, k.id, wxGetTranslation(k.label), wxDefaultPosition,
                                            wxDefaultSize, k.id == kSpecificConsumption ? wxRB_GROUP : 0);
            radio->SetValue(m_regenerantForm == k.kind);
            m_specificationRadios.emplace_back(radio, k.label);
            box->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        }
        // A form the page does not know selects none of the three. A radio group always holds
        // a selection: a hidden member of the group takes it.
        if (std::none_of(std::begin(kinds), std::end(kinds),
                         [this](const auto& k) { return m_regenerantForm == k.kind; }))
        {
            auto* none = new wxRadioButton(panel, wxID_ANY, wxEmptyString);
            none->Hide();
            none->SetValue(true);
        }
        typeRow->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    }
    // The regeneration switches and figures are made row by row; a design's are bound step by
    // step, an installed line's figure by figure (MakeParameterGrid).
    m_holdBindings = true;
    wxStaticBoxSizer* type = NewBox(panel, "Regeneration type", wxHORIZONTAL);
    const int cation = CationStep();
    WithColon(AddStepCheck(panel, type, "Neutralisation", "step/neutral", cation, kNeutralisation,
                       wxCHK_2STATE | wxALIGN_RIGHT),
              "Neutralisation");
    typeRow->Add(type, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    top->Add(typeRow, 0, wxEXPAND, 0);

    wxStaticBoxSizer* parameters = NewBox(panel, "Regeneration parameter");
    parameters->Add(MakeParameterGrid(panel), 0, wxEXPAND, 0);
    top->Add(parameters, 0, wxEXPAND | wxALL, 3);
    panel->SetSizer(top);
    outer->Add(scroll, 1, wxEXPAND | wxALL, 3);
    AddMessageArea(this, outer);
    SetSizer(outer);

    // The regenerants shown are the project's from now on (an empty one becomes the usual
    // acid or caustic), their rules run once, and a polisher takes all of its regenerant in
    // one dilution.
    for (Side& s : m_sides)
    {
        ProjectAs<VEBaseProject>()->Detail("step/rm", s.step).SetValue(s.shown);
        ApplyRegenerant(s, s.shown, false, false);
    }
    if (m_firstOpening)
        InitialiseFirstOpening();
    if (m_polisherStep >= 0)
    {
        if (DetailData* d = Find("step/konz.a1.portion", m_polisherStep))
            d->SetValue(100.0);
        if (DetailData* d = Find("step/konz.a2.portion", m_polisherStep))
            d->SetValue(0.0);
    }
    if (OffersRegenerantQuantities())
    {
        for (int p : {POS_SAC, POS_SBA, POS_WBA, POS_POLISHER})
            TakePermissibleEndPoint(p);
        StartRequestedSilica();
    }
    UpdateLimits();
    scroll->FitInside();
}

void VERegParmPanel::InitialiseFirstOpening()
{
    StartFastRinses();
    const DetailData* feed = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/temp", 0);
    if (DetailData* d = feed ? Find("step/bw.temp", m_sides[0].step) : nullptr)
        d->SetValue(feed->GetDoubleValue());
}

void VERegParmPanel::TakeReciprocal(VtTextCtrl* typed, VtTextCtrl* partner)
{
    double value = 0.0;
    if (!field_text::ParseTypedNumber(typed->GetValue(), value))
        return; // refused by the field's own handler
    if (const auto* v = dynamic_cast<const DoubleValidator*>(typed->GetValidator());
        v && v->HasFlag(Validator::ClampTyped))
    {
        if (v->HasFlag(Validator::MinCheck) && value < v->GetMinValue())
            value = v->GetMinValue();
        else if (v->HasFlag(Validator::MaxCheck) && value > v->GetMaxValue())
            value = v->GetMaxValue();
    }
    // In full precision: the partner is stored from this text, and a reciprocal cut to the few
    // digits a field shows would move the end point the rating reads (and, through its
    // reciprocal written back, the value typed). Written with the user's decimal separator and
    // without grouping, so that it is read back as the same number ("0.625" would be 625 where
    // the point groups thousands).
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(17) << (value > 0.0 ? 1.0 / value : 0.0);
    std::string number = text.str();
    std::replace(number.begin(), number.end(), '.', gui_utils::GetDecimalSeparator());
    partner->ChangeValue(wxString::FromUTF8(number));
    partner->SetModified(true);
}

wxFlexGridSizer* VERegParmPanel::MakeParameterGrid(wxWindow* panel)
{
    const bool quantitiesGiven = OffersRegenerantQuantities();
    m_polisherStep = ProjectAs<VEBaseProject>()->HasPolisher() ? ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER) : -1;
    const bool third = m_polisherStep >= 0;
    auto* pg = new wxFlexGridSizer(0, third ? 6 : 5, 0, 0);
    auto spacer = [&](int n = 1)
    {
        for (int i = 0; i < n; ++i)
            pg->Add(4, 4, 0, wxALL | wxALIGN_CENTER, 3);
    };
    // A planned line's row labels stand at the left of their cells, only the regenerant's
    // right, beside its choices; an installed line's all stand right, against their fields.
    auto label = [&](const char* english, bool right = false)
    {
        right = right || m_servesCheck;
        wxStaticText* text = ColonText(panel, pg, english, (right ? wxALIGN_RIGHT : 0) | wxALIGN_CENTER_VERTICAL);
        // The page's labels stand right by default: a left one is set so here.
        if (right)
            return;
        text->SetWindowStyle(text->GetWindowStyle() & ~wxALIGN_RIGHT);
        for (wxSizer* in = text->GetContainingSizer(); in; in = nullptr)
            for (wxSizerItem* cell : {in->GetItem(text), in == pg ? nullptr : pg->GetItem(in)})
                if (cell)
                    cell->SetFlag(cell->GetFlag() & ~wxALIGN_RIGHT);
    };
    auto heading = [&](const char* english)
    {
        AddTranslated(AddBoldText(panel, pg, wxGetTranslation(english), m_style.labelId, 0, m_style.labelAlignment),
                      english);
    };
    // A field with its unit in one cell; with `mark`, the level's mark follows in the same cell.
    auto value = [&](wxSizer* into, const char* key, int step, int code, int precision, int flags,
                     const wxString& unit, bool input = true, VtTextCtrlFormat format = Fixed)
    {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        VtTextCtrl* field =
            AddCell(panel, box, key, step, -1, -1, -1, input, precision, 0.0, 999999.0, code, flags, format);
        Narrow(field);
        AddUnitLabel(panel, box, unit);
        into->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
        return field;
    };
    auto mark = [&](wxSizer* into, int step, bool cationRegenerant)
    {
        auto* icon = new wxStaticBitmap(panel, wxID_ANY, m_attentionMark);
        icon->SetName("attention");
        into->Add(icon, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        m_consumptionMarks.push_back({icon, step, cationRegenerant});
    };
    Side& c = m_sides[0];
    Side& a = m_sides[1];
    c.step = CationStep();
    c.letter = 'C';
    c.code = POS_SAC;
    a.step = AnionStep();
    a.letter = 'A';
    a.code = POS_SBA;

    spacer();
    heading("Cation step");
    spacer();
    heading("Anion step");
    spacer();
    if (third)
        heading("Polisher step");

    label("Regenerant", true);
    pg->Add(MakeRegenerantChoice(panel, c), 0, wxALL | wxEXPAND, 2);
    spacer();
    pg->Add(MakeRegenerantChoice(panel, a), 0, wxALL | wxEXPAND, 2);
    spacer();
    if (third)
        m_asInCation = AddText(panel, pg, "(as in Cation step)", wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);

    // A design doses a weak and a strong resin together by their ratio to the theoretical
    // demand, a single resin by its level; an installed line always by its level, given as
    // the level, the solution's volume or the amount.
    label("Specific consumption");
    for (Side* s : {&c, &a})
    {
        const bool ratio = !quantitiesGiven && IsCompound(s->letter);
        s->level = value(pg, ratio ? "step/rb.th.init" : "step/rmb", s->step, s->code, 2,
                         quantitiesGiven ? CheckFlags(kWithinMin) : kWithinBoth, ratio ? "% Th." : "g/l");
        if (quantitiesGiven)
            mark(pg, s->step, s->letter == 'C');
        else
            spacer();
    }
    if (third)
    {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        m_polisherLevel = value(cell, "step/rmb", m_polisherStep, POS_POLISHER, 2,
                                quantitiesGiven ? CheckFlags(kWithinMin) : kWithinBoth, "g/l");
        if (quantitiesGiven)
            mark(cell, m_polisherStep, true);
        pg->Add(cell, 0, wxALL, 0);
    }
    m_levelFields = {c.level, a.level, m_polisherLevel};
    if (quantitiesGiven)
    {
        const struct
        {
            const char* label;
            const char* key;
            const char* unit;
            std::vector<VtTextCtrl*>* fields;
        } quantities[] = {{"Volume as supplied", "step/vol.d", "l", &m_solutionFields},
                          {"Amount", "step/rb.ges", "kg 100%", &m_amountFields}};
        for (const auto& q : quantities)
        {
            label(q.label);
            for (Side* s : {&c, &a})
            {
                q.fields->push_back(value(pg, q.key, s->step, s->code, 2, CheckFlags(kWithinMin), q.unit));
                spacer();
            }
            if (third)
                q.fields->push_back(
                    value(pg, q.key, m_polisherStep, POS_POLISHER, 2, CheckFlags(kWithinMin), q.unit));
        }
    }
    // A row with one value per step, the polisher's included (without a label of its own
    // where the caller has put a cell of its own first).
    auto stepRow = [&](const char* english, const char* key, int precision, int flags, const char* unit)
    {
        if (english)
            label(english);
        for (Side* s : {&c, &a})
        {
            value(pg, key, s->step, s->code, precision, flags, unit);
            spacer();
        }
        if (third)
            value(pg, key, m_polisherStep, POS_POLISHER, precision, flags, unit);
    };
    stepRow("Concentration as supplied", "step/konz.d", 3, CheckFlags(kWithinBoth), "%");

    label("Kind of regeneration");
    for (Side* s : {&c, &a})
    {
        s->progressive = new wxCheckBox(panel, s->letter == 'C' ? kProgressiveC : kProgressiveA,
                                        wxGetTranslation("Progressive"), wxDefaultPosition, wxDefaultSize,
                                        wxCHK_2STATE);
        m_progressiveBoxes.push_back(s->progressive);
        pg->Add(s->progressive, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        spacer();
    }
    if (third)
        spacer();

    label("Concentration as applied");
    for (int i = 0; i < 2; ++i)
    {
        spacer();
        wxStaticText* portion = new wxStaticText(panel, wxID_STATIC, wxGetTranslation("Portion") + " [%]");
        m_portionHeads.push_back(portion);
        pg->Add(portion, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    }
    if (third)
        spacer();

    label("1. Dilution");
    for (Side* s : {&c, &a})
    {
        s->first = value(pg, "step/konz.a1", s->step, s->code, 2, CheckFlags(kWithinBoth), "%");
        s->portion = AddCell(panel, pg, "step/konz.a1.portion", s->step, -1, -1, -1, true, 2, 0.0, 100.0,
                             s->code, CheckFlags(kWithinBoth));
        Narrow(s->portion);
        // Its Enter reaches the page's event table (the second dilution takes the rest).
        if (s->portion)
            s->portion->SetId(s->letter == 'C' ? kPortionC : kPortionA);
    }
    if (third)
        value(pg, "step/konz.a1", m_polisherStep, POS_POLISHER, 2, CheckFlags(kWithinBoth), "%");

    label("2. Dilution");
    for (Side* s : {&c, &a})
    {
        s->second = value(pg, "step/konz.a2", s->step, s->code, 2, CheckFlags(kWithinBoth), "%");
        s->portion2 = AddCell(panel, pg, "step/konz.a2.portion", s->step, -1, -1, -1, false, 2, 0.0, 100.0,
                              s->code, ShownCheckFlags(kWithinBoth));
        Narrow(s->portion2);
    }
    if (third)
        spacer();

    // A weak cation regenerated with sulfuric acid takes it further diluted, made up with
    // demineralized water or not.
    if (ProjectAs<VEBaseProject>()->HasWAC())
    {
        const int weak = ProjectAs<VEBaseProject>()->GetIndex(POS_WAC);
        label("Dilution in WAC");
        m_weakDilution = value(pg, "step/konz.a3", weak, POS_WAC, 2, CheckFlags(kWithinBoth), "%");
        m_weakDilutionDemi = AddStepCheck(panel, pg, "with DEMI water", "step/dilution.demi", weak, kDilutionDemi,
                                      wxCHK_2STATE | wxALIGN_RIGHT);
        if (!m_weakDilutionDemi)
            spacer();
        spacer(third ? 3 : 2);
    }

    label("Temperature (Regenerant)");
    spacer(2);
    // The temperature to six significant digits.
    m_regenerantTemperature =
        value(pg, "step/reg.temp", a.step, a.code, 6, CheckFlags(kWithinBoth), "°C", true, Significant);
    spacer(third ? 2 : 1);

    auto* rinse =
        new wxStaticText(panel, m_style.labelId, wxGetTranslation("Rinse water consumption") + m_style.labelSuffix);
    field_text::ShowUnderlined(rinse);
    AddTranslated(rinse, "Rinse water consumption");
    pg->Add(rinse, 0, wxALL | wxALIGN_CENTER_VERTICAL | m_style.labelAlignment, 3);
    spacer(third ? 5 : 4);

    // Backwash rows belong to counter-current lines, whose beds are backwashed outside the
    // regeneration.
    if (HasCounterCurrentProcess())
    {
        label("Backwash");
        spacer();
        if (!AddStepCheck(panel, pg, "with DEMI water", "step/bwsep.demi", c.step, kBackwashDemi,
                      wxCHK_2STATE | wxALIGN_RIGHT))
            spacer();
        spacer(third ? 3 : 2);
        label("Backwash water temperature");
        spacer();
        value(pg, "step/bw.temp", c.step, c.code, 2, CheckFlags(kWithinBoth), "°C");
        spacer(third ? 3 : 2);
    }

    auto* slow = new wxBoxSizer(wxHORIZONTAL);
    AddStepCheck(panel, slow, "Cycle rinse", "step/cyclerinse", c.step, kCycleRinse, wxCHK_2STATE);
    ColonText(panel, slow, "Slow rinse");
    // The cycle-rinse switch stands directly before the slow-rinse label, on the side the other
    // row labels stand.
    pg->Add(slow, 0, (m_servesCheck ? wxALIGN_RIGHT : wxALIGN_LEFT) | wxALIGN_CENTER_VERTICAL, 0);
    m_slowRinseLabel = slow;
    stepRow(nullptr, "step/bv.ww.in", 2, CheckFlags(kWithinBoth), "BV");
    stepRow("Fast rinse", "step/bv.fast.in", 2, CheckFlags(kWithinMin), "BV");
    m_parameterGrid = pg;
    // A line's backwash figures stay bound where it has no backwash rows: they keep their values
    // for a line designed or rated with backwash again.
    if (!HasCounterCurrentProcess())
        for (const char* key : {"step/bw.temp", "step/bwsep.demi"})
            BindKeptDetail(key, c.step, c.code);
    // An installed line's figures are bound figure by figure, each of the cation, anion and
    // polisher step in turn, the regenerants and the neutralisation first, the rinses and the
    // backwash last.
    if (quantitiesGiven)
        BindHeldInRankOrder(
            [](const wxString& detail, int)
            {
                static const char* const order[] = {
                    "step/rm",          "step/neutral",      "step/rmb",           "step/vol.d",
                    "step/rb.ges",      "step/konz.d",       "step/konz.a1",       "step/konz.a1.portion",
                    "step/konz.a2",     "step/konz.a2.portion", "step/konz.a3",    "step/dilution.demi",
                    "step/reg.temp",    "step/bv.ww.in",     "step/bv.fast.in",    "step/cyclerinse",
                    "step/bw.temp",     "step/bwsep.demi"};
                const auto* it = std::find(std::begin(order), std::end(order), detail);
                return static_cast<int>(it - std::begin(order));
            });
    // The cation step's figures, the weak cation's dilution, the anion step's, the polisher's,
    // then the neutralisation, the cycle rinse and the backwash.
    else
        BindHeldInRankOrder(
            [](const wxString& detail, int position)
            {
                static const char* const last[] = {"step/neutral", "step/cyclerinse", "step/bw.temp",
                                                   "step/bwsep.demi"};
                for (int i = 0; i < 4; ++i)
                    if (detail == last[i])
                        return 4 + i;
                if (detail == "step/dilution.demi")
                    return 1;
                switch (position)
                {
                case POS_WAC:
                    return 1;
                case POS_SBA:
                    return 2;
                case POS_POLISHER:
                    return 3;
                default:
                    return 0;
                }
            });
    WrapRowLabels();
    return pg;
}

int VERegParmPanel::CheckFlags(int flags) const
{
    return ProjectAs<VEBaseProject>()->RatesInstalledLine() ? ShownCheckFlags(flags) | Validator::ClampTyped : flags;
}

void VERegParmPanel::Narrow(VtTextCtrl* field)
{
    if (field)
        field->SetMinSize(FromDIP(wxSize(80, -1)));
}

void VERegParmPanel::WrapRowLabels()
{
    if (!m_parameterGrid)
        return;
    WrapLabels(m_parameterGrid, kRowLabelWidth);
    iex::StackWhenWider(m_slowRinseLabel, FromDIP(kRowLabelWidth + 10));
    // The polisher's note no wider than its values.
    if (m_asInCation)
        gui_utils::WrapLabel(m_asInCation, FromDIP(100));
}

bool VERegParmPanel::HasCounterCurrentProcess() const
{
    if (ProjectAs<VEBaseProject>()->IsMsProcess())
        return false;
    for (const wxString& process : {ProjectAs<VEBaseProject>()->GetProcessC(), ProjectAs<VEBaseProject>()->GetProcessA(), ProjectAs<VEBaseProject>()->GetProcessP()})
        if (process == "GS" || process == "GG")
            return true;
    return false;
}

wxBitmap VERegParmPanel::Icon(const char* path, const wxColour& fill, const wxString& sign) const
{
    const wxBitmap icon = GetBitmapResource(path);
    return icon.IsOk() ? icon : Mark(fill, sign);
}

void VERegParmPanel::Adopt(int id)
{
    const bool polisher = id == kAdoptPolisherConductivity || id == kAdoptPolisherResistivity;
    const int step = polisher ? ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER)
                              : (id == kAdoptSilica ? AnionStep() : EndPointStep());
    // What was typed on the page and not yet entered is taken over first: the page is shown
    // again from the project below, which would otherwise drop it.
    bool reported = false;
    bool changed = TransferDetailsFromWindow(reported);
    auto take = [&](const char* key)
    {
        DetailData* requested = Find(key, step);
        const DetailData* permissible = Find(wxString(key) + ".info", step);
        if (!requested || !permissible || !(permissible->GetDoubleValue() > 0.0) ||
            requested->GetDoubleValue() == permissible->GetDoubleValue())
            return;
        requested->SetValue(permissible->GetDoubleValue());
        changed = reported = true;
    };
    if (id == kAdoptSilica)
        take("step/wqsio2");
    else
    {
        take("step/wqlf");
        take("step/wqws");
    }
    // A limit the end point already holds changes nothing: the project is neither marked for
    // saving nor sent back to be calculated again. A value taken back that the results do not
    // depend on (a polisher's permissible limit, read back as shown) only marks it.
    if (changed)
    {
        ProjectAs<VEBaseProject>()->SetChanged(true);
        if (reported)
            ProjectAs<VEBaseProject>()->SetStatus(3);
        SendChangeEvent();
    }
    TransferDetailsToWindow();
}

void VERegParmPanel::ShowProduct(int p)
{
    const auto column = m_resins.find(p);
    if (column == m_resins.end() || !column->second.choice)
        return;
    const int selected = column->second.choice->GetSelection();
    const bool chosen = selected >= 0 && selected < static_cast<int>(column->second.names.size());
    // A position without a resin still asks, and hands on an empty product name.
    AskShowProductInProdivo(this, chosen ? column->second.names[static_cast<std::size_t>(selected)] : wxString());
}

void VERegParmPanel::UpdateEndPointStatus()
{
    struct Row
    {
        int button;
        const char* key;
        bool lowerIsBetter;
        int step;
    };
    auto judge = [&](std::initializer_list<Row> rows)
    {
        bool ok = true;
        for (const Row& row : rows)
        {
            const int step = row.step;
            const EndPointState state = StateOf(ProjectAs<VEBaseProject>()->GetDouble(row.key, step),
                                                ProjectAs<VEBaseProject>()->GetDouble(std::string(row.key) + ".info", step),
                                                row.lowerIsBetter);
            ok = ok && state != EndPointState::Error;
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
        return ok;
    };
    m_endPointOk = judge({{kAdoptConductivity, "step/wqlf", true, EndPointStep()},
                          {kAdoptResistivity, "step/wqws", false, EndPointStep()},
                          {kAdoptSilica, "step/wqsio2", true, AnionStep()}});
    const int polisher = ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
    m_polisherEndPointOk = !HasPolisherEndPoint() || judge({{kAdoptPolisherConductivity, "step/wqlf", true, polisher},
                                                            {kAdoptPolisherResistivity, "step/wqws", false, polisher}});
}

void VERegParmPanel::DoTransferDetailsToWindows()
{
    DetailPage::DoTransferDetailsToWindows();
    ShowRegenerantSpecification(m_regenerantForm);
    UpdateConsumptionStatus();
    // Only sulfuric acid is diluted further for the weak cation.
    const bool sulfuric = ProjectAs<VEBaseProject>()->GetText("step/rm", m_sides[0].step).Strip(wxString::trailing) == "H2SO4";
    if (m_weakDilution)
        m_weakDilution->Enable(sulfuric);
    if (m_weakDilutionDemi)
        m_weakDilutionDemi->Enable(sulfuric);
    ShowProgressive();
    UpdateEndPointStatus();
    if (m_feedWater)
        m_feedWater->TransferDetailToWindow();
}

void VERegParmPanel::DoUpdateUnits()
{
    DetailPage::DoUpdateUnits();
    // The limits that are no catalogue range (a design's warmest regenerant) follow the units.
    if (m_parameterGrid)
        UpdateLimits();
    if (m_feedWater)
        m_feedWater->UpdateUnit(gui_utils::ShownUnitSystem(ProjectAs<VEBaseProject>()->GetUnitSystemDisplay()));
}

void VERegParmPanel::DoLocalize()
{
    DetailPage::DoLocalize();
    for (const auto& [label, english] : m_colonLabels)
        label->SetLabel(wxGetTranslation(english) + ":");
    WrapRowLabels();
    for (const auto& [radio, english] : m_specificationRadios)
        radio->SetLabel(wxGetTranslation(english));
    for (wxStaticText* portion : m_portionHeads)
        portion->SetLabel(wxGetTranslation("Portion") + " [%]");
    for (wxCheckBox* progressive : m_progressiveBoxes)
        progressive->SetLabel(wxGetTranslation("Progressive"));
    if (m_feedWater)
        m_feedWater->Localize();
    for (auto& [id, button] : m_adopt)
        button->SetToolTip(wxGetTranslation("Adopt permissible limit"));
    for (wxBitmapButton* button : m_productButtons)
        button->SetToolTip(ProductTip());
}

void VERegParmPanel::InitialiseConcentrations()
{
    for (int step : {CationStep(), AnionStep()})
    {
        const std::string rm = ProjectAs<VEBaseProject>()->GetText("step/rm", step).ToStdString();
        if (step < 0 || rm.empty())
            continue;
        const bool progressive = ProjectAs<VEBaseProject>()->GetBool("step/progressive", step);
        auto init = [&](const char* key, const char* setting, int at) {
            DetailData* d = at < 0 ? nullptr : Find(key, at);
            if (d && d->GetDoubleValue() <= 0.0)
                if (const double v = SettingValue(setting, rm); v > 0.0)
                    d->SetValue(v);
        };
        init("step/konz.d", "konzd.init", step);
        init("step/konz.a1", progressive ? "konza1.init" : "konza.single.init", step);
        if (progressive)
            init("step/konz.a2", "konza2.init", step);
        if (step == AnionStep())
            init("step/reg.temp", "reg.temp.init", step);
        if (step != CationStep())
            continue;
        // The acid of the weak cation's own dilution (no dilution at all would be no acid
        // water) and the polisher's, which takes the cation's acid.
        if (ProjectAs<VEBaseProject>()->HasWAC())
            init("step/konz.a3", "konza3.init", ProjectAs<VEBaseProject>()->GetIndex(POS_WAC));
        if (ProjectAs<VEBaseProject>()->HasPolisher())
        {
            init("step/konz.d", "konzd.init", ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER));
            init("step/konz.a1", "konza.init.pol", ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER));
        }
    }
}

bool VERegParmPanel::DoValidate()
{
    bool ok = true;
    Guarded("CheckInput", [&] {
        // A value taken back marks the project; only one the results depend on sends the line
        // back to be calculated (a polisher's permissible limit, read back as shown, does not).
        bool reported = false;
        if (TransferDetailsFromWindow(reported))
            SendChangeEvent();
        if (reported)
            ProjectAs<VEBaseProject>()->SetStatus(3);
        UpdateEndPointStatus();
        ResetBackwashOnCalculation();
        ok = CheckEndPoint();
        if (ok)
            TakeLiftBedResins();
        ok = ok && (ProjectAs<VEBaseProject>()->RatesInstalledLine()
                        ? CheckInstalledVolumes() && CheckFeedWater() && CheckRegenerationLevels()
                        : CheckFeedWater());
    });
    return ok;
}

// The check's controls, by the check's handlers.
VE_BEGIN_EVENT_TABLE(VERegParmPanel, DetailPage, check)
    EVT_CHOICE(10401, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10402, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10403, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10404, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10405, VERegParmPanel::OnResinChoice)
    EVT_BUTTON(10473, VERegParmPanel::OnProductInfoWac)
    EVT_BUTTON(10474, VERegParmPanel::OnProductInfoSac)
    EVT_BUTTON(10475, VERegParmPanel::OnProductInfoWba)
    EVT_BUTTON(10476, VERegParmPanel::OnProductInfoSba)
    EVT_BUTTON(10477, VERegParmPanel::OnProductInfoPolisher)
    EVT_CHECKBOX(10406, VERegParmPanel::OnNeutralisation)
    EVT_CHOICE(10411, VERegParmPanel::OnRegenerantChoice)
    EVT_CHOICE(10412, VERegParmPanel::OnRegenerantChoice)
    EVT_CHECKBOX(10415, VERegParmPanel::OnProgressiveCation)
    EVT_CHECKBOX(10416, VERegParmPanel::OnProgressiveAnion)
    EVT_TEXT_ENTER(10413, VERegParmPanel::OnPortionEnter)
    EVT_TEXT_ENTER(10414, VERegParmPanel::OnPortionEnter)
    EVT_CHECKBOX(10417, VERegParmPanel::OnDilutionDemi)
    EVT_CHECKBOX(10420, VERegParmPanel::OnCycleRinse)
    EVT_CHECKBOX(10430, VERegParmPanel::OnBackwashDemi)
    EVT_BUTTON(10460, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10461, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10464, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10462, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10463, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_RADIOBUTTON(10470, VERegParmPanel::OnRegenerantSpecification)
    EVT_RADIOBUTTON(10471, VERegParmPanel::OnRegenerantSpecification)
    EVT_RADIOBUTTON(10472, VERegParmPanel::OnRegenerantSpecification)
wxEND_EVENT_TABLE()

// The design's controls.
VE_BEGIN_EVENT_TABLE(VERegParmPanel, DetailPage, design)
    EVT_CHOICE(10401, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10402, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10403, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10404, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10405, VERegParmPanel::OnResinChoice)
    EVT_BUTTON(10465, VERegParmPanel::OnWacInfo)
    EVT_BUTTON(10466, VERegParmPanel::OnSacInfo)
    EVT_BUTTON(10467, VERegParmPanel::OnWbaInfo)
    EVT_BUTTON(10468, VERegParmPanel::OnSbaInfo)
    EVT_BUTTON(10469, VERegParmPanel::OnPolisherInfo)
    EVT_CHECKBOX(10406, VERegParmPanel::OnNeutralisationClicked)
    EVT_CHOICE(10411, VERegParmPanel::OnRegenerantChoice)
    EVT_CHOICE(10412, VERegParmPanel::OnRegenerantChoice)
    EVT_CHECKBOX(10415, VERegParmPanel::OnCationProgressiveClicked)
    EVT_CHECKBOX(10416, VERegParmPanel::OnAnionProgressiveClicked)
    EVT_TEXT_ENTER(10413, VERegParmPanel::OnPortionEntered)
    EVT_TEXT_ENTER(10414, VERegParmPanel::OnPortionEntered)
    EVT_CHECKBOX(10417, VERegParmPanel::OnDilutionDemiClicked)
    EVT_CHECKBOX(10420, VERegParmPanel::OnCycleRinseClicked)
    EVT_CHECKBOX(10430, VERegParmPanel::OnBackwashDemiClicked)
    EVT_BUTTON(10460, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10461, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10464, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10462, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10463, VERegParmPanel::OnAdoptPermissibleLimit)
wxEND_EVENT_TABLE()

VE_IMPLEMENT_EVENT_TABLES(VERegParmPanel)

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VERegParmPanel, "VERegParmPanel", "VECRegParmPanel")

ModulePanelBase* CreateResinsPage(VEBaseProject* project, wxWindow* parent)
{
    return new VERegParmPanel(project, parent);
}

} // namespace iex::ve
