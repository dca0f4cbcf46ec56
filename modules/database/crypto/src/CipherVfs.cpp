// A SQLite VFS that encrypts every page of a keyed database file and of its rollback journal
// with AES-128-CBC. It sits over the VFS that was the default before and forwards everything
// else unchanged.
//
// Database file layout: the file is encrypted in units of 512 bytes (the smallest page size, so
// every page is a whole number of units whatever the page size), unit u at byte 512*u.
//   unit u > 0: AES-128-CBC of its 512 plain bytes, IV = AES-ECB(ivKey, u | 'P').
//   unit 0:     the plain file always starts with the 16-byte SQLite magic, so it is dropped and
//               X = plain[16..512) is encrypted (IV from unit 0) into C (496 bytes).
//               On disk: C[0..8) | salt (8 bytes) | plain[16..24) in clear | C[8..496).
//               SQLite learns the page size and reserved bytes from offsets 16..23 before any key
//               is known; the salt of the key derivation lives beside them. Since plain[16..24)
//               is also the first 8 bytes of X, decrypting unit 0 checks the key.
//   Reads and writes of any range go through whole units: decrypt, serve or patch, encrypt.
// Rollback journal: every page image (a power-of-two sized write at an offset = 4 mod 8, between
//   the 4-byte page number and the 4-byte checksum) is encrypted whole, with IV from its journal
//   offset; the journal header, page numbers and checksums stay as SQLite writes them. SQLite
//   checksums the plain page, so playback sees exactly what it wrote.
// Keys: PBKDF2-HMAC-SHA256 over the key text and the file's salt gives the AES key and the key
//   of the IV generator.

