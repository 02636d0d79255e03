#pragma once
// Building frames from definitions, and applying a definition's template.

#include "engine/core/value.h"

namespace skirmada {

// Unless the definition already is a frame, constructs a new frame and copies onto it every key
// of the definition whose value is not undefined; then registers the frame with the refresh flag
// (default true) and returns its id.
engine::Value tl_parse(const engine::Value& definition,
                       const engine::Value& refresh = engine::undefined);

// Expands the definition in place and returns it: its "template" (a struct of defaults) is
// taken out and applied, and so on down the chain until no level brings another. A definition
// without "format" and "template" comes back untouched; both at one level fail the assertion
// "A trellane cannot use both a format and a template.". No widget format is known yet: a
// "format" stops the game ("Format type not defined." without a type, else "Unrecognized
// format type: " and the type).
engine::Value _tl_inherit(const engine::Value& definition);

// Fills the definition's absent keys (missing or undefined) from the template: nested structs
// of both are merged the same way, the definition's own fields winning; "tags" and "callbacks"
// become the union of both lists, the definition's entries first; a method bound to the
// template arrives bound to the definition; an array of child definitions arrives with each of
// its structs expanded. Neither may be a frame.
void _tl_apply_template(const engine::Value& definition, const engine::Value& template_value);

}  // namespace skirmada
