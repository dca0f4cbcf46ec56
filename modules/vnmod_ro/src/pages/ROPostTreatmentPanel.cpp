#include "ROPostTreatmentPanel.h"

#include "ROPageSupport.h"
#include "ROTreatmentPanels.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>
#include <vnmod_ro/ROStaticTables.h>

#include <vnproject/groups/ProductWater.h>
#include <vnproject/groups/ROProjectData.h>

#include <vncore/IonTable.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/WheelRule.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <vngui/app/FilledPageFocus.h>
#include <wx/notebook.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using namespace ropages;

namespace {

// The step list: rows of keys, "PTS_NONE" a separator; chemical rows need a water with carbonate.
constexpr const char* kSeparator = "PTS_NONE";

bool IsBlendOrSplit(const std::string& key)
{
    return key == "PTS_SPLIT_PERM" || key.rfind("PTS_BLEND", 0) == 0;
}

// The parameter page of a kind of step: its kind, title, chemical choices and unit.
struct StepPage {
    unsigned kind;
    const char* title;
    const char* choices[2];
    const char* unit;
};

const StepPage& StepPageOf(const std::string& key)
{
    static const StepPage none{ChemicalTreatmentPanel::NoParameters, "", {nullptr, nullptr}, ""};
    static const std::pair<const char*, StepPage> pages[] = {
        {"PTS_SPLIT_PERM", {ChemicalTreatmentPanel::Fraction, "Specify fraction of permeate to be treated!", {"Fraction", nullptr}, "%"}},
        {"PTS_BLEND_FEED", {ChemicalTreatmentPanel::BlendFeed, "Specify flow rate of the water to be blended with the permeate!", {"Feed water", nullptr}, "m3/h"}},
        {"PTS_BLEND_OTHER", {ChemicalTreatmentPanel::BlendOther, "Specify flow rate of the water to be blended with the permeate!", {"Other water", nullptr}, "m3/h"}},
        {"PTS_ADD_CO2", {ChemicalTreatmentPanel::Chemical, "Specify amount of chemical to be added!", {"CO2", nullptr}, "mg/l"}},
        {"PTS_REMOVE_CO2", {ChemicalTreatmentPanel::Chemical, "Specify target concentration!", {"CO2", nullptr}, "mg/l"}},
        {"PTS_ADD_ACID", {ChemicalTreatmentPanel::Chemical, "Select acid and specify amount to be added!", {"HCl", "H2SO4"}, "mg/l"}},
        {"PTS_ADD_NAOH", {ChemicalTreatmentPanel::Chemical, "Specify amount of chemical to be added!", {"NaOH", nullptr}, "mg/l"}},
        {"PTS_ADD_CAOH2", {ChemicalTreatmentPanel::Chemical, "Specify amount of chemical to be added!", {"Ca(OH)2", nullptr}, "mg/l"}},
        {"PTS_ADD_CACO3", {ChemicalTreatmentPanel::Chemical, "Specify amount of chemical to be added!", {"CaCO3", nullptr}, "mg/l"}},
        {"PTS_ADD_CACL2", {ChemicalTreatmentPanel::Chemical, "Specify amount of chemical to be added!", {"CaCl2", nullptr}, "mg/l"}},
        {"PTS_ADD_NAHCO3", {ChemicalTreatmentPanel::Chemical, "Specify amount of chemical to be added!", {"NaHCO3", nullptr}, "mg/l"}},
    };
    for (const auto& [k, page] : pages)
        if (key == k)
            return page;
    return none;
}

// The picture of a button that cannot be used: the archive's own, else the usable one greyed.
wxBitmap DisabledBitmap(const char* name, const wxBitmap& enabled)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    return bitmap.IsOk() ? bitmap : enabled.ConvertToDisabled();
}

// The order in which the page keeps its parameter pages; the book holds them in the order of
// the step table.
constexpr const char* kStepPageOrder[] = {"PTS_PERMEATE",     "PTS_SPLIT_PERM", "PTS_BLEND_FEED", "PTS_BLEND_OTHER",
                                          "PTS_COMBINE_PERM", "PTS_ADD_CO2",    "PTS_REMOVE_CO2", "PTS_ADD_ACID",
                                          "PTS_ADD_NAOH",     "PTS_ADD_CAOH2",  "PTS_ADD_CACO3",  "PTS_ADD_CACL2",
                                          "PTS_ADD_NAHCO3"};

int StepIndexOf(const std::string& key)
{
    for (int k = 0; k < ro_tables::PostTreatmentStepCount; ++k)
        if (key == ro_tables::PostTreatmentKey(k))
            return k;
    return 0;
}

bool HasCarbonate(const Liquid& water)
{
    return water.meql.hco3.value > 0.0 && water.meql.co2.value > 0.0;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ROPostTreatmentPanel, VtPanel);

// The step pages post their parameter and report-mark changes as button commands to their
// parent; they travel up to this page.
wxBEGIN_EVENT_TABLE(ROPostTreatmentPanel, VtPanel)
    EVT_LIST_ITEM_SELECTED(10303, ROPostTreatmentPanel::OnTreatmentStepSelected)
    EVT_BUTTON(10311, ROPostTreatmentPanel::OnApplyDefaultTreatmentClick)
    EVT_BUTTON(10304, ROPostTreatmentPanel::OnAddTreatmentClick)
    EVT_LIST_ITEM_SELECTED(10305, ROPostTreatmentPanel::OnAppliedTreatmentSelected)
    EVT_BUTTON(10306, ROPostTreatmentPanel::OnRemoveTreatmentClick)
    EVT_BUTTON(10307, ROPostTreatmentPanel::OnMoveTreatmentUpClick)
    EVT_BUTTON(10308, ROPostTreatmentPanel::OnMoveTreatmentDownClick)
    EVT_BUTTON(10309, ROPostTreatmentPanel::OnResetTreatmentClick)
    EVT_BUTTON(10358, ROPostTreatmentPanel::OnCopyFinalProductClick)
    EVT_BUTTON(kTreatmentReportToggledId, ROPostTreatmentPanel::OnIncludeInReportChanged)
    EVT_BUTTON(kTreatmentParameterChangedId, ROPostTreatmentPanel::OnTreatmentParameterChanged)
