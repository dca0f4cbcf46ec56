#pragma once
// A row of blocks (groups of controls) that stand side by side where the page shows enough of
// its width; a block that does not fit goes to the next line.
//
// Unlike a plain wrap sizer it asks its window only for the width of its widest block, and in a
// scrolled page it wraps at the width the page shows, not at the width of what the page scrolls
// over (a wide analysis below the row would otherwise carry the row out of sight). Its height is
// that of the lines it needs at that width; when a new width changes it, the windows around the
// row are fitted again once the layout is done, so that nothing below the row is cut off and no
// blank band stays. The rows of one window share that fit: it lays all of them out.

#include <wx/wrapsizer.h>

#include <memory>
#include <utility>
#include <vector>

class wxSizeEvent;
class wxSizer;
class wxSizerItem;
class wxWindow;

class BlockRowSizer : public wxWrapSizer {
public:
    // `holder` is the window whose sizer holds the row (directly or nested).
    explicit BlockRowSizer(wxWindow* holder);
    ~BlockRowSizer() override;

    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;
    bool InformFirstDirection(int direction, int size, int availableOtherDir) override;

    // The height of the lines the shown blocks take at `width`.
    int HeightAt(int width) const;

    // `room` (an item somewhere inside the block `block`, typically a spacer) levels the block with
    // the blocks beside it: it is kept while the block shares its line with another block and left
    // out while the block stands on a line of its own, where it would only leave a blank band.
    void KeepRoomBesideOthers(wxSizer* block, wxSizerItem* room);

private:
    int WidestBlock() const;
    // Whether the block `block` has a line of its own at `width`.
    bool StandsAlone(const wxSizer* block, int width) const;
    // Shows or leaves out each room for the lines at `width`; true when one of them changed.
    bool PlaceRooms(int width);
    // The width the row's lines may take: what it was given, but no more than the scrolled page
    // around it shows (the row's left margin kept on the right as well).
    int LineWidth(int given) const;
    void OnScrolledSize(wxSizeEvent& event);
    void FitHolderAgain();

    // The fit of the windows around a holder, which every row of that holder asks for.
    struct HolderFit;
    static std::shared_ptr<HolderFit> FitOf(wxWindow* holder);
    static void Post(wxWindow* holder, const std::shared_ptr<HolderFit>& fit);
    static void FitAround(wxWindow* holder);

    wxWindow* m_holder;
    wxWindow* m_scrolled = nullptr; // the scrolled page around the holder, if any
    int m_given = 0;                // the width the row was last given or told of (0: unknown)
    int m_laidOut = -1;             // the height of the lines at the last layout (-1: none yet)
    int m_scrolledWidth = 0;
    std::shared_ptr<HolderFit> m_fit; // shared by the rows of the holder
    std::vector<std::pair<wxSizer*, wxSizerItem*>> m_rooms;
};
