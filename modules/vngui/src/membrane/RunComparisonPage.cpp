/*
 * Keeps a list of design runs and compares them in a grid, with runs as rows and ticked attributes
 * as columns. A run is captured from a project as one value per catalogue attribute. m_runs and
 * m_runLabels are indexed by run; m_rowOrder maps grid rows to runs, and m_columnOrder maps grid
 * columns to entries of m_attributes. Ticks in the tree change the visible flags and
 * m_columnOrder, sorting changes m_rowOrder, and the table reads the result through the page. The
 * lists are changed first and the grid is told afterwards, since it asks the table for counts and
 * texts.
 */
#include <vngui/membrane/RunComparisonPage.h>

#include "RunComparisonTexts.h"

#include <vncommon/Files.h>
#include <vncore/NumberConverter.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/panels/AnalysisPageSupport.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vngui/controls/FieldText.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/dialogs/SpreadsheetFileDialog.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/Xlsx.h>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// Tree item data: the node and, for an attribute leaf, the attribute's index in the list.
class AttributeNode : public wxTreeItemData {
public:
    // Group nodes pass -1 as the attribute, by which CollectCheckedAttributes() tells them from
    // attribute leaves.
    AttributeNode(int node, int attribute) : m_node(node), m_attribute(attribute) {}
    int GetNode() const { return m_node; }
    int GetAttribute() const { return m_attribute; }

private:
    int m_node;
    int m_attribute;
};

} // namespace

namespace run_comparison {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // With 0 as the start position rfind can match at the beginning only, so the rest of the text
    // is not searched.
    return text.rfind(prefix, 0) == 0;
}

// Attributes of a pass (its streams, the pass itself and, where the module shows them, its first
// stage) exist only in runs with that many passes.
bool IsPassAttribute(const std::string& name, bool stageAttributes)
{
    // The prefix decides, not the word itself: "pass/element.type" belongs to a pass, while
    // "arrangement/pass.count" is a project attribute. A "stage" attribute without the flag is
    // neither, so CaptureRun() finds no value for it and GetCellDetail() gives none.
    return StartsWith(name, "stream") || StartsWith(name, "pass") || (stageAttributes && StartsWith(name, "stage"));
}

bool IsProjectAttribute(const std::string& name)
{
    return StartsWith(name, "project") || StartsWith(name, "arrangement");
}

wxString Caption(const std::string& description)
{
    // The whole description is translated before it is split, so a translation has to keep the
    // '|'. "A|B" gives "A" here and "B" in SubCaption(); without a '|' the whole text is the
    // caption.
    const wxString text = Tr(description.c_str());
    return text.BeforeFirst('|');
}

wxString SubCaption(const std::string& description)
{
    const wxString text = Tr(description.c_str());
    const wxString rest = text.Contains("|") ? text.AfterFirst('|') : wxString();
    // Without a second part the line is filled with blanks, so it is not left empty in the label
    // that ColumnLabel() puts together.
    return rest.empty() ? wxString("   ") : rest;
}

wxString GroupText(int pass)
{
    return pass < 1 ? Tr("Project") : Tr("Pass") + wxString::Format(" %d", pass);
}

wxString MessageText(int level)
{
    // A higher level is a graver message. CompareRuns() sorts by this number, not by the
    // translated word. Other levels, such as 0, leave the cell empty.
    switch (level) {
    case 3:
        return Tr("Errors");
    case 2:
        return Tr("Warnings");
    case 1:
        return Tr("Infos");
    default:
        return {};
    }
}

double FromIso(const wxString& unit, const wxString& system, double value)
{
    // A figure without a unit needs no conversion and is shown as stored.
    if (unit.empty())
        return value;
    try {
        return UnitSystemManager::FromISO(unit.utf8_string(), system.utf8_string(), value);
    } catch (const std::exception&) {
        return value;
    }
}

} // namespace run_comparison

namespace {

using namespace run_comparison;

wxString FormatNumber(double value, int decimals)
{
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return wxString::FromUTF8(converter.FormatFixed(value, decimals, false));
}

using analysis_pages::PageBitmap;
using field_text::FreezeShown;

constexpr int kAttributeTree = 13602;
// OnSetDefaultSelection() works out the pass from the button's id by subtracting 13602, so these
// two ids must stay 13603 and 13604.
constexpr int kDefaultPass1 = 13603;
constexpr int kDefaultPass2 = 13604;
constexpr int kExport = 13605;
constexpr int kColumnOrder = 13606;
constexpr int kEditDescription = 13650;
constexpr int kRevertedToRun = 13112;
const char* const kUserDefault = "ro.comparison.default";

} // namespace

// --- Page ----------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(RunComparisonPage, wxScrolled<VtPanel>)
    EVT_BUTTON(kDefaultPass1, RunComparisonPage::OnSetDefaultSelection)
    EVT_BUTTON(kDefaultPass2, RunComparisonPage::OnSetDefaultSelection)
    EVT_BUTTON(wxID_SAVE, RunComparisonPage::OnSaveUserDefault)
    EVT_BUTTON(wxID_RESET, RunComparisonPage::OnRestoreSystemDefault)
    EVT_BUTTON(kColumnOrder, RunComparisonPage::OnRestoreColumnOrder)
    EVT_CKTR_ITEM_SELECTED(kAttributeTree, RunComparisonPage::OnAttributeChecked)
    EVT_CKTR_ITEM_UNSELECTED(kAttributeTree, RunComparisonPage::OnAttributeUnchecked)
    EVT_BUTTON(wxID_REVERT, RunComparisonPage::OnRevertToSelectedRun)
    EVT_BUTTON(wxID_REMOVE, RunComparisonPage::OnRemoveSelectedRuns)
    EVT_BUTTON(wxID_CLEAR, RunComparisonPage::OnRemoveAllRuns)
    EVT_GRID_LABEL_LEFT_CLICK(RunComparisonPage::OnColumnLabelClick)
    EVT_GRID_LABEL_RIGHT_CLICK(RunComparisonPage::OnRowLabelRightClick)
    EVT_MENU(kEditDescription, RunComparisonPage::OnEditDescription)
    EVT_BUTTON(kExport, RunComparisonPage::OnExportRuns)
wxEND_EVENT_TABLE()
// clang-format on

RunComparisonPage::RunComparisonPage(Project* project, const std::string& moduleType, wxWindow* parent,
                                     const wxString& styleSheetFolder, int id, const wxPoint& pos, const wxSize& size,
                                     long style, const RunComparisonKind& kind)
    : m_baseProject(project), m_moduleType(moduleType), m_kind(kind), m_styleSheetFolder(styleSheetFolder)
{
    // The attributes have to be loaded before the controls exist: the table's constructor takes
    // the column count and the index of the pass count from them, and the tree is filled from
    // them. The project must not be null, as its pass count is read on the way.
    Init();
    if (m_kind.blockEvents)
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!(style & (wxHSCROLL | wxVSCROLL)))
        style |= wxHSCROLL | wxVSCROLL;
    // The window is made here and not in the initializer list, so the extra style and the scroll
    // flags are settled before it exists.
    Create(parent, id, pos, size, style);
    CreateControls();
}