wxEND_EVENT_TABLE()

ROPostTreatmentPanel::ROPostTreatmentPanel() : m_notification(nullptr, kProjectWindowId)
{
    Init();
}

ROPostTreatmentPanel::ROPostTreatmentPanel(ROProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_notification(this, kProjectWindowId)
{
    if (m_project->GetStatus() < 4)
        m_project->SetStatus(4);
    // The permeate of the last pass is the water the sequence starts from. A design that gives
    // none is refused before any control exists, so that no half-built page is left behind.
    if (!m_project->GetDesign() || m_project->GetDesign()->GetPassCount() == 0)
        m_project->CalculateDesign();
    RODesign* design = m_project->GetDesign();
    ROPass* last = design ? design->GetPass(design->GetPassCount()) : nullptr;
    if (!last || !last->GetLiquid(5))
        throw std::runtime_error("The design has no permeate to treat; calculate the design first.");
    Init();
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    InitializeFromProject();
}

ROPostTreatmentPanel::~ROPostTreatmentPanel()
{
    // The project outlives the page; the page must not reach it while it is taken down.
    m_project = nullptr;
}

void ROPostTreatmentPanel::Init()
{
    m_topSizer = nullptr;
    m_stepList = m_appliedList = nullptr;
    m_notebook = nullptr;
    m_notebookPage = nullptr;
    m_treatmentBox = nullptr;
    m_stepLabel = m_appliedLabel = m_parameterLabel = nullptr;
    m_add = m_applyDefault = m_remove = m_up = m_down = m_reset = nullptr;
    m_book = nullptr;
    m_stepPages.fill(nullptr);
    m_scrolled = nullptr;
    m_inner = nullptr;
    m_currentIndex = 0;
    m_selectIndex = 0;
    m_blendOtherWater = false;
    m_reportCount = 0;
    RefreshSequenceState();
}

void ROPostTreatmentPanel::InitializeFromProject()
{
    RODesign* design = m_project->GetDesign();
    m_permeate = *design->GetPass(design->GetPassCount())->GetLiquid(5);
    m_feed = LoadLiquidFromProject(*m_project, 0);
    // The analysis holds no flow; the feed water at hand is the plant's raw water flow.
    m_feed.flowRate = LiquidDetail(*m_project, "liquid/flow.rate", 0).GetDoubleValue();
    // A project being set up starts from the permeate alone, whatever a template stored.
    if (m_project->NeedsInitialization())
        PassDetail(*m_project, "arrangement/treat.count").SetValue(0L);
    PrepareProductWater();
    LoadTreatmentSequence();
    PrepareOtherWater();
    ApplySequence();
    FillTreatmentStepList(MayBlendWithFeed());
    FillTreatmentApplyList();
    UpdateUnits(false);
    TransferDetailsToWindow();
    ShowTreatmentStepAt(m_currentIndex, false);
    UpdateSequenceButtons();
    // A permeate that already reaches the target needs no default treatment.
    if (m_permeate.lsi >= SettingValue("treat.def.lsi.target"))
        m_applyDefault->Disable();
    ReportMessages(this, *m_project, RO_GROUP_DESIGN);
}

// Remove, up and down act on the current step below the permeate, which stays first; reset
// needs a step to clear.
void ROPostTreatmentPanel::UpdateSequenceButtons(bool removeAfterFirstStep)
{
    const int count = static_cast<int>(m_steps.size());
    const int current = m_currentIndex;
    m_remove->Enable(current < count && (removeAfterFirstStep ? current > 1 : current > 0));
    m_up->Enable(current > 1 && current < count);
    m_down->Enable(current > 0 && current < count - 1);
    m_reset->Enable(count > 1);
}

// The treated product is a permeate from the plant's own country, sampled now: a step that
// takes it on as its feed would otherwise get a water of unknown type.
void ROPostTreatmentPanel::PrepareProductWater()
{
    post_treatment::PrepareProductWater(*m_project->GetProjectData());
}

// A blend with the other water, as a stored or imported sequence brings it, mixes in the
// project's other water. A project that never held one gets an empty analysis (it only thins
// the permeate) instead of a page that cannot open.
void ROPostTreatmentPanel::PrepareOtherWater()
{
    if (!m_blendOtherWater)
        return;
    ROProjectData& data = *m_project->GetProjectData();
    if (data.GetLiquid(10))
        return;
    LiquidData* other = data.InsertLiquid(10);
    other->GetDetails().LoadGroup("BASE", "liquid");
    other->GetDetails().LoadGroup("RO", "liquid");
    m_project->InitializeLiquid(other);
}

void ROPostTreatmentPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_topSizer = top;
    SetSizer(top);
    // One notebook page holds the whole sequence editor.
    m_notebook = new wxNotebook(this, 10301);
    top->Add(m_notebook, 1, wxEXPAND);
    auto* sheet = new wxPanel(m_notebook, 10302);
    m_notebookPage = sheet;
    gui_utils::KeepTheFocusOffAnEmptyPage(m_notebook, sheet);
    m_notebook->AddPage(sheet, Tr("Post-treatment"), false);
    auto* sheetSizer = new wxBoxSizer(wxVERTICAL);
    sheet->SetSizer(sheetSizer);
    auto* scrolled = new wxScrolledWindow(sheet, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    scrolled->SetScrollRate(1, 1);
    gui_utils::ScrollLinesByWheel(scrolled);
    sheetSizer->Add(scrolled, 1, wxEXPAND);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer);
    auto* inner = new wxPanel(scrolled, wxID_ANY);
    m_scrolled = scrolled;
    m_inner = inner;
    scrolledSizer->Add(inner, 1, wxEXPAND | wxALL, 3);
    auto* column = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(column);

    // All value fields of both boxes are as wide as the widest number they show.
    const int width = TextWidth(inner, "123456.123");
    m_before.treatment = -1;
    m_after.treatment = -2;
    column->Add(CreateComposition(inner, "Water composition before selected treatment step", m_before, width), 0,
                wxEXPAND | wxALL, 3);

    auto* treatment = new wxStaticBoxSizer(wxHORIZONTAL, inner, Tr("Water treatment"));
    m_texts.emplace_back(treatment->GetStaticBox(), "Water treatment");
    m_treatmentBox = treatment->GetStaticBox();
    wxWindow* box = m_treatmentBox;
    auto* stepColumn = new wxBoxSizer(wxVERTICAL);
    auto* stepLabel = Label(box, Tr("Select treatment step") + ":", true);
    m_stepLabel = stepLabel;
    m_texts.emplace_back(stepLabel, "Select treatment step");
    stepColumn->Add(stepLabel);
    m_stepList = new wxListCtrl(box, 10303, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_stepList->SetMinSize(wxSize(GetStepListWidth(true), -1));
    stepColumn->Add(m_stepList, 1, wxEXPAND | wxTOP, 3);
    treatment->Add(stepColumn, 0, wxEXPAND | wxALL, 3);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddSpacer(10);
    auto* applyDefault = new wxBitmapButton(box, 10311, PageBitmap("/icons/i16/gear_in.png"));
    m_applyDefault = applyDefault;
    applyDefault->SetToolTip(Tr("Apply default post-treatment"));
    middle->Add(applyDefault);
    middle->AddStretchSpacer();
    m_add = new wxBitmapButton(box, 10304, PageBitmap("/icons/i16/stock_right16.png"));
    m_add->SetBitmapDisabled(DisabledBitmap("/icons/i16/stock_right16-grey.png", m_add->GetBitmapLabel()));
    auto* add = m_add;
    add->SetToolTip(Tr("Add selected treatment step to treatment sequence"));
    middle->Add(add);
    middle->AddStretchSpacer();
    middle->AddSpacer(30);
    treatment->Add(middle, 0, wxEXPAND | wxALL, 5);
    auto* appliedColumn = new wxBoxSizer(wxVERTICAL);
    auto* appliedLabel = Label(box, Tr("Applied treatment sequence") + ":", true);
    m_appliedLabel = appliedLabel;
    m_texts.emplace_back(appliedLabel, "Applied treatment sequence");
    appliedColumn->Add(appliedLabel);
    // Each step with its amount and unit; wide enough for the longest name and two numbers.
    m_appliedList = new wxListCtrl(box, 10305, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_appliedList->SetMinSize(wxSize(GetStepListWidth(false), -1));
    appliedColumn->Add(m_appliedList, 1, wxEXPAND | wxTOP, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::tuple<int, const char*, const char*, const char*> tools[] = {
        {10306, "/icons/i16/list-remove.png", "/icons/i16/list-remove-dis.png", "Remove selected treatment"},
        {10307, "/icons/i16/stock_up16.png", "/icons/i16/stock_up16-grey.png", "Move selected treatment up"},
        {10308, "/icons/i16/stock_down16.png", "/icons/i16/stock_down16-grey.png", "Move selected treatment down"},
        {10309, "/icons/i16/delete.xpm", "/icons/i16/delete-dis.png", "Reset treatment sequence"}};
    for (const auto& [id, bitmap, disabled, tip] : tools) {
        auto* button = new wxBitmapButton(box, id, PageBitmap(bitmap));
        button->SetBitmapDisabled(DisabledBitmap(disabled, button->GetBitmapLabel()));
        button->SetToolTip(Tr(tip));
        (id == 10306 ? m_remove : id == 10307 ? m_up : id == 10308 ? m_down : m_reset) = button;
        // Remove on the left, the moves in the middle, reset on the right.
        buttons->Add(button);
        if (id == 10306 || id == 10308)
            buttons->AddStretchSpacer();
    }
    appliedColumn->Add(buttons, 0, wxEXPAND | wxTOP, 3);
    treatment->Add(appliedColumn, 0, wxEXPAND | wxALL, 3);

    auto* parameter = new wxBoxSizer(wxVERTICAL);
    auto* parameterLabel = Label(box, Tr("Parameter for treatment step"), true);
    m_parameterLabel = parameterLabel;
    m_texts.emplace_back(parameterLabel, "Parameter for treatment step");
    parameter->Add(parameterLabel);
    // One parameter page per kind of step, in the order of the step table; the book shows the
    // page of the selected step.
    m_book = new ROTreatmentBook(box, 10310);
    for (int k = 0; k < ro_tables::PostTreatmentStepCount; ++k) {
        const StepPage& page = StepPageOf(ro_tables::PostTreatmentKey(k));
        wxArrayString choices;
        for (const char* entry : page.choices)
            if (entry)
                choices.Add(entry);
        auto* panel = new ChemicalTreatmentPanel(page.kind, page.title, choices, page.unit, m_project, m_book,
                                                 10320 + k, wxDefaultPosition, wxDefaultSize,
                                                 wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
        m_book->AddPage(panel, Tr(ro_tables::PostTreatmentTextForKey(ro_tables::PostTreatmentKey(k)).c_str()));
        for (std::size_t kept = 0; kept < std::size(kStepPageOrder); ++kept)
            if (std::string(ro_tables::PostTreatmentKey(k)) == kStepPageOrder[kept])
                m_stepPages[kept] = panel;
    }
    parameter->Add(m_book, 1, wxEXPAND | wxTOP, 3);
    treatment->Add(parameter, 1, wxEXPAND | wxALL, 3);
    column->Add(treatment, 0, wxEXPAND | wxALL, 3);

    column->Add(CreateComposition(inner, "Water composition after final treatment step", m_after, width), 0,
                wxEXPAND | wxALL, 3);

    BindComposition(m_before, m_beforeValues);
    BindComposition(m_after, m_afterValues);
    inner->GetSizer()->SetSizeHints(inner);
    scrolled->FitInside();
    TransferDetailsToWindow();
    gui_utils::HandOnTheFocusOfAFilledPage(sheet);
}

bool ROPostTreatmentPanel::MayBlendWithFeed() const
{
    return !PassDetail(*m_project, "pass/blending.perm", 1).GetBoolValue();
}

void ROPostTreatmentPanel::FillTreatmentStepList(bool blendWithFeed)
{
    const bool carbonate = HasCarbonate(m_permeate);
    const int previous = m_selectIndex;
    m_stepList->ClearAll();
    m_stepList->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT);
    m_selectKeys.clear();
    const auto row = [&](const char* key, const wxString& text) {
        m_stepList->InsertItem(m_stepList->GetItemCount(), text);
        m_selectKeys.Add(key);
    };
    const auto step = [&](const char* key) { row(key, Tr(ro_tables::PostTreatmentTextForKey(key).c_str())); };
    const auto separator = [&] { row(kSeparator, ro_tables::SeparatorText); };
    row("PTS_SPLIT_PERM", Tr("Split / Combine permeate"));
    // Feed water is blended in only where pass 1 does not blend it already.
    if (blendWithFeed)
        step("PTS_BLEND_FEED");
    separator();
    if (carbonate) {
        step("PTS_ADD_CO2");
        step("PTS_REMOVE_CO2");
        separator();
        step("PTS_ADD_ACID");
        step("PTS_ADD_NAOH");
        separator();
        step("PTS_ADD_CAOH2");
        step("PTS_ADD_CACO3");
    }
    step("PTS_ADD_CACL2");
    if (carbonate)
        step("PTS_ADD_NAHCO3");
    m_stepList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_selectIndex = previous >= 0 && previous < static_cast<int>(m_selectKeys.size()) ? previous : 0;
    m_stepList->SetItemState(m_selectIndex, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    UpdateAddButton();
}

bool ROPostTreatmentPanel::MayAdd(const wxString& key) const
{
    if (key.StartsWith(kSeparator))
        return false;
    // One split or one blend per sequence, not both; at most 20 steps after the permeate.
    if (IsBlendOrSplit(key.utf8_string()))
        return !m_hasBlend && !m_hasSplit;
    return m_steps.size() <= 20;
}

void ROPostTreatmentPanel::UpdateAddButton()
{
    const int row = m_selectIndex;
    m_add->Enable(row >= 0 && static_cast<std::size_t>(row) < m_selectKeys.size() &&
                  MayAdd(m_selectKeys[static_cast<std::size_t>(row)]));
}

void ROPostTreatmentPanel::ShowAppliedAmounts()
{
    const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
    for (std::size_t n = 0; n < m_steps.size() && static_cast<long>(n) < m_appliedList->GetItemCount(); ++n) {
        const PostTreatmentStep& step = m_steps[n];
        const long row = static_cast<long>(n);
        const bool noAmount = step.type == "PTS_PERMEATE" || step.type == "PTS_COMBINE_PERM";
        const bool noUnit = step.unit.empty() || step.unit == "-";
        double amount = step.amount;
        wxString unit = wxString::FromUTF8(step.unit);
        if (!noUnit) {
            try {
                amount = UnitSystemManager::FromISO(step.unit, system, step.amount);
                unit = wxString::FromUTF8(UnitSystemManager::GetUnit(step.unit, system, false));
            } catch (const std::exception&) {
                // A unit the unit system does not convert is shown as stored.
            }
        }
        m_appliedList->SetItem(row, 1, noAmount ? wxString() : wxString::Format("%.2f", amount));
        m_appliedList->SetItem(row, 2, noUnit ? wxString() : unit);
    }
    m_appliedList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_appliedList->SetColumnWidth(1, wxLIST_AUTOSIZE);
}

double ROPostTreatmentPanel::UpperDose(const PostTreatmentStep& step, const Liquid& entering) const
{
    const IonTable& table = IonTable::Instance();
    if (step.chemical == "caco3")
        return (0.9 * entering.meql.co2.value + 0.95 * entering.meql.hPlus.value) *
               (table.GetMolarMass("ca") + table.GetMolarMass("co3"));
    if (step.chemical == "caoh2") {
        // Both entries must be in one unit; adding them throws otherwise, and the handler reports it.
        const IonValue sum = entering.meql.hPlus + entering.meql.co2;
        return sum.value * 0.5 * (table.GetMolarMass("ca") + 2.0 * table.GetMolarMass("oh.minus")) + 1.5;
    }
    return SettingValue("treat.add." + step.chemical + ".max");
}

ChemicalTreatmentPanel* ROPostTreatmentPanel::CurrentStepPage() const
{
    return dynamic_cast<ChemicalTreatmentPanel*>(m_book->GetCurrentPage());
}

void ROPostTreatmentPanel::ShowTreatmentStepAt(int position, bool newStep)
{
    if (position >= 0 && position < static_cast<int>(m_steps.size()))
        ShowTreatmentStep(position, m_steps[static_cast<std::size_t>(position)], newStep);
}

void ROPostTreatmentPanel::ShowTreatmentStep(int position, PostTreatmentStep& step, bool newStep)
{
    m_book->ChangeSelection(static_cast<size_t>(StepIndexOf(step.type)));
    ChemicalTreatmentPanel* page = CurrentStepPage();
    if (!page)
        return;
    const Liquid entering = LoadLiquidFromTreatment(*m_project, std::max(position - 1, 0));
    const std::string& type = step.type;
    if (type.rfind("PTS_ADD", 0) == 0) {
        if (newStep) {
            step.chemical = page->SelectFirstChemical().utf8_string();
            step.unit = "mg/l";
            step.amount = 0.0;
        }
        if (step.chemical == "hcl")
            page->SelectChemical("HCl");
        else if (step.chemical == "h2so4")
            page->SelectChemical("H2SO4");
        else
            page->SelectFirstChemical();
        const double upper = UpperDose(step, entering);
        step.amount = std::min(step.amount, upper);
        page->SetDosing(step.amount);
        page->SetDosingRange(0.0, upper);
    } else if (type.rfind("PTS_REMOVE_CO2", 0) == 0) {
        const double co2 = entering.mgl.co2.value;
        if (newStep) {
            step.chemical = "co2";
            step.unit = "mg/l";
            step.amount = SettingValue("treat.remove.co2.std") / 100.0 * co2;
        }
        page->SelectFirstChemical();
        page->SetDosing(step.amount);
        page->SetDosingRange(SettingValue("treat.remove.co2.min") / 100.0 * co2, 0.99 * co2);
    } else if (type.rfind("PTS_BLEND", 0) == 0) {
        if (newStep) {
            step.amount = 0.0;
            step.unit = "m3/h";
        }
        page->SetFlows(entering.flowRate, step.amount);
    } else if (type.rfind("PTS_SPLIT_PERM", 0) == 0) {
        if (newStep) {
            step.amount = SettingValue("treat.split.perm.std");
            step.unit = "%";
        }
        page->SetFraction(step.amount);
    }
    // The last step's water is always reported; at most five waters are.
    const int last = static_cast<int>(m_steps.size()) - 1;
    if (position > 0 && position == last && !step.report) {
        step.report = true;
        LimitReportSelection();
    }
    if (position > 0 && position == last)
        page->SetIncludeInReport(true, false);
    else
        page->SetIncludeInReport(step.report, step.report || m_reportCount < 5);
    ShowAppliedAmounts();
    Layout();
}

void ROPostTreatmentPanel::TakeCurrentStepFromPage()
{
    ChemicalTreatmentPanel* page = CurrentStepPage();
    if (!page || m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_steps.size()))
        return;
    PostTreatmentStep& step = m_steps[static_cast<std::size_t>(m_currentIndex)];
    const std::string& type = step.type;
    if (type.rfind("PTS_ADD", 0) == 0 || type.rfind("PTS_REMOVE_CO2", 0) == 0) {
        if (!page->GetChemical().empty())
            step.chemical = page->GetChemical().utf8_string();
        step.amount = page->GetDosing();
    } else if (type.rfind("PTS_BLEND", 0) == 0) {
        step.amount = page->GetFeedFlow();
    } else if (type.rfind("PTS_SPLIT_PERM", 0) == 0) {
        step.amount = page->GetFraction();
    }
}

void ROPostTreatmentPanel::ShowStepAndStore(int position)
{
    const std::vector<PostTreatmentStep> before = m_steps;
    ShowTreatmentStepAt(position, false);
    if (position == m_currentIndex)
        TakeCurrentStepFromPage();
    const bool same = std::equal(before.begin(), before.end(), m_steps.begin(), m_steps.end(),
                                 [](const PostTreatmentStep& a, const PostTreatmentStep& b) {
                                     return a.amount == b.amount && a.report == b.report;
                                 });
    if (!same) {
        ApplySequence();
        ShowAppliedAmounts();
    }
}

void ROPostTreatmentPanel::FitToParent()
{
    if (m_topSizer)
        m_topSizer->Fit(this);
    if (wxWindow* parent = GetParent(); parent && parent->GetSizer())
        parent->Layout();
    else
        Layout();
}

int ROPostTreatmentPanel::GetStepListWidth(bool selectList) const
{
    // Measured in the font of a plain text field, as the names are shown.
    auto* probe = new wxTextCtrl(const_cast<ROPostTreatmentPanel*>(this), wxID_ANY);
    int widest = 0;
    for (int k = 0; k < ro_tables::PostTreatmentStepCount; ++k)
        widest = std::max(widest,
                          probe->GetTextExtent(Tr(ro_tables::PostTreatmentTextForKey(ro_tables::PostTreatmentKey(k)).c_str())).x);
    int width = widest + 20;
    if (selectList)
        width = std::max(widest, probe->GetTextExtent(Tr("Split / Combine permeate")).x) + 20;
    else
        width += 2 * probe->GetTextExtent("12345.12").x;
    probe->Destroy();
    return width;
}

void ROPostTreatmentPanel::ApplySequence()
{
    ROProject& p = *m_project;
    // The blend step mixes in the feed water or the other water; without one no water is mixed in.
    RefreshSequenceState();
    const Liquid source = m_hasBlend ? BlendWater() : Liquid();
    Liquid water = m_permeate;
    ApplyTreatmentSequence(water, m_steps, source);
    // Applying the sequence stores the water after each step; the water that reaches the selected
    // step is the page's to show: the steps before it applied again, to copies, as they stand now.
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_steps.size())) {
        Liquid before = m_permeate;
        Liquid beforeSource = source;
        for (int n = 0; n < m_currentIndex; ++n) {
            PostTreatmentStep step = m_steps[static_cast<std::size_t>(n)];
            before.ApplyPostTreatmentStep(step, beforeSource);
        }
        SaveLiquidToTreatment(p, before, -1);
    }
    SaveLiquidToTreatment(p, water, -2);
    PassDetail(p, "arrangement/treat.count").SetValue(static_cast<long>(m_steps.size()) - 1);
    PassDetail(p, "arrangement/treat.blend.other").SetValue(m_blendOtherWater);
    ShowCompositions();
}

void ROPostTreatmentPanel::ApplyTreatmentSequence(Liquid& water, std::vector<PostTreatmentStep>& sequence,
                                                  Liquid blendSource)
{
    ROProject& p = *m_project;
    ROProjectData& data = *p.GetProjectData();
    // Treatments beyond the sequence stay as a longer sequence left them: the count says how
    // many belong to it, and only those are saved.
    for (std::size_t n = 0; n < sequence.size(); ++n) {
        const long index = static_cast<long>(n);
        TreatmentData* treatment = data.GetTreatment(index);
        if (!treatment)
            treatment = data.InsertTreatment(index);
        // A treatment stored by an older program may lack values: the groups add what it lacks
        // and keep what it holds.
        treatment->GetDetails().LoadGroup("RO", "treat");
        treatment->GetDetails().LoadGroup("RO", "stream");
        PostTreatmentStep& step = sequence[n];
        water.ApplyPostTreatmentStep(step, blendSource);
        SaveLiquidToTreatment(p, water, index);
        SaveTreatmentStepToDetails(p, step, index);
    }
    SaveLiquidToLiquidData(water, *data.GetLiquid(20));
}

Liquid ROPostTreatmentPanel::BlendWater() const
{
    if (!m_blendOtherWater)
        return m_feed;
    // The other water is a liquid of the project of its own.
    return LoadLiquidFromProject(*m_project, 10);
}

void ROPostTreatmentPanel::CalculateSequenceCopy(const Liquid& start, Liquid& result)
{
    // The proposals hold no blend; the steps are applied to a copy, so that a step the
    // chemistry holds to its limits does not change the dose being searched for.
    result = start;
    std::vector<PostTreatmentStep> steps = m_steps;
    ApplyTreatmentSequence(result, steps, Liquid());
}

bool ROPostTreatmentPanel::FitNaOHToLsiTarget(int position, const Liquid& start, Liquid& result)
{
    const double phLimit = SettingValue("treat.def.ph.limit");
    const double lsiTarget = SettingValue("treat.def.lsi.target");
    const double maximum = SettingValue("treat.add.naoh.max");
    PostTreatmentStep& step = m_steps[static_cast<std::size_t>(position)];
    step.amount = maximum;
    CalculateSequenceCopy(start, result);
    if (!(result.lsi >= lsiTarget))
        return false;
    // Bisection on the dose down to 0.01 mg/l; the bound of steps only guards against a limit
    // that is no number.
    double lo = 0.0, hi = maximum, mid = maximum;
    for (int i = 0; i < 200 && hi - lo > 0.01; ++i) {
        mid = 0.5 * (lo + hi);
        step.amount = mid;
        CalculateSequenceCopy(start, result);
        if (result.lsi > lsiTarget)
            hi = mid;
        else
            lo = mid;
    }
    step.amount = std::ceil(mid * 10.0) * 0.1;
    CalculateSequenceCopy(start, result);
    return phLimit > result.ph;
}

void ROPostTreatmentPanel::FitNaOHBelowPhLimit(std::size_t position)
{
    // The largest caustic dose, to 0.1 mg/l, that keeps the final pH below the limit.
    const double phLimit = SettingValue("treat.def.ph.limit");
    const double maximum = SettingValue("treat.add.naoh.max");
    PostTreatmentStep& step = m_steps[position];
    step.amount = maximum;
    if (Evaluated().ph < phLimit)
        return;
    double lo = 0.0, hi = maximum;
    for (int i = 0; i < 200 && hi - lo > 0.01; ++i) {
        const double mid = 0.5 * (lo + hi);
        step.amount = mid;
        if (Evaluated().ph < phLimit)
            lo = mid;
        else
            hi = mid;
    }
    step.amount = std::floor(lo * 10.0) * 0.1;
}

void ROPostTreatmentPanel::ApplyDefaultPostTreatment()
{
    const Liquid& permeate = m_permeate;
    const double phLimit = SettingValue("treat.def.ph.limit");
    const double lsiTarget = SettingValue("treat.def.lsi.target");
    // Every step of a proposal is marked for the report and counted with its mark.
    auto step = [this](const char* type, const char* chemical, double amount) {
        PostTreatmentStep s;
        s.type = type;
        s.chemical = chemical;
        s.unit = "mg/l";
        s.amount = amount;
        s.report = true;
        ++m_reportCount;
        return s;
    };
    // The recipes run the whole chemistry many times over; the message box that ends a
    // proposal stands without the busy cursor.
    std::optional<wxBusyCursor> busy(std::in_place);
    ClearTreatmentSequence();
    Liquid result;
    if (permeate.ph < phLimit && permeate.lsi < lsiTarget) {
        int caustic = 1;
        if (permeate.mgl.co2.value > SettingValue("treat.def.bw.co2.max")) {
            m_steps.push_back(step("PTS_REMOVE_CO2", "co2", SettingValue("treat.def.bw.co2.std")));
            CalculateSequenceCopy(m_permeate, result);
            if (result.lsi >= lsiTarget)
                return;
            caustic = 2;
        }
        m_steps.push_back(step("PTS_ADD_NAOH", "naoh", 0.0));
        if (FitNaOHToLsiTarget(caustic, permeate, result))
            return;
    }
    ClearTreatmentSequence();
    const double target = SettingValue("treat.def.sw.co2.std");
    const double co2 = permeate.mgl.co2.value;
    if (target > co2)
        m_steps.push_back(step("PTS_ADD_CO2", "co2", target - co2));
    else
        m_steps.push_back(step("PTS_REMOVE_CO2", "co2", target));
    m_steps.push_back(step("PTS_ADD_CACO3", "caco3", SettingValue("treat.def.sw.caco3.add")));
    m_steps.push_back(step("PTS_ADD_NAOH", "naoh", 0.0));
    if (FitNaOHToLsiTarget(3, permeate, result))
        return;
    if (permeate.ph < SettingValue("treat.def.ph.min")) {
        // A permeate this acid is no drinking water as it stands. Calcium carbonate after the
        // degassing of the second recipe would take it far above the pH limit, so the proposal is
        // the first recipe's: degassing where the permeate holds much CO2, and as much caustic
        // soda as keeps the pH below the limit, although the LSI target is out of its reach.
        ClearTreatmentSequence();
        if (co2 > SettingValue("treat.def.bw.co2.max"))
            m_steps.push_back(step("PTS_REMOVE_CO2", "co2", SettingValue("treat.def.bw.co2.std")));
        m_steps.push_back(step("PTS_ADD_NAOH", "naoh", 0.0));
        FitNaOHBelowPhLimit(m_steps.size() - 1);
        busy.reset();
        gui_utils::ShowMessage(Tr("Permeate pH below the potable water range. The proposed post-treatment raises "
                                  "the pH as far as the pH limit allows; the LSI target is not reached."),
                               Tr("Default post-treatment"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    ClearTreatmentSequence();
    busy.reset();
    if (permeate.ph >= phLimit)
        gui_utils::ShowMessage(Tr("Permeate pH above potable water limit. pH reduction is recommended."),
                               Tr("Default post-treatment"), wxOK | wxICON_INFORMATION, this);
    else
        gui_utils::ShowMessage(Tr("The LSI target cannot be reached below the potable water pH limit."),
                               Tr("Default post-treatment"), wxOK | wxICON_INFORMATION, this);
}

void ROPostTreatmentPanel::OnApplyDefaultTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnApplyDefaultTreatmentClick", [&] {
        if (m_steps.size() > 1 &&
            gui_utils::ShowMessage(
                Tr("Do you really want to reset the custom treatment and to apply the default treatment?"),
                Tr("Default post-treatment"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES) {
            event.Skip();
            return;
        }
        // The proposal tells its outcome first; the rebuild after it repaints once.
        ApplyDefaultPostTreatment();
        wxBusyCursor busy;
        wxWindowUpdateLocker frozen(this);
        m_currentIndex = static_cast<int>(m_steps.size()) - 1;
        ApplySequence();
        FillTreatmentStepList(MayBlendWithFeed());
        FillTreatmentApplyList();
        ShowStepAndStore(m_currentIndex);
        UpdateSequenceButtons(true);
        // The default holds neither a split nor a blend: add is offered whatever row is selected.
        m_add->Enable();
        Changed(true);
    });
}

void ROPostTreatmentPanel::Changed(bool status)
{
    m_project->SetChanged(true);
    // The cost page's stored figures hold the chemicals of the sequence they were calculated
    // with: a changed sequence takes a project whose costs were calculated (status 5) back to
    // this page's status, so that the report marks the costs as not calculated until the cost
    // page has worked them out again. A lower status is this page's own and stays.
    if (status && m_project->GetStatus() > 4)
        m_project->SetStatus(4);
    NotifyChange(m_notification);
}

void ROPostTreatmentPanel::OnCopyFinalProductClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnCopyFinalProductClick", [&] {
        LiquidData* product = m_project->GetProjectData()->GetLiquid(20);
        if (!product)
            return;
        if (DetailData* balance = product->GetDetails().TryGetDetail("liquid/balance.ph"))
            balance->SetValue(false);
        WaterClipboard::PutLiquid(product);
        gui_utils::ShowMessage(Tr("Water analysis of final product copied to Zuvuvuz clipboard."),
                               Tr("Copy water analysis"), wxOK | wxICON_INFORMATION, this);
    });
}

