#include <vngui/controls/VtStaticText.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/KeptLook.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/LabelWrap.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/statbox.h>
#include <wx/tooltip.h>

namespace {
template <typename W>
void ChangeFont(W* window, bool underlined)
{
    wxFont font = window->GetFont();
    font.SetUnderlined(underlined);
    window->SetFont(font);
}

template <typename W>
void ChangeWeight(W* window, wxFontWeight weight)
{
    wxFont font = window->GetFont();
    font.SetWeight(weight);
    window->SetFont(font);
}

wxString UnitLabel(const wxString& unit, const std::string& system, bool flag)
{
    return wxString::FromUTF8(UnitSystemManager::GetUnit(unit.ToStdString(wxConvUTF8), system, flag));
}
} // namespace

// --- VtStaticText ------------------------------------------------------------------------

VtStaticText::VtStaticText(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name, const wxString& suffix, const wxString& tooltip)
    : wxStaticText(parent, id, gui_utils::Translate(label) + suffix, pos, size, field_text::MeasuredOnceStyle(style),
                   name),
      m_label(label), m_suffix(suffix), m_tooltip(tooltip)
{
    // Made with the text it shows, the label is measured once, where it stands.
    field_text::EndMeasuredOnce(this, style);
    Localize(std::string());
}

VtStaticText::VtStaticText(wxWindow* parent, int id, const wxString& label, const wxString& suffix)
    : VtStaticText(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxEmptyString, suffix, wxEmptyString)
{
}

VtStaticText::VtStaticText(const wxFont& font, wxWindow* parent, int id, const wxString& label,
                           const wxString& suffix, long style, const wxString& name)
    : m_label(label), m_suffix(suffix)
{
    // The toolkit's own SetFont needs the widget; the font kept by the window's base is what the
    // widget is made with.
    wxWindowBase::SetFont(font);
    Create(parent, id, gui_utils::Translate(label) + suffix, wxDefaultPosition, wxDefaultSize,
           field_text::MeasuredOnceStyle(style), name);
    field_text::EndMeasuredOnce(this, style);
    Localize(std::string());
}

wxFont VtStaticText::BoldFontOn(const wxWindow& parent)
{
    if (const wxFont& own = gui_utils::OwnFont(parent); own.IsOk())
        return own.Bold();
    return LabelFont().Bold();
}

wxFont VtStaticText::LabelFont()
{
    // Read again after the toolkit's settings changed (theme, fonts).
    static wxFont labelFont;
    static unsigned long readAt = 0;
    if (const unsigned long now = gui_utils::SettingsGeneration(); !labelFont.IsOk() || readAt != now) {
        labelFont = wxStaticText::GetClassDefaultAttributes().font;
        readAt = now;
    }
    return labelFont;
}

wxStaticText* NewStaticTextInFont(wxWindow* parent, int id, const wxFont& font)
{
    auto* label = new wxStaticText;
    label->wxWindowBase::SetFont(font);
    label->Create(parent, id, wxString());
    return label;
}

void VtStaticText::Localize(const std::string&)
{
    // The same text again would only measure the label once more.
    if (const wxString text = gui_utils::Translate(m_label) + m_suffix; text != GetLabel())
        SetLabel(text);
    if (!m_tooltip.empty())
        SetToolTip(gui_utils::Translate(m_tooltip));
}

void VtStaticText::SetLabelText(const wxString& label)
{
    m_label = label;
    Localize(std::string());
}

void VtStaticText::SetTranslatableToolTip(const wxString& tooltip)
{
    m_tooltip = tooltip;
    Localize(std::string());
}

void VtStaticText::SetFontUnderlined(bool underlined) { ChangeFont(this, underlined); }
void VtStaticText::SetFontWeight(wxFontWeight weight) { ChangeWeight(this, weight); }

// --- VtUnitLabel -------------------------------------------------------------------------

