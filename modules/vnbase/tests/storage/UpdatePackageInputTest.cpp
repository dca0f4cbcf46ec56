// Update packages from outside: an unsigned one is refused before any of it is parsed, a signed
// one is read step by step.
#include "OutsideInputSupport.h"

namespace {

using namespace storage_test;
using namespace outside_input;
namespace fs = std::filesystem;

} // namespace

namespace {

// A publisher's key pair made for the test.
class Signer {
public:
    // m_key starts null, so EVP_PKEY_keygen allocates the key and this object owns it until the
    // destructor frees it. The context is needed for the generation alone and goes at once.
    Signer()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~Signer() { EVP_PKEY_free(m_key); }
    // A copy would hold the same raw key pointer, and the second destructor would free it again.
    Signer(const Signer&) = delete;
    Signer& operator=(const Signer&) = delete;

    // Writes only the public half, as PEM, in the form UpdateSignature is pointed at. ASSERT_NE
    // needs a function returning void and leaves this function alone: the calling test runs on
    // after a failure here.
    void WritePublicKey(const fs::path& file) const
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        PEM_write_PUBKEY(out, m_key);
        std::fclose(out);
    }

    // Signs the whole message in one call and returns the raw signature bytes, 64 for Ed25519.
    // When the set-up or the size query fails the result is an empty string.
    std::string Sign(const std::string& message) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t size = 0;
        std::string signature;
        const auto* text = reinterpret_cast<const unsigned char*>(message.data());
        // The digest argument stays null because Ed25519 does its own hashing and OpenSSL refuses
        // a named digest for it. The first EVP_DigestSign has no buffer and only reports the size
        // needed.
        if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &size, text, message.size()) == 1) {
            // The buffer must have its full size before the second call writes into it; the resize
            // after it cuts the text to the length really written.
            signature.resize(size);
            EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size, text, message.size());
            signature.resize(size);
        }
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

// The tests alter this text by searching for master="1" and 900000001. Both must stay in it
// exactly so: a search that finds nothing gives npos, and replace then throws std::out_of_range.
const char* const kGoodXml = "<?xml version=\"1.0\"?><zuvuvuz2-update><update date=\"2027-01-15\" master=\"1\" "
                             "title=\"Zuvuvuz 9\" build=\"900000001\"/><setups><setup file=\"setup.exe\" "
                             "checksum=\"0123\"/></setups></zuvuvuz2-update>";

// Writes the package into the folder under its name: the description and notes with their
// checksums (or the checksum text given), signed when a signer is given; `extra` entries are
// added as they are.
void WritePackage(const fs::path& folder, const std::string& xml, const std::string& html, const Signer* signer,
                  const Entries& extra = {}, const std::string& checksums = std::string())
{
    // The description's digest comes first, then the notes'. An empty argument means the matching
    // digests, so a package with an empty checksum entry cannot be made this way.
    const std::string sums = checksums.empty() ? Digest(xml) + "\n" + Digest(html) : checksums;
    Entries entries{{"checksum.txt", sums}, {"updateinfo.xml", xml}, {"updatehtml.html", html}};
    // The signature is made over the checksum text as it is written, right or wrong. A case with a
    // wrong checksum therefore still carries a valid signature and gets as far as the checksum
    // step.
    if (signer)
        entries.emplace_back(UpdateSignature::kPackageEntry, signer->Sign(UpdateSignature::PackageMessage(sums, xml, html)));
    entries.insert(entries.end(), extra.begin(), extra.end());
    // The rename puts the package under the name the check looks for and replaces the one left by
    // the case before.
    const fs::path written = WriteZip("package", entries);
    fs::rename(written, folder / CheckUpdates::kPackageName);
}

} // namespace

