#pragma once

#include <string>
#include <vector>

// The set of translation catalogues of the printout languages. The catalogue
// reader lives in the main-window library; the report road only needs this view.
class IPOParser
{
public:
    virtual ~IPOParser() = default;
    // The translation of `text` in `language`; the text itself when either is unknown.
    virtual std::string Translate(const std::string& language, const std::string& text) const = 0;
    virtual std::vector<std::string> GetLanguages() const = 0;
};
