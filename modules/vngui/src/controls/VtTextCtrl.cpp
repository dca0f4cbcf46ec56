/*
 * Text fields that show by their background whether they can be edited, and two validated variants
 * bound to a detail. Such a variant keeps m_value between the two: m_transfer moves it from and to
 * the detail with unit system and rate, and the validator moves it from and to the text. Showing
 * therefore runs m_transfer first and the validator second, and reading back starts at the window
 * and ends with vtCHANGE_EVENT to the parent. On GTK 3 a one-line field not yet mapped holds a new
 * text back in m_pendingText until it is mapped or a method needs the entry's real content.
 */
#include <vngui/controls/VtTextCtrl.h>

#include <vngui/app/Events.h>
#include <vngui/controls/FieldColours.h>
#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>
#include <cmath>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

namespace vt_colours {
const wxColour& Editable()
{
    static const wxColour colour(255, 248, 208);
    return colour;
}
const wxColour& ReadOnly()
{
    return *wxWHITE;
}
} // namespace vt_colours

// --- VtTextCtrl --------------------------------------------------------------------------

VtTextCtrl::VtTextCtrl() = default;

// The base gets wxTE_PROCESS_ENTER whatever the caller's style. The start colour depends on both
// masked bits: wxTE_READONLY alone gives the read-only colour, wxTE_READONLY with wxTE_MULTILINE
// fails the first test and gives wxNullColour, and a style of 0 gives the editable colour.
VtTextCtrl::VtTextCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size,
                 field_colours::JoinWhenParented(
                     (style & (wxTE_READONLY | wxTE_MULTILINE)) == wxTE_READONLY ? vt_colours::ReadOnly()
                     : (style & wxTE_MULTILINE)                                ? wxNullColour
                                                                               : vt_colours::Editable(),
                     style | wxTE_PROCESS_ENTER),
                 validator, name)
{
    // The class joined on the way is the one the colour below leaves if it is another.
    m_colourClass = field_colours::Settle();
    bool editable = (style & wxTE_READONLY) == 0;
    wxTextCtrl::SetEditable(editable);
    // A multi-line field gets its first colour here, as the base was given wxNullColour for it.
    SetBackgroundColour(editable ? vt_colours::Editable() : vt_colours::ReadOnly());
}

namespace {
#ifdef __WXGTK3__
// The toolkit's calls on a one-line entry. Its own text setter replaces the text in one step and
// leaves the cursor at the start, where the toolkit's select-all, write and reposition steps lay
// the text out again for every cursor move.
struct EntryCalls {
    using SetText = void (*)(void* entry, const char* text);
    using Mapped = int (*)(void* widget);
    using Callback = void (*)();
    using Connect = unsigned long (*)(void* instance, const char* signal, Callback handler, void* data,
                                      void* destroyData, int flags);
    // Looked up by name at run time, so a pointer may be null and ChangeValue tests it.
    // ApplyPendingText needs no test: a text is pending only after setText was found.
    SetText setText = toolkit::Find<SetText>("gtk_entry_set_text");
    Mapped mapped = toolkit::Find<Mapped>("gtk_widget_get_mapped");
    Connect connect = toolkit::Find<Connect>("g_signal_connect_data");
};
const EntryCalls& Entry()
{
    static const EntryCalls calls;
    return calls;
}
#endif
} // namespace

// Replaces the text without a text event. A one-line GTK 3 field takes one of three ways: an equal
// text does nothing, an unmapped entry only stores the text, a mapped one is written at once.
void VtTextCtrl::ChangeValue(const wxString& value)
{
#ifdef __WXGTK3__
    if (!IsMultiline() && GetHandle()) {
        const EntryCalls& entry = Entry();
        if (entry.setText) {
            // An unchanged text is left as it is (the cursor where the user put it).
            if (value == GetValue())
                return;
            if (entry.mapped && entry.connect && !entry.mapped(GetHandle())) {
                // Connected once per field; a second connection would run the handler twice on
                // every map. It stays connected, and later maps find nothing pending.
                if (!m_mapWatched) {
                    entry.connect(GetHandle(), "map", reinterpret_cast<EntryCalls::Callback>(&OnEntryMapped), this,
                                  nullptr, 0);
                    m_mapWatched = true;
                }
                // A later text replaces an earlier one: setting "1", "2" and "3" before the field
                // is mapped costs a single write, of "3".
                m_pendingText = value;
                m_textPending = true;
                // The field's edited state stays as it was, as on a field on screen: a text the
                // program gives is no edit of the user's, which leaving the page or the field
                // would take back (rounded, or refused where it is no number).
                return;
            }
            // Any older pending text is dropped, or the next map would put it over this one.
            m_textPending = false;
            EventsSuppressor noEvents(this);
            entry.setText(GetHandle(), value.utf8_str());
            return;
        }
    }
#endif
    wxTextCtrl::ChangeValue(value);
    if (IsMultiline() && DoesProcessEnter())
        SetInsertionPointEnd();
}

