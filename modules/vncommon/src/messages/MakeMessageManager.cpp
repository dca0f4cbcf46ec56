/*
 * Builds the message manager for a module type given as a string. A chain of comparisons picks the
 * module's table, groups and order and wraps them in a typed catalogue, from which a generic
 * lambda creates the matching MessageManager, returned behind the IMessageManager interface.
 */
#include "vncommon/messages/MakeMessageManager.h"

#include "vncommon/messages/AllMessages.h"
#include "vncommon/messages/MessageManager.h"

#include <type_traits>

namespace messages {

namespace {
// Carries the message and group types along with the data, so the lambda can name the right
// manager. The members are references: building a catalogue copies no vector, and the tables must
// outlive it.
template <typename TMessages, typename TGroups>
struct Catalogue
{
    using Manager = MessageManager<TMessages, TGroups>;
    const std::vector<Message>& table;
    const std::vector<MessageGroup>& groups;
    const std::vector<int32_t>& order;
};

// Calls `f` with the catalogue of the module type; false when the type has none.
template <typename F>
bool WithCatalogue(const std::string& moduleType, F&& f)
{
    if (moduleType == "VE")
        f(Catalogue<VEMessages, VEMessageGroups>{VEMessageTable, VEMessageGroupTable, VEMessageDisplayOrder});
    else if (moduleType == "VEC")
        f(Catalogue<VECMessages, VECMessageGroups>{VECMessageTable, VECMessageGroupTable, VECMessageOrder});
    else if (moduleType == "MB")
        f(Catalogue<MBMessages, MBMessageGroups>{MBMessageTable, MBMessageGroupTable, MBMessageOrder});
    else if (moduleType == "CP")
        f(Catalogue<CPMessages, CPMessageGroups>{CPMessageTable, CPMessageGroupTable, CPMessageOrder});
    else if (moduleType == "SD")
        f(Catalogue<SDMessages, SDMessageGroups>{SDMessageTable, SDMessageGroupTable, SDMessageOrder});
    else if (moduleType == "VOZI")
        f(Catalogue<VOZIMessages, VOZIMessageGroups>{VOZIMessageTable, VOZIMessageGroupTable, VOZIMessageOrder});
    else if (moduleType == "UF")
        f(Catalogue<UFMessages, UFMessageGroups>{UFMessageTable, UFMessageGroupTable, UFMessageOrder});
    else if (moduleType == "FOODC")
        f(Catalogue<FOODCMessages, FOODCMessageGroups>{FOODCMessageTable, FOODCMessageGroupTable, FOODCMessageOrder});
    else if (moduleType == "BD")
        f(Catalogue<BDMessages, BDMessageGroups>{BDMessageTable, BDMessageGroupTable, BDMessageOrder});
    else if (moduleType == "CA")
        f(Catalogue<CAMessages, CAMessageGroups>{CAMessageTable, CAMessageGroupTable, CAMessageOrder});
    else
        return false;
    return true;
}
} // namespace

// Returns null when no branch matches; the comparison is exact, so "ve" gives null, and callers
// must test for it. Do not call this from a static initialiser: tables such as MBMessageTable are
// filled at start-up in other units and may still be empty.
std::unique_ptr<IMessageManager> MakeMessageManager(const std::string& moduleType)
{
    std::unique_ptr<IMessageManager> manager;
    // decay_t strips const and the reference from the parameter's type; ::Manager cannot be named
    // on a reference type.
    WithCatalogue(moduleType, [&](const auto& catalogue) {
        using Manager = typename std::decay_t<decltype(catalogue)>::Manager;
        manager = std::make_unique<Manager>(catalogue.table, catalogue.groups, catalogue.order);
    });
    return manager;
}

} // namespace messages
