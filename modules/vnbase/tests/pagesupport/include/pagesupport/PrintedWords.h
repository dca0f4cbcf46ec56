#pragma once
// Printed words that stand on one another in a PDF report (read with poppler's pdftotext -bbox
// and the page's own text positions).

#include <filesystem>
#include <string>
#include <vector>

namespace pagetest {

// One line per place where two words of one line overlap or two texts run into one word,
// naming the page, the line and the words; empty when every word stands free.
std::vector<std::string> OverlappingWords(const std::filesystem::path& pdf);
// The same for several files, each line headed by the file's name; empty when none has any.
std::string OverlapsOf(const std::vector<std::filesystem::path>& pdfs);

} // namespace pagetest