RunComparisonPage::~RunComparisonPage()
{
    // The project is not deleted here; the page just lets go of its pointer.
    m_baseProject = nullptr;
}

void RunComparisonPage::Init()
{
    m_runLabels.Clear();
    m_runs.clear();
    m_rowOrder.clear();
    m_selected.clear();
    m_items.clear();
    LoadAttributes();
}

long RunComparisonPage::PassCount(const Project& source) const
{
    const DetailData* count = source.FindDetail("arrangement/pass.count", -1, -1, -1, -1);
    // A project without this detail counts as having one pass. GetCellDetail() assumes the same
    // for a run that holds no pass count.
    return count ? count->GetLongValue() : 1;
}

// Reads the module's attributes from the catalogue and decides which are shown at first. An
// attribute's index in m_attributes is its identity in the rest of the page: a.position, the
// entries of m_columnOrder and the places in a run's values all mean this index. Reordering or
// reloading the list while runs are held would give their values to other attributes.
void RunComparisonPage::LoadAttributes()
{
    std::string stored;
    ProjectDatabase::GetUserParameter(kUserDefault, stored, "");
    // The saved ids are each followed by a semicolon; one more in front lets each id be searched
    // with both its separators. "12;7;" becomes ";12;7;", where ";7;" is found but ";2;" is not,
    // although 12 ends in 2.
    if (!stored.empty())
        stored = ";" + stored;
    m_passCountAttribute = -1;
    const long passes = PassCount(*m_baseProject);
    m_attributes.clear();
    m_columnOrder.clear();
    // A failed read reaches the page's construction, which reports it: a page without its
    // attributes would look like a catalogue without comparison figures.
    std::vector<DBObjects::ComparisonAttribute> records = KeptMasterCatalogue::GetComparisonAttributes(m_moduleType);
    for (auto& record : records) {
        const int index = static_cast<int>(m_attributes.size());
        record.position = index;
        if (record.attrname == "arrangement/pass.count")
            m_passCountAttribute = index;
        // selected is the default that the pass buttons apply, visible is what the grid shows now.
        // Without a saved user default the catalogue's own default is taken.
        record.selected = stored.empty() ? record.defaultSelected
                                         : stored.find(";" + std::to_string(record.attrid) + ";") != std::string::npos;
        // An attribute of pass 2 starts hidden for a project with one pass, even when it is
        // selected by default; its selected flag stays set for the button of pass 2.
        record.visible = record.passid <= passes && record.selected;
        m_attributes.push_back(record);
        if (record.visible)
            m_columnOrder.push_back(index);
    }
}

