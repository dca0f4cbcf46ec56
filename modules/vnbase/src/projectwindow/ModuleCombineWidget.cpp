/*
 * Draws a treatment chain as picture tiles and lets the user build it by double click, context
 * menu and drag and drop. The diagram owns a root tile; product successors hang below one another,
 * a waste-water successor to the right, and tiles without a module are text placeholders.
 * Additions and moves end in PlaceModule, which fills a place and hangs the next placeholders
 * behind it; removals end in RemoveTile. Add, delete and move events are queued with the side and
 * layer concerned. Parent pointers must agree with the owning ones, as they decide which rules
 * apply to a place.
 */
#include <vnbase/projectwindow/ModuleCombineWidget.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/projectwindow/AvailableModulesByContainer.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/BaseDiagram.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/AvailableModuleFinder.h>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdint>

wxDEFINE_EVENT(vtADDPROJECT_EVENT, vtProjectEvent);
wxDEFINE_EVENT(vtDELETEPROJECT_EVENT, vtProjectEvent);
wxDEFINE_EVENT(vtMOVEPROJECT_EVENT, vtMoveProjectEvent);

namespace {
constexpr int kStep = 64;
constexpr int kDeleteId = 6211;
constexpr int kMaxTiles = 10000; // bound of every walk over a (finite) diagram
constexpr int kCanvasMargin = 10; // room the canvas keeps right of and below the diagram

// The size of a tile's picture, by which the diagram lays out, draws and measures it.
wxSize ImageSize(const ModuleImageContainer* tile)
{
    const wxImage image = tile->GetImage();
    return image.IsOk() ? image.GetSize() : wxSize(0, 0);
}

ModuleImageContainer* Walk(ModuleImageContainer* tile, const wxPoint& p, int& budget)
{
    // The budget is shared by the whole walk, not counted per branch. The tile itself is tested
    // before its successors and the product side before the waste side, so where tiles overlap the
    // first in this order is hit.
    if (!tile || --budget < 0)
        return nullptr;
    if (tile->Contains(p))
        return tile;
    if (auto* found = Walk(tile->GetProductOut(), p, budget))
        return found;
    return Walk(tile->GetWasteOut(), p, budget);
}

// Widens w and h to the right and lower border of the tiles it reaches. A tile at 34, 96 with a
// picture of 32 by 32 needs at least 66 by 128.
void Extent(const ModuleImageContainer* tile, int& w, int& h, int depth)
{
    if (!tile || depth > kMaxTiles)
        return;
    const wxSize size = ImageSize(tile);
    w = std::max(w, tile->GetOrigin().x + size.x);
    h = std::max(h, tile->GetOrigin().y + size.y);
    int pw = w, ph = h, ww = w, wh = h;
    Extent(tile->GetProductOut(), pw, ph, depth + 1);
    Extent(tile->GetWasteOut(), ww, wh, depth + 1);
    w = std::max(pw, ww);
    h = std::max(ph, wh);
}

// Pastes the tiles into the canvas but only collects the arrows, which Draw strokes over the
// finished picture. Successors are pasted before the tile, so the tile covers them where they
// overlap.
void RenderTile(const ModuleImageContainer* t, wxImage& canvas, wxGraphicsPath& arrows, int depth)
{
    if (!t || depth > kMaxTiles)
        return;
    const wxSize size = ImageSize(t);
    if (const auto* p = t->GetProductOut()) {
        const wxPoint2DDouble a(t->GetOrigin().x + 16, t->GetOrigin().y + size.y);
        const wxPoint2DDouble b(t->GetOrigin().x + 16, p->GetOrigin().y);
        // Tiles that touch leave no gap and get no arrow. With a tile at y 96, 32 high, and the
        // next one at 160 the arrow runs from 128 to 160.
        if (a != b)
            drawUtilities::AddArrowToPath(&arrows, a, b, std::hypot(b.m_x - a.m_x, b.m_y - a.m_y) / 4, 45);
        RenderTile(p, canvas, arrows, depth + 1);
    }
    if (const auto* w = t->GetWasteOut()) {
        // The arrow to the waste side leaves at half the height of this tile and stays level,
        // whatever the height of the tile it points to.
        const int y = static_cast<int>(t->GetOrigin().y + size.y * 0.5);
        const wxPoint2DDouble a(t->GetOrigin().x + size.x, y);
        const wxPoint2DDouble b(w->GetOrigin().x, y);
        if (a != b)
            drawUtilities::AddArrowToPath(&arrows, a, b, std::hypot(b.m_x - a.m_x, b.m_y - a.m_y) / 4, 45);
        RenderTile(w, canvas, arrows, depth + 1);
    }
    const wxImage image = t->GetImage();
    if (image.IsOk())
        canvas.Paste(image, t->GetOrigin().x, t->GetOrigin().y);
}
} // namespace

// Tiles -------------------------------------------------------------------------------------

ModuleImageContainer::ModuleImageContainer(wxPoint origin, const wxSize& size, wxString name, wxString description,
                                           int layer, bool isWasteOut)
    : ModuleImageContainer(origin, wxImage(size.x, size.y, true), std::move(name), std::move(description), layer,
                           isWasteOut)
{
}

ModuleImageContainer::ModuleImageContainer(wxPoint origin, int width, int height, wxString name,
                                           wxString description, int layer, bool isWasteOut)
    : ModuleImageContainer(origin, wxSize(width, height), std::move(name), std::move(description), layer, isWasteOut)
{
}