VtUnitLabel::VtUnitLabel(wxWindow* parent, const wxString& unit, bool labelFlag, bool followUnitSystem,
                         const wxString& suffix, int id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    // The window carries the name it is given, an empty one too, as the row's other windows do.
    : wxStaticText(parent, id, IsoText(unit, suffix, labelFlag), pos, size, field_text::MeasuredOnceStyle(style),
                   name),
      m_unit(unit), m_suffix(suffix), m_followUnitSystem(followUnitSystem), m_labelFlag(labelFlag)
{
    field_text::EndMeasuredOnce(this, style);
    Localize("iso");
}

wxString VtUnitLabel::IsoText(const wxString& unit, const wxString& suffix, bool labelFlag)
{
    if (unit.empty() || unit == "n/a")
        return wxString();
    return UnitLabel(unit, "iso", labelFlag) + suffix;
}

void VtUnitLabel::Localize(const std::string& unitSystem)
{
    wxString text;
    if (!m_unit.empty() && m_unit != "n/a") {
        std::string system = m_followUnitSystem ? unitSystem : std::string("iso");
        text = UnitLabel(m_unit, system, m_labelFlag) + m_suffix;
    }
    // The same text again would only measure the label once more.
    if (text != GetLabel())
        SetLabel(text);
}

void VtUnitLabel::SetFontUnderlined(bool underlined) { ChangeFont(this, underlined); }
void VtUnitLabel::SetFontWeight(wxFontWeight weight) { ChangeWeight(this, weight); }

// --- VtStaticBoxSizer --------------------------------------------------------------------

VtStaticBoxSizer::VtStaticBoxSizer(int orient, wxWindow* parent, const wxString& title)
    : wxStaticBoxSizer(orient, parent, title), m_title(title)
{
    Localize(std::string());
}

namespace {
wxStaticBox* NewStaticBoxInFont(wxWindow* parent, const wxFont& font, const wxString& title)
{
    auto* box = new wxStaticBox;
    box->wxWindowBase::SetFont(font);
    box->Create(parent, wxID_ANY, title);
    return box;
}
} // namespace

VtStaticBoxSizer::VtStaticBoxSizer(const wxFont& font, int orient, wxWindow* parent, const wxString& title)
    : wxStaticBoxSizer(NewStaticBoxInFont(parent, font, title), orient), m_title(title)
{
    Localize(std::string());
}

void VtStaticBoxSizer::Localize(const std::string&) const
{
    // The toolkit takes even the same title again as a new text and measures the box's title
    // anew at each following layout of the box.
    if (const wxString title = gui_utils::Translate(m_title); title != GetStaticBox()->GetLabel())
        GetStaticBox()->SetLabel(title);
}

// --- VtSearchControl ---------------------------------------------------------------------

VtSearchControl::VtSearchControl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxSearchCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void VtSearchControl::DoSetToolTipText(const wxString& tip)
{
    m_tooltip = tip;
    Localize();
}

void VtSearchControl::DoSetToolTip(wxToolTip* tip)
{
    if (!tip)
        return;
    if (m_showingTranslation) {
        wxSearchCtrl::DoSetToolTip(tip);
        return;
    }
    m_tooltip = tip->GetTip();
    wxSearchCtrl::DoSetToolTip(tip);
    Localize();
}

void VtSearchControl::Localize(const std::string&)
{
    // Without a tip yet, the toolkit makes a tip object of the text and installs it through
    // DoSetToolTip, which must not take the translation for the text to keep.
    m_showingTranslation = true;
    wxSearchCtrl::DoSetToolTipText(gui_utils::Translate(m_tooltip));
    m_showingTranslation = false;
    FitWidth();
}

bool VtSearchControl::SetHint(const wxString& hint)
{
    bool result = wxSearchCtrl::SetHint(hint);
    FitWidth();
    return result;
}

void VtSearchControl::FitWidth()
{
    wxString hint = GetHint();
    if (hint.empty())
        return;
    int width = GetTextExtent(hint).GetWidth() + FromDIP(60);
    SetMinSize(wxSize(width, -1));
    if (wxSizer* sizer = GetContainingSizer())
        sizer->Layout();
}

// --- VtStatusBar -------------------------------------------------------------------------

VtStatusBar::VtStatusBar() = default;

VtStatusBar::VtStatusBar(wxWindow* parent, int id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
}

void VtStatusBar::SetStatusText(const wxString& text, int field)
{
    m_texts[field] = text;
    wxStatusBar::SetStatusText(gui_utils::Translate(text), field);
}

void VtStatusBar::Localize()
{
    for (const auto& [field, text] : m_texts)
        wxStatusBar::SetStatusText(gui_utils::Translate(text), field);
}

// --- vtUnitChoice ------------------------------------------------------------------------

vtUnitChoice::vtUnitChoice(wxWindow* parent, const Entries& entries, DetailData* detail, int id, const wxPoint& pos,
                           const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : vtChoice(entries, detail, parent, id, pos, size, style, validator, name)
{
}

vtUnitChoice::vtUnitChoice(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator, const wxString& name)
    : vtChoice(Entries{}, parent, id, pos, size, style, validator, name)
{
}

void vtUnitChoice::StandAtKnownSize()
{
    m_atKnownSize = true;
    field_text::StandsAtItsKnownSize(this);
}

void vtUnitChoice::MeasureAgain()
{
    if (!m_atKnownSize)
        return;
    m_atKnownSize = false;
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
}

void vtUnitChoice::DoSet(const Entries&)
{
    wxArrayString texts;
    for (const auto& e : GetEntries())
        texts.Add(UnitLabel(e.second, "iso", false));
    MeasureAgain();
    wxChoice::Set(texts);
}

void vtUnitChoice::DoLocalize(const std::string& unitSystem)
{
    int sel = GetSelection();
    const Entries& entries = GetEntries();
    // An item already showing its unit keeps it (see vtChoice::DoLocalize).
    for (size_t i = 0; i < entries.size() && i < GetCount(); ++i) {
        const wxString text = UnitLabel(entries[i].second, unitSystem, false);
        if (GetString(static_cast<unsigned>(i)) != text) {
            MeasureAgain();
            SetString(static_cast<unsigned>(i), text);
        }
    }
    SetSelection(sel);
}