// Builds the page from the outside in: a splitter with the attribute tree and its buttons on the
// left, the run buttons and the grid on the right. The grid gets its table before columns are set
// up and sized, because their number comes from the table. The attribute pane is fitted last, when
// the tree, caption and buttons it measures are in place.
void RunComparisonPage::CreateControls()
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    SetScrollRate(1, 1);
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    pageSizer->Add(panel, 1, wxEXPAND | wxALL, 3);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);
    m_splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxNO_BORDER, "splitter");
    m_splitter->SetMinimumPaneSize(150);
    panelSizer->Add(m_splitter, 1, wxEXPAND | wxALL, 3);
    auto* left = new wxPanel(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* right = new wxPanel(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    m_splitter->SplitVertically(left, right, 300);

    // The untranslated tip is kept beside its button, so that Localize() can translate it again
    // after a change of language.
    const auto button = [&](wxWindow* parent, int id, const char* bitmap, const char* tip) {
        auto* b = new wxBitmapButton(parent, id, PageBitmap(bitmap));
        b->SetToolTip(Tr(tip));
        m_tips.emplace_back(b, tip);
        return b;
    };

    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    left->SetSizer(leftSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(inner, 1, wxEXPAND | wxLEFT | wxRIGHT, 3);
    m_caption = field_text::Label(left, Tr("Attribute selection"), true);
    inner->Add(m_caption, 0, wxALL, 3);
    m_tree = new wxCheckTreeCtrl(left, kAttributeTree, wxDefaultPosition, wxSize(150, -1), wxTR_HAS_BUTTONS,
                                 wxDefaultValidator, "treeCtrl");
    inner->Add(m_tree, 1, wxEXPAND | wxALL, 3);
    // The closed-circuit page gives each button its borders on its own sides.
    const bool own = m_kind.closedCircuitButtonBorders;
    const int centred = wxALIGN_CENTER_VERTICAL;
    const int passFlags = own ? centred | wxRIGHT | wxTOP | wxBOTTOM : centred | wxALL;
    const int storeFlags = own ? wxALIGN_CENTER | wxLEFT | wxTOP | wxBOTTOM : centred | wxALL;
    const int firstFlags = own ? centred | wxLEFT | wxTOP | wxBOTTOM : wxALL;
    const int middleFlags = own ? centred | wxALL : wxALL;
    const int lastFlags = own ? centred | wxRIGHT | wxTOP | wxBOTTOM : wxALL;
    auto* defaults = new wxBoxSizer(wxHORIZONTAL);
    defaults->Add(button(left, kDefaultPass1, "/icons/i16/default-pass1.png", "Set default attribute selection for pass 1"),
                  0, passFlags, 3);
    defaults->Add(button(left, kDefaultPass2, "/icons/i16/default-pass2.png", "Set default attribute selection for pass 2"),
                  0, passFlags, 3);
    defaults->Add(5, 5, 1, centred | wxALL, 3);
    defaults->Add(button(left, wxID_SAVE, "/icons/i16/floppy.xpm", "Save user default attribute selection"), 0,
                  storeFlags, 3);
    defaults->Add(button(left, wxID_RESET, "/icons/i16/reload.png", "Restore system default attribute selection"), 0,
                  storeFlags, 3);
    inner->Add(defaults, 0, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, 3);

    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    right->SetSizer(rightSizer);
    auto* runs = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(runs, 1, wxEXPAND | wxALL, 3);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(button(right, wxID_REVERT, "/icons/i16/reload.png", "Revert to selected run"), 0, firstFlags, 3);
    bar->Add(5, 5, 0, centred | wxALL, 3);
    bar->Add(button(right, kExport, "/icons/i16/mime-xlsx.png", "Export runs to Excel"), 0, middleFlags, 3);
    bar->Add(15, 5, 1, centred | wxALL, 3);
    bar->Add(button(right, kColumnOrder, "/icons/i16/column-ordering.png", "Restore default column order"), 0,
             middleFlags, 3);
    bar->Add(15, 5, 1, centred | wxALL, 3);
    bar->Add(button(right, wxID_REMOVE, "/icons/i16/list-remove.png", "Remove selected runs"), 0, middleFlags, 3);
    bar->Add(5, 5, 0, centred | wxALL, 3);
    bar->Add(button(right, wxID_CLEAR, "/icons/i16/delete.xpm", "Remove all runs"), 0, lastFlags, 3);
    runs->Add(bar, 0, wxEXPAND | wxTOP, 3);
    m_grid = new RunComparisonGrid(right, 13607);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_TOP);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->EnableDragColMove(true);
    m_grid->EnableDragRowSize(false);
    m_grid->EnableEditing(false);
    m_table = new ComparisonGridTable(*this);
    // The grid takes ownership of the table and deletes it; m_table is just a second pointer to it
    // for CellText() and CompareRuns(). Selecting whole rows is what GetSelectedRows() and the
    // commands on runs build on.
    m_grid->SetTable(m_table, true, wxGrid::wxGridSelectRows);
    runs->Add(m_grid, 1, wxEXPAND | wxTOP, 3);

    SetColumnAttributes();
    FillAttributeTree();
    m_grid->SetColLabelSize(wxGRID_AUTOSIZE);
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    m_grid->ForceRefresh();
    AdjustAttributePane();

    // The row labels tell the whole description where the label column cuts it.
    m_grid->SetRowTip([this](int row) {
        // The tip goes through the row order like the label itself, so after sorting it still
        // belongs to the run shown in that row.
        if (row >= 0 && row < static_cast<int>(m_rowOrder.size()))
            return m_runLabels[static_cast<std::size_t>(m_rowOrder[static_cast<std::size_t>(row)])];
        return wxString();
    });
    FitInside();
}

// Rebuilds the tree from the catalogue's nodes and the visible flags in m_attributes. Because the
// ticks come from these flags, Localize() can call this again without losing the user's selection.
// m_items has to be refilled along with the tree, as the old item ids end with DeleteAllItems().
void RunComparisonPage::FillAttributeTree()
{
    m_tree->DeleteAllItems();
    m_items.clear();
    const std::vector<DBObjects::ComparisonNode> nodes = KeptMasterCatalogue::GetComparisonNodes(m_moduleType);
    if (nodes.empty())
        return;
    // levels holds the latest item of each depth, which is the parent of the next node one level
    // deeper. This relies on a parent coming before its children: for the levels 0, 1, 2, 1 the
    // third node goes under the second, and the fourth under the root again.
    std::vector<wxTreeItemId> levels;
    levels.push_back(m_tree->AddRoot(Tr(nodes[0].description.c_str()), true, new AttributeNode(nodes[0].nodeid, -1)));
    for (std::size_t n = 1; n < nodes.size(); ++n) {
        const auto& node = nodes[n];
        const int level = std::max(1, node.nodelevel);
        if (static_cast<int>(levels.size()) < level + 1)
            levels.resize(static_cast<std::size_t>(level) + 1);
        // A level that has had no item yet holds an invalid id; the node is then hung under the
        // root.
        const wxTreeItemId parent = levels[static_cast<std::size_t>(level) - 1].IsOk()
                                        ? levels[static_cast<std::size_t>(level) - 1]
                                        : levels[0];
        const wxTreeItemId item =
            m_tree->AppendItem(parent, Tr(node.description.c_str()), false, new AttributeNode(node.nodeid, -1));
        levels[static_cast<std::size_t>(level)] = item;
        if (!node.haschildren)
            continue;
        int shown = 0;
        int count = 0;
        for (const auto& a : m_attributes) {
            if (a.nodeid != node.nodeid)
                continue;
            wxString text = Tr(a.description.c_str());
            text.Replace("|", " ");
            m_items[a.position] = m_tree->AppendItem(item, text, a.visible, new AttributeNode(node.nodeid, a.position));
            ++count;
            shown += a.visible ? 1 : 0;
        }
        // With 5 attributes, 0 shown leaves the node unticked, 3 make it partial and 5 tick it. A
        // node that no attribute belongs to has 0 of 0 and stays unticked, since the test for 0
        // comes first.
        const auto state = shown == 0 ? wxCheckTreeCtrl::unchecked
                                      : shown == count ? wxCheckTreeCtrl::checked : wxCheckTreeCtrl::partial;
        m_tree->SetState(item, state);
        if (state != wxCheckTreeCtrl::unchecked)
            m_tree->PropagatePartialToRoot(item);
    }
    m_tree->ExpandAll();
    // The width of the whole tree; its height is free: the tree scrolls within its pane (its best
    // height, all items expanded, would push the buttons below it out of the window).
    m_tree->SetMinSize(wxSize(m_tree->GetBestSize().x + 20, 100));
    m_tree->ScrollTo(m_tree->GetRootItem());
}

// Copies out of the project what the grid will show of this run, so later changes to the design do
// not alter the row. Exactly one entry is added for each attribute, found or not: GetCellDetail()
// uses the attribute's index as the index into values, and a skipped entry would shift all that
// follow.
ComparisonRun RunComparisonPage::CaptureRun(Project& source) const
{
    ComparisonRun run;
    const long passes = PassCount(source);
    for (const auto& a : m_attributes) {
        DetailData value{wxString(), wxString(), wxString(), wxString()};
        const DetailData* found = nullptr;
        const wxString name = wxString::FromUTF8(a.attrname);
        // An attribute of a pass the design does not have is not looked up. With one pass, those
        // of pass 2 keep the blank entry.
        if (IsPassAttribute(a.attrname, m_kind.stageAttributes) && a.passid <= passes) {
            if (StartsWith(a.attrname, "stream"))
                found = source.FindDetail(name, a.passid, -1, -1, a.streamid);
            else if (StartsWith(a.attrname, "stage"))
                found = source.FindDetail(name, a.passid, 0, -1, -1);
            else
                found = source.FindDetail(name, a.passid, -1, -1, -1);
        } else if (IsProjectAttribute(a.attrname)) {
            found = source.FindDetail(name, -1, -1, -1, -1);
        }
        if (found) {
            value = *found;
            if (a.attrname == "pass/element.type") {
                const DetailData* same = source.FindDetail("pass/same.elements", a.passid, -1, -1, -1);
                // The untranslated word is stored, and CellText() translates it when drawing, so
                // the run follows a later change of language.
                if (same && !same->GetBoolValue())
                    value.SetValue(wxString("Hybrid"));
            }
        }
        run.values.push_back(value);
    }
    // Each run keeps the message state of its own design.
    run.messageLevel = MessageLevel(source);
    return run;
}

// Adds the grid row for a run whose values are already in m_runs. The values must come first,
// because appending the row makes the table read the run count, and sizing the columns reads the
// new cells.
void RunComparisonPage::AppendRunRow(const wxString& label)
{
    // The new run's index is the number of labels before its own is added. The row goes to the
    // end, also when the rows are sorted.
    m_rowOrder.push_back(static_cast<int>(m_runLabels.size()));
    m_runLabels.Add(label);
    m_grid->AppendRows(1);
    const int row = m_grid->GetNumberRows() - 1;
    if (row == 0) {
        m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
        // The runs' values set the least width a column can be dragged to.
        m_grid->AutoSizeColumns(true);
    } else {
        // Only the new row is measured: sizing the label and every column over all rows made
        // each run cost as much as all runs before it together.
        wxClientDC labelDc(m_grid->GetGridRowLabelWindow());
        labelDc.SetFont(m_grid->GetLabelFont());
        // A description may have several lines; the box around all of them gives the width of the
        // widest.
        wxArrayString lines;
        m_grid->StringToLines(label, lines);
        long width = 0, height = 0;
        m_grid->GetTextBoxSize(labelDc, lines, &width, &height);
        // The margin the grid leaves around a label it sizes itself.
        if (width + 10 > m_grid->GetRowLabelSize())
            m_grid->SetRowLabelSize(static_cast<int>(width) + 10);
        wxClientDC cellDc(m_grid->GetGridWindow());
        // Columns just grow here. If a new cell needs 72, a column of 50 becomes 72 wide, while
        // one the user has pulled to 90 keeps its width and gets 72 as its least width.
        for (int c = 0; c < m_grid->GetNumberCols(); ++c) {
            // The margin the grid adds to a column it sizes to its contents.
            const int needed = m_grid->CellBestWidth(cellDc, row, c) + 10;
            if (needed > m_grid->GetColumnMinimalWidth(c))
                m_grid->SetColMinimalWidth(c, needed);
            if (needed > m_grid->GetColSize(c))
                m_grid->SetColSize(c, needed);
        }
    }
    m_grid->ForceRefresh();
}

void RunComparisonPage::AddRunValues(Project& source)
{
    m_runs.push_back(CaptureRun(source));
}

void RunComparisonPage::AddCurrentRunValues()
{
    AddRunValues(*m_baseProject);
}

void RunComparisonPage::ShowStoredRun(Project& design, const wxString& label)
{
    // The values are added before the label is formed, so m_runs.size() already counts this run:
    // with two runs present, the third is called "Run 3". AddCurrentRun() reaches the same number
    // by adding 1 to the count of labels before its own.
    AddRunValues(design);
    AppendRunRow(label.empty() ? Tr("Run") + wxString::Format(" %d", static_cast<int>(m_runs.size())) : label);
}

bool RunComparisonPage::AddCurrentRun(const wxString& description)
{
    // Nothing has been changed at this point, so a refusal leaves the list as it was.
    if (!CanStoreRun())
        return false;
    // The design is saved before anything is added to the lists: if saving throws, no run without
    // a design is left behind.
    auto snapshot = std::make_unique<wxMemoryOutputStream>();
    SaveDesign(*snapshot);
    KeepRun(description, std::move(snapshot));
    AddCurrentRunValues();
    const int n = static_cast<int>(m_runLabels.size());
    AppendRunRow(description.empty() ? Tr("Run") + wxString::Format(" %d", n + 1) : description);
    UpdateRunLabel();
    return true;
}

wxString RunComparisonPage::ChooseExportFile(const wxString& title, const wxString& folder, const wxString& file,
                                             const wxString& wildcard)
{
    return gui_utils::ChooseSpreadsheetFile(this, title, folder, file, wildcard);
}

void RunComparisonPage::KeepRun(const wxString&, std::unique_ptr<wxMemoryOutputStream> snapshot)
{
    m_snapshots.push_back(std::move(snapshot));
}

// Returns the stored design of a run by the run's index, not by its row. It throws for an index
// outside the list and for an empty entry, so the caller does not have to test the result. The
// message counts from 1: index 2 is reported as run 3.
const wxMemoryOutputStream& RunComparisonPage::RunSnapshot(int run) const
{
    if (run < 0 || run >= static_cast<int>(m_snapshots.size()) || !m_snapshots[static_cast<std::size_t>(run)])
        throw std::runtime_error("The comparison holds no design of run " + std::to_string(run + 1) + ".");
    return *m_snapshots[static_cast<std::size_t>(run)];
}

void RunComparisonPage::ForgetRun(int run)
{
    // Erasing moves the later snapshots down by one, in step with what RemoveRuns() does to the
    // runs and labels.
    if (run >= 0 && run < static_cast<int>(m_snapshots.size()))
        m_snapshots.erase(m_snapshots.begin() + run);
}

wxString RunComparisonPage::GetLastRunLabel() const
{
    return m_runLabels.empty() ? wxString() : m_runLabels.Last();
}

void RunComparisonPage::UpdateRunLabel()
{
    // The count is shown on the tab, for example " [3]" after the title. A page whose parent is no
    // notebook, or that is not one of its pages yet, has no tab to write on.
    auto* book = dynamic_cast<wxNotebook*>(GetParent());
    if (!book)
        return;
    const int page = book->FindPage(this);
    if (page != wxNOT_FOUND)
        book->SetPageText(static_cast<std::size_t>(page),
                          Tr("Run comparison") + wxString::Format(" [%u]", static_cast<unsigned>(m_runs.size())));
}

void RunComparisonPage::UpdatePage()
{
    AdjustAttributePane();
}

void RunComparisonPage::UpdateUnits(bool)
{
    // The grid converts its values whenever it draws them; it is drawn anew at once, so that no
    // part of it shows figures under the unit of another part.
    if (m_grid)
        m_grid->ForceRefresh();
}

void RunComparisonPage::Localize()
{
    // The texts are replaced first and the pane is fitted at the end, as its width depends on the
    // translated caption and tree.
    m_caption->SetLabel(Tr("Attribute selection"));
    for (const auto& [window, tip] : m_tips)
        window->SetToolTip(Tr(tip));
    FillAttributeTree();
    Layout();
    // The column labels are drawn anew in the new language at once, not piece by piece as
    // parts of the grid happen to be painted again.
    m_grid->ForceRefresh();
    AdjustAttributePane();
}

void RunComparisonPage::AdjustAttributePane()
{
    const auto width = [this](int id) {
        wxWindow* w = FindWindow(id);
        return w ? w->GetBestSize().x : 0;
    };
    // The pane holds its whole row of buttons (all four, their borders and the spacer between the
    // pairs) besides the caption: a narrower pane squeezes a button below its least width, as the
    // wider labels of another language's tree and caption otherwise leave unnoticed.
    wxWindow* left = m_splitter->GetWindow1();
    wxWindow* right = m_splitter->GetWindow2();
    // A window keeps its best size once worked out; without this the pane would be measured with
    // the texts from before a change of language.
    left->InvalidateBestSize();
    const int pane = std::max({std::max(width(kDefaultPass1), width(kDefaultPass2)) +
                                   std::max(width(wxID_SAVE), width(wxID_RESET)) + 18,
                               m_caption->GetBestSize().x, left->GetBestSize().x}) +
                     16;
    // The least width is set before the sash is moved, so the new position is judged by the new
    // limit and not by the old one.
    m_splitter->SetMinimumPaneSize(pane);
    m_splitter->SetSashPosition(std::max(pane, m_tree->GetBestSize().x + 48) + 32, true);
    // The splitter keeps room beside the sash for the run pane's buttons wherever the sash now
    // stands, which would otherwise be squeezed until the notebook sizes the page.
    m_splitter->SetMinSize(
        wxSize(m_splitter->GetSashPosition() + m_splitter->GetSashSize() + right->GetBestSize().x, -1));
}

wxString RunComparisonPage::UnitText(const std::string& unit) const
{
    if (unit.empty())
        return {};
    return field_text::UnitLabel(*m_baseProject, unit.c_str());
}

// The column count and the index of the pass count are copied once, so the page must have loaded
// its attributes before it makes the table. The runs and the column order are read through the
// page each time.
ComparisonGridTable::ComparisonGridTable(RunComparisonPage& page)
    : m_page(page), m_cols(static_cast<int>(page.m_columnOrder.size())), m_passCountAttribute(page.m_passCountAttribute)
{
}

// Finds the value behind a cell, or null where there is nothing to show; CellText() and
// CompareRuns() both rely on it for their checks. It takes a run's index, not a grid row. The
// pointer leads into m_runs, so it must not be kept once runs are added or removed.
const DetailData* ComparisonGridTable::GetCellDetail(int run, int column) const
{
    const auto& runs = m_page.m_runs;
    const auto& order = m_page.m_columnOrder;
    if (run < 0 || run >= static_cast<int>(runs.size()) || column < 0 || column >= static_cast<int>(order.size()))
        return nullptr;
    const auto& values = runs[static_cast<std::size_t>(run)].values;
    const int index = order[static_cast<std::size_t>(column)];
    const auto& a = m_page.m_attributes[static_cast<std::size_t>(index)];
    const DetailData& entry = values[static_cast<std::size_t>(index)];
    if (entry.GetType().empty())
        return nullptr;
    if (IsPassAttribute(a.attrname, m_page.m_kind.stageAttributes)) {
        long passes = 1;
        // The run's own pass count decides, not the present project's: a run taken with one pass
        // has no value in the columns of pass 2, even if the design has two passes by now. Without
        // a stored count one pass is assumed.
        if (m_passCountAttribute >= 0 && !values[static_cast<std::size_t>(m_passCountAttribute)].GetType().empty())
            passes = values[static_cast<std::size_t>(m_passCountAttribute)].GetLongValue();
        return passes < a.passid ? nullptr : &entry;
    }
    if (IsProjectAttribute(a.attrname))
        return &entry;
    return nullptr;
}

// Turns a stored value into the text of its cell. Units, number format and language are applied
// here, at drawing time, so a change of any of them needs just a repaint and no new capture. A
// getter may throw when the stored type does not fit the catalogue's; GetValue() of the table
// catches that.
wxString RunComparisonPage::CellText(int run, int column) const
{
    const DetailData* d = m_table->GetCellDetail(run, column);
    if (!d)
        return {};
    // A figure the design could not form shows as an empty cell, not as 0.
    if (d->IsDouble() && d->IsNotComputable())
        return {};
    const auto& a = m_attributes[static_cast<std::size_t>(m_columnOrder[static_cast<std::size_t>(column)])];
    const wxString system = m_baseProject->GetUnitSystemDisplay();
    const auto number = [&] {
        return FormatNumber(FromIso(wxString::FromUTF8(a.attrunit), system, d->GetDoubleValue()), 2);
    };
    // Values of streams are shown as numbers whatever attrtype says; the types are told apart for
    // the other attributes.
    if (StartsWith(a.attrname, "stream"))
        return number();
    if (IsPassAttribute(a.attrname, m_kind.stageAttributes)) {
        if (a.attrtype == "bool")
            return d->GetBoolValue() ? Tr("yes") : Tr("no");
        if (a.attrtype == "string") {
            const wxString text = d->GetStringValue();
            return a.attrname == "pass/element.type" && text == "Hybrid" ? Tr("Hybrid") : text;
        }
        if (a.attrtype == "integer" || a.attrtype == "long")
            return wxString::Format("%ld", d->GetLongValue());
        if (a.attrtype == "double")
            return number();
        return {};
    }
    if (a.attrtype == "integer" || a.attrtype == "long")
        return wxString::Format("%ld", d->GetLongValue());
    // The word comes from the run's message level, not from the stored value. The value still has
    // to exist, as a cell without one has returned above.
    if (a.attrtype == "s.warn")
        return MessageText(m_runs[static_cast<std::size_t>(run)].messageLevel);
    return number();
}

wxString RunComparisonPage::ColumnLabel(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_columnOrder.size()))
        return {};
    const auto& a = m_attributes[static_cast<std::size_t>(m_columnOrder[static_cast<std::size_t>(column)])];
    // Each label has the same six lines, some of them blank: group, gap, caption, second caption,
    // gap and unit. Equal parts therefore stand at the same height across the columns.
    return GroupText(a.passid) + "\n\n" + Caption(a.description) + "\n" + SubCaption(a.description) + "\n\n" +
           UnitText(a.attrunit);
}