ModuleImageContainer::ModuleImageContainer(wxPoint origin, wxImage image, wxString name, wxString description,
                                           int layer, bool isWasteOut)
    : m_origin(origin), m_image(std::move(image)), m_layer(layer), m_name(std::move(name)),
      m_description(std::move(description)), m_wasteOut(isWasteOut)
{
    if (m_image.IsOk()) {
        m_width = m_image.GetWidth();
        m_height = m_image.GetHeight();
    }
}

ModuleImageContainer::ModuleImageContainer(wxPoint origin, const wxString& text, wxSize size, wxString name,
                                           wxString description, int layer, bool isWasteOut)
    : ModuleImageContainer(origin, CreateTextImage(text, size), std::move(name), std::move(description), layer,
                           isWasteOut)
{
}

// Copies the tile without its successors, since each of them is owned by a single tile. The parent
// is a plain pointer and is copied.
ModuleImageContainer::ModuleImageContainer(const ModuleImageContainer& other)
    : m_origin(other.m_origin), m_image(other.m_image), m_width(other.m_width), m_height(other.m_height),
      m_layer(other.m_layer), m_name(other.m_name), m_description(other.m_description), m_parent(other.m_parent),
      m_containsModule(other.m_containsModule), m_wasteOut(other.m_wasteOut)
{
}

// The argument is a copy, and swapping with it brings in its fields, while the successors of the
// target stay: swap leaves m_product and m_waste out. The parent is replaced too, so it must be
// right in the source.
ModuleImageContainer& ModuleImageContainer::operator=(ModuleImageContainer other)
{
    swap(*this, other);
    return *this;
}

void swap(ModuleImageContainer& a, ModuleImageContainer& b) noexcept
{
    using std::swap;
    swap(a.m_origin, b.m_origin);
    swap(a.m_image, b.m_image);
    swap(a.m_width, b.m_width);
    swap(a.m_height, b.m_height);
    swap(a.m_name, b.m_name);
    swap(a.m_description, b.m_description);
    swap(a.m_layer, b.m_layer);
    swap(a.m_parent, b.m_parent);
    swap(a.m_containsModule, b.m_containsModule);
    swap(a.m_wasteOut, b.m_wasteOut);
}

// Takes over picture, name and description of another tile. Origin, layer, parent, waste flag and
// successors remain, since they belong to the place and not to the module.
void ModuleImageContainer::SetModulData(const ModuleImageContainer* other)
{
    if (!other)
        return;
    // Copy gives the tile pixels of its own; a plain assignment of a wxImage would share them with
    // the source.
    m_image = other->m_image.IsOk() ? other->m_image.Copy() : wxImage();
    m_width = other->m_width;
    m_height = other->m_height;
    m_name = other->m_name;
    m_description = other->m_description;
    // Set whatever the source says, because palette tiles carry false here: being filled is what
    // makes a place a step.
    m_containsModule = true;
}

void ModuleImageContainer::MakeEmpty()
{
    m_waste.reset();
    m_product.reset();
    m_image = wxImage(m_emptyWidth, m_emptyHeight, true);
    m_width = m_emptyWidth;
    m_height = m_emptyHeight;
    m_containsModule = false;
    m_name.clear();
}

ModuleImageContainer* ModuleImageContainer::CreateEmptyContainer(const wxPoint& p, const wxSize& s) const
{
    return new ModuleImageContainer(p, s, wxString(), wxString(), 0, false);
}

// Replaces whatever hung on that side, so pointers into the old branch are invalid afterwards. The
// returned tile stays owned by this one.
ModuleImageContainer* ModuleImageContainer::HangTextTile(std::unique_ptr<ModuleImageContainer>& side, wxPoint origin,
                                                         const wxString& text, wxSize size, wxString name,
                                                         wxString description, int layer, bool isWasteOut)
{
    side = std::make_unique<ModuleImageContainer>(origin, text, size, std::move(name), std::move(description), layer,
                                                  isWasteOut);
    side->m_parent = this;
    return side.get();
}

ModuleImageContainer* ModuleImageContainer::SetProductOut(wxPoint origin, const wxString& text, wxSize size,
                                                          wxString name, wxString description, int layer,
                                                          bool isWasteOut)
{
    return HangTextTile(m_product, origin, text, size, std::move(name), std::move(description), layer, isWasteOut);
}

ModuleImageContainer* ModuleImageContainer::SetWasteOut(wxPoint origin, const wxString& text, wxSize size,
                                                        wxString name, wxString description, int layer,
                                                        bool isWasteOut)
{
    return HangTextTile(m_waste, origin, text, size, std::move(name), std::move(description), layer, isWasteOut);
}

// Draws the text as a two-line block in the middle of a framed white box that grows with it. "Feed
// treatment" is split into Feed and treatment; of three words only the last goes to the second
// line.
wxImage ModuleImageContainer::CreateTextImage(const wxString& text, const wxSize& minSize)
{
    wxMemoryDC dc;
    dc.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    wxString line1 = "\n", line2 = text;
    // At the last blank; a single word, hyphenated or not, stands whole on the second line.
    if (text.Find(' ', true) != wxNOT_FOUND) {
        line1 = text.BeforeLast(' ') + "\n";
        line2 = text.AfterLast(' ');
    }
    const wxSize e1 = dc.GetTextExtent(line1.BeforeLast('\n'));
    const wxSize e2 = dc.GetTextExtent(line2);
    const int maxWidth = std::max(e1.x, e2.x);
    const int maxHeight = std::max(e1.y, e2.y);
    const wxSize margin = dc.GetTextExtent("A");
    // With a minimum of 32 by 32, a widest line of 60, a line height of 14 and a margin of 8 by 14
    // the box is 68 by 46, and the text starts at 4, 9.
    const int w = std::max(minSize.x, maxWidth) + margin.x;
    const int h = std::max(minSize.y, 2 * maxHeight) + margin.y;
    wxBitmap bitmap(w, h);
    dc.SelectObject(bitmap);
    dc.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, w, h);
    dc.SetTextBackground(*wxWHITE);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(line1 + line2, static_cast<int>((w - maxWidth) * 0.5), static_cast<int>((h - 2 * maxHeight) * 0.5));
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Drag data ---------------------------------------------------------------------------------

