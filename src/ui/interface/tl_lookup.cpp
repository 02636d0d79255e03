#include "src/ui/interface/tl_lookup.h"

#include <string_view>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

const Value& noop() {
  static const Value fn = function_create("noop", [](const Value&, Args) { return Value(); });
  return fn;
}

namespace {

// The registry's entry for an id, or nullptr. The id is looked up without adding a name: an id no
// frame has, asked about once, stays out of the name table.
const Value* registered(std::string_view id) {
  const int32_t hash = variable_find_hash(id);
  return hash < 0 ? nullptr : TRELLANEFRAMES->frames.struct_obj()->find(hash);
}

}  // namespace

bool tl_exists(const Value& id) {
  if (id.is_undefined()) return false;
  assert(id.is_string(), "Trellane ID must be a string.");
  return TRELLANEFRAMES && registered(id.str()) != nullptr;
}

Value tl_get_frame(const Value& id) {
  if (id.is_undefined() || !TRELLANEFRAMES) return Value();
  const Value* frame = id.is_string() ? registered(id.str()) : registered(string(id));
  return frame ? *frame : Value();
}

Value tl_get_frame_properties(const Value& id) {
  if (!tl_exists(id)) return Value();
  const Trellane* frame = struct_cast<Trellane>(tl_get_frame(id));
  return frame ? frame->properties : Value();
}

Trellane* tl_frame(const Value& id) { return struct_cast<Trellane>(tl_get_frame(id)); }

}  // namespace skirmada
