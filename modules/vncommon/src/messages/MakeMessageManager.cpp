#include "vncommon/messages/MakeMessageManager.h"

#include "vncommon/messages/AllMessages.h"
#include "vncommon/messages/MessageManager.h"

namespace messages {

namespace {
template <typename TMessages, typename TGroups>
std::unique_ptr<IMessageManager> Make(const std::vector<Message>& table,
                                      const std::vector<MessageGroup>& groups,
                                      const std::vector<int32_t>& order)
{
    return std::make_unique<MessageManager<TMessages, TGroups>>(table, groups, order);
}
} // namespace

std::unique_ptr<IMessageManager> MakeMessageManager(const std::string& moduleType)
{
    if (moduleType == "VE")
        return Make<VEMessages, VEMessageGroups>(VEMessageTable, VEMessageGroupTable, VEMessageDisplayOrder);
    if (moduleType == "VEC")
        return Make<VECMessages, VECMessageGroups>(VECMessageTable, VECMessageGroupTable, VECMessageOrder);
    if (moduleType == "MB")
        return Make<MBMessages, MBMessageGroups>(MBMessageTable, MBMessageGroupTable, MBMessageOrder);
    if (moduleType == "CP")
        return Make<CPMessages, CPMessageGroups>(CPMessageTable, CPMessageGroupTable, CPMessageOrder);
    if (moduleType == "SD")
        return Make<SDMessages, SDMessageGroups>(SDMessageTable, SDMessageGroupTable, SDMessageOrder);
    if (moduleType == "VOZI")
        return Make<VOZIMessages, VOZIMessageGroups>(VOZIMessageTable, VOZIMessageGroupTable, VOZIMessageOrder);
    if (moduleType == "UF")
        return Make<UFMessages, UFMessageGroups>(UFMessageTable, UFMessageGroupTable, UFMessageOrder);
    if (moduleType == "FOODC")
        return Make<FOODCMessages, FOODCMessageGroups>(FOODCMessageTable, FOODCMessageGroupTable, FOODCMessageOrder);
    if (moduleType == "BD")
        return Make<BDMessages, BDMessageGroups>(BDMessageTable, BDMessageGroupTable, BDMessageOrder);
    if (moduleType == "CA")
        return Make<CAMessages, CAMessageGroups>(CAMessageTable, CAMessageGroupTable, CAMessageOrder);
    return nullptr;
}

} // namespace messages
