#pragma once
// The engine's JSON built-ins: text to values and back.
//
// json_parse reads objects as structs (fields in the order of the text), arrays as arrays,
// strings as strings, true and false as bools, null as undefined and numbers as reals; an
// integer written without fraction or exponent whose magnitude exceeds 2^53 and fits in 64 bits
// keeps its exact value as an int64. Malformed text raises the engine's error, naming the line
// and column where the text goes wrong.
//
// json_stringify writes compact text, or with pretty set, one member or element per line
// indented by two spaces per level. Structs are written in field order without their methods,
// undefined as null, reals that are whole as integers, other reals in their shortest form that
// reads back exactly, NaN and infinities as null.
//
// Both raise the engine's error rather than go deeper than json_max_depth nested arrays and
// structs (a struct that holds itself, for one).

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/error.h"
#include "engine/core/value.h"

namespace engine {

// The deepest nesting of arrays and objects json_parse and json_stringify accept.
inline constexpr int json_max_depth = 512;

Value json_parse(StrArg text);
// A value that is no string holds no JSON text: it raises the engine's error rather than be
// read through its text form.
template <class V, std::enable_if_t<std::is_same_v<V, Value>, int> = 0>
Value json_parse(const V& text) {
  if (!text.is_string()) not_a_string("json_parse", 0);
  return json_parse(std::string_view(text.string_obj()->text));
}
std::string json_stringify(const Value& v, bool pretty = false);

}  // namespace engine
