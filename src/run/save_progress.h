#pragma once
// Saving the run. The run save file comes with the run state; until then saving writes nothing.

namespace skirmada {

// Writes the run save and then the global save; for now nothing is written.
void save_progress();

}  // namespace skirmada
