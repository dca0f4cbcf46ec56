// "Regeneration sequence": the regenerant quantities of every stage, one sequence tab per side of
// the line (or one for a multistep vessel) with the water phases of each resin's regeneration, and
// the line's net production and waste water. The check of an installed line shows the same page.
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

#include "VERegSeqPanelPage.h"

namespace iex::ve
{

using namespace regseq_parts;

namespace
{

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
    ShowSpecificConsumptions();
    for (auto& [field, detail] : m_resinNames)
        field->ChangeValue(detail->GetStringValue());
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

// A resin name as wide as its text.
wxTextCtrl* VERegSeqPanel::AddNameField(wxWindow* parent, wxSizer* sizer, DetailData* detail)
{
    wxTextCtrl* field = AddTextField(parent, sizer, detail);
    const int width = field->GetTextExtent(detail->GetStringValue()).GetWidth() + FromDIP(24);
    field->SetMinSize(wxSize(width, -1));
    return field;
}

// A resin name in a field of the given width, which ResinNameWidth made wide enough for it
// (the name is read again whenever the page shows its values).
void VERegSeqPanel::AddResinName(wxWindow* parent, wxSizer* sizer, DetailData* detail, int width)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, detail->GetStringValue(), wxDefaultPosition,
                                 wxSize(width, -1), wxTE_READONLY);
    field->SetName("compcomp/resin.name");
    field->SetBackgroundColour(vt_colours::ReadOnly());
    sizer->Add(field, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_resinNames.emplace_back(field, detail);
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

void VERegSeqPanel::CreateRegenerationParameterTab(wxWindow* panel)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* box = NewBox(panel, "Resins and regenerants");
    const bool polisher = ProjectAs<VEBaseProject>()->HasPolisher();
    m_progressive[0] = ProjectAs<VEBaseProject>()->GetBool("step/progressive", SideStep(0));
    m_progressive[1] = ProjectAs<VEBaseProject>()->GetBool("step/progressive", SideStep(1));
    // Every field of the tab is as wide as the line's widest resin name needs, so that no
    // name breaks onto a second line: at least 100 pixels, an installed line's at least 110.
    const bool installed = ProjectAs<VEBaseProject>()->RatesInstalledLine();
    const int width = ResinNameWidth(installed ? 110 : 100);
    // Each row's label and unit stand in boxes of their own, so that the units can move
    // between their column and the label column as the tab's width asks (FitParameterUnits).
    auto* grid = new wxFlexGridSizer(polisher ? 7 : 5, 0, 0);
    const auto rowHead = [&](const char* label, const wxString& unit)
    {
        ParameterRow row;
        row.head = new wxBoxSizer(wxVERTICAL);
        if (label)
            row.label = AddText(panel, row.head, label, wxALIGN_RIGHT);
        else
            row.head->AddSpacer(5);
        grid->Add(row.head, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        row.units = new wxBoxSizer(wxVERTICAL);
        if (!unit.empty())
            row.unit = AddUnitLabel(panel, row.units, unit);
        grid->Add(row.units, 0, wxALIGN_CENTER_VERTICAL);
        m_parameterRows.push_back(row);
        m_parameterLabels.emplace_back(label ? label : "");
    };
    struct Side
    {
        std::vector<int> positions;
        int step;
        bool progressive;
    };
    std::vector<Side> sides = {{{POS_WAC, POS_SAC}, SideStep(0), m_progressive[0]},
                               {{POS_WBA, POS_SBA}, SideStep(1), m_progressive[1]}};
    if (polisher)
        sides.push_back({{POS_POLISHER}, SideStep(2), false});
    // A cell per side; a stretched one takes the whole width of its column.
    const auto cells = [&](const std::function<void(const Side&, wxSizer*)>& fill, bool stretched = false)
    {
        for (std::size_t i = 0; i < sides.size(); ++i)
        {
            if (i > 0)
                grid->AddSpacer(5);
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            fill(sides[i], cell);
            grid->Add(cell, 0, stretched ? static_cast<int>(wxEXPAND) : wxALIGN_CENTER_VERTICAL);
        }
    };
    const auto unitOf = [&](const char* key, int step, int component = -1, int filter = -1, int compartment = -1)
    {
        const DetailData* d = Find(key, step, filter, compartment, component);
        return d ? d->GetUnit() : wxString();
    };
    const auto resinCells = [&](bool names)
    {
        cells([&](const Side& side, wxSizer* cell)
              {
                  for (int p : side.positions)
                  {
                      if (!HasPosition(p))
                      {
                          // The strong acid resin's fields stand in every line; a line
                          // without one shows them empty rather than another resin's.
                          if (p == POS_SAC)
                              cell->Add(new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition,
                                                       wxSize(width, -1), wxTE_READONLY),
                                        0, wxALL | wxALIGN_CENTER_VERTICAL, 2)
                                  ->GetWindow()
                                  ->Disable();
                          continue;
                      }
                      int s = -1, f = -1, c = -1, k = -1;
                      IndicesOf(p, Level::Component, s, f, c, k);
                      if (names)
                      {
                          if (DetailData* d = Find("compcomp/resin.name", s, f, c, k))
                              AddResinName(panel, cell, d, width);
                      }
                      else if (VtTextCtrl* volume = AddCell(panel, cell, "compcomp/vol.total", s, f, c, k,
                                                                    false, 0, 0.0, 1e9, -1, kShownChecks);
                               volume && p != POS_POLISHER && !installed)
                          ShowSignificant(volume, 6);
                  }
              });
    };
    // Resins with their volumes.
    rowHead("Resin type", wxString());
    resinCells(true);
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(HasPosition(POS_SAC) ? POS_SAC : POS_WAC, Level::Component, s, f, c, k);
        rowHead("Volume", unitOf("compcomp/vol.total", s, k, f, c));
    }
    resinCells(false);
    // The regenerant and how it is supplied.
    rowHead("Regenerant", wxString());
    // The cation's and the anion's regenerant fill their column, the polisher's keeps the
    // common width.
    cells(
        [&](const Side& side, wxSizer* cell)
        {
            if (DetailData* d = Find("step/rm", side.step))
                if (wxTextCtrl* field = AddTextField(panel, cell, d))
                {
                    field->SetName("step/rm");
                    if (wxSizerItem* item = cell->GetItem(field); item && side.positions.size() > 1)
                        item->SetProportion(1);
                }
        },
        true);
    const std::pair<const char*, const char*> single[] = {{"Specific consumption", "step/rmb"},
                                                           {"Concentration as supplied", "step/konz.d"}};
    for (const auto& [label, key] : single)
    {
        rowHead(label, unitOf(key, sides.front().step));
        cells([&](const Side& side, wxSizer* cell)
              { Significant(AddCell(panel, cell, key, side.step, -1, -1, -1, false, 2)); });
    }
    // Per dilution: the second one only where the side is regenerated progressively.
    rowHead(nullptr, wxString());
    cells([&](const Side& side, wxSizer* cell)
          {
              for (int n = 0; n < (side.positions.size() > 1 ? 2 : 1); ++n)
              {
                  wxStaticText* head = AddText(panel, cell, n == 0 ? "1. Dilution" : "2. Dilution",
                                               wxALIGN_CENTER_VERTICAL);
                  // As wide as the field below it with its border, so that the heading
                  // stands over its field and takes no room of its own; a longer one
                  // breaks onto a second line.
                  m_dilutionHeads.push_back(head);
                  FitHead(head, width - 2);
              }
          });
    // Quantities in six significant digits, the volumes in whole litres.
    const std::tuple<const char*, const char*, const char*, int> dilutions[] = {
        {"Concentration as applied", "step/konz.a1", "step/konz.a2", -1},
        {"Portion", "step/konz.a1.portion", "step/konz.a2.portion", -1},
        {"Amount", "step/rb1", "step/rb2", -1},
        {"Volume as supplied", "step/vol.d1", "step/vol.d2", 0},
        {"Volume as applied", "step/vol.a1", "step/vol.a2", 0}};
    for (const auto& [label, first, second, precision] : dilutions)
    {
        // Amounts are of the regenerant as 100 % substance.
        rowHead(label, wxString(first) == "step/rb1" ? wxString("kg 100%") : unitOf(first, sides.front().step));
        cells([&](const Side& side, wxSizer* cell)
              {
                  VtTextCtrl* one = AddCell(panel, cell, first, side.step, -1, -1, -1, false, std::max(0, precision),
                                            0.0, 1e9, -1, kShownChecks);
                  if (precision < 0)
                      Significant(one);
                  if (side.positions.size() < 2)
                      return;
                  VtTextCtrl* two = AddCell(panel, cell, second, side.step, -1, -1, -1, false, std::max(0, precision),
                                            0.0, 1e9, -1, kShownChecks);
                  if (precision < 0)
                      Significant(two);
                  if (two)
                      two->Enable(side.progressive);
              });
    }
    for (wxWindow* child : panel->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            field->SetMinSize(wxSize(width, field->GetMinSize().y));
    m_parameterGrid = grid;
    m_parameterGridItem = box->Add(grid, 0, wxALL | wxEXPAND, 3);
    outer->Add(box, 0, wxALL | wxEXPAND, 3);
    PlaceParameterUnits(false);
    m_parameterTab = panel->GetParent();
    // Laying the page out sends the tab the same size again and again while it settles: the
    // units are placed again for a size they were not placed for (a change of language or
    // unit system places them itself).
    m_parameterTab->Bind(wxEVT_SIZE,
                         [this, fitted = wxSize(-1, -1)](wxSizeEvent& event) mutable
                         {
                             const wxSize room = m_parameterTab->GetClientSize();
                             if (room != fitted && !m_fittingUnits)
                             {
                                 fitted = room;
                                 FitParameterUnits();
                             }
                             event.Skip();
                         });
    panel->SetSizer(outer);
}

// The units of the regeneration parameters stand in a column of their own, right of the row
// labels; where the tab is too narrow for that (three steps with long resin names, a larger
// font, German labels) they stand beneath their row labels, the labels break earlier and
// the fields stand closer, so that every step is still seen without scrolling sideways.
// Decided from what the tab needs in the column form against the room it has, whenever
// that room or the labels' language changes.
void VERegSeqPanel::FitParameterUnits()
{
    if (!m_parameterTab || m_fittingUnits)
        return;
    const int room = m_parameterTab->GetClientSize().x;
    // Not laid out yet: the tab keeps its form until it has its size.
    if (room < FromDIP(200))
    {
        PlaceParameterUnits(m_unitsBeneath);
        return;
    }
    m_fittingUnits = true;
    PlaceParameterUnits(false);
    if (m_parameterTab->GetSizer()->CalcMin().x > room)
        PlaceParameterUnits(true);
    m_parameterTab->Layout();
    m_parameterTab->FitInside();
    m_fittingUnits = false;
}

void VERegSeqPanel::PlaceParameterUnits(bool beneath)
{
    m_unitsBeneath = beneath;
    const int border = FromDIP(beneath ? 2 : 3);
    for (ParameterRow& row : m_parameterRows)
    {
        if (row.label)
        {
            // Broken again from the whole text, at the width of the form; a label still showing
            // what it was given for this text and width shows it already.
            const wxString whole = wxGetTranslation(m_parameterLabels[&row - m_parameterRows.data()]);
            const int width = FromDIP(beneath ? 100 : 120);
            if (whole != row.placedFrom || width != row.placedWidth || row.label->GetLabel() != row.placedShown)
            {
                row.label->SetLabel(whole);
                if (row.label->GetBestSize().x > width)
                    gui_utils::WrapLabel(row.label, width);
                row.placedFrom = whole;
                row.placedWidth = width;
                row.placedShown = row.label->GetLabel();
            }
            if (wxSizerItem* item = row.head->GetItem(row.label))
            {
                item->SetFlag((beneath ? wxLEFT | wxRIGHT : wxALL) | wxALIGN_RIGHT);
                item->SetBorder(border);
            }
        }
        if (!row.unit)
            continue;
        wxBoxSizer* from = beneath ? row.units : row.head;
        wxBoxSizer* to = beneath ? row.head : row.units;
        if (from->Detach(row.unit))
            to->Add(row.unit, 0, beneath ? wxLEFT | wxRIGHT | wxALIGN_RIGHT : wxALL, FromDIP(2));
    }
    // Beneath their labels the fields stand 2 pixels apart and the grid takes the box's own
    // margin.
    for (wxSizerItem* item : m_parameterGrid->GetChildren())
        if (auto* cell = dynamic_cast<wxBoxSizer*>(item->GetSizer()); cell && cell->GetOrientation() == wxHORIZONTAL)
            for (wxSizerItem* field : cell->GetChildren())
                if (field->IsWindow())
                    field->SetBorder(FromDIP(beneath ? 1 : 2));
    m_parameterGridItem->SetBorder(beneath ? 0 : FromDIP(3));
}

// The width a text field needs to show the widest resin name of the line (its text with the
// margins a name field keeps, see AddResinName), at least the given pixels.
int VERegSeqPanel::ResinNameWidth(int least) const
{
    int width = FromDIP(least);
    for (int p : Positions())
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        if (const DetailData* name = Find("compcomp/resin.name", s, f, c, k))
            width = std::max(width, GetTextExtent(name->GetStringValue()).x + FromDIP(16));
    }
    return width;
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

void VERegSeqPanel::CreateNetProductionTab(wxWindow* panel)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const bool polisher = ProjectAs<VEBaseProject>()->HasPolisher();
    const int cation = CationStep();
    const int anion = SideStep(1);
    // The grids make each ion's load beside its concentration and the polisher's net figures
    // beside the line's; the bindings are listed as the tab reads them (see the end).
    m_holdBindings = true;

