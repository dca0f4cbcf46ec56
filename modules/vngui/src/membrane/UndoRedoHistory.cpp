/*
 * Offers the undo and redo descriptions as one list and turns the row the user activates into a
 * signed number of steps. Create needs the description arrays already filled, because it builds
 * the list from them. Go shows the dialog, Activate works out m_steps from the row and ends the
 * modal loop, and Go then passes the count to one of its two callbacks. The row order set in
 * FillList, undo entries before redo entries, is what the arithmetic in Activate relies on.
 */
#include <vngui/membrane/UndoRedoHistory.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>

#include <wx/artprov.h>
#include <wx/utils.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

constexpr int kListId = 13201;
// Rows shown without scrolling; where the list is of fixed width for wide content, content wider
// than this many pixels gets it.
constexpr long kVisibleRows = 7;
constexpr int kWideContent = 500;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(UndoRedoHistory, wxDialog);

wxBEGIN_EVENT_TABLE(UndoRedoHistory, wxDialog)
    EVT_CLOSE(UndoRedoHistory::OnClose)
    EVT_LIST_ITEM_ACTIVATED(kListId, UndoRedoHistory::OnItemActivated)
wxEND_EVENT_TABLE()

UndoRedoHistory::UndoRedoHistory() = default;

UndoRedoHistory::UndoRedoHistory(const wxArrayString& undoDescriptions, const wxArrayString& redoDescriptions)
    : m_undoDescriptions(undoDescriptions), m_redoDescriptions(redoDescriptions)
{
}

UndoRedoHistory::UndoRedoHistory(const wxArrayString& undoDescriptions, const wxArrayString& redoDescriptions,
                                 wxWindow* parent)
    : UndoRedoHistory(undoDescriptions, redoDescriptions)
{
    // The delegated constructor has stored both arrays by now; Create calls FillList, which reads
    // them.
    Create(parent, 13200, wxGetTranslation("Undo history"), wxDefaultPosition, wxSize(400, 400),
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
}

bool UndoRedoHistory::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(100, 100), wxLC_REPORT | wxLC_NO_HEADER);
    sizer->Add(m_list, 1, wxEXPAND);
    FillList();
    sizer->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void UndoRedoHistory::FillList()
{
    auto* images = new wxImageList(16, 16, true, 1);
    wxBitmap arrow;
    {
        // A missing icon must not raise a log message, as a stock arrow replaces it below; logging
        // resumes at the end of this block.
        wxLogNull quiet;
        arrow = ImageLoader::LoadBitmapResource("/icons/i16/forward.xpm");
    }
    if (!arrow.IsOk() || arrow.GetWidth() != 16)
        arrow = wxArtProvider::GetBitmap(wxART_GO_FORWARD, wxART_MENU, wxSize(16, 16));
    images->Add(arrow);
    // The list control takes ownership of the images here, so they are not deleted in this class.
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    m_list->InsertColumn(0, wxEmptyString);
    m_list->InsertColumn(1, wxGetTranslation("Action"));
    const long undo = static_cast<long>(m_undoDescriptions.size());
    const long redo = static_cast<long>(m_redoDescriptions.size());
    int rowHeight = 20;
    for (long i = 0; i < undo; ++i) {
        // The arrow marks the last undo row, the one that needs no step. With 3 undo and 2 redo
        // entries it stands on row 2, and rows 3 and 4 are the redo entries.
        const long row = m_list->InsertItem(i, wxEmptyString, i == undo - 1 ? 0 : -1);
        m_list->SetItem(row, 1, m_undoDescriptions[static_cast<std::size_t>(i)]);
        if (i == undo - 1) {
            m_list->EnsureVisible(row);
            wxRect rect;
            if (m_list->GetItemRect(row, rect) && rect.height > 0)
                rowHeight = rect.height;
        }
    }
    // The next design to redo comes first.
    for (long j = 0; j < redo; ++j) {
        const long row = m_list->InsertItem(undo + j, wxEmptyString, -1);
        // The redo array is read from its end: with 2 entries, the first redo row shows entry 1
        // and the next one entry 0.
        m_list->SetItem(row, 1, m_redoDescriptions[static_cast<std::size_t>(redo - 1 - j)]);
        m_list->SetItemBackgroundColour(row, wxColour(240, 255, 240));
    }
    m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_list->SetColumnWidth(1, wxLIST_AUTOSIZE);
    const int rows = static_cast<int>(std::min(undo + redo, kVisibleRows));
    const int width = m_list->GetColumnWidth(0) + m_list->GetColumnWidth(1);
    // Three rows of 20 pixels with columns 300 wide in all ask for 324 by 66. In the fixed case,
    // columns of 600 and 7 such rows give 524 by 166.
    if (!m_fixedWideList || width <= kWideContent) {
        m_list->SetMinSize(wxSize(width + 24, rows * rowHeight + 6));
    } else {
        // Long descriptions: a fixed width with a horizontal scroll bar, one row higher for it.
        const wxSize wide(kWideContent + 24, rowHeight + rows * rowHeight + 6);
        m_list->SetMinSize(wide);
        m_list->SetSize(wide);
    }
}

bool UndoRedoHistory::Go(const std::function<void(int)>& undo, const std::function<void(int)>& redo)
{
    if (gui_utils::ShowModal(*this) != wxID_OK)
        return false;
    wxBusyCursor busy;
    if (m_steps > 0)
        undo(m_steps);
    else if (m_steps < 0)
        redo(-m_steps);
    return true;
}

void UndoRedoHistory::Activate(long row)
{
    // With 3 undo entries, row 0 gives 2 steps back, row 2 gives 0 and so a cancel, and row 4
    // gives -2, which Go turns into redo(2).
    m_steps = static_cast<int>(static_cast<long>(m_undoDescriptions.size()) - row - 1);
    const int result = m_steps == 0 ? wxID_CANCEL : wxID_OK;
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

void UndoRedoHistory::OnClose(wxCloseEvent& event)
{
    // Closed by its frame: nothing was chosen.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        event.Skip();
}

void UndoRedoHistory::OnItemActivated(wxListEvent& event)
{
    gui_utils::GuardHandler("UndoRedoHistory::OnItemActivated", [&] { Activate(event.GetIndex()); });
}
