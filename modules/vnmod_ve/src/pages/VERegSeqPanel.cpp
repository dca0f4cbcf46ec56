// "Regeneration sequence": the regenerant quantities of every stage, one sequence tab per side of
// the line (or one for a multistep vessel) with the water phases of each resin's regeneration, and
// the line's net production and waste water. The check of an installed line shows the same page.
// The first and the last tab, which only show figures, are built in VERegSeqPanelResultTabs.cpp.
#include "VEPages.h"
#include <vngui/app/FilledPageFocus.h>
#include <vngui/controls/FieldText.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "VERegSeqPanel.h"
#include "VEShownTextBinding.h"

namespace iex::ve
{

using namespace regseq_parts;

void VERegSeqPanel::DoCreateControls()
{
    ReadInjectionTimeRange();
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_book = new wxNotebook(this, wxID_ANY);
    m_book->SetName("regeneration notebook");
    AddTab(&VERegSeqPanel::CreateRegenerationParameterTab, "Regeneration parameter", 10710);
    if (ProjectAs<VEBaseProject>()->IsMsProcess())
        AddSequenceTab("M", "Reg. Seq. (Multistep)", "Multistep regeneration sequence", 10724);
    else
    {
        AddSequenceTab("C", "Reg. Seq. (Cation)", "Cation regeneration sequence", 10721);
        AddSequenceTab("A", "Reg. Seq. (Anion)", "Anion regeneration sequence", 10722);
        if (ProjectAs<VEBaseProject>()->HasPolisher())
            AddSequenceTab("P", "Reg. Seq. (Polisher)", "Polisher regeneration sequence", 10723);
    }
    AddTab(&VERegSeqPanel::CreateNetProductionTab, "Net production and waste water", 10730);
    // The design's notebook fills the page; an installed line's stands right beside the
    // project tree, leaving its tabs the width that three steps need.
    if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
        top->Add(m_book, 1, wxRIGHT | wxTOP | wxBOTTOM | wxEXPAND, 3);
    else
        top->Add(m_book, 1, wxEXPAND);
    AddMessageArea(this, top);
    SetSizer(top);
    InitializeSequence();
    if (ProjectAs<VEBaseProject>()->RatesInstalledLine() && field_text::StatusBarOf(this))
        TakeEveryEnter(m_book);
}

// Enter in an input of an installed line's sequence stores the page and recalculates, also
// when nothing changed; the project counts as changed exactly when a value did. Bound after
// the field's own handler, this one runs in its place; as that one, only in a window with a
// status bar.
void VERegSeqPanel::TakeEveryEnter(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        TakeEveryEnter(child);
        auto* field = dynamic_cast<VtTextCtrl*>(child);
        if (!field || !field->IsEditable())
            continue;
        field->Bind(wxEVT_TEXT_ENTER,
                    [this, field](wxCommandEvent&)
                    {
                        if (IsBeingDeleted() || !AcceptTypedText(field))
                            return;
                        Guarded("OnTextEnter",
                                [&]
                                {
                                    const bool changed = SynchronizeProject(true);
                                    GetProject()->SetChanged(changed);
                                    if (changed)
                                        SendChangeEvent();
                                });
                    });
    }
}

// Opening the page calculates the sequence, so that it shows the regeneration of the line as
// it stands.
void VERegSeqPanel::DoPrepare()
{
    Recalculate();
    CheckInjectionTimes();
}

void VERegSeqPanel::DoUpdateUnits()
{
    DetailPage::DoUpdateUnits();
    UpdateInjectionVelocityMinima();
    NameInputs();
    // Another unit system's units are wider or narrower: the regeneration parameters take their
    // places again (beside or beneath the labels), so that no unit is cut.
    FitParameterUnits();
    Layout();
}

void VERegSeqPanel::DoLocalize()
{
    for (auto& [label, text] : m_composed)
        label->SetLabel(text());
    for (std::size_t i = 0; i < m_book->GetPageCount() && i < m_titles.size(); ++i)
        m_book->SetPageText(i, wxGetTranslation(m_titles[i]));
    LocalizeChecks();
    DetailPage::DoLocalize();
    NameInputs();
    for (wxStaticText* label : m_boldLabels)
        FitLabel(label);
    if (m_neutralization)
        FitCheck(m_neutralization);
    for (wxStaticText* head : m_dilutionHeads)
        FitHead(head, head->GetMinSize().x);
    FitParameterUnits();
    Layout();
}

void VERegSeqPanel::DoTransferDetailsToWindows()
{
    DetailPage::DoTransferDetailsToWindows();
    if (m_neutralization)
        m_neutralization->SetValue(ProjectAs<VEBaseProject>()->GetBool("step/neutral", CationStep()));
}