// Compares two runs by one column and returns a negative number, 0 or a positive one. a and b are
// run indexes, as they stand in m_rowOrder. The stored values are compared and not the cell texts,
// so 9 comes before 10 and the chosen unit has no influence.
int RunComparisonPage::CompareRuns(bool ascending, int column, int a, int b) const
{
    const DetailData* x = m_table->GetCellDetail(a, column);
    const DetailData* y = m_table->GetCellDetail(b, column);
    int result = 0;
    const auto& attribute = m_attributes[static_cast<std::size_t>(m_columnOrder[static_cast<std::size_t>(column)])];
    // A run without a value counts as the smallest, and two such runs are equal. Ascending order
    // puts them first, descending order last.
    if (!x)
        result = y ? -1 : 0;
    else if (!y)
        result = 1;
    else if (attribute.attrtype == "s.warn") {
        const int p = m_runs[static_cast<std::size_t>(a)].messageLevel;
        const int q = m_runs[static_cast<std::size_t>(b)].messageLevel;
        result = p < q ? -1 : p > q ? 1 : 0;
    } else if (x->IsDouble()) {
        result = x->GetDoubleValue() < y->GetDoubleValue() ? -1 : x->GetDoubleValue() > y->GetDoubleValue() ? 1 : 0;
    } else if (x->IsLong()) {
        result = x->GetLongValue() < y->GetLongValue() ? -1 : x->GetLongValue() > y->GetLongValue() ? 1 : 0;
    } else if (x->IsBool()) {
        result = static_cast<int>(x->GetBoolValue()) - static_cast<int>(y->GetBoolValue());
    } else {
        const int c = x->GetStdStringValue().compare(y->GetStdStringValue());
        result = c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Turning the sign round leaves 0 as it is, so runs with equal values stay equal in both
    // directions and the stable sort keeps their order.
    return ascending ? result : -result;
}

void RunComparisonPage::SetColumnAttributes()
{
    for (int c = 0; c < m_grid->GetNumberCols(); ++c) {
        // Each column gets an attribute object of its own, which SetColAttr() takes over. Columns
        // appended later start without one, so this runs again after each change of the columns.
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly(true);
        attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        m_grid->SetColAttr(c, attr);
    }
    // The flag decides whether the width found here also becomes the least width the column can be
    // dragged to.
    m_grid->AutoSizeColumns(m_kind.columnsAtLeastContents);
}

void RunComparisonPage::CollectSelectedAttributes()
{
    // The list is built anew from the tree each time. A root that is neither ticked nor partial
    // has nothing ticked below it, so the list stays empty and the grid loses its columns.
    m_selected.clear();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (root.IsOk() && (m_tree->IsChecked(root) || m_tree->IsPartial(root)))
        CollectCheckedAttributes(root);
}

// Goes down to the leaves and collects the ticked ones. The state of a group is not looked at,
// since its leaves carry the selection; a group without children ends up here as a leaf, but its
// attribute is -1 and it is left out.
void RunComparisonPage::CollectCheckedAttributes(const wxTreeItemId& item)
{
    if (m_tree->ItemHasChildren(item)) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
             child = m_tree->GetNextChild(item, cookie))
            CollectCheckedAttributes(child);
        return;
    }
    if (!m_tree->IsChecked(item))
        return;
    if (auto* node = dynamic_cast<AttributeNode*>(m_tree->GetItemData(item)); node && node->GetAttribute() >= 0)
        m_selected.push_back(node->GetAttribute());
}

