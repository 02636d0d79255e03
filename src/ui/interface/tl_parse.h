#pragma once
// Building frames from definitions.
//
// A definition is a plain struct of frame settings. It may name a "template" (any struct whose
// fields serve as its defaults) or a "format" (a widget format definition, built into a format
// struct and then used as a template), never both at one level. Expansion merges the template
// into the definition in place, the nearer struct winning at every level, and repeats until the
// definition names neither. Values taken from a template are shared with it, not copied.

#include "engine/core/value.h"

namespace skirmada {

// Expands the definition (or takes the frame it already is), builds a frame from it: every key
// whose value is not undefined is copied onto a new frame; and registers the frame with the
// refresh flag (default true). Returns the frame's id.
engine::Value tl_parse(const engine::Value& definition,
                       const engine::Value& refresh = engine::undefined);
// tl_parse answering the frame itself rather than its id.
engine::Value _tl_parse_frame(const engine::Value& definition,
                              const engine::Value& refresh = engine::undefined);

// Pops "format" and "template" off the definition and applies the one given, again and again
// until a level brings neither; the definition itself is returned. Both at one level fail the
// assertion "A trellane cannot use both a format and a template.".
engine::Value _tl_inherit(const engine::Value& definition);

// Merges the template's fields into the definition in place. A field the definition has (not
// undefined or the null pointer) is kept, except that two structs merge field by field and
// "tags" and "callbacks" become the union of both, the definition's entries first. A field the
// definition lacks is taken from the template: a method bound to the template comes rebound to
// the definition, an array is taken with each struct element expanded in place, anything else
// as it is. Neither may be a frame ("Cannot apply a template to a Trellane instance", "Cannot
// apply a Trellane template", each with the struct's id and name).
void _tl_apply_template(const engine::Value& definition, const engine::Value& template_);

}  // namespace skirmada
