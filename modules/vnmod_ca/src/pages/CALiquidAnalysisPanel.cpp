#include "CALiquidAnalysisPanel.h"

#include <vngui/controls/VtButton.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <cmath>
#include <memory>
#include <string>

namespace iex::ca
{

namespace
{

CARow Liquid(const char* label, const char* detail)
{
    return CARow{label, detail, -1, -1, -1, -1, 1, true, 4, 0.0, 1e9};
}
// An ion of the brine, entered in mg/l.
CARow Ion(const char* label, const char* detail, double hi, int precision)
{
    return CARow{label, detail, -1, -1, -1, -1, 1, true, precision, 0.0, hi, "mg/l"};
}

// A cation of the brine in a unit of the user's choice. Once the page has taken an entry and shows
// the stored value again, the field counts as unedited: leaving it later (saving, say) must not
// hand in the same value a second time and mark a just-saved project changed.
class CationLine : public DynamicLimitIonInputCtrl
{
public:
    CationLine(wxWindow* parent, const wxString& label, DetailData* orig, DetailData* unit, DetailData* meql,
               wxSizer* grid, const std::vector<wxString>& units, wxStatusBar* statusBar)
        : DynamicLimitIonInputCtrl(parent, wxID_ANY, label, ":", orig, unit, meql, grid, units,
                                   std::make_unique<UnitConverter>(), statusBar, 0.0, 99999.0)
    {
    }
    void TransferDetailToWindow() override
    {
        DynamicLimitIonInputCtrl::TransferDetailToWindow();
        if (VtValidatedDoubleTextCtrl* input = GetInputControl())
            input->DiscardEdits();
    }
};

// The archive's arrow, else a plain dark arrow pointing down the unit column.
wxBitmap DefaultUnitBitmap()
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource("/icons/arrowdown.xpm");
    }
    if (bitmap.IsOk())
        return bitmap;
    wxImage image(12, 12);
    image.InitAlpha();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            // A shaft above a triangle.
            const bool shaft = y < 6 && x >= 4 && x <= 7;
            const bool head = y >= 5 && y <= 10 && std::abs(2 * x - 11) <= 2 * (10 - y) + 1;
            image.SetRGB(x, y, 40, 40, 40);
            image.SetAlpha(x, y, shaft || head ? 255 : 0);
        }
    return wxBitmap(image);
}

constexpr const char* kDefaultUnitTip = "Set default unit (based on 'Na' unit)";

} // namespace

CALiquidAnalysisPanel::CALiquidAnalysisPanel(CAProject* project, wxWindow* parent)
    : DetailPage(project, parent, 1, CAPageModule(), CAG_FEED_ANALYSIS, {})
{
    SetName(wxString()); // the panel's window has no name
}