// Brings the columns in line with m_selected by changing just those that differ, so the others
// keep their order. It relies on one rule: an attribute is visible exactly when its index stands
// in m_columnOrder. Code that changes one without the other breaks the search and the erase below.
void RunComparisonPage::UpdateShownColumns()
{
    const std::set<int> selected(m_selected.begin(), m_selected.end());
    for (auto& a : m_attributes) {
        const bool on = selected.count(a.position) > 0;
        if (a.visible == on)
            continue;
        a.visible = on;
        if (on) {
            // A newly ticked attribute becomes the last column, wherever it stands in the
            // catalogue; OnRestoreColumnOrder() brings back the catalogue's order.
            m_columnOrder.push_back(a.position);
            m_grid->AppendCols(1);
        } else {
            // The column number is taken before the entry is erased, as the sort marker and the
            // grid both need the old number. If the rows are sorted by column 3 and column 1 goes,
            // the marker moves to 2.
            const auto it = std::find(m_columnOrder.begin(), m_columnOrder.end(), a.position);
            const int column = static_cast<int>(it - m_columnOrder.begin());
            m_columnOrder.erase(it);
            // The sort marker stays with the column the rows are sorted by, or goes with it.
            if (m_grid->GetSortColumn() == column)
                m_grid->SetSort(-1, m_grid->IsSortAscending());
            else if (m_grid->GetSortColumn() > column)
                m_grid->SetSort(m_grid->GetSortColumn() - 1, m_grid->IsSortAscending());
            m_grid->DeleteCols(column, 1);
        }
    }
    SetColumnAttributes();
    m_grid->SetColLabelSize(wxGRID_AUTOSIZE);
    m_grid->ForceRefresh();
}