#include "vndbcrypt/CipherVfs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace vndbcrypt
{
namespace
{

constexpr unsigned char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr int kClearBegin = 16; // page-1 bytes kept in clear: page size, file format versions,
constexpr int kClearEnd = 24;   // reserved bytes and payload fractions
constexpr int kSaltOffset = 8;
constexpr int kSaltSize = 8;
// Unit of encryption in the database file: the smallest page size. Every page SQLite reads or
// writes is a whole number of units, whatever its page size, so a change of page size (VACUUM)
// or a copy between files of different page sizes needs nothing special.
constexpr int kUnit = 512;
constexpr int kKdfIterations = 4096;
constexpr char kKdfContext[] = "vndbcrypt/aes128cbc/1";
constexpr const char* kSchemeName = "aes128cbc";
constexpr unsigned char kDomainPage = 'P';
constexpr unsigned char kDomainJournal = 'J';

bool IsPageSize(int64_t n)
{
    return n >= 512 && n <= 65536 && (n & (n - 1)) == 0;
}

class PageCipher
{
public:
    PageCipher() : m_enc(EVP_CIPHER_CTX_new()), m_dec(EVP_CIPHER_CTX_new()), m_iv(EVP_CIPHER_CTX_new()) {}
    ~PageCipher()
    {
        EVP_CIPHER_CTX_free(m_enc);
        EVP_CIPHER_CTX_free(m_dec);
        EVP_CIPHER_CTX_free(m_iv);
    }
    PageCipher(const PageCipher&) = delete;
    PageCipher& operator=(const PageCipher&) = delete;

    // material: 16 bytes AES key, then 16 bytes IV-generator key.
    bool SetKey(const unsigned char* material)
    {
        static const unsigned char zeroIv[16] = {};
        m_ready = m_enc != nullptr && m_dec != nullptr && m_iv != nullptr &&
                  EVP_EncryptInit_ex(m_enc, EVP_aes_128_cbc(), nullptr, material, zeroIv) == 1 &&
                  EVP_DecryptInit_ex(m_dec, EVP_aes_128_cbc(), nullptr, material, zeroIv) == 1 &&
                  EVP_EncryptInit_ex(m_iv, EVP_aes_128_ecb(), nullptr, material + 16, nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_padding(m_enc, 0) == 1 && EVP_CIPHER_CTX_set_padding(m_dec, 0) == 1 &&
                  EVP_CIPHER_CTX_set_padding(m_iv, 0) == 1;
        return m_ready;
    }

    // n is a multiple of 16; in and out do not overlap.
    bool Encrypt(unsigned char domain, uint64_t index, const unsigned char* in, unsigned char* out, int n)
    {
        unsigned char iv[16];
        if (!m_ready || !MakeIv(domain, index, iv))
            return false;
        int len = 0, tail = 0;
        return EVP_EncryptInit_ex(m_enc, nullptr, nullptr, nullptr, iv) == 1 &&
               EVP_EncryptUpdate(m_enc, out, &len, in, n) == 1 &&
               EVP_EncryptFinal_ex(m_enc, out + len, &tail) == 1 && len + tail == n;
    }

    bool Decrypt(unsigned char domain, uint64_t index, const unsigned char* in, unsigned char* out, int n)
    {
        unsigned char iv[16];
        if (!m_ready || !MakeIv(domain, index, iv))
            return false;
        int len = 0, tail = 0;
        return EVP_DecryptInit_ex(m_dec, nullptr, nullptr, nullptr, iv) == 1 &&
               EVP_DecryptUpdate(m_dec, out, &len, in, n) == 1 &&
               EVP_DecryptFinal_ex(m_dec, out + len, &tail) == 1 && len + tail == n;
    }

private:
    bool MakeIv(unsigned char domain, uint64_t index, unsigned char* iv)
    {
        unsigned char block[16] = {};
        for (int i = 0; i < 8; ++i)
            block[i] = static_cast<unsigned char>(index >> (8 * i));
        block[15] = domain;
        int len = 0;
        return EVP_EncryptUpdate(m_iv, iv, &len, block, 16) == 1 && len == 16;
    }

    EVP_CIPHER_CTX* m_enc;
    EVP_CIPHER_CTX* m_dec;
    EVP_CIPHER_CTX* m_iv;
    bool m_ready = false;
};

enum class KeyCheck
{
    Unknown,
    Good,
    Bad
};

// State of one open main database file.
struct MainState
{
    bool keyed = false;
    std::string keyText;
    bool saltKnown = false;
    unsigned char salt[kSaltSize] = {};
    std::unique_ptr<PageCipher> cipher; // valid while keysReady
    bool keysReady = false;
    KeyCheck check = KeyCheck::Unknown;
    std::vector<unsigned char> raw;
    std::vector<unsigned char> plain;

    ~MainState() { ForgetKey(); }

    void ForgetKey()
    {
        if (!keyText.empty())
            OPENSSL_cleanse(keyText.data(), keyText.size());
        keyText.clear();
        keyed = false;
        cipher.reset();
        keysReady = false;
        saltKnown = false;
        check = KeyCheck::Unknown;
    }
};

struct CipherFile
{
    sqlite3_file base;                  // must come first: SQLite sees this
    sqlite3_file* real;                 // the file of the underlying VFS, placed after this struct
    CipherFile* main;                   // journal: the database file it belongs to
    MainState* state;                   // database file only
    std::vector<unsigned char>* buffer; // journal only
};

constexpr int kRealOffset = static_cast<int>((sizeof(CipherFile) + 15) & ~size_t{15});

sqlite3_vfs* gInner = nullptr;
sqlite3_vfs gVfs;

int RealRead(CipherFile* f, void* buf, int n, sqlite3_int64 off)
{
    return f->real->pMethods->xRead(f->real, buf, n, off);
}
int RealWrite(CipherFile* f, const void* buf, int n, sqlite3_int64 off)
{
    return f->real->pMethods->xWrite(f->real, buf, n, off);
}

std::vector<unsigned char>& Sized(std::vector<unsigned char>& v, size_t n)
{
    if (v.size() < n)
        v.resize(n);
    return v;
}

// The key derivation is deliberately slow; connections opened again on the same file (same key
// text, same salt) reuse its result. Entries are found by a digest of key text and salt.
class DerivedKeyCache
{
public:
    static constexpr size_t kCapacity = 16;

    bool Find(const unsigned char* id, unsigned char* material)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Entry& e : m_entries)
        {
            if (CRYPTO_memcmp(e.id, id, sizeof(e.id)) == 0)
            {
                std::memcpy(material, e.material, sizeof(e.material));
                return true;
            }
        }
        return false;
    }

    void Add(const unsigned char* id, const unsigned char* material)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Entry& e = m_entries.size() < kCapacity ? m_entries.emplace_back() : m_entries[m_next++ % kCapacity];
        std::memcpy(e.id, id, sizeof(e.id));
        std::memcpy(e.material, material, sizeof(e.material));
    }

private:
    struct Entry
    {
        unsigned char id[32];
        unsigned char material[32];
        ~Entry() { OPENSSL_cleanse(material, sizeof(material)); }
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

DerivedKeyCache& KeyCache()
{
    static DerivedKeyCache* cache = new DerivedKeyCache(); // lives as long as any connection may
    return *cache;
}

int DeriveKeys(MainState* s)
{
    unsigned char saltText[kSaltSize + sizeof(kKdfContext)];
    std::memcpy(saltText, s->salt, kSaltSize);
    std::memcpy(saltText + kSaltSize, kKdfContext, sizeof(kKdfContext));
    unsigned char id[32];
    unsigned int idSize = 0;
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    const bool hashed = md != nullptr && EVP_DigestInit_ex(md, EVP_sha256(), nullptr) == 1 &&
                        EVP_DigestUpdate(md, saltText, sizeof(saltText)) == 1 &&
                        EVP_DigestUpdate(md, s->keyText.data(), s->keyText.size()) == 1 &&
                        EVP_DigestFinal_ex(md, id, &idSize) == 1 && idSize == sizeof(id);
    EVP_MD_CTX_free(md);
    unsigned char material[32];
    bool ok = hashed && KeyCache().Find(id, material);
    if (!ok)
    {
        ok = PKCS5_PBKDF2_HMAC(s->keyText.data(), static_cast<int>(s->keyText.size()), saltText,
                               static_cast<int>(sizeof(saltText)), kKdfIterations, EVP_sha256(),
                               sizeof(material), material) == 1;
        if (ok && hashed)
            KeyCache().Add(id, material);
    }
    s->keysReady = false;
    if (ok)
    {
        if (!s->cipher)
            s->cipher = std::make_unique<PageCipher>();
        s->keysReady = s->cipher->SetKey(material);
    }
    OPENSSL_cleanse(material, sizeof(material));
    return s->keysReady ? SQLITE_OK : SQLITE_IOERR;
}

// A unit of zeros in place of the first one: page 1 of a new file is not on disk yet, while later
// pages already are (a copy or a first transaction larger than the page cache spills them before
// page 1 is written). Nothing encrypted is ever all zeros: the unit holds no key to check.
bool IsUnwrittenFirstUnit(const unsigned char* raw, int size)
{
    return std::all_of(raw, raw + size, [](unsigned char b) { return b == 0; });
}

// Makes the keys ready: the salt comes from the file, or is new for a file without pages (or
// whose first page is not written yet).
int EnsureKeys(CipherFile* f)
{
    MainState* s = f->state;
    if (s->keysReady)
        return SQLITE_OK;
    if (!s->saltKnown)
    {
        unsigned char header[kClearEnd];
        const int rc = RealRead(f, header, kClearEnd, 0);
        if (rc == SQLITE_OK && !IsUnwrittenFirstUnit(header, kClearEnd))
        {
            std::memcpy(s->salt, header + kSaltOffset, kSaltSize);
        }
        else if (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ)
        {
            if (RAND_bytes(s->salt, kSaltSize) != 1)
                return SQLITE_IOERR;
        }
        else
        {
            return rc;
        }
        s->saltKnown = true;
    }
    return DeriveKeys(s);
}

// Decrypts `count` units starting at unit `first` from raw (as on disk) to out; checks the key
// on unit 0.
int DecryptUnits(CipherFile* f, uint64_t first, int count, const unsigned char* raw, unsigned char* out)
{
    MainState* s = f->state;
    for (int i = 0; i < count; ++i)
    {
        const uint64_t unit = first + i;
        const unsigned char* in = raw + static_cast<size_t>(i) * kUnit;
        unsigned char* plain = out + static_cast<size_t>(i) * kUnit;
        if (unit != 0)
        {
            if (!s->cipher->Decrypt(kDomainPage, unit, in, plain, kUnit))
                return SQLITE_IOERR_READ;
            continue;
        }
        if (IsUnwrittenFirstUnit(in, kUnit))
        {
            // Read as the zeros it holds, as a file without the cipher would be; the key is
            // checked once page 1 is there.
            std::memset(plain, 0, kUnit);
            continue;
        }
        if (std::memcmp(in + kSaltOffset, s->salt, kSaltSize) != 0)
        {
            // Another connection created the file after this one learnt (or made up) a salt.
            std::memcpy(s->salt, in + kSaltOffset, kSaltSize);
            s->saltKnown = true;
            if (const int rc = DeriveKeys(s); rc != SQLITE_OK)
                return rc;
        }
        unsigned char c[kUnit - 16];
        std::memcpy(c, in, 8);
        std::memcpy(c + 8, in + kClearEnd, kUnit - kClearEnd);
        if (!s->cipher->Decrypt(kDomainPage, 0, c, plain + 16, kUnit - 16))
            return SQLITE_IOERR_READ;
        if (std::memcmp(plain + 16, in + kClearBegin, kClearEnd - kClearBegin) != 0)
        {
            s->check = KeyCheck::Bad;
            return SQLITE_NOTADB;
        }
        std::memcpy(plain, kMagic, 16);
        s->check = KeyCheck::Good;
    }
    return SQLITE_OK;
}

// Encrypts `count` plain units starting at unit `first` into their form on disk.
int EncryptUnits(CipherFile* f, uint64_t first, int count, const unsigned char* plain, unsigned char* out)
{
    MainState* s = f->state;
    for (int i = 0; i < count; ++i)
    {
        const uint64_t unit = first + i;
        const unsigned char* in = plain + static_cast<size_t>(i) * kUnit;
        unsigned char* raw = out + static_cast<size_t>(i) * kUnit;
        if (unit != 0)
        {
            if (!s->cipher->Encrypt(kDomainPage, unit, in, raw, kUnit))
                return SQLITE_IOERR_WRITE;
            continue;
        }
        unsigned char c[kUnit - 16];
        if (!s->cipher->Encrypt(kDomainPage, 0, in + 16, c, kUnit - 16))
            return SQLITE_IOERR_WRITE;
        std::memcpy(raw, c, 8);
        std::memcpy(raw + kSaltOffset, s->salt, kSaltSize);
        std::memcpy(raw + kClearBegin, in + kClearBegin, kClearEnd - kClearBegin);
        std::memcpy(raw + kClearEnd, c + 8, kUnit - kClearEnd);
        s->check = KeyCheck::Good;
    }
    return SQLITE_OK;
}

// Reads the raw units [start, start + length) into raw. Units past the end of the file are
// reported through `present` (the number of whole units read); a file that ends inside a unit
// is not one of ours.
int ReadRawUnits(CipherFile* f, sqlite3_int64 start, int length, unsigned char* raw, int* present)
{
    const int rc = RealRead(f, raw, length, start);
    if (rc == SQLITE_OK)
    {
        *present = length / kUnit;
        return SQLITE_OK;
    }
    if (rc != SQLITE_IOERR_SHORT_READ)
        return rc;
    sqlite3_int64 size = 0;
    if (const int sizeRc = f->real->pMethods->xFileSize(f->real, &size); sizeRc != SQLITE_OK)
        return sizeRc;
    if (size % kUnit != 0)
        return SQLITE_NOTADB;
    *present = size <= start ? 0 : static_cast<int>((size - start) / kUnit);
    return SQLITE_OK;
}

// Checks the key against the first unit on disk (a file without pages passes).
int VerifyKey(CipherFile* f)
{
    MainState* s = f->state;
    if (s->check == KeyCheck::Good)
        return SQLITE_OK;
    if (s->check == KeyCheck::Bad)
        return SQLITE_NOTADB;
    if (int rc = EnsureKeys(f); rc != SQLITE_OK)
        return rc;
    unsigned char raw[kUnit];
    unsigned char plain[kUnit];
    int present = 0;
    if (int rc = ReadRawUnits(f, 0, kUnit, raw, &present); rc != SQLITE_OK)
        return rc;
    if (present == 0)
        return SQLITE_OK;
    const int rc = DecryptUnits(f, 0, 1, raw, plain);
    OPENSSL_cleanse(plain, sizeof(plain));
    return rc;
}

// ---- database file methods -------------------------------------------------------------------

int MainClose(sqlite3_file* file)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    const int rc = f->real->pMethods->xClose(f->real);
    delete f->state;
    f->state = nullptr;
    return rc;
}

int MainRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    MainState* s = f->state;
    if (!s->keyed)
        return RealRead(f, buffer, amount, offset);
    auto* out = static_cast<unsigned char*>(buffer);
    int rc = s->check == KeyCheck::Bad ? SQLITE_NOTADB : EnsureKeys(f);
    if (rc != SQLITE_OK)
    {
        std::memset(out, 0, amount);
        return rc;
    }
    // Whole units are read and decrypted; the part asked for is handed out.
    const sqlite3_int64 start = offset - offset % kUnit;
    const sqlite3_int64 end = (offset + amount + kUnit - 1) / kUnit * kUnit;
    const int length = static_cast<int>(end - start);
    const bool aligned = start == offset && length == amount;
    unsigned char* raw = Sized(s->raw, length).data();
    unsigned char* plain = aligned ? out : Sized(s->plain, length).data();
    int present = 0;
    rc = ReadRawUnits(f, start, length, raw, &present);
    if (rc == SQLITE_OK)
        rc = DecryptUnits(f, static_cast<uint64_t>(start / kUnit), present, raw, plain);
    if (rc != SQLITE_OK)
    {
        std::memset(out, 0, amount);
        return rc;
    }
    std::memset(plain + static_cast<size_t>(present) * kUnit, 0,
                length - static_cast<size_t>(present) * kUnit);
    if (!aligned)
        std::memcpy(out, plain + (offset - start), amount);
    return start + static_cast<sqlite3_int64>(present) * kUnit < offset + amount ? SQLITE_IOERR_SHORT_READ
                                                                                 : SQLITE_OK;
}

int MainWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    MainState* s = f->state;
    if (!s->keyed)
        return RealWrite(f, buffer, amount, offset);
    const auto* in = static_cast<const unsigned char*>(buffer);
    // Never write pages encrypted with a key that does not open the file.
    int rc = VerifyKey(f);
    if (rc == SQLITE_OK)
        rc = EnsureKeys(f);
    if (rc != SQLITE_OK)
        return rc;
    const sqlite3_int64 start = offset - offset % kUnit;
    const sqlite3_int64 end = (offset + amount + kUnit - 1) / kUnit * kUnit;
    const int length = static_cast<int>(end - start);
    unsigned char* raw = Sized(s->raw, length).data();
    const unsigned char* plain = in;
    if (start != offset || length != amount)
    {
        // Part of a unit: read, decrypt, patch, then encrypt and write whole units.
        unsigned char* patched = Sized(s->plain, length).data();
        int present = 0;
        rc = ReadRawUnits(f, start, length, raw, &present);
        if (rc == SQLITE_OK)
            rc = DecryptUnits(f, static_cast<uint64_t>(start / kUnit), present, raw, patched);
        if (rc != SQLITE_OK)
            return rc;
        std::memset(patched + static_cast<size_t>(present) * kUnit, 0,
                    length - static_cast<size_t>(present) * kUnit);
        if (start == 0 && present == 0)
            std::memcpy(patched, kMagic, 16);
        std::memcpy(patched + (offset - start), in, amount);
        plain = patched;
    }
    rc = EncryptUnits(f, static_cast<uint64_t>(start / kUnit), length / kUnit, plain, raw);
    return rc != SQLITE_OK ? rc : RealWrite(f, raw, length, start);
}

