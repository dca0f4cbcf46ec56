/*
 * Shows and edits the sequence of treatment steps applied to the design's product water, between a
 * block with the water entering the selected step and a block with the water after the last one.
 * The sequence is held in m_treatments, whose first entry is the permeate; the list rows, the
 * flags of ScanSequence and the parameter pages are derived from it and have to be refreshed when
 * it changes. The handlers that add, remove or move a step edit the sequence, rescan it, load the
 * step's parameter page and then run Recalculate, which reads that page back, has the project
 * apply the sequence and selects the step again. The two water blocks are bound once to the
 * project's treatments -1 and -2, so a water must be stored there before TransferDetailsToWindow
 * can show it.
 */
#include "VOZIPostTreatment.h"
#include "VOZIPostTreatmentText.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterClipboard.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/groups/ROProjectData.h>

#include <vngui/app/FilledPageFocus.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/numformatter.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vozi_pages {
using namespace post_treatment_text;

namespace {

enum
{
    ID_NOTEBOOK = 10301,
    ID_NOTEBOOK_PAGE = 10302,
    ID_SELECT_LIST = 10303,
    ID_ADD = 10304,
    ID_APPLY_LIST = 10305,
    ID_REMOVE = 10306,
    ID_MOVE_UP = 10307,
    ID_MOVE_DOWN = 10308,
    ID_RESET = 10309,
    ID_BOOK = 10310,
    ID_APPLY_DEFAULT = 10311,
    // A parameter page gets this id plus its kind index, so the ids that follow must stay free:
    // the 13 rows of the page table in CreateControls take 10320 to 10332.
    ID_FIRST_PAGE = 10320,
    ID_COPY_ANALYSIS = 10358
};

// Falls back to the toolkit's stock art when the named resource does not load, so a button keeps a
// picture even if the graphics lack its file.
wxBitmap Picture(VtPanel*, const char* name, const wxArtID& stock)
{
    wxBitmap bitmap = ImageLoader::LoadBitmapResource(name);
    return bitmap.IsOk() ? bitmap : wxArtProvider::GetBitmap(stock, wxART_BUTTON);
}

// The picture of a disabled button: its own file, or the enabled picture greyed where the
// graphics hold none.
wxBitmap DisabledPicture(const char* name, const wxBitmap& enabled)
{
    wxBitmap bitmap = ImageLoader::LoadBitmapResource(name);
    return bitmap.IsOk() ? bitmap : enabled.ConvertToDisabled();
}

// rfind with start position 0 can match at the very beginning alone, which makes this a prefix
// test without scanning the key. PTS_REMOVE_CO2 fails it although it is a dosing step, so
// PrepareStepParameters leaves that step's chemical untouched.
bool IsAdd(const std::string& key)
{
    return key.rfind("PTS_ADD", 0) == 0;
}

// A step key the kind table lacks, logged as an error of the page operation that met it (the
// handlers run inside a guard, where the compiler's function name would be the guard's lambda).
void LogUnknownKind(const char* operation, const std::string& key)
{
    wxLogger(wxLOG_Error, __FILE__, __LINE__, operation, wxLOG_COMPONENT)
        .Log("Unknown treatment type detected: %s.", wxString::FromUTF8(key));
}

} // namespace

// Registers the class with the toolkit's run-time type information, so it can be created by name;
// that needs a default constructor beside the one below.
wxIMPLEMENT_DYNAMIC_CLASS(VOZIPostTreatmentPanel, wxPanel);

// The page's own table: the two lists, the buttons and the two commands a parameter page sends up.
wxBEGIN_EVENT_TABLE(VOZIPostTreatmentPanel, VtPanel)
    EVT_LIST_ITEM_SELECTED(ID_SELECT_LIST, VOZIPostTreatmentPanel::OnTreatmentSelectListSelected)
    EVT_BUTTON(ID_ADD, VOZIPostTreatmentPanel::OnAddTreatmentClick)
    EVT_LIST_ITEM_SELECTED(ID_APPLY_LIST, VOZIPostTreatmentPanel::OnTreatmentApplyListSelected)
    EVT_BUTTON(ID_REMOVE, VOZIPostTreatmentPanel::OnRemoveTreatmentClick)
    EVT_BUTTON(ID_MOVE_UP, VOZIPostTreatmentPanel::OnMoveTreatmentUpClick)
    EVT_BUTTON(ID_MOVE_DOWN, VOZIPostTreatmentPanel::OnMoveTreatmentDownClick)
    EVT_BUTTON(ID_RESET, VOZIPostTreatmentPanel::OnResetTreatmentClick)
    EVT_BUTTON(ID_APPLY_DEFAULT, VOZIPostTreatmentPanel::OnApplyDefaultTreatmentClick)
    EVT_BUTTON(ID_COPY_ANALYSIS, VOZIPostTreatmentPanel::OnCopyWaterAnalysisClick)
    EVT_BUTTON(ID_TREATMENT_REPORT, VOZIPostTreatmentPanel::OnReportSelectionChanged)
    EVT_BUTTON(ID_TREATMENT_PARAMETER, VOZIPostTreatmentPanel::OnTreatmentParameterChanged)
wxEND_EVENT_TABLE()

// --- Page ----------------------------------------------------------------------------------------

VOZIPostTreatmentPanel::VOZIPostTreatmentPanel(VOZIProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString), m_project(project), m_notification(this, 5)
{
    // The status is raised to 4 but not lowered: a project at 2 goes to 4, one at 6 stays at 6.
    if (m_project->GetStatus() < 4)
        m_project->SetStatus(4);
    m_settings = VOZIProject::PostTreatmentLimits();
    m_treatments = m_project->InitializePostTreatment();
    // The design calculated just now has a product water (otherwise the call above threw).
    m_water = m_project->GetDesign()->GetResults().GetProduct();
    // The flags and the report count must match the loaded sequence before InitializeFromProject
    // selects a step, because PrepareStepParameters reads m_reportCount.
    ScanSequence();
    CreateControls();
    // The page's least size is its sizer's (the scrolled window's), so the window holding it can
    // give it less than the whole treatment editor.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Comes last because it fills the lists, enables buttons and selects a step, which needs the
    // controls that CreateControls makes.
    InitializeFromProject();
}

// First filling of the page. The default button and the offered steps are decided on the product
// water the constructor left in m_water, so both must be done before m_water is replaced further
// down.
void VOZIPostTreatmentPanel::InitializeFromProject()
{
    // Written as a negated comparison on purpose of its result for a value that is not a number:
    // such an index compares false, and the button is then enabled, where a plain "less than"
    // would disable it.
    m_applyDefaultButton->Enable(!(m_water.lsi >= m_settings.lsiTarget));
    FillTreatmentApplyList();
    FillTreatmentSelectList(IsFeedBlendAllowed());
    // From here on the page's water is the one after the stored sequence.
    m_water = m_project->LoadTreatmentWater(-2);
    // Passing false keeps a freshly opened page from announcing a change to other windows; the
    // waters are then put into the fields by SelectStep.
    UpdateUnits(false);
    SelectStep(0);
}

// Replaces the page's sequence with the one the project stored. Edits not yet stored are lost, and
// the scan must follow because the flags and the report count still describe the old sequence.
void VOZIPostTreatmentPanel::LoadTreatmentSequence()
{
    m_treatments = m_project->LoadTreatmentSteps();
    ScanSequence();
}

// Blending with feed water is offered as a treatment step while the pass itself does not blend its
// permeate, hence the negation.
bool VOZIPostTreatmentPanel::IsFeedBlendAllowed() const
{
    return !m_project->GetBool("pass/blending.perm", 1);
}

// Rebuilds what the page derives from the sequence: whether a split or a blend is open, where
// split and combination stand, and how many steps are reported. It starts from zero, so it can be
// repeated freely, and it must run after an insert, erase, swap or reload; otherwise
// EnableAddForSelectedRow and the limit of reported steps work with old values.
void VOZIPostTreatmentPanel::ScanSequence()
{
    m_hasSplit = m_hasBlend = m_blendOther = false;
    // -1 stands for "not in the sequence", as 0 is a real position.
    m_splitIndex = m_combineIndex = -1;
    m_reportCount = 0;
    for (std::size_t i = 0; i < m_treatments.size(); ++i) {
        const PostTreatmentStep& step = m_treatments[i];
        if (post_treatment::IsBlend(step.type)) {
            m_hasBlend = true;
            m_blendOther = step.type == "PTS_BLEND_OTHER";
        } else if (step.type == "PTS_SPLIT_PERM") {
            m_hasSplit = true;
            m_splitIndex = static_cast<int>(i);
        } else if (step.type == "PTS_COMBINE_PERM") {
            m_combineIndex = static_cast<int>(i);
        }
        m_reportCount += step.report ? 1 : 0;
    }
}

