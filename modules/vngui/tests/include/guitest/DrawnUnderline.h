#pragma once
// Whether the toolkit draws a label with a line under its text. The font's underline alone only
// shapes the letters; the line is drawn for an underline among the label widget's text
// attributes.

#include <wx/stattext.h>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>

#include <gtest/gtest.h>

namespace guitest {

inline bool DrawnUnderlined(wxStaticText* label)
{
    struct Attribute {
        const int* kind; // the attribute's class, whose first member is its type
        unsigned start, end;
        int value;       // of a number attribute such as the underline
    };
    const auto attributes = toolkit::Find<void* (*)(void*)>("gtk_label_get_attributes");
    const auto underline = toolkit::Find<Attribute* (*)(int)>("pango_attr_underline_new");
    const auto release = toolkit::Find<void (*)(Attribute*)>("pango_attribute_destroy");
    const auto iterate = toolkit::Find<void* (*)(void*)>("pango_attr_list_get_iterator");
    const auto next = toolkit::Find<int (*)(void*)>("pango_attr_iterator_next");
    const auto get = toolkit::Find<Attribute* (*)(void*, int)>("pango_attr_iterator_get");
    const auto done = toolkit::Find<void (*)(void*)>("pango_attr_iterator_destroy");
    if (!label || !attributes || !underline || !release || !iterate || !next || !get || !done) {
        ADD_FAILURE() << "the label's text attributes cannot be read";
        return false;
    }
    Attribute* probe = underline(1); // a single line
    const int type = *probe->kind;
    release(probe);
    void* list = attributes(label->GetHandle());
    if (!list)
        return false;
    void* ranges = iterate(list);
    bool drawn = false;
    do {
        const Attribute* line = get(ranges, type);
        drawn = line && line->value != 0;
    } while (!drawn && next(ranges));
    done(ranges);
    return drawn;
}

} // namespace guitest
#endif