// A tab scrolls on its own, so that a long sequence fits a small window: the tab's panel
// holds a scrolled window (a sequence tab's within a border of its own), which holds the
// panel of the tab's content.
wxWindow* VERegSeqPanel::NewTabContent(wxWindow*& content, int id, int border)
{
    auto* tab = new wxPanel(m_book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* tabSizer = new wxBoxSizer(wxVERTICAL);
    auto* scrolled = new wxScrolledWindow(tab, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                          wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    scrolled->SetScrollRate(1, 1);
    tabSizer->Add(scrolled, 1, wxEXPAND | (border > 0 ? wxALL : 0), border);
    tab->SetSizer(tabSizer);
    content = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 0, wxEXPAND | wxALL, 3);
    scrolled->SetSizer(sizer);
    return tab;
}

// A tab goes into the notebook empty and is filled there: the toolkit takes a page off the
// notebook it was made in and puts it back as a page, and moving a page costs for every control
// it holds (each is taken off the screen, styled and put back). The notebook gives the first tab
// the focus as it goes in; it passes through the tab and its scrolled window to the content,
// which, empty then, keeps it: once filled, the content hands it on to its first control.
void VERegSeqPanel::AddTab(TabBuilder build, const char* title, int id)
{
    wxWindow* content = nullptr;
    wxWindow* tab = NewTabContent(content, id, 0);
    gui_utils::KeepTheFocusOffAnEmptyPage(m_book, content);
    m_book->AddPage(tab, wxGetTranslation(title));
    m_titles.emplace_back(title);
    (this->*build)(content);
    // Scroll bars wherever the tab's content is larger than the window gives it.
    content->GetParent()->FitInside();
    gui_utils::HandOnTheFocusOfAFilledPage(content);
}

void VERegSeqPanel::AddSequenceTab(const char* kind, const char* tabText, const char* longTitle, int id)
{
    wxWindow* content = nullptr;
    wxWindow* tab = NewTabContent(content, id, 3);
    gui_utils::KeepTheFocusOffAnEmptyPage(m_book, content);
    m_book->AddPage(tab, wxGetTranslation(tabText));
    m_titles.emplace_back(tabText);
    CreateSequenceTab(kind, longTitle, content);
    content->GetParent()->FitInside();
    gui_utils::HandOnTheFocusOfAFilledPage(content);
}

// A label made of translated parts, composed again when the language changes.
wxStaticText* VERegSeqPanel::AddComposed(wxWindow* parent, wxSizer* sizer, std::function<wxString()> text, int flags,
                                         bool bold)
{
    wxStaticText* label = NewLabel(parent, std::move(text), bold);
    sizer->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL | flags, 3);
    return label;
}

// A heading made in the bold font (AddBoldText), translated with the page's labels.
wxStaticText* VERegSeqPanel::BoldText(wxWindow* parent, wxSizer* sizer, const char* english, int flags)
{
    wxStaticText* label =
        AddBoldText(parent, sizer, wxGetTranslation(english), m_style.labelId, flags, m_style.labelAlignment);
    AddTranslated(label, english);
    return KeepBold(label);
}

// Figures of very different sizes (loads, amounts, concentrations) keep their precision.
void VERegSeqPanel::Significant(VtTextCtrl* field)
{
    if (field)
        ShowSignificant(field, 6);
}

// The bold label's size follows the bold font, so that nothing of it is cut off.
wxStaticText* VERegSeqPanel::KeepBold(wxStaticText* label)
{
    m_boldLabels.push_back(label);
    FitLabel(label);
    return label;
}

// A resin name as wide as a text field needs for it: the name's extent with the toolkit's own
// margins of a text field (an empty name gives an empty text field's width).
wxTextCtrl* VERegSeqPanel::AddNameField(wxWindow* parent, wxSizer* sizer, DetailData* detail)
{
    wxTextCtrl* field = AddTextField(parent, sizer, detail);
    const int width = field->GetSizeFromTextSize(field->GetTextExtent(detail->GetStringValue()).GetWidth()).GetWidth();
    field->SetMinSize(wxSize(width, -1));
    return field;
}

// A resin name in a field of the given width, which ResinNameWidth made wide enough for it
// (the name is read again whenever the page shows its values), framed as the figures beside it.
void VERegSeqPanel::AddResinName(wxWindow* parent, wxSizer* sizer, DetailData* detail, int width, int position)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, detail->GetStringValue(), wxDefaultPosition,
                                 wxSize(width, -1), wxTE_READONLY | m_style.shownFieldStyle);
    field->SetName("compcomp/resin.name");
    field->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(field, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    Register(std::make_unique<ShownTextBinding>(field, detail), detail->GetClass() + "/" + detail->GetName(), position,
             false);
}

