#pragma once
// Freezes a window that is on screen for the lifetime of the object. A window being built is left
// alone: freezing one that is not realised yet can leave its top-level window without repaints.

#include <vngui/controls/FieldText.h>

using FreezeShown = field_text::FreezeShown;