wxDataFormat ModuleTileDataObject::Format()
{
    static const ModuleImageContainerDataFormat format;
    return format;
}

ModuleTileDataObject::ModuleTileDataObject() : wxDataObjectSimple(Format()) {}

void ModuleTileDataObject::SetTile(const ModuleImageContainer& tile)
{
    // The record holds the tile's fields by value, in the order origin, size, layer, whether it
    // holds a module, module name and description, waste-out flag (unit separators between
    // them), then the picture as PNG after a record separator.
    const wxString head =
        wxString::Format("%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f", tile.m_origin.x, tile.m_origin.y, tile.m_width,
                         tile.m_height, tile.m_layer, tile.m_containsModule ? 1 : 0) +
        tile.m_name + "\x1f" + tile.m_description + "\x1f" + (tile.m_wasteOut ? "1" : "0");
    // The separator is written even if no picture follows; Decode then leaves the tile's image
    // invalid.
    m_bytes = head.utf8_string() + "\x1e";
    if (tile.m_image.IsOk()) {
        wxMemoryOutputStream png;
        tile.m_image.SaveFile(png, wxBITMAP_TYPE_PNG);
        std::string bytes(png.GetLength(), '\0');
        png.CopyTo(bytes.data(), bytes.size());
        m_bytes += bytes;
    }
    // Reading the record back fills m_tile on the dragging side just as SetData does on the
    // receiving side.
    Decode();
}

bool ModuleTileDataObject::GetDataHere(void* buffer) const
{
    std::copy(m_bytes.begin(), m_bytes.end(), static_cast<char*>(buffer));
    return true;
}

bool ModuleTileDataObject::SetData(size_t length, const void* buffer)
{
    m_bytes.assign(static_cast<const char*>(buffer), length);
    return Decode();
}

// Reads the record into m_tile and returns false when its text part is malformed. A missing or
// unreadable picture is no error: the tile then only has an invalid image.
bool ModuleTileDataObject::Decode()
{
    // The receiving tile takes every field of the record; its parent and successors stay.
    ModuleImageContainer& tile = m_tile;
    // The first separator counts, since the bytes of the picture may contain the same value.
    const std::size_t split = m_bytes.find('\x1e');
    // The null character switches escaping off, so a backslash in a name is taken as it stands.
    const wxArrayString fields = wxSplit(wxString::FromUTF8(m_bytes.substr(0, split)), '\x1f', '\0');
    long number[6] = {0, 0, 0, 0, 0, 0};
    // The count is tested first, as fields[6] exists only in a complete record. An empty module
    // name is refused, so the record of a placeholder does not decode.
    bool read = fields.size() == 9 && !fields[6].empty();
    // A long can be wider than an int, so the range is checked before the casts below. The loop
    // ends at the first field that is not a fitting number.
    for (int i = 0; read && i < 6; ++i)
        read = fields[i].ToLong(&number[i]) && number[i] >= INT32_MIN && number[i] <= INT32_MAX;
    if (!read) {
        // The empty name is the sign by which DropTile refuses the data.
        tile.m_name.clear();
        tile.m_containsModule = false;
        return false;
    }
    wxImage image;
    if (split != std::string::npos && split + 1 < m_bytes.size()) {
        // Keeps wxWidgets from showing the user an error about a picture it cannot read.
        wxLogNull quiet;
        wxMemoryInputStream png(m_bytes.data() + split + 1, m_bytes.size() - split - 1);
        image.LoadFile(png, wxBITMAP_TYPE_PNG);
    }
    tile.m_origin = wxPoint(static_cast<int>(number[0]), static_cast<int>(number[1]));
    tile.m_image = image; // a copy of its own
    tile.m_width = static_cast<int>(number[2]);
    tile.m_height = static_cast<int>(number[3]);
    tile.m_layer = static_cast<int>(number[4]);
    tile.m_containsModule = number[5] != 0;
    tile.m_name = fields[6];
    tile.m_description = fields[7];
    tile.m_wasteOut = fields[8] == "1";
    return true;
}

namespace {
// The drop target of the diagram: every module dropped on it goes to the widget's rules.
class ModuleCombineWidgetDropTarget : public wxDropTarget {
public:
    // The base class takes ownership of the data object. The widget is only pointed to; it owns
    // this target itself through SetDropTarget.
    explicit ModuleCombineWidgetDropTarget(ModuleCombineWidget* widget)
        : wxDropTarget(new ModuleTileDataObject), m_widget(widget)
    {
    }
    // Whether a place suits is settled only on the drop, by DropTile; until then every position is
    // answered with copy.
    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override { return wxDragCopy; }
    bool OnDrop(wxCoord, wxCoord) override { return true; }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult) override
    {
        if (!GetData())
            return wxDragNone;
        return m_widget->DropTile(x, y, *static_cast<ModuleTileDataObject*>(GetDataObject()));
    }

private:
    ModuleCombineWidget* m_widget;
};