// A text on a tab that only shows figures (a regenerant), framed as those figures; the sequence
// tabs' resin names stand plain above their tables. `ownSize`: the field keeps the toolkit's
// size for a text field instead of the page's width for texts.
wxTextCtrl* VERegSeqPanel::AddShownText(wxWindow* parent, wxSizer* sizer, DetailData* detail, bool ownSize)
{
    const long plain = m_style.textCellStyle;
    m_style.textCellStyle = plain | m_style.shownFieldStyle;
    wxTextCtrl* field = AddTextField(parent, sizer, detail);
    m_style.textCellStyle = plain;
    if (ownSize)
        field->SetInitialSize(wxDefaultSize);
    return field;
}

// The same text framed as a figure, bound in its place among the page's bindings (`position`):
// that binding alone writes it, the page's list of shown texts does not hold it. `ownSize` as
// for AddShownText; else as wide as a text field of the page.
wxTextCtrl* VERegSeqPanel::AddBoundShownText(wxWindow* parent, wxSizer* sizer, DetailData* detail, int position,
                                             bool ownSize)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition,
                                 ownSize ? wxDefaultSize : FromDIP(wxSize(120, -1)),
                                 wxTE_READONLY | m_style.textCellStyle | m_style.shownFieldStyle);
    field->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(field, 0, m_style.cellBorderSides | wxALIGN_CENTER_VERTICAL, m_style.cellBorder);
    Register(std::make_unique<ShownTextBinding>(field, detail), detail->GetClass() + "/" + detail->GetName(), position,
             false);
    return field;
}

// The step of a side: 0 cation, 1 anion, 2 polisher (the strong resin's, or the weak one's
// where the side has no strong resin).
int VERegSeqPanel::SideStep(int side) const
{
    if (side == 2)
        return ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
    const int strong = side == 0 ? POS_SAC : POS_SBA;
    const int weak = side == 0 ? POS_WAC : POS_WBA;
    return HasPosition(strong) || !HasPosition(weak) ? ProjectAs<VEBaseProject>()->GetIndex(strong) : ProjectAs<VEBaseProject>()->GetIndex(weak);
}

DetailData VERegSeqPanel::PageSetting(const std::string& name, const std::string& process) const
{
    return ModuleSetting(ProjectAs<VEBaseProject>()->GetModuleType(), name, process);
}

void VERegSeqPanel::ReadInjectionTimeRange()
{
    const DetailData d = PageSetting("t.in.init", "-");
    if (d.IsOk() && d.HasMinValue())
    {
        m_injectionTimeMin = d.GetMinValue();
        m_injectionTimeMax = d.GetMaxValue();
    }
}

// The sequence of a line whose regeneration was never set up (or was reshaped since) starts
// from the catalogue's defaults, its cycle-rinse inputs open only where the line rinses in
// cycles. A sequence set up before keeps its cycle-rinse inputs as they are: their flow and
// time stay what was entered for the line.
void VERegSeqPanel::InitializeSequence()
{
    if (!m_firstOpening)
        return;
    ProjectAs<VEBaseProject>()->InitializeRegenerationSequence();
    const bool cycleRinse = ProjectAs<VEBaseProject>()->GetBool("step/cyclerinse", CationStep());
    for (VtTextCtrl* field : m_cycleRinseFields)
        if (field)
            field->Enable(cycleRinse);
}

