#include <vngui/feed/FeedCompositionPanel.h>

#include <vngui/controls/GridHeadings.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>

#include <vncore/NumberConverter.h>

#include <algorithm>

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>

namespace
{

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

const char* const kColumnLabels[] = {"Name", "Formula", "Acid/Base", "Ionic charge", "Valency", "mg/l", "mmol/l",
                                     "meq/l", "mg/kg", "µeq/l", "ppb", "ppt", "pH", ""};
constexpr int kFirstConcentrationColumn = 5;
constexpr int kPhColumn = 12;
constexpr int kDeleteColumn = 13;

const wxBitmap& DeleteIcon()
{
    static const wxBitmap icon = ImageLoader::LoadBitmapResource("/icons/i16/delete.png");
    return icon;
}

const NumberConverter& LocaleConverter()
{
    return NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
}

// Draws the delete icon of a feed row (or "Bitmap error" when the icon is missing).
class BitmapGridCellRenderer : public wxGridCellStringRenderer
{
public:
    explicit BitmapGridCellRenderer(const wxBitmap& bitmap) : m_bitmap(bitmap) {}
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        if (m_bitmap.IsOk())
            dc.DrawBitmap(m_bitmap, rect.GetTopLeft(), false);
        else
            dc.DrawText("Bitmap error", rect.GetTopLeft());
    }
    wxGridCellRenderer* Clone() const override { return new BitmapGridCellRenderer(m_bitmap); }

private:
    wxBitmap m_bitmap;
};
} // namespace

// ---- grids --------------------------------------------------------------------------------------

CompositionGridBase::CompositionGridBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                         long style, bool feed)
    : wxGrid(parent, id, pos, size, style), m_feed(feed)
{
    wxWindowUpdateLocker freeze(this);
    CreateGrid(0, 0, wxGridSelectCells);
    SetRowLabelSize(0);
    AppendCols(feed ? 14 : 12);
    SetColumnLabels();
    UseNativeColHeader();
    SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_BOTTOM);
    Bind(wxEVT_GRID_CELL_CHANGING, &CompositionGridBase::OnCellChanging, this);
}

void CompositionGridBase::SetColumnLabels()
{
    // In one batch, so the header is redrawn once at its end: relabelled one by one, a column
    // beyond the header's visible width would be refreshed with a negative width.
    BeginBatch();
    for (int c = 0; c < GetNumberCols(); ++c)
        SetColLabelValue(c, c == kDeleteColumn ? wxString() : Tr(kColumnLabels[c]));
    EndBatch();
}

void CompositionGridBase::SetCompositionList(const std::vector<FeedComposition::CompoundEntry>& entries)
{
    if (&entries != &m_entries)
        m_entries = entries;
    RefreshRows();
}

void CompositionGridBase::Localize(const std::string&)
{
    ClearGrid();
    SetColumnLabels();
    RefreshRows();
}

void CompositionGridBase::RefreshRows()
{
    wxWindowUpdateLocker freeze(this);
    gui_utils::ColumnSizingGuard sizing(this);
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (!m_entries.empty())
        AppendRows(static_cast<int>(m_entries.size()));
    const NumberConverter& numbers = LocaleConverter();
    const wxColour input(255, 248, 208);
    for (int row = 0; row < static_cast<int>(m_entries.size()); ++row)
    {
        const FeedComposition::CompoundEntry& entry = m_entries[static_cast<std::size_t>(row)];
        const Compound& c = entry.compound;
        SetCellValue(row, 0, wxGetTranslation(wxString::FromUTF8(c.name)));
        AutoSizeColumn(0, true);
        SetCellValue(row, 1, wxString::FromUTF8(c.formula));
        SetCellValue(row, 2, wxGetTranslation(wxString::FromUTF8(c.GetConjugateAsString())));
        SetCellValue(row, 3, wxGetTranslation(wxString::FromUTF8(c.GetIonicChargeAsString())));
        SetCellValue(row, 4, wxString::Format("%u", static_cast<unsigned>(c.valency)));
        for (int col = 0; col < 5; ++col)
            SetReadOnly(row, col);
        const FeedComposition::Concentrations& values = m_feed ? entry.feed : entry.effluent;
        for (int u = 0; u < FeedComposition::UnitCount; ++u)
        {
            const int col = kFirstConcentrationColumn + u;
            SetCellValue(row, col, wxString::FromUTF8(numbers.FormatFixed(values[u], u == FeedComposition::Ppt ? 5 : 4, true)));
            SetCellBackgroundColour(row, col, input);
        }
        if (m_feed)
        {
            SetCellValue(row, kPhColumn, wxString::FromUTF8(numbers.FormatFixed(entry.ph, 2, true)));
            SetReadOnly(row, kPhColumn);
            SetCellRenderer(row, kDeleteColumn, new BitmapGridCellRenderer(DeleteIcon()));
            SetReadOnly(row, kDeleteColumn);
        }
    }
    if (m_feed)
    {
        // Fitted to its label; the label is empty, and a column narrower than the picture
        // would hide the delete action.
        AutoSizeColLabelSize(kDeleteColumn);
        const int picture = DeleteIcon().IsOk() ? DeleteIcon().GetWidth() : 16;
        SetColSize(kDeleteColumn, std::max(GetColSize(kDeleteColumn), picture + 8));
        DisableColResize(kDeleteColumn);
    }
    // "Ionic charge", "Acid/Base" and their German words are wider than a column's default.
    FitHeadings();
}

