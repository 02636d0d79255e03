#pragma once
// The service's confirmation dialog as tests reach it: its last cell is the row of buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada::testing {

// The id of the dialog's button at `index`, in the order the buttons were given; "" without one.
inline std::string service_dialog_button_id(int64_t index) {
  const engine::Value cells = tl_get_cells("tandry_confirmation");
  const auto count = static_cast<int64_t>(engine::array_length(cells));
  if (count == 0) return "";
  const engine::Value row = tl_get_cells(cells.at(count - 1)["id"]);
  if (index < 0 || index >= static_cast<int64_t>(engine::array_length(row))) return "";
  return engine::string(row.at(index)["id"]);
}

namespace detail {

inline void collect_texts(const engine::Value& id, std::vector<std::string>& out) {
  const engine::Value frame = tl_get_frame(id);
  if (frame.is_undefined()) return;
  const engine::Value renderers = frame["renderers"];
  for (size_t i = 0; renderers.is_array() && i < engine::array_length(renderers); ++i) {
    const engine::Value r = renderers.at(static_cast<int64_t>(i));
    if (r.is_struct_value() && r["text"].is_string()) out.push_back(engine::string(r["text"]));
  }
  const engine::Value cells = tl_get_cells(id);
  for (size_t i = 0; cells.is_array() && i < engine::array_length(cells); ++i) {
    collect_texts(cells.at(static_cast<int64_t>(i))["id"], out);
  }
}

}  // namespace detail

// Every text the dialog shows, title, body and button labels, in the order of its frames.
inline std::vector<std::string> service_dialog_texts() {
  std::vector<std::string> out;
  detail::collect_texts(engine::Value("tandry_confirmation"), out);
  return out;
}

}  // namespace skirmada::testing