void VERegSeqPanel::CreateSequenceTab(const wxString& kind, const char* longTitle, wxWindow* panel)
{
    const bool multistep = kind == "M";
    const int side = kind == "C" ? 0 : kind == "A" ? 1 : kind == "P" ? 2 : 0;
    const wxString process = multistep      ? wxString("MS")
                             : kind == "C" ? ProjectAs<VEBaseProject>()->GetProcessC()
                             : kind == "A" ? ProjectAs<VEBaseProject>()->GetProcessA()
                                           : ProjectAs<VEBaseProject>()->GetProcessP();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const std::string module = ProjectAs<VEBaseProject>()->GetModuleType();
    const wxString title(longTitle);
    auto heading = [title, multistep, process, module]()
    {
        if (multistep)
            return wxGetTranslation(title);
        // The module's own description of the process; a process it does not describe leaves
        // the parentheses empty. A catalogue that cannot be read ends the page's building.
        const std::string description = KeptMasterCatalogue::GetProcessDescription(module, process.utf8_string());
        const wxString shown = description.empty() ? wxString() : wxGetTranslation(wxString::FromUTF8(description));
        return wxGetTranslation(title) + " (" + shown + ")";
    };
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, heading());
    m_composedBoxes.emplace_back(box->GetStaticBox(), heading);
    auto* grid = new wxFlexGridSizer(7, 0, 0);
    box->Add(grid, 1, wxALL, 3);
    outer->Add(box, 0, wxALL | wxEXPAND, 3);

    if (multistep)
    {
        CreateComponentRows("P", "MS", POS_POLISHER, false, true, panel, grid);
        CreateComponentRows("A", "MS", POS_SBA, false, true, panel, grid);
        CreateComponentRows("C", "MS", POS_SAC, false, true, panel, grid);
        BoldText(panel, grid, "Cation / Anion");
        for (int i = 0; i < 6; ++i)
            Gap(grid);
    }
    else
    {
        const int weak = side == 0 ? POS_WAC : side == 1 ? POS_WBA : -1;
        const int strong = side == 0 ? POS_SAC : side == 1 ? POS_SBA : POS_POLISHER;
        const bool hasStrong = HasPosition(strong);
        const bool twoFilters = side == 0 ? ProjectAs<VEBaseProject>()->IsTwoFilterC() : ProjectAs<VEBaseProject>()->IsTwoFilterA();
        if (hasStrong)
            CreateComponentRows(kind, process, strong, false, true, panel, grid);
        if (weak >= 0 && HasPosition(weak))
            CreateComponentRows(kind, process, weak, hasStrong, !hasStrong || twoFilters, panel, grid);
    }

    const int step = multistep ? CationStep() : SideStep(side);
    // The cycle rinse runs the line's flow back over the exchangers; it is set on the cation
    // side and shown on the anion side.
    if (kind != "P")
    {
        wxStaticText* rinse = AddText(panel, grid, "Cycle rinse");
        Gap(grid);
        const bool editable = kind == "C" || multistep;
        // A velocity below 0 is shown as 0.
        AddCell(panel, grid, "step/v.cyc", step, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks | Validator::Clamp);
        // Shown only on the anion tab, the flow and time still belong to the anion step's
        // inputs.
        m_bindShownFields = true;
        m_cycleRinseFields.push_back(AddCell(panel, grid, "step/q.cyc", step, -1, -1, -1, editable, 3, 0.0, 1e9,
                                             -1, editable ? -1 : kShownChecks));
        if (editable)
            MarkTyped(m_cycleRinseFields.back(), "step/q.cyc");
        m_cycleRinseFields.push_back(
            AddCell(panel, grid, "step/t.cyc", step, -1, -1, -1, editable, 0, 0.0, 1e9, -1,
                    editable ? TypedToLimit() : kShownChecks | Validator::Clamp));
        m_bindShownFields = false;
        if (editable)
            for (int i : {1, 2})
                if (VtTextCtrl* field = m_cycleRinseFields[m_cycleRinseFields.size() - 3 + i])
                    m_namedInputs.push_back({field, rinse, i, m_tableUnits[i]});
        AddCell(panel, grid, "step/vol.cyc", step, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks);
        AddCell(panel, grid, "step/bv.cyc", step, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks);
    }
    const wxString group = multistep ? "project/" : "step/";
    const int at = multistep ? -1 : step;
    AddComposed(panel, grid, [] { return wxGetTranslation("Total service water") + ":"; }, wxALIGN_RIGHT);
    for (int i = 0; i < 3; ++i)
        Gap(grid);
    AddCell(panel, grid, group + "t.serv", at, -1, -1, -1, false, 0, 0.0, 1e9, -1, kShownChecks);
    AddCell(panel, grid, group + "vol.serv", at, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks);
    AddCell(panel, grid, group + "bv.serv", at, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks);
    AddComposed(panel, grid, [] { return wxGetTranslation("Total waste water") + ":"; }, wxALIGN_RIGHT);
    for (int i = 0; i < 4; ++i)
        Gap(grid);
    AddCell(panel, grid, group + "vol.waste", at, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks);
    AddCell(panel, grid, group + "bv.waste", at, -1, -1, -1, false, 2, 0.0, 1e9, -1, kShownChecks);
    // The check's fields stand in the middle of their columns, which a heading wider than the
    // fields (a long word in another language) may widen.
    if (m_servesCheck)
        for (wxSizerItem* item : grid->GetChildren())
            if (item->GetWindow() && wxDynamicCast(item->GetWindow(), wxTextCtrl))
                item->SetFlag(item->GetFlag() | wxALIGN_CENTER_HORIZONTAL);
    panel->SetSizer(outer);
}

