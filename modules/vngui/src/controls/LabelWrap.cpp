#include <vngui/controls/LabelWrap.h>

#include <wx/font.h>
#include <wx/stattext.h>

#include <map>
#include <tuple>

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
    // The text as shown, the width, the font's full description (empty for the theme's own
    // label font, the same for every label of a run) and the screen's scale decide the lines;
    // the texts of a run's pages are few, so the kept lines stay few too (and are forgotten
    // should they ever grow many).
    using Key = std::tuple<wxString, int, wxString, double>;
    static std::map<Key, wxString> lines;
    constexpr std::size_t kMostKept = 4096;
    Key key{label->GetLabel(), width, FontKey(*label), label->GetDPIScaleFactor()};
    if (const auto it = lines.find(key); it != lines.end()) {
        // Lines the wrapping left as they were need not be set again.
        if (it->second != std::get<0>(key))
            label->SetLabel(it->second);
        return;
    }
    label->Wrap(width);
    if (lines.size() >= kMostKept)
        lines.clear();
    lines.emplace(std::move(key), label->GetLabel());
}

} // namespace gui_utils