int CheckPlainDatabase(CipherFile* db);

int MainTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    // Rolling back a hot journal starts by truncating; never let a connection that cannot read
    // the pages (wrong key, or no key on an encrypted file) begin that.
    const int check = f->state->keyed ? VerifyKey(f) : CheckPlainDatabase(f);
    if (check != SQLITE_OK)
        return check;
    const int rc = f->real->pMethods->xTruncate(f->real, size);
    if (rc == SQLITE_OK && size == 0 && f->state->check == KeyCheck::Good)
        f->state->check = KeyCheck::Unknown;
    return rc;
}

int Sync(sqlite3_file* file, int flags)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xSync(f->real, flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xFileSize(f->real, size);
}
int Lock(sqlite3_file* file, int level)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xLock(f->real, level);
}
int Unlock(sqlite3_file* file, int level)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xUnlock(f->real, level);
}
int CheckReservedLock(sqlite3_file* file, int* out)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xCheckReservedLock(f->real, out);
}
int SectorSize(sqlite3_file* file)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xSectorSize(f->real);
}
int DeviceCharacteristics(sqlite3_file* file)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xDeviceCharacteristics(f->real);
}
int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (f->real->pMethods->iVersion < 2 || f->real->pMethods->xShmMap == nullptr)
        return SQLITE_IOERR_SHMMAP;
    return f->real->pMethods->xShmMap(f->real, page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (f->real->pMethods->iVersion < 2 || f->real->pMethods->xShmLock == nullptr)
        return SQLITE_IOERR_SHMLOCK;
    return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (f->real->pMethods->iVersion >= 2 && f->real->pMethods->xShmBarrier != nullptr)
        f->real->pMethods->xShmBarrier(f->real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (f->real->pMethods->iVersion < 2 || f->real->pMethods->xShmUnmap == nullptr)
        return SQLITE_OK;
    return f->real->pMethods->xShmUnmap(f->real, deleteFlag);
}

int MainFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    *out = nullptr;
    // A mapping would show the encrypted bytes: keyed files are always read through xRead.
    if (f->state->keyed || f->real->pMethods->iVersion < 3 || f->real->pMethods->xFetch == nullptr)
        return SQLITE_OK;
    return f->real->pMethods->xFetch(f->real, offset, amount, out);
}
int MainUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* p)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (f->real->pMethods->iVersion < 3 || f->real->pMethods->xUnfetch == nullptr)
        return SQLITE_OK;
    return f->real->pMethods->xUnfetch(f->real, offset, p);
}