// One table ties a stream key to the page's members for it, so that creating, binding and showing
// a value need no code of their own per quantity. It holds pointers to members, not to objects,
// and can therefore be shared by several pages and built once on the first call. In the pairs,
// index 0 is the block before the step and index 1 the block after the sequence, the same numbers
// as Block::side.
const std::vector<VOZIPostTreatmentPanel::CompositionMembers>& VOZIPostTreatmentPanel::Composition()
{
    using P = VOZIPostTreatmentPanel;
// The macro pastes the name into member names: WITH_UNIT(Tds, "tds") yields m_beforeTdsLabel and
// m_afterTdsLabel, m_beforeTdsCtrl and m_afterTdsCtrl, and likewise the units and the values. A
// new quantity needs members that follow this pattern.
#define WITH_UNIT(Name, key)                                                                                   \
    CompositionMembers{key,                                                                                    \
                       {&P::m_before##Name##Label, &P::m_after##Name##Label},                                  \
                       {&P::m_before##Name##Ctrl, &P::m_after##Name##Ctrl},                                    \
                       {&P::m_before##Name##Unit, &P::m_after##Name##Unit},                                    \
                       {&P::m_before##Name, &P::m_after##Name}}
// For quantities without a unit text of their own. The unit pointers are null and must not be
// dereferenced; the ions share the unit texts above their columns instead.
#define NO_UNIT(Name, key)                                                                                     \
    CompositionMembers{key,                                                                                    \
                       {&P::m_before##Name##Label, &P::m_after##Name##Label},                                  \
                       {&P::m_before##Name##Ctrl, &P::m_after##Name##Ctrl},                                    \
                       {nullptr, nullptr},                                                                     \
                       {&P::m_before##Name, &P::m_after##Name}}
    static const std::vector<CompositionMembers> members = {
        WITH_UNIT(Tds, "tds"),
        WITH_UNIT(Cond, "cond"),
        WITH_UNIT(Cond25, "cond25"),
        WITH_UNIT(Temp, "temp"),
        NO_UNIT(Ph, "ph"),
        WITH_UNIT(Co2, "co2.mgl"),
        NO_UNIT(Lsi, "lsi.perm"),
        NO_UNIT(Ri, "ri.perm"),
        NO_UNIT(Ccpp, "ccpp.perm"),
        NO_UNIT(Na, "na.mgl"),
        NO_UNIT(Ba, "ba.mgl"),
        NO_UNIT(Cl, "cl.mgl"),
        NO_UNIT(F, "f.mgl"),
        NO_UNIT(Ca, "ca.mgl"),
        NO_UNIT(Nh4, "nh4.mgl"),
        NO_UNIT(So4, "so4.mgl"),
        NO_UNIT(Sio2, "sio2.mgl"),
        NO_UNIT(Mg, "mg.mgl"),
        NO_UNIT(Fe2, "fe2.mgl"),
        NO_UNIT(Co3, "co3.mgl"),
        NO_UNIT(B, "b.mgl"),
        NO_UNIT(K, "k.mgl"),
        NO_UNIT(Mn, "mn.mgl"),
        NO_UNIT(Hco3, "hco3.mgl"),
        NO_UNIT(Po4, "po4.mgl"),
        NO_UNIT(Sr, "sr.mgl"),
        NO_UNIT(No3, "no3.mgl"),
        NO_UNIT(Al, "al.mgl"),
        NO_UNIT(Br, "br.mgl"),
        NO_UNIT(As3, "as3.mgl"),
        NO_UNIT(As5, "as5.mgl"),
    };
#undef WITH_UNIT
#undef NO_UNIT
    return members;
}

// Looks a key up by linear search and throws for one the table lacks, so that a misspelt key stops
// the building of the page instead of leaving a field without a member behind it.
const VOZIPostTreatmentPanel::CompositionMembers& VOZIPostTreatmentPanel::CompositionOf(const std::string& key)
{
    for (const CompositionMembers& m : Composition())
        if (key == m.key)
            return m;
    throw std::logic_error("The post-treatment page shows no value stream/" + key + ".");
}

// Builds one framed water block and registers its parts: the controls in the members found through
// the composition table, the fields, units and translated labels in the block for later updates.
// The side of the block must be set and m_fieldWidth measured before the call. The fields stay
// without values until BindBlock and TransferDetailsToWindow have run.
wxSizer* VOZIPostTreatmentPanel::CreateBlock(wxWindow* parent, const char* title, const char* prefix, Block& block,
                                             bool copyButton)
{
    // Values, indices and ions side by side, divided by lines.
    auto* sizer = new wxStaticBoxSizer(wxHORIZONTAL, parent, Tr(title));
    const int side = block.side;
    (side ? m_waterAfterBox : m_waterBeforeBox) = sizer->GetStaticBox();
    // The untranslated title is kept beside the window, as Localize has to translate again from
    // the source text, not from the label shown.
    m_texts.emplace_back(sizer->GetStaticBox(), title);
    // The block's controls are the inner panel's, beside the box that frames them.
    wxWindow* box = parent;
    // Creates one read-only field, names it after prefix and key (for example "before.tds") and
    // stores it in the member for this side. BindBlock later takes the control from that member,
    // so a key bound there must have gone through here first.
    const auto field = [&](const char* key) {
        auto* f = new VtTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(m_fieldWidth, -1),
                                 wxTE_READONLY | wxTE_RIGHT | wxTE_RICH | wxTE_RICH2);
        f->SetName(wxString(prefix) + "." + key);
        block.fields.emplace_back(f, key);
        const CompositionMembers& members = CompositionOf(key);
        this->*members.ctrl[side] = f;
        // Fixed decimals; a negative value is marked, except for the indices, which may be.
        const std::string k(key);
        // Temperature gets 2 decimals, pH 1 and the rest 3, so a TDS of 250 reads 250.000 and a pH
        // of 7 reads 7.0.
        const int decimals = k == "temp" ? 2 : k == "ph" ? 1 : 3;
        const bool index = k == "lsi.perm" || k == "ri.perm" || k == "ccpp.perm";
        // The validator is given the address of the page's value member. TransferDetailsToWindow
        // writes the detail into that member first and then lets the validator put it into the
        // field.
        f->SetValidator(
            DoubleValidator(&(this->*members.value[side]), Fixed, decimals, index ? 0 : 1, 0.0, 999999.0, 0.0));
        return f;
    };
    // Adds one line of label, value and unit. The grid has three columns and fills them in order,
    // so a line must add exactly three items, or the lines below it shift sideways.
    const auto row = [&](wxFlexGridSizer* grid, const char* text, const char* key, const char* unitKey) {
        // The quantities are named in the user's language; the chemical symbols and the indices
        // read the same in every language.
        const std::string k(key);
        const bool translated = k == "tds" || k == "cond" || k == "temp";
        auto* label = new wxStaticText(box, wxID_STATIC, (translated ? Tr(text) : wxString(text)) + ":");
        this->*CompositionOf(key).label[side] = label;
        // Labels listed here are translated again by Localize; symbols such as pH or LSI are left
        // out because they do not change.
        if (translated)
            block.labels.emplace_back(label, text);
        // The copy button shares the first grid cell with the TDS label, which keeps the line at
        // three items. It appears in the block created with copyButton set, the one after the
        // final step, so the single member m_copyAnalysisButton is enough.
        if (copyButton && k == "tds") {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            auto* copy = new wxBitmapButton(box, ID_COPY_ANALYSIS, Picture(this, "/icons/i16/wa-copy.png", wxART_COPY));
            m_copyAnalysisButton = copy;
            copy->SetToolTip(Tr("Copy water analysis of final product"));
            m_tips.emplace_back(copy, "Copy water analysis of final product");
            line->Add(copy, 0, wxALIGN_CENTER_VERTICAL);
            // The stretching spacer pushes the label to the right edge, in line with the
            // right-aligned labels below it.
            line->Add(5, 5, 1);
            line->Add(label, 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(line, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        } else {
            grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        }
        grid->Add(field(key), 0, wxALIGN_CENTER | wxALL, 3);
        if (!unitKey[0]) {
            // A spacer takes the place of the missing unit and keeps the grid in step.
            grid->Add(5, 5);
            return;
        }
        auto* unit = new wxStaticText(box, wxID_STATIC, Unit(m_project, unitKey));
        this->*CompositionOf(key).unit[side] = unit;
        // The unit key is kept with the text so that UpdateUnits can ask for the unit again when
        // the unit system changes.
        block.units.emplace_back(unit, unitKey);
        grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    auto* first = new wxFlexGridSizer(3, 0, 0);
    row(first, "TDS", "tds", "mg/l");
    row(first, "Conductivity", "cond", "uS/cm");
    // The conductivity at 25 degrees is kept with the water, bound like the others, but not shown.
    {
        // The literal is split before the C because a hexadecimal escape takes in all hex digits
        // that follow: written in one piece, B0 and C would be read as a single, too large
        // character code. The same holds for the temperature unit below.
        auto* label = new wxStaticText(box, wxID_STATIC, Tr("Conductivity") + wxString::FromUTF8(" @ 25 \xC2\xB0" "C:"));
        block.cond25Label = label;
        wxWindow* value = field("cond25");
        auto* unit = new wxStaticText(box, wxID_STATIC, Unit(m_project, "uS/cm"));
        this->*CompositionOf("cond25").label[side] = label;
        this->*CompositionOf("cond25").unit[side] = unit;
        block.units.emplace_back(unit, "uS/cm");
        // Placed like the rows around it: label right, value centred, unit beside it.
        first->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        first->Add(value, 0, wxALIGN_CENTER | wxALL, 3);
        first->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        // Hidden items take no room in a sizer, so the line disappears from the grid while its
        // field is still filled with the others.
        for (wxWindow* w : std::initializer_list<wxWindow*>{label, value, unit})
            w->Hide();
    }
    row(first, "Temperature", "temp", "\xC2\xB0" "C");
    row(first, "pH", "ph", "");
    row(first, "CO2", "co2.mgl", "mg/l");
    sizer->Add(first, 0, wxALL, 3);
    sizer->Add(new wxStaticLine(box, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
               wxEXPAND | wxLEFT | wxRIGHT, 3);
    auto* indices = new wxFlexGridSizer(3, 0, 0);
    row(indices, "LSI", "lsi.perm", "");
    row(indices, "RI", "ri.perm", "");
    row(indices, "CCPP", "ccpp.perm", "");
    sizer->Add(indices, 0, wxALL, 3);
    sizer->Add(new wxStaticLine(box, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
               wxEXPAND | wxLEFT | wxRIGHT, 3);
    // Cations left, anions right, in mg/l.
    auto* ions = new wxFlexGridSizer(9, 3, 3);
    const char* const layout[][4] = {{"Na", "Ba", "Cl", "F"},    {"Ca", "NH4", "SO4", "SiO2"}, {"Mg", "Fe(II)", "CO3", "B"},
                                     {"K", "Mn", "HCO3", "PO4"}, {"Sr", "Al", "NO3", "Br"},    {"", "", "As(III)", "As(V)"}};
    // Derives the detail key from the symbol shown: "HCO3" becomes "hco3" by lower-casing, while
    // the symbols with an oxidation state in brackets have fixed names. The caller appends ".mgl".
    const auto keyOf = [](const std::string& label) -> std::string {
        if (label == "Fe(II)") return "fe2";
        if (label == "As(III)") return "as3";
        if (label == "As(V)") return "as5";
        std::string key;
        // The cast to unsigned char is required: std::tolower is undefined for negative values,
        // which a plain char may hold.
        for (char c : label)
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    };
    // The fields keep pointers into these strings for UpdateUnits-like passes over the block, so
    // the vector is filled once and must not grow or change afterwards. Its order is that of the
    // layout with the empty places left out, which the counter further down relies on.
    static std::vector<std::string> keys; // stable storage of the detail keys of the ion fields
    if (keys.empty())
        for (const auto& row : layout)
            for (const char* label : row)
                if (label[0])
                    keys.push_back(keyOf(label) + ".mgl");
    using P = VOZIPostTreatmentPanel;
    wxStaticText* P::* const ionUnits[2][4] = {
        {&P::m_beforeIonUnit1, &P::m_beforeIonUnit2, &P::m_beforeIonUnit3, &P::m_beforeIonUnit4},
        {&P::m_afterIonUnit1, &P::m_afterIonUnit2, &P::m_afterIonUnit3, &P::m_afterIonUnit4}};
    // The header line places a unit above the value columns 1, 3, 6 and 8 and spacers elsewhere;
    // header counts the four units from 0 to 3 to pick the matching member.
    for (int c = 0, header = 0; c < 9; ++c) {
        if (c == 1 || c == 3 || c == 6 || c == 8) {
            auto* unit = new wxStaticText(box, wxID_STATIC, Unit(m_project, "mg/l"));
            this->*ionUnits[side][header++] = unit;
            block.units.emplace_back(unit, "mg/l");
            ions->Add(unit, 0, wxALIGN_CENTER_HORIZONTAL);
        } else {
            ions->Add(5, 5);
        }
    }
    // Walks the stored keys in parallel with the layout. It advances once per real entry and not
    // for an empty one; otherwise the fields after a gap would show another ion's value.
    std::size_t next = 0;
    for (const auto& row : layout) {
        for (int c = 0; c < 4; ++c) {
            if (c == 2)
                ions->Add(5, 5);
            // An empty place still needs its two cells. In the last row they move As(III) and
            // As(V) under the anions.
            if (!row[c][0]) {
                ions->Add(5, 5);
                ions->Add(5, 5);
                continue;
            }
            auto* label = new wxStaticText(box, wxID_STATIC, wxString::FromUTF8(row[c]) + ":");
            this->*CompositionOf(keys[next]).label[side] = label;
            ions->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            // The key is advanced here, after the label line above has used the same entry.
            ions->Add(field(keys[next++].c_str()), 0, wxALIGN_CENTER);
        }
    }
    sizer->Add(ions, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);
    return sizer;
}

// Measures the texts with a temporary control, so the width follows the font and the current
// language; Localize calls it again for that reason. With a longest label of 150 pixels and an
// amount of 50, the list of offers gets 150 + 20 = 170 and the applied list 150 + 2 x 50 + 20 =
// 270, provided the split label is not longer.
int VOZIPostTreatmentPanel::GetTreatmentListWidth(bool forSelectList)
{
    // Room for the longest translated label and, in the applied list, its amount and unit.
    wxTextCtrl probe(this, wxID_ANY);
    int width = forSelectList ? probe.GetTextExtent(Tr("Split / Combine permeate")).x : 0;
    for (const char* label : post_treatment::kStepTable.labels)
        width = std::max(width, probe.GetTextExtent(Tr(label)).x);
    if (!forSelectList)
        width += 2 * probe.GetTextExtent("12345.12").x;
    probe.Hide();
    return width + 20;
}

// Builds the window tree once: notebook, page, scrolled window, inner panel and in it the two
// water blocks around the editor. The order matters in places: the field width is measured before
// the first block, the fields exist before they are bound, and the size hints are taken when the
// inner panel has its whole content.
void VOZIPostTreatmentPanel::CreateControls()
{
    {
        // The probe lives in its own scope and is destroyed before the real controls are added.
        wxTextCtrl probe(this, wxID_ANY);
        m_fieldWidth = probe.GetTextExtent("123456.123").x + 16;
        probe.Hide();
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_notebook = new wxNotebook(this, ID_NOTEBOOK);
    auto* notebookPage = new wxPanel(m_notebook, ID_NOTEBOOK_PAGE, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The page joins the notebook while still empty: the toolkit styles an added page's whole
    // content anew, so its controls are styled once, as they are made.
    gui_utils::KeepTheFocusOffAnEmptyPage(m_notebook, notebookPage);
    m_notebook->AddPage(notebookPage, Tr("Post-treatment"), false);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    notebookPage->SetSizer(pageSizer);
    auto* scrolledWindow = new wxScrolledWindow(notebookPage, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                                wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    scrolledWindow->SetScrollRate(1, 1);
    pageSizer->Add(scrolledWindow, 1, wxEXPAND);
    auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
    scrolledWindow->SetSizer(scrolledSizer);
    // The content sits on a panel of its own inside the scrolled window. Its least size can then
    // be measured separately, which FitScrolledContent does again after a change of texts or
    // units.
    auto* scrolled = new wxPanel(scrolledWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_page = notebookPage;
    m_scrolled = scrolledWindow;
    m_inner = scrolled;
    scrolledSizer->Add(scrolled, 0, wxEXPAND | wxALL, 3);
    auto* column = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(column);

    column->Add(CreateBlock(scrolled, "Water composition before selected treatment step", "before", m_before, false), 0,
                wxEXPAND | wxALL, 3);

    // Four columns: the steps to choose, the add buttons, the applied sequence, the parameter.
    auto* editorBox = new wxStaticBoxSizer(wxHORIZONTAL, scrolled, Tr("Water treatment"));
    m_waterTreatmentBox = editorBox->GetStaticBox();
    m_texts.emplace_back(m_waterTreatmentBox, "Water treatment");
    wxSizer* editor = editorBox;
    // The editor's controls are the inner panel's, beside the box that frames them.
    wxWindow* box = scrolled;
    wxFont bold = box->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    // Creates a bold heading and registers it for translation. Localize adds a colon to the
    // registered texts except for static boxes and "Parameter for treatment step", so another
    // heading made without a colon needs an exception there too.
    const auto heading = [&](const char* text, bool colon) {
        auto* label = new wxStaticText(box, wxID_STATIC, Tr(text) + (colon ? ":" : ""));
        label->SetFont(bold);
        m_texts.emplace_back(label, text);
        return label;
    };
    auto* selectColumn = new wxBoxSizer(wxVERTICAL);
    m_selectStepLabel = heading("Select treatment step", true);
    // The list is in report mode without headers and allows one selected row, as the handlers work
    // with a single chosen offer.
    selectColumn->Add(m_selectStepLabel);
    m_selectList = new wxListCtrl(box, ID_SELECT_LIST, wxDefaultPosition, wxSize(GetTreatmentListWidth(true), -1),
                                  wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    selectColumn->Add(m_selectList, 1, wxEXPAND | wxALL, 3);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(5, 10);
    m_applyDefaultButton = new wxBitmapButton(box, ID_APPLY_DEFAULT, Picture(this, "/icons/i16/gear_in.png", wxART_EXECUTABLE_FILE));
    m_applyDefaultButton->SetToolTip(Tr("Apply default post-treatment"));
    m_tips.emplace_back(m_applyDefaultButton, "Apply default post-treatment");
    buttons->Add(m_applyDefaultButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    buttons->Add(5, 5, 1);
    m_addButton = new wxBitmapButton(box, ID_ADD, Picture(this, "/icons/i16/stock_right16.png", wxART_GO_FORWARD));
    m_addButton->SetBitmapDisabled(DisabledPicture("/icons/i16/stock_right16-grey.png", m_addButton->GetBitmap()));
    m_addButton->SetToolTip(Tr("Add selected treatment step to treatment sequence"));
    m_tips.emplace_back(m_addButton, "Add selected treatment step to treatment sequence");
    buttons->Add(m_addButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    buttons->Add(5, 5, 1);
    buttons->Add(5, 30);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(selectColumn, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    lists->Add(buttons, 0, wxEXPAND | wxALL, 5);
    auto* applyColumn = new wxBoxSizer(wxVERTICAL);
    m_appliedSequenceLabel = heading("Applied treatment sequence", true);
    applyColumn->Add(m_appliedSequenceLabel);
    m_applyList = new wxListCtrl(box, ID_APPLY_LIST, wxDefaultPosition, wxSize(GetTreatmentListWidth(false), -1),
                                 wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    applyColumn->Add(m_applyList, 1, wxEXPAND | wxALL, 3);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    // Each row names the member to fill by its address, followed by id, pictures, stock art and
    // tooltip, so the four buttons are made by one loop in the order shown.
    const std::tuple<wxBitmapButton**, int, const char*, const char*, wxArtID, const char*> toolRows[] = {
        {&m_removeButton, ID_REMOVE, "/icons/i16/list-remove.png", "/icons/i16/list-remove-dis.png", wxART_MINUS,
         "Remove selected treatment"},
        {&m_moveUpButton, ID_MOVE_UP, "/icons/i16/stock_up16.png", "/icons/i16/stock_up16-grey.png", wxART_GO_UP,
         "Move selected treatment up"},
        {&m_moveDownButton, ID_MOVE_DOWN, "/icons/i16/stock_down16.png", "/icons/i16/stock_down16-grey.png",
         wxART_GO_DOWN, "Move selected treatment down"},
        {&m_resetButton, ID_RESET, "/icons/i16/delete.xpm", "/icons/i16/delete-dis.png", wxART_DELETE,
         "Reset treatment sequence"}};
    for (const auto& [member, id, bitmap, disabled, stock, tip] : toolRows) {
        *member = new wxBitmapButton(box, id, Picture(this, bitmap, stock));
        (*member)->SetBitmapDisabled(DisabledPicture(disabled, (*member)->GetBitmap()));
        (*member)->SetToolTip(Tr(tip));
        m_tips.emplace_back(*member, tip);
        tools->Add(*member, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        // Stretching spacers after "remove" and "move down" split the tools into three groups:
        // remove, the two arrows, reset.
        if (id == ID_REMOVE || id == ID_MOVE_DOWN)
            tools->Add(5, 5, 1);
    }
    applyColumn->Add(tools, 0, wxEXPAND | wxALL, 3);
    lists->Add(applyColumn, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    editor->Add(lists, 0, wxEXPAND);

    auto* parameter = new wxBoxSizer(wxVERTICAL);
    m_parameterLabel = heading("Parameter for treatment step", false);
    parameter->Add(m_parameterLabel, 0, wxALIGN_CENTER_HORIZONTAL);
    // The book holds one page per kind of step, and the index of a page is the kind index. Steps
    // of the same kind share a page, which is why it is loaded anew whenever a step is selected.
    m_parameterBook = new VOZITreatmentBook(box, ID_BOOK);
    using K = VOZIChemicalTreatmentPanel;
    const char* dose = "Specify amount of chemical to be added!";
    const char* blend = "Specify flow rate of the water to be blended with the permeate!";
    struct PageRow
    {
        K::Kind kind;
        const char* hint;
        std::vector<const char*> items;
        const char* unit;
    };
    // The rows must stand in the order of KindIndex, because a step's page is found by that
    // number. The permeate and the combination have nothing to enter and get the kind None. A kind
    // added to the step table needs its row here and its member in byStep below.
    const PageRow pages[post_treatment::kKindCount] = {
        {K::None, "", {}, ""},
        {K::Fraction, "Specify fraction of permeate to be treated!", {"Fraction"}, "%"},
        {K::None, "", {}, ""},
        {K::BlendFeed, blend, {"Feed water"}, "m3/h"},
        {K::BlendOther, blend, {"Other water"}, "m3/h"},
        {K::Chemical, dose, {"CO2"}, "mg/l"},
        {K::Chemical, "Specify target concentration!", {"CO2"}, "mg/l"},
        {K::Chemical, "Select acid and specify amount to be added!", {"HCl", "H2SO4"}, "mg/l"},
        {K::Chemical, dose, {"NaOH"}, "mg/l"},
        {K::Chemical, dose, {"Ca(OH)2"}, "mg/l"},
        {K::Chemical, dose, {"CaCO3"}, "mg/l"},
        {K::Chemical, dose, {"CaCl2"}, "mg/l"},
        {K::Chemical, dose, {"NaHCO3"}, "mg/l"}};
    for (int k = 0; k < post_treatment::kKindCount; ++k) {
        // The page is appended to m_pages in the same pass that adds it to the book, so both use
        // the same index.
        auto* page = new K(pages[k].kind, pages[k].hint, TextList(pages[k].items), pages[k].unit, m_project,
                           m_parameterBook, ID_FIRST_PAGE + k, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
        m_parameterBook->AddPage(page, Tr(post_treatment::KindLabel(k)));
        m_pages.push_back(page);
    }
    // Gives the pages their named members, again in kind order. An entry left out would be a null
    // pointer, and the loop below writes through it.
    VOZIChemicalTreatmentPanel** const byStep[post_treatment::kKindCount] = {
        &m_permeatePanel, &m_splitPermeatePanel, &m_combinePermeatePanel, &m_blendFeedPanel, &m_blendOtherPanel,
        &m_addCo2Panel,   &m_removeCo2Panel,     &m_addAcidPanel,         &m_addNaohPanel,   &m_addCaoh2Panel,
        &m_addCaco3Panel, &m_addCacl2Panel,      &m_addNahco3Panel};
    for (int k = 0; k < post_treatment::kKindCount; ++k)
        *byStep[k] = m_pages[static_cast<size_t>(k)];
    parameter->Add(m_parameterBook, 0, wxEXPAND | wxALL, 3);
    editor->Add(parameter, 0, wxEXPAND);
    column->Add(editorBox, 0, wxEXPAND | wxALL, 3);

    column->Add(CreateBlock(scrolled, "Water composition after final treatment step", "after", m_after, true), 0,
                wxEXPAND | wxALL, 3);
    // Binds the upper block to treatment -1, where SelectStep stores the water entering the
    // selected step, and the lower one to -2, the water after the sequence. Both blocks must have
    // been created, as the bindings take the controls made there.
    BindBlock(m_before, -1);
    BindBlock(m_after, -2);
    TransferDetailsToWindow();
    top->Add(m_notebook, 1, wxEXPAND | wxLEFT, 3);
    // The inner panel gets its least size from its sizer first; from that the scrolled window then
    // works out the area to scroll.
    column->SetSizeHints(scrolled);
    scrolledWindow->FitInside();

    gui_utils::HandOnTheFocusOfAFilledPage(notebookPage);
}

// Writes label, amount and unit of one step into an existing row. The amount is kept in the step's
// own unit and converted for display alone, so a change of the unit system needs a new filling of
// the list but no change of the sequence.
void VOZIPostTreatmentPanel::SetRow(long row, const PostTreatmentStep& step)
{
    const int kind = post_treatment::KindIndex(step.type);
    m_applyList->SetItem(row, 0, Tr(post_treatment::KindLabel(std::max(kind, 0))));
    // These two steps carry no amount, so their cells are emptied instead of showing 0.00.
    if (step.type == "PTS_PERMEATE" || step.type == "PTS_COMBINE_PERM") {
        m_applyList->SetItem(row, 1, wxString());
        m_applyList->SetItem(row, 2, wxString());
        return;
    }
    const std::string system = System(m_project);
    m_applyList->SetItem(row, 1, wxString::Format("%.2f", UnitSystemManager::FromISO(step.unit, system, step.amount)));
    // An empty unit or "-" marks a figure without a unit; the unit manager is not asked for those.
    m_applyList->SetItem(row, 2,
                         step.unit.empty() || step.unit == "-"
                             ? wxString()
                             : wxString::FromUTF8(UnitSystemManager::GetUnit(step.unit, system, true)));
}

// Rebuilds the applied list from m_treatments. Rows and steps are numbered differently as soon as
// a step of unknown kind is left out: with permeate, unknown, NaOH the list has rows 0 and 1, and
// row 1 is step 2. Use RowOfStep and StepOfRow to go from one to the other.
void VOZIPostTreatmentPanel::FillTreatmentApplyList()
{
    // While this is set, selection events of the list are ignored; otherwise filling it could
    // select a step and mark the project as changed.
    m_updating = true;
    m_applyKeys.clear();
    // ClearAll removes the columns together with the rows, so the columns are inserted again.
    m_applyList->ClearAll();
    m_applyList->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
    m_applyList->InsertColumn(1, wxString(), wxLIST_FORMAT_RIGHT);
    m_applyList->InsertColumn(2, wxString(), wxLIST_FORMAT_LEFT);
    // A step of a kind this program does not know stays in the sequence without a row.
    for (const PostTreatmentStep& step : m_treatments) {
        if (post_treatment::KindIndex(step.type) < 0) {
            LogUnknownKind("FillTreatmentApplyList", step.type);
            continue;
        }
        m_applyKeys.Add(wxString::FromUTF8(step.type));
        SetRow(m_applyList->InsertItem(m_applyList->GetItemCount(), wxString()), step);
    }
    // The columns are fitted to their content, which has to be in place by now.
    m_applyList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_applyList->SetColumnWidth(1, wxLIST_AUTOSIZE);
    m_updating = false;
}

// Returns the kind key of a step through its list row, or an empty string when the step is out of
// range or has no row. The callers pass the result to KindIndex and stop if that does not know it.
std::string VOZIPostTreatmentPanel::ApplyKeyOfStep(int step) const
{
    const long row = IsListed(step) ? RowOfStep(step) : -1;
    return row >= 0 && row < static_cast<long>(m_applyKeys.size()) ? m_applyKeys[static_cast<size_t>(row)].utf8_string()
                                                                     : std::string();
}

// Tests the range before it reads the step, so it may be called with an index outside the
// sequence, such as -1.
bool VOZIPostTreatmentPanel::IsListed(int step) const
{
    return step >= 0 && step < static_cast<int>(m_treatments.size()) &&
           post_treatment::KindIndex(m_treatments[static_cast<size_t>(step)].type) >= 0;
}

// Counts the listed steps above the given one. The step itself is not checked: for one without a
// row the result is the row of the next listed step, so test IsListed first where that matters.
long VOZIPostTreatmentPanel::RowOfStep(int step) const
{
    long row = 0;
    for (int i = 0; i < step && i < static_cast<int>(m_treatments.size()); ++i)
        row += IsListed(i) ? 1 : 0;
    return row;
}

// The reverse of RowOfStep; -1 when the list has no such row.
int VOZIPostTreatmentPanel::StepOfRow(long row) const
{
    // The row is counted down on listed steps alone, since the second test is not evaluated for
    // the others. With permeate, unknown, NaOH and row 1: step 0 lowers it to 0, step 1 is passed
    // over, step 2 meets 0 and is returned.
    for (int i = 0; i < static_cast<int>(m_treatments.size()); ++i)
        if (IsListed(i) && row-- == 0)
            return i;
    return -1;
}

// Finds the nearest listed step above (-1) or below (1) the given one, which itself is not
// considered, and returns -1 when there is none. The direction must not be 0, as the loop would
// then not advance.
int VOZIPostTreatmentPanel::NextListed(int step, int direction) const
{
    for (int i = step + direction; i >= 0 && i < static_cast<int>(m_treatments.size()); i += direction)
        if (IsListed(i))
            return i;
    return -1;
}

// Offers the steps that make sense for the water in m_water. The keys are kept in parallel with
// the rows, separators included, so a row number can be used directly as an index into
// m_selectKeys.
void VOZIPostTreatmentPanel::FillTreatmentSelectList(bool blendAllowed)
{
    // Both bicarbonate and carbon dioxide must be present for the carbonate-dependent dosings.
    // Without them the list shrinks to split, blend with feed water if allowed, one separator and
    // CaCl2.
    const bool chemicals = m_water.meql.hco3.value > 0.0 && m_water.meql.co2.value > 0.0;
    struct Offer
    {
        const char* label;
        const char* key;
        bool shown;
    };
    const Offer offers[] = {{"Split / Combine permeate", "PTS_SPLIT_PERM", true},
                            {"Blend with feed water", "PTS_BLEND_FEED", blendAllowed},
                            {nullptr, "PTS_NONE", true},
                            {"Add CO2", "PTS_ADD_CO2", chemicals},
                            {"Remove CO2", "PTS_REMOVE_CO2", chemicals},
                            {nullptr, "PTS_NONE", chemicals},
                            {"Add HCl or H2SO4", "PTS_ADD_ACID", chemicals},
                            {"Add NaOH", "PTS_ADD_NAOH", chemicals},
                            {nullptr, "PTS_NONE", chemicals},
                            {"Add Ca(OH)2", "PTS_ADD_CAOH2", chemicals},
                            {"Add CaCO3", "PTS_ADD_CACO3", chemicals},
                            {"Add CaCl2", "PTS_ADD_CACL2", true},
                            {"Add NaHCO3", "PTS_ADD_NAHCO3", chemicals}};
    m_selectList->ClearAll();
    m_selectList->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
    m_selectKeys.clear();
    for (const Offer& offer : offers) {
        if (!offer.shown)
            continue;
        m_selectList->InsertItem(m_selectList->GetItemCount(),
                                 offer.label ? Tr(offer.label) : wxString("-------------------------"));
        m_selectKeys.Add(offer.key);
    }
    m_selectList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    // The rebuilt list has no chosen row, so the old index would point to some other offer; Add
    // stays disabled until a new choice is made. Localize saves the index before the call and
    // restores it afterwards.
    m_selectIndex = -1;
    m_addButton->Enable(false);
}

// Loads the parameter page of a step: chemical, amount with its range, and the report box. It may
// also change the step, namely the chemical of a new one and the report mark of the last one. It
// must run before Recalculate, which takes the amount back from this page; without it the step
// would receive what another step of the same kind left there.
void VOZIPostTreatmentPanel::PrepareStepParameters(int index, bool isNew)
{
    PostTreatmentStep& step = m_treatments.at(static_cast<size_t>(index));
    // A step of unknown kind has no page and is left as it is.
    const int kind = post_treatment::KindIndex(step.type);
    if (kind < 0)
        return;
    VOZIChemicalTreatmentPanel* page = m_pages[static_cast<size_t>(kind)];
    // The water stored under a step's number is the one leaving it, so step 3 is entered by water
    // 2. The permeate has nothing above it and uses water 0 itself.
    const Liquid entering = m_project->LoadTreatmentWater(std::max(index - 1, 0));
    if (IsAdd(step.type)) {
        // A step's acid is sulfuric or hydrochloric as the calculation reads it: any other
        // chemical is dosed as the page's first one, which the page then shows.
        if (isNew)
            step.chemical = page->SelectFirstChemical();
        else if (step.chemical == "hcl" || step.chemical == "h2so4")
            page->SetChemical(step.chemical);
        else
            page->SelectFirstChemical();
    }
    // A blend is limited by the other water's flow, which the project works out from this one
    // step; for other kinds the flow is passed as 0.
    const double blendFlow = post_treatment::IsBlend(step.type) ? m_project->BlendWater({step}).flowRate : 0.0;
    const post_treatment::ParameterRange range = post_treatment::PrepareStep(step, entering, blendFlow, m_settings, isNew);
    // Only a dose has a range from the entering water; a split keeps its slider's 1 to 99 %,
    // a blend is typed.
    if (post_treatment::IsBlend(step.type)) {
        page->SetFlows(entering.flowRate, step.amount);
    } else if (step.type == "PTS_SPLIT_PERM") {
        page->SetFraction(step.amount);
    } else if (post_treatment::IsDosing(step.type)) {
        page->SetDoseRange(range.lower, range.upper);
        page->SetDose(step.amount);
    }
    // The last step is always reported; at five reported steps only a reported step's box is free.
    const bool last = index > 0 && NextListed(index, 1) < 0;
    if (last && !step.report) {
        step.report = true;
        post_treatment::AddReportSelection(m_treatments, m_reportCount);
    }
    // The first argument ticks the box, the second enables it. With five steps reported, an
    // unreported step's box is locked, while a reported step in the middle can still be unticked
    // and so frees a place; the last step's box stays ticked and locked.
    page->SetIncludeInReport(step.report, !last && (step.report || m_reportCount < 5));
}

// The permeate at step 0 is fixed: it can be neither removed nor moved, and nothing can be moved
// above it.
void VOZIPostTreatmentPanel::UpdateButtons()
{
    const int n = static_cast<int>(m_treatments.size());
    const int k = m_applyIndex;
    m_removeButton->Enable(k != 0);
    // Row 0 is the permeate and row 1 is already directly below it, so moving up starts with row
    // 2. Rows are compared instead of steps because a step without a row may lie between them.
    m_moveUpButton->Enable(RowOfStep(k) > 1);
    m_moveDownButton->Enable(k > 0 && NextListed(k, 1) >= 0);
    m_resetButton->Enable(n > 1);
}

// Turns the book to the page of a step; an unknown kind falls back to page 0, the empty page of
// the permeate.
void VOZIPostTreatmentPanel::ShowStepPage(int index)
{
    const int kind = post_treatment::KindIndex(m_treatments.at(static_cast<size_t>(index)).type);
    m_parameterBook->ChangeSelection(static_cast<size_t>(std::max(0, kind)));
}

// Makes a step the current one and brings its parameter page, the buttons, the list and the water
// blocks into line with it. An index outside the sequence is ignored. It does not mark the project
// as changed; the handlers do that where it is wanted.
void VOZIPostTreatmentPanel::SelectStep(int index)
{
    const int n = static_cast<int>(m_treatments.size());
    if (index < 0 || index >= n)
        return;
    m_applyIndex = index;
    const int kind = post_treatment::KindIndex(m_treatments[static_cast<size_t>(index)].type);
    if (kind >= 0)
        m_parameterBook->ChangeSelection(static_cast<size_t>(kind));
    PrepareStepParameters(index, false);
    // Stores the entering water under -1, to which the upper block is bound. This must happen
    // before the transfer at the end, or the block would show the water of the step selected
    // before.
    m_project->SaveTreatmentWater(m_project->LoadTreatmentWater(std::max(index - 1, 0)), -1);
    UpdateButtons();
    // Setting the row's state raises the same event as a click. Without the flag the list's
    // handler would call SelectStep again and mark the project as changed.
    m_updating = true;
    m_applyList->SetItemState(RowOfStep(index), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_updating = false;
    TransferDetailsToWindow();
}

// Takes the parameter from the selected step's page, has the project apply the sequence from that
// step and shows the result. The page must hold this step's values when it is called, either typed
// by the user or loaded by PrepareStepParameters.
void VOZIPostTreatmentPanel::Recalculate()
{
    wxBusyCursor busy;
    // The lists, the parameter page and the water blocks are repainted once, after the change.
    wxWindowUpdateLocker freeze(this);
    PostTreatmentStep& step = m_treatments.at(static_cast<size_t>(m_applyIndex));
    VOZIChemicalTreatmentPanel* page = m_pages[static_cast<size_t>(std::max(0, post_treatment::KindIndex(step.type)))];
    if (post_treatment::IsDosing(step.type)) {
        // A page whose choice was never set (the CO2 removal's) holds no key: the step keeps
        // the chemical it was made with.
        if (const std::string chemical = page->GetChemical(); !chemical.empty())
            step.chemical = chemical;
        step.amount = page->GetDose();
    } else if (post_treatment::IsBlend(step.type)) {
        step.amount = page->GetFeedFlow();
    } else if (step.type == "PTS_SPLIT_PERM") {
        step.amount = page->GetFraction();
    }
    // The doses below were chosen for a water that no longer arrives there, so they start again
    // before the sequence is applied.
    post_treatment::ResetDosingAmountsAfter(m_treatments, static_cast<size_t>(m_applyIndex));
    m_project->ApplyTreatmentSequence(m_treatments, m_applyIndex);
    // Runs after the calculation because amounts further down may have changed too. The new list
    // has no selection; SelectStep sets it and loads the waters just stored.
    FillTreatmentApplyList();
    SelectStep(m_applyIndex);
    Changed();
}

// Marks the project as changed before the notification goes out, so a receiver that asks the
// project already finds it changed.
void VOZIPostTreatmentPanel::Changed()
{
    m_project->SetChanged(true);
    m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
}

void VOZIPostTreatmentPanel::OnTreatmentSelectListSelected(wxListEvent& event)
{
    // The handlers' work runs in a lambda inside the guard; a return in it leaves the lambda, not
    // the handler around it.
    gui_utils::GuardHandler("post-treatment step choice", [&] {
        const long k = event.GetIndex();
        if (k < 0 || k >= static_cast<long>(m_selectKeys.size())) {
            event.Skip();
            return;
        }
        // The choice is merely remembered; the sequence stays as it is until Add is pressed.
        m_selectIndex = static_cast<int>(k);
        EnableAddForSelectedRow();
    });
}

void VOZIPostTreatmentPanel::EnableAddForSelectedRow()
{
    // The one rule of the add button, whatever changed the sequence or the chosen offer: a split
    // or a blend only while none is open (one of them per sequence), a separator never, any
    // other kind only while the sequence holds fewer than 21 entries.
    bool enable = false;
    if (m_selectIndex >= 0 && m_selectIndex < static_cast<int>(m_selectKeys.size())) {
        const std::string key = m_selectKeys[static_cast<size_t>(m_selectIndex)].utf8_string();
        // Split and blend exclude one another as well: one of either kind blocks both.
        if (key == "PTS_SPLIT_PERM" || post_treatment::IsBlend(key))
            enable = !m_hasSplit && !m_hasBlend;
        else if (key.rfind("PTS_NONE", 0) != 0)
            enable = m_treatments.size() < 21;
    }
    m_addButton->Enable(enable);
}

void VOZIPostTreatmentPanel::OnTreatmentApplyListSelected(wxListEvent& event)
{
    // Set while the page itself fills the list or selects a row, so what follows is reached by the
    // user's own choice.
    if (m_updating)
        return;
    gui_utils::GuardHandler("post-treatment sequence choice", [&] {
        const int k = StepOfRow(event.GetIndex());
        if (k < 0) {
            event.Skip();
            return;
        }
        // The buttons and the parameter page are repainted once.
        wxWindowUpdateLocker freeze(this);
        // Choosing a step stores the water entering it, which the parameter page shows.
        SelectStep(k);
        // Selecting a step writes the water stored under -1 into the project, hence the mark,
        // although the sequence is the same.
        m_project->SetChanged(true);
    });
}

void VOZIPostTreatmentPanel::OnAddTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment add", [&] {
        // The lists and the parameter page are repainted once, after the change.
        wxWindowUpdateLocker freeze(this);
        // Without a chosen offer the button is left to the windows above.
        if (m_selectIndex < 0 || m_selectIndex >= static_cast<int>(m_selectKeys.size()) || m_applyIndex < 0 ||
            m_applyIndex >= static_cast<int>(m_treatments.size())) {
            event.Skip();
            return;
        }
        const std::string key = m_selectKeys[static_cast<size_t>(m_selectIndex)].utf8_string();
        const int kind = post_treatment::KindIndex(key);
        if (kind < 0) {
            LogUnknownKind("OnAddTreatmentClick", key);
            return;
        }
        // The new step goes below the selected one; a split's combination closes the sequence.
        const int at = m_applyIndex + 1;
        PostTreatmentStep step;
        step.type = key;
        step.unit = post_treatment::IsBlend(key) ? "m3/h" : (key == "PTS_SPLIT_PERM" ? "%" : "mg/l");
        // A split is not reported when added; its result shows in the combination, which is.
        step.report = key != "PTS_SPLIT_PERM";
        // The sequence receives a copy of the step. PrepareStepParameters therefore works on the
        // entry in the vector, not on this local one.
        m_treatments.insert(m_treatments.begin() + at, step);
        if (step.report)
            post_treatment::AddReportSelection(m_treatments, m_reportCount);
        if (key == "PTS_SPLIT_PERM") {
            PostTreatmentStep combine;
            combine.type = "PTS_COMBINE_PERM";
            combine.unit = "-";
            combine.report = true;
            // Appended at the end, not below the split, so the steps already under the insertion
            // point come to lie between the two. With permeate and NaOH and the permeate selected,
            // the result is permeate, split, NaOH, combination.
            m_treatments.push_back(combine);
            post_treatment::AddReportSelection(m_treatments, m_reportCount);
        }
        // Must precede the next calls: the parameter page needs the report count, and the add rule
        // needs to see the new split or blend.
        ScanSequence();
        m_applyIndex = at;
        m_parameterBook->ChangeSelection(static_cast<size_t>(kind));
        PrepareStepParameters(at, true);
        // Another step of the same kind may follow as the add rule has it.
        EnableAddForSelectedRow();
        Recalculate();
    });
}

void VOZIPostTreatmentPanel::OnApplyDefaultTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment default", [&] {
        // Declined, the sequence stays and the button is left to the windows above.
        if (m_treatments.size() > 1 &&
            gui_utils::ShowMessage(Tr("Do you really want to reset the custom treatment and to apply the default "
                                      "treatment?"),
                                   Tr("Default post-treatment"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                                   this) != wxYES) {
            event.Skip();
            return;
        }
        wxBusyCursor busy;
        const Liquid start = m_project->LoadTreatmentWater(0);
        // A false result leads to the advice on the pH; the sequence as ApplyDefault left it is
        // still applied and shown below.
        if (!post_treatment::ApplyDefault(m_treatments, start, m_settings, m_reportCount))
            gui_utils::ShowMessage(Tr("Permeate pH above potable water limit. pH reduction is recommended."),
                                   Tr("Default post-treatment"), wxOK | wxICON_INFORMATION, this);
        ScanSequence();
        EnableAddForSelectedRow();
        // The last step is selected. The sequence is applied directly instead of through
        // Recalculate, which would overwrite that step's amount with whatever its parameter page
        // still holds.
        m_applyIndex = static_cast<int>(m_treatments.size()) - 1;
        m_project->ApplyTreatmentSequence(m_treatments, m_applyIndex);
        FillTreatmentApplyList();
        SelectStep(m_applyIndex);
        Changed();
    });
}

void VOZIPostTreatmentPanel::OnRemoveTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment remove", [&] {
        wxWindowUpdateLocker freeze(this);
        const int i = m_applyIndex;
        // Step 0 is the permeate, which has to remain in the sequence.
        if (i <= 0 || i >= static_cast<int>(m_treatments.size())) {
            event.Skip();
            return;
        }
        const std::string type = ApplyKeyOfStep(i);
        if (post_treatment::KindIndex(type) < 0) {
            LogUnknownKind("OnRemoveTreatmentClick", type);
            return;
        }
        // A split and its combination go together; the step above the first of them is selected.
        const char* partner = type == "PTS_SPLIT_PERM" ? "PTS_COMBINE_PERM"
                              : type == "PTS_COMBINE_PERM" ? "PTS_SPLIT_PERM"
                                                           : nullptr;
        // Holds the upper position of the pair. For permeate, split, NaOH, combination, removing
        // the combination starts with 3 and finds the split at 1, so first is 1 and step 0 is
        // selected afterwards, whichever of the two was removed.
        int first = i;
        if (partner)
            for (int j = 1; j < static_cast<int>(m_treatments.size()); ++j)
                if (m_treatments[static_cast<size_t>(j)].type == partner)
                    first = std::min(first, j);
        // The selected step goes by its index, then the partner by its type. The second search
        // begins behind the permeate and does not depend on positions the first erase has shifted.
        m_treatments.erase(m_treatments.begin() + i);
        if (partner)
            m_treatments.erase(std::remove_if(m_treatments.begin() + 1, m_treatments.end(),
                                              [&](const PostTreatmentStep& s) { return s.type == partner; }),
                               m_treatments.end());
        ScanSequence();
        EnableAddForSelectedRow();
        m_applyIndex = std::clamp(first - 1, 0, static_cast<int>(m_treatments.size()) - 1);
        // If the step above has no row, the next listed one further up is taken, at worst the
        // permeate.
        if (!IsListed(m_applyIndex))
            m_applyIndex = std::max(NextListed(m_applyIndex, -1), 0);
        // The steps below the selected one now treat another water: their doses start again
        // from 0, as after any change above them.
        ShowStepPage(m_applyIndex);
        // The newly selected step's values must be on its page before Recalculate reads them back;
        // otherwise removing a step could alter the amount of the one above it.
        PrepareStepParameters(m_applyIndex, false);
        Recalculate();
    });
}

void VOZIPostTreatmentPanel::OnMoveTreatmentUpClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment move up", [&] {
        wxWindowUpdateLocker freeze(this);
        // The step changes places with the listed step above it (a step without a row stays).
        const int i = m_applyIndex;
        const int j = NextListed(i, -1);
        // Besides the range, j < 1 keeps the permeate in first place: a step whose next listed
        // neighbour above is step 0 cannot move.
        if (i <= 1 || i >= static_cast<int>(m_treatments.size()) || j < 1) {
            event.Skip();
            return;
        }
        if (const std::string type = ApplyKeyOfStep(i);
            post_treatment::KindIndex(type) < 0) {
            LogUnknownKind("OnMoveTreatmentUpClick", type);
            return;
        }
        // A split stays before its combination.
        if (m_treatments[static_cast<size_t>(i)].type == "PTS_COMBINE_PERM" &&
            m_treatments[static_cast<size_t>(j)].type == "PTS_SPLIT_PERM")
            return;
        // The two steps trade places directly even if they are not neighbours. With NaOH at 1, an
        // unknown kind at 2 and CaCl2 at 3, CaCl2 moves to 1, NaOH to 3, and the unknown step
        // stays at 2.
        std::swap(m_treatments[static_cast<size_t>(i)], m_treatments[static_cast<size_t>(j)]);
        // The split and combination indices follow the moved step.
        ScanSequence();
        // The selection follows the moved step, so pressing the button again moves the same step
        // further.
        m_applyIndex = j;
        ShowStepPage(j);
        PrepareStepParameters(m_applyIndex, false);
        Recalculate();
    });
}

void VOZIPostTreatmentPanel::OnMoveTreatmentDownClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment move down", [&] {
        wxWindowUpdateLocker freeze(this);
        const int i = m_applyIndex;
        const int j = NextListed(i, 1);
        // NextListed returns -1 at the end of the sequence, which covers the upper limit; the
        // permeate is excluded by i <= 0.
        if (i <= 0 || j < 0) {
            event.Skip();
            return;
        }
        if (const std::string type = ApplyKeyOfStep(i);
            post_treatment::KindIndex(type) < 0) {
            LogUnknownKind("OnMoveTreatmentDownClick", type);
            return;
        }
        // Checking the direct neighbour is enough to keep the split above its combination, as a
        // move passes one listed step at a time.
        if (m_treatments[static_cast<size_t>(i)].type == "PTS_SPLIT_PERM" &&
            m_treatments[static_cast<size_t>(j)].type == "PTS_COMBINE_PERM")
            return;
        std::swap(m_treatments[static_cast<size_t>(i)], m_treatments[static_cast<size_t>(j)]);
        // The split and combination indices follow the moved step.
        ScanSequence();
        m_applyIndex = j;
        ShowStepPage(j);
        PrepareStepParameters(m_applyIndex, false);
        Recalculate();
    });
}

void VOZIPostTreatmentPanel::OnResetTreatmentClick(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment reset", [&] {
        if (m_treatments.size() <= 1) {
            event.Skip();
            return;
        }
        // Keeps the permeate with its report mark and drops the rest.
        m_treatments.resize(1);
        ScanSequence();
        m_applyIndex = 0;
        EnableAddForSelectedRow();
        m_parameterBook->ChangeSelection(0);
        // Applied without Recalculate: the permeate has no parameter to read back and no steps are
        // left below it.
        m_project->ApplyTreatmentSequence(m_treatments, 0);
        FillTreatmentApplyList();
        SelectStep(0);
        Changed();
    });
}

void VOZIPostTreatmentPanel::OnCopyWaterAnalysisClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("post-treatment copy", [&] {
        LiquidData* product = m_project->GetProjectData()->GetLiquid(20);
        // Without a product water nothing is copied, and the message is not shown.
        if (!product)
            return;
        // The setting is switched off on the project's own liquid before that liquid is handed to
        // the clipboard, so what is put there has it off. A liquid without this detail is copied
        // as it is.
        if (DetailData* balance = product->GetDetails().TryGetDetail("liquid/balance.ph"))
            balance->SetValue(false);
        WaterClipboard::PutLiquid(product);
        gui_utils::ShowMessage(Tr("Water analysis of final product copied to Zuvuvuz clipboard."),
                               Tr("Copy water analysis"), wxOK | wxICON_INFORMATION, this);
    });
}

void VOZIPostTreatmentPanel::OnReportSelectionChanged(wxCommandEvent& event)
{
    gui_utils::GuardHandler("post-treatment report selection", [&] {
        const long v = event.GetExtraLong();
        // The page sends the change of the count with the event. It has to be 1 for ticked and -1
        // for unticked, so that the running count equals what ScanSequence would find.
        m_reportCount += static_cast<int>(v);
        PostTreatmentStep& step = m_treatments.at(static_cast<size_t>(m_applyIndex));
        step.report = v > 0;
        // The mark does not influence the water, so the single step is saved without calculating
        // the sequence again.
        m_project->SaveTreatmentStep(step, m_applyIndex);
        Changed();
        if (m_reportCount <= 0)
            gui_utils::ShowMessage(Tr("No post-treatment water analysis selected for report."),
                                   Tr("Post-Treatment Warning"), wxOK | wxICON_WARNING, this);
    });
}

// Fetches the new value from the page itself through Recalculate; the event carries nothing that
// is needed here.
void VOZIPostTreatmentPanel::OnTreatmentParameterChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("post-treatment parameter", [&] { Recalculate(); });
}

// Connects the fields of one block with the details of the given treatment water. Called once per
// block, as a second call would add a second set of transfers. The keys must be in the composition
// table and must have been given a field by CreateBlock.
void VOZIPostTreatmentPanel::BindBlock(Block& block, long treatment)
{
    // Display bindings of the block's stream details, the quantities first, then the cations and
    // the anions.
    static const char* const order[] = {"tds",      "cond",     "cond25",  "temp",    "ph",      "co2.mgl",
                                        "lsi.perm", "ri.perm",  "ccpp.perm", "na.mgl", "ca.mgl",  "mg.mgl",
                                        "k.mgl",    "sr.mgl",   "ba.mgl",  "nh4.mgl", "fe2.mgl", "mn.mgl",
                                        "al.mgl",   "cl.mgl",   "so4.mgl", "co3.mgl", "hco3.mgl", "no3.mgl",
                                        "f.mgl",    "sio2.mgl", "b.mgl",   "po4.mgl", "br.mgl",  "as3.mgl",
                                        "as5.mgl"};
    ROProjectData* data = m_project->GetProjectData();
    for (const char* key : order) {
        const CompositionMembers& members = CompositionOf(key);
        // A treatment the project lacks throws from the lookup; a value it lacks is named.
        DetailData* detail = data->FindTreatmentDetail(wxString("stream/") + key, treatment);
        if (!detail)
            throw std::out_of_range("The post-treatment water " + std::to_string(treatment) + " has no value stream/" +
                                    key + ".");
        // Ties the detail to the value member and its control; the side of the block chooses
        // between the member before and the one after.
        m_transfers.push_back(std::make_unique<TransferDetail>(0, &(this->*members.value[block.side]),
                                                               this->*members.ctrl[block.side], detail));
    }
}

// Runs in two stages: first the details go into the value members, converted to the display units,
// then the validators put the members into the fields. Turned round, the fields would show the
// values of the previous transfer.
void VOZIPostTreatmentPanel::TransferDetailsToWindow()
{
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    for (const Block* block : {&m_before, &m_after})
        for (const auto& field : block->fields)
            field.first->GetValidator()->TransferToWindow();
    // The mark a field shows is the mark the stored water carries into the report.
    TransferDetail::TransferRangeFlags(m_transfers);
}

// Shows units and amounts in the project's current unit system. The applied list is filled anew
// because its amounts are converted when a row is written.
void VOZIPostTreatmentPanel::UpdateUnits(bool refresh)
{
    wxWindowUpdateLocker freeze(this);
    for (Block* block : {&m_before, &m_after})
        for (auto& [label, key] : block->units)
            if (key[0])
                label->SetLabel(Unit(m_project, key));
    for (VOZIChemicalTreatmentPanel* page : m_pages)
        page->UpdateUnits();
    FillTreatmentApplyList();
    // The rebuilt list keeps the current step highlighted; the waters are shown again only with
    // a refresh.
    m_updating = true;
    m_applyList->SetItemState(RowOfStep(m_applyIndex), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_updating = false;
    if (refresh) {
        TransferDetailsToWindow();
        // Other units are a new view of the same design: others showing it follow; the
        // project itself is unchanged.
        m_notification.Send(vtCHANGE_EVENT, -1, 0, wxString());
    }
    FitScrolledContent();
}

// Other texts or units take other room: only the scrolled content is measured again. The page
// keeps the size its parent gave it (fitted to its least size, it would shrink inside its
// notebook until the parent lays it out once more).
void VOZIPostTreatmentPanel::FitScrolledContent()
{
    // The order counts: the inner panel's least size comes first, then its layout, then the
    // scrolled area, which depends on that size, and finally the page around it.
    m_inner->GetSizer()->SetSizeHints(m_inner);
    m_inner->Layout();
    m_scrolled->FitInside();
    Layout();
}

// Translates the page again in place. The windows keep their identity, while the two lists are
// emptied and refilled, so the selected step and the chosen offer are carried over by hand.
void VOZIPostTreatmentPanel::Localize()
{
    wxWindowUpdateLocker freeze(this);
    // Goes by the source texts registered at creation. Boxes and the parameter heading stand
    // without a colon, the other headings get one.
    for (auto& [window, text] : m_texts) {
        if (window == m_waterBeforeBox)
            window->SetLabel(Tr("Water composition before treatment step"));
        else if (dynamic_cast<wxStaticBox*>(window) || std::string(text) == "Parameter for treatment step")
            window->SetLabel(Tr(text));
        else
            window->SetLabel(Tr(text) + ":");
    }
    for (auto& [button, tip] : m_tips)
        button->SetToolTip(Tr(tip));
    for (Block* block : {&m_before, &m_after}) {
        for (auto& [label, text] : block->labels)
            label->SetLabel(Tr(text) + ":");
        if (block->cond25Label)
            block->cond25Label->SetLabel(Tr("Conductivity") + wxString::FromUTF8(" @ 25 \xC2\xB0" "C:"));
    }
    m_notebook->SetPageText(0, Tr("Post-treatment"));
    // The controller takes a new title when the step's page is selected again, below.
    for (std::size_t k = 0; k < m_pages.size() && k < static_cast<std::size_t>(post_treatment::kKindCount); ++k)
        m_parameterBook->SetPageText(k, Tr(post_treatment::KindLabel(k)));
    for (VOZIChemicalTreatmentPanel* page : m_pages)
        page->Localize();
    // The rows are rebuilt from the stored sequence; the permeate keeps the report mark the page
    // gave it (stored with the permeate alone too, where reading it back takes the default).
    const bool permeateReported = m_treatments.empty() || m_treatments.front().report;
    LoadTreatmentSequence();
    if (m_treatments.front().report != permeateReported) {
        m_treatments.front().report = permeateReported;
        // The report count was taken with the other mark and is counted once more.
        ScanSequence();
    }
    // The reloaded sequence may be shorter than the one on the page, so the index is brought back
    // into range and then to a step that has a row.
    m_applyIndex = std::clamp(m_applyIndex, 0, static_cast<int>(m_treatments.size()) - 1);
    if (!IsListed(m_applyIndex))
        m_applyIndex = std::max(NextListed(m_applyIndex, -1), 0);
    FillTreatmentApplyList();
    // The chosen offer stays chosen in the new language, and Add follows it as before.
    const int offer = m_selectIndex;
    FillTreatmentSelectList(IsFeedBlendAllowed());
    if (offer >= 0 && offer < m_selectList->GetItemCount()) {
        m_selectIndex = offer;
        m_selectList->SetItemState(offer, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EnableAddForSelectedRow();
    }
    // Translated labels have other lengths, so both lists get a newly measured least width before
    // the content is fitted.
    m_selectList->SetMinSize(wxSize(GetTreatmentListWidth(true), -1));
    m_applyList->SetMinSize(wxSize(GetTreatmentListWidth(false), -1));
    // Selects the step again after the lists are filled: it restores the highlight and refreshes
    // the parameter page, the buttons and the water blocks.
    SelectStep(m_applyIndex);
    FitScrolledContent();
    Refresh();
}

} // namespace vozi_pages
