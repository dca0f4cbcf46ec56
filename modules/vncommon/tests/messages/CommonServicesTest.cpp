/*
 * Checks a set of independent services: seeded MD5 sums, file names and temporary files, a scoped
 * locale, the choice of ion exchange graphics, and the drawing of triangles and arrow heads.
 * Expected values come from a second source where there is one, such as OpenSSL for the digests,
 * and otherwise from tables written out in the tests. Most tests stand alone, but some touch state
 * of the whole process or machine: the C locale, the record of temporary files and the working
 * folder. Those put things back themselves, so that the order of the tests does not matter.
 */
#include <vncommon/BaseDiagram.h>
#include <vncommon/ChecksumCalculator.h>
#include <vncommon/Files.h>
#include <vncommon/IEXGraphicConfig.h>
#include <vncommon/LocaleGuard.h>

#include <openssl/evp.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/image.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {
// Computes the plain MD5 with OpenSSL as lower-case hex, two digits for each of the 16 bytes. It
// knows nothing of a seed, so callers put the seed in front of the data themselves.
std::string IndependentMd5(const std::string& bytes)
{
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
    // Room for two digits and the closing zero.
    char hex[3];
    std::string out;
    for (unsigned i = 0; i < n; ++i)
    {
        // The padding matters: a byte of 7 must give "07", or the text would come out shorter than
        // 32 digits.
        std::snprintf(hex, sizeof hex, "%02x", d[i]);
        out += hex;
    }
    return out;
}

// A calculator that digests only what a stream gives, as every calculator but the MD5 one does.
class StreamOnly : public ChecksumCalculator
{
public:
    explicit StreamOnly(const ChecksumCalculator& inner) : m_inner(inner) {}
    // The stream method is the one thing overridden here, so CalculateChecksumOfBytes is the
    // inherited one and must reach the digest through this method.
    wxString CalculateChecksum(wxInputStream& stream) const override { return m_inner.CalculateChecksum(stream); }

private:
    // Held by reference, so the inner calculator has to outlive this object. The test below keeps
    // to that by using the wrapper within a single expression.
    const ChecksumCalculator& m_inner;
};

// Puts a fresh stream over the data for each call, so a sum always starts at the first byte. The
// stream reads the caller's bytes in place, which stay alive until the function returns.
std::string Checksum(const ChecksumCalculator& calc, const std::string& data)
{
    wxMemoryInputStream in(data.data(), data.size());
    return calc.CalculateChecksum(in).utf8_string();
}
} // namespace

