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

// Fills the placeholders "$(name)" and "$(name,modifier)" of a module message with the values
// of master-data settings in a unit system. The project window's message pane and the printed
// report share this one interface; a builder keeps no state between calls.
class IMessageBuilder
{
public:
    virtual ~IMessageBuilder() = default;
    virtual std::string BuildMessage(const std::string& moduleType, const std::string& text,
                                     const std::string& unitSystem) const = 0;
};
