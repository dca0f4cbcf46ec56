#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/GridHeadings.h>
#include <vngui/controls/VtStaticText.h>

#include <vncore/KeptCatalogue.h>
#include <vncore/NumberConverter.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>

#include <algorithm>
#include <stdexcept>

namespace bd {

namespace {

struct MediumColumn {
    int index;
    const char* label;
    const char* quantity;
};

constexpr MediumColumn kColumns[] = {{0, "Medium", ""}, {1, "Volume", "m3"}};

// Thaws a window for a scope also when it is left by an exception.
struct ThawGuard {
    explicit ThawGuard(wxWindow* w) : window(w) { window->Freeze(); }
    ~ThawGuard()
    {
        if (window->IsFrozen())
            window->Thaw();
    }
    wxWindow* window;
};

} // namespace

VTRegSeqMediumsGrid::VTRegSeqMediumsGrid(wxWindow* parent, int id, const wxString& moduleType, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxGrid(parent, id, pos, size, style, wxGridNameStr), m_moduleType(moduleType)
{
    {
        ThawGuard thaw(this);
        CreateGrid(0, 0, wxGridSelectCells);
        AppendCols(static_cast<int>(std::size(kColumns)));
        // The labels go in before the native header exists: a header not laid out yet would be
        // asked to redraw a rectangle of negative width for each of them.
        UpdateColumnLabels();
        UseNativeColHeader(true);
    }
    SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_BOTTOM);
}

void VTRegSeqMediumsGrid::UpdateColumnLabels()
{
    gui_utils::ColumnSizingGuard sizing(this);
    const std::vector<wxString> labels = ColumnLabelTexts();
    for (const auto& column : kColumns) {
        SetColLabelValue(column.index, labels[static_cast<size_t>(column.index)]);
        AutoSizeColLabelSize(column.index);
        SetColMinimalWidth(column.index, GetColSize(column.index));
    }
}

void VTRegSeqMediumsGrid::SetMediumVolumes(const std::map<std::string, double>& volumes)
{
    if (&volumes != &m_volumes)
        m_volumes = volumes;
    // The owning page gives the volumes again at every refresh, mostly those it shows: rows
    // rebuilt to the same texts in a grid that stands as its last rebuild left it stand as they
    // are.
    if (ShowsWhatARebuildGives())
        return;
    RebuildRows();
}

std::vector<wxString> VTRegSeqMediumsGrid::ColumnLabelTexts() const
{
    std::vector<wxString> labels;
    const std::string system = m_unitSystem.utf8_string();
    for (const auto& column : kColumns) {
        wxString label = gui_utils::Translate(column.label);
        if (*column.quantity)
            label += " " + wxString::FromUTF8(UnitSystemManager::GetUnit(column.quantity, system, true));
        labels.push_back(label);
    }
    return labels;
}

std::vector<wxString> VTRegSeqMediumsGrid::CellTexts() const
{
    std::vector<wxString> texts;
    texts.reserve(m_volumes.size() * 2);
    for (const auto& [medium, volume] : m_volumes) {
        texts.push_back(MediumLabel(medium));
        texts.push_back(FormatVolume(kColumns[1].quantity, volume));
    }
    return texts;
}

bool VTRegSeqMediumsGrid::ShowsWhatARebuildGives() const
{
    return m_rebuilt && iex::gridfit::StandingOf(*this) == m_rebuiltView &&
           GetNumberRows() == static_cast<int>(m_volumes.size()) &&
           iex::gridfit::StandAsFitted(iex::gridfit::ColumnsOf(*this), m_fitted) &&
           iex::gridfit::CellsHold(*this, CellTexts());
}

void VTRegSeqMediumsGrid::RebuildRows()
{
    ThawGuard thaw(this);
    // The grid sizes its windows and scroll bars once, for the rows and widths the rebuild
    // leaves, instead of at the deletion, the insertion and each fitted column.
    iex::gridfit::SizedOnce sizedOnce(*this);
    gui_utils::ColumnSizingGuard sizing(this);
    if (GetNumberRows() > 0) {
        DeleteRows(0, GetNumberRows());
        iex::gridfit::ShowTopAfterRowsDeleted(*this);
    }
    if (!m_volumes.empty())
        AppendRows(static_cast<int>(m_volumes.size()));
    FillRows();
    FitColumns();
    m_rebuilt = true;
    m_rebuiltView = iex::gridfit::StandingOf(*this);
}

void VTRegSeqMediumsGrid::FitColumns()
{
    // A fit of the same texts in the same fonts gives the widths it gave last time: when the
    // columns still stand as it left them, they are fitted already.
    const iex::gridfit::FittedColumns now = iex::gridfit::ColumnsOf(*this);
    if (iex::gridfit::StandAsFitted(now, m_fitted)) {
        // Setting the headings again may size their row in its own way: the fit's height comes back.
        if (now.labelHeight != m_fitted.labelHeight && now.labelHeight > 0) {
            gui_utils::ColumnSizingGuard sizing(this);
            SetColLabelSize(wxGRID_AUTOSIZE);
            m_fitted.labelHeight = GetColLabelSize();
        }
        return;
    }
    {
        gui_utils::ColumnSizingGuard sizing(this);
        AutoSizeColumns();
        gui_utils::FitColumnHeadings(this);
    }
    m_fitted = iex::gridfit::ColumnsOf(*this);
}


void VTRegSeqMediumsGrid::FillRows()
{
    int row = 0;
    for (const auto& [medium, volume] : m_volumes) {
        SetMediumLabel(row, 0, wxString::FromUTF8(medium));
        SetCellValue(row, 1, FormatVolume(kColumns[1].quantity, volume));
        SetReadOnly(row, 1, true);
        ++row;
    }
}

void VTRegSeqMediumsGrid::SetMediumLabel(int row, int column, const wxString& mediumId)
{
    SetCellValue(row, column, MediumLabel(mediumId.utf8_string()));
    SetReadOnly(row, column, true);
}

wxString VTRegSeqMediumsGrid::MediumLabel(const std::string& mediumId) const
{
    // The catalogue names the medium in English; the table shows it in the program's language,
    // as the sequence table beside it does. The catalogue does not change while its session
    // lasts: the label is read once a session, not at every row of every rebuild.
    static catalogue::Kept<std::string> kept;
    const std::string moduleType = m_moduleType.utf8_string();
    return gui_utils::Translate(wxString::FromUTF8(kept.Get(catalogue::Key({moduleType, mediumId}), [&] {
        return MasterDatabase::GetRegSeqMediumLabel(moduleType, mediumId);
    })));
}

wxString VTRegSeqMediumsGrid::FormatVolume(const std::string& quantityKey, double value) const
{
    const wxString decimal = wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    const wxString thousands = wxLocale::GetInfo(wxLOCALE_THOUSANDS_SEP, wxLOCALE_CAT_NUMBER);
    const char d = decimal.empty() ? '.' : static_cast<char>(decimal[0].GetValue());
    const char g = thousands.empty() ? '\0' : static_cast<char>(thousands[0].GetValue());
    NumberConverter& converter = NumberConverter::GetInstance(d, g);
    const double shown = UnitSystemManager::FromISO(quantityKey, m_unitSystem.utf8_string(), value);
    return wxString::FromUTF8(converter.FormatFixed(shown, 2, true));
}

void VTRegSeqMediumsGrid::Localize(const std::string& unitSystem)
{
    m_unitSystem = wxString::FromUTF8(unitSystem);
    ThawGuard thaw(this);
    // The page translates its controls when it is made and again as its notebook translates its
    // tabs, mostly into the language and units the grid shows: headings and rows that are what
    // the steps below would make of them, in a grid standing as its last rebuild left it (its
    // columns as fitted, so the headings' fit changes no width), stand as they are.
    if (ShowsWhatARebuildGives()) {
        const std::vector<wxString> labels = ColumnLabelTexts();
        bool same = static_cast<int>(labels.size()) == GetNumberCols();
        for (int col = 0; same && col < GetNumberCols(); ++col)
            same = GetColLabelValue(col) == labels[col];
        if (same)
            return;
    }
    ClearGrid();
    UpdateColumnLabels();
    RebuildRows();
}

} // namespace bd