TEST(Checksum, KnownVectorsWithExplicitSeed)
{
    EXPECT_EQ(Checksum(Md5(""), ""), "d41d8cd98f00b204e9800998ecf8427e");
    // The seed is digested before the data: "a" followed by "bc" gives the well-known MD5 of
    // "abc".
    EXPECT_EQ(Checksum(Md5("a"), "bc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Checksum, SeededDigestMatchesIndependentMd5AtBoundaries)
{
    auto calc = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
    // Recover the seed's effect: the empty stream must equal MD5(seed) for a 15-char seed, so
    // compare every length against MD5(seed + data) by brute force over printable seeds is not
    // possible; instead check consistency with an explicit calculator over the same seed below.
    const std::string emptySum = Checksum(*calc, "");
    EXPECT_EQ(emptySum.size(), 32u);
    EXPECT_NE(emptySum, IndependentMd5("")); // a plain MD5 must not match

    const std::string seed = "fifteen-chars!!";
    ASSERT_EQ(seed.size(), 15u);
    Md5 md5(seed);
    // MD5 works on blocks of 64 bytes, the last of which must also hold 8 bytes of length. With
    // the 15 characters of the seed, 40 and 41 bytes make totals of 55 and 56, on either side of
    // the point where one more block is needed, and 48 and 49 make 63 and 64. The lengths 55 to 65
    // sit at the same edges when counted without the seed.
    for (size_t n : {0, 1, 40, 41, 48, 49, 55, 56, 63, 64, 65, 102400, 102401, 250000})
    {
        std::string data(n, '\0');
        // As 131 is odd, 256 steps run through every byte value, zero and those from 0x80 up
        // included. The data starts 7, 138, 13, so a reader that stops at a zero byte or mixes up
        // signs would show.
        for (size_t i = 0; i < n; ++i)
            data[i] = static_cast<char>((i * 131 + 7) & 0xff);
        const std::string got = Checksum(md5, data);
        EXPECT_EQ(got, IndependentMd5(seed + data)) << n;
        EXPECT_EQ(got.find_first_of("ABCDEF"), std::string::npos);
        // Bytes in memory give the digest their stream gives, on the same calculator and on one
        // that digests only through a stream.
        EXPECT_EQ(md5.CalculateChecksumOfBytes(data.data(), data.size()).utf8_string(), got) << n;
        EXPECT_EQ(StreamOnly(md5).CalculateChecksumOfBytes(data.data(), data.size()).utf8_string(), got) << n;
    }
}

TEST(Checksum, FactorySeedIsStableAndCalculatorReusable)
{
    auto a = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
    auto b = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
    // Two calculators made separately must agree, or a sum stored by one could not be compared by
    // another. Using each of them again also shows that one sum leaves nothing behind for the
    // next.
    EXPECT_EQ(Checksum(*a, "first"), Checksum(*b, "first"));
    EXPECT_EQ(Checksum(*a, "second"), Checksum(*b, "second"));
    EXPECT_NE(Checksum(*a, "first"), Checksum(*a, "second"));
    try
    {
        // The cast makes a type value the factory does not know, which has to end in an exception
        // and not in a null or default calculator.
        ChecksumCalculator::MakeChecksumCalculator(static_cast<ChecksumCalculator::Type>(1));
        FAIL();
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Checksumcalculator type unknown");
    }
}

TEST(Files, ConstructFileName)
{
    // Together the cases fix these rules: an unwanted character becomes one space after a
    // character of a word, and nothing at the start or after a space. So ":/" gives one space,
    // while ": " gives two, since spaces of the input are kept. What is left blank at the end is
    // dropped, as after "(3)".
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"alpha/beta", "alpha beta"},
        {"alpha:/beta", "alpha beta"},
        {"alpha: beta", "alpha  beta"},
        {"Plant  (3)", "Plant  3"},
        {"***word", "word"},
        {"  word", "  word"},
        // Letters and digits outside ASCII stay; other characters outside ASCII count as any
        // character outside the set.
        {wxString::FromUTF8("\xc3\x9c" "bung"), wxString::FromUTF8("\xc3\x9c" "bung")},
        {wxString::FromUTF8("Kl\xc3\xa4ranlage S\xc3\xbc" "d"), wxString::FromUTF8("Kl\xc3\xa4ranlage S\xc3\xbc" "d")},
        {wxString::FromUTF8("Stra\xc3\x9f" "e \xe2\x80\x93 \xce\xa9 \xe2\x82\xac"), wxString::FromUTF8("Stra\xc3\x9f" "e  \xce\xa9")},
        {"a#b$c+d-e.f_g", "a#b$c+d-e.f_g"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Files::ConstructFileName(in), out) << in;
    wxString hundred(wxUniChar('x'), 100);
    EXPECT_EQ(Files::ConstructFileName(hundred).length(), 72u);
    // The cut comes after the trimming: 71 letters, a space and 28 letters make 100 characters,
    // and the first 72 end in the space, which stays.
    wxString blankAt72 = wxString(wxUniChar('y'), 71) + " " + wxString(wxUniChar('z'), 28);
    EXPECT_EQ(Files::ConstructFileName(blankAt72), wxString(wxUniChar('y'), 71) + " ");
}

TEST(Files, TempFilesAreCreatedRecordedAndRemoved)
{
    const wxString dir = wxFileName::GetTempDir();
    // With an extension the caller gets a name and no file; without one the empty file exists at
    // once. Both names are recorded for removal.
    const wxString pdf = Files::CreateTempFile("pdf", dir);
    EXPECT_TRUE(pdf.EndsWith(".pdf"));
    EXPECT_FALSE(wxFileExists(pdf));
    // Passing the folder through DirName evens out a trailing separator, which the temporary
    // folder may or may not have.
    EXPECT_EQ(wxFileName(pdf).GetPath(), wxFileName::DirName(dir).GetPath());
    const wxString plain = Files::CreateTempFile("", dir);
    ASSERT_TRUE(wxFileExists(plain));
    EXPECT_EQ(wxFileName::GetSize(plain), 0u);
    // Creates the file under the name handed out, so that there is something to remove. The
    // unnamed wxFile closes at the end of the statement, before the removal.
    wxFile(pdf, wxFile::write).Write("x", 1);
    Files::RemoveTempFiles();
    EXPECT_FALSE(wxFileExists(pdf));
    EXPECT_FALSE(wxFileExists(plain));
    Files::RemoveTempFiles(); // nothing left, nothing fails
}

TEST(Files, FailedTempFileThrowsAndTouchesNothingInWorkingFolder)
{
    // A file in the working folder named like what an empty temporary name would become.
    const wxString bait = ".pdf";
    // A file of that name that was there before is neither overwritten nor deleted by the test.
    const bool baitExisted = wxFileExists(bait);
    if (!baitExisted)
        wxFile(bait, wxFile::write).Write("keep", 4);
    {
        // The failure is expected, so wxWidgets' log messages are silenced, for this block alone.
        wxLogNull quiet;
        EXPECT_THROW(Files::CreateTempFile("pdf", "/nonexistent/folder/for/tmp"), std::runtime_error);
    }
    // Were the failed name recorded in spite of the exception, this call would delete the bait.
    Files::RemoveTempFiles();
    EXPECT_TRUE(wxFileExists(bait));
    if (!baitExisted)
        wxRemoveFile(bait);
}

TEST(LocaleGuard, RestoresPreviousLocaleAlsoOnException)
{
    // Gives null and leaves the locale as it was when the machine lacks it, so the test is skipped
    // and not failed.
    const char* de = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!de)
        GTEST_SKIP() << "de_DE.UTF-8 not generated on this machine";
    // The decimal sign shows which locale is in force: 1.5 prints as "1,5" in German and as "1.5"
    // in "C".
    auto formatted = [] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        return std::string(buf);
    };
    EXPECT_EQ(formatted(), "1,5");
    try
    {
        LocaleGuard guard("C");
        EXPECT_EQ(formatted(), "1.5");
        EXPECT_EQ(guard.GetSavedLocale(), "de_DE.UTF-8");
        // Leaves the block by an exception, so the locale can be put back only by the guard's
        // destructor while the stack unwinds.
        throw std::runtime_error("passes through");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(formatted(), "1,5");
    {
        LocaleGuard guard(wxString("C"));
        EXPECT_EQ(formatted(), "1.5");
    }
    // A null locale only asks for the current one. Comparing the whole name covers more than the
    // decimal sign.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "de_DE.UTF-8");
    // The locale belongs to the process, so later tests would print numbers with a comma without
    // this.
    std::setlocale(LC_ALL, "C");
}

namespace {
using Entries = std::vector<IEXGraphicConfig::Entry>;
// Builds a callback that answers compartment counts from fixed numbers: c3 for step 3, c2 for a
// second filter or second compartment, c1 otherwise. The numbers are copied into the lambda, while
// the counter is shared through its pointer, which must stay valid as long as the callback is
// used.
IEXGraphicConfig::CompartmentCallback Counts(int c1, int c2 = 1, int c3 = 1, int* calls = nullptr)
{
    return [=](const std::string& name, int step, int filter, int compartment) {
        EXPECT_EQ(name, "compartment/count");
        if (calls)
            ++*calls;
        if (step == 3)
            return c3;
        return (filter == 2 || compartment == 2) ? c2 : c1;
    };
}
} // namespace

TEST(IEXGraphicConfig, DownflowWithDegasser)
{
    IEXGraphicConfig::Options o;
    o.cationDown = o.anionDown = o.degasser = true;
    IEXGraphicConfig cfg(o, Counts(1));
    // With a count of 1 the label and count ids take their EMPTY form. The degasser alters the
    // type of the second entry alone, and OUT_ANION closes the anion list.
    Entries expected = {
        {"DOWN_SINGLE_FILTER",
         {"SINGLE_FILTER_C", "COMPARTMENT_LABEL_EMPTY_1_C", "COMPARTMENT_COUNT_EMPTY_1_C",
          "COMPARTMENT_LABEL_EMPTY_2_C", "COMPARTMENT_COUNT_EMPTY_2_C"}},
        {"DOWN_SINGLE_FILTER_DEGASSER",
         {"SINGLE_FILTER_A", "COMPARTMENT_LABEL_EMPTY_1_A", "COMPARTMENT_COUNT_EMPTY_1_A",
          "COMPARTMENT_LABEL_EMPTY_2_A", "COMPARTMENT_COUNT_EMPTY_2_A", "OUT_ANION"}}};
    EXPECT_EQ(cfg.GetGraphicConfigTypes(), expected);
}

TEST(IEXGraphicConfig, MultistepTwoResinsLayeredAndPolisher)
{
    IEXGraphicConfig::Options ms;
    ms.multistep = true;
    // A multistep plant asks for no compartment count, which is why an empty callback does no harm
    // here.
    EXPECT_EQ(IEXGraphicConfig(ms, nullptr).GetGraphicConfigTypes(), (Entries{{"MULTISTEP", {"MULTISTEP"}}}));

    IEXGraphicConfig::Options o;
    o.cationUp = o.cationTwoResins = true; // not layered: second compartment asked
    o.anionDown = o.anionTwoResins = o.anionLayered = true;
    o.polisher = o.polisherUp = true;
    int calls = 0;
    // The cation and anion steps are told 2 compartments, the polisher 0. That gives
    // COMPARTMENT_LABEL_1_C for the cation but COMPARTMENT_LABEL_EMPTY_1_P for the polisher.
    auto e = IEXGraphicConfig(o, Counts(2, 2, 0, &calls)).GetGraphicConfigTypes();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].first, "UP_SINGLE_FILTER_TWO_RESINS");
    EXPECT_EQ(e[0].second, (std::vector<std::string>{"SINGLE_FILTER_TWO_RESINS_UP_C", "COMPARTMENT_LABEL_1_C",
                                                      "COMPARTMENT_COUNT_1_C", "COMPARTMENT_LABEL_2_C",
                                                      "COMPARTMENT_COUNT_COMPART2_C"}));
    // A polisher adds an entry of its own and also changes how the anion list ends.
    EXPECT_EQ(e[1].second.back(), "OUT_ANION_WITH_POLISHER");
    EXPECT_EQ(e[1].second[3], "COMPARTMENT_LABEL_EMPTY_2_A"); // layered: not asked
    EXPECT_EQ(e[2], (IEXGraphicConfig::Entry{"UP_SINGLE_FILTER", {"SINGLE_FILTER_P", "COMPARTMENT_LABEL_EMPTY_1_P",
                                                                  "COMPARTMENT_COUNT_EMPTY_1_P"}}));
    EXPECT_EQ(calls, 4); // cation x2, anion x1, polisher x1
}

