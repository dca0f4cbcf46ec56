#include <vngui/controls/Validator.h>

#include <vngui/app/HandlerGuard.h>

#include <vncore/NumberConverter.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

// --- Validator ---------------------------------------------------------------------------

namespace {
// The toolkit has given the field its place on screen. A field of a page still being built has
// none yet: it has nothing shown to repaint, and its first paint shows its text. Painting it at
// once would paint the unfinished page around it for every field, each after a round trip to the
// display.
bool LaidOut(wxWindow* window)
{
#ifdef __WXGTK3__
    using Width = int (*)(void* widget);
    static const Width allocatedWidth =
        toolkit::Find<Width>("gtk_widget_get_allocated_width");
    // Before its first allocation the toolkit keeps a widget at one pixel.
    return !allocatedWidth || !window->GetHandle() || allocatedWidth(window->GetHandle()) > 1;
#else
    (void)window;
    return true;
#endif
}
} // namespace

Validator::Validator() : Validator(0) {}

Validator::Validator(int flags) : m_flags(flags)
{
    InitDefaultColour();
    BindEvents();
}

Validator::Validator(const Validator& other)
    : wxValidator(), m_flags(other.m_flags), m_statusBar(other.m_statusBar), m_fieldName(other.m_fieldName)
{
    wxValidator::Copy(other);
    InitDefaultColour();
    BindEvents();
}

Validator& Validator::operator=(const Validator& other)
{
    if (this != &other) {
        m_flags = other.m_flags;
        m_statusBar = other.m_statusBar;
        m_fieldName = other.m_fieldName;
        m_validatorWindow = other.m_validatorWindow;
        // The colour this validator kept belongs to the control it served before.
        InitDefaultColour();
    }
    return *this;
}

void Validator::InitDefaultColour()
{
    if (GetWindow())
        m_defaultColour = GetWindow()->GetBackgroundColour();
    else
        m_defaultColour = *wxWHITE;
}

void Validator::BindEvents()
{
    Bind(wxEVT_CHAR, &Validator::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &Validator::OnFocusGot, this);
    Bind(wxEVT_KILL_FOCUS, &Validator::OnFocusLost, this);
    Bind(wxEVT_TEXT, &Validator::OnTextChanged, this);
    Bind(wxEVT_TEXT_ENTER, &Validator::OnTextEnter, this);
}

bool Validator::TransferToWindow()
{
    DoTransferToWindow();
    return true;
}

bool Validator::TransferFromWindow()
{
    // A refused text leaves the variable as it was: the other fields of a page or dialog are
    // still taken, so this always succeeds.
    TakeInput();
    return true;
}

bool Validator::TakeInput()
{
    if (!GetWindow() || !IsControlModified())
        return true;
    m_refused = false;
    DoTransferFromWindow();
    return !m_refused;
}

bool Validator::Validate(wxWindow*)
{
    // A dialog stays open on a refused field.
    return TakeInput();
}

namespace {
wxString LabelText(wxWindow* window)
{
    if (!window)
        return wxString();
    // A label, or the radio button or check box that switches its field on.
    if (!wxDynamicCast(window, wxStaticText) && !wxDynamicCast(window, wxRadioButton) &&
        !wxDynamicCast(window, wxCheckBox))
        return wxString();
    // A label wrapped onto several lines names its field on one.
    wxString text = static_cast<wxControl*>(window)->GetLabelText();
    text.Replace("\n", " ");
    text.Trim(true).Trim(false);
    if (text.EndsWith(":"))
        text.RemoveLast().Trim(true);
    return text;
}

bool IsUnitText(const wxString& text)
{
    return text.StartsWith("[") || text.StartsWith("(");
}

// A sizer item that holds texts only (a row label and its unit side by side): the sizer.
const wxSizer* LabelCell(const wxSizerItem* item)
{
    const wxSizer* cell = item->GetSizer();
    if (!cell || cell->IsEmpty())
        return nullptr;
    for (const wxSizerItem* child : cell->GetChildren())
        if (!wxDynamicCast(child->GetWindow(), wxStaticText))
            return nullptr;
    return cell;
}
} // namespace