// Handler with the toolkit's C signature; self is the pointer given as data when the signal was
// connected.
void VtTextCtrl::OnEntryMapped(void*, void* self)
{
    static_cast<VtTextCtrl*>(self)->ApplyPendingText();
}

void VtTextCtrl::ApplyPendingText()
{
#ifdef __WXGTK3__
    if (!m_textPending)
        return;
    // Cleared before the write, so that a read during it goes to the entry and a nested call
    // returns at once.
    m_textPending = false;
    // The text was given (and the field's edited state settled) when it was set.
    const bool modified = IsModified();
    {
        EventsSuppressor noEvents(this);
        Entry().setText(GetHandle(), m_pendingText.utf8_str());
    }
    if (!modified)
        DiscardEdits();
    m_pendingText.clear();
#endif
}

// Readers get the pending text while the entry still holds the old one, so a plain read forces no
// write.
wxString VtTextCtrl::DoGetValue() const
{
    return m_textPending ? m_pendingText : wxTextCtrl::DoGetValue();
}

void VtTextCtrl::DoSetValue(const wxString& value, int flags)
{
    // This text supersedes a pending one, which would otherwise overwrite it when the field is
    // mapped.
    m_textPending = false;
    m_pendingText.clear();
    wxTextCtrl::DoSetValue(value, flags);
}

void VtTextCtrl::WriteText(const wxString& text)
{
    ApplyPendingText();
    wxTextCtrl::WriteText(text);
}

void VtTextCtrl::AppendText(const wxString& text)
{
    // The pending text must be in the entry first. With "12" pending, appending "5" gives "125";
    // otherwise the "5" would join the old text and be lost when "12" is written on mapping.
    ApplyPendingText();
    wxTextCtrl::AppendText(text);
}

void VtTextCtrl::Remove(long from, long to)
{
    // The positions count in the text the caller sees, which may still be pending.
    ApplyPendingText();
    wxTextCtrl::Remove(from, to);
}

wxTextPos VtTextCtrl::GetLastPosition() const
{
    // The cast lets a const query write the pending text. What GetValue returns stays the same;
    // only the entry catches up with it.
    const_cast<VtTextCtrl*>(this)->ApplyPendingText();
    return wxTextCtrl::GetLastPosition();
}

wxString VtTextCtrl::GetRange(long from, long to) const
{
    const_cast<VtTextCtrl*>(this)->ApplyPendingText();
    return wxTextCtrl::GetRange(from, to);
}

void VtTextCtrl::SetEditable(bool editable)
{
    wxTextCtrl::SetEditable(editable);
    SetBackgroundColour(editable ? vt_colours::Editable() : vt_colours::ReadOnly());
}

bool VtTextCtrl::SetBackgroundColour(const wxColour& colour)
{
#ifndef __WXGTK3__
    return wxTextCtrl::SetBackgroundColour(colour);
#else
    // The shared colour class serves only a one-line entry that exists, has no style of its own
    // and is given a colour with a class. Other cases take the base's way and then leave the
    // joined class, so that it no longer colours the field.
    if (m_ownStyle || IsMultiline() || field_colours::ClassOf(colour).empty() || !GetHandle()) {
        if (!wxTextCtrl::SetBackgroundColour(colour))
            return false;
        field_colours::Leave(GetHandle(), m_colourClass);
        return true;
    }
    // What the toolkit's text control records of a new background, without its sheet.
    if (!wxWindowBase::SetBackgroundColour(colour))
        return false;
    m_defaultStyle.SetBackgroundColour(colour);
    // Where joining fails, the field falls back to a style of its own. That runs
    // DoApplyWidgetStyle, which sets m_ownStyle, so later colours take the first branch.
    if (!field_colours::Join(GetHandle(), colour, m_colourClass)) {
        field_colours::Leave(GetHandle(), m_colourClass);
        wxTextCtrl::GTKApplyWidgetStyle(true);
    }
    return true;
#endif
}

#ifdef __WXGTK3__
// Marks the field as styled on its own; from then on SetBackgroundColour no longer uses the shared
// classes.
void VtTextCtrl::DoApplyWidgetStyle(GtkRcStyle* style)
{
    m_ownStyle = true;
    wxTextCtrl::DoApplyWidgetStyle(style);
}
#endif

