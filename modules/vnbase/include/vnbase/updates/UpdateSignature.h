#pragma once
// Checks that an update package or a setup file comes from the publisher: a detached signature
// over the SHA-256 digests of its contents, verified with the public key shipped in the data
// folder. Nothing downloaded is read as an update or run without it; the MD5 checksums of the
// package only tell a damaged download from a whole one.

#include <vnnet/Network.h>

#include <wx/string.h>

#include <cstddef>
#include <string>

// The entries of an update package as they are in the file, unparsed.
struct UpdatePackage {
    std::string checksums, xml, html, signature;
    bool hasChecksums = false, hasXml = false, hasHtml = false;
};

class UpdateSignature
{
public:
    // The key file (PEM public key) the checks use; set at start-up from the data folder.
    static void SetPublicKeyFile(const wxString& path);
    static const wxString& GetPublicKeyFile();

    // The name of the zip entry that holds the package's signature.
    static constexpr const char* kPackageEntry = "signature.sig";
    // The file that holds a setup file's signature: its name followed by this suffix.
    static constexpr const char* kSetupSuffix = ".sig";

    // The text that is signed for a package: a fixed prefix and the hexadecimal SHA-256 digests
    // of its three entries (checksum list, description, release notes) in this order.
    static std::string PackageMessage(const std::string& checksums, const std::string& xml, const std::string& html);
    // The text that is signed for a setup file: a fixed prefix and the file's SHA-256 digest;
    // empty when the file cannot be read.
    static std::string SetupMessage(const wxString& path);

    // True when `signature` is the publisher's signature of `message`; otherwise false with a
    // translated reason in `error`.
    static bool Verify(const std::string& message, const std::string& signature, wxString& error);
    // Bounds of a package: the file, and each of its entries unpacked. A real package is a few
    // kilobytes; whoever answers the update request must not make the program read more.
    static constexpr std::size_t kMaxPackageBytes = Network::kMaxUpdatePackageBytes;
    static constexpr std::size_t kMaxEntryBytes = std::size_t{2} << 20;

    // Reads the four entries of the package file, the file's size and each entry's within the
    // bounds, and parses none of them. False with a message when the file cannot be read or a
    // bound is exceeded; a missing entry is only marked in `package`.
    static bool ReadPackage(const wxString& packagePath, UpdatePackage& package, wxString& error);
    // Verifies the package's signature over the bytes of its three entries.
    static bool VerifyPackage(const UpdatePackage& package, wxString& error);
    // Verifies the package in `packagePath` (a zip archive with the three entries and the
    // signature entry).
    static bool VerifyPackage(const wxString& packagePath, wxString& error);
    // Verifies a setup file against the signature file beside it.
    static bool VerifySetupFile(const wxString& path, wxString& error);

    static std::string Sha256Hex(const std::string& bytes);

private:
    UpdateSignature() = default;
};
