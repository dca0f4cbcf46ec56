#include <vngui/controls/LabelWrap.h>

#include <wx/font.h>
#include <wx/stattext.h>

#include <map>
#include <tuple>

namespace gui_utils {

void WrapLabel(wxStaticText* label, int width)
{
    if (!label)
        return;
    // The text as shown, the width, the font's full description and the screen's scale decide
    // the lines; the texts of a run's pages are few, so the kept lines stay few too (and are
    // forgotten should they ever grow many).
    using Key = std::tuple<wxString, int, wxString, double>;
    static std::map<Key, wxString> lines;
    constexpr std::size_t kMostKept = 4096;
    Key key{label->GetLabel(), width, label->GetFont().GetNativeFontInfoDesc(), label->GetDPIScaleFactor()};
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
