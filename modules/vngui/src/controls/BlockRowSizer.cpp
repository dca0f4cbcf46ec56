#include <vngui/controls/BlockRowSizer.h>

#include <wx/scrolwin.h>
#include <wx/window.h>

#include <algorithm>
#include <climits>
#include <map>

// The rows that asked for the fit since it was posted, in the order they asked. The fit lays the
// holder out, and with it every row it holds, at the width shown then: one fit serves them all.
// A row that asks while the fit runs (its layout gave the row a new width) gets one more fit after
// it, as long as another row still waits; otherwise the fit running is the answer.
struct BlockRowSizer::HolderFit {
    std::vector<BlockRowSizer*> waiting;
    bool posted = false;
    bool running = false;
    bool askedWhileRunning = false;
};

std::shared_ptr<BlockRowSizer::HolderFit> BlockRowSizer::FitOf(wxWindow* holder)
{
    // Known while a row of the holder lives.
    static std::map<wxWindow*, std::weak_ptr<HolderFit>> fits;
    for (auto it = fits.begin(); it != fits.end();)
        it = it->second.expired() ? fits.erase(it) : std::next(it);
    std::weak_ptr<HolderFit>& known = fits[holder];
    if (std::shared_ptr<HolderFit> fit = known.lock())
        return fit;
    auto fit = std::make_shared<HolderFit>();
    known = fit;
    return fit;
}

BlockRowSizer::BlockRowSizer(wxWindow* holder)
    : wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES), m_holder(holder), m_fit(holder ? FitOf(holder) : nullptr)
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
    // A row taken out of its holder's sizers before the fit has nothing left to fit.
    if (m_fit)
        m_fit->waiting.erase(std::remove(m_fit->waiting.begin(), m_fit->waiting.end(), this), m_fit->waiting.end());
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
    if (!m_holder || !m_fit)
        return;
    HolderFit& fit = *m_fit;
    if (fit.running)
        fit.askedWhileRunning = true;
    if (std::find(fit.waiting.begin(), fit.waiting.end(), this) == fit.waiting.end())
        fit.waiting.push_back(this);
    if (!fit.posted)
        Post(m_holder, m_fit);
}

void BlockRowSizer::Post(wxWindow* holder, const std::shared_ptr<HolderFit>& shared)
{
    shared->posted = true;
    // After the layout under way: the rows are laid out at the width shown now, then the windows
    // from the holder up to the scrolled page (or the top-level window) take their height.
    holder->CallAfter([holder, weak = std::weak_ptr<HolderFit>(shared)] {
        const std::shared_ptr<HolderFit> fit = weak.lock();
        if (!fit)
            return;
        if (!fit->waiting.empty()) {
            fit->running = true;
            FitAround(holder);
            fit->running = false;
            // The row the fit was asked for first has it; the others wait on only where one of
            // them asked again while it ran.
            if (!fit->waiting.empty())
                fit->waiting.erase(fit->waiting.begin());
        }
        if (!fit->askedWhileRunning)
            fit->waiting.clear();
        fit->askedWhileRunning = false;
        fit->posted = false;
        if (!fit->waiting.empty())
            Post(holder, fit);
    });
}

void BlockRowSizer::FitAround(wxWindow* holder)
{
    holder->Layout();
    for (wxWindow* w = holder; w; w = w->GetParent()) {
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
}
