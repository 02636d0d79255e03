#pragma once
// Reading the info stream's toasts as the player sees them: the column's cells from the top (the
// oldest) to the bottom (the newest), each with its text and text colour; and clearing it.

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada::testing {

struct Toast {
  std::string text;
  engine::Value color;
  bool has_icon = false;
};

inline std::vector<Toast> toasts_shown() {
  std::vector<Toast> out;
  // Held here: without the column, the list of cells is a new array only this line keeps.
  const engine::Value toasts = tl_get_cells("infostream_container");
  for (const engine::Value& toast : engine::array_items(toasts)) {
    const engine::Value cells = toast["cells"];
    const size_t n = static_cast<size_t>(engine::array_length(cells));
    const engine::Value label = cells.at(static_cast<int64_t>(n) - 1);
    const engine::Value renderers = label["renderers"];
    out.push_back({engine::string(toast["properties"]["text"]), renderers.at(0)["color"], n > 1});
  }
  return out;
}

inline void toasts_clear() { tl_destroy("infostream_container"); }

}  // namespace skirmada::testing
