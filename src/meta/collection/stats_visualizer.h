#pragma once
// The stats visualizer: a popup with one collectible statistic of one tier ("rounds_played" or
// "best_round") for every shown dude type as a bar graph, largest first, with a row of buttons
// for the statistic and one for the tier. It reads the collectible records and changes nothing.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One bar: a dude type and its value.
class StatsVisualizerElement : public engine::Struct {
 public:
  engine::Value id;
  engine::Value value = 0;
  StatsVisualizerElement() : Struct(type_info()) {}
  StatsVisualizerElement(const engine::Value& type_id, const engine::Value& type_value);
  static const engine::StructType& type_info();
};

// The value scale of a graph: grid steps of `interval` (a multiple of 10) up to `highest_value`,
// at most 10 of them, the top at least every element's value (and at least 10).
class StatVisualizerYAxis : public engine::Struct {
 public:
  engine::Value interval = 10;
  engine::Value highest_value = 1;
  StatVisualizerYAxis() : Struct(type_info()) {}
  explicit StatVisualizerYAxis(const engine::Value& elements);
  static const engine::StructType& type_info();
};

// The event on which the open graph is built again.
inline constexpr const char* STATS_VISUALIZER_REFRESH_EVENT = "stats_visualier_refresh";

// Opens the popup "stats_visualizer" at tier 1 and rounds played. The main menu's chart button
// calls it.
void stats_visualizer_spawn();
// The statistic row, a filigree and the tier row.
engine::Value _stats_visualizer_controls_frame();
// The graph of the elements in their order: value labels at the left, grid lines, a bar in its
// type's colour per element with a value above 0, and each type's icon under its place.
engine::Value stats_visualizer_graph(const engine::Value& elements);
// The column of value labels, the top value first, 0 left out.
engine::Value _stats_visulizer_y_axis_labels_frame(const engine::Value& elements);

}  // namespace skirmada
