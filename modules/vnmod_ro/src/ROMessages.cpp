/*
 * Hands out the module's message tables and the lookup of discontinued elements by const
 * reference, so callers read shared data.
 */
#include <vnmod_ro/ROMessages.h>

namespace ro_messages {

const std::vector<messages::Message>& Catalogue()
{
    return ROMessageTable;
}

const std::vector<messages::MessageGroup>& Groups()
{
    return ROMessageGroupTable;
}

const std::vector<int32_t>& DisplayOrder()
{
    return ROMessageOrder;
}

const std::map<std::string, ROMessages>& DiscontinuedElements()
{
    // Built on the first call and reused afterwards; a name finds its message only when it equals
    // a key exactly, spaces included.
    static const std::map<std::string, ROMessages> map = {
        {"RO Q710 HF", RO_MSG_DISCONTINUED_Q710HF},         {"RO Q714 HF", RO_MSG_DISCONTINUED_Q714HF},
        {"RO Q710 HR", RO_MSG_DISCONTINUED_Q710HR},         {"RO Q714 HR", RO_MSG_DISCONTINUED_Q714HR},
        {"RO Q708 HF 4040", RO_MSG_DISCONTINUED_Q708HF4040}, {"RO Q737 HR", RO_MSG_DISCONTINUED_Q737HR},
        {"RO Q710 LE", RO_MSG_DISCONTINUED_Q710LE},
    };
    return map;
}

} // namespace ro_messages