wxString Validator::GetFieldName() const
{
    if (!m_fieldName.empty())
        return gui_utils::Translate(m_fieldName);
    wxWindow* control = GetWindow();
    if (!control)
        return wxString();
    // The label laid out before the field (a unit in brackets between them is skipped) and the
    // unit laid out after it; without a sizer, the windows created before and after it.
    // The windows laid out before and after an item of a sizer.
    const auto around = [](wxSizer* sizer, const void* item, std::vector<wxWindow*>& before, wxWindow*& after) {
        bool found = false;
        for (const wxSizerItem* child : sizer->GetChildren()) {
            if (found) {
                after = child->GetWindow();
                return true;
            }
            if (child->GetWindow() == item || child->GetSizer() == item)
                found = true;
            else if (const wxSizer* cell = LabelCell(child))
                // A label cell: the label with its unit beside it.
                for (const wxSizerItem* text : cell->GetChildren())
                    before.push_back(text->GetWindow());
            else
                before.push_back(child->GetWindow());
        }
        if (!found)
            before.clear();
        return found;
    };
    std::vector<wxWindow*> before;
    wxWindow* after = nullptr;
    wxSizer* sizer = control->GetContainingSizer();
    if (sizer) {
        around(sizer, control, before, after);
    } else {
        for (wxWindow* w = control->GetPrevSibling(); w && before.size() < 3; w = w->GetPrevSibling())
            before.insert(before.begin(), w);
        after = control->GetNextSibling();
    }
    wxString name;
    wxString unitBefore; // a unit laid out between the label and the field (rows of a table)
    const auto readLabel = [&] {
        // A second field of a row ("Safety factor: [SAC] [SBA]") takes the label before the first.
        bool passedField = false;
        for (int step = 0; step < 5 && !before.empty() && name.empty(); ++step) {
            wxWindow* w = before.back();
            before.pop_back();
            if (!w)
                break;
            if (wxDynamicCast(w, wxTextCtrl)) {
                if (passedField)
                    break;
                passedField = true;
                continue;
            }
            const wxString text = LabelText(w);
            if (!text.empty() && !IsUnitText(text))
                name = text;
            else if (IsUnitText(text) && unitBefore.empty())
                unitBefore = text;
        }
    };
    readLabel();
    // The unit beside the field in its own box (a field under its label, its unit to its right):
    // the field's unit also where the label is found outside that box.
    const wxString ownUnit = IsUnitText(LabelText(after)) ? LabelText(after) : wxString();
    // A field in a row of fields (one per step) takes the label and unit laid out before its row.
    if (name.empty() && sizer && control->GetParent()) {
        const auto holder = [&](auto&& self, wxSizer* root) -> wxSizer* {
            for (const wxSizerItem* child : root->GetChildren())
                if (wxSizer* inner = child->GetSizer()) {
                    if (inner == sizer)
                        return root;
                    if (wxSizer* found = self(self, inner))
                        return found;
                }
            return nullptr;
        };
        wxSizer* root = control->GetParent()->GetSizer();
        if (wxSizer* outer = root ? holder(holder, root) : nullptr) {
            before.clear();
            after = nullptr;
            auto* grid = dynamic_cast<wxFlexGridSizer*>(outer);
            int index = 0;
            for (const wxSizerItem* child : outer->GetChildren()) {
                if (child->GetSizer() == sizer)
                    break;
                ++index;
            }
            // A cell of a grid of step columns: the row's first two cells are its label and unit,
            // whatever column the cell stands in.
            if (grid && grid->GetCols() >= 6 && index < static_cast<int>(outer->GetItemCount()) &&
                index % grid->GetCols() > 1) {
                const int first = index - index % grid->GetCols();
                const wxString label = LabelText(outer->GetItem(static_cast<size_t>(first))->GetWindow());
                const wxString unit = LabelText(outer->GetItem(static_cast<size_t>(first + 1))->GetWindow());
                if (!label.empty() && !IsUnitText(label))
                    name = label;
                if (IsUnitText(unit))
                    unitBefore = unit;
            } else if (around(outer, sizer, before, after))
                readLabel();
        }
    }
    // A field in a grid of one label column and a column per position (also inside a cell of
    // its own, or a box within a cell): the fields behind the first stand after other fields,
    // so the row's first cell names them all, whether it is the label alone or the label with
    // its unit (texts beside a switch included).
    if (name.empty() && sizer && control->GetParent())
        if (wxSizer* root = control->GetParent()->GetSizer()) {
            // The chain of sizers from the root down to the one holding the control.
            std::vector<wxSizer*> chain;
            const auto descend = [&](auto&& self, wxSizer* in) -> bool {
                chain.push_back(in);
                if (in == sizer)
                    return true;
                for (const wxSizerItem* child : in->GetChildren())
                    if (wxSizer* inner = child->GetSizer())
                        if (self(self, inner))
                            return true;
                chain.pop_back();
                return false;
            };
            wxFlexGridSizer* grid = nullptr;
            const void* item = control;
            if (descend(descend, root))
                for (size_t level = chain.size(); level-- > 0 && !grid;) {
                    grid = dynamic_cast<wxFlexGridSizer*>(chain[level]);
                    if (!grid)
                        item = chain[level];
                }
            const int columns = grid ? grid->GetCols() : 0;
            int index = 0;
            bool found = false;
            if (columns > 1)
                for (const wxSizerItem* child : grid->GetChildren()) {
                    if (child->GetWindow() == item || child->GetSizer() == item) {
                        found = true;
                        break;
                    }
                    ++index;
                }
            if (found && index % columns > 0) {
                const wxSizerItem* first = grid->GetItem(static_cast<size_t>(index - index % columns));
                std::vector<wxString> texts;
                if (first && first->GetWindow()) {
                    texts.push_back(LabelText(first->GetWindow()));
                    // A field standing in the grid itself behind the row's unit column.
                    if (index % columns > 1)
                        if (const wxSizerItem* unit = grid->GetItem(static_cast<size_t>(index - index % columns + 1));
                            unit && wxDynamicCast(unit->GetWindow(), wxStaticText))
                            texts.push_back(LabelText(unit->GetWindow()));
                } else if (first && first->GetSizer())
                    for (const wxSizerItem* part : first->GetSizer()->GetChildren())
                        if (wxDynamicCast(part->GetWindow(), wxStaticText))
                            texts.push_back(LabelText(part->GetWindow()));
                if (!texts.empty() && !texts.front().empty() && !IsUnitText(texts.front())) {
                    name = texts.front();
                    if (texts.size() > 1 && IsUnitText(texts[1]))
                        unitBefore = texts[1];
                }
            }
        }
    // A cell of a grid-bag table: the row's label stands in its first column.
    if (name.empty() && sizer && control->GetParent())
        if (wxSizer* root = control->GetParent()->GetSizer()) {
            const auto holds = [](auto&& self, const wxSizer* in, const wxSizer* wanted) -> bool {
                if (in == wanted)
                    return true;
                for (const wxSizerItem* child : in->GetChildren())
                    if (child->GetSizer() && self(self, child->GetSizer(), wanted))
                        return true;
                return false;
            };
            const auto rowLabel = [&](auto&& self, wxSizer* in) -> void {
                for (wxSizerItem* child : in->GetChildren()) {
                    if (!child->GetSizer() || !holds(holds, child->GetSizer(), sizer)) {
                        if (child->GetWindow() != control)
                            continue;
                    }
                    auto* table = dynamic_cast<wxGridBagSizer*>(in);
                    auto* cell = dynamic_cast<wxGBSizerItem*>(child);
                    if (table && cell && cell->GetPos().GetCol() > 0) {
                        const wxGBSizerItem* first = table->FindItemAtPosition(wxGBPosition(cell->GetPos().GetRow(), 0));
                        if (first && first->GetWindow())
                            name = LabelText(first->GetWindow());
                        else if (first && first->GetSizer())
                            // The text nearest the fields (a switch may stand before it).
                            for (const wxSizerItem* part : first->GetSizer()->GetChildren())
                                if (const wxString text = LabelText(part->GetWindow()); !text.empty())
                                    name = text;
                    } else if (child->GetSizer() && child->GetSizer() != sizer)
                        self(self, child->GetSizer());
                    return;
                }
            };
            rowLabel(rowLabel, root);
            if (IsUnitText(name))
                name.clear();
        }
    if (name.empty())
        return gui_utils::Translate("This field");
    const wxString unit = LabelText(after);
    if (IsUnitText(unit))
        return name + " " + unit;
    if (!unitBefore.empty())
        return name + " " + unitBefore;
    return ownUnit.empty() ? name : name + " " + ownUnit;
}

