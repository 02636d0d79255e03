#pragma once
// Finding a live frame by its name in a screen's frame tree.

#include <string>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada::testing {

// The first frame of the subtree under id (the frame itself first, then its cells and
// attachments, depth first) whose name is the name; undefined when there is none.
inline engine::Value frame_named_under(const engine::Value& id, const std::string& name) {
  const engine::Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && frame["name"] == engine::Value(name)) return frame;
  const engine::Value children = tl_get_children(id);
  for (size_t i = 0; i < engine::array_length(children); ++i) {
    engine::Value child = children.at(static_cast<int64_t>(i));
    if (child.is_struct_value()) child = child["id"];
    const engine::Value found = frame_named_under(child, name);
    if (!found.is_undefined()) return found;
  }
  return engine::undefined;
}

}  // namespace skirmada::testing