TEST(OutsideInput, AnUnsignedUpdatePackageIsRefusedBeforeAnyOfItIsParsed)
{
    OpenCatalogue();
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vn_outside_update_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Signer publisher;
    publisher.WritePublicKey(folder / "key.pem");
    UpdateSignature::SetPublicKeyFile(wxString((folder / "key.pem").string()));

    // Opening tags without any closing ones: 200 000 times 3 bytes is 600 000 bytes, well under
    // the 2 MB allowed for an entry, so size is not what refuses it.
    std::string nested;
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";
    const std::string hugeAttribute = "<zuvuvuz2-update a=\"" + std::string(1500000, 'x') + "\"/>";
    std::string lines;
    for (int i = 0; i < 150000; ++i)
        lines += "line\n";
    // Random bytes hardly compress, so 5 MiB of them keep the packed file above 4 MB. The fixed
    // seed gives the same bytes on every run.
    std::mt19937 random(7);
    std::string noise(5u << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string xml, html;
        Entries extra;
        const char* error;
    };
    // The first three stay within the size bounds and are refused for the missing signature. The
    // last two are unsigned as well but must name their size, which shows that the bounds are
    // checked before the signature. The 50 MB entry is one repeated letter, which deflates to very
    // little, so its unpacked size is what counts.
    const std::vector<Case> cases = {
        {"200 000 nested elements", nested, "<p/>", {}, "not signed by the publisher"},
        {"one attribute of 1.5 MB", hugeAttribute, "<p/>", {}, "not signed by the publisher"},
        {"notes of 150 000 lines", kGoodXml, lines, {}, "not signed by the publisher"},
        {"an entry of 50 MB when unpacked", "<zuvuvuz2-update a=\"" + std::string(50u << 20, 'x') + "\"/>", "<p/>", {},
         "larger than 2 MB when unpacked"},
        {"a file of more than 4 MB", kGoodXml, "<p/>", {{"padding.bin", noise}}, "larger than 4 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePackage(folder, c.xml, c.html, nullptr, c.extra);
        // The count runs on from case to case, so each case compares it with its own starting
        // value; an unchanged count shows that no document was loaded.
        const std::size_t loaded = UpdateXmlParser::DocumentsLoaded();
        UpdateInfo info;
        wxString error;
        EXPECT_FALSE(CheckUpdates::Check(info, wxString(folder.string()), error));
        EXPECT_NE(error.utf8_string().find(c.error), std::string::npos) << error;
        EXPECT_EQ(UpdateXmlParser::DocumentsLoaded(), loaded);
        EXPECT_TRUE(info.GetSetupDescription().empty());
    }

    // The same bounds for a signed package; one within them is read.
    WritePackage(folder, kGoodXml, "<p>notes</p>\r\nsecond line", &publisher);
    const std::size_t loaded = UpdateXmlParser::DocumentsLoaded();
    UpdateInfo info;
    wxString error;
    // The result is not asserted, since it also depends on the installed build; the empty error
    // tells that the package was read.
    CheckUpdates::Check(info, wxString(folder.string()), error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(UpdateXmlParser::DocumentsLoaded(), loaded + 1);
    EXPECT_EQ(info.GetBuildNumber(), 900000001u);
    EXPECT_TRUE(info.IsOk()) << "master 1";
    EXPECT_FALSE(UpdateInfo().IsOk());
    // 4294967297 is 2^32 + 1 and would turn into a valid 1 if it were cut to 32 bits; it has to
    // read as 0, like text that is no number.
    for (const char* master : {"0", "x", "4294967297"}) {
        std::string xml = kGoodXml;
        // 10 is the length of master="1" with its quotes.
        xml.replace(xml.find("master=\"1\""), 10, std::string("master=\"") + master + "\"");
        WritePackage(folder, xml, "<p>notes</p>", &publisher);
        UpdateInfo read;
        wxString why;
        CheckUpdates::Check(read, wxString(folder.string()), why);
        EXPECT_EQ(read.GetMasterVersion(), 0) << master;
        EXPECT_FALSE(read.IsOk()) << master;
    }
    // The notes were written with a carriage return and line feed between the lines and no line
    // end after the last; both come out as single line feeds.
    EXPECT_EQ(info.GetSetupDescription(), "<p>notes</p>\nsecond line\n");

    // The notes' encoding: a byte-order mark names it, else UTF-8, else single bytes.
    const std::string utf16 = std::string("\xFF\xFE<\0p\0>\0\xC4\0\n\0", 12);
    // The UTF-16 text is built with its length, 12 bytes for the mark and five characters, because
    // its zero bytes would otherwise end it. In the third case C4 is followed by "n", which is not
    // valid UTF-8, so the bytes are read singly and C4 becomes U+00C4.
    const struct {
        std::string notes;
        const char* text;
    } encodings[] = {{"\xEF\xBB\xBF<p>\xC3\x84</p>", "<p>\u00C4</p>\n"},
                     {"<p>\xC3\x84</p>", "<p>\u00C4</p>\n"},
                     {"<p>\xC4nderung</p>", "<p>\u00C4nderung</p>\n"},
                     {utf16, "<p>\u00C4\n"}};
    for (const auto& e : encodings) {
        WritePackage(folder, kGoodXml, e.notes, &publisher);
        UpdateInfo read;
        wxString why;
        CheckUpdates::Check(read, wxString(folder.string()), why);
        EXPECT_TRUE(why.empty()) << why;
        EXPECT_EQ(read.GetSetupDescription(), wxString::FromUTF8(e.text)) << e.text;
    }

    // A signed package whose build number is no positive number is refused, never newer.
    for (const char* build : {"-1", "0", "", "12a", "+5", " 7", "99999999999999999999999"}) {
        // A lenient number reader would take "+5", " 7" and the 12 of "12a"; the last value has 23
        // digits, more than 64 bits can hold.
        SCOPED_TRACE(build);
        std::string xml = kGoodXml;
        xml.replace(xml.find("900000001"), 9, build);
        WritePackage(folder, xml, "<p>notes</p>", &publisher);
        UpdateInfo refused;
        wxString why;
        EXPECT_FALSE(CheckUpdates::Check(refused, wxString(folder.string()), why));
        EXPECT_NE(why.utf8_string().find("no valid build number"), std::string::npos) << why;
    }
    fs::remove_all(folder);
}

// A signed package is read step by step: checksums, description, notes, then the build is
// compared with the installed one; the first step that fails names its reason.
TEST(OutsideInput, ASignedUpdatePackageIsReadStepByStep)
{
    OpenCatalogue();
    const fs::path folder = fs::temp_directory_path() / ("vn_update_steps_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Signer publisher;
    publisher.WritePublicKey(folder / "key.pem");
    UpdateSignature::SetPublicKeyFile(wxString((folder / "key.pem").string()));
    // The cases are built relative to the installed build, so they hold whatever build the
    // catalogue carries.
    const unsigned long long installed = MasterDatabase::GetBuildNumber();
    const auto xmlWith = [](const std::string& root, const std::string& update, const std::string& setups) {
        return "<?xml version=\"1.0\"?><" + root + ">" + update + setups + "</" + root + ">";
    };
    const auto update = [](unsigned long long build) {
        return "<update date=\"15.01.2027\" master=\"7\" title=\"Release 9\" build=\"" + std::to_string(build) +
               "\"/>";
    };
    // The order matters: p2.zip must follow p1.zip to show that the later portable entry wins, and
    // the capital in "Portable" is the only thing that makes n1.exe the normal setup.
    const std::string setups = "<setups><setup type=\"portable\" file=\"p1.zip\" checksum=\"a1\"/>"
                               "<setup type=\"Portable\" file=\"n1.exe\" checksum=\"b1\"/>"
                               "<setup type=\"portable\" file=\"p2.zip\" checksum=\"a2\"/></setups>";
    const std::string html = "<p>notes</p>";
    const std::string newer = xmlWith("zuvuvuz2-update", update(installed + 1), setups);
    // The lambda takes unsigned char because std::toupper is undefined for negative values.
    const auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        return text;
    };
    struct Case {
        const char* what;
        std::string xml;
        std::string sums; // empty: the right ones, on two lines
        bool newer;
        const char* error; // empty: none
    };
    // Where the sums are empty they are computed from the altered description, so the cases with a
    // wrong root or a missing element pass the checksum step and fail at the step they are meant
    // for.
    const std::vector<Case> cases = {
        {"a newer build, checksums on two lines", newer, "", true, ""},
        {"checksums on one line", newer, Digest(newer) + " \t" + Digest(html), true, ""},
        {"the same build as installed", xmlWith("zuvuvuz2-update", update(installed), setups), "", false, ""},
        {"an upper-case description checksum", newer, upper(Digest(newer)) + "\n" + Digest(html), false,
         "Checksum invalid for Zuvuvuz update information xml."},
        {"a wrong notes checksum", newer, Digest(newer) + "\n" + Digest("other"), false,
         "Checksum invalid for Zuvuvuz update information html."},
        {"one checksum only", newer, Digest(newer), false, "Checksum invalid for Zuvuvuz update information html."},
        {"a root differing in case", xmlWith("Zuvuvuz2-Update", update(installed + 1), setups), "", false,
         "No Zuvuvuz update information tag found."},
        {"no update element", xmlWith("zuvuvuz2-update", "", setups), "", false,
         "No update information tag found."},
        {"no setups element", xmlWith("zuvuvuz2-update", update(installed + 1), ""), "", false,
         "No setups information tag found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePackage(folder, c.xml, html, &publisher, {}, c.sums);
        UpdateInfo info;
        wxString error;
        // False alone does not mean a failure: the same build as installed gives false with an
        // empty error, so result and error are both compared.
        EXPECT_EQ(CheckUpdates::Check(info, wxString(folder.string()), error), c.newer);
        EXPECT_EQ(error.utf8_string(), c.error);
        // The case is picked by its text; renaming it in the table would skip these checks without
        // a failure.
        if (std::string(c.what) == "no setups element") {
            // What the update element says is read before the setups are missed.
            EXPECT_EQ(info.GetSetupDate(), "15.01.2027");
            EXPECT_EQ(info.GetMasterVersion(), 7);
            EXPECT_EQ(info.GetSetupTitle(), "Release 9");
            EXPECT_EQ(info.GetBuildNumber(), installed + 1);
        }
        if (c.newer) {
            // The last portable setup counts; a type written "Portable" is the normal setup.
            EXPECT_EQ(info.GetPortableSetupFile(), "p2.zip");
            EXPECT_EQ(info.GetPortableSetupChecksum(), "a2");
            EXPECT_EQ(info.GetDefaultSetupFile(), "n1.exe");
            EXPECT_EQ(info.GetDefaultSetupChecksum(), "b1");
            EXPECT_EQ(info.GetSetupDescription(), "<p>notes</p>\n") << "the notes end with a line feed";
        }
    }
    // No package in the folder fails at its first step, the checksums.
    fs::remove(folder / CheckUpdates::kPackageName);
    UpdateInfo none;
    wxString missing;
    EXPECT_FALSE(CheckUpdates::Check(none, wxString(folder.string()), missing));
    EXPECT_EQ(missing.utf8_string(), "No checksum for Zuvuvuz update information file found.");
    fs::remove_all(folder);
}