void Validator::ReportRefusal(const wxString& message) const
{
    wxWindow* control = GetWindow();
    if (!control)
        return;
    wxWindow* top = wxGetTopLevelParent(control);
    const wxString caption = gui_utils::Translate("Input refused");
    // Shown after the current event: a box opened inside a focus change confuses the toolkit's
    // focus handling. A control destroyed meanwhile takes its queued call with it.
    control->CallAfter([message, caption, top] {
        gui_utils::GuardHandler("Validator::ReportRefusal", [&] {
            gui_utils::ShowMessage(message, caption, wxOK | wxICON_WARNING, top);
        });
    });
}

void Validator::SetStatusBar(wxStatusBar* statusBar)
{
    if (statusBar)
        m_statusBar = statusBar;
}

wxString Validator::GetControlValue() const
{
    auto* text = wxDynamicCast(GetWindow(), wxTextCtrl);
    return text ? text->GetValue() : wxString();
}

void Validator::SetControlValue(const wxString& value) const
{
    auto* text = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!text)
        return;
    text->ChangeValue(value);
    // The field now shows the stored value: it holds no edit of the user's any more. Left
    // marked, a later focus change would take the shown (rounded, possibly other-unit) text back
    // as if typed.
    text->DiscardEdits();
    text->Refresh();
    // Under a frozen window the thaw paints the field; painting now would paint the window
    // around it as well, while its pages may still be waiting for their sizes.
    if (LaidOut(text) && !text->IsFrozen())
        text->Update();
}

