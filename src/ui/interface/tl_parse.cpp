#include "src/ui/interface/tl_parse.h"

#include <utility>
#include <vector>

#include "engine/core/struct.h"
#include "src/ui/core/trellane_constructor.h"

namespace skirmada {

using namespace engine;

Value tl_parse(const Value& definition, const Value& refresh) {
  Value frame_value = definition;
  Trellane* frame = struct_cast<Trellane>(definition);
  if (!frame) {
    Ref<Trellane> made = make_ref<Trellane>();
    if (definition.is_struct_value()) {
      std::vector<std::pair<int32_t, Value>> keys;
      definition.struct_obj()->for_each([&](int32_t hash, Value& v) {
        if (!v.is_undefined()) keys.emplace_back(hash, v);
      });
      for (auto& [hash, v] : keys) made->set(hash, std::move(v));
    }
    frame = made.get();
    frame_value = Value(made);
  }
  frame->register_(refresh.is_undefined() ? Value(true) : refresh);
  return frame->id;
}

}  // namespace skirmada