TEST(IEXGraphicConfig, DegasserAfterWeakAndBadFlags)
{
    IEXGraphicConfig::Options o;
    o.cationDown = o.anionUp = o.anionDouble = o.degasser = o.degasserAfterWeak = true;
    // The first filter is told 1 and the second 3, so the label at index 3, which belongs to the
    // second filter, loses its EMPTY form.
    auto e = IEXGraphicConfig(o, Counts(1, 3)).GetGraphicConfigTypes();
    EXPECT_EQ(e[1].first, "UP_DOUBLE_FILTER_DEGASSER_AFTER_WEAK");
    EXPECT_EQ(e[1].second[3], "COMPARTMENT_LABEL_2_A");

    IEXGraphicConfig::Options none; // no service direction for either step
    // Both errors come out of the constructor, so an object that exists has valid options and has
    // already asked for its counts.
    EXPECT_THROW(IEXGraphicConfig(none, Counts(1)), std::logic_error);
    IEXGraphicConfig::Options ok;
    ok.cationDown = ok.anionDown = true;
    // The options are valid here; what fails is calling an empty std::function for the first
    // count.
    EXPECT_THROW(IEXGraphicConfig(ok, nullptr), std::bad_function_call);
}

// Every arrangement of a step picks one graphic type and first id. The same arrangement on the
// anion side takes the degasser's drawing when a degasser stands between the steps, and its own
// drawing for a degasser after the weak-base stage: there a two-resin filter is drawn as a single
// filter, and a lift bed has no drawing at all.
TEST(IEXGraphicConfig, EachArrangementPicksItsGraphic)
{
    // One row describes an arrangement set on both sides at once, so a single run checks the
    // cation and the anion choice.
    struct Step
    {
        const char* name;
        bool up, down, lift, dbl, two, layered;
        const char* cationType;
        const char* cationId;
        const char* anionType;         // no degasser; "_DEGASSER" is appended with one
        const char* anionAfterWeakType; // nullptr: none after the weak-base stage (lift bed)
    };
    // Type and first id are needed together: the lift bed shares its type with the two-resin
    // filter and differs by the id LIFT_BED, and layered resins differ from unlayered ones by the
    // id alone.
    const Step steps[] = {
        {"lift bed", false, false, true, false, false, false, "UP_SINGLE_FILTER_TWO_RESINS", "LIFT_BED",
         "UP_SINGLE_FILTER_TWO_RESINS", nullptr},
        {"up single", true, false, false, false, false, false, "UP_SINGLE_FILTER", "SINGLE_FILTER",
         "UP_SINGLE_FILTER", "UP_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"up two resins", true, false, false, false, true, false, "UP_SINGLE_FILTER_TWO_RESINS",
         "SINGLE_FILTER_TWO_RESINS_UP", "UP_SINGLE_FILTER_TWO_RESINS", "UP_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"up two resins layered", true, false, false, false, true, true, "UP_SINGLE_FILTER_TWO_RESINS",
         "SINGLE_FILTER_TWO_RESINS_UP_LAYERED", "UP_SINGLE_FILTER_TWO_RESINS",
         "UP_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"up double", true, false, false, true, false, false, "UP_DOUBLE_FILTER", "DOUBLE_FILTER",
         "UP_DOUBLE_FILTER", "UP_DOUBLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"down single", false, true, false, false, false, false, "DOWN_SINGLE_FILTER", "SINGLE_FILTER",
         "DOWN_SINGLE_FILTER", "DOWN_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"down two resins", false, true, false, false, true, false, "DOWN_SINGLE_FILTER_TWO_RESINS",
         "SINGLE_FILTER_TWO_RESINS_DOWN", "DOWN_SINGLE_FILTER_TWO_RESINS", "DOWN_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"down two resins layered", false, true, false, false, true, true, "DOWN_SINGLE_FILTER_TWO_RESINS",
         "SINGLE_FILTER_TWO_RESINS_DOWN_LAYERED", "DOWN_SINGLE_FILTER_TWO_RESINS",
         "DOWN_SINGLE_FILTER_DEGASSER_AFTER_WEAK"},
        {"down double", false, true, false, true, false, false, "DOWN_DOUBLE_FILTER", "DOUBLE_FILTER",
         "DOWN_DOUBLE_FILTER", "DOWN_DOUBLE_FILTER_DEGASSER_AFTER_WEAK"},
    };
    enum class Degasser { None, Between, AfterWeak };
    for (const Step& s : steps)
    {
        for (Degasser d : {Degasser::None, Degasser::Between, Degasser::AfterWeak})
        {
            SCOPED_TRACE(std::string(s.name) + " degasser " + std::to_string(static_cast<int>(d)));
            IEXGraphicConfig::Options o;
            o.cationUp = s.up;
            o.cationDown = s.down;
            o.cationLiftBed = s.lift;
            o.cationDouble = s.dbl;
            o.cationTwoResins = s.two;
            o.cationLayered = s.layered;
            o.anionUp = s.up;
            o.anionDown = s.down;
            o.anionLiftBed = s.lift;
            o.anionDouble = s.dbl;
            o.anionTwoResins = s.two;
            o.anionLayered = s.layered;
            // A degasser after the weak-base stage needs both flags, as the second only says where
            // the degasser stands.
            o.degasser = d != Degasser::None;
            o.degasserAfterWeak = d == Degasser::AfterWeak;
            // Without a drawing the constructor must throw, and there is no result to look at.
            // Going on would also build a string from a null pointer.
            if (d == Degasser::AfterWeak && !s.anionAfterWeakType)
            {
                EXPECT_THROW(IEXGraphicConfig(o, Counts(1)), std::logic_error);
                continue;
            }
            const auto e = IEXGraphicConfig(o, Counts(1)).GetGraphicConfigTypes();
            ASSERT_EQ(e.size(), 2u);
            EXPECT_EQ(e[0].first, s.cationType);
            EXPECT_EQ(e[0].second.front(), std::string(s.cationId) + "_C");
            // For "down two resins" the three positions give DOWN_SINGLE_FILTER_TWO_RESINS, then
            // the same with _DEGASSER, then DOWN_SINGLE_FILTER_DEGASSER_AFTER_WEAK.
            const std::string anionType = d == Degasser::AfterWeak ? std::string(s.anionAfterWeakType)
                                          : d == Degasser::Between ? std::string(s.anionType) + "_DEGASSER"
                                                                   : std::string(s.anionType);
            EXPECT_EQ(e[1].first, anionType);
            // After the weak-base stage the first id follows the simpler drawing as well: two
            // resins, layered or not, become SINGLE_FILTER_A, and a double filter stays
            // DOUBLE_FILTER_A.
            const std::string anionId = d != Degasser::AfterWeak ? std::string(s.cationId) + "_A"
                                        : s.dbl                  ? std::string("DOUBLE_FILTER_A")
                                                                 : std::string("SINGLE_FILTER_A");
            EXPECT_EQ(e[1].second.front(), anionId);
            EXPECT_EQ(e[1].second.back(), "OUT_ANION");
        }
    }
}

