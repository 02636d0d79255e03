#pragma once
// The service's confirmation dialog as tests reach it: its last cell is the row of buttons.

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/value.h"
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

}  // namespace skirmada::testing
