#pragma once

#include <wx/dataobj.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class ModuleTileDataObject;

// The format in which a dragged tile travels: "ModuleImageContainerDataFormat".
class ModuleImageContainerDataFormat : public wxDataFormat
{
public:
    ModuleImageContainerDataFormat() : wxDataFormat("ModuleImageContainerDataFormat") {}
    virtual ~ModuleImageContainerDataFormat() = default;
};

// One tile of a combined project's component diagram: an empty place (a framed text label) or a
// module, with up to two following tiles, the one fed by its product water (child 0) and the one
// fed by its waste water (child 1). A tile owns its following tiles.
class ModuleImageContainer
{
public:
    // At (0, 0), no image, size 0 x 0, layer 0, no texts, no module.
    ModuleImageContainer() = default;
    // Everything but the successors: the copy hangs on the same parent and owns no tiles.
    ModuleImageContainer(const ModuleImageContainer& other);
    // A black image of the size; no module.
    ModuleImageContainer(wxPoint origin, const wxSize& size, wxString name, wxString description, int layer,
                         bool isWasteOut);
    ModuleImageContainer(wxPoint origin, int width, int height, wxString name, wxString description, int layer,
                         bool isWasteOut);
    // The image (shared) and its size; no module.
    ModuleImageContainer(wxPoint origin, wxImage image, wxString name, wxString description, int layer,
                         bool isWasteOut);
    // A framed text label (CreateTextImage) at least of the size; no module.
    ModuleImageContainer(wxPoint origin, const wxString& text, wxSize size, wxString name, wxString description,
                         int layer, bool isWasteOut);
    // Takes the other tile's fields; the successors of this tile stay its own.
    ModuleImageContainer& operator=(ModuleImageContainer other);
    // Everything but the successors (and the fixed size of an emptied tile).
    friend void swap(ModuleImageContainer& a, ModuleImageContainer& b) noexcept;
    virtual ~ModuleImageContainer()
    {
        // Waste side first, then product side, then the tile's own data.
        m_waste.reset();
        m_product.reset();
    }

    const wxPoint& GetOrigin() const { return m_origin; }
    void SetOrigin(wxPoint origin) { m_origin = origin; }
    // Shares the tile's picture.
    wxImage GetImage() const { return m_image; }
    // Row of the tile: -1 for the root text tile above a chain, 0 for the first step, one more per
    // product-water step; a waste-water tile has the row of the step it hangs on.
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const wxString& GetModuleName() const { return m_name; }
    const wxString& GetModuleDescription() const { return m_description; }
    ModuleImageContainer* GetParent() { return m_parent; }
    const ModuleImageContainer* GetParent() const { return m_parent; }
    void SetParent(ModuleImageContainer* parent) { m_parent = parent; }
    bool ContainsModule() const { return m_containsModule; }
    void SetContainsModule(bool containsModule) { m_containsModule = containsModule; }
    bool IsWasteOut() const { return m_wasteOut; }
    void SetIsWasteOut(bool wasteOut) { m_wasteOut = wasteOut; }
    ModuleImageContainer* GetProductOut() const { return m_product.get(); }
    ModuleImageContainer* GetWasteOut() const { return m_waste.get(); }

    // Puts a tile on the product-water (child 0) or waste-water (child 1) side in place of the
    // one there (deleted with its subtree); returns it. The tile's parent is left as it is.
    ModuleImageContainer* SetProductOut(std::unique_ptr<ModuleImageContainer> tile)
    {
        m_product = std::move(tile);
        return m_product.get();
    }
    ModuleImageContainer* SetWasteOut(std::unique_ptr<ModuleImageContainer> tile)
    {
        m_waste = std::move(tile);
        return m_waste.get();
    }
    // A text tile made here and hung on this tile (its parent set).
    ModuleImageContainer* SetProductOut(wxPoint origin, const wxString& text, wxSize size, wxString name,
                                        wxString description, int layer, bool isWasteOut);
    ModuleImageContainer* SetWasteOut(wxPoint origin, const wxString& text, wxSize size, wxString name,
                                      wxString description, int layer, bool isWasteOut);
    std::unique_ptr<ModuleImageContainer> ReleaseProductOut() { return std::move(m_product); }
    ModuleImageContainer* GetProductOutRelease() { return m_product.release(); }
    ModuleImageContainer* GetWasteOutRelease() { return m_waste.release(); }

    // Edges included.
    bool Contains(const wxPoint& p) const
    {
        return m_origin.x <= p.x && p.x <= m_origin.x + m_width && m_origin.y <= p.y && p.y <= m_origin.y + m_height;
    }
    // Takes a copy of the other tile's module (picture, size, type and description) and now holds
    // a module; origin, layer, flags and links stay.
    void SetModulData(const ModuleImageContainer* other);
    // An empty place again: no successors, a black 32 x 32 image, no module name, no module.
    void MakeEmpty();
    ModuleImageContainer* CreateEmptyContainer(const wxPoint& p, const wxSize& s) const;
    static wxImage CreateTextImage(const wxString& text, const wxSize& minSize);

    // A tile with a module and nothing below it, or whose successors hold no module; a tile with
    // a waste-water successor but none for its product water is none.
    bool IsLeaf() const
    {
        if (!ContainsModule())
            return false;
        if (m_waste && !m_product)
            return false;
        const bool product = m_product && m_product->ContainsModule();
        const bool waste = m_waste && m_waste->ContainsModule();
        return !product && !waste;
    }
    bool IsFeedWaterProject() const
    {
        return (!m_parent || !m_parent->ContainsModule()) && (!m_waste || !m_waste->ContainsModule());
    }
    // Both successors must exist: exactly one of them holds a module.
    bool HasOneChild() const { return m_product->ContainsModule() != m_waste->ContainsModule(); }

private:
    friend class ModuleTileDataObject; // fills a dropped tile from the drag record
    ModuleImageContainer* HangTextTile(std::unique_ptr<ModuleImageContainer>& side, wxPoint origin,
                                       const wxString& text, wxSize size, wxString name, wxString description,
                                       int layer, bool isWasteOut);

    wxPoint m_origin;
    wxImage m_image;
    // The tile's size: always that of its image, set with it.
    int m_width = 0;
    int m_height = 0;
    int m_layer = 0;
    wxString m_name;
    wxString m_description;
    ModuleImageContainer* m_parent = nullptr;
    std::unique_ptr<ModuleImageContainer> m_product;
    std::unique_ptr<ModuleImageContainer> m_waste;
    bool m_containsModule = false;
    bool m_wasteOut = false;
    // The size MakeEmpty gives the tile.
    int m_emptyWidth = 32;
    int m_emptyHeight = 32;
};