void Validator::SetControlBackgroundColor(const wxColour& colour) const
{
    if (GetWindow())
        GetWindow()->SetBackgroundColour(colour);
}

bool Validator::IsControlEmpty() const
{
    if (!GetWindow())
        return true;
    wxString text = GetControlValue();
    return text.Strip(wxString::both).empty();
}

bool Validator::IsControlModified() const
{
    auto* text = wxDynamicCast(GetWindow(), wxTextCtrl);
    return text && text->IsModified();
}

void Validator::SetStatusbarText(const wxString& text, int field) const
{
    if (!m_statusBar || field < 0 || field >= m_statusBar->GetFieldsCount())
        return;
    // A field of fixed width widens to a limit longer than it was made for ("Max: 100000000"),
    // which it would otherwise show cut.
    const int width = m_statusBar->GetStatusWidth(field);
    const int needed = m_statusBar->GetTextExtent(text).x + 4 * m_statusBar->GetBorderX() + 12;
    if (width > 0 && needed > width) {
        std::vector<int> widths(static_cast<std::size_t>(m_statusBar->GetFieldsCount()));
        for (int i = 0; i < m_statusBar->GetFieldsCount(); ++i)
            widths[static_cast<std::size_t>(i)] = i == field ? needed : m_statusBar->GetStatusWidth(i);
        m_statusBar->SetStatusWidths(static_cast<int>(widths.size()), widths.data());
    }
    m_statusBar->SetStatusText(text, field);
}

void Validator::OnChar(wxKeyEvent& event)
{
    bool allowed = true;
    gui_utils::GuardHandler("Validator::OnChar", [&] { allowed = IsAllowedKey(event.GetKeyCode()); });
    if (allowed) {
        event.Skip();
        return;
    }
    if (!wxValidator::IsSilent())
        wxBell();
}

void Validator::OnFocusGot(wxFocusEvent& event)
{
    gui_utils::GuardHandler("Validator::OnFocusGot", [&] { UpdateStatusbar(); });
    event.Skip();
}

void Validator::OnFocusLost(wxFocusEvent& event)
{
    gui_utils::GuardHandler("Validator::OnFocusLost", [&] {
        wxWindow* control = GetWindow();
        // A refused text is not passed on: the page sees no edit and calculates nothing.
        if (control && IsControlModified() && TakeInput()) {
            wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
            enter.SetEventObject(control);
            enter.SetExtraLong(kEnterOnFocusLoss);
            control->GetEventHandler()->ProcessEvent(enter);
        }
        if (m_statusBar)
            for (int i = 0; i < m_statusBar->GetFieldsCount(); ++i)
                m_statusBar->SetStatusText(wxString(), i);
    });
    event.Skip();
}

void Validator::OnTextChanged(wxCommandEvent& event)
{
    event.Skip();
}

void Validator::OnTextEnter(wxCommandEvent& event)
{
    // Enter in a field: the page acts on it only when the text would be accepted. The page
    // takes the value itself (it may compare it with the one it holds), so only the check runs.
    bool accepted = true;
    gui_utils::GuardHandler("Validator::OnTextEnter", [&] {
        if (GetWindow() && IsControlModified()) {
            m_refused = false;
            accepted = CheckTypedText();
        }
    });
    if (accepted)
        event.Skip();
}

bool AcceptTypedText(wxWindow* control)
{
    auto* field = wxDynamicCast(control, wxTextCtrl);
    auto* validator = control ? dynamic_cast<Validator*>(control->GetValidator()) : nullptr;
    if (!field || !validator || !field->IsModified())
        return true;
    return validator->CheckTypedText();
}

// --- NumericValidator --------------------------------------------------------------------

