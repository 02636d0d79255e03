#pragma once
// The widget formats a frame definition may name under "format": a button, slider, cycler,
// checkbox, video, dropdown or progress bar, each built by its own constructor from the format
// record and then applied to the frame definition like a template.

#include "engine/core/value.h"

namespace skirmada {

// A new widget record for the format record, built by the constructor its `type` names; the
// names are tested in table order and matched exactly (a type that is not a string matches
// none). An undefined type fails the assertion "Format type not defined."; a type without a
// constructor raises "Unrecognized format type: " and the type as text.
engine::Value _tl_format_parse(const engine::Value& format);

}  // namespace skirmada
