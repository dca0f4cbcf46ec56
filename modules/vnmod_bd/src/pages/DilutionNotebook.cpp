#include "DilutionNotebook.h"

namespace bd
{

DilutionNotebook::DilutionNotebook(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                   long style)
    : wxAuiNotebook(parent, id, position, size, style)
{
    m_look = std::make_unique<gui_utils::KeptLook>(GetHandle(), [this] { return wxAuiNotebook::GetDefaultAttributes(); });
}

// The look stops following the theme before the notebook's toolkit widget goes.
DilutionNotebook::~DilutionNotebook() { m_look.reset(); }

wxVisualAttributes DilutionNotebook::GetDefaultAttributes() const
{
    return m_look ? m_look->Get() : wxAuiNotebook::GetDefaultAttributes();
}

} // namespace bd