// A phase row: label, narrow column, then the five columns; `inputs` says which of the five
// the user sets, `minima` their lower limits (ISO), `bound` which are taken back into the
// project even while shown only.
void VERegSeqPanel::PhaseRow(wxWindow* parent, wxFlexGridSizer* grid, wxWindow* label, wxWindow* narrow, const PhaseKeys& keys,
                             int step, int component, int position, std::array<bool, 5> inputs,
                             std::array<double, 5> minima, std::array<VtTextCtrl**, 5> kept,
                             std::array<bool, 5> bound)
{
    grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    if (narrow)
        grid->Add(narrow, 0, wxALL | wxALIGN_CENTER, 3);
    else
        Gap(grid);
    const char* columns[] = {keys.v, keys.q, keys.t, keys.vol, keys.bv};
    const int precisions[] = {2, 3, 0, 2, 2};
    for (int i = 0; i < 5; ++i)
    {
        VtTextCtrl* field = nullptr;
        if (!columns[i])
            Gap(grid);
        else
        {
            m_bindShownFields = bound[i];
            // Shown figures are checked against 0; a calculated fast-rinse flow below 0 is
            // shown as 0, and so are the backwash and compaction velocity and the settling time
            // where another resin's filter makes them shown only. The kept fields get their own
            // limits from the page.
            int checks = -1;
            if (!inputs[i] && !kept[i])
                checks = kShownChecks | (ShownAtLeastZero(columns[i]) ? Validator::Clamp : 0);
            else if (inputs[i] && TakesTypedLimit(columns[i]))
                checks = TypedToLimit();
            field = AddCell(parent, grid, columns[i], step, -1, -1, component, inputs[i], precisions[i], minima[i],
                            1e9, position, checks);
            m_bindShownFields = false;
            if (field && inputs[i])
            {
                MarkTyped(field, columns[i]);
                m_namedInputs.push_back({field, label, i, m_tableUnits[i]});
            }
        }
        if (kept[i])
            *kept[i] = field;
    }
}

// An installed line's input that marks rather than refuses a value outside its limits.
void VERegSeqPanel::MarkTyped(VtTextCtrl* field, const wxString& key)
{
    if (!field || !ProjectAs<VEBaseProject>()->RatesInstalledLine() || !MarksTypedValue(key))
        return;
    if (const auto* validator = dynamic_cast<const DoubleValidator*>(field->GetValidator()))
        field->SetValidator(MarkingValidator(*validator));
}

// The velocity and time of a backwash or compaction stay entries of the resin also where it
// shares its filter and shows them only (like the settling time): they are taken back with
// every Enter, as shown, and a figure that differs from the one shown counts as a change.
std::array<bool, 5> VERegSeqPanel::KeptEntries()
{
    return {true, false, true, false, false};
}

wxStaticText* VERegSeqPanel::NewLabel(wxWindow* parent, std::function<wxString()> text, bool bold,
                                      const wxColour& colour)
{
    wxStaticText* label = nullptr;
    if (bold || colour.IsOk())
    {
        // The bold font and the colour given before the toolkit's widget is made: it is styled
        // and measured once, not again for each.
        label = new wxStaticText;
        if (bold)
            label->wxWindowBase::SetFont(VtStaticText::BoldFontOn(*parent));
        if (colour.IsOk())
            label->wxWindowBase::SetForegroundColour(colour);
        label->Create(parent, wxID_STATIC, wxString());
        label->SetLabel(text());
    }
    else
        label = new wxStaticText(parent, wxID_STATIC, text());
    m_composed.emplace_back(label, std::move(text));
    return bold ? KeepBold(label) : label;
}

wxStaticText* VERegSeqPanel::RegenerantLabel(wxWindow* parent, const wxString& kind, std::function<wxString()> phase)
{
    const bool caustic = kind == "A";
    return NewLabel(
        parent, [caustic, phase] { return wxGetTranslation(caustic ? "Caustic" : "Acid") + " " + phase(); }, true,
        caustic ? kCausticColour : kAcidColour);
}

// The stage table of one resin: heading, resin and units, the water phases before the
// regenerant, the regenerant phases and the fast rinse.
void VERegSeqPanel::CreateComponentRows(const wxString& kind, const wxString& process, int position, bool series,
                                        bool ownSettling, wxWindow* parent, wxFlexGridSizer* grid)
{
    int s = -1, f = -1, c = -1, k = -1;
    IndicesOf(position, Level::Component, s, f, c, k);
    const wxString type = ProjectAs<VEBaseProject>()->GetText("compcomp/resin.type", s, f, c, k);
    if (process == "MS")
    {
        // A chamber is titled by its resin's type when the tab is built, and by its side's resin
        // class ("SBA" for the anion chamber, "SAC" for the others) when the language changes.
        const char* side = kind == "C" ? "Cation" : kind == "A" ? "Anion" : "Polisher";
        const wxString resinClass = kind == "A" ? "SBA" : "SAC";
        auto built = std::make_shared<bool>(false);
        AddComposed(
            parent, grid,
            [type, resinClass, side, built]
            {
                const wxString name = *built ? resinClass : type;
                *built = true;
                return name + " (" + wxGetTranslation(side) + ")";
            },
            0, true);
    }
    else
        AddComposed(parent, grid, [type] { return type; }, 0, true);
    Gap(grid);
    for (const char* head : {"Velocity", "Rate", "Time", "Volume", "Volume"})
        BoldText(parent, grid, head, wxALIGN_CENTER);
    if (DetailData* name = Find("compcomp/resin.name", s, f, c, k))
        AddNameField(parent, grid, name);
    else
        Gap(grid);
    Gap(grid);
    int column = 0;
    for (const char* unit : {"m/h", "m3/h", "min", "m3", "BV"})
    {
        wxStaticText* label = AddUnitLabel(parent, grid, unit);
        grid->GetItem(label)->SetFlag(wxALL | wxALIGN_CENTER);
        m_tableUnits[column++] = label;
    }

    const auto plain = [&](const char* text) { return NewLabel(parent, [text] { return wxGetTranslation(text); }); };
    if (IsOneOf(process, {"GS", "GG"}))
    {
        PhaseRow(parent, grid, plain("Backwash"), nullptr,
                 {"stepcomp/v.bw", "stepcomp/q.bw", "stepcomp/t.bw", "stepcomp/vol.bw", "stepcomp/bv.bw"}, s, k,
                 position, {ownSettling, false, ownSettling, false, false}, {}, {}, KeptEntries());
        PhaseRow(parent, grid, plain("Settling"), nullptr, {nullptr, nullptr, "stepcomp/t.set", nullptr, nullptr},
                 s, k, position, {false, false, ownSettling, false, false}, {}, {},
                 {false, false, true, false, false});
    }
    if (process == "UC")
        PhaseRow(parent, grid, plain("Compaction"), nullptr,
                 {"stepcomp/v.comp", "stepcomp/q.comp", "stepcomp/t.comp", "stepcomp/vol.comp",
                  "stepcomp/bv.comp"},
                 s, k, position, {ownSettling, false, ownSettling, false, false}, {}, {}, KeptEntries());
    CreateInjectionRows(kind, process, position, s, k, series, ownSettling, parent, grid);
    PhaseRow(parent, grid, plain("Fast rinse"), nullptr,
             {"stepcomp/v.fast", "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/vol.fast", "stepcomp/bv.fast"}, s,
             k, position, {!series, false, false, false, false});
    for (int i = 0; i < 7; ++i)
        Gap(grid);
}