// The drag feedback of a palette module: its own picture.
wxIcon TileCursor(const wxImage& image)
{
    wxIcon icon;
    if (image.IsOk())
        icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}
} // namespace

// Events ------------------------------------------------------------------------------------

vtProjectEvent::vtProjectEvent(wxEventType type, const ComponentLocation& location)
    : wxEvent(wxID_ANY, type), m_location(location)
{
    // A plain wxEvent does not climb to parent windows by default; this level lets the windows
    // around the widget handle it.
    m_propagationLevel = wxEVENT_PROPAGATE_MAX;
}

vtMoveProjectEvent::vtMoveProjectEvent(wxEventType type, const ComponentLocation& source,
                                       const ComponentLocation& target)
    : wxEvent(wxID_ANY, type), m_source(source), m_target(target)
{
    m_propagationLevel = wxEVENT_PROPAGATE_MAX;
}

// Diagram -----------------------------------------------------------------------------------

ModuleCombineDiagram::ModuleCombineDiagram(int width, int height) : m_width(width), m_height(height) {}

// Discards the whole former tree, so tile pointers obtained before are invalid afterwards.
void ModuleCombineDiagram::SetRootText(const wxPoint& origin, const wxString& text, const wxSize& minSize)
{
    m_root = std::make_unique<ModuleImageContainer>(origin, text, minSize, wxString(), wxString(), 0, false);
}

void ModuleCombineDiagram::InsertRootText(const wxPoint& origin, const wxString& text, const wxSize& minSize)
{
    auto root = std::make_unique<ModuleImageContainer>(origin, text, minSize, wxString(), wxString(), 0, false);
    // The old root must learn its new parent before it is handed over: after the move m_root is
    // null.
    if (m_root)
        m_root->SetParent(root.get());
    root->SetProductOut(std::move(m_root));
    m_root = std::move(root);
}

void ModuleCombineDiagram::SetBackgroundColour(unsigned char red, unsigned char green, unsigned char blue)
{
    m_background[0] = red;
    m_background[1] = green;
    m_background[2] = blue;
}

void ModuleCombineDiagram::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

wxSize ModuleCombineDiagram::GetExtent() const
{
    int w = 0, h = 0;
    Extent(m_root.get(), w, h, 0);
    return wxSize(w, h);
}

ModuleImageContainer* ModuleCombineDiagram::FindTileAt(const wxPoint& p) const
{
    int budget = kMaxTiles;
    return Walk(m_root.get(), p, budget);
}

// Returns the first empty place on the product side, starting below the root if something hangs
// there and at the root otherwise. The result is null when the chain ends with a module that has
// no product successor.
ModuleImageContainer* ModuleCombineDiagram::FindFreeProductPlace() const
{
    if (!m_root)
        return nullptr;
    ModuleImageContainer* tile = m_root->GetProductOut() ? m_root->GetProductOut() : m_root.get();
    for (int i = 0; tile && tile->ContainsModule() && i < kMaxTiles; ++i)
        tile = tile->GetProductOut();
    return tile && !tile->ContainsModule() ? tile : nullptr;
}

// Goes down the steps to the one with this layer and returns what hangs on its waste side, be it a
// module or a placeholder, or null if nothing does.
ModuleImageContainer* ModuleCombineDiagram::FindWasteOutForLayer(int layer) const
{
    if (!m_root)
        return nullptr;
    ModuleImageContainer* tile = m_root->GetProductOut() ? m_root->GetProductOut() : m_root.get();
    for (int i = 0; tile && tile->ContainsModule() && tile->GetLayer() != layer && i < kMaxTiles; ++i)
        tile = tile->GetProductOut();
    return tile ? tile->GetWasteOut() : nullptr;
}

// Finds a tile by side and layer, the pair a ComponentLocation carries. On the product side the
// root is searched too; above a chain laid out by Relayout it has layer -1.
ModuleImageContainer* ModuleCombineDiagram::FindTile(bool wasteOut, int layer) const
{
    if (!m_root)
        return nullptr;
    if (wasteOut)
        return FindWasteOutForLayer(layer);
    ModuleImageContainer* tile = m_root.get();
    for (int i = 0; tile && tile->GetLayer() != layer && i < kMaxTiles; ++i)
        tile = tile->GetProductOut();
    return tile;
}

std::vector<std::string> ModuleCombineDiagram::AvailableModules() const
{
    return AvailableModulesByContainer().AvailableModules(m_root.get());
}

wxImage ModuleCombineDiagram::Render(wxGraphicsPath& arrows) const
{
    wxImage canvas(std::max(1, m_width), std::max(1, m_height));
    canvas.SetRGB(wxRect(0, 0, canvas.GetWidth(), canvas.GetHeight()), m_background[0], m_background[1],
                  m_background[2]);
    RenderTile(m_root.get(), canvas, arrows, 0);
    return canvas;
}

// Widget ------------------------------------------------------------------------------------