// Counts direct children that are fully off. A partial child still has something ticked below it
// and is not counted.
int RunComparisonPage::CountUncheckedChildren(const wxTreeItemId& item) const
{
    int count = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie))
        if (!m_tree->IsChecked(child) && !m_tree->IsPartial(child))
            ++count;
    return count;
}

// Carries a changed tick from an item up to the root. At each step the parent takes the new state
// if all its children have it; otherwise it becomes partial. The item itself must have its new
// state already, since the children are read back from the tree.
void RunComparisonPage::ApplyCheckRule(const wxTreeItemId& item, bool checked)
{
    for (wxTreeItemId node = m_tree->GetItemParent(item); node.IsOk(); node = m_tree->GetItemParent(node)) {
        bool all = true;
        if (checked) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk();
                 child = m_tree->GetNextChild(node, cookie))
                if (!m_tree->IsChecked(child)) {
                    all = false;
                    break;
                }
        } else {
            // Unticked: the parent goes off only when none of its children is on any more.
            all = CountUncheckedChildren(node) == static_cast<int>(m_tree->GetChildrenCount(node, false));
        }
        // Once one parent is partial, those above it cannot be fully on or off, so they are marked
        // in one go and the climb ends. With three children, two off and one partial, the count is
        // 2 of 3 and the parent becomes partial.
        if (!all) {
            m_tree->SetState(node, wxCheckTreeCtrl::partial);
            m_tree->PropagatePartialToRoot(node);
            return;
        }
        m_tree->Check(node, checked);
    }
}

void RunComparisonPage::OnAttributeChecked(wxCheckTreeCtrlEvent& event)
{
    gui_utils::GuardHandler("RunComparisonPage::OnAttributeChecked", [&] {
        // No other window takes input while the columns are rebuilt.
        wxWindowDisabler disabled;
        wxBusyCursor busy;
        RunPendingWhileBusy();
        // The order matters: the children take the item's tick first, then the parents are worked
        // out from them, then the leaves are collected, and the grid follows last.
        m_tree->RecursiveCheck(event.GetItem(), true);
        ApplyCheckRule(event.GetItem(), true);
        CollectSelectedAttributes();
        UpdateShownColumns();
    });
    event.Skip();
}

void RunComparisonPage::OnAttributeUnchecked(wxCheckTreeCtrlEvent& event)
{
    gui_utils::GuardHandler("RunComparisonPage::OnAttributeUnchecked", [&] {
        wxWindowDisabler disabled;
        wxBusyCursor busy;
        RunPendingWhileBusy();
        m_tree->RecursiveCheck(event.GetItem(), false);
        ApplyCheckRule(event.GetItem(), false);
        CollectSelectedAttributes();
        UpdateShownColumns();
    });
    event.Skip();
}

// Lets waiting events through before the columns change, for the kinds of page that ask for it.
// wxYieldIfNeeded() does nothing when a yield is already under way, so a nested call does no harm.
void RunComparisonPage::RunPendingWhileBusy()
{
    // The other windows are disabled by the caller: what runs now cannot start another command.
    if (m_kind.runPendingWhileBusy)
        wxYieldIfNeeded();
}

// Translates the grid's sort column into the attribute's index, which stays the same when columns
// are rearranged; -1 means the rows are not sorted by a column.
int RunComparisonPage::SortedAttribute() const
{
    const int column = m_grid->GetSortColumn();
    return column >= 0 && column < static_cast<int>(m_columnOrder.size()) ? m_columnOrder[static_cast<std::size_t>(column)]
                                                                           : -1;
}

