#include <vngui/controls/LabelWrap.h>

#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <vngui/app/KeptLook.h>
#include <vngui/app/ToolkitCall.h>
#include <vngui/controls/VtStaticText.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace gui_utils {

namespace {

// The font set on a window (by the program or inherited from a parent that has one): invalid
// where the window shows the theme's font. Asking the window itself for its font asks the
// theme each time it has none of its own, which costs more than the wrapping it would save.
struct OwnFontOf : wxWindow {
    static const wxFont& Get(const wxWindowBase& window)
    {
        static constexpr wxFont wxWindowBase::*font = &OwnFontOf::m_font;
        return window.*font;
    }
};

wxString FontKey(const wxStaticText& label)
{
    const wxFont& own = OwnFontOf::Get(label);
    return own.IsOk() ? own.GetNativeFontInfoDesc() : wxString();
}

// Whether the toolkit's wrapping would hand the label its text back as it is: it breaks only a
// line at least as wide as the width, and the label's own best width is its widest line in its
// own font. The label already knows that width (and keeps it for its sizer), where the wrapping
// would open a device context on it to measure the text again. A small margin covers the
// rounding of the two measures; a mnemonic's '&' is measured by the wrapping but not shown, so
// such a text is left to the wrapping. Only the theme's own font measures the same both ways: in
// a font set on the label (bold, larger) the wrapping measures the text several pixels wider
// than the label's best width.
bool FitsAsItIs(wxStaticText& label, int width)
{
    constexpr int kRoundingMargin = 2;
    if (width < 0 || OwnFontOf::Get(label).IsOk())
        return false;
    if (label.GetLabel().find('&') != wxString::npos)
        return false;
    return label.GetBestSize().x + kRoundingMargin < width;
}

// Whether the toolkit widget of a window has its drawing surface yet: the toolkit's wrapping
// measures on that surface where there is one and on an off-screen one where there is none.
bool HasDrawingSurface(wxWindow& window)
{
    using GetWindow = void* (*)(void*);
    static const auto getWindow = toolkit::Find<GetWindow>("gtk_widget_get_window");
    return getWindow && window.GetHandle() && getWindow(window.GetHandle());
}

// Measuring contexts kept for the labels being wrapped: opening a context on each label to break
// its text costs most of the breaking. A label already on the screen is measured on its window's
// surface: a context kept on its top-level window measures on the same screen, so it gives the
// same widths once it holds the label's font (it is dropped with its window). A label not yet
// on the screen is measured off-screen, as the toolkit then measures it, by one kept off-screen
// context.
class KeptMeasure {
public:
    wxDC* For(wxStaticText& label)
    {
        if (!HasDrawingSurface(label))
            return WithFont(OffScreen(), offScreenFont_, label);
        wxWindow* top = wxGetTopLevelParent(&label);
        if (!top || !HasDrawingSurface(*top))
            return nullptr;
        if (top != top_) {
            Drop();
            onScreen_ = std::make_unique<wxClientDC>(top);
            top_ = top;
            top_->Bind(wxEVT_DESTROY, &KeptMeasure::OnDestroy, this);
        }
        return WithFont(*onScreen_, onScreenFont_, label);
    }

private:
    // The font the label shows, as the toolkit's context takes it. A label with no font of its
    // own shows the toolkit's label font, the same for every label (a size variant other than the
    // normal one is a font of the label's own); asking the label for it would ask the theme
    // through the label's widget each time.
    static wxFont FontOf(wxStaticText& label)
    {
        const wxFont& own = OwnFontOf::Get(label);
        return own.IsOk() ? own : VtStaticText::LabelFont();
    }

    wxDC* WithFont(wxDC& dc, wxFont& kept, wxStaticText& label)
    {
        const wxFont font = FontOf(label);
        // Fonts sharing their data are the same font; comparing them otherwise compares their
        // whole descriptions.
        if (!kept.IsOk() || (font.GetRefData() != kept.GetRefData() && font != kept)) {
            dc.SetFont(font);
            kept = font;
        }
        return &dc;
    }

    wxDC& OffScreen()
    {
        if (!offScreen_)
            offScreen_ = std::make_unique<wxGCDC>(wxGraphicsContext::Create());
        return *offScreen_;
    }