namespace {

// A diagram of nothing but what its base gives: the direction triangles, and the arguments the
// drawing entry hands on.
class TriangleDiagram : public BaseDiagram
{
public:
    using BaseDiagram::DrawArrowLeftRight;
    using BaseDiagram::DrawArrowUpDown;
    // Hold what DoDraw was last given, so the test can compare it with the arguments of Draw.
    int width = 0, height = 0;
    bool flag = false;

protected:
    void DoDraw(wxDC&, int w, int h, bool f) override
    {
        width = w;
        height = h;
        flag = f;
    }
};

} // namespace

// A direction triangle with its tip at (100, 50): 5 units long and 4 wide, filled black whatever
// brush the device context holds, which it holds again afterwards. Left-right with the flag the
// base stands at x 105 (pointing left), without it at x 95; up-down with the flag at y 55
// (pointing up), without it at y 45. Filled are pixels inside; empty the pixels next to the tip,
// beyond the base and beside the base's ends.
TEST(DirectionTriangles, PointTheirWayFromTheTipAndKeepTheBrush)
{
    struct Case
    {
        bool leftRight;
        bool flag;
        std::vector<wxPoint> filled, empty;
    };
    // In the first row the base at x 105 spans y 48 to 52. Pixel (104, 49) lies inside, (104, 47)
    // above the edge, and (104, 52) starts just at the lower edge and stays white. The other rows
    // are the same shape turned.
    const Case cases[] = {
        {true, true, {{103, 50}, {104, 49}}, {{99, 50}, {105, 50}, {104, 47}, {104, 52}}},
        {true, false, {{96, 50}, {95, 49}}, {{100, 50}, {94, 50}, {95, 47}, {95, 52}}},
        {false, true, {{100, 53}, {99, 54}}, {{100, 49}, {100, 55}, {97, 54}, {102, 54}}},
        {false, false, {{100, 46}, {99, 45}}, {{100, 50}, {100, 44}, {97, 45}, {102, 45}}},
    };
    const wxBrush red(wxColour(255, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.leftRight ? "left-right" : "up-down") << (c.flag ? ", flag" : ""));
        wxBitmap bitmap(140, 80, 24);
        TriangleDiagram diagram;
        {
            // The inner block ends the device context before the bitmap is turned into an image,
            // since a bitmap should not be read while it is selected.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // An outline would mark pixels beyond the filled shape and upset the checks next to
            // its edges.
            dc.SetPen(*wxTRANSPARENT_PEN);
            // Red is neither of the two colours looked for, so a triangle filled with the
            // context's own brush fails the test.
            dc.SetBrush(red);
            if (c.leftRight)
                diagram.DrawArrowLeftRight(dc, 100, 50, c.flag);
            else
                diagram.DrawArrowUpDown(dc, 100, 50, c.flag);
            EXPECT_EQ(dc.GetBrush().GetColour(), red.GetColour());
            EXPECT_EQ(dc.GetBrush().GetStyle(), red.GetStyle());
        }
        const wxImage image = bitmap.ConvertToImage();
        const auto colour = [&](const wxPoint& p) {
            return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
        };
        for (const wxPoint& p : c.filled)
            EXPECT_EQ(colour(p), *wxBLACK) << p.x << ", " << p.y;
        for (const wxPoint& p : c.empty)
            EXPECT_EQ(colour(p), *wxWHITE) << p.x << ", " << p.y;
    }

    TriangleDiagram diagram;
    wxBitmap bitmap(4, 4, 24);
    wxMemoryDC dc(bitmap);
    // The sizes differ from the 4 by 4 bitmap, so they can only have come from the arguments and
    // not from the device context.
    diagram.Draw(dc, 400, 300, true);
    EXPECT_EQ(diagram.width, 400);
    EXPECT_EQ(diagram.height, 300);
    EXPECT_TRUE(diagram.flag);
}

