#include <vnproject/Cryptor.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The key material comes from the installation settings; the tests give it through the
// environment so they do not depend on the settings file.
class CryptorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("ZUVUVUZ_CREDENTIAL_USER_PASSWORD", "0123456789abcdef0123456789abcdef", 1);
        setenv("ZUVUVUZ_CREDENTIAL_OWNER_PASSWORD", "Owner", 1);
        setenv("ZUVUVUZ_CREDENTIAL_DOCUMENT_ID", "fedcba9876543210fedcba9876543210", 1);
    }
};
} // namespace

TEST_F(CryptorTest, NarrowTextsRoundTripIncludingZeroBytes)
{
    EXPECT_EQ(Cryptor::EncryptString(std::string()), std::string());
    for (const std::string& text :
         {std::string("proxy.example:8080"), std::string("p\0ss", 4), std::string(300, 'x')})
    {
        const std::string scrambled = Cryptor::EncryptString(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(Cryptor::DecryptString(scrambled), text);
        EXPECT_EQ(Cryptor::EncryptString(text), scrambled); // no state carried between calls
    }
}

TEST_F(CryptorTest, WideTextsAreScrambledWhole)
{
    const std::wstring text = L"user\u00e9name";
    const std::wstring scrambled = Cryptor::EncryptString(text);
    ASSERT_EQ(scrambled.size(), text.size());
    // Every character changes, the last ones included.
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_NE(scrambled[i], text[i]) << i;
    EXPECT_EQ(Cryptor::DecryptString(scrambled), text);
    EXPECT_EQ(Cryptor::EncryptString(std::wstring()), std::wstring());
}