    void OnDestroy(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == top_)
            Drop();
    }

    void Drop()
    {
        if (top_)
            top_->Unbind(wxEVT_DESTROY, &KeptMeasure::OnDestroy, this);
        onScreen_.reset();
        top_ = nullptr;
        onScreenFont_ = wxFont();
    }

    wxWindow* top_ = nullptr;
    std::unique_ptr<wxClientDC> onScreen_;
    wxFont onScreenFont_;
    std::unique_ptr<wxGCDC> offScreen_;
    wxFont offScreenFont_;
};

// The toolkit's breaking, step for step: each line of the text is measured character by
// character; where a line reaches the width it is broken at the last space at or before the
// first character that reaches it, and a line without such a space is kept whole.
wxString BrokenLines(const wxString& text, int width, const wxDC& dc)
{
    wxString out;
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        wxString line = *it;
        if (it != lines.begin())
            out += '\n';
        if (width < 0) {
            out += line;
            continue;
        }
        for (bool newLine = false; !line.empty(); newLine = true) {
            if (newLine)
                out += '\n';
            wxArrayInt widths;
            dc.GetPartialTextExtents(line, widths);
            const std::size_t end = std::lower_bound(widths.begin(), widths.end(), width) - widths.begin();
            if (end == line.length()) {
                out += line;
                break;
            }
            const std::size_t space = line.rfind(' ', end);
            if (space == wxString::npos) {
                out += line;
                break;
            }
            out += line.substr(0, space);
            line = line.substr(space + 1);
        }
    }
    return out;
}

KeptMeasure& Measure()
{
    // Kept for the whole run and never destroyed: the toolkit is gone by the time statics are.
    static KeptMeasure& measure = *new KeptMeasure;
    return measure;
}

void Break(wxStaticText& label, int width)
{
    if (const wxDC* dc = Measure().For(label))
        label.SetLabel(BrokenLines(label.GetLabel(), width, *dc));
    else
        label.Wrap(width);
}

// The text as shown, the width, the font's full description (empty for the toolkit's label
// font, the same for every label while the toolkit's settings stand), the screen's scale and the
// toolkit's settings (the label font and how text is drawn follow them) decide the lines; the
// texts of a run's pages are few, so the kept lines stay few too (and are forgotten should they
// ever grow many).
using LinesKey = std::tuple<wxString, int, wxString, double, unsigned long>;

std::map<LinesKey, wxString>& KeptLines()
{
    static std::map<LinesKey, wxString> lines;
    return lines;
}

void Keep(LinesKey key, const wxString& lines)
{
    constexpr std::size_t kMostKept = 4096;
    if (KeptLines().size() >= kMostKept)
        KeptLines().clear();
    KeptLines().emplace(std::move(key), lines);
}

} // namespace

const wxFont& OwnFont(const wxWindowBase& window)
{
    return OwnFontOf::Get(window);
}

void WrapLabel(wxStaticText* label, int width)
{
    if (!label)
        return;
    if (FitsAsItIs(*label, width))
        return;
    LinesKey key{label->GetLabel(), width, FontKey(*label), label->GetDPIScaleFactor(), SettingsGeneration()};
    if (const auto it = KeptLines().find(key); it != KeptLines().end()) {
        // Lines the wrapping left as they were need not be set again.
        if (it->second != std::get<0>(key))
            label->SetLabel(it->second);
        return;
    }
    Break(*label, width);
    Keep(std::move(key), label->GetLabel());
}

wxString WrappedText(wxStaticText& label, const wxString& text, int width)
{
    LinesKey key{text, width, FontKey(label), label.GetDPIScaleFactor(), SettingsGeneration()};
    if (const auto it = KeptLines().find(key); it != KeptLines().end())
        return it->second;
    wxString lines;
    if (const wxDC* dc = Measure().For(label)) {
        lines = BrokenLines(text, width, *dc);
    } else {
        label.SetLabel(text);
        label.Wrap(width);
        lines = label.GetLabel();
    }
    Keep(std::move(key), lines);
    return lines;
}

} // namespace gui_utils
