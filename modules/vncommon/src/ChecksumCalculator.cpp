/*
 * Computes seeded MD5 checksums as lowercase hex text, from a stream, a memory block or successive
 * pieces. Every route starts the digest afresh with the seed, feeds the data and then finalises
 * it. All routes of one Md5 object share a single digest context, which even the const methods
 * change, so one calculation must finish before another starts on that object.
 */
#include "vncommon/ChecksumCalculator.h"

#include <openssl/evp.h>

#include <wx/mstream.h>

#include <stdexcept>
#include <vector>

namespace {
// Format constant of every stored checksum (exchange files, update packages, installed files):
// not a secret, but changing it invalidates every checksum written so far.
const char* const kChecksumSeed = "Zv2.Checksum.01";
constexpr size_t kBlockSize = 102400;
} // namespace

// Sole owner of the OpenSSL context; copying is disabled because two owners would free the same
// pointer.
struct Md5Context
{
    EVP_MD_CTX* ctx = nullptr;
    Md5Context() : ctx(EVP_MD_CTX_new())
    {
        if (!ctx)
            throw std::bad_alloc();
    }
    ~Md5Context() { EVP_MD_CTX_free(ctx); }
    Md5Context(const Md5Context&) = delete;
    Md5Context& operator=(const Md5Context&) = delete;
};

std::unique_ptr<ChecksumCalculator> ChecksumCalculator::MakeChecksumCalculator(const Type& type)
{
    if (type == MD5)
        return std::make_unique<Md5>(wxString::FromAscii(kChecksumSeed));
    throw std::invalid_argument("Checksumcalculator type unknown");
}

Md5::Md5(const wxString& seed) : m_seed(seed), m_seedBytes(seed.ToAscii().data(), seed.length())
{
    CreateContext();
}

Md5::~Md5() = default;

void Md5::CreateContext()
{
    m_context = std::make_unique<Md5Context>();
}

wxString ChecksumCalculator::CalculateChecksumOfBytes(const char* data, std::size_t size) const
{
    wxMemoryInputStream stream(data, size);
    return CalculateChecksum(stream);
}

wxString Md5::CalculateChecksumOfBytes(const char* data, std::size_t size) const
{
    return wxString::FromUTF8(HexOfBytes(data, size).c_str());
}

std::string Md5::HexOfBytes(const char* data, std::size_t size) const
{
    BeginPieces();
    AddPiece(data, size);
    return HexOfPieces();
}

// Call this before the first AddPiece and again for each new checksum; anything added earlier is
// discarded. How the data is split into pieces does not affect the result.
void Md5::BeginPieces() const
{
    InitContext();
}

void Md5::AddPiece(const char* data, std::size_t size) const
{
    if (size > 0)
        EVP_DigestUpdate(m_context->ctx, data, size);
}

std::string Md5::HexOfPieces() const
{
    return HexFromContext();
}

wxString Md5::CalculateChecksum(wxInputStream& stream) const
{
    InitContext();
    CalculateChecksumOfStream(stream);
    return GetChecksumFromContextAsString();
}

void Md5::InitContext() const
{
    if (EVP_DigestInit_ex(m_context->ctx, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest is not available");
    // The seed goes in ahead of the data, so the result differs from a plain MD5 of the same
    // bytes, and empty input gives the digest of the seed alone.
    EVP_DigestUpdate(m_context->ctx, m_seedBytes.data(), m_seedBytes.size());
}

void Md5::CalculateChecksumOfStream(wxInputStream& stream) const
{
    std::vector<unsigned char> buffer(kBlockSize);
    do
    {
        stream.Read(buffer.data(), buffer.size());
        // A read may fill only part of the buffer, so just the bytes received are hashed: 250000
        // bytes can arrive as 102400, 102400 and 45200.
        const size_t got = stream.LastRead();
        if (got != 0)
            EVP_DigestUpdate(m_context->ctx, buffer.data(), got);
    } while (!stream.Eof() && stream.GetLastError() == wxSTREAM_NO_ERROR);
}

wxString Md5::GetChecksumFromContextAsString() const
{
    return wxString::FromUTF8(HexFromContext().c_str());
}

std::string Md5::HexFromContext() const
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Finalising ends the calculation; InitContext must run before the context takes more data.
    EVP_DigestFinal_ex(m_context->ctx, digest, &len);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i)
    {
        // High half first: byte 0xa7 becomes "a7", and MD5's 16 bytes give 32 characters.
        text.push_back(hex[digest[i] >> 4]);
        text.push_back(hex[digest[i] & 0x0f]);
    }
    return text;
}