void ROPostTreatmentPanel::OnTreatmentStepSelected(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || row >= static_cast<long>(m_selectKeys.size())) {
        event.Skip();
        return;
    }
    m_selectIndex = static_cast<int>(row);
    UpdateAddButton();
}

void ROPostTreatmentPanel::OnAppliedTreatmentSelected(wxListEvent& event)
{
    if (m_fillingApplied)
        return;
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnAppliedTreatmentSelected", [&] {
        const int row = static_cast<int>(event.GetIndex());
        if (row < 0 || row >= static_cast<int>(m_steps.size())) {
            event.Skip();
            return;
        }
        wxWindowUpdateLocker frozen(this);
        m_currentIndex = row;
        // Nothing is recalculated: only the water before the chosen step is shown.
        SaveLiquidToTreatment(*m_project, LoadLiquidFromTreatment(*m_project, std::max(row - 1, 0)), -1);
        ShowTreatmentStepAt(m_currentIndex, false);
        UpdateSequenceButtons();
        TransferDetailsToWindow();
        m_project->SetChanged(true);
    });
}

void ROPostTreatmentPanel::OnTreatmentParameterChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("ROPostTreatmentPanel::OnTreatmentParameterChanged", [&] {
        wxBusyCursor busy;
        wxWindowUpdateLocker frozen(this);
        if (!CurrentStepPage() || m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_steps.size()))
            return;
        // Every kind but the permeate and the combination takes its value from its page; the
        // sequence is run all the same.
        TakeCurrentStepFromPage();
        ClearFollowingDoses(m_currentIndex);
        ApplySequence();
        FillTreatmentApplyList();
        ShowTreatmentStepAt(m_currentIndex, false);
        Changed(true);
    });
}