char* Message(const char* text)
{
    return sqlite3_mprintf("%s", text);
}

int HandlePragma(CipherFile* f, char** args)
{
    MainState* s = f->state;
    const char* name = args[1];
    const char* value = args[2];
    if (name == nullptr)
        return SQLITE_NOTFOUND;
    if (sqlite3_stricmp(name, "key") == 0)
    {
        if (value == nullptr)
            return SQLITE_OK; // the key is never shown
        s->ForgetKey();
        if (*value != '\0')
        {
            s->keyText = value;
            s->keyed = true;
        }
        return SQLITE_OK;
    }
    if (sqlite3_stricmp(name, "cipher") == 0)
    {
        if (value != nullptr && sqlite3_stricmp(value, kSchemeName) != 0)
        {
            args[0] = sqlite3_mprintf("unknown cipher \"%s\": the only scheme is \"%s\"", value, kSchemeName);
            return SQLITE_ERROR;
        }
        args[0] = Message(kSchemeName);
        return SQLITE_OK;
    }
    if (sqlite3_stricmp(name, "journal_mode") == 0 && value != nullptr &&
        sqlite3_stricmp(value, "wal") == 0 && s->keyed)
    {
        args[0] = Message("journal_mode=WAL is not supported on an encrypted database");
        return SQLITE_ERROR;
    }
    return SQLITE_NOTFOUND;
}

