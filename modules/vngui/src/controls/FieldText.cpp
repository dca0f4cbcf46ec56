#include <vngui/controls/FieldText.h>

#include <vncore/NumberConverter.h>
#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/KeptLook.h>
#include <vngui/app/WindowTeardown.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <vngui/controls/LabelWrap.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/choice.h>
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace field_text {

bool IsNumberText(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return true;
    double value = 0.0;
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    return converter.TryParseTypedDouble(trimmed.utf8_string(), value);
}

bool ParseTypedNumber(const wxString& text, double& value)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    const NumberConverter& converter =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    double parsed = 0.0;
    if (!converter.TryParseTypedDouble(trimmed.utf8_string(), parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

void ReportNotANumber(wxWindow* field, const wxString& name, const wxString& typed, const wxString& kept)
{
    if (!field)
        return;
    wxString text = typed;
    text.Trim(true).Trim(false);
    const wxString message =
        gui_utils::FormatTranslated("%s: \"%s\" is not a number. The field keeps %s.", {name, text, kept});
    const wxString caption = gui_utils::Translate("Input refused");
    wxWindow* top = wxGetTopLevelParent(field);
    field->CallAfter([message, caption, top] {
        gui_utils::GuardHandler("field_text::ReportNotANumber",
                                [&] { gui_utils::ShowMessage(message, caption, wxOK | wxICON_WARNING, top); });
    });
}

wxString UnitLabel(const Project& project, const char* quantity)
{
    try {
        const std::string unit =
            UnitSystemManager::GetUnit(std::string(quantity), project.GetUnitSystemDisplay().utf8_string(), true);
        if (!unit.empty())
            return wxString::FromUTF8(unit);
    } catch (const std::exception&) {
        // A unit system the tables do not hold has no unit to show either.
    }
    return wxString();
}

long MeasuredOnceStyle(long style)
{
    return style | wxST_NO_AUTORESIZE;
}

void EndMeasuredOnce(wxStaticText* label, long style)
{
    if (label && !(style & wxST_NO_AUTORESIZE))
        label->SetWindowStyleFlag(label->GetWindowStyleFlag() & ~wxST_NO_AUTORESIZE);
}

wxStaticText* StaticText(wxWindow* parent, int id, const wxString& text, long style)
{
    // Made without sizing itself to its text, the label takes its size once, placed in the parent,
    // at the end of its making, which is the size it would otherwise have ended with.
    auto* label = new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, MeasuredOnceStyle(style));
    EndMeasuredOnce(label, style);
    return label;
}

wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold)
{
    if (!bold)
        return StaticText(parent, wxID_STATIC, text);
    // Given before the widget exists, the bold font is what the toolkit styles and measures the
    // label in, once; set on a label already made, it would style and measure it all over again.
    auto* label = new wxStaticText;
    label->wxWindowBase::SetFont(VtStaticText::BoldFontOn(*parent));
    label->Create(parent, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, MeasuredOnceStyle(0));
    EndMeasuredOnce(label, 0);
    label->SetMinSize(wxSize(label->GetTextExtent(label->GetLabel()).x + 4, -1));
    return label;
}

void Relabel(wxStaticText* label, const wxString& text)
{
    label->SetLabel(text);
    if (label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
        label->SetMinSize(wxSize(label->GetTextExtent(label->GetLabel()).x + 4, -1));
}

void MakeBold(wxControl* box)
{
    // The room of the mark and the gap before the label, as the toolkit measured the plain box.
    const wxSize plain = box->GetBestSize();
    const int mark = plain.x - box->GetTextExtent(box->GetLabelText()).x;
    wxFont font = box->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    box->SetFont(font);
    box->SetMinSize(wxSize(mark + box->GetTextExtent(box->GetLabelText()).x, plain.y));
}

wxFont FontOn(const wxWindow& parent, const wxControl& control, bool bold, bool underlined)
{
    // What the control would take from its parent when made, else its own kind's theme font.
    // The theme's font is asked of the toolkit once per kind of control, and again after the
    // toolkit's settings changed (theme, fonts); a label's, and a group box title's, is the one
    // every label keeps.
    struct Kept {
        unsigned long readAt = 0;
        wxFont font;
    };
    static std::map<const wxClassInfo*, Kept> themeFonts;
    wxFont font = gui_utils::OwnFont(parent);
    const bool box = dynamic_cast<const wxCheckBox*>(&control) || dynamic_cast<const wxRadioButton*>(&control);
    if (!font.IsOk() && !box)
    {
        font = VtStaticText::LabelFont();
    }
    else if (!font.IsOk())
    {
        // Asked of the kind, not of the control: one not yet made has no widget to ask.
        Kept& kept = themeFonts[control.GetClassInfo()];
        if (const unsigned long now = gui_utils::SettingsGeneration(); !kept.font.IsOk() || kept.readAt != now)
        {
            if (dynamic_cast<const wxCheckBox*>(&control))
                kept.font = wxCheckBox::GetClassDefaultAttributes().font;
            else
                kept.font = wxRadioButton::GetClassDefaultAttributes().font;
            kept.readAt = now;
        }
        font = kept.font;
    }
    if (bold)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    if (underlined)
        font.SetUnderlined(true);
    return font;
}

void ShowUnderlined(wxStaticText* label)
{
    if (!label)
        return;
    wxFont font = label->GetFont();
    // Kept without the line for a moment, so that the underlined font is given anew and drawn.
    if (font.GetUnderlined())
    {
        wxFont plain = font;
        plain.SetUnderlined(false);
        label->wxWindowBase::SetFont(plain);
    }
    font.SetUnderlined(true);
    label->SetFont(font);
}

void BeginBold(wxControl* box, const wxWindow& parent)
{
    box->wxWindowBase::SetFont(FontOn(parent, *box, true, false));
}

void EndBold(wxControl* box)
{
    // Measured in the bold font already: its best size holds the mark and the bold label. Kept as
    // its least width, as MakeBold does, for RelabelBox to take the mark's room from.
    box->SetMinSize(box->GetBestSize());
}

void RelabelBox(wxControl* box, const wxString& text)
{
    // The least width holds the mark and the label before (set at creation or by MakeBold).
    const wxSize least = box->GetMinSize().x > 0 ? box->GetMinSize() : box->GetBestSize();
    const int mark = least.x - box->GetTextExtent(box->GetLabelText()).x;
    box->SetLabel(text);
    box->SetMinSize(wxSize(mark + box->GetTextExtent(box->GetLabelText()).x, least.y));
}

int TextWidth(wxWindow* parent, const wxString& text)
{
    // Measured by a text field made for it: in the font a field takes in this parent and by the
    // field's own rendering. That costs as much as a field of the page, and a page asks for the
    // same few samples field after field, so a parent keeps what was measured in it (by its font
    // of the moment) for as long as it lives.
    static std::map<const wxWindow*, std::map<wxString, int>> measured;
    const auto [kept, added] = measured.try_emplace(parent);
    if (added && parent)
        gui_utils::ForgetWhenDestroyed(*parent, [parent] { measured.erase(parent); });
    wxString key = parent ? parent->GetFont().GetNativeFontInfoDesc() : wxString();
    key << '\n' << text;
    if (const auto known = kept->second.find(key); known != kept->second.end())
        return known->second;
    wxTextCtrl probe(parent, wxID_ANY);
    const int width = probe.GetTextExtent(text).x + 16;
    probe.Hide();
    kept->second.emplace(std::move(key), width);
    return width;
}

int TextFieldWidth(wxWindow* parent, const std::vector<wxString>& texts, int least)
{
    // Each text is measured as a plain text field needs it, on a field made on the parent for the
    // measure alone: a guessed margin beside the text's extent can fall short of the toolkit's.
    int width = least;
    auto* measure = new wxTextCtrl(parent, wxID_ANY, wxString());
    for (const wxString& text : texts)
        width = std::max(width, measure->GetSizeFromTextSize(measure->GetTextExtent(text)).x);
    measure->Destroy();
    return width;
}

VtTextCtrl* InputField(wxWindow* parent, int id, int width, long extraStyle)
{
    auto* field = new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                 wxTE_PROCESS_ENTER | wxTE_RIGHT | extraStyle);
    field->SetBackgroundColour(wxColour(255, 248, 208));
    return field;
}

VtTextCtrl* ResultField(wxWindow* parent, int id, int width, long extraStyle)
{
    return new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          wxTE_READONLY | wxTE_RIGHT | wxTE_RICH | wxTE_RICH2 | extraStyle);
}

