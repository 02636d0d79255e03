#pragma once
// The service's screens as tests reach them: the texts their active frames draw, a frame by its
// name, and a button by the text it shows.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada::testing {

// Every text the frame and its active cells draw, depth first; nothing for an inactive frame.
inline void service_frame_texts(const engine::Value& id, std::vector<std::string>& out) {
  const engine::Value frame = tl_get_frame(id);
  if (!frame.is_struct_value() || !tl_is_active(id)) return;
  const engine::Value renderers = frame["renderers"];
  for (size_t i = 0; renderers.is_array() && i < engine::array_length(renderers); ++i) {
    const engine::Value r = renderers.at(static_cast<int64_t>(i));
    if (r.is_struct_value() && r["text"].is_string()) out.push_back(r["text"].str());
  }
  const engine::Value cells = tl_get_cells(id);
  for (size_t i = 0; cells.is_array() && i < engine::array_length(cells); ++i) {
    service_frame_texts(cells.at(static_cast<int64_t>(i))["id"], out);
  }
}

// The id of the first registered frame with the name, or "".
inline std::string service_frame_named(const std::string& name) {
  for (const std::string& id : engine::struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (engine::string(engine::struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
  }
  return "";
}

// The usable button whose text, or one of its cells' texts, is the given one; "" without one.
inline std::string service_button_with_text(const std::string& text) {
  for (const std::string& id : engine::struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (tl_button_is_usable(engine::Value(id)).is_undefined()) continue;
    std::vector<std::string> seen;
    service_frame_texts(engine::Value(id), seen);
    for (const std::string& s : seen) {
      if (s == text) return id;
    }
  }
  return "";
}

}  // namespace skirmada::testing
