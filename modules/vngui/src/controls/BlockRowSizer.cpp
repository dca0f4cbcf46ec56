#include <vngui/controls/BlockRowSizer.h>

#include <wx/scrolwin.h>
#include <wx/window.h>

#include <algorithm>
#include <climits>

BlockRowSizer::BlockRowSizer(wxWindow* holder) : wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES), m_holder(holder)
{
    for (wxWindow* w = holder; w && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<wxScrollHelper*>(w)) {
            m_scrolled = w;
            break;
        }
    if (m_scrolled)
        m_scrolled->Bind(wxEVT_SIZE, &BlockRowSizer::OnScrolledSize, this);
}

BlockRowSizer::~BlockRowSizer()
{
    m_alive.reset();
    if (m_scrolled)
        m_scrolled->Unbind(wxEVT_SIZE, &BlockRowSizer::OnScrolledSize, this);
}

int BlockRowSizer::WidestBlock() const
{
    int widest = 0;
    for (const wxSizerItem* item : m_children)
        if (item->IsShown())
            widest = std::max(widest, item->GetMinSizeWithBorder().x);
    return widest;
}

int BlockRowSizer::HeightAt(int width) const
{
    // The lines as the wrap sizer fills them: a block goes to a new line when it does not fit
    // behind the blocks already on the line; a space does not start a line.
    int total = 0, lineWidth = 0, lineHeight = 0;
    bool lineEmpty = true;
    for (const wxSizerItem* item : m_children) {
        if (!item->IsShown())
            continue;
        const wxSize size = item->GetMinSizeWithBorder();
        if (!lineEmpty && lineWidth + size.x > width) {
            total += lineHeight;
            lineWidth = lineHeight = 0;
            lineEmpty = true;
        }
        if (lineEmpty && item->IsSpacer())
            continue;
        lineWidth += size.x;
        lineHeight = std::max(lineHeight, size.y);
        lineEmpty = false;
    }
    return total + lineHeight;
}

void BlockRowSizer::KeepRoomBesideOthers(wxSizer* block, wxSizerItem* room)
{
    if (block && room)
        m_rooms.emplace_back(block, room);
}

bool BlockRowSizer::StandsAlone(const wxSizer* block, int width) const
{
    // The lines filled as in HeightAt; the block's line is looked at once it is complete.
    int lineWidth = 0, blocks = 0;
    bool lineEmpty = true, holdsBlock = false;
    for (const wxSizerItem* item : m_children) {
        if (!item->IsShown())
            continue;
        const wxSize size = item->GetMinSizeWithBorder();
        if (!lineEmpty && lineWidth + size.x > width) {
            if (holdsBlock)
                return blocks == 1;
            lineWidth = blocks = 0;
            lineEmpty = true;
        }
        if (lineEmpty && item->IsSpacer())
            continue;
        lineWidth += size.x;
        lineEmpty = false;
        if (!item->IsSpacer())
            ++blocks;
        if (item->GetSizer() == block)
            holdsBlock = true;
    }
    return holdsBlock && blocks == 1;
}

bool BlockRowSizer::PlaceRooms(int width)
{
    bool changed = false;
    for (const auto& [block, room] : m_rooms) {
        // A room takes no width, so leaving it out does not move any block to another line.
        const bool keep = !StandsAlone(block, width);
        if (room->IsShown() != keep) {
            room->Show(keep);
            changed = true;
        }
    }
    return changed;
}

int BlockRowSizer::LineWidth(int given) const
{
    int width = given > 0 ? given : INT_MAX;
    if (m_scrolled && m_scrolled->GetClientSize().x > 0) {
        // The row's left edge in the area the page scrolls over.
        int left = m_position.x;
        for (wxWindow* w = m_holder; w && w != m_scrolled; w = w->GetParent()) {
            wxPoint at = w->GetPosition();
            if (w->GetParent() == m_scrolled)
                at = dynamic_cast<wxScrollHelper*>(m_scrolled)->CalcUnscrolledPosition(at);
            left += at.x;
        }
        width = std::min(width, m_scrolled->GetClientSize().x - 2 * std::max(left, 0));
    }
    return std::max(width == INT_MAX ? 0 : width, WidestBlock());
}

bool BlockRowSizer::InformFirstDirection(int direction, int size, int availableOtherDir)
{
    if (direction == wxHORIZONTAL && size > 0)
        m_given = size;
    return wxWrapSizer::InformFirstDirection(direction, size, availableOtherDir);
}

wxSize BlockRowSizer::CalcMin()
{
    // The wrap sizer keeps its own account of the layout; its answer (the whole row's width
    // before the first layout) is not the one the window is given.
    wxWrapSizer::CalcMin();
    if (PlaceRooms(LineWidth(m_given)))
        wxWrapSizer::CalcMin();
    m_calculatedMinSize = wxSize(WidestBlock(), HeightAt(LineWidth(m_given)));
    return m_calculatedMinSize;
}

void BlockRowSizer::RepositionChildren(const wxSize& minSize)
{
    const wxSize given = m_size;
    m_given = given.x;
    m_size.x = std::min(given.x, LineWidth(given.x));
    // The blocks' heights as the lines at this width want them.
    if (PlaceRooms(m_size.x))
        wxWrapSizer::CalcMin();
    wxWrapSizer::RepositionChildren(minSize);
    const int height = HeightAt(m_size.x);
    m_size = given;
    // The windows around took the row's height as it was; a new one (or the first layout, after
    // the page was fitted before it had its width) is taken once the layout is done.
    if (height != m_laidOut) {
        m_laidOut = height;
        FitHolderAgain();
    }
}

void BlockRowSizer::OnScrolledSize(wxSizeEvent& event)
{
    event.Skip();
    const int width = m_scrolled->GetClientSize().x;
    if (width != m_scrolledWidth) {
        m_scrolledWidth = width;
        FitHolderAgain();
    }
}

void BlockRowSizer::FitHolderAgain()
{
    if (m_refitPending || !m_holder)
        return;
    m_refitPending = true;
    // After the layout under way: the row is laid out at the width shown now, then the windows
    // from the holder up to the scrolled page (or the top-level window) take its height.
    m_holder->CallAfter([this, alive = std::weak_ptr<bool>(m_alive)] {
        // A row taken out of its holder's sizers before the call has nothing left to fit.
        if (alive.expired())
            return;
        m_holder->Layout();
        for (wxWindow* w = m_holder; w; w = w->GetParent()) {
            w->InvalidateBestSize();
            if (dynamic_cast<wxScrollHelper*>(w)) {
                w->FitInside();
                w->Layout();
                break;
            }
            if (w->GetSizer() && w->GetMinSize() != wxDefaultSize)
                w->SetMinSize(w->GetSizer()->GetMinSize());
            if (w->IsTopLevel()) {
                w->Layout();
                break;
            }
        }
        m_refitPending = false;
    });
}
