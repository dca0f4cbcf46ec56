/*
 * Test helpers that judge a produced PDF from outside: its text, word boxes, info fields and
 * pixels are read back through command-line tools. Everything goes through Run, which returns what
 * a command printed; the readers parse that string, and Render instead parses the image file the
 * tool leaves in the scratch folder. Failures surface as empty strings, empty lists or a 0 x 0
 * raster, so a test notices them through its own expectations. Positions from Words and Raster::At
 * are in points, and kMm converts millimetres to them.
 */
#pragma once

// Helpers of the PDF tests: files in a scratch folder, the poppler command-line tools
// that read produced documents back, and a PPM reader for pixel checks.

#include "vnpdf/PdfDocument.h"
#include "vnpdf/PdfFontManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace pdftest
{

// Points per millimetre: 10 mm is 10 * 72 / 25.4, about 28.35 points.
inline constexpr double kMm = 72.0 / 25.4;
inline const char* const kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
inline const char* const kWqyDir = "/usr/share/fonts/truetype/wqy";

// Error output is dropped and the exit status is not reported, so a missing tool and a command
// that prints nothing both give an empty string.
inline std::string Run(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
        out.append(buf.data(), n);
    return out;
}

inline std::string Quote(const std::string& s)
{
    return "'" + s + "'";
}

class ScratchDir
{
public:
    ScratchDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("vnpdf_") + (info ? info->test_suite_name() + std::string("_") + info->name() : "x");
        // Parameterised tests have slashes in their suite and test names; left in, they would be
        // read as nested folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        // The process id keeps runs of the same test in parallel processes out of each other's
        // folder.
        m_path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir()
    {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor: an exception leaving it would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline std::string PdfText(const std::string& pdf, int page = 0)
{
    // Page 0 reads the whole document; page 3 gives " -f 3 -l 3", first and last page alike.
    std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return Run("pdftotext -enc UTF-8" + range + " " + Quote(pdf) + " -");
}

inline std::string PdfInfoField(const std::string& pdf, const std::string& field)
{
    const std::string info = Run("pdfinfo -enc UTF-8 " + Quote(pdf));
    std::smatch m;
    std::regex re(field + ":\\s*([^\\n]*)");
    if (std::regex_search(info, m, re))
        return m[1];
    return {};
}

// A word with its box in points, from pdftotext -bbox.
struct Word
{
    std::string text;
    double xMin, yMin, xMax, yMax;
};

inline std::vector<Word> Words(const std::string& pdf, int page)
{
    const std::string html = Run("pdftotext -enc UTF-8 -bbox -f " + std::to_string(page) + " -l " +
                                 std::to_string(page) + " " + Quote(pdf) + " -");
    std::vector<Word> words;
    std::regex re(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
    {
        const auto& m = *it;
        // Group 5 is the text, groups 1 to 4 the box. The text stays as the HTML spells it, so an
        // ampersand arrives as "&amp;".
        words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// Returns the first exact match, or null. The pointer leads into the given vector, so keep that
// vector alive and unchanged while using it; do not pass a temporary.
inline const Word* FindWord(const std::vector<Word>& words, const std::string& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// A page rendered at 72 dpi: one pixel per point.
struct Raster
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> At(double xPt, double yPt) const
    {
        const int x = static_cast<int>(xPt), y = static_cast<int>(yPt);
        // A point outside the page, or any point of an empty raster, gives -1 in each channel
        // instead of reading past the buffer.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {-1, -1, -1};
        // Rows lie one after another, three bytes per pixel: with width 595, the point (10.7, 2.2)
        // is pixel (10, 2) at index (2 * 595 + 10) * 3 = 3600.
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    std::array<int, 3> AtMm(double xMm, double yMm) const { return At(xMm * kMm, yMm * kMm); }
};

inline Raster Render(const std::string& pdf, int page, const std::string& scratchBase)
{
    // With -singlefile the tool writes scratchBase + ".ppm" without a page number, the name read
    // back below.
    Run("pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile " +
        Quote(pdf) + " " + Quote(scratchBase));
    const std::string data = ReadFile(scratchBase + ".ppm");
    Raster r;
    // P6 header: magic, width, height, maxval, one whitespace.
    size_t pos = 0;
    auto token = [&]()
    {
        while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos])))
            ++pos;
        size_t start = pos;
        while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos])))
            ++pos;
        return data.substr(start, pos - start);
    };
    if (token() != "P6")
        return r;
    r.width = std::stoi(token());
    r.height = std::stoi(token());
    token();
    // Skip exactly one whitespace byte: the pixels follow at once, and a pixel byte may itself
    // have the value of a space or line break.
    ++pos;
    r.rgb.assign(data.begin() + static_cast<long>(pos), data.end());
    // A truncated image is turned into an empty one, so that At never indexes beyond rgb.
    if (r.rgb.size() < static_cast<size_t>(r.width) * r.height * 3)
        r.width = r.height = 0;
    return r;
}

// Compares channel by channel: with the default tolerance, 215 still counts as 255, but 214 does
// not.
inline bool Near(const std::array<int, 3>& c, int r, int g, int b, int tol = 40)
{
    return std::abs(c[0] - r) <= tol && std::abs(c[1] - g) <= tol && std::abs(c[2] - b) <= tol;
}

inline void RegisterTestFonts()
{
    auto& fm = vnpdf::PdfFontManager::Get();
    fm.AddSearchPath(kDejaVuDir);
    fm.AddSearchPath(kWqyDir);
    // Several tests in one process may call this; the check keeps the family from being registered
    // again.
    if (!fm.IsRegistered("TestSans"))
    {
        fm.RegisterFont("TestSans", "DejaVuSans.ttf", vnpdf::PdfFontStyle::Regular);
        fm.RegisterFont("TestSans", "DejaVuSans-Bold.ttf", vnpdf::PdfFontStyle::Bold);
    }
}

} // namespace pdftest