// Replaces all columns at once after m_columnOrder has been built anew. The caller has to take the
// old count and the sorted attribute before it clears the list: the grid still has the old number
// of columns to delete, and its sort column means something in the old order alone.
void RunComparisonPage::RebuildColumns(int previousCount, int sortedAttribute)
{
    if (previousCount > 0)
        m_grid->DeleteCols(0, previousCount);
    if (!m_columnOrder.empty())
        m_grid->AppendCols(m_columnOrder.size());
    // The rows stay sorted by their attribute: its marker moves with it to its new column.
    const auto sorted = std::find(m_columnOrder.begin(), m_columnOrder.end(), sortedAttribute);
    // If the rows were sorted by column 2 of {0, 4, 7}, the attribute is 7; in a new order {7, 9}
    // its marker goes to column 0. An attribute that is no longer shown takes the marker with it,
    // while the rows keep their order.
    m_grid->SetSort(sorted == m_columnOrder.end() ? -1 : static_cast<int>(sorted - m_columnOrder.begin()),
                    m_grid->IsSortAscending());
    SetColumnAttributes();
    m_grid->SetColLabelSize(wxGRID_AUTOSIZE);
    m_grid->ForceRefresh();
}

// Applies the default selection of one pass and leaves the ticks of the other pass alone. Here the
// flags lead and the tree follows, the other way round from a click in the tree. Since all
// attributes are walked in catalogue order, the columns return to that order too.
void RunComparisonPage::OnSetDefaultSelection(wxCommandEvent& event)
{
    gui_utils::GuardHandler("RunComparisonPage::OnSetDefaultSelection", [&] {
        FreezeShown freeze(this);
        const int pass = event.GetId() - 13602;
        const int before = static_cast<int>(m_columnOrder.size());
        const int sorted = SortedAttribute();
        m_columnOrder.clear();
        for (auto& a : m_attributes) {
            // Attributes with passid 0 belong to the project, not to a pass; they go with the
            // button of pass 1.
            if (a.passid == pass || (a.passid == 0 && pass == 1))
                a.visible = a.selected;
            if (a.visible)
                m_columnOrder.push_back(a.position);
            // An attribute whose node is not in the tree has no item to tick, but its column is
            // still shown if it is visible.
            const auto it = m_items.find(a.position);
            if (it == m_items.end())
                continue;
            m_tree->Check(it->second, a.visible);
            ApplyCheckRule(it->second, a.visible);
        }
        RebuildColumns(before, sorted);
    });
}

void RunComparisonPage::OnRestoreColumnOrder(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnRestoreColumnOrder", [&] {
        FreezeShown freeze(this);
        const int before = static_cast<int>(m_columnOrder.size());
        const int sorted = SortedAttribute();
        m_columnOrder.clear();
        // This undoes the order in which attributes were ticked. Dragging a column changes its
        // position in the grid and not m_columnOrder, so the positions are reset separately at the
        // end.
        for (const auto& a : m_attributes)
            if (a.visible)
                m_columnOrder.push_back(a.position);
        RebuildColumns(before, sorted);
        m_grid->ResetColPos();
    });
}

void RunComparisonPage::OnSaveUserDefault(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnSaveUserDefault", [&] {
        std::string text;
        for (auto& a : m_attributes) {
            // Saving also makes the present ticks the default that the pass buttons of this page
            // apply, without loading the attributes again.
            a.selected = a.visible;
            if (a.visible)
                text += std::to_string(a.attrid) + ";";
        }
        if (!ProjectDatabase::SetUserParameter(kUserDefault, text)) {
            gui_utils::ShowMessage(Tr("The attribute selection could not be saved."),
                                   Tr("Save user default attribute selection"), wxOK | wxICON_ERROR, this);
            return;
        }
        gui_utils::ShowMessage(Tr("The current selection of attributes has been saved as the future default attribute "
                                  "selection."),
                               Tr("Save user default attribute selection"), wxOK | wxICON_INFORMATION, this);
    });
}

void RunComparisonPage::OnRestoreSystemDefault(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnRestoreSystemDefault", [&] {
        if (gui_utils::ShowMessage(Tr("Do you really want to restore the system default attribute selection?"),
                                   Tr("Restore system default attribute selection"),
                                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        // Only the pass buttons apply it; the user's saved default stays for the next page.
        for (auto& a : m_attributes)
            a.selected = a.defaultSelected;
        gui_utils::ShowMessage(
            Tr("The system default attribute selection has been restored, but will not be applied automatically.") +
                "\n\n" + Tr("Please click one of the buttons for setting the default attribute selection to apply it."),
            Tr("Restore system default attribute selection"), wxOK | wxICON_INFORMATION, this);
    });
}

// Collects the selected grid rows, in no particular order and without duplicates. They are rows
// and not runs; the callers translate them through m_rowOrder.
std::vector<int> RunComparisonPage::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int r : m_grid->GetSelectedRows())
        rows.push_back(r);
    // The grid may report a selection as blocks instead of whole rows. A block from row 2 to row 4
    // adds 2, 3 and 4, except those already in the list.
    const wxGridCellCoordsArray tops = m_grid->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottoms = m_grid->GetSelectionBlockBottomRight();
    for (std::size_t b = 0; b < std::min(tops.size(), bottoms.size()); ++b)
        for (int r = tops[b].GetRow(); r <= bottoms[b].GetRow(); ++r)
            if (std::find(rows.begin(), rows.end(), r) == rows.end())
                rows.push_back(r);
    return rows;
}

// Loads the stored design of the one selected row back into the project, after the user has
// agreed, and then tells the design page. The rows and runs of the comparison are not changed
// here.
void RunComparisonPage::OnRevertToSelectedRun(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnRevertToSelectedRun", [&] {
        const std::vector<int> rows = GetSelectedRows();
        const wxString caption = Tr("Revert to selected run");
        if (rows.empty()) {
            gui_utils::ShowMessage(Tr("No run was selected.") + "\n\n" +
                                       Tr("Please select the row of the run you want to revert to."),
                                   caption, wxOK | wxICON_ERROR, this);
            return;
        }
        if (rows.size() > 1) {
            gui_utils::ShowMessage(Tr("More than one run was selected.") + "\n\n" +
                                       Tr("Please select the row of the run you want to revert to."),
                                   caption, wxOK | wxICON_ERROR, this);
            return;
        }
        const int run = m_rowOrder[static_cast<std::size_t>(rows[0])];
        const wxString label = m_runLabels[static_cast<std::size_t>(run)];
        if (gui_utils::ShowMessage(Tr("Selected run") + ":\n" + label + "\n\n" +
                                       Tr("Do you really want to revert to the selected run?"),
                                   caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        wxBusyCursor busy;
        // This has to be read before the design is loaded, which may change the number of passes;
        // the notice below passes on the old number.
        const long before = PassCount(*m_baseProject);
        // RunSnapshot() throws if the run has no stored design; the handler then ends before
        // LoadDesign() is called.
        if (!LoadDesign(RunSnapshot(run))) {
            gui_utils::ShowMessage(Tr("The design of the selected run could not be restored."), caption,
                                   wxOK | wxICON_ERROR, this);
            return;
        }
        m_revertedRunLabel = label;
        wxCommandEvent reverted(wxEVT_BUTTON, kRevertedToRun);
        // The pass count from before the revert, as the integer and in the extra long value,
        // where the design pages take the numbers of all their commands from.
        reverted.SetInt(static_cast<int>(before));
        reverted.SetExtraLong(before);
        reverted.SetEventObject(this);
        reverted.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        // The notice travels up from the page to the design page; a page that keeps its
        // commands to itself would stop it, so such a page queues it on its parent.
        wxWindow* from = m_kind.blockEvents ? GetParent() : this;
        if (from)
            from->GetEventHandler()->AddPendingEvent(reverted);
        // The notice above is just queued, so this runs before the design page handles it.
        Reverted();
    });
}

