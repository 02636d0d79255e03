#pragma once
// The run map's texts: a round's title and the kind and description of what each kind of round
// brings, and the hover texts of the two star bosses' rounds.

namespace skirmada {

// Registers the run map's 31 texts under the sort key "run_map".
void init_run_map_loctext();

}  // namespace skirmada