    wxStaticBoxSizer* net = NewBox(panel, "Net production");
    auto* netGrid = new wxFlexGridSizer(polisher ? 5 : 3, 0, 0);
    netGrid->AddSpacer(5);
    netGrid->AddSpacer(5);
    BoldText(panel, netGrid, "Cation / Anion", wxALIGN_CENTER);
    if (polisher)
    {
        netGrid->AddSpacer(5);
        BoldText(panel, netGrid, "Polisher", wxALIGN_CENTER);
    }
    const std::pair<const char*, const char*> netRows[] = {{"Net capacity", "wnetto"}, {"Net flow rate", "qnetto"}};
    for (const auto& [label, key] : netRows)
    {
        AddText(panel, netGrid, label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        const DetailData* d = Find(wxString("project/") + key);
        AddUnitLabel(panel, netGrid, d ? d->GetUnit() : wxString());
        if (VtTextCtrl* field = AddCell(panel, netGrid, wxString("project/") + key, -1, -1, -1, -1, false, 2, 0.0,
                                        999999.0, -1, kShownChecks))
            field->SetMinSize(wxSize(FromDIP(110), -1));
        if (polisher)
        {
            netGrid->AddSpacer(5);
            if (VtTextCtrl* field =
                    AddCell(panel, netGrid, wxString("step/") + key, SideStep(2), -1, -1, -1, false, 2, 0.0, 999999.0,
                            POS_POLISHER, kShownChecks))
                field->SetMinSize(wxSize(FromDIP(110), -1));
        }
    }
    net->Add(netGrid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);
    outer->Add(net, 0, wxALL | wxEXPAND, 3);

    wxStaticBoxSizer* waste = NewBox(panel, "Waste water and neutralisation (without polisher)");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const auto ionGrid = [&](wxSizer* into, const char* title,
                             std::initializer_list<std::pair<std::function<wxString()>, const char*>> ions)
    {
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        BoldText(panel, grid, title);
        AddUnitLabel(panel, grid, "eq");
        AddUnitLabel(panel, grid, "meq/l");
        for (const auto& [label, ion] : ions)
        {
            AddComposed(panel, grid, label, wxALIGN_RIGHT);
            Significant(AddCell(panel, grid, wxString("step/m.") + ion, cation, -1, -1, -1, false, 3));
            Significant(AddCell(panel, grid, wxString("step/c.") + ion, cation, -1, -1, -1, false, 3));
        }
        into->Add(grid, 0, wxALL, 3);
    };
    const auto fixed = [](const char* text) { return std::function<wxString()>([text] { return wxString(text); }); };
    const auto translated = [](const char* text)
    { return std::function<wxString()>([text] { return wxGetTranslation(text) + ":"; }); };
    ionGrid(left, "Cations",
            {{translated("TH"), "th"}, {fixed("Na, K, NH4:"), "na_k_nh4"}, {translated("Other cations"), "other.c"}});
    left->AddSpacer(5);
    // Bold from the start: a font given to a box already made is styled and measured again.
    m_neutralization = new wxCheckBox;
    field_text::BeginBold(m_neutralization, *panel);
    m_neutralization->Create(panel, 10740, wxGetTranslation("Neutralization"), wxDefaultPosition, wxDefaultSize,
                             wxCHK_2STATE | wxALIGN_RIGHT);
    FitCheck(m_neutralization);
    m_neutralization->SetValue(ProjectAs<VEBaseProject>()->GetBool("step/neutral", cation));
    m_neutralization->Disable();
    m_checkLabels.emplace_back(m_neutralization, "Neutralization");
    left->Add(m_neutralization, 0, wxALL, 3);
    row->Add(left, 1, wxALL, 0);
    ionGrid(row, "Anions",
            {{fixed("Cl:"), "cl"},
             {fixed("SO4:"), "so4"},
             {fixed("HCO3:"), "hco3"},
             {fixed("SiO2:"), "sio2"},
             {translated("Other anions"), "other.a"}});
    waste->Add(row, 0, wxALL, 0);
    waste->AddSpacer(5);

    // The table's corner cells, above the load's unit and left of the units, are labels
    // without text.
    const auto emptyLabel = [panel](wxSizer* grid)
    { grid->Add(new wxStaticText(panel, wxID_STATIC, wxString()), 0, wxALL | wxALIGN_CENTER, 3); };
    auto* regenerants = new wxFlexGridSizer(5, 0, 0);
    BoldText(panel, regenerants, "Regenerants");
    emptyLabel(regenerants);
    for (const char* head : {"Total", "Neutralization", "Spec. consumption"})
        AddText(panel, regenerants, head, wxALIGN_CENTER);
    emptyLabel(regenerants);
    for (const char* key : {"step/m.neutral", "step/rb.neutral", "step/rb.delta", "step/rb.spec"})
    {
        // The load is in equivalents, the quantities of regenerant as 100 % substance, the
        // specific consumption in kilograms per cubic metre of resin.
        const DetailData* d = Find(key, cation);
        const wxString stored = d ? d->GetUnit() : wxString();
        const wxString shown = wxString(key) == "step/m.neutral"  ? wxString("eq")
                               : wxString(key) == "step/rb.spec" ? wxString(kSpecificConsumptionUnit)
                               : stored == "kg"                  ? wxString("kg 100%")
                                                                 : stored;
        wxStaticText* unit = AddUnitLabel(panel, regenerants, shown);
        regenerants->GetItem(unit)->SetFlag(wxALL | wxALIGN_CENTER);
    }
    for (int step : {cation, anion})
    {
        if (DetailData* rm = Find("step/rm", step))
            AddTextField(panel, regenerants, rm);
        else
            regenerants->AddSpacer(5);
        for (const char* key : {"step/m.neutral", "step/rb.neutral", "step/rb.delta"})
            Significant(AddCell(panel, regenerants, key, step, -1, -1, -1, false, 3));
        AddSpecificConsumption(panel, regenerants, step);
    }
    auto* regenerantRow = new wxBoxSizer(wxHORIZONTAL);
    regenerantRow->Add(regenerants, 0, wxALL, 3);
    regenerantRow->AddSpacer(5);
    waste->Add(regenerantRow, 0, wxEXPAND, 0);
    outer->Add(waste, 0, wxALL | wxEXPAND, 3);
    panel->SetSizer(outer);
    // The line's net figures, the polisher's, the waste water's loads, its concentrations, then
    // the regenerant rows of the cation and the anion step.
    BindHeldInRankOrder(
        [](const wxString& detail, int position)
        {
            if (detail.StartsWith("project/"))
                return 0;
            if (position == POS_POLISHER)
                return 1;
            if (detail.StartsWith("step/m.") && detail != "step/m.neutral")
                return 2;
            return detail.StartsWith("step/c.") ? 3 : 4;
        });
}

// The specific consumption of a regeneration is kept as the calculation gives it (grams per
// cubic metre of resin) and shown in kilograms per cubic metre; it is only shown, so the
// field has no binding and the stored figure is never written back.
void VERegSeqPanel::AddSpecificConsumption(wxWindow* panel, wxSizer* grid, int step)
{
    DetailData* d = Find("step/rb.spec", step);
    if (!d)
    {
        grid->AddSpacer(5);
        return;
    }
    m_specificConsumptions.push_back(std::make_unique<SpecificConsumption>());
    SpecificConsumption& shown = *m_specificConsumptions.back();
    shown.detail = d;
    shown.control = new VtTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)),
                                   wxTE_RIGHT | wxTE_READONLY | m_style.shownFieldStyle,
                                   DoubleValidator(&shown.value, VtTextCtrlFormat::Significant, 6, Validator::MinCheck, 0.0,
                                                   999999.0, 0.0));
    shown.control->SetName("step/rb.spec");
    shown.control->SetBackgroundColour(vt_colours::ReadOnly());
    grid->Add(shown.control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
}

void VERegSeqPanel::ShowSpecificConsumptions()
{
    const std::string system = GetCurrentDisplayUnitSystem();
    for (const auto& shown : m_specificConsumptions)
    {
        const double perCubicMetre = ToKilogramsPerCubicMetre(shown->detail->GetDoubleValue(),
                                                              shown->detail->GetUnit().utf8_string());
        shown->value = UnitSystemManager::FromISO(kSpecificConsumptionUnit, system, perCubicMetre);
        shown->control->GetValidator()->TransferToWindow();
    }
}

// The page's own event table has no entries: the sequence grids and fields are connected as
// they are made, so the table only chains to the base's.
wxBEGIN_EVENT_TABLE(VERegSeqPanel, DetailPage)
wxEND_EVENT_TABLE()

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VERegSeqPanel, "VERegSeqPanel", "VECRegSeqPanel")

} // namespace

ModulePanelBase* CreateRegenerationSequencePage(VEBaseProject* project, wxWindow* parent)
{
    return new VERegSeqPanel(project, parent);
}

} // namespace iex::ve