// Removes runs by their grid rows and keeps all lists in step: snapshots, values, labels, row
// order and the grid. The rows may come unsorted and with duplicates, but each must be a valid
// row, as it is used as an index unchecked.
void RunComparisonPage::RemoveRuns(std::vector<int> rows)
{
    FreezeShown freeze(this);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Going from the last row to the first keeps the remaining row numbers valid, since removing a
    // row shifts just the rows below it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        const int run = m_rowOrder[static_cast<std::size_t>(row)];
        ForgetRun(run);
        m_runs.erase(m_runs.begin() + run);
        m_runLabels.RemoveAt(static_cast<std::size_t>(run));
        m_rowOrder.erase(m_rowOrder.begin() + row);
        // The runs behind the erased one have moved down by one, so their indexes in the order
        // must follow. From {2, 0, 1}, removing row 1 erases run 0: {2, 1} is left and becomes {1,
        // 0}.
        for (int& r : m_rowOrder)
            if (r > run)
                --r;
        // The grid is told after the lists have changed, because the table reads its new row count
        // from the page.
        m_grid->DeleteRows(row, 1);
    }
    // The labels left may be shorter than the removed ones.
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    m_grid->ForceRefresh();
    UpdateRunLabel();
}

void RunComparisonPage::OnRemoveSelectedRuns(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnRemoveSelectedRuns", [&] {
        const std::vector<int> rows = GetSelectedRows();
        const wxString caption = Tr("Remove selected runs");
        if (rows.empty()) {
            gui_utils::ShowMessage(Tr("No run was selected.") + "\n\n" +
                                       Tr("Please select the rows of the runs you want to remove."),
                                   caption, wxOK | wxICON_ERROR, this);
            return;
        }
        if (gui_utils::ShowMessage(Tr("Do you really want to remove the selected runs?"), caption,
                                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        RemoveRuns(rows);
    });
}

void RunComparisonPage::OnRemoveAllRuns(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnRemoveAllRuns", [&] {
        if (m_rowOrder.empty())
            return;
        if (gui_utils::ShowMessage(Tr("Do you really want to remove all runs?"), Tr("Remove all runs"),
                                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
            return;
        // All rows are handed to RemoveRuns(), so emptying the list takes the same steps as
        // removing single runs, stored designs included.
        std::vector<int> rows(m_rowOrder.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<int>(i);
        RemoveRuns(rows);
    });
}

void RunComparisonPage::OnColumnLabelClick(wxGridEvent& event)
{
    gui_utils::GuardHandler("RunComparisonPage::OnColumnLabelClick", [&] {
        const int column = event.GetCol();
        if (column < 0)
            return;
        // The first click on a column sorts upwards, the next one on the same column turns the
        // direction round, and another column starts upwards again.
        const bool ascending = column == m_grid->GetSortColumn() ? !m_grid->IsSortAscending() : true;
        m_grid->SetSort(column, ascending);
        // Just the order of rows is sorted; runs, labels and stored designs stay where they are.
        // As the sort is stable, runs equal in this column keep the order of the previous sort.
        if (m_rowOrder.size() > 1)
            std::stable_sort(m_rowOrder.begin(), m_rowOrder.end(),
                             [&](int a, int b) { return CompareRuns(ascending, column, a, b) < 0; });
        m_grid->ForceRefresh();
    });
    // Skipping lets the grid do its own work for the click. For a row label that is selecting the
    // row, which the revert and remove commands depend on; the returns above leave just the inner
    // function, so this line is reached for row labels too.
    event.Skip();
}

void RunComparisonPage::OnRowLabelRightClick(wxGridEvent& event)
{
    gui_utils::GuardHandler("RunComparisonPage::OnRowLabelRightClick", [&] {
        // A column of -1 marks a click on a row label; column labels and the corner have no run to
        // rename.
        if (event.GetCol() != -1 || event.GetRow() < 0)
            return;
        // The menu command does not say which row it was opened on, so the row is kept while the
        // menu is up and cleared when PopupMenu() returns.
        m_contextRow = event.GetRow();
        wxMenu menu;
        menu.Append(kEditDescription, Tr("Edit description"));
        PopupMenu(&menu, RowMenuPosition(event));
        m_contextRow = -1;
    });
}

// The click's point lies in the grid, the grid in its pane, the pane in the page.
wxPoint RunComparisonPage::RowMenuPosition(const wxGridEvent& click) const
{
    const wxWindow* pane = m_grid->GetParent();
    // For a click at (10, 60) in the grid, a grid at (3, 40) in its pane and a pane at (310, 6) in
    // the page, the menu opens at (323, 106).
    const wxPoint paneInPage = pane == this ? wxPoint() : ScreenToClient(pane->GetScreenPosition());
    return click.GetPosition() + m_grid->GetPosition() + paneInPage;
}

void RunComparisonPage::OnEditDescription(wxCommandEvent&)
{
    gui_utils::GuardHandler("RunComparisonPage::OnEditDescription", [&] {
        // The command belongs to the row whose label menu is open; without one there is no run
        // to rename, the dialog starts empty and its answer changes nothing.
        const int row = m_contextRow;
        const bool onRun = row >= 0 && row < static_cast<int>(m_rowOrder.size());
        const int run = onRun ? m_rowOrder[static_cast<std::size_t>(row)] : -1;
        wxTextEntryDialog dialog(this, Tr("Please enter a short description for the run:"), Tr("Edit run description"),
                                 onRun ? m_runLabels[static_cast<std::size_t>(run)] : wxString(),
                                 wxOK | wxCANCEL | wxCENTRE);
        if (gui_utils::ShowModal(dialog) != wxID_OK || !onRun)
            return;
        // The name is changed under the run's index, not the row's, so it stays with its run when
        // the rows are sorted again.
        m_runLabels[static_cast<std::size_t>(run)] = dialog.GetValue();
        RenameRun(run, dialog.GetValue());
        m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
        m_grid->ForceRefresh();
    });
}
