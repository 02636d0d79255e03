#include "src/ui/interface/tl_lookup.h"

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

bool tl_exists(const Value& id) {
  if (id.is_undefined()) return false;
  assert(id.is_string(), "Trellane ID must be a string.");
  return TRELLANEFRAMES && TRELLANEFRAMES->frames.struct_obj()->exists(id.str());
}

Value tl_get_frame(const Value& id) {
  if (id.is_undefined() || !TRELLANEFRAMES) return Value();
  return TRELLANEFRAMES->frames.struct_obj()->get(id.is_string() ? std::string_view(id.str())
                                                                 : std::string_view(string(id)));
}

Value tl_get_frame_properties(const Value& id) {
  if (!tl_exists(id)) return Value();
  const Trellane* frame = struct_cast<Trellane>(tl_get_frame(id));
  return frame ? frame->properties : Value();
}

Trellane* tl_frame(const Value& id) { return struct_cast<Trellane>(tl_get_frame(id)); }

}  // namespace skirmada
