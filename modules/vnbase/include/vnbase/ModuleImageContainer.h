#pragma once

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
    ModuleImageContainer(const ModuleImageContainer&) = delete;
    ModuleImageContainer& operator=(const ModuleImageContainer&) = delete;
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

    ModuleImageContainer* GetProductOut() const { return m_product.get(); }
    ModuleImageContainer* GetWasteOut() const { return m_waste.get(); }
    // Puts a tile on the product-water (child 0) or waste-water (child 1) side; returns it.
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

private:
    wxString m_name;
    wxString m_description;
    wxImage m_image;
    std::unique_ptr<ModuleImageContainer> m_product;
    std::unique_ptr<ModuleImageContainer> m_waste;
};
