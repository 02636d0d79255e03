#pragma once
// Between engine values and JSON.

#include "engine/core/value.h"

namespace skirmada {

// A plain deep copy through JSON text: what json_parse reads back from json_stringify's text.
engine::Value struct_clone(const engine::Value& value);
// json_parse of the text; a new empty struct when the text does not parse (malformed, empty,
// or not a string). Never raises.
engine::Value json_parse_safe(const engine::Value& text);
// json_parse of the text; undefined when the text does not parse, for readers that tell a text
// holding nothing apart from one holding an empty record. Never raises.
engine::Value json_parse_or_undefined(const engine::Value& text);
// A JSON-ready tree: new plain structs without methods and without fields that are undefined or
// null, new arrays of the same length (a method element becomes undefined); other values as
// they are.
engine::Value jsonify(const engine::Value& value);

}  // namespace skirmada