VTRegenerationMediumsSubpanel::VTRegenerationMediumsSubpanel(iex::IEXProject* project, wxWindow* parent, int id,
                                                             const wxPoint& pos, const wxSize& size, long style,
                                                             const wxString& name)
    : ModulePanelBase(project, parent, id, pos, size, style, name), m_iexProject(project)
{
    Create();
}

void VTRegenerationMediumsSubpanel::DoCreateControls()
{
    auto* box = new VtStaticBoxSizer(wxVERTICAL, this, "Medium volumes");
    SetSizer(box);
    AddLocalizeableCtrl(box);
    const wxString moduleType = m_iexProject ? wxString::FromUTF8(m_iexProject->GetModuleType()) : wxString();
    m_grid = new bd::VTRegSeqMediumsGrid(this, wxID_ANY, moduleType, wxDefaultPosition, wxDefaultSize,
                                         wxWANTS_CHARS | wxBORDER_STATIC);
    AddLocalizeableCtrl(m_grid);
    box->Add(m_grid, 1, wxEXPAND, 0);
    UpdateGrid();
}

void VTRegenerationMediumsSubpanel::UpdateGrid()
{
    if (!m_grid || !m_iexProject)
        return;
    std::map<std::string, double> volumes;
    try {
        for (const auto& sum : m_iexProject->GetRegSeqSums(1, 1, 1, 1))
            volumes[sum.medium.utf8_string()] = sum.sum;
    } catch (const std::out_of_range&) {
        volumes.clear(); // the arrangement has no first step yet: nothing is consumed
    }
    m_grid->SetMediumVolumes(volumes);
}