ModuleCombineWidget::ModuleCombineWidget(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxValidator&, const wxString& name)
    : m_diagram(100, 100)
{
    Create(parent, id, pos, size, style, name);
    SetInitialSize(wxSize(100, 100));
    const wxSize canvas(std::max(size.x, 100), std::max(size.y, 100));
    m_diagram.SetSize(canvas.x, canvas.y);
    SetVirtualSize(canvas);
    // Puts the start tile 16 pixels left of the middle: on a canvas 300 wide it begins at 134.
    m_diagram.SetRootText(wxPoint(static_cast<int>(canvas.x * 0.5 - 16), 96), _("Add component"), m_textTileSize);
    Bind(wxEVT_PAINT, &ModuleCombineWidget::OnPaint, this);
    Bind(wxEVT_CONTEXT_MENU, &ModuleCombineWidget::OnContextMenu, this);
    Bind(wxEVT_LEFT_DCLICK, &ModuleCombineWidget::OnLeftDClick, this);
    Bind(wxEVT_LEFT_DOWN, &ModuleCombineWidget::OnLeftDown, this);
    SetDropTarget(new ModuleCombineWidgetDropTarget(this));
    m_diagram.SetBackgroundColour(192, 192, 192);
    Bind(wxEVT_SIZE, &ModuleCombineWidget::OnSize, this);
    // wxAutoBufferedPaintDC requires this style; the background is then cleared by Draw and not by
    // the system.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(10, 10);
    Update();
}

// The new tile has no parent yet; the code that hangs it in must set one.
std::unique_ptr<ModuleImageContainer> ModuleCombineWidget::MakePlaceholder(const wxPoint& origin, const wxString& text,
                                                                           int layer, bool wasteOut) const
{
    return std::make_unique<ModuleImageContainer>(origin, text, m_textTileSize, wxString(), wxString(), layer,
                                                  wasteOut);
}

namespace {
// The empty place below a step, "Product treatment". Behind a membrane step the product is a
// permeate, behind an ion exchanger it is not: the translation takes the step's kind as context.
wxString ProductPlaceText(const ModuleImageContainer* step)
{
    const wxString module = step ? step->GetModuleName() : wxString();
    if (module == "RO" || module == "UF" || module == "VOZI")
        return wxGetTranslation("Product treatment", wxString(), "membrane step");
    return _("Product treatment");
}
} // namespace

void ModuleCombineWidget::Localize()
{
    // A text tile is one of four: the root above a chain, the root of an empty diagram, or an
    // empty place on the product or the waste side; its text follows from where it stands.
    std::function<void(ModuleImageContainer*)> relabel = [&](ModuleImageContainer* tile) {
        if (!tile)
            return;
        if (!tile->ContainsModule()) {
            const wxString text = !tile->GetParent() ? (tile->GetProductOut() ? _("Feed treatment") : _("Add component"))
                                  : tile->IsWasteOut() ? _("Concentrate treatment")
                                                       : ProductPlaceText(tile->GetParent());
            ModuleImageContainer relabelled(tile->GetOrigin(), text, m_textTileSize, wxString(),
                                            tile->GetModuleDescription(), tile->GetLayer(), tile->IsWasteOut());
            // Needed because the assignment below replaces the parent as well; without it the
            // placeholder would count as a root.
            relabelled.SetParent(tile->GetParent());
            *tile = relabelled; // its successors stay

        }
        relabel(tile->GetProductOut());
        relabel(tile->GetWasteOut());
    };
    relabel(m_diagram.GetRoot());
    Relayout();
    Refresh(true);
}

// Hangs placeholders on the sides that are still free and keeps existing successors. Below a tile
// at y 96 with a picture 32 high the product place starts at 160 and is one layer further; the
// waste place stays on the same layer.
void ModuleCombineWidget::AddSuccessorPlaceholders(ModuleImageContainer* tile)
{
    const wxPoint o = tile->GetOrigin();
    if (!tile->GetProductOut())
        tile->SetProductOut(wxPoint(o.x, o.y + 2 * ImageSize(tile).y), ProductPlaceText(tile), m_textTileSize,
                            wxString(), wxString(), tile->GetLayer() + 1, false);
    if (!tile->GetWasteOut())
        tile->SetWasteOut(wxPoint(o.x + 2 * ImageSize(tile).x, o.y), _("Concentrate treatment"), m_textTileSize,
                          wxString(), wxString(), tile->GetLayer(), true);
}

void ModuleCombineWidget::AddProductPlaceholder(ModuleImageContainer* tile)
{
    if (tile->GetProductOut())
        return;
    const wxPoint o = tile->GetOrigin();
    tile->SetProductOut(wxPoint(o.x, o.y + 2 * ImageSize(tile).y), ProductPlaceText(tile), m_textTileSize, wxString(),
                        wxString(), tile->GetLayer() + 1, false);
    tile->SetWasteOut(nullptr);
}

// Turns the place into a step and gives it the successors its module allows. The returned location
// holds the layer from before any renumbering: for a module put on the root above a chain that is
// -1, in front of the first step.
ComponentLocation ModuleCombineWidget::PlaceModule(const ModuleImageContainer* module, ModuleImageContainer* place,
                                                   int projectId)
{
    place->SetModulData(module);
    // Has to be read before InsertRootText below, which gives the place a parent.
    const bool hadParent = place->GetParent() != nullptr;
    ComponentLocation result{place->IsWasteOut(), place->GetLayer(), module->GetModuleName(),
                             module->GetModuleDescription(), projectId};
    if (place->IsWasteOut()) {
        place->SetProductOut(nullptr);
        place->SetWasteOut(nullptr);
    } else {
        // The finder's rules decide: product and waste water open both sides, product water alone
        // only the lower one. In the remaining cases both successors are removed.
        const ModuleOut out = AvailableModuleFinder().GetPossibleSuccessor(module->GetModuleName().utf8_string());
        if (!out.productWater.empty() && !out.wasteWater.empty())
            AddSuccessorPlaceholders(place);
        else if (!out.productWater.empty())
            AddProductPlaceholder(place);
        else {
            place->SetProductOut(nullptr);
            place->SetWasteOut(nullptr);
        }
    }
    // A place without a parent was the root, so a new root tile is put above it. Relayout then
    // sets the distances: the new root at y 32, the first step at 96, the second at 160.
    if (!hadParent) {
        m_diagram.InsertRootText(wxPoint(place->GetOrigin().x, 32), _("Feed treatment"), m_textTileSize);
        Relayout();
    }
    Refresh(true);
    return result;
}

