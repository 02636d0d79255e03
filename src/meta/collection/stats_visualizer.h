#pragma once
// The stats visualizer: a popup headed "Stats Visualizer" that the main menu's chart button
// opens. In this form it holds its header only; the graph and its controls come with the
// collection's statistics.

namespace skirmada {

// Opens the stats visualizer popup over the current screen.
void stats_visualizer_spawn();

}  // namespace skirmada