TEST(ArrowHeads, HeadPointsUseTruncatedOffsets)
{
    struct Case
    {
        wxPoint2DDouble s, e;
        double angle;
        wxPoint2DDouble p1, p2;
    };
    // The offsets are cut, not rounded. At 45 degrees a head of length 10 reaches back 7.07, so 7,
    // to x 93. At 30 degrees it reaches back 8.66, so 8, to x 92, where rounding would give 91.
    // The sideways offset there is 5 on paper, but the computed value falls just below it and
    // becomes 4.
    const Case cases[] = {
        {{0, 0}, {100, 0}, 45, {93, 7}, {93, -7}},
        {{0, 0}, {100, 0}, 30, {92, 4}, {92, -4}},
        {{0, 0}, {0, 100}, 45, {-7, 93}, {7, 93}},
    };
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    // A wxWidgets built without Cairo gives no renderer, and the test must stop before using it.
    ASSERT_TRUE(renderer);
    for (const Case& c : cases)
    {
        wxGraphicsPath path = renderer->CreatePath();
        drawUtilities::AddArrowToPath(&path, c.s, c.e, 10, c.angle);
        // The path ends at the second head point...
        const wxPoint2DDouble last = path.GetCurrentPoint();
        EXPECT_NEAR(last.m_x, c.p2.m_x, 1e-9);
        EXPECT_NEAR(last.m_y, c.p2.m_y, 1e-9);
        // ...and the first head point is the second one of the mirrored angle.
        wxGraphicsPath mirrored = renderer->CreatePath();
        // A path tells its current point but not the ones before. Negating the angle swaps the two
        // head points, so the first one comes last: 45 degrees ends at (93, -7) and -45 at (93,
        // 7).
        drawUtilities::AddArrowToPath(&mirrored, c.s, c.e, 10, -c.angle);
        EXPECT_NEAR(mirrored.GetCurrentPoint().m_x, c.p1.m_x, 1e-9);
        EXPECT_NEAR(mirrored.GetCurrentPoint().m_y, c.p1.m_y, 1e-9);
    }
}