VtTextCtrl* VERegSeqPanel::NarrowField(wxWindow* parent, const wxString& key, int step, int component, bool input, int position,
                                       const char* tip)
{
    // The field is placed by the row; a scratch sizer takes it until then.
    wxBoxSizer scratch(wxHORIZONTAL);
    VtTextCtrl* field = AddCell(parent, &scratch, key, step, -1, -1, component, input, 2, 0.0, 1e9, position,
                                input ? -1 : kShownChecks);
    if (field)
    {
        scratch.Detach(field);
        // Narrow, yet wide enough for a percentage with its two decimals ("100.00").
        const int width = std::max(FromDIP(50), field->GetTextExtent("100.00").GetWidth() + FromDIP(24));
        field->SetMinSize(wxSize(width, -1));
        field->SetSize(wxSize(width, -1));
        if (tip)
            field->SetToolTip(wxGetTranslation(tip));
        if (input)
            MarkTyped(field, key);
    }
    return field;
}

// Blocking water, the injection in one or (progressive regeneration) two dilutions, the
// displacing and, where the bed is compacted, the settling after it.
void VERegSeqPanel::CreateInjectionRows(const wxString& kind, const wxString& process, int position, int s, int k, bool series,
                                        bool ownSettling, wxWindow* parent, wxFlexGridSizer* grid)
{
    const bool progressive = ProjectAs<VEBaseProject>()->GetBool("step/progressive", s);
    // Sulphuric acid on a weak cation resin behind the strong one runs at its own strength.
    const bool sulphuricSeries = kind == "C" && series && ProjectAs<VEBaseProject>()->GetText("step/rm", s) == "H2SO4";
    const std::string system = GetCurrentDisplayUnitSystem();
    // The check's narrow fields carry no tool tips, and its blocking-water label keeps the
    // blank before a direction also where the process gives none.
    const bool check = ProjectAs<VEBaseProject>()->RatesInstalledLine();
    const PhaseKeys block1 = {"stepcomp/v.block1", "stepcomp/q.block1", "stepcomp/t.block1", "stepcomp/vol.block1",
                              "stepcomp/bv.block1"};
    if (IsOneOf(process, {"MS", "GG"}))
    {
        const char* direction = process != "MS" ? nullptr : kind == "C" ? "(down)" : "(up)";
        // The narrow field is made first, so that the velocity is the field after the label.
        VtTextCtrl* share = nullptr;
        if (process == "GG")
            share = NarrowField(parent, "stepcomp/block.in", s, k, !series, position,
                                check ? nullptr : "Velocity of blocking water in percent of injection velocity");
        wxStaticText* label = RegenerantLabel(parent, kind, [direction, check]
                                              {
                                                  wxString t = wxGetTranslation("Blocking water");
                                                  if (direction)
                                                      t += " " + wxGetTranslation(direction);
                                                  else if (check)
                                                      t += " ";
                                                  return t;
                                              });
        // The blocking velocity is the user's on a multistep vessel; with "GG" it follows the
        // percentage but stays one of the component's inputs.
        PhaseRow(parent, grid, label, share, block1, s, k, position, {process == "MS", false, false, false, false},
                 {}, {}, {true, false, false, false, false});
    }
    if (process == "MS" && kind == "A")
    {
        wxStaticText* label = RegenerantLabel(
            parent, kind, [] { return wxGetTranslation("Blocking water") + " " + wxGetTranslation("(down)"); });
        PhaseRow(parent, grid, label, nullptr,
                 {"stepcomp/v.block2", "stepcomp/q.block2", "stepcomp/t.block2", "stepcomp/vol.block2",
                  "stepcomp/bv.block2"},
                 s, k, position, {true, false, false, false, false});
    }
    const DetailData velocity = PageSetting("v.in.init", process.utf8_string());
    const double vmin = velocity.IsOk() && velocity.HasMinValue() ? velocity.GetMinValue() : 0.0;
    m_injectionVelocityMin[position] = vmin;
    for (int n = 1; n <= (progressive ? 2 : 1); ++n)
    {
        const char* phase = !progressive ? "Injection" : n == 1 ? "Injection (1. dilution)" : "Injection (2. dilution)";
        const wxString concentration = sulphuricSeries ? "step/konz.a3" : n == 1 ? "step/konz.a1" : "step/konz.a2";
        VtTextCtrl* dilution =
            NarrowField(parent, concentration, s, -1, false, position, check ? nullptr : "Dilution of regenerant in %");
        wxStaticText* label = RegenerantLabel(parent, kind, [phase] { return wxGetTranslation(phase); });
        const wxString i = n == 1 ? "1" : "2";
        const wxString keys[] = {"stepcomp/v.in" + i, "stepcomp/q.in" + i, "stepcomp/t.in" + i,
                                 "stepcomp/vol.in" + i, "stepcomp/bv.in" + i};
        const std::string names[5] = {keys[0].utf8_string(), keys[1].utf8_string(), keys[2].utf8_string(),
                                      keys[3].utf8_string(), keys[4].utf8_string()};
        VtTextCtrl** velocityField = n == 1 ? &m_injectionVelocity1[position] : &m_injectionVelocity2[position];
        VtTextCtrl** timeField = n == 1 ? &m_injectionTime1[position] : &m_injectionTime2[position];
        // The first injection velocity is the user's (not behind a strong resin); below the
        // catalogue's minimum it is taken as the minimum.
        PhaseRow(parent, grid, label, dilution,
                 {names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str(), names[4].c_str()}, s, k,
                 position, {n == 1 && !series, false, false, false, false}, {n == 1 ? vmin : 0.0, 0, 0, 0, 0},
                 {velocityField, nullptr, timeField, nullptr, nullptr});
        if (*timeField)
            MarkOutside(*timeField, m_injectionTimeMin, kInjectionTimeMax);
        // A shown injection velocity (the second one, or the first of a resin behind a strong
        // one, which follows that resin's) is marked below the catalogue's minimum.
        if (*velocityField)
            MarkOutside(*velocityField, UnitSystemManager::FromISO("m/h", system, vmin), 999999.0);
    }
    PhaseRow(parent, grid, RegenerantLabel(parent, kind, [] { return wxGetTranslation("Displacing"); }), nullptr,
             {"stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww"}, s, k,
             position, {false, false, false, false, false});
    if (process == "UC")
        PhaseRow(parent, grid, NewLabel(parent, [] { return wxGetTranslation("Settling"); }), nullptr,
                 {nullptr, nullptr, "stepcomp/t.set", nullptr, nullptr}, s, k, position,
                 {false, false, ownSettling, false, false}, {}, {}, {false, false, true, false, false});
}

