/*
 * Keeps two process-wide tables, keyed by module type, of the functions modules hook into the
 * report. One mutex guards both, and lookups hand out copies, so no hook runs under the lock.
 */
#include "printing/DrawingAdapters.h"

#include <map>
#include <mutex>

namespace printing {

namespace {
// Built on first use, like the tables below, so other files' static initialisers may already
// register hooks.
std::mutex& AdaptersLock()
{
    static std::mutex lock;
    return lock;
}

std::map<wxString, DrawingAdapter>& Adapters()
{
    static std::map<wxString, DrawingAdapter> adapters;
    return adapters;
}

std::map<wxString, StepDetailsLocator>& Locators()
{
    static std::map<wxString, StepDetailsLocator> locators;
    return locators;
}
} // namespace

void SetDrawingAdapter(const wxString& moduleType, DrawingAdapter adapter)
{
    std::lock_guard<std::mutex> guard(AdaptersLock());
    if (adapter)
        Adapters()[moduleType] = std::move(adapter);
    else
        Adapters().erase(moduleType);
}

void AdaptDrawing(const wxString& moduleType, wxXmlNode& root,
                  std::vector<std::shared_ptr<TextReplaceMapping>>& replacements, const wxString& unitSystem)
{
    DrawingAdapter adapter;
    {
        std::lock_guard<std::mutex> guard(AdaptersLock());
        const auto it = Adapters().find(moduleType);
        if (it == Adapters().end())
            return;
        // Copied so that it runs after the lock is released: an adapter may then call
        // SetDrawingAdapter itself without deadlocking, and replacing it meanwhile does not
        // destroy the running one.
        adapter = it->second;
    }
    adapter(root, replacements, unitSystem);
}

void SetStepDetailsLocator(const wxString& moduleType, StepDetailsLocator locator)
{
    std::lock_guard<std::mutex> guard(AdaptersLock());
    if (locator)
        Locators()[moduleType] = std::move(locator);
    else
        Locators().erase(moduleType);
}

StepDetailsLocator StepDetailsLocatorOf(const wxString& moduleType)
{
    std::lock_guard<std::mutex> guard(AdaptersLock());
    const auto it = Locators().find(moduleType);
    return it == Locators().end() ? StepDetailsLocator() : it->second;
}

} // namespace printing