void ModuleCombineWidget::PlaceModuleAndNotify(const ModuleImageContainer* module, ModuleImageContainer* place,
                                               int projectId)
{
    const ComponentLocation location = PlaceModule(module, place, projectId);
    // Queued, not sent at once: the handler runs after the placement is complete. The queue takes
    // over the event object.
    QueueEvent(new vtProjectEvent(vtADDPROJECT_EVENT, location));
}

void ModuleCombineWidget::AddProductModule(const ModuleImageContainer* tile, int projectId)
{
    if (!tile)
        return;
    if (ModuleImageContainer* place = m_diagram.FindFreeProductPlace())
        PlaceModuleAndNotify(tile, place, projectId);
}

void ModuleCombineWidget::AddWasteModule(const ModuleImageContainer* tile, int projectId)
{
    if (!tile)
        return;
    if (ModuleImageContainer* place = m_diagram.FindWasteOutForLayer(tile->GetLayer()))
        PlaceModuleAndNotify(tile, place, projectId);
}

std::vector<std::string> ModuleCombineWidget::GetAvailableModules() const
{
    return m_diagram.AvailableModules();
}

// Offers what the rules allow for this place. Next to a parent tile these are the modules its
// product or waste water may feed; on the root above a chain those that may precede the first
// step; in an empty diagram, or without a tile, all modules.
std::vector<std::string> ModuleCombineWidget::GetAvailableModules(const ModuleImageContainer* tile) const
{
    const AvailableModuleFinder finder;
    const ModuleImageContainer* parent = tile ? tile->GetParent() : nullptr;
    if (parent) {
        const ModuleOut out = finder.GetPossibleSuccessor(parent->GetModuleName().utf8_string());
        return parent->GetProductOut() == tile ? out.productWater : out.wasteWater;
    }
    if (tile && tile->GetProductOut() && tile->GetProductOut()->ContainsModule())
        return finder.GetPossiblePredecessor(tile->GetProductOut()->GetModuleName().utf8_string());
    return finder.AllModules();
}

ComponentLocation ModuleCombineWidget::DescribeTile(const ModuleImageContainer* tile)
{
    return ComponentLocation{tile->IsWasteOut(), tile->GetLayer(), tile->GetModuleName(), wxString(), 0};
}

// Takes a step out and closes the gap in one of three ways: a step with no module next to it gives
// way to the start tile, one behind another step becomes a placeholder, and the first step hands
// its place to its product successor. The tile is destroyed, so the caller's pointer is invalid
// afterwards.
ComponentLocation ModuleCombineWidget::RemoveTile(ModuleImageContainer* tile)
{
    const ComponentLocation result = DescribeTile(tile);
    ModuleImageContainer* parent = tile->GetParent();
    const bool anyModule = (parent && parent->ContainsModule()) ||
                           (tile->GetProductOut() && tile->GetProductOut()->ContainsModule()) ||
                           (tile->GetWasteOut() && tile->GetWasteOut()->ContainsModule());
    if (!parent || !anyModule) {
        m_diagram.SetRootText(wxPoint(tile->GetOrigin().x, 96), _("Add component"), m_textTileSize);
    } else if (parent->ContainsModule()) {
        auto placeholder = MakePlaceholder(tile->GetOrigin(),
                                           tile->IsWasteOut() ? _("Concentrate treatment") : ProductPlaceText(parent),
                                           tile->GetLayer(), tile->IsWasteOut());
        placeholder->SetParent(parent);
        if (tile->IsWasteOut())
            parent->SetWasteOut(std::move(placeholder));
        else
            parent->SetProductOut(std::move(placeholder));
    } else {
        // The first step goes; the second one becomes the first.
        std::unique_ptr<ModuleImageContainer> next = tile->ReleaseProductOut();
        if (next)
            next->SetParent(parent);
        // The successor had to be released before, because this call destroys the removed tile
        // with everything it still owns.
        parent->SetProductOut(std::move(next));
        Relayout();
    }
    wxWindowUpdateLocker freeze(this);
    SetVirtualSize(m_diagram.GetExtent());
    Refresh(true);
    return result;
}

// Only a leaf or the first step may go, so that the chain is not cut in the middle. RemoveTile
// runs before the event is queued; the event therefore carries a description and no pointer to the
// tile.
void ModuleCombineWidget::DeleteModuleTile(ModuleImageContainer* tile)
{
    if (!tile || !tile->ContainsModule() || !(tile->IsLeaf() || tile->IsFeedWaterProject()))
        return;
    QueueEvent(new vtProjectEvent(vtDELETEPROJECT_EVENT, RemoveTile(tile)));
}

// Undoes a placement without posting an event. The tile is looked up again by side and layer, and
// its name must agree apart from case, so that a place holding another module is left alone.
void ModuleCombineWidget::DiscardPlacement(const ComponentLocation& location)
{
    ModuleImageContainer* tile = m_diagram.FindTile(location.wasteOut, location.layer);
    if (tile && tile->ContainsModule() && tile->GetModuleName().IsSameAs(location.moduleName, false))
        RemoveTile(tile);
}