bool VtTextCtrl::SetHint(const wxString& hint)
{
    // The untranslated hint is kept, because Localize must translate from it again at each change
    // of language.
    m_hint = hint;
    return wxTextCtrl::SetHint(gui_utils::Translate(hint));
}

bool VtTextCtrl::IsValueEqualHint() const
{
    return GetValue() == GetHint();
}

void VtTextCtrl::Localize(const std::string&)
{
    // Must come before the new hint is set: the comparison is with the hint in the former
    // language.
    if (IsValueEqualHint())
        wxTextCtrl::ChangeValue(wxString());
    wxTextCtrl::SetHint(gui_utils::Translate(m_hint));
}

void VtTextCtrl::SetStatusBar(wxStatusBar* statusBar)
{
    if (auto* validator = dynamic_cast<Validator*>(GetValidator()))
        validator->SetStatusBar(statusBar);
}

void VtTextCtrl::UseNarrowPadding()
{
#ifdef __WXGTK3__
    // A style of this entry alone; the colours the program sets keep their own. The theme animates
    // every change of an entry's look ("all"), so a field already styled would slide from the
    // theme's wide padding to the narrow one and be measured, laid out and drawn clipped meanwhile.
    // Only its colours and shadows go on fading; the padding takes hold at once.
    GTKApplyCssStyle("entry { padding-left: 1px; padding-right: 1px; min-width: 0; "
                     "transition-property: color, background, border-color, box-shadow; }");
#endif
    // The cached best size was measured with the former padding; without this, layout would go on
    // using it.
    InvalidateBestSize();
}

void VtTextCtrl::UpdateValidatorDefaultColor(bool editable)
{
    if (auto* validator = dynamic_cast<Validator*>(GetValidator()))
        validator->SetDefaultColor(editable ? vt_colours::Editable() : vt_colours::ReadOnly());
}

// False when the field has no validator of type Validator. The default colour is refreshed first,
// so the validator works with the colour of the field's present editable state.
bool VtTextCtrl::TransferDataToWindow()
{
    auto* validator = dynamic_cast<Validator*>(GetValidator());
    if (!validator)
        return false;
    UpdateValidatorDefaultColor(IsEditable());
    return validator->TransferToWindow();
}

// --- DoubleValidatorConfig ---------------------------------------------------------------

namespace {
int CodeBits(const std::string& code)
{
    if (code == "LT")
        return 8;
    if (code == "LE")
        return 4;
    if (code == "GT")
        return 2;
    if (code == "GE")
        return 1;
    return 0;
}
} // namespace

// Turns a range code of one or two comparisons into validator flags. "GE" gives 1 and "GTLE" gives
// 2 | 4 = 6. Both halves must be known: "GTXX" gives 0, as does a text of any other length.
int DoubleValidatorConfig::RangeBits(const wxString& range)
{
    std::string text = range.ToStdString(wxConvUTF8);
    if (text.size() == 2)
        return CodeBits(text);
    if (text.size() == 4) {
        int first = CodeBits(text.substr(0, 2));
        int second = CodeBits(text.substr(2, 2));
        if (first == 0 || second == 0)
            return 0;
        return first | second;
    }
    return 0;
}

DoubleValidatorConfig::DoubleValidatorConfig(DetailData detail, VtTextCtrlFormat format_, int precision_, int flags_,
                                             double undefinedValue_)
    : min(detail.GetMinValue()), max(detail.GetMaxValue()), format(format_), undefinedValue(undefinedValue_),
      precision(precision_), flags(RangeBits(detail.GetRange()) | flags_)
{
}

// --- VtValidatedDoubleTextCtrl -----------------------------------------------------------

VtValidatedDoubleTextCtrl::VtValidatedDoubleTextCtrl(const ValidatedDoubleTextCtrlConfig& c)
    : VtTextCtrl(c.parent, c.id, wxString(), c.pos, c.size, c.style,
                 DoubleValidator(&m_value, c.validatorConfig.format, c.validatorConfig.precision,
                                 c.validatorConfig.flags, c.validatorConfig.min, c.validatorConfig.max,
                                 c.validatorConfig.undefinedValue),
                 c.name),
      m_detail(c.detail), m_value(c.detail->GetDoubleValue()), m_min(c.validatorConfig.min),
      m_max(c.validatorConfig.max), m_defaultValue(c.defaultValue),
      m_transfer(c.transferFlags, &m_value, this, c.detail), m_followUnitSystem(c.followUnitSystem),
      m_currencyRate(c.currencyRate)
{
    // c.detail must not be null: the initialisers above read it untested.
    if (c.statusBar)
        SetStatusBar(c.statusBar);
    m_transfer.TransferToWindow("iso", Rate());
    // Called by its qualified name, since m_value was just filled in "iso"; the class's own
    // override would fill it again from m_unitSystem.
    VtTextCtrl::TransferDataToWindow();
}