// The injection velocities the page only shows (the second one, which follows the first, and the
// first one of a resin behind a strong one) are marked below the catalogue's minimum; a typed
// one keeps its own limit. The minimum is in the display unit.
void VERegSeqPanel::UpdateInjectionVelocityMinima()
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (int p = 0; p < 5; ++p)
        for (VtTextCtrl* velocity : {m_injectionVelocity1[p], m_injectionVelocity2[p]})
            if (velocity)
                MarkOutside(velocity, UnitSystemManager::FromISO("m/h", system, m_injectionVelocityMin[p]), 999999.0);
}

// The two injections of a progressive regeneration must together last as long as the
// catalogue allows. The fields are not changed: their limits are moved so that both show
// the violation while the total is outside the allowed range; a total back in range leaves
// the limits where they stand until the page is built again. The upper limit binds only
// sulphuric acid, whose calcium sulphate must be washed out before it precipitates; the
// anion's injections have no upper limit.
void VERegSeqPanel::CheckInjectionTimes()
{
    if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
    {
        CheckInstalledInjectionTimes();
        return;
    }
    // A line being designed: a total below the least allowed moves each field's lower limit
    // a minute above its own time, a total above the most allowed a minute below it, and
    // with sulphuric acid the upper limits go with them. A total in range is judged as a
    // whole: neither time is then marked for being shorter than the catalogue's least total.
    const auto side = [&](int strong, std::initializer_list<int> slots, bool upper)
    {
        int s = -1, k = -1;
        if (!InjectionTimes(strong, s, k))
            return;
        const double t[2] = {ProjectAs<VEBaseProject>()->GetDouble("stepcomp/t.in1", s, -1, -1, k),
                             ProjectAs<VEBaseProject>()->GetDouble("stepcomp/t.in2", s, -1, -1, k)};
        const bool sulphuric = upper && ProjectAs<VEBaseProject>()->GetText("step/rm", s) == "H2SO4";
        const double shift = DesignInjectionTimeShift(t[0] + t[1], {m_injectionTimeMin, m_injectionTimeMax}, upper);
        for (int slot : slots)
        {
            if (!m_injectionTime1[slot] || !m_injectionTime2[slot])
                continue;
            VtTextCtrl* fields[2] = {m_injectionTime1[slot], m_injectionTime2[slot]};
            for (int n = 0; n < 2; ++n)
            {
                // A total within the catalogue's range changes no limit (those set while
                // it was outside stay).
                if (shift == 0.0)
                    continue;
                const auto* shown = dynamic_cast<const DoubleValidator*>(fields[n]->GetValidator());
                const double maximum = sulphuric ? t[n] + shift : shown ? shown->GetMaxValue() : kInjectionTimeMax;
                MarkOutside(fields[n], t[n] + shift, maximum);
            }
        }
    };
    if (m_progressive[0])
        side(POS_SAC, {POS_WAC, POS_SAC}, true);
    if (m_progressive[1])
        side(POS_SBA, {POS_WBA, POS_SBA}, false);
}