void HoldFigure(VtTextCtrl* field, const wxString& widest)
{
    if (!field)
        return;
    const int width = field->GetSizeFromTextSize(field->GetTextExtent(widest).x).x;
    if (width <= field->GetMinSize().x)
        return;
    field->SetMinSize(wxSize(width, -1));
    field->SetSize(wxSize(width, field->GetSize().y));
}

wxSize KnownSizes::For(const wxWindow* parent, const wxString& kind, const wxSize& size) const
{
    const auto known = m_sizes.find({parent, kind});
    if (known == m_sizes.end())
        return size;
    return wxSize(size.x != wxDefaultCoord ? size.x : known->second.x,
                  size.y != wxDefaultCoord ? size.y : known->second.y);
}

KnownSizes& KnownSizes::WhileParentsLive()
{
    // Kept for the whole run and never destroyed: the parents it watches may outlive statics.
    static KnownSizes& sizes = *new KnownSizes(true);
    return sizes;
}

void KnownSizes::Keep(const wxWindow* parent, const wxString& kind, const wxWindow* made)
{
    if (!made)
        return;
    // The first size kept for a parent watches for the parent's end.
    const auto first = m_sizes.lower_bound({parent, wxString()});
    const bool watched = first != m_sizes.end() && first->first.first == parent;
    if (!m_sizes.try_emplace({parent, kind}, made->GetEffectiveMinSize()).second || watched ||
        !m_forgetWithParent || !parent)
        return;
    gui_utils::ForgetWhenDestroyed(*const_cast<wxWindow*>(parent), [this, parent] { Forget(parent); });
}

