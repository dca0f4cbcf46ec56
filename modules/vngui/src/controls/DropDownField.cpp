#include <vngui/controls/DropDownField.h>

#include <wx/choice.h>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

namespace drop_down {

#ifdef __WXGTK3__
namespace {

// The toolkit's calls, looked up once: the program is not built against the toolkit's own headers.
struct FieldCalls {
    using Child = void* (*)(void* bin);
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using SetFit = void (*)(void* view, int fit);
    using GetFit = int (*)(void* view);
    using GetRow = void* (*)(void* view);
    using SetRow = void (*)(void* view, void* path);
    using NewPath = void* (*)(int* indices, unsigned long length);
    using FreePath = void (*)(void* path);
    using SetRequest = void (*)(void* widget, int width, int height);
    using Preferred = void (*)(void* widget, int* minimum, int* natural);
    Child child = toolkit::Find<Child>("gtk_bin_get_child");
    TypeOf viewType = toolkit::Find<TypeOf>("gtk_cell_view_get_type");
    TypeOf binType = toolkit::Find<TypeOf>("gtk_bin_get_type");
    IsA isA = toolkit::Find<IsA>("g_type_check_instance_is_a");
    SetFit setFit = toolkit::Find<SetFit>("gtk_cell_view_set_fit_model");
    GetFit getFit = toolkit::Find<GetFit>("gtk_cell_view_get_fit_model");
    GetRow getRow = toolkit::Find<GetRow>("gtk_cell_view_get_displayed_row");
    SetRow setRow = toolkit::Find<SetRow>("gtk_cell_view_set_displayed_row");
    NewPath newPath = toolkit::Find<NewPath>("gtk_tree_path_new_from_indicesv");
    FreePath freePath = toolkit::Find<FreePath>("gtk_tree_path_free");
    SetRequest setRequest = toolkit::Find<SetRequest>("gtk_widget_set_size_request");
    Preferred width = toolkit::Find<Preferred>("gtk_widget_get_preferred_width");
    Preferred height = toolkit::Find<Preferred>("gtk_widget_get_preferred_height");
    bool Ok() const
    {
        return child && viewType && binType && isA && setFit && getFit && getRow && setRow && newPath && freePath &&
               setRequest && width && height;
    }
};
const FieldCalls& Calls()
{
    static const FieldCalls calls;
    return calls;
}

// The choice's field: the view of its chosen entry within the drop-down's button.
void* FieldOf(wxChoice* choice)
{
    const FieldCalls& calls = Calls();
    void* combo = choice && calls.Ok() ? choice->GetHandle() : nullptr;
    if (!combo || !calls.isA(combo, calls.binType()))
        return nullptr;
    void* view = calls.child(combo);
    return view && calls.isA(view, calls.viewType()) ? view : nullptr;
}

} // namespace

bool SizeFieldByEntry(wxChoice* choice, unsigned widest)
{
    void* view = FieldOf(choice);
    if (!view || widest >= choice->GetCount())
    {
        MeasureEveryEntry(choice);
        return false;
    }
    const FieldCalls& calls = Calls();
    calls.setRequest(view, -1, -1);
    // Switching the whole measure off forgets the sizes the field has seen; when it is off already
    // (the entries were sized before), it is switched on and off again to forget them too (the old
    // texts' widths would hold the field at them). Neither measures anything.
    if (!calls.getFit(view))
        calls.setFit(view, 1);
    calls.setFit(view, 0);
    void* shown = calls.getRow(view);
    int index = static_cast<int>(widest);
    void* path = calls.newPath(&index, 1);
    calls.setRow(view, path);
    int minimum = 0;
    int width = 0;
    int height = 0;
    calls.width(view, &minimum, &width);
    calls.height(view, &minimum, &height);
    calls.setRow(view, shown);
    calls.freePath(path);
    if (shown)
        calls.freePath(shown);
    calls.setRequest(view, width, height);
    return true;
}

void MeasureEveryEntry(wxChoice* choice)
{
    if (void* view = FieldOf(choice))
    {
        Calls().setRequest(view, -1, -1);
        Calls().setFit(view, 1);
    }
}

#else

bool SizeFieldByEntry(wxChoice*, unsigned)
{
    return false;
}

void MeasureEveryEntry(wxChoice*) {}

#endif

} // namespace drop_down
