#pragma once
// The widget formats a frame definition may name under "format": a button, slider, cycler,
// checkbox, video, dropdown or progress bar, each built by its own constructor from the format
// definition and then applied to the frame definition like a template.
//
// No widget format is built yet: every defined type is refused as unrecognised.

#include "engine/core/value.h"

namespace skirmada {

// A new format struct for the format definition, built by the constructor its `type` names.
// An undefined type fails the assertion "Format type not defined."; a type without a
// constructor raises "Unrecognized format type: " and the type.
engine::Value _tl_format_parse(const engine::Value& format);

}  // namespace skirmada
