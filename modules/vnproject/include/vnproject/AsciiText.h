#pragma once
// Comparing a wxString with a narrow ASCII literal the plain way converts the literal through the
// locale first; the project tree's element names and detail types are compared with literals on
// every read and write of a value, so these compare character by character instead.

#include <wx/string.h>

#include <cstddef>

namespace asciitext
{

// True when the text is exactly the ASCII literal.
inline bool Equals(const wxString& text, const char* ascii)
{
    const wxString::size_type n = text.length();
    const wchar_t* wide = text.wc_str();
    for (wxString::size_type i = 0; i < n; ++i)
    {
        if (ascii[i] == '\0' || static_cast<wchar_t>(static_cast<unsigned char>(ascii[i])) != wide[i])
            return false;
    }
    return ascii[n] == '\0';
}

// True when the text begins with the ASCII literal.
inline bool StartsWith(const wxString& text, const char* ascii)
{
    const wxString::size_type n = text.length();
    const wchar_t* wide = text.wc_str();
    for (wxString::size_type i = 0; ascii[i] != '\0'; ++i)
        if (i >= n || static_cast<wchar_t>(static_cast<unsigned char>(ascii[i])) != wide[i])
            return false;
    return true;
}

// True when every character of the narrow text is ASCII (its locale conversion is then the
// characters themselves).
inline bool IsAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// The order of wxString's own comparison between a text and an ASCII text: negative, zero or
// positive as the text sorts before, with or after it.
inline int Compare(const wxString& text, const char* ascii)
{
    const wxString::size_type n = text.length();
    const wchar_t* wide = text.wc_str();
    for (wxString::size_type i = 0; i < n; ++i)
    {
        if (ascii[i] == '\0')
            return 1;
        const wchar_t c = static_cast<wchar_t>(static_cast<unsigned char>(ascii[i]));
        if (wide[i] != c)
            return wide[i] < c ? -1 : 1;
    }
    return ascii[n] == '\0' ? 0 : -1;
}

// A wxString of an ASCII literal, built without the locale's conversion (and without
// wxString::FromAscii's intermediate buffer, which costs as much as the conversion).
inline wxString Text(const char* ascii)
{
    constexpr std::size_t kShort = 128;
    wchar_t wide[kShort];
    std::size_t n = 0;
    for (; ascii[n] != '\0'; ++n)
    {
        if (n == kShort)
            return wxString::FromAscii(ascii);
        wide[n] = static_cast<wchar_t>(static_cast<unsigned char>(ascii[n]));
    }
    return wxString(wide, n);
}

// The wxString of a narrow key: an ASCII key without the locale, any other through it (as
// wxString's own constructor takes it).
inline wxString KeyText(const char* text)
{
    return IsAscii(text) ? Text(text) : wxString(text);
}

} // namespace asciitext