int MainFileControl(sqlite3_file* file, int op, void* arg)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (op == SQLITE_FCNTL_PRAGMA)
    {
        const int rc = HandlePragma(f, static_cast<char**>(arg));
        if (rc != SQLITE_NOTFOUND)
            return rc;
    }
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

const sqlite3_io_methods kMainMethods = {
    3,
    MainClose,
    MainRead,
    MainWrite,
    MainTruncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    MainFileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    MainFetch,
    MainUnfetch,
};

// ---- rollback journal methods ----------------------------------------------------------------

bool IsPageImage(int amount, sqlite3_int64 offset)
{
    return IsPageSize(amount) && offset % 8 == 4;
}

// Without a key, page images are handed over as they are, but only when the database really is
// a plain one: rolling back an encrypted journal without its key would destroy it.
int CheckPlainDatabase(CipherFile* db)
{
    unsigned char header[16];
    const int rc = RealRead(db, header, sizeof(header), 0);
    if (rc == SQLITE_IOERR_SHORT_READ)
        return SQLITE_OK;
    if (rc != SQLITE_OK)
        return rc;
    return std::memcmp(header, kMagic, sizeof(header)) == 0 ? SQLITE_OK : SQLITE_NOTADB;
}

int JournalClose(sqlite3_file* file)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    const int rc = f->real->pMethods->xClose(f->real);
    delete f->buffer;
    f->buffer = nullptr;
    return rc;
}

int JournalRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    if (!IsPageImage(amount, offset))
        return RealRead(f, buffer, amount, offset);
    CipherFile* db = f->main;
    if (!db->state->keyed)
    {
        if (int rc = CheckPlainDatabase(db); rc != SQLITE_OK)
            return rc;
        return RealRead(f, buffer, amount, offset);
    }
    auto* out = static_cast<unsigned char*>(buffer);
    int rc = VerifyKey(db);
    if (rc == SQLITE_OK)
        rc = EnsureKeys(db);
    if (rc != SQLITE_OK)
    {
        std::memset(out, 0, amount);
        return rc;
    }
    if (f->buffer->size() < static_cast<size_t>(amount))
        f->buffer->resize(amount);
    rc = RealRead(f, f->buffer->data(), amount, offset);
    if (rc != SQLITE_OK)
    {
        std::memset(out, 0, amount);
        return rc;
    }
    return db->state->cipher->Decrypt(kDomainJournal, static_cast<uint64_t>(offset), f->buffer->data(), out,
                                      amount)
               ? SQLITE_OK
               : SQLITE_IOERR_READ;
}

int JournalWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    CipherFile* db = f->main;
    if (!IsPageImage(amount, offset) || !db->state->keyed)
        return RealWrite(f, buffer, amount, offset);
    int rc = VerifyKey(db);
    if (rc == SQLITE_OK)
        rc = EnsureKeys(db);
    if (rc != SQLITE_OK)
        return rc;
    if (f->buffer->size() < static_cast<size_t>(amount))
        f->buffer->resize(amount);
    if (!db->state->cipher->Encrypt(kDomainJournal, static_cast<uint64_t>(offset),
                                    static_cast<const unsigned char*>(buffer), f->buffer->data(), amount))
        return SQLITE_IOERR_WRITE;
    return RealWrite(f, f->buffer->data(), amount, offset);
}

int JournalTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xTruncate(f->real, size);
}
int JournalFileControl(sqlite3_file* file, int op, void* arg)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

