/*
 * Decides whether a downloaded update package or setup file was signed with the publisher's key.
 * Both kinds are reduced to a short text message holding SHA-256 digests, and Verify checks the
 * signature over that message with the public key file set through SetPublicKeyFile. A package
 * carries its signature as an archive entry and is first unpacked into memory by ReadPackage; a
 * setup file has its signature in a separate file beside it. Failures are returned as false with a
 * translated text in the error argument.
 */
#include <vnbase/updates/UpdateSignature.h>

#include <vnproject/BoundedInput.h>

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

namespace {
// Holds the one key path shared by the setter, the getter and Verify. As a function-local static
// it is constructed on first use, whatever the initialisation order of other files.
wxString& KeyFile()
{
    static wxString path;
    return path;
}

std::string Hex(const unsigned char* data, unsigned size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned i = 0; i < size; ++i) {
        // High half first: the byte 0xA7 becomes "a7". A SHA-256 digest of 32 bytes gives 64
        // lower-case digits, and their case is part of the signed messages.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Reads a whole stream into memory; entries of an update package are small, and a bound keeps
// a damaged archive from claiming gigabytes.
bool ReadAll(wxInputStream& in, std::string& out, size_t limit)
{
    out.clear();
    char buffer[16384];
    while (in.IsOk() && !in.Eof()) {
        in.Read(buffer, sizeof buffer);
        const size_t n = in.LastRead();
        if (n == 0)
            break;
        out.append(buffer, n);
        // Tested after appending, so the text can pass the limit by up to one buffer before
        // reading stops. False means only that the limit was exceeded; what was read until then
        // stays in out.
        if (out.size() > limit)
            return false;
    }
    return true;
}

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
} // namespace

void UpdateSignature::SetPublicKeyFile(const wxString& path)
{
    KeyFile() = path;
}

const wxString& UpdateSignature::GetPublicKeyFile()
{
    return KeyFile();
}

std::string UpdateSignature::Sha256Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return {};
    return Hex(digest, size);
}

std::string UpdateSignature::PackageMessage(const std::string& checksums, const std::string& xml,
                                            const std::string& html)
{
    // The signer must produce exactly these bytes, including the order and the last line feed: 23
    // for the first line and 65 for each digest line, 218 in all. The first line differs from that
    // of SetupMessage, so a signature made for a package does not fit a setup file.
    return "zuvuvuz-update-package\n" + Sha256Hex(checksums) + "\n" + Sha256Hex(xml) + "\n" + Sha256Hex(html) + "\n";
}