CompositionGridBase::Headings CompositionGridBase::CurrentHeadings() const
{
    Headings headings;
    headings.font = GetLabelFont();
    headings.height = GetColLabelSize();
    for (int c = 0; c < GetNumberCols(); ++c)
    {
        headings.widths.push_back(GetColSize(c));
        headings.least.push_back(GetColMinimalWidth(c));
        headings.labels.push_back(GetColLabelValue(c));
    }
    return headings;
}

// The fit measures every heading twice (the widths, then the row's height) through a drawing
// context of its own. The grid is refilled at every change of the composition, twice while the
// page is built and whenever it is shown, mostly with the columns as the last fit left them (the
// pH column fitted to its label again takes the least width the fit gave it): the fit would then
// change nothing.
void CompositionGridBase::FitHeadings()
{
    if (m_headingsFitted && CurrentHeadings() == m_afterFit)
        return;
    gui_utils::FitColumnHeadings(this);
    m_afterFit = CurrentHeadings();
    m_headingsFitted = true;
}

void CompositionGridBase::OnCellChanging(wxGridEvent& event)
{
    gui_utils::GuardHandler("CompositionGridBase::OnCellChanging", [&] {
        const wxString text = event.GetString();
        double value = 0.0;
        const bool number = LocaleConverter().TryParseTypedDouble(text.utf8_string(), value);
        if (number && value >= 0.0)
        {
            auto* changed = new wxGridEvent(GetId(), m_feed ? static_cast<wxEventType>(vtFEEDCOMPOSITIONCHANGED_EVENT)
                                                            : static_cast<wxEventType>(vtEFFLUENTCOMPOSITIONCHANGED_EVENT),
                                            this, event.GetRow(), event.GetCol(), -1, -1, true);
            changed->SetString(text);
            QueueEvent(changed);
        }
        else
        {
            // The cell keeps its value; the user learns why the entry was not taken.
            gui_utils::ShowMessage(
                wxString::Format(Tr("\"%s\" is not a concentration. Enter a number of 0 or more."), text),
                Tr("Feed composition"), wxOK | wxICON_WARNING, this);
        }
    });
    event.Veto();
}

FeedCompositionGrid::FeedCompositionGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : CompositionGridBase(parent, id, pos, size, style, true)
{
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &FeedCompositionGrid::OnCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &FeedCompositionGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_COL_AUTO_SIZE, &FeedCompositionGrid::OnColAutoSize, this);
    Bind(wxEVT_MENU, &FeedCompositionGrid::OnImportCompound, this, 6001);
    Bind(wxEVT_MENU, &FeedCompositionGrid::OnRemoveEntry, this, 6002);
}

void FeedCompositionGrid::ShowPhColumn(bool show)
{
    gui_utils::ColumnSizingGuard sizing(this);
    if (show)
    {
        AutoSizeColLabelSize(kPhColumn);
        FitHeadings();
    }
    else
        SetColSize(kPhColumn, 0);
}

bool FeedCompositionGrid::ConfirmRemoval() const
{
    return gui_utils::ShowMessage(Tr("Do you really want to remove this entry?"), Tr("Remove entry"),
                                  wxYES_NO | wxNO_DEFAULT) == wxYES;
}

void FeedCompositionGrid::OnCellLeftClick(wxGridEvent& event)
{
    if (event.GetCol() != kDeleteColumn)
    {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("FeedCompositionGrid::OnCellLeftClick", [&] {
        if (ConfirmRemoval())
            QueueRemoval(event.GetRow(), event.GetCol());
    });
}

void FeedCompositionGrid::OnCellRightClick(wxGridEvent& event)
{
    m_contextRow = event.GetRow();
    if (GetSelectedRows().Index(m_contextRow) == wxNOT_FOUND)
    {
        ClearSelection();
        SelectRow(m_contextRow);
    }
    wxMenu menu;
    menu.Append(6001, Tr("Import compound"));
    menu.Append(6002, Tr("Remove"));
    PopupMenu(&menu, event.GetPosition());
}

void FeedCompositionGrid::OnColAutoSize(wxGridSizeEvent& event)
{
    AutoSizeColumn(event.GetRowOrCol(), true);
}

void FeedCompositionGrid::OnImportCompound(wxCommandEvent&)
{
    wxCommandEvent import(vtIMPORTCOMPOUND_EVENT, GetId());
    import.SetInt(m_contextRow);
    import.SetEventObject(this);
    AddPendingEvent(import);
}

void FeedCompositionGrid::OnRemoveEntry(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionGrid::OnRemoveEntry", [&] {
        if (ConfirmRemoval())
            QueueRemoval(m_contextRow, -1);
    });
}

// The icon and "Remove" of the row's menu end alike: the entry leaves the composition, and the
// composition without it is then stored and the project marked changed; without the second event
// the removal would stay on the page only and the saved feed keep the entry.
void FeedCompositionGrid::QueueRemoval(int row, int col)
{
    wxCommandEvent removed(vtCOMPOUNDREMOVED_EVENT, GetId());
    removed.SetInt(row);
    removed.SetEventObject(this);
    AddPendingEvent(removed);
    QueueEvent(new wxGridEvent(GetId(), static_cast<wxEventType>(vtFEEDCOMPOSITIONCHANGED_EVENT), this, row, col, -1,
                               -1, true));
}

EffluentCompositionGrid::EffluentCompositionGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                                 long style)
    : CompositionGridBase(parent, id, pos, size, style, false)
{
}

bool EffluentCompositionGrid::Enable(bool enable)
{
    return wxGrid::Enable(enable);
}
