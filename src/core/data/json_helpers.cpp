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
      if (!exists(field) || field.is_method()) continue;
      struct_set_from_hash(out, name, to_json_ready(field, depth + 1));
    }
    return out;
  }
  return value;
}

}  // namespace

Value struct_clone(const Value& value) { return json_parse(json_stringify(value)); }

Value json_parse_safe(const Value& text) {
  try {
    return json_parse(text);
  } catch (const EngineThrow&) {
    return struct_create();
  } catch (const std::exception&) {
    return struct_create();
  }
}

Value jsonify(const Value& value) { return to_json_ready(value, 0); }

}  // namespace skirmada
