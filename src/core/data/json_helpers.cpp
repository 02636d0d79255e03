/*
 * Turns values into JSON-ready trees and reads JSON text back. The tree builder recurses through
 * arrays and structs, checking the depth at each container, and returns other values unchanged.
 * The two tolerant parsers share one template that catches the failure and calls a function for
 * the substitute.
 */
#include "src/core/data/json_helpers.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/data/field_walk.h"
#include "src/core/data/walk_depth.h"
#include "src/core/lists/exists.h"

namespace skirmada {

using namespace engine;

namespace {

Value to_json_ready(const Value& value, int depth) {
  if (value.is_method()) return undefined;
  if (value.is_array()) {
    _check_walk_depth(depth, "jsonify");
    const size_t n = value.array_obj()->items.size();
    Value out = array_create(static_cast<double>(n));
    for (size_t i = 0; i < n; ++i) {
      out.array_obj()->items[i] = to_json_ready(value.array_obj()->items[i], depth + 1);
    }
    return out;
  }
  if (value.is_struct_value()) {
    _check_walk_depth(depth, "jsonify");
    Value out = struct_create();
    for (int32_t name : field_hashes(value)) {
      Value field = field_get(value, name);
      // Methods are skipped here, not left to the recursion, which would return undefined and so
      // store the field instead of leaving it out.
      if (!exists(field) || field.is_method()) continue;
      struct_set_from_hash(out, name, to_json_ready(field, depth + 1));
    }
    return out;
  }
  return value;
}

}  // namespace

Value struct_clone(const Value& value) { return json_parse(json_stringify(value)); }

namespace {

// json_parse of the text, or what `refused` makes when the text does not parse.
template <class F>
Value json_parse_or(const Value& text, F refused) {
  try {
    return json_parse(text);
  } catch (const EngineThrow&) {
    return refused();
  } catch (const std::exception&) {
    return refused();
  }
}

}  // namespace

Value json_parse_safe(const Value& text) {
  // The struct is made inside the function, so each failed parse gets its own and a caller can
  // fill it without affecting another.
  return json_parse_or(text, [] { return struct_create(); });
}

Value json_parse_or_undefined(const Value& text) {
  return json_parse_or(text, [] { return Value(); });
}

Value jsonify(const Value& value) { return to_json_ready(value, 0); }

}  // namespace skirmada
