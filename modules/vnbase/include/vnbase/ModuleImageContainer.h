#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

// One tile of a combined project's component diagram: empty or holding a module, with up to two
// following tiles, the one fed by its product water (child 0) and the one fed by its waste water
// (child 1). A tile owns its following tiles.
class ModuleImageContainer
{
public:
    ModuleImageContainer() = default;
    explicit ModuleImageContainer(const wxString& moduleName, const wxString& description = wxString(),
                                  const wxImage& image = wxImage())
        : m_name(moduleName), m_description(description), m_image(image)
    {
    }
    // A black image of the size.
    ModuleImageContainer(wxPoint origin, const wxSize& size, wxString name, wxString description, int layer,
                         bool isWasteOut);
    ModuleImageContainer(wxPoint origin, int width, int height, wxString name, wxString description, int layer,
                         bool isWasteOut);
    ModuleImageContainer(wxPoint origin, wxImage image, wxString name, wxString description, int layer,
                         bool isWasteOut);
    // A framed text label (CreateTextImage) at least of the size.
    ModuleImageContainer(wxPoint origin, const wxString& text, wxSize size, wxString name, wxString description,
                         int layer, bool isWasteOut);
    // Everything but the successors: the copy hangs on the same parent and owns no tiles.
    ModuleImageContainer(const ModuleImageContainer& other);
    // Takes the other tile's fields; the successors of this tile stay its own.
    ModuleImageContainer& operator=(ModuleImageContainer other);
    friend void swap(ModuleImageContainer& a, ModuleImageContainer& b) noexcept;
    virtual ~ModuleImageContainer()
    {
        // Waste side first, then product side, then the tile's own data.
        m_waste.reset();
        m_product.reset();
    }

    bool ContainsModule() const { return !m_name.empty(); }
    const wxString& GetModuleName() const { return m_name; }
    const wxString& GetDescription() const { return m_description; }
    const wxImage& GetImage() const { return m_image; }
    void SetModule(const wxString& moduleName, const wxString& description, const wxImage& image)
    {
        m_name = moduleName;
        m_description = description;
        m_image = image;
    }

    // Place of the tile in the diagram: origin, row (layer; -1 for the root text tile above a
    // chain), the tile it hangs on and whether it is a waste-water successor.
    const wxPoint& GetOrigin() const { return m_origin; }
    void SetOrigin(const wxPoint& origin) { m_origin = origin; }
    wxSize GetSize() const { return m_image.IsOk() ? m_image.GetSize() : wxSize(32, 32); }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    ModuleImageContainer* GetParent() const { return m_parent; }
    void SetParent(ModuleImageContainer* parent) { m_parent = parent; }
    bool IsWasteOut() const { return m_wasteOut; }
    void SetIsWasteOut(bool wasteOut) { m_wasteOut = wasteOut; }
    // Edges included.
    bool Contains(const wxPoint& p) const
    {
        const wxSize s = GetSize();
        return m_origin.x <= p.x && p.x <= m_origin.x + s.x && m_origin.y <= p.y && p.y <= m_origin.y + s.y;
    }
    // An empty place holding a framed two-line text label.
    void SetText(const wxString& text, const wxString& description = wxString())
    {
        m_name.clear();
        m_description = description;
        m_image = CreateTextImage(text, wxSize(32, 32));
    }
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
    // Both successors must exist: exactly one of them holds a module.
    bool HasOneChild() const { return m_product->ContainsModule() != m_waste->ContainsModule(); }
    // Takes a copy of the other tile's module: image, name and description.
    void SetModulData(const ModuleImageContainer* other);
    // An empty place again: no successors, a black 32 x 32 image, no module name.
    void MakeEmpty();
    ModuleImageContainer* CreateEmptyContainer(const wxPoint& p, const wxSize& s) const;
    bool IsFeedWaterProject() const
    {
        return (!m_parent || !m_parent->ContainsModule()) && (!m_waste || !m_waste->ContainsModule());
    }
    static wxImage CreateTextImage(const wxString& text, const wxSize& minSize);
    std::unique_ptr<ModuleImageContainer> ReleaseProductOut() { return std::move(m_product); }
    ModuleImageContainer* GetProductOutRelease() { return m_product.release(); }
    ModuleImageContainer* GetWasteOutRelease() { return m_waste.release(); }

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

private:
    ModuleImageContainer* HangTextTile(std::unique_ptr<ModuleImageContainer>& side, wxPoint origin,
                                       const wxString& text, wxSize size, wxString name, wxString description,
                                       int layer, bool isWasteOut);

    wxString m_name;
    wxString m_description;
    wxImage m_image;
    wxPoint m_origin;
    int m_layer = 0;
    ModuleImageContainer* m_parent = nullptr;
    bool m_wasteOut = false;
    std::unique_ptr<ModuleImageContainer> m_product;
    std::unique_ptr<ModuleImageContainer> m_waste;
};