const wxColour& NumericValidator::BelowMinimumColour()
{
    static const wxColour colour(128, 192, 255);
    return colour;
}

const wxColour& NumericValidator::AboveMaximumColour()
{
    static const wxColour colour(255, 160, 144);
    return colour;
}

NumericValidator::NumericValidator() : NumericValidator(Significant, 0) {}

NumericValidator::NumericValidator(VtTextCtrlFormat format, int flags)
    : Validator(flags), m_format(format), m_belowMinColour(BelowMinimumColour()),
      m_aboveMaxColour(AboveMaximumColour())
{
}

bool NumericValidator::TakesEmptyText() const
{
    // An empty text stands for the undefined value only where the field shows that value as
    // empty (a share a page empties when it no longer applies, a value not yet given); anywhere
    // else it is no number and refused, so that clearing a field never stores a value nobody
    // typed.
    return !HasFlag(EmptyRefused) && (HasFlag(EmptyTaken) || IsUndefinedShownEmpty());
}

bool NumericValidator::ParseControlValue()
{
    if (IsControlEmpty()) {
        SetValueToUndef();
        return true;
    }
    return ConvertStringToValue();
}

void NumericValidator::DoTransferFromWindow()
{
    if (IsControlEmpty() && !TakesEmptyText()) {
        Refuse(false);
        return;
    }
    KeepValue();
    if (IsControlEmpty()) {
        ParseControlValue();
        ApplyValueLimits();
        return;
    }
    const bool number = ParseControlValue();
    const bool outside = number && IsTypedValueOutside();
    if (number && outside && HasFlag(ClampTyped))
        TakeViolatedLimit();
    if (number && (!outside || HasFlag(ClampTyped) || HasFlag(MarkTyped))) {
        ApplyValueLimits();
        return;
    }
    RestoreKeptValue();
    Refuse(number);
}

void NumericValidator::TakeViolatedLimit()
{
    if (IsMinimumLimitViolated())
        SetValueToMinimum();
    else if (IsMaximumLimitedViolated())
        SetValueToMaximum();
}

bool NumericValidator::CheckTypedText()
{
    if (IsControlEmpty() && !TakesEmptyText()) {
        Refuse(false);
        return false;
    }
    if (IsControlEmpty())
        return true;
    KeepValue();
    const bool number = ParseControlValue();
    const bool outside = number && IsTypedValueOutside();
    RestoreKeptValue();
    if (number && (!outside || HasFlag(ClampTyped) || HasFlag(MarkTyped)))
        return true;
    Refuse(number);
    return false;
}

void NumericValidator::Refuse(bool number)
{
    // The last valid value stays and is shown again.
    wxString typed = GetControlValue();
    typed.Trim(true).Trim(false);
    DoTransferToWindow();
    SetRefused(true);
    const wxString range = DescribeRange();
    const wxString kept = (HasFlag(ZeroAsEmpty) && IsValueZero()) ? wxString("0") : DoFormatValueAsString(0);
    wxString message;
    if (!number && range.empty())
        message = gui_utils::FormatTranslated("%s: \"%s\" is not a number. The field keeps %s.",
                                              {GetFieldName(), typed, kept});
    else if (!number)
        message = gui_utils::FormatTranslated("%s: \"%s\" is not a number. Enter a number %s; the field keeps %s.",
                                              {GetFieldName(), typed, range, kept});
    else
        message = gui_utils::FormatTranslated("%s: %s is outside the range. Enter a number %s; the field keeps %s.",
                                              {GetFieldName(), typed, range, kept});
    ReportRefusal(message);
}

bool NumericValidator::IsOutsideLimits()
{
    return IsMinimumLimitViolated() || IsMaximumLimitedViolated();
}

bool NumericValidator::IsMinimumLimitViolated()
{
    return (HasFlag(MinCheck) && IsValueLesserMininum()) || (HasFlag(MinCheckInclusive) && IsValueLesserOrEqualMininum());
}

bool NumericValidator::IsMaximumLimitedViolated()
{
    return (HasFlag(MaxCheck) && IsValueGreaterMaximum()) || (HasFlag(MaxCheckInclusive) && IsValueGreaterOrEqualMaximum());
}

bool NumericValidator::IsOutside(double value, double minimum, double maximum) const
{
    return (HasFlag(MinCheck) && value < minimum) || (HasFlag(MinCheckInclusive) && value <= minimum) ||
           (HasFlag(MaxCheck) && value > maximum) || (HasFlag(MaxCheckInclusive) && value >= maximum);
}