// Sets positions and layers anew from the root's origin downwards. It has to follow an insertion
// or removal at the top of the chain, since FindTile and the queued locations rely on the layers.
void ModuleCombineWidget::Relayout()
{
    ModuleImageContainer* root = m_diagram.GetRoot();
    if (!root)
        return;
    int x = root->GetOrigin().x;
    int y = root->GetOrigin().y;
    int layer = -1;
    // A root without successors is itself the first place and gets layer 0; otherwise the root
    // stands above the chain at -1, so that the first step has layer 0.
    if (!root->GetProductOut() && !root->GetWasteOut()) {
        layer = 0;
        y += kStep;
    }
    for (ModuleImageContainer* t = root; t && layer < kMaxTiles; t = t->GetProductOut()) {
        t->SetOrigin(wxPoint(x, y));
        t->SetLayer(layer);
        // The waste-water successor shares the layer of its step, which is how
        // FindWasteOutForLayer reaches it.
        if (auto* w = t->GetWasteOut()) {
            w->SetOrigin(wxPoint(x + kStep, y));
            w->SetLayer(layer);
        }
        y += kStep;
        ++layer;
    }
}

void ModuleCombineWidget::Draw(wxDC& dc)
{
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    wxGraphicsPath path = gc->CreatePath();
    const wxSize extent = m_diagram.GetExtent();
    const wxSize window = GetSize();
    const int w = std::max(extent.x + kCanvasMargin, window.x);
    const int h = std::max(extent.y + kCanvasMargin, window.y);
    m_diagram.SetSize(w, h);
    m_image = m_diagram.Render(path);
    SetVirtualSize(w, h);
    // The bitmap covers the whole canvas, so the arrows collected by Render must be stroked after
    // it.
    gc->DrawBitmap(wxBitmap(m_image), 0, 0, m_image.GetWidth(), m_image.GetHeight());
    gc->SetPen(*wxBLACK_PEN);
    gc->StrokePath(path);
}

void ModuleCombineWidget::OnPaint(wxPaintEvent& event)
{
    wxAutoBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position, so that Draw can work in diagram coordinates.
    DoPrepareDC(dc);
    Draw(dc);
    event.Skip();
}

// Lets the canvas follow the window where the window is larger than the diagram. With an extent of
// 200 by 300, a canvas of 220 by 310 and a window of 250 by 260 the new size is 250 by 310; a
// window smaller both ways gives the extent.
void ModuleCombineWidget::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    const wxSize extent = m_diagram.GetExtent();
    const wxSize canvas = m_diagram.GetSize();
    wxSize next;
    if (size.x > extent.x)
        next = size.y > extent.y ? size : wxSize(size.x, canvas.y);
    else
        next = size.y <= extent.y ? extent : wxSize(canvas.x, size.y);
    m_diagram.SetSize(next.x, next.y);
    SetVirtualSize(next);
    Refresh(false);
    event.Skip();
}

void ModuleCombineWidget::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint client = ScreenToClient(event.GetPosition());
    // Tiles stand in diagram coordinates, so the scroll offset is added for the search; the menu
    // itself opens at the client position.
    ModuleImageContainer* tile = m_diagram.FindTileAt(CalcUnscrolledPosition(client));
    if (!tile || tile->GetModuleName().empty())
        return;
    wxMenu menu;
    // Not a stock id: the toolkit would show the stock item's accelerator beside it.
    menu.Append(kDeleteId, _("Delete"));
    menu.Enable(kDeleteId, tile->IsLeaf() || tile->IsFeedWaterProject());
    // Hands the tile to OnDeleteComponent. PopupMenu returns after the choice has been handled,
    // and the pointer is then cleared, because the tile may be gone.
    m_menuTile = tile;
    menu.Bind(wxEVT_MENU, &ModuleCombineWidget::OnDeleteComponent, this, kDeleteId);
    PopupMenu(&menu, client);
    m_menuTile = nullptr;
}

void ModuleCombineWidget::OnDeleteComponent(wxCommandEvent&)
{
    DeleteModuleTile(m_menuTile);
}

void ModuleCombineWidget::OnLeftDClick(wxMouseEvent& event)
{
    ModuleImageContainer* tile = m_diagram.FindTileAt(CalcUnscrolledPosition(event.GetPosition()));
    if (!tile || tile->ContainsModule())
        return;
    AskNewTypeDialog dialog(this, GetAvailableModules(tile), 10110, _("Choose type of new project"),
                            wxDefaultPosition, wxSize(500, 400), wxCAPTION);
    if (ui::ShowModal(dialog) != wxID_OK || dialog.GetModuleType().empty())
        return;
    const wxString type = dialog.GetModuleType();
    // Only carries picture, name and description to PlaceModule, which copies them into the place;
    // it never becomes part of the diagram.
    const ModuleImageContainer temporary(
        tile->GetOrigin(), dialog.GetModuleImage(), type,
        wxGetTranslation(wxString::FromUTF8(MasterDatabase::GetModuleDescription(type.utf8_string()).description)),
        tile->GetLayer(), false);
    PlaceModuleAndNotify(&temporary, tile, 0);
}

// Drag and drop -----------------------------------------------------------------------------

