/*
 * Fills a choice with the resins the master database returns for the given type, kind, module,
 * process and minimum temperature, and provides a plain panel with a fixed message.
 */
#include <vngui/iex/vtResinChoice.h>

#include <vngui/controls/VtStaticText.h>

#include <vndb/MasterDatabase.h>

#include <wx/sizer.h>

vtResinChoice::vtResinChoice(const wxString& resinType, const wxString& resinKind, const wxString& moduleType,
                             const wxString& processId, double minimumTemperature, DetailData* detail,
                             wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& validator, const wxString& name)
    : vtChoice(Entries{}, detail, parent, id, pos, size, style, validator, name)
{
    // The base starts with an empty list, which is replaced once the query has run.
    const auto resins = MasterDatabase::GetResins(moduleType.utf8_string(), processId.utf8_string(),
                                                  resinType.utf8_string(), resinKind.utf8_string(), minimumTemperature);
    Entries entries;
    // Entries are numbered from 1 in database order.
    long number = 1;
    for (const auto& resin : resins)
        entries.emplace_back(number++, wxString::FromUTF8(resin.resin));
    Set(entries);
    if (!detail)
        return;
    wxString value = detail->GetStringValue();
    // A stored value is kept, even if the list lacks it. Otherwise the first resin with status "D"
    // is taken, or the value stays empty.
    if (value.empty()) {
        for (const auto& resin : resins)
            if (resin.status == "D") {
                value = wxString::FromUTF8(resin.resin);
                break;
            }
    }
    // Creating the control therefore writes a default into the detail. The transfer needs the
    // entries set above.
    detail->SetValue(value);
    TransferDetailToWindow();
}

PanelNotExist::PanelNotExist(Project*, wxWindow* parent, int id, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : VtPanel(parent, id, pos, size, style, wxEmptyString)
{
    auto* vertical = new wxBoxSizer(wxVERTICAL);
    auto* horizontal = new wxBoxSizer(wxHORIZONTAL);
    m_text = new VtStaticText(this, wxID_ANY, "This panel doesn't exist for this configuration");
    horizontal->Add(m_text, 1, wxALIGN_CENTER);
    vertical->Add(horizontal, 1, wxALIGN_CENTER);
    SetSizerAndFit(vertical);
}