wxString NumericValidator::DescribeRange() const
{
    const bool atLeast = HasFlag(MinCheck);
    const bool above = !atLeast && HasFlag(MinCheckInclusive);
    const bool atMost = HasFlag(MaxCheck);
    const bool below = !atMost && HasFlag(MaxCheckInclusive);
    const wxString lo = FormatMinValueAsString();
    const wxString hi = FormatMaxValueAsString();
    if (atLeast && atMost)
        return gui_utils::FormatTranslated("from %s to %s", {lo, hi});
    wxString lower;
    if (atLeast)
        lower = gui_utils::FormatTranslated("of at least %s", {lo});
    else if (above)
        lower = gui_utils::FormatTranslated("above %s", {lo});
    wxString upper;
    if (atMost)
        upper = gui_utils::FormatTranslated("of at most %s", {hi});
    else if (below)
        upper = gui_utils::FormatTranslated("below %s", {hi});
    if (!lower.empty() && !upper.empty())
        return gui_utils::FormatTranslated("%s and %s", {lower, upper});
    return lower.empty() ? upper : lower;
}

void NumericValidator::DoTransferToWindow()
{
    if (!IsValueNumeric()) {
        SetControlValue(wxString());
        return;
    }
    ApplyValueLimits();
    SetControlValue(FormatValueAsString(0));
}

wxString NumericValidator::FormatValueAsString(int extraDigits) const
{
    if (HasFlag(ZeroAsEmpty) && IsValueZero())
        return wxString();
    return DoFormatValueAsString(extraDigits);
}

void NumericValidator::UpdateStatusbar() const
{
    UpdateStatusBarMin();
    UpdateStatusBarMax();
    UpdateStatusBarPreciseValue();
}

// A field that names one limit only leaves no other field's limit standing beside it.
void NumericValidator::UpdateStatusBarMin() const
{
    if (HasFlag(MinCheck) || HasFlag(MinCheckInclusive))
        SetStatusbarText("Min: " + FormatMinValueAsString(), 0);
    else if (HasFlag(MaxCheck) || HasFlag(MaxCheckInclusive))
        SetStatusbarText(wxString(), 0);
}

void NumericValidator::UpdateStatusBarMax() const
{
    if (HasFlag(MaxCheck) || HasFlag(MaxCheckInclusive))
        SetStatusbarText("Max: " + FormatMaxValueAsString(), 1);
    else if (HasFlag(MinCheck) || HasFlag(MinCheckInclusive))
        SetStatusbarText(wxString(), 1);
}

void NumericValidator::UpdateStatusBarPreciseValue() const
{
    if (HasFlag(PreciseValueInStatusBar))
        SetStatusbarText(gui_utils::Translate("Value") + ": " + FormatValueAsString(2), 2);
}

bool NumericValidator::IsAllowedKey(int) const
{
    // Every key reaches the field: the whole text decides when it is taken. Dropping the keys
    // that cannot stand in a number would turn a typed "3 m3/h" into 33 and "abc" into an empty
    // field, numbers nobody typed, taken without a word.
    return true;
}

void NumericValidator::CheckLimits()
{
    ClearRangeFlag();
    CheckMinimumLimit();
    // Checked second, so that a value outside both limits ends marked (or clamped) at the maximum.
    CheckMaximumLimit();
}

void NumericValidator::CheckMinimumLimit()
{
    if (IsMinimumLimitViolated())
        HandleMinimumLimitViolation();
}

void NumericValidator::CheckMaximumLimit()
{
    if (IsMaximumLimitedViolated())
        HandleMaximumLimitViolation();
}

void NumericValidator::HandleMinimumLimitViolation()
{
    if (HasFlag(Clamp))
        SetValueToMinimum();
    else
        SetRangeFlagLessThanMin();
}

void NumericValidator::HandleMaximumLimitViolation()
{
    if (HasFlag(Clamp))
        SetValueToMaximum();
    else
        SetRangeFlagGreaterThanMax();
}

void NumericValidator::ApplyValueLimits()
{
    CheckLimits();
    SetControlBackGroundColorFromRangeFlag();
}

void NumericValidator::SetControlBackGroundColorFromRangeFlag() const
{
    if (m_rangeFlag == 1)
        SetControlBackgroundColor(GetMaxLimitColor());
    else if (m_rangeFlag == -1)
        SetControlBackgroundColor(GetMinLimitColor());
    else
        SetControlBackgroundColor(GetDefaultColor());
}

