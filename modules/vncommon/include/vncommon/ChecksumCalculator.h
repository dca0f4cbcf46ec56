#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>

// Checksums of files and streams. Every writer and reader of stored checksums goes through
// MakeChecksumCalculator, so all of them digest the same seed ahead of the data.
class ChecksumCalculator
{
public:
    enum Type
    {
        MD5 = 0,
    };

    virtual ~ChecksumCalculator() = default;
    // Digest of the seed followed by every byte from the stream's position to its end.
    virtual wxString CalculateChecksum(wxInputStream& stream) const = 0;
    // The same digest of bytes held in memory.
    virtual wxString CalculateChecksumOfBytes(const char* data, std::size_t size) const;

    // Type 0 gives the seeded MD5 calculator; anything else throws std::invalid_argument.
    static std::unique_ptr<ChecksumCalculator> MakeChecksumCalculator(const Type& type);
};

struct Md5Context;

class Md5 : public ChecksumCalculator
{
public:
    explicit Md5(const wxString& seed);
    ~Md5() override;
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    // 32 lower-case hex digits. One calculator computes one checksum at a time.
    wxString CalculateChecksum(wxInputStream& stream) const override;
    // Digested where they lie, without being copied block by block through a stream.
    wxString CalculateChecksumOfBytes(const char* data, std::size_t size) const override;
    // The same digest as its hex digits in UTF-8. It uses nothing of the toolkit, so it may run
    // on another thread than the one that made the calculator (one call at a time).
    std::string HexOfBytes(const char* data, std::size_t size) const;
    // The same digest of bytes never held whole: BeginPieces, then AddPiece for each piece in
    // order, then HexOfPieces (one digest at a time, as above).
    void BeginPieces() const;
    void AddPiece(const char* data, std::size_t size) const;
    std::string HexOfPieces() const;

private:
    void CreateContext();
    void InitContext() const;
    void CalculateChecksumOfStream(wxInputStream& stream) const;
    wxString GetChecksumFromContextAsString() const;
    std::string HexFromContext() const;

    std::unique_ptr<Md5Context> m_context;
    wxString m_seed;
    // The seed's narrow bytes, one per character, as they go into every digest.
    std::string m_seedBytes;
};
