// The in-place key comparisons of the result writers order and match keys as wxString does, and
// the detail names kept by address follow the text that stands at an address now.
#include "../src/RODetailHelpers.h"

#include <vnmod_ro/ROProject.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(DetailKeys, ComparisonInPlaceAgreesWithTheLibrarysOrder)
{
    const struct
    {
        const char* a;
        const char* b;
    } cases[] = {
        {"stream/flow", "stream/flow"},      // equal
        {"stream/co2.meql", "stream/co3.meql"}, // differ inside
        {"stream/ca", "stream/ca3po42"},     // a prefix of the other
        {"stream/ca3po42", "stream/ca"},
        {"", "stream/tds"},                  // empty
        {"", ""},
        {"stream/Tds", "stream/tds"},        // case counts
        {"stream/sio2", "stream/sio2.meql"},
        {"pass/flow", "stream/flow"},
    };
    for (const auto& c : cases) {
        const wxString a(c.a), b(c.b);
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(Sign(ro_detail::CompareKeys(a, b)), Sign(a.compare(b)));
        EXPECT_EQ(ro_detail::CompareKeys(a, b) < 0, a < b);
        EXPECT_EQ(ro_detail::SameKey(a, b), a == b);
    }
}

TEST(DetailKeys, TextOfADetailIsTheLibrarysConversion)
{
    // ASCII texts are copied, others converted by the library; both as GetStdStringValue.
    for (const wxString& text : {wxString("BW30-400"), wxString(""), wxString("SEAWATER"),
                                 wxString::FromUTF8("Pr\xC3\xBC" "fwasser"), wxString(L"\u03bcS")}) {
        DetailData d;
        d.SetValue(text);
        EXPECT_EQ(ro_detail::TextOf(d), d.GetStdStringValue()) << text.utf8_string();
    }
    // A detail without a text says so as the library does.
    DetailData number;
    number.SetValue(2.5);
    EXPECT_THROW(number.GetStdStringValue(), std::exception);
    EXPECT_THROW(ro_detail::TextOf(number), std::exception);
}

TEST(DetailKeys, NameKeptByAddressFollowsTheTextAtThatAddress)
{
    // A buffer reused for another name: the second lookup must give the second name, not the
    // one first kept for that address.
    char buffer[32];
    std::strcpy(buffer, "stream/flow");
    const wxString& first = ROProject::DetailName(buffer);
    EXPECT_EQ(first, "stream/flow");
    std::strcpy(buffer, "stream/tds");
    EXPECT_EQ(ROProject::DetailName(buffer), "stream/tds");
    std::strcpy(buffer, "stream/flow");
    EXPECT_EQ(&ROProject::DetailName(buffer), &first);
    EXPECT_EQ(&ROProject::DetailName(std::string("stream/flow")), &first);
}

} // namespace
