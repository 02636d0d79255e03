#pragma once
// Looking into a visitor popup's frames from a test: the frames named so under a frame (cells
// and attachments, depth first), a text renderer's text as drawn now, and a button press that
// runs the button's own press handling.

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada::testing::visitor_frames {

inline void collect_named(const engine::Value& id, const std::string& name,
                          std::vector<std::string>& out) {
  for (const engine::Value& c : engine::array_items(tl_get_children(id))) {
    if (c["name"] == engine::Value(name)) out.push_back(engine::string(c["id"]));
    collect_named(c["id"], name, out);
  }
}
// The ids of the frames named so under the frame, in depth-first order.
inline std::vector<std::string> all_named(const std::string& root, const std::string& name) {
  std::vector<std::string> out;
  collect_named(engine::Value(root), name, out);
  return out;
}
// The index-th frame named so under the frame, or "".
inline std::string named(const std::string& root, const std::string& name, size_t index = 0) {
  const std::vector<std::string> out = all_named(root, name);
  return index < out.size() ? out[index] : "";
}
// A renderer field of the frame as drawn now: a method is called with the frame.
inline engine::Value drawn(const std::string& id, int64_t renderer, const char* field) {
  const engine::Value frame = tl_get_frame(engine::Value(id));
  const engine::Value v = frame["renderers"].at(renderer)[field];
  if (v.is_method()) return engine::method_call(v, engine::Args(&frame, 1));
  return v;
}
// The cell ids of the frame, in order.
inline std::vector<std::string> cells_of(const std::string& id) {
  std::vector<std::string> out;
  for (const engine::Value& c : engine::array_items(tl_get_cells(engine::Value(id)))) {
    out.push_back(engine::string(c["id"]));
  }
  return out;
}

}  // namespace skirmada::testing::visitor_frames