// The step and component of a strong resin's injection times; false without them.
bool VERegSeqPanel::InjectionTimes(int strong, int& s, int& k) const
{
    s = ProjectAs<VEBaseProject>()->GetIndex(strong);
    k = ProjectAs<VEBaseProject>()->GetIndex(30 + strong);
    return s >= 0 && k >= 0;
}

// An installed line: both fields share one pair of limits, half a minute beyond the farther
// time while the total lies outside the allowed range and half a minute beyond the nearer
// one otherwise.
void VERegSeqPanel::CheckInstalledInjectionTimes()
{
    const auto side = [&](int strong, std::initializer_list<int> slots, bool upper)
    {
        int s = -1, k = -1;
        if (!InjectionTimes(strong, s, k))
            return;
        const auto [low, high] = InstalledInjectionTimeLimits(
            ProjectAs<VEBaseProject>()->GetDouble("stepcomp/t.in1", s, -1, -1, k),
            ProjectAs<VEBaseProject>()->GetDouble("stepcomp/t.in2", s, -1, -1, k), {m_injectionTimeMin, m_injectionTimeMax},
            upper, upper && ProjectAs<VEBaseProject>()->GetText("step/rm", s) == "H2SO4");
        for (int slot : slots)
            if (m_injectionTime1[slot] && m_injectionTime2[slot])
                for (VtTextCtrl* field : {m_injectionTime1[slot], m_injectionTime2[slot]})
                    MarkOutside(field, low, high);
    };
    if (m_progressive[0])
        side(POS_SAC, {POS_WAC, POS_SAC}, true);
    if (m_progressive[1])
        side(POS_SBA, {POS_WBA, POS_SBA}, false);
}

// A refused input names its row, column and unit ("Cycle rinse Time [min]"): the table's
// fields have no label of their own.
void VERegSeqPanel::NameInputs()
{
    static const char* headings[] = {"Velocity", "Rate", "Time", "Volume", "Volume"};
    for (const NamedInput& input : m_namedInputs)
        if (auto* validator = dynamic_cast<Validator*>(input.field->GetValidator()))
        {
            wxString name = input.row->GetLabel() + " " + wxGetTranslation(headings[input.column]);
            if (input.unit && !input.unit->GetLabel().empty())
                name += " " + input.unit->GetLabel();
            validator->SetFieldName(name);
        }
}

void VERegSeqPanel::LocalizeChecks()
{
    for (auto& [check, text] : m_checkLabels)
        check->SetLabel(wxGetTranslation(text));
    for (auto& [box, text] : m_composedBoxes)
        box->SetLabel(text());
}

// The page's own event table has no entries: the sequence grids and fields are connected as
// they are made, so the table only chains to the base's.
wxBEGIN_EVENT_TABLE(VERegSeqPanel, DetailPage)
wxEND_EVENT_TABLE()

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VERegSeqPanel, "VERegSeqPanel", "VECRegSeqPanel")

ModulePanelBase* CreateRegenerationSequencePage(VEBaseProject* project, wxWindow* parent)
{
    return new VERegSeqPanel(project, parent);
}

} // namespace iex::ve