wxString NumericValidator::FormatNumber(double value, int digits) const
{
    char dec = gui_utils::GetDecimalSeparator();
    char grp = gui_utils::GetGroupSeparator();
    const NumberConverter& conv =
        HasFlag(Grouping) ? NumberConverter::GetGroupingInstance(dec, grp) : NumberConverter::GetInstance(dec, grp);
    if (digits < 0)
        digits = 0;
    switch (m_format) {
    case Fixed:
        return wxString::FromUTF8(conv.FormatFixed(value, digits, HasFlag(TrimZeros)));
    case Scientific:
        return wxString::FromUTF8(conv.FormatScientific(value, digits));
    case Significant:
    default:
        return wxString::FromUTF8(conv.FormatSignificantDigits(value, digits));
    }
}

bool NumericValidator::ParseNumber(const wxString& text, double& value)
{
    const NumberConverter& conv =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return conv.TryParseTypedDouble(text.ToStdString(wxConvUTF8), value);
}

namespace {
// A limit as the user reads it in messages and the status bar: 7 significant digits for a field
// of fewer than 6, else one more than the field shows, never grouped; the minimum rounded up
// and the maximum rounded down, so that every number between the shown limits is taken.
wxString FormatLimit(double limit, bool isMaximum, int precision)
{
    const NumberConverter conv(false, gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    const int kDigits = precision < 6 ? 7 : precision + 1;
    if (std::isfinite(limit) && limit != 0.0) {
        const int e = static_cast<int>(std::floor(std::log10(std::fabs(limit))));
        const int decimals = std::max(0, kDigits - 1 - e);
        if (decimals <= 12) {
            const double scale = std::pow(10.0, decimals);
            // A limit already at the shown digits (1.5 scaled to 150000.00000001) stays itself.
            const double scaled = limit * scale;
            double rounded = std::round(scaled);
            if (std::fabs(scaled - rounded) > std::max(1e-6, 1e-13 * std::fabs(scaled)))
                rounded = isMaximum ? std::floor(scaled) : std::ceil(scaled);
            limit = rounded / scale;
        }
    }
    return wxString::FromUTF8(conv.FormatSignificantDigits(limit, kDigits));
}

double RoundUp(double v, int precision)
{
    double scale = std::pow(10.0, precision);
    return std::ceil(v * scale) / scale;
}
} // namespace

// --- DoubleValidator ---------------------------------------------------------------------

DoubleValidator::DoubleValidator(double* value, VtTextCtrlFormat format, int precision, int flags, double minimum,
                                 double maximum, double undefinedValue)
    : NumericValidator(format, flags), m_value(value), m_precision(precision), m_min(minimum), m_max(maximum),
      m_undefined(undefinedValue)
{
}

DoubleValidator::DoubleValidator() = default;

bool DoubleValidator::ConvertStringToValue()
{
    if (!m_value)
        return false;
    double parsed = 0.0;
    if (!ParseNumber(GetControlValue(), parsed) || !std::isfinite(parsed))
        return false;
    *m_value = parsed;
    return true;
}

wxString DoubleValidator::DoFormatValueAsString(int extraDigits) const
{
    return FormatNumber(GetValue(), m_precision + extraDigits);
}

void DoubleValidator::SetValueToUndef()
{
    if (m_value)
        *m_value = m_undefined;
}

bool DoubleValidator::IsUndefinedShownEmpty() const
{
    return !std::isfinite(m_undefined) || (HasFlag(ZeroAsEmpty) && std::fabs(m_undefined) <= 1e-99);
}

bool DoubleValidator::IsValueNumeric()
{
    return m_value && std::isfinite(*m_value);
}

double DoubleValidator::GetRoundedValue() const
{
    return RoundUp(GetValue(), m_precision);
}

bool DoubleValidator::IsValueLesserMininum() { return GetRoundedValue() < m_min; }
bool DoubleValidator::IsValueLesserOrEqualMininum() { return GetRoundedValue() <= m_min; }
bool DoubleValidator::IsValueGreaterMaximum() { return GetRoundedValue() > m_max; }
bool DoubleValidator::IsValueGreaterOrEqualMaximum() { return GetRoundedValue() >= m_max; }

void DoubleValidator::SetValueToMinimum()
{
    if (m_value)
        *m_value = m_min;
}

void DoubleValidator::SetValueToMaximum()
{
    if (m_value)
        *m_value = m_max;
}

bool DoubleValidator::IsValueZero() const
{
    return !m_value || std::fabs(*m_value) <= 1e-99;
}

wxString DoubleValidator::FormatMinValueAsString() const { return FormatLimit(m_min, false, m_precision); }
wxString DoubleValidator::FormatMaxValueAsString() const { return FormatLimit(m_max, true, m_precision); }

// --- IntegerValidator --------------------------------------------------------------------

IntegerValidator::IntegerValidator(long* value, VtTextCtrlFormat format, int flags, long minimum, long maximum,
                                   long undefinedValue)
    : NumericValidator(format, flags), m_value(value), m_min(minimum), m_max(maximum), m_undefined(undefinedValue)
{
}

IntegerValidator::IntegerValidator() = default;

bool IntegerValidator::ConvertStringToValue()
{
    if (!m_value)
        return false;
    wxString text = GetControlValue();
    text.Trim(true).Trim(false);
    long parsed = 0;
    if (text.ToLong(&parsed, 10)) {
        if (parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max())
            return false;
        *m_value = parsed;
        return true;
    }
    // Written as a decimal or with an exponent: the whole part, when it fits 32 bits.
    double number = 0.0;
    if (!ParseNumber(text, number) || !std::isfinite(number))
        return false;
    number = std::trunc(number);
    if (number < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        number > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    *m_value = static_cast<long>(number);
    return true;
}

wxString IntegerValidator::DoFormatValueAsString(int) const
{
    return wxString::Format("%ld", m_value ? *m_value : 0L);
}

void IntegerValidator::SetValueToUndef()
{
    if (m_value)
        *m_value = m_undefined;
}

void IntegerValidator::SetValueToMinimum()
{
    if (m_value)
        *m_value = m_min;
}

void IntegerValidator::SetValueToMaximum()
{
    if (m_value)
        *m_value = m_max;
}

wxString IntegerValidator::FormatMinValueAsString() const { return wxString::Format("%ld", m_min); }
wxString IntegerValidator::FormatMaxValueAsString() const { return wxString::Format("%ld", m_max); }

// --- TemperatureValidator ----------------------------------------------------------------

TemperatureValidator::TemperatureValidator(Temperature* value, VtTextCtrlFormat format, int precision, int flags,
                                           Temperature minimum, Temperature maximum, Temperature undefinedValue)
    : NumericValidator(format, flags), m_value(value), m_precision(precision), m_min(minimum), m_max(maximum),
      m_undefined(undefinedValue)
{
}

TemperatureValidator::TemperatureValidator() = default;

bool TemperatureValidator::ConvertStringToValue()
{
    if (!m_value)
        return false;
    double parsed = 0.0;
    if (!ParseNumber(GetControlValue(), parsed) || !std::isfinite(parsed))
        return false;
    m_value->value = parsed;
    return true;
}

wxString TemperatureValidator::DoFormatValueAsString(int extraDigits) const
{
    return FormatNumber(GetValue().value, m_precision + extraDigits);
}

void TemperatureValidator::SetValueToUndef()
{
    if (m_value)
        *m_value = m_undefined;
}

bool TemperatureValidator::IsUndefinedShownEmpty() const
{
    return !std::isfinite(m_undefined.value) || (HasFlag(ZeroAsEmpty) && std::fabs(m_undefined.value) <= 1e-99);
}

bool TemperatureValidator::IsValueNumeric()
{
    return m_value && std::isfinite(m_value->value);
}

double TemperatureValidator::GetRoundedValue() const
{
    return RoundUp(GetValue().value, m_precision);
}

void TemperatureValidator::SetValueToMinimum()
{
    if (m_value)
        *m_value = m_min.ConvertTo(m_value->unit);
}

void TemperatureValidator::SetValueToMaximum()
{
    if (m_value)
        *m_value = m_max.ConvertTo(m_value->unit);
}

bool TemperatureValidator::IsValueZero() const
{
    return !m_value || std::fabs(m_value->value) <= 1e-99;
}

wxString TemperatureValidator::FormatMinValueAsString() const { return FormatLimit(m_min.value, false, m_precision); }
wxString TemperatureValidator::FormatMaxValueAsString() const { return FormatLimit(m_max.value, true, m_precision); }

// --- TextEnterValidator ------------------------------------------------------------------

TextEnterValidator::TextEnterValidator(wxString* value) : m_value(value) {}

TextEnterValidator::TextEnterValidator() = default;

void TextEnterValidator::DoTransferFromWindow()
{
    if (m_value)
        *m_value = GetControlValue();
}

void TextEnterValidator::DoTransferToWindow()
{
    if (m_value)
        SetControlValue(*m_value);
}
