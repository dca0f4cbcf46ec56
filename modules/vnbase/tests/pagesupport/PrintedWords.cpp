// Words of a printed report that stand on one another. Two checks on each page:
//  - two words pdftotext finds on one line (their boxes share most of their height) whose boxes
//    overlap;
//  - a text the page shows starting inside a word pdftotext found: two cells' texts run together
//    so closely that pdftotext reads them as one word ("meq/lConcentrate"), which the first check
//    cannot see. The starts are read from the page's content streams (the text matrix set by Tm
//    and moved by Td, TD and T*, before each Tj, TJ, ' and ").
#include <pagesupport/PrintedWords.h>

#include <wx/mstream.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

namespace pagetest {

namespace fs = std::filesystem;

namespace {

// y grows downwards, so yMin is the top edge of the word.
struct Box {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The exit status is not looked at; a command that fails just gives whatever it wrote, often
// nothing.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The words of each page, as pdftotext -bbox gives them (top-left origin, points).
std::vector<std::vector<Box>> PageWords(const fs::path& pdf)
{
    const std::string html = RunCommand("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    std::vector<std::vector<Box>> pages;
    // The page alternative has no groups of its own, so an unmatched group 1 marks the start of a
    // page. The raw string needs the delimiter "re" because the pattern itself contains a
    // parenthesis followed by a quote.
    const std::regex tag(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        if (!(*it)[1].matched) {
            // A page without words gets its empty entry too, so the index stays the page number
            // less one and fits the list from CollectPages.
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            pages.emplace_back();
        pages.back().push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                                std::stod((*it)[3].str()), std::stod((*it)[4].str())});
    }
    return pages;
}

// Expects the zlib header that FlateDecode data carries. Reading ends at the first read that gives
// nothing, and what was inflated up to then is returned.
std::string Inflate(const std::string& data)
{
    wxMemoryInputStream raw(data.data(), data.size());
    wxZlibInputStream zlib(raw, wxZLIB_ZLIB);
    std::string out;
    char buffer[8192];
    while (zlib.CanRead()) {
        zlib.Read(buffer, sizeof buffer);
        const std::size_t n = zlib.LastRead();
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    return out;
}

// The objects of a PDF file by number: their text up to "stream", and their inflated stream.
struct PdfObject {
    // For an object without a stream, its whole body.
    std::string dictionary;
    std::string stream;
};
// Finds objects by scanning the bytes for "12 0 obj" and the like, without the file's
// cross-reference table, so it sees only objects written out plainly with generation 0.
std::map<int, PdfObject> Objects(const std::string& file)
{
    std::map<int, PdfObject> objects;
    const std::regex head(R"((\d+) 0 obj)");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), head); it != std::sregex_iterator(); ++it) {
        const std::size_t from = it->position() + it->length();
        const std::size_t end = file.find("endobj", from);
        if (end == std::string::npos)
            continue;
        PdfObject object;
        const std::size_t stream = file.find("stream", from);
        // A "stream" found past this object's end belongs to a later object.
        if (stream != std::string::npos && stream < end) {
            object.dictionary = file.substr(from, stream - from);
            // Skips the six letters of "stream" and the line end after them, which is not part of
            // the data; inflating would fail on it.
            std::size_t data = stream + 6;
            if (file.compare(data, 2, "\r\n") == 0)
                data += 2;
            else if (file[data] == '\n')
                data += 1;
            const std::size_t stop = file.find("endstream", data);
            const std::string bytes = file.substr(data, stop - data);
            object.stream = object.dictionary.find("FlateDecode") != std::string::npos ? Inflate(bytes) : bytes;
        } else
            object.dictionary = file.substr(from, end - from);
        // If a number occurs twice, the later object replaces the earlier one, as with updates
        // appended to a PDF.
        objects[std::stoi((*it)[1].str())] = std::move(object);
    }
    return objects;
}

// "[3 0 R 5 0 R]" gives 3 and 5. The order of the text is kept, and the page order rests on that.
std::vector<int> References(const std::string& text)
{
    std::vector<int> refs;
    const std::regex ref(R"((\d+) 0 R)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ref); it != std::sregex_iterator(); ++it)
        refs.push_back(std::stoi((*it)[1].str()));
    return refs;
}

// The content streams of each page, in page order (the page tree's kids, depth first).
void CollectPages(const std::map<int, PdfObject>& objects, int id, std::vector<std::string>& pages, int depth = 0)
{
    const auto it = objects.find(id);
    // The depth limit ends the recursion if kids refer back to a node above them.
    if (it == objects.end() || depth > 16)
        return;
    const std::string& d = it->second.dictionary;
    // Only inner nodes of the page tree have kids; a node without them is a page.
    if (const std::size_t kids = d.find("/Kids"); kids != std::string::npos) {
        const std::size_t open = d.find('[', kids), close = d.find(']', kids);
        for (int kid : References(d.substr(open, close - open)))
            CollectPages(objects, kid, pages, depth + 1);
        return;
    }
    std::string content;
    if (const std::size_t at = d.find("/Contents"); at != std::string::npos) {
        std::string refs = d.substr(at + 9);
        // The value is either an array of references or a single one, and the text is cut behind
        // it. From " 7 0 R/Resources 3 0 R" only 7 remains; without the cut, object 3 would be
        // read as page content.
        refs = refs[refs.find_first_not_of(" \r\n")] == '[' ? refs.substr(0, refs.find(']')) : refs.substr(0, refs.find('R') + 1);
        // The streams of one page count as one. The newline keeps the last word of one from
        // joining the first of the next.
        for (int ref : References(refs))
            if (const auto c = objects.find(ref); c != objects.end())
                content += c->second.stream + "\n";
    }
    // Added even when empty, so that the pages stay in step with the words of PageWords.
    pages.push_back(content);
}

struct Point {
    double x = 0, y = 0;
};

// Where each text shown on a page starts, in the page's coordinates with a top-left origin (the
// reports' pages draw their text with a text matrix that already counts from the top).
std::vector<Point> TextStarts(const std::string& content)
{
    std::vector<Point> starts;
    // Operands come before their operator in a content stream, so numbers are gathered here until
    // an operator uses them.
    std::vector<double> operands;
    // The text matrix and the line matrix, each as a b c d e f; the last two are the position.
    double tm[6] = {1, 0, 0, 1, 0, 0}, lm[6] = {1, 0, 0, 1, 0, 0};
    double leading = 0;
    const auto moveLine = [&](double tx, double ty) {
        // The move is measured in the line's own axes. With the matrix 1 0 0 -1 50 700, a move of
        // 10 -12 leads to x 50 + 10 = 60 and y 700 + 12 = 712.
        lm[4] += tx * lm[0] + ty * lm[2];
        lm[5] += tx * lm[1] + ty * lm[3];
        std::copy(std::begin(lm), std::end(lm), std::begin(tm));
    };
    std::size_t i = 0;
    const std::size_t n = content.size();
    while (i < n) {
        const char c = content[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(') { // a string, with nesting and escapes
            // The loop starts on the opening parenthesis, so depth is 1 at once. In "(a(b)\))" it
            // goes to 2 and back to 1, the escaped one is skipped, and the last one ends the
            // string.
            int depth = 0;
            for (; i < n; ++i) {
                if (content[i] == '\\')
                    ++i;
                else if (content[i] == '(')
                    ++depth;
                else if (content[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
        } else if (c == '<' && i + 1 < n && content[i + 1] != '<') { // a hex string
            i = content.find('>', i);
            i = i == std::string::npos ? n : i + 1;
        } else if (c == '[' || c == ']' || c == '<' || c == '>' || c == '{' || c == '}') {
            // Array brackets are stepped over singly. The spacing numbers inside a TJ array do
            // land in the operands, but TJ uses none and the list is cleared after it.
            ++i;
        } else if (c == '/') { // a name
            // Skipped whole, or the F1 of "/F1 12 Tf" would be taken for an operator and clear the
            // operands.
            ++i;
            while (i < n && !std::isspace(static_cast<unsigned char>(content[i])) && !std::strchr("/[]()<>{}", content[i]))
                ++i;
        } else if (c == '%') {
            i = content.find('\n', i);
            i = i == std::string::npos ? n : i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            const std::size_t from = i;
            ++i;
            while (i < n && (std::isdigit(static_cast<unsigned char>(content[i])) || content[i] == '.'))
                ++i;
            operands.push_back(std::strtod(content.substr(from, i - from).c_str(), nullptr));
        } else {
            // Everything else is an operator, the quote characters and T* included.
            const std::size_t from = i;
            while (i < n && !std::isspace(static_cast<unsigned char>(content[i])) && !std::strchr("/[]()<>{}%", content[i]))
                ++i;
            const std::string op = content.substr(from, i - from);
            // A stray closing parenthesis gives an empty operator; without this step the loop
            // would stay on it for ever.
            if (op.empty()) {
                ++i;
                continue;
            }
            const std::size_t k = operands.size();
            if (op == "BT") {
                const double identity[6] = {1, 0, 0, 1, 0, 0};
                std::copy(std::begin(identity), std::end(identity), std::begin(tm));
                std::copy(std::begin(identity), std::end(identity), std::begin(lm));
            } else if (op == "Tm" && k >= 6) {
                // Tm replaces both matrices and does not add to them. The last six operands count.
                std::copy(operands.end() - 6, operands.end(), std::begin(lm));
                std::copy(std::begin(lm), std::end(lm), std::begin(tm));
            } else if (op == "Td" && k >= 2) {
                moveLine(operands[k - 2], operands[k - 1]);
            } else if (op == "TD" && k >= 2) {
                // TD also sets the leading: after "0 -12 TD" it is 12, and a later T* moves by 0
                // -12 again.
                leading = -operands[k - 1];
                moveLine(operands[k - 2], operands[k - 1]);
            } else if (op == "TL" && k >= 1) {
                leading = operands[k - 1];
            } else if (op == "T*") {
                moveLine(0, -leading);
            } else if (op == "Tj" || op == "TJ") {
                starts.push_back({tm[4], tm[5]});
            } else if (op == "'" || op == "\"") {
                // Both quote operators go to the next line before they show their text, so the
                // move comes before the start is recorded.
                moveLine(0, -leading);
                starts.push_back({tm[4], tm[5]});
            }
            // Cleared after each operator, known or not, so that left-over numbers never reach the
            // next one.
            operands.clear();
        }
    }
    return starts;
}

// More than half of the lower box's height must be shared. Heights 100 to 110 and 104 to 112 share
// 6 of 8 and are one line; 100 to 110 and 107 to 115 share 3 and are not.
bool OneLine(const Box& a, const Box& b)
{
    const double shared = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return shared > 0.5 * std::min(a.yMax - a.yMin, b.yMax - b.yMin);
}

std::string Describe(int page, const Box& a, const std::string& what)
{
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "page " << page << ", line at y " << a.yMin << ": " << what;
    return out.str();
}

} // namespace

// Matches two views of the same file by page index: the word boxes from pdftotext and the text
// starts read from the file's own bytes.
std::vector<std::string> OverlappingWords(const fs::path& pdf)
{
    std::vector<std::string> found;
    const std::vector<std::vector<Box>> words = PageWords(pdf);
    std::string file;
    {
        // Binary, because the compressed streams must arrive byte for byte.
        std::ifstream in(pdf, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::map<int, PdfObject> objects = Objects(file);
    std::vector<std::string> contents;
    // The root of the page tree is the Pages node without a parent. Starting at an inner node
    // would collect only the pages below it.
    for (const auto& [id, object] : objects)
        if (std::regex_search(object.dictionary, std::regex(R"(/Type\s*/Pages\b)")) &&
            object.dictionary.find("/Parent") == std::string::npos) {
            CollectPages(objects, id, contents);
            break;
        }
    for (std::size_t p = 0; p < words.size(); ++p) {
        const std::vector<Box>& line = words[p];
        const int page = static_cast<int>(p) + 1;
        // Each pair is compared once, and no word with itself.
        for (std::size_t i = 0; i < line.size(); ++i)
            for (std::size_t j = i + 1; j < line.size(); ++j) {
                const Box& a = line[i];
                const Box& b = line[j];
                // Boxes that merely touch are let through: ends at 50 and a start at 49.7 share
                // 0.3 points, a start at 48 shares 2 and is reported.
                if (OneLine(a, b) && std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > 0.5)
                    found.push_back(Describe(page, a, "\"" + a.text + "\" and \"" + b.text + "\" overlap"));
            }
        // Without content streams for this page only the comparison of boxes is made.
        if (p >= contents.size())
            continue;
        // A start has to lie more than one point inside both side edges, so a word's own start is
        // not reported. For a word from 100 to 160, a start at 130 counts and one at 100.4 does
        // not.
        for (const Point& start : TextStarts(contents[p]))
            for (const Box& w : line)
                if (start.y > w.yMin && start.y < w.yMax + 1.0 && start.x > w.xMin + 1.0 && start.x < w.xMax - 1.0)
                    found.push_back(Describe(page, w, "a text starts inside \"" + w.text + "\""));
    }
    return found;
}

// Empty when nothing overlaps, so a test can expect an empty string and show the findings, one a
// line, when it fails.
std::string OverlapsOf(const std::vector<fs::path>& pdfs)
{
    std::string text;
    for (const fs::path& pdf : pdfs)
        for (const std::string& overlap : OverlappingWords(pdf))
            text += pdf.filename().string() + ": " + overlap + "\n";
    return text;
}

} // namespace pagetest
