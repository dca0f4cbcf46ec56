/*
 * Builds signed and deliberately damaged update data in memory, so a test can feed both to the
 * code that checks updates. A signer holds one fresh Ed25519 key; its public half goes to a PEM
 * file and its signatures come back as raw byte strings. The package builder makes the XML and
 * HTML texts, takes their MD5 sums, optionally spoils those, optionally signs all three, then zips
 * the result. A package verifies only against the public key written by the same signer object,
 * since every signer makes its own pair.
 */
#pragma once
// A publisher's key pair made for one test: the public half is written where the installation
// keeps its key, the private half signs packages and setup files the way the publisher does.

#include <vnbase/updates/UpdateSignature.h>
#include <vncommon/ChecksumCalculator.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace frametest {

class TestSigner {
public:
    TestSigner()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestSigner() { EVP_PKEY_free(m_key); }
    // The destructor frees the key, so a copy would free the same pointer a second time.
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    // An existing file is overwritten. False means the file could not be opened or the PEM text
    // could not be written.
    bool WritePublicKey(const std::filesystem::path& file) const
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out)
            return false;
        const bool ok = PEM_write_PUBKEY(out, m_key) == 1;
        std::fclose(out);
        return ok;
    }

    std::string Sign(const std::string& message) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t size = 0;
        std::string signature;
        // Ed25519 hashes internally, so no digest is named and the whole message is signed in one
        // call. The first call, with a null buffer, only asks for the size: 64 bytes.
        if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(message.data()),
                           message.size()) == 1) {
            signature.resize(size);
            EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
                           reinterpret_cast<const unsigned char*>(message.data()), message.size());
            signature.resize(size);
        }
        EVP_MD_CTX_free(ctx);
        return signature;
    }

    // The signature file of a setup file with these bytes.
    std::string SignSetup(const std::string& setupBytes) const
    {
        // The signed text is the fixed first line, the digest and a closing newline, not the setup
        // bytes themselves.
        return Sign("zuvuvuz-setup\n" + UpdateSignature::Sha256Hex(setupBytes) + "\n");
    }

private:
    EVP_PKEY* m_key = nullptr;
};

inline std::string TestMd5(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

// An update package: description, release notes, their checksums and (with a signer) the
// publisher's signature over them.
inline std::string SignedUpdatePackage(const std::string& build, bool goodChecksum, const TestSigner* signer,
                                       const std::string& setupChecksum = "0123")
{
    const std::string xml = "<?xml version=\"1.0\"?><zuvuvuz2-update><update date=\"2027-01-15\" master=\"1\" "
                            "title=\"Zuvuvuz 2.1\" build=\"" + build + "\"/><setups>"
                            "<setup file=\"zuvuvuz-setup-2.1.exe\" checksum=\"" + setupChecksum + "\"/>"
                            "<setup type=\"portable\" file=\"zuvuvuz-portable-2.1.exe\" checksum=\"" +
                            setupChecksum + "\"/></setups></zuvuvuz2-update>";
    const std::string html = "<html><body><h3>Zuvuvuz 2.1</h3><p>Release notes: faster ion-exchange "
                             "calculation, new resin data.</p></body></html>";
    // The XML sum comes first, and no newline follows the second.
    std::string sums = TestMd5(xml) + "\n" + TestMd5(html);
    // The replacement always differs from the character it replaces: 'a' becomes 'b', anything
    // else becomes 'a'. This happens before signing, so the signature covers the spoiled sums and
    // only the checksum comparison is wrong.
    if (!goodChecksum)
        sums[0] = sums[0] == 'a' ? 'b' : 'a';
    std::vector<std::pair<std::string, std::string>> entries{
        {"checksum.txt", sums}, {"updateinfo.xml", xml}, {"updatehtml.html", html}};
    // A null signer gives a package without the signature entry.
    if (signer)
        entries.emplace_back(UpdateSignature::kPackageEntry,
                             signer->Sign(UpdateSignature::PackageMessage(sums, xml, html)));
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        for (const auto& [name, bytes] : entries) {
            zip.PutNextEntry(name);
            zip.Write(bytes.data(), bytes.size());
        }
        // Closing writes the zip's central directory; the memory stream holds a complete archive
        // only after this.
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace frametest
