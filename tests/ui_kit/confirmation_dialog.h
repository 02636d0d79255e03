#pragma once
// Finding the parts of the open confirmation dialog: its header text cell, its body and its
// buttons in the row, by their frame ids, and the texts they read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada::testing {

inline std::string dialog_cell_id(const engine::Value& parent, int64_t index) {
  const engine::Value cells = tl_get_cells(parent);
  if (index < 0) index += static_cast<int64_t>(engine::array_length(cells));
  if (index < 0 || index >= static_cast<int64_t>(engine::array_length(cells))) return "";
  return engine::string(cells.at(index)["id"]);
}
// The "Header" text cell inside the header container.
inline std::string dialog_header_id() {
  return dialog_cell_id(engine::Value(dialog_cell_id("skd_confirmation_window", 0)), 0);
}
// The "Body Frame" (the second cell; with no body text it is the button row).
inline std::string dialog_body_id() { return dialog_cell_id("skd_confirmation_window", 1); }
// The row of buttons, and its button at the index.
inline std::string dialog_row_id() { return dialog_cell_id("skd_confirmation_window", -1); }
inline std::string dialog_button_id(int64_t index) {
  return dialog_cell_id(engine::Value(dialog_row_id()), index);
}

// What the open dialog reads: its header, its body and the label of each button, in order.
inline std::vector<std::string> dialog_texts() {
  const auto text_of = [](const std::string& id) {
    return engine::string(tl_get_frame(engine::Value(id))["renderers"].at(1)["text"]);
  };
  std::vector<std::string> out = {text_of(dialog_header_id()), text_of(dialog_body_id())};
  const engine::Value buttons = tl_get_cells(engine::Value(dialog_row_id()));
  for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(buttons)); ++i) {
    out.push_back(text_of(engine::string(buttons.at(i)["id"])));
  }
  return out;
}

}  // namespace skirmada::testing
