#include "CAPages.h"

#include <vncore/KeptCatalogue.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>

#include <stdexcept>
#include <string>

namespace iex::ca
{

// ---- page frame ---------------------------------------------------------------------------

const DetailPageModule& CAPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        // The pages have no message area: their messages stand in the window's message list.
        m.style.messageArea = false;
        m.style.calculationFailure = DetailPageStyle::Failure::Log;
        m.messages = [](Project* p, const std::vector<int>& groups) {
            auto* ca = static_cast<CAProject*>(p);
            return ca->GetPageMessages(groups.empty() ? -1 : groups.front());
        };
        return m;
    }();
    return module;
}

// ---- the catalogue's lists ------------------------------------------------------------------

// The process and regenerant lists are those every process page takes from the kept catalogue.
std::vector<DBObjects::Process> CatalogueCationProcesses(const std::string& moduleType, const std::string& config)
{
    return KeptMasterCatalogue::GetProcesses(moduleType, config, "C", "-");
}

std::vector<std::string> CatalogueCationRegenerants()
{
    return KeptMasterCatalogue::GetRegIds("CA", "C");
}

std::vector<std::string> CatalogueCationConditioners()
{
    static catalogue::Kept<std::vector<std::string>> kept;
    return kept.Get(catalogue::Key({"CA", "C"}), [] { return MasterDatabase::GetConditionerIds("CA", "C"); });
}

std::vector<std::pair<std::int32_t, std::string>> CatalogueApplicationTypes(const std::string& moduleType)
{
    static catalogue::Kept<std::vector<std::pair<std::int32_t, std::string>>> kept;
    return kept.Get(catalogue::Key({moduleType}), [&] { return MasterDatabase::GetApplicationTypes(moduleType); });
}

// ---- the pages ------------------------------------------------------------------------------

DetailPage* CreateCAPage(int index, CAProject* p, wxWindow* parent)
{
    switch (index)
    {
    case 0:
        return CreateCAFeedAnalysisPanel(p, parent);
    case 1:
        return CreateCAArrangementPanel(p, parent);
    case 2:
        return CreateCARegParmPanel(p, parent);
    case 3:
        return CreateCAPlantFilterPanel(p, parent);
    case 4:
        return CreateCARegSeqPanel(p, parent);
    default:
        // The overview is made by its own factory function; the module knows no other page.
        throw std::out_of_range("no chlor-alkali page " + std::to_string(index));
    }
}

} // namespace iex::ca
