#pragma once

#include <wx/string.h>

// The program's own exception type; deliberately without a base class so callers catch it
// apart from the standard exceptions.
class ZuvuvuzException
{
public:
    ZuvuvuzException() = default;
    explicit ZuvuvuzException(const wxString& message) : m_message(message) {}
    ZuvuvuzException(const ZuvuvuzException&) = default;
    ZuvuvuzException(ZuvuvuzException&&) = default;
    ZuvuvuzException& operator=(const ZuvuvuzException&) = default;
    ZuvuvuzException& operator=(ZuvuvuzException&&) = default;

    const wxString& GetErrorMessage() const { return m_message; }

private:
    wxString m_message;
};
