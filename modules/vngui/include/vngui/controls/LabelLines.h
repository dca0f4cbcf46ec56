#pragma once
// Labels that keep to the lines of their text. The framework makes every label wrap at the width
// it is given, so the toolkit lays a label's text out at each width it asks about (the least, the
// natural, the height for a width) and again at the width the label gets. A label that always
// gets at least its natural width never shows that wrapping; without it, its text is laid out once.

class wxStaticText;
class wxWindow;

namespace field_text {

// Whether the label can be given less than the width its lines measure, so that its wrapping
// shows: it keeps its size whatever its text (no auto-resize), it stands outside a sizer, its
// sizer item stretches it along its width (grown, shaped, or given a share of a row), or its
// least width is set below its measured width. This holds in a window laid out at least at its
// least size, as the module pages are (they scroll where they are larger than the window gives
// them): a box sizer squeezed below its least size gives its items less than theirs.
bool LabelWrapCanShow(const wxStaticText& label);

// Whether the toolkit wraps the label's text at the width it is given (false where it cannot be
// asked).
bool ToolkitWraps(const wxStaticText& label);

// Every label in `root` (it and all windows under it) whose wrapping cannot show keeps to its
// lines: the toolkit no longer wraps it. A label the framework measures again (a new text) wraps
// again until the next call; it shows the same either way.
void KeepLabelsToTheirLines(wxWindow& root);

} // namespace field_text
