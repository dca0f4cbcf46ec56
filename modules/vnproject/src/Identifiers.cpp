#include "Identifiers.h"

#include <wx/stream.h>

#include <vector>

#include <uuid/uuid.h>

#if defined(VNPROJECT_WITH_VNCOMMON)
#include <vncommon/ChecksumCalculator.h>
#define VNPROJECT_COMMON_CHECKSUM 1
#else
#include <openssl/evp.h>
#endif

wxString NewProjectIdentifier()
{
    uuid_t bytes;
    uuid_generate(bytes);
    wxString text;
    for (int i = 0; i < 16; ++i)
    {
        text += wxString::Format("%02X", static_cast<unsigned>(bytes[i]));
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += "-";
    }
    return text;
}

#ifdef VNPROJECT_COMMON_CHECKSUM
wxString CalculateStreamChecksum(wxInputStream& stream)
{
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(stream);
}
#else
wxString CalculateStreamChecksum(wxInputStream& stream)
{
    // The integrity text mixed in front of every checksummed byte stream of the program.
    static const char kIntegrityText[] = "zuvuvuz-chk-v02";
    static_assert(sizeof kIntegrityText - 1 == 15);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, kIntegrityText, 15);
    std::vector<unsigned char> block(102400);
    while (stream.IsOk() && !stream.Eof())
    {
        stream.Read(block.data(), block.size());
        const size_t n = stream.LastRead();
        if (n == 0)
            break;
        EVP_DigestUpdate(ctx, block.data(), n);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    wxString text;
    for (unsigned int i = 0; i < length; ++i)
        text += wxString::Format("%02x", static_cast<unsigned>(digest[i]));
    return text;
}
#endif
