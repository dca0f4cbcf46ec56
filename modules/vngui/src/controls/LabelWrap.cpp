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

} // namespace

void WrapLabel(wxStaticText* label, int width)
{
    if (!label)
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
        label->SetLabel(it->second);
        return;
    }
    label->Wrap(width);
    if (lines.size() >= kMostKept)
        lines.clear();
    lines.emplace(std::move(key), label->GetLabel());
}

} // namespace gui_utils