void KnownSizes::Forget(const wxWindow* parent)
{
    auto it = m_sizes.lower_bound({parent, wxString()});
    while (it != m_sizes.end() && it->first.first == parent)
        it = m_sizes.erase(it);
}

void StandsAtItsKnownSize(wxChoice* choice)
{
#ifdef __WXGTK3__
    // The toolkit's calls, looked up in the toolkit the program runs on: the choice's child is the
    // cell view that shows the chosen entry, and "fit model" makes it measure all entries.
    struct Calls {
        using Child = void* (*)(void* bin);
        using Fit = void (*)(void* view, int fit);
        using Type = unsigned long (*)();
        using IsA = int (*)(void* instance, unsigned long type);
        Child child = toolkit::Find<Child>("gtk_bin_get_child");
        Fit fit = toolkit::Find<Fit>("gtk_cell_view_set_fit_model");
        Type viewType = toolkit::Find<Type>("gtk_cell_view_get_type");
        IsA isA = toolkit::Find<IsA>("g_type_check_instance_is_a");
    };
    static const Calls calls;
    if (!choice || !choice->GetHandle() || !calls.child || !calls.fit || !calls.viewType || !calls.isA)
        return;
    void* view = calls.child(choice->GetHandle());
    if (view && calls.isA(view, calls.viewType()))
        calls.fit(view, 0);
#else
    (void)choice;
#endif
}

namespace {
struct Waiting {
    size_t index = 0;
    wxString label;
    bool taken = false;
};
std::map<const wxBookCtrlBase*, Waiting>& WaitingPlaces()
{
    static std::map<const wxBookCtrlBase*, Waiting> places;
    return places;
}
} // namespace

WaitingPlace::WaitingPlace(wxBookCtrlBase* book, size_t index, const wxString& label) : m_book(book)
{
    WaitingPlaces()[book] = Waiting{index, label, false};
}

WaitingPlace::~WaitingPlace()
{
    WaitingPlaces().erase(m_book);
}

bool WaitingPlace::Taken() const
{
    const auto place = WaitingPlaces().find(m_book);
    return place != WaitingPlaces().end() && place->second.taken;
}

void WaitingPlace::Place(wxWindow* page)
{
    auto* book = page ? wxDynamicCast(page->GetParent(), wxBookCtrlBase) : nullptr;
    if (!book)
        return;
    const auto place = WaitingPlaces().find(book);
    if (place == WaitingPlaces().end() || place->second.taken)
        return;
    place->second.taken = true;
    gui_utils::KeepTheFocusOffAnEmptyPage(book, page);
    book->InsertPage(std::min(place->second.index, book->GetPageCount()), page, place->second.label, false);
}

void WaitingPlace::Leave(wxWindow* page)
{
    if (auto* book = page ? wxDynamicCast(page->GetParent(), wxBookCtrlBase) : nullptr)
        if (const int index = book->FindPage(page); index != wxNOT_FOUND)
            book->RemovePage(static_cast<size_t>(index));
}

wxStatusBar* StatusBarOf(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
        if (w->IsTopLevel()) {
            auto* frame = dynamic_cast<wxFrame*>(w);
            return frame ? frame->GetStatusBar() : nullptr;
        }
    return nullptr;
}

FreezeShown::FreezeShown(wxWindow* window)
{
    if (window && window->IsShownOnScreen()) {
        m_window = window;
        m_window->Freeze();
    }
}

FreezeShown::~FreezeShown()
{
    if (m_window)
        m_window->Thaw();
}

} // namespace field_text