void ModuleCombineWidget::OnLeftDown(wxMouseEvent& event)
{
    ModuleImageContainer* tile = m_diagram.FindTileAt(CalcUnscrolledPosition(event.GetPosition()));
    // Only a step that can leave without cutting the chain is dragged: a leaf or the first step.
    // The press ends here either way; the pane has no other use for it.
    if (!tile || !tile->ContainsModule() || !(tile->IsLeaf() || tile->IsFeedWaterProject()) || !tile->GetParent())
        return;
    ModuleTileDataObject data;
    data.SetTile(*tile);
    wxDropSource source(data, this);
    // DoDragDrop returns only when the drag is over; after a drop on this widget DropTile has
    // already run by then.
    CompleteTileDrag(tile, source.DoDragDrop(wxDrag_DefaultMove));
}

void ModuleCombineWidget::CompleteTileDrag(ModuleImageContainer* dragged, wxDragResult result)
{
    // The drop has placed the module at its new place and posted the move; the old place is
    // cleared here, without an event of its own.
    if (result == wxDragMove && dragged)
        RemoveTile(dragged);
}

// Answers wxDragMove only when a tile of the diagram was moved, which makes CompleteTileDrag clear
// the old place. The data carry no pointer to the source, so the dragged tile is recognised by its
// origin.
wxDragResult ModuleCombineWidget::DropTile(int x, int y, const ModuleTileDataObject& data)
{
    const ModuleImageContainer& dropped = data.GetTile();
    if (dropped.GetModuleName().empty())
        return wxDragNone;
    ModuleImageContainer* place = m_diagram.FindTileAt(CalcUnscrolledPosition(wxPoint(x, y)));
    if (!place)
        return wxDragNone;
    const wxPoint origin = dropped.GetOrigin();
    const AvailableModuleFinder finder;
    const bool hasProductSuccessor =
        !finder.GetPossibleSuccessor(dropped.GetModuleName().utf8_string()).productWater.empty();
    // A tile of the diagram holds its module; a palette tile never does.
    const bool move = dropped.ContainsModule() && !place->ContainsModule();
    // On the root the module would come before the whole chain, so it must deliver product water
    // for the steps below.
    if (move && !place->GetParent()) {
        if (!hasProductSuccessor)
            return wxDragNone;
    } else if (place->GetParent() && place->GetParent()->GetOrigin() == origin) {
        return wxDragNone; // onto its own successor place
    }
    if (place->GetProductOut() && place->GetProductOut()->GetOrigin() == origin)
        return wxDragNone; // onto the place right above it
    if (move) {
        MoveModule(x, y, &dropped);
        return wxDragMove;
    }
    if (place->GetOrigin() == origin || place->ContainsModule())
        return wxDragNone;
    // A new module goes only where the module choice of a double click would offer it, so that
    // dragging and double clicking add components alike.
    const std::vector<std::string> allowed = GetAvailableModules(place);
    if (std::find(allowed.begin(), allowed.end(), dropped.GetModuleName().utf8_string()) == allowed.end())
        return wxDragCopy;
    // Either something already hangs below the place, and the module must deliver product water
    // for it, or the place is an end with no successors, where each allowed module fits.
    if ((place->GetProductOut() && hasProductSuccessor) || (!place->GetProductOut() && !place->GetWasteOut())) {
        PlaceModuleAndNotify(&dropped, place, 0);
    }
    return wxDragCopy;
}

// Places the dragged module and reports the move with both locations; the old tile is still in the
// diagram when this returns.
void ModuleCombineWidget::MoveModule(int x, int y, const ModuleImageContainer* dropped)
{
    ModuleImageContainer* place = m_diagram.FindTileAt(CalcUnscrolledPosition(wxPoint(x, y)));
    if (!place || !dropped)
        return;
    if (!place->GetParent())
        place->SetLayer(-1); // the module becomes the new first step
    const ComponentLocation target = PlaceModule(dropped, place, 0);
    // The source is described from the drag record, which keeps the layer from the start of the
    // drag even if the placement has renumbered the diagram.
    QueueEvent(new vtMoveProjectEvent(vtMOVEPROJECT_EVENT, DescribeTile(dropped), target));
}

// Palette -----------------------------------------------------------------------------------

DroppableModuleImage::DroppableModuleImage(wxWindow* parent, wxWindowID id, const ModuleImageContainer& tile,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxStaticBitmap(parent, id, wxBitmap(tile.GetImage()), pos, size, style, name), m_tile(tile)
{
    // A palette tile offers a new module of its type; it holds none itself.
    m_tile.SetContainsModule(false);
    SetToolTip(m_tile.GetModuleDescription());
    Bind(wxEVT_LEFT_DOWN, &DroppableModuleImage::OnLeftDown, this);
}

void DroppableModuleImage::FillDragData(ModuleTileDataObject& data) const
{
    data.SetTile(m_tile);
}

void DroppableModuleImage::OnLeftDown(wxMouseEvent&)
{
    // After Deactivate the tile cannot be dragged until Activate is called.
    if (m_inactive)
        return;
    ModuleTileDataObject data;
    FillDragData(data);
    const wxIcon cursor = TileCursor(m_tile.GetImage());
    wxDropSource source(data, this, cursor, cursor, cursor);
    // The result is not needed: the palette tile stays where it is, and the drop target does the
    // placing.
    source.DoDragDrop(wxDrag_CopyOnly);
}

void DroppableModuleImage::Activate()
{
    m_inactive = false;
    SetBitmap(wxBitmap(m_tile.GetImage()));
}

void DroppableModuleImage::Deactivate()
{
    m_inactive = true;
    // ConvertToDisabled returns a new image. The one in m_tile keeps its colours, from which
    // Activate restores the picture.
    SetBitmap(wxBitmap(m_tile.GetImage().ConvertToDisabled(255)));
}
