/*
 * Switches off the toolkit's own line wrapping for labels in a window tree whose layout gives them
 * no width below their text's. LabelWrapCanShow judges this from style, sizer item and minimum
 * size, answering true where it cannot tell, so that wrapping stays. Without GTK 3 nothing
 * changes.
 */
#include <vngui/controls/LabelLines.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

// After the framework's headers, which tell which toolkit it runs on.
#include <vngui/app/ToolkitCall.h>

namespace field_text {

bool LabelWrapCanShow(const wxStaticText& label)
{
    if (label.HasFlag(wxST_NO_AUTORESIZE))
        return true;
    wxSizer* sizer = label.GetContainingSizer();
    if (!sizer)
        return true;
    wxSizerItem* item = sizer->GetItem(const_cast<wxStaticText*>(&label));
    if (!item)
        return true;
    if (item->GetFlag() & (wxEXPAND | wxSHAPED))
        return true;
    // Proportion shares out width only in a horizontal box; in a vertical one it stretches the
    // height.
    if (const auto* box = dynamic_cast<const wxBoxSizer*>(sizer);
        box && box->GetOrientation() == wxHORIZONTAL && item->GetProportion() > 0)
        return true;
    // A minimum of 100 against a best width of 240 leaves room to wrap; 300 does not. The unset
    // value, -1, would otherwise pass as narrower.
    const int least = label.GetMinSize().x;
    return least != wxDefaultCoord && least < label.GetBestSize().x;
}

#ifdef __WXGTK3__
namespace {
using Wraps = int (*)(void* label);
Wraps WrapsCall()
{
    static const auto wraps = toolkit::Find<Wraps>("gtk_label_get_line_wrap");
    return wraps;
}
} // namespace
#endif

bool ToolkitWraps(const wxStaticText& label)
{
#ifdef __WXGTK3__
    const Wraps wraps = WrapsCall();
    return wraps && label.GetHandle() && wraps(label.GetHandle());
#else
    (void)label;
    return false;
#endif
}

void KeepLabelsToTheirLines(wxWindow& root)
{
#ifdef __WXGTK3__
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using SetWrap = void (*)(void* label, int wrap);
    static const auto labelType = toolkit::Find<TypeOf>("gtk_label_get_type");
    static const auto isA = toolkit::Find<IsA>("g_type_check_instance_is_a");
    static const auto setWrap = toolkit::Find<SetWrap>("gtk_label_set_line_wrap");
    // If one lookup fails, all labels stay as they are.
    if (!labelType || !isA || !WrapsCall() || !setWrap)
        return;
    const auto turn = [&](wxWindow& window, const auto& self) -> void {
        if (auto* text = dynamic_cast<wxStaticText*>(&window)) {
            void* label = window.GetHandle();
            // The type check comes first because the label calls accept only a GtkLabel, which the
            // handle need not be.
            if (label && isA(label, labelType()) && ToolkitWraps(*text) && !LabelWrapCanShow(*text))
                setWrap(label, 0);
        }
        for (wxWindow* child : window.GetChildren())
            self(*child, self);
    };
    turn(root, turn);
#else
    (void)root;
#endif
}

} // namespace field_text