void CALiquidAnalysisPanel::DoCreateControls()
{
    // A line across, then the cations on the left, a line down and the brine's other figures on
    // the right.
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    page->Add(columns, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* cations = new wxFlexGridSizer(0, 4, 0, 0);
    columns->Add(cations, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    AddCations(cations);
    columns->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* others = new wxFlexGridSizer(0, 5, 0, 0);
    right->Add(others, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    AddOthers(others);
    SetSizer(page);
    // The panel opens on a normalised brine and the feed's messages.
    CalculateDesign();
}

void CALiquidAnalysisPanel::AddCations(wxFlexGridSizer* grid)
{
    CAProject* project = ProjectAs<CAProject>();
    // Header: what each column holds; the button beside "Unit" gives every cation the unit of
    // calcium.
    // The headings are bold from the start: set once made, the font would have the page measured
    // and sized once more.
    auto* cations = new VtStaticText(VtStaticText::BoldFontOn(*this), this, kLabelId, "Cations");
    grid->Add(cations, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    auto* original = new VtStaticText(this, kLabelId, "Original");
    grid->Add(original, 0, wxALL | wxALIGN_CENTER, 3);
    auto* unitHeader = new wxBoxSizer(wxHORIZONTAL);
    auto* unitLabel = new VtStaticText(this, kLabelId, "Unit");
    unitHeader->Add(unitLabel, 1, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER, 0);
    // Its tool tip translates itself with the page's other texts.
    m_defaultUnit = new VtBitmapButton(this, wxID_ANY, DefaultUnitBitmap(), nullptr, wxDefaultPosition, wxDefaultSize,
                                       wxBU_EXACTFIT, wxDefaultValidator, "default unit", kDefaultUnitTip);
    AddLocalizeableCtrl(m_defaultUnit);
    unitHeader->Add(m_defaultUnit, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(unitHeader, 0, wxALL | wxEXPAND, 3);
    auto* meql = new VtUnitLabel(this, "meq/l", false, false);
    meql->SetId(kLabelId);
    grid->Add(meql, 0, wxALL | wxALIGN_CENTER, 3);
    for (auto* text : {cations, original, unitLabel})
        AddLocalizeableCtrl(text);
    AddLocalizeableCtrl(meql);
    m_defaultUnit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        gui_utils::GuardHandler("CALiquidAnalysisPanel::OnDefaultUnit", [&] { OnDefaultUnit(); });
    });

    static const std::vector<wxString> units = {"meq/l", "mg/l", "g/l", "ppm", "ppb", "ppm CaCO3",
                                                wxString::FromUTF8("°d"), wxString::FromUTF8("°f"),
                                                wxString::FromUTF8("°a"), wxString::FromUTF8("°e")};
    const std::pair<const char*, const char*> ions[] = {{"Ca", "ca"}, {"Mg", "mg"}, {"Sr", "sr"}, {"Ba", "ba"}};
    for (const auto& [label, ion] : ions)
    {
        const wxString key = wxString("liquid/") + ion;
        DetailData* orig = project->FindLiquidDetail(key + ".orig", 1);
        DetailData* unit = project->FindLiquidDetail(key + ".unit", 1);
        DetailData* meqlDetail = project->FindLiquidDetail(key + ".meql", 1);
        if (!orig || !unit || !meqlDetail)
            continue;
        auto* line = new CationLine(this, label, orig, unit, meqlDetail, grid, units, GetStatusBarUnchecked());
        line->SetName(key);
        m_lines.push_back(line);
        AddToDetailContainerWindows(line);
        AddLocalizeableCtrl(line);
        BindControlToOnFieldUpdate(line, vtCHANGE_EVENT);
    }

    // The sum of the cations, in the meq/l column.
    DetailData* sum = project->FindLiquidDetail("liquid/sum.c.meql", 1);
    if (!sum)
        return;
    auto* sumLabel = new VtStaticText(this, kLabelId, "Sum C", ":");
    AddLocalizeableCtrl(sumLabel);
    ValidatedDoubleTextCtrlConfig c;
    c.parent = this;
    c.size = FromDIP(wxSize(63, -1));
    c.style = wxTE_READONLY | wxTE_RIGHT | wxBORDER_STATIC;
    c.name = "liquid/sum.c.meql";
    c.detail = sum;
    c.validatorConfig.min = 0.0;
    c.validatorConfig.max = 999999.0;
    c.validatorConfig.format = Significant;
    c.validatorConfig.precision = 4;
    c.validatorConfig.flags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp;
    c.statusBar = GetStatusBarUnchecked();
    m_sum = new VtValidatedDoubleTextCtrl(c);
    m_sum->SetName("liquid/sum.c.meql");
    AddLocalizeableCtrl(m_sum);
    AddToDetailContainerWindows(m_sum);
    grid->Add(sumLabel, 0, wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
    grid->AddSpacer(10);
    grid->AddSpacer(10);
    grid->Add(m_sum, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
}

void CALiquidAnalysisPanel::AddOthers(wxFlexGridSizer* grid)
{
    CAProject* project = ProjectAs<CAProject>();
    auto* othersHeader = new VtStaticText(VtStaticText::BoldFontOn(*this), this, kLabelId, "Others");
    AddLocalizeableCtrl(othersHeader);
    grid->Add(othersHeader, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    for (int i = 0; i < 4; ++i)
        grid->AddSpacer(1);

    // The brine's temperature in a unit of the user's choice, with the value in degrees Celsius
    // the design uses.
    DetailData* tOrig = project->FindLiquidDetail("liquid/temp.orig", 1);
    DetailData* tUnit = project->FindLiquidDetail("liquid/temp.unit", 1);
    DetailData* tCelsius = project->FindLiquidDetail("liquid/temp", 1);
    if (tOrig && tUnit && tCelsius)
    {
        static const std::vector<wxString> temperatureUnits = {wxString::FromUTF8("°C"), wxString::FromUTF8("°F"),
                                                               "K"};
        m_temperature = new InputCombinationIonConcentrationCtrl(this, wxID_ANY, "Temperature", ":", tOrig, tUnit,
                                                                 tCelsius, grid, temperatureUnits,
                                                                 GetStatusBarUnchecked(), -273.15, 99999.0);
        m_temperature->SetName("liquid/temp.orig");
        // Any physical temperature is taken as typed; the design holds it within the catalogue's
        // range (the detail's limits) when it calculates.
        m_temperature->KeepOwnLimits();
        auto* celsius = new VtUnitLabel(this, wxString::FromUTF8("°C"), false, true);
        celsius->SetId(kLabelId);
        grid->Add(celsius, 0, wxALL | wxALIGN_CENTER, 3);
        AddLocalizeableCtrl(m_temperature);
        AddLocalizeableCtrl(celsius);
        AddToDetailContainerWindows(m_temperature);
        BindControlToOnFieldUpdate(m_temperature, vtCHANGE_EVENT);
        // Bound after the page's handler, so it runs first: a new temperature asks the design
        // for the viscosity at that temperature.
        m_temperature->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
            if (DetailData* manual = ProjectAs<CAProject>()->FindLiquidDetail("liquid/viscosity.manual", 1))
                manual->SetValue(true);
            e.Skip();
        });
    }
    else
        m_missingRows.push_back("liquid/temp.orig");

    // Each figure in three significant digits, so that a pH of 10.5 or a viscosity of 1.45 is
    // shown as typed, not as 10 or 1.4 (two digits after the leading one, as the brine's
    // properties are measured); held within its detail's range: a typed value beyond it is taken
    // as the limit it passes; density and viscosity only have a floor.
    const auto property = [](CARow row, bool ceiling) {
        row.marked = true;
        row.adjust = [ceiling](DataCombinationConfig& c) {
            c.format = Significant;
            c.precision = 3;
            c.valueFieldSize = wxSize(63, -1);
            c.labelSuffix = ":";
            c.labelSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3);
            c.valueFieldSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3);
            c.validatorFlags = Validator::MinCheck | Validator::ClampTyped | (ceiling ? Validator::MaxCheck : 0);
        };
        return row;
    };
    // Sodium and chloride make up the brine's salt, which the viscosity and density the design
    // works out follow: entered in mg/l with all their digits.
    const auto salt = [](CARow row) {
        row.adjust = [](DataCombinationConfig& c) { c.labelSuffix = ":"; };
        return row;
    };
    for (const CARow& brine : {property(Liquid("pH", "liquid/ph"), true), salt(Ion("Sodium", "liquid/na.orig", 200000, 7)),
                               salt(Ion("Chloride", "liquid/cl.orig", 300000, 7)),
                               property(Liquid("Density", "liquid/density"), false),
                               property(Liquid("Viscosity", "liquid/viscosity"), false)})
        if (DataCombination<double>* row = AddRow(brine, this, grid))
        {
            grid->AddSpacer(1);
            grid->AddSpacer(1);
            // A viscosity entered by the user is the one the design uses (until the
            // temperature changes); bound after the page's handler, so it runs first.
            if (std::string(brine.detail) == "liquid/viscosity")
                Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
                    if (DetailData* manual = ProjectAs<CAProject>()->FindLiquidDetail("liquid/viscosity.manual", 1))
                        manual->SetValue(false);
                    e.Skip();
                }, static_cast<int>(row->GetId()));
            // A measured density entered by the user is the one the design uses; 0 leaves it to
            // the design again.
            if (std::string(brine.detail) == "liquid/density")
                Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
                    const DetailData* density = ProjectAs<CAProject>()->FindLiquidDetail("liquid/density", 1);
                    if (DetailData* entered = ProjectAs<CAProject>()->FindLiquidDetail("liquid/density.entered", 1))
                        entered->SetValue(density && density->GetDoubleValue() > 0.0);
                    e.Skip();
                }, static_cast<int>(row->GetId()));
        }

    // Impurities the feed checks judge; each counts only while its box is ticked (a row without
    // such a setting always counts).
    const std::pair<const char*, const char*> impurities[] = {
        {"Hg", "liquid/hg"}, {"Fe(II)/Fe(III)", "liquid/fe2fe3"}, {"Heavy metals", "liquid/heavymetals"},
        {"TSS", "liquid/tss"}, {"Free chlorine", "liquid/cl.free"}, {"H2O2", "liquid/h2o2"}};
    for (const auto& [label, key] : impurities)
    {
        DataCombination<double>* row = AddRow(property(Liquid(label, key), true), this, grid);
        if (!row)
            continue;
        row->GetValueField()->SetName(key);
        DetailData* enabled = project->FindLiquidDetail(wxString(key) + ".enabled", 1);
        if (!enabled)
            continue;
        auto* group = new VtEnablingGroup(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, wxString(key) + ".enabled", enabled);
        group->Add(row->GetValueField());
        grid->Add(group, 0, wxALIGN_CENTER_VERTICAL);
        grid->AddSpacer(1);
        AddToDetailContainerWindows(group);
        BindControlToOnFieldUpdate(group, vtCHANGE_EVENT);
        m_enabling.push_back({group, row->GetValueField()});
    }
}

