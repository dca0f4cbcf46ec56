#pragma once

// The plant design page's notebook of regeneration dilutions.

#include <vngui/app/KeptLook.h>

#include <wx/aui/auibook.h>

#include <memory>

namespace bd
{

// A tab notebook whose default font and colours are kept between changes of the theme. Every
// drawing context opened on the notebook (its tab strip's measures, each added tab, the page's
// fitting of the notebook) takes the notebook's colours and font, and a notebook without a look
// of its own asks the theme for them anew each time. Kept, they still follow the theme: they are
// read again after the toolkit tells the notebook that its style changed.
class DilutionNotebook : public wxAuiNotebook
{
public:
    DilutionNotebook(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);
    ~DilutionNotebook() override;

    wxVisualAttributes GetDefaultAttributes() const override;

private:
    std::unique_ptr<gui_utils::KeptLook> m_look;
};

} // namespace bd
