#pragma once
// A text field that only shows a text detail, bound so that it takes its place in the page's
// list of bindings: the detail's text is shown, nothing is written back.

#include <vngui/detail/TransferDetail.h>

#include <wx/textctrl.h>

namespace iex::ve
{

class ShownTextBinding : public TransferDetailBase
{
public:
    ShownTextBinding(wxTextCtrl* field, const DetailData* detail) : m_field(field), m_detail(detail) {}

    bool TransferFromWindow(const wxString&, bool&, double) override { return false; }
    void TransferToWindow(const wxString&, double) override { m_field->ChangeValue(m_detail->GetStringValue()); }
    void TransferRangeFlags() override {}
    const DetailData* BoundDetail() const override { return m_detail; }

private:
    wxTextCtrl* m_field;
    const DetailData* m_detail;
};

} // namespace iex::ve
