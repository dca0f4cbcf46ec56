/*
 * Passes on the keys and labels of the shared post-treatment kinds; a key's text is found by way
 * of its index there.
 */
#include <vnmod_ro/ROStaticTables.h>

namespace ro_tables {

const char* const SeparatorText = "-------------------------";

const char* PostTreatmentKey(int index)
{
    return post_treatment::KindKey(index);
}

const char* PostTreatmentText(int index)
{
    return post_treatment::KindLabel(index);
}

std::string PostTreatmentTextForKey(const std::string& key)
{
    return post_treatment::KindLabel(post_treatment::KindIndex(key));
}

} // namespace ro_tables