const sqlite3_io_methods kJournalMethods = {
    1,
    JournalClose,
    JournalRead,
    JournalWrite,
    JournalTruncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    JournalFileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// ---- the VFS ---------------------------------------------------------------------------------

CipherFile* OurDatabaseFile(sqlite3_file* file)
{
    if (file == nullptr || file->pMethods != &kMainMethods)
        return nullptr;
    return reinterpret_cast<CipherFile*>(file);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<CipherFile*>(file);
    f->base.pMethods = nullptr;
    const bool isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool isJournal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    CipherFile* db = nullptr;
    if ((isJournal || (flags & SQLITE_OPEN_WAL) != 0) && name != nullptr)
        db = OurDatabaseFile(sqlite3_database_file_object(name));
    if ((flags & SQLITE_OPEN_WAL) != 0 && db != nullptr && db->state->keyed)
        return SQLITE_CANTOPEN;

    if (!isDatabase && !(isJournal && db != nullptr))
    {
        // Temporary files, statement and super-journals, WAL of plain databases: unchanged.
        return gInner->xOpen(gInner, name, file, flags, outFlags);
    }

    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    f->real->pMethods = nullptr;
    f->main = db;
    f->state = nullptr;
    f->buffer = nullptr;
    try
    {
        if (isDatabase)
            f->state = new MainState();
        else
            f->buffer = new std::vector<unsigned char>();
    }
    catch (const std::bad_alloc&)
    {
        return SQLITE_NOMEM;
    }
    const int rc = gInner->xOpen(gInner, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK)
    {
        if (f->real->pMethods != nullptr)
            f->real->pMethods->xClose(f->real);
        delete f->state;
        delete f->buffer;
        return rc;
    }
    f->base.pMethods = isDatabase ? &kMainMethods : &kJournalMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    return gInner->xDelete(gInner, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return gInner->xAccess(gInner, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return gInner->xFullPathname(gInner, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name)
{
    return gInner->xDlOpen(gInner, name);
}
void DlError(sqlite3_vfs*, int n, char* out)
{
    gInner->xDlError(gInner, n, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return gInner->xDlSym(gInner, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle)
{
    gInner->xDlClose(gInner, handle);
}
int Randomness(sqlite3_vfs*, int n, char* out)
{
    return gInner->xRandomness(gInner, n, out);
}
int Sleep(sqlite3_vfs*, int micro)
{
    return gInner->xSleep(gInner, micro);
}
int CurrentTime(sqlite3_vfs*, double* out)
{
    return gInner->xCurrentTime(gInner, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out)
{
    return gInner->xGetLastError(gInner, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return gInner->xCurrentTimeInt64(gInner, out);
}
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr p)
{
    return gInner->xSetSystemCall(gInner, name, p);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name)
{
    return gInner->xGetSystemCall(gInner, name);
}
const char* NextSystemCall(sqlite3_vfs*, const char* name)
{
    return gInner->xNextSystemCall(gInner, name);
}

void Register()
{
    if (sqlite3_initialize() != SQLITE_OK)
        return;
    sqlite3_vfs* inner = sqlite3_vfs_find(nullptr);
    if (inner == nullptr)
        return;
    if (std::strcmp(inner->zName, kCipherVfsName) == 0)
        return;
    gInner = inner;
    std::memset(&gVfs, 0, sizeof(gVfs));
    gVfs.iVersion = std::min(inner->iVersion, 3);
    gVfs.szOsFile = kRealOffset + inner->szOsFile;
    gVfs.mxPathname = inner->mxPathname;
    gVfs.zName = kCipherVfsName;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = inner->xDlOpen ? DlOpen : nullptr;
    gVfs.xDlError = inner->xDlError ? DlError : nullptr;
    gVfs.xDlSym = inner->xDlSym ? DlSym : nullptr;
    gVfs.xDlClose = inner->xDlClose ? DlClose : nullptr;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = inner->xGetLastError ? GetLastError : nullptr;
    if (inner->iVersion >= 2)
        gVfs.xCurrentTimeInt64 = inner->xCurrentTimeInt64 ? CurrentTimeInt64 : nullptr;
    if (inner->iVersion >= 3)
    {
        gVfs.xSetSystemCall = inner->xSetSystemCall ? SetSystemCall : nullptr;
        gVfs.xGetSystemCall = inner->xGetSystemCall ? GetSystemCall : nullptr;
        gVfs.xNextSystemCall = inner->xNextSystemCall ? NextSystemCall : nullptr;
    }
    sqlite3_vfs_register(&gVfs, 1);
}

} // namespace

void RegisterCipherVfs()
{
    static std::once_flag once;
    std::call_once(once, Register);
}

namespace
{
// Any program that links this layer gets it as the default VFS before its first open.
[[maybe_unused]] const bool gRegisteredAtLoad = (RegisterCipherVfs(), true);
} // namespace

} // namespace vndbcrypt