double VtValidatedDoubleTextCtrl::Rate() const
{
    // A rate of 0 or none known shows the stored figure.
    const double rate = m_currencyRate ? m_currencyRate() : 1.0;
    // Zero, negative, NaN and infinite rates all become 1.0. NaN already fails the first
    // comparison; isfinite is there for infinity.
    return rate > 0.0 && std::isfinite(rate) ? rate : 1.0;
}

bool VtValidatedDoubleTextCtrl::TransferDataToWindow()
{
    m_transfer.TransferToWindow(m_unitSystem, Rate());
    return VtTextCtrl::TransferDataToWindow();
}

bool VtValidatedDoubleTextCtrl::TransferDataFromWindow()
{
    // When the base's transfer fails, the detail stays untouched and no event is sent.
    if (!wxTextCtrl::TransferDataFromWindow())
        return false;
    bool changed = false;
    if (m_transfer.TransferFromWindow(m_unitSystem, changed, Rate()))
        events::SendEvent(GetParent(), vtCHANGE_EVENT, GetId(), 0, wxString());
    return true;
}

void VtValidatedDoubleTextCtrl::Localize(const wxString& unitSystem)
{
    // Set before UpdateValidator, whose closing transfer reads m_unitSystem.
    m_unitSystem = m_followUnitSystem ? unitSystem : m_fixedUnitSystem;
    UpdateValidator(m_unitSystem);
}

void VtValidatedDoubleTextCtrl::UpdateValidator(const wxString& unitSystem)
{
    auto* validator = dynamic_cast<DoubleValidator*>(GetValidator());
    if (validator) {
        std::string unit = m_detail->GetUnit().ToStdString(wxConvUTF8);
        std::string system = unitSystem.ToStdString(wxConvUTF8);
        // The detail's own limits win over the configured ones, each by itself: a detail with a
        // minimum but no maximum is paired with m_max. Both are ISO figures, converted because the
        // user types in the shown system.
        double minimum = m_detail->HasMinValue() ? m_detail->GetMinValue() : m_min;
        double maximum = m_detail->HasMaxValue() ? m_detail->GetMaxValue() : m_max;
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, minimum));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, maximum));
    }
    TransferDataToWindow();
}

void VtValidatedDoubleTextCtrl::SetToDefault()
{
    // The default goes through the detail, and the field is then shown from it. No vtCHANGE_EVENT
    // is sent here.
    m_detail->SetValue(m_defaultValue);
    TransferDataToWindow();
}

// --- VtValidatedTextCtrl -----------------------------------------------------------------

VtValidatedTextCtrl::VtValidatedTextCtrl(const ValidatedTextCtrlConfig& c)
    : VtTextCtrl(c.parent, c.id, wxString(), c.pos, c.size, c.style, TextEnterValidator(&m_value), c.name),
      m_detail(c.detail), m_value(c.detail->GetStringValue()), m_defaultText(c.defaultText),
      m_transfer(c.transferFlags, &m_value, this, c.detail)
{
    if (c.statusBar)
        SetStatusBar(c.statusBar);
    // Text has no currency, so the rate is 1.0 in every transfer of this class.
    m_transfer.TransferToWindow("iso", 1.0);
    VtTextCtrl::TransferDataToWindow();
}

bool VtValidatedTextCtrl::TransferDataToWindow()
{
    m_transfer.TransferToWindow(m_unitSystem, 1.0);
    return VtTextCtrl::TransferDataToWindow();
}

bool VtValidatedTextCtrl::TransferDataFromWindow()
{
    // As in the numeric field, a failed transfer leaves the detail alone and sends nothing.
    if (!wxTextCtrl::TransferDataFromWindow())
        return false;
    bool changed = false;
    if (m_transfer.TransferFromWindow(m_unitSystem, changed, 1.0))
        events::SendEvent(GetParent(), vtCHANGE_EVENT, GetId(), 0, wxString());
    return true;
}

void VtValidatedTextCtrl::SetToDefault()
{
    m_detail->SetValue(m_defaultText);
    TransferDataToWindow();
}
