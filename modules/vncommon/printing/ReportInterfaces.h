#pragma once

#include <string>

// Translates report texts into the printout language (UTF-8 in, UTF-8 out; the text itself
// when there is no translation).
class ITranslationProvider
{
public:
    virtual ~ITranslationProvider() = default;
    virtual std::string Translate(const std::string& text) const = 0;
};

// Fills the placeholders of a module message ("$(sdi.limit)") from the project being printed.
class IMessageBuilder
{
public:
    virtual ~IMessageBuilder() = default;
    virtual std::string BuildMessage(const std::string& moduleType, const std::string& text,
                                     const std::string& unitSystem) = 0;
};
