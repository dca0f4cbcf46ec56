/*
 * Scrambles and restores text with an RC4 keystream whose key is derived from three installation
 * settings. CredentialKey does the whole derivation in its constructor, and Cryptor builds one
 * such key on first use and shares it among its calls. A text is copied, transformed in place and
 * returned at the same length. The transformation is an XOR with the same keystream each time, so
 * decrypting is encrypting once more. Changing a setting or a derivation step leaves texts stored
 * earlier unreadable.
 */
#include <vnproject/Cryptor.h>

#include "InstallationSettings.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

// Key derivation and stream transformation of the PDF 1.4 standard security handler,
// revision 3, 128-bit key: the stored credentials stay readable across versions.
class CredentialKey
{
public:
    CredentialKey(const std::string& userPassword, const std::string& ownerPassword, int permissions,
                  const std::string& documentId)
    {
        const auto user = Pad(userPassword);
        const auto owner = Pad(ownerPassword);
        // For the 192 that GetCryptor passes, 192 ^ 255 is 63, so p becomes -64, or 0xFFFFFFC0 in
        // 32 bits.
        const int p = -((permissions ^ 255) + 1);
        const auto o = OwnerValue(user, owner);

        // The order of the hashed parts is fixed: padded user password, owner value, permissions,
        // document id. Another order gives another key.
        std::vector<unsigned char> input(user.begin(), user.end());
        input.insert(input.end(), o.begin(), o.end());
        // Lowest byte first, whatever the machine's byte order: -64 adds C0 FF FF FF. The cast to
        // unsigned makes the shift work on the plain bit pattern.
        for (int i = 0; i < 4; ++i)
            input.push_back(static_cast<unsigned char>((static_cast<unsigned>(p) >> (8 * i)) & 0xFF));
        input.insert(input.end(), documentId.begin(), documentId.end());
        auto digest = Md5(input.data(), input.size());
        for (int i = 0; i < 50; ++i)
            digest = Md5(digest.data(), 16);
        m_key = digest;

        // Object key of object 1, generation 0.
        unsigned char objectInput[21];
        std::memcpy(objectInput, m_key.data(), 16);
        objectInput[16] = 1;
        objectInput[17] = 0;
        objectInput[18] = 0;
        objectInput[19] = 0;
        objectInput[20] = 0;
        m_objectKey = Md5(objectInput, 21);
    }

    // Each call starts the keystream from its beginning, so a text must be transformed back as a
    // whole from its first byte, not in pieces.
    void Transform(unsigned char* data, std::size_t length) const
    {
        Rc4(m_objectKey.data(), 16, data, length);
    }

private:
    using Digest = std::array<unsigned char, 16>;

    static Digest Md5(const unsigned char* data, std::size_t length)
    {
        Digest out{};
        unsigned int n = 0;
        EVP_Digest(data, length, out.data(), &n, EVP_md5(), nullptr);
        return out;
    }

    // Brings a password to exactly 32 bytes: "abc" is followed by the first 29 padding bytes, an
    // empty password gives the padding alone, and bytes after the 32nd are ignored.
    static std::array<unsigned char, 32> Pad(const std::string& password)
    {
        static const unsigned char kPadding[32] = {
            0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
            0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
        std::array<unsigned char, 32> out{};
        const std::size_t n = std::min<std::size_t>(password.size(), 32);
        std::memcpy(out.data(), password.data(), n);
        std::memcpy(out.data() + n, kPadding, 32 - n);
        return out;
    }

    static std::array<unsigned char, 32> OwnerValue(const std::array<unsigned char, 32>& user,
                                                    const std::array<unsigned char, 32>& owner)
    {
        Digest digest = Md5(owner.data(), 32);
        for (int i = 0; i < 50; ++i)
            digest = Md5(digest.data(), 16);
        std::array<unsigned char, 32> o = user;
        Rc4(digest.data(), 16, o.data(), 32);
        // Nineteen further passes over the same 32 bytes, each with every digest byte XORed with
        // the pass number: 0x5A becomes 0x59 in pass 3.
        for (int i = 1; i <= 19; ++i)
        {
            unsigned char key[16];
            for (int j = 0; j < 16; ++j)
                key[j] = static_cast<unsigned char>(digest[j] ^ i);
            Rc4(key, 16, o.data(), 32);
        }
        return o;
    }

    // Works in place, with a state table local to the call. The key length must not be 0, as it is
    // the divisor that repeats the key over the 256 table entries.
    static void Rc4(const unsigned char* key, std::size_t keyLength, unsigned char* data, std::size_t length)
    {
        unsigned char s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = static_cast<unsigned char>(i);
        for (int i = 0, j = 0; i < 256; ++i)
        {
            j = (j + s[i] + key[i % keyLength]) & 0xFF;
            std::swap(s[i], s[j]);
        }
        for (std::size_t k = 0, i = 0, j = 0; k < length; ++k)
        {
            i = (i + 1) & 0xFF;
            j = (j + s[i]) & 0xFF;
            std::swap(s[i], s[j]);
            data[k] ^= s[(s[i] + s[j]) & 0xFF];
        }
    }

    Digest m_key{};
    Digest m_objectKey{};
};

const CredentialKey* Cryptor::ms_cryptor = nullptr;

const CredentialKey* Cryptor::GetCryptor()
{
    // Built once, on the first call. If a setting is missing the exception leaves it unbuilt, and
    // the next call reads the settings again.
    static const CredentialKey key = []
    {
        const auto user = GetInstallationSetting("credential_user_password");
        const auto owner = GetInstallationSetting("credential_owner_password");
        const auto id = GetInstallationSetting("credential_document_id");
        if (!user || !owner || !id)
            throw std::runtime_error(
                "The credential cipher settings are missing from the installation settings.");
        return CredentialKey(*user, *owner, 192, *id);
    }();
    if (!ms_cryptor)
        ms_cryptor = &key;
    return ms_cryptor;
}

std::string Cryptor::EncryptString(const std::string& text)
{
    // The result can hold any byte, zeros included, so go by its length and not by a terminator.
    std::string copy = text;
    GetCryptor()->Transform(reinterpret_cast<unsigned char*>(copy.data()), copy.size());
    return copy;
}

std::string Cryptor::DecryptString(const std::string& text)
{
    return EncryptString(text);
}

std::wstring Cryptor::EncryptString(const std::wstring& text)
{
    // Every byte of the text's storage is scrambled, not only as many as it has characters.
    std::wstring copy = text;
    // The byte count depends on the platform's wchar_t: three characters are 12 bytes where it has
    // four and 6 where it has two. Wide and narrow results are therefore not interchangeable.
    GetCryptor()->Transform(reinterpret_cast<unsigned char*>(copy.data()), copy.size() * sizeof(wchar_t));
    return copy;
}

std::wstring Cryptor::DecryptString(const std::wstring& text)
{
    return EncryptString(text);
}