void CALiquidAnalysisPanel::DoPrepare()
{
    DetailPage::DoPrepare();
    CalculateDesign();
    TransferDetailsToWindow();
}

void CALiquidAnalysisPanel::ShowOwnControls()
{
    // With a total of dissolved solids given, the units stay as the user set them one by one.
    if (m_defaultUnit)
        m_defaultUnit->Enable(!ProjectAs<CAProject>()->HasFeedTds());
    // An impurity's figure is edited only while its box is ticked.
    for (const auto& [group, field] : m_enabling)
        field->Enable(group->IsChecked());
}

// Every cation line takes the unit of the calcium line.
void CALiquidAnalysisPanel::OnDefaultUnit()
{
    // Chosen as the user chooses a unit: the line's choice stores it in the line's detail.
    const wxString unit = ProjectAs<CAProject>()->GetCalciumUnit();
    for (DynamicLimitIonInputCtrl* line : m_lines)
        if (vtUnitChoice* choice = line->GetUnitChoice())
            choice->SetStringSelectionFromUnlocalized(unit);
    SynchronizeProject();
    SendChangeEvent();
}

// The design needs a brine with cations; until one is entered the user stays on the page.
bool CALiquidAnalysisPanel::DoValidate()
{
    if (ProjectAs<CAProject>()->HasFeedCations())
        return true;
    wxLogError("%s", wxGetTranslation("No ion concentrations were entered.\n\nPlease specify ion concentrations."));
    return false;
}

void CALiquidAnalysisPanel::DoUpdateValidators()
{
    // The limits are kept in the catalogue's unit and shown in the unit each line has chosen.
    const std::string system = GetCurrentDisplayUnitSystem();
    if (m_temperature)
        m_temperature->UpdateValidator(system);
    for (DynamicLimitIonInputCtrl* line : m_lines)
        line->UpdateValidator(system);
}

void CALiquidAnalysisPanel::DoLocalize()
{
    DetailPage::DoLocalize();
    ShowOwnControls();
}

} // namespace iex::ca
