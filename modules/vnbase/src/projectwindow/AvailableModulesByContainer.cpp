/*
 * Works out which module types may be placed next, by following the product outlets from the root
 * container. Each outlet that is still empty adds the types AvailableModuleFinder allows behind
 * its module.
 */
#include <vnbase/projectwindow/AvailableModulesByContainer.h>

#include <vnbase/projectwindow/ModuleImageContainer.h>
#include <vnproject/AvailableModuleFinder.h>

#include <algorithm>
#include <iterator>

// Both lists are sorted first, because merge needs sorted input and unique drops only neighbours:
// {UF, RO} and {RO, NF} give {NF, RO, UF}.
std::vector<std::string> AvailableModulesByContainer::Union(std::vector<std::string> a,
                                                            std::vector<std::string> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> merged;
    merged.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    return merged;
}

std::vector<std::string> AvailableModulesByContainer::AvailableModules(const ModuleImageContainer* root) const
{
    if (!root)
        return {};
    const AvailableModuleFinder finder;
    // The root is only the anchor; the first real module hangs on its product outlet.
    const ModuleImageContainer* tile = root->GetProductOut();
    if (!tile || !tile->ContainsModule())
        return finder.AllModules();
    // Starts with the types that may go in front of the first module; the loop adds those for the
    // open ends.
    std::vector<std::string> list = finder.GetPossiblePredecessor(tile->GetModuleName().utf8_string());
    // The walk follows the product-water chain; a diagram is finite, and the bound keeps a
    // damaged (cyclic) one from hanging the window.
    for (int depth = 0; tile && tile->ContainsModule() && depth < 1000; ++depth)
    {
        const ModuleOut out = finder.GetPossibleSuccessor(tile->GetModuleName().utf8_string());
        const ModuleImageContainer* waste = tile->GetWasteOut();
        if (waste && !waste->ContainsModule())
            list = Union(list, out.wasteWater);
        const ModuleImageContainer* product = tile->GetProductOut();
        if (product && !product->ContainsModule())
            list = Union(list, out.productWater);
        tile = product;
    }
    return list;
}
