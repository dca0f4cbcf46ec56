// The text of a project identifier as written into new projects.

#include <vnmod_vozi/VOZIProject.h>

#include <gtest/gtest.h>

// Compares the text FormatGuidBytes gives for three 16-byte inputs. The bytes are written as they
// stand, so 00 01 02 03 opens as 00010203, without the byte swap Windows applies to the first
// three groups.
TEST(GuidText, BytesInMemoryOrderAsUppercaseHexInFiveGroups)
{
    struct Case
    {
        unsigned char bytes[16];
        const char* text;
    };
    // The empty braces in the last case zero-fill its sixteen bytes.
    const Case cases[] = {
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f},
         "00010203-0405-0607-0809-0A0B0C0D0E0F"},
        {{0xff, 0xee, 0xdd, 0xcc, 0xbb, 0xaa, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00},
         "FFEEDDCC-BBAA-9988-7766-554433221100"},
        {{}, "00000000-0000-0000-0000-000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGuidBytes(c.bytes), c.text);
}