void ROPostTreatmentPanel::TransferDetailsToWindow()
{
    ShowCompositions();
}

void ROPostTreatmentPanel::UpdateUnits(bool transfer)
{
    wxWindowUpdateLocker frozen(this);
    for (Composition* box : {&m_before, &m_after})
        for (auto& [label, quantity] : box->units)
            if (quantity[0])
                label->SetLabel(UnitLabel(*m_project, quantity));
    for (ChemicalTreatmentPanel* page : m_stepPages)
        if (page)
            page->UpdateUnits(transfer);
    if (transfer) {
        TransferDetailsToWindow();
        NotifyChange(m_notification);
    }
    ShowTreatmentStepAt(m_currentIndex, false);
    FitToParent();
}

void ROPostTreatmentPanel::Localize()
{
    wxWindowUpdateLocker frozen(this);
    m_notebook->SetPageText(0, Tr("Post-treatment"));
    // The buttons carry pictures only: their tips say what they do.
    const std::pair<int, const char*> tips[] = {{10311, "Apply default post-treatment"},
                                                {10304, "Add selected treatment step to treatment sequence"},
                                                {10306, "Remove selected treatment"},
                                                {10307, "Move selected treatment up"},
                                                {10308, "Move selected treatment down"},
                                                {10309, "Reset treatment sequence"},
                                                {10358, "Copy water analysis of final product"}};
    for (const auto& [id, tip] : tips)
        if (wxWindow* button = FindWindow(id))
            button->SetToolTip(Tr(tip));
    for (auto& [window, text] : m_texts) {
        if (dynamic_cast<wxStaticBox*>(window) || dynamic_cast<wxCheckBox*>(window) ||
            std::string(text) == "Parameter for treatment step")
            window->SetLabel(Tr(text));
        else
            window->SetLabel(Tr(text) + ":");
        // A bold label keeps the width measured for its first text; measure the new one.
        if (dynamic_cast<wxStaticText*>(window) && window->GetMinSize().x > 0)
            window->SetMinSize(wxSize(window->GetTextExtent(window->GetLabel()).x + 4, -1));
    }
    // After a change of language the first box names the step without "selected".
    if (m_before.box)
        m_before.box->SetLabel(Tr("Water composition before treatment step"));
    for (Composition* box : {&m_before, &m_after})
        for (std::size_t i = 0; i < box->labels.size(); ++i)
            box->labels[i].first->SetLabel(Tr(box->words[i]) + wxString::FromUTF8(box->labels[i].second));
    for (size_t k = 0; k < m_book->GetPageCount(); ++k) {
        m_book->SetPageText(k, Tr(ro_tables::PostTreatmentTextForKey(ro_tables::PostTreatmentKey(static_cast<int>(k))).c_str()));
        if (auto* page = dynamic_cast<ChemicalTreatmentPanel*>(m_book->GetPage(k)))
            page->Localize();
    }
    // The sequence as the project holds it.
    LoadTreatmentSequence();
    FillTreatmentStepList(MayBlendWithFeed());
    FillTreatmentApplyList();
    m_stepList->SetMinSize(wxSize(GetStepListWidth(true), -1));
    m_appliedList->SetMinSize(wxSize(GetStepListWidth(false), -1));
    ShowTreatmentStepAt(m_currentIndex, false);
    // Numbers follow the language's decimal separator.
    ShowCompositions();
    // Longer or shorter labels: the scrolled content is measured again.
    m_inner->GetSizer()->SetSizeHints(m_inner);
    m_inner->Layout();
    m_scrolled->FitInside();
    // The book's field keeps a page name until the page changes; the new language shows at once.
    if (m_book->GetSelection() != wxNOT_FOUND)
        m_book->GetController()->ChangeValue(m_book->GetPageText(static_cast<size_t>(m_book->GetSelection())));
    FitToParent();
    Refresh();
}