// Hashes the file in pieces, so its size does not matter for memory. An empty result means failure
// and cannot be mistaken for a message, which starts with a fixed first line.
std::string UpdateSignature::SetupMessage(const wxString& path)
{
    // Silences the toolkit's own log messages until the function returns; the caller reports the
    // failure instead.
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return {};
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    char buffer[65536];
    // Bounded by the file's end.
    while (!in.Eof()) {
        in.Read(buffer, sizeof buffer);
        const size_t n = in.LastRead();
        if (n == 0)
            break;
        EVP_DigestUpdate(ctx.get(), buffer, n);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
        return {};
    return "zuvuvuz-setup\n" + Hex(digest, size) + "\n";
}

// The signature is taken as raw bytes, not as hex or Base64 text. The key file is read anew on
// each call, so a changed path or file takes effect with the next check.
bool UpdateSignature::Verify(const std::string& message, const std::string& signature, wxString& error)
{
    if (signature.empty()) {
        error = _("The download carries no signature of the publisher.");
        return false;
    }
    std::unique_ptr<EVP_PKEY, PkeyFree> key;
    if (FILE* file = std::fopen(KeyFile().fn_str(), "rb")) {
        key.reset(PEM_read_PUBKEY(file, nullptr, nullptr, nullptr));
        std::fclose(file);
    }
    if (!key) {
        error = _("The publisher's key of this installation is missing or unreadable.");
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    // Keys that sign a digest (RSA, ECDSA) use SHA-256; Ed25519 signs the message itself.
    const EVP_MD* md = EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519 ? nullptr : EVP_sha256();
    // OpenSSL returns 0 for a mismatch and may return a negative number for other errors, so only
    // a comparison with 1 counts as success; a plain truth test would accept the negative ones.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key.get()) == 1 &&
                    EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                     signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size()) == 1;
    if (!ok)
        error = _("The signature of the download does not match the publisher's key.");
    return ok;
}

// Only unpacks: true means the archive could be read, not that its entries are present or signed.
// VerifyPackage has to judge the result before the contents are used.
bool UpdateSignature::ReadPackage(const wxString& packagePath, UpdatePackage& package, wxString& error)
{
    wxLogNull quiet;
    package = UpdatePackage();
    const wxFileName file(packagePath);
    // The size is looked at before anything is unpacked.
    if (!file.FileExists() || file.GetSize() == wxInvalidSize) {
        error = _("The update package cannot be read.");
        return false;
    }
    if (file.GetSize() > wxULongLong(kMaxPackageBytes)) {
        // The shift by 20 bits turns bytes into whole megabytes; 5242880 would be shown as 5.
        error = wxString::Format(_("The update package is larger than %zu MB and is ignored."), kMaxPackageBytes >> 20);
        return false;
    }
    wxFFileInputStream in(packagePath, "rb");
    if (!in.IsOk()) {
        error = _("The update package cannot be read.");
        return false;
    }
    // The positions matter, as the loop below compares with names[0] to names[2] and takes
    // anything else for the signature. That holds because the filter admits only these four names;
    // a further name needs its own branch.
    const wxString names[] = {"checksum.txt", "updateinfo.xml", "updatehtml.html", kPackageEntry};
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString problem;
    if (!bounded_input::ReadArchive(
            in, [&](const wxString& name) { return std::find(std::begin(names), std::end(names), name) != std::end(names); },
            entries, problem, kMaxEntryBytes, kMaxPackageBytes)) {
        error = wxString(_("The update package is damaged and is ignored.")) + "\n" + problem;
        return false;
    }
    // The first entry of a name counts, as the archive reader of the toolkit finds it.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // A truncated entry is treated as absent. Going backwards, an earlier entry overwrites a
        // later one of the same name, so of two complete ones the first remains.
        if (!it->complete)
            continue;
        if (it->name == names[0]) {
            package.checksums = std::move(it->bytes);
            package.hasChecksums = true;
        } else if (it->name == names[1]) {
            package.xml = std::move(it->bytes);
            package.hasXml = true;
        } else if (it->name == names[2]) {
            package.html = std::move(it->bytes);
            package.hasHtml = true;
        } else {
            package.signature = std::move(it->bytes);
        }
    }
    return true;
}

bool UpdateSignature::VerifyPackage(const UpdatePackage& package, wxString& error)
{
    // The flags tell a missing entry from an empty one, since empty text has a valid digest too. A
    // missing signature needs no flag, because Verify refuses an empty one.
    if (!package.hasChecksums || !package.hasXml || !package.hasHtml) {
        error = _("The update package is incomplete.");
        return false;
    }
    return Verify(PackageMessage(package.checksums, package.xml, package.html), package.signature, error);
}

bool UpdateSignature::VerifyPackage(const wxString& packagePath, wxString& error)
{
    UpdatePackage package;
    // The second step runs only if reading succeeded, so error keeps the text of the step that
    // failed. The unpacked contents are dropped; a caller that needs them uses ReadPackage and the
    // other overload.
    return ReadPackage(packagePath, package, error) && VerifyPackage(package, error);
}

bool UpdateSignature::VerifySetupFile(const wxString& path, wxString& error)
{
    const std::string message = SetupMessage(path);
    if (message.empty()) {
        error = _("The setup file cannot be read.");
        return false;
    }
    // Stays empty when the signature file cannot be opened, and Verify then reports that the
    // download carries no signature.
    std::string signature;
    {
        wxLogNull quiet;
        wxFileInputStream in(path + kSetupSuffix);
        if (in.IsOk())
            ReadAll(in, signature, 64 * 1024);
    }
    return Verify(message, signature, error);
}
