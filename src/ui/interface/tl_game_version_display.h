#pragma once
// The build's identity as a column of text lines, ready to be parsed or attached: copyright,
// audio credit, the title with the version, the publishing build number, and three dimmer
// detail lines (engine runtime, build date, optimisation flag).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The "game_version_display" definition. alignment [0, 0], colour white and the regular font's
// scale at 24 points (26 on small screens) when undefined.
engine::Value qlp_tl_game_version_display(const engine::Value& title,
                                          const engine::Value& alignment = engine::undefined,
                                          const engine::Value& color = engine::undefined,
                                          const engine::Value& scale = engine::undefined);
// A short numeric date in the convention of the interface language.
std::string date_to_text(double date);
// When this build was made, as a date-time value.
double game_build_date();

}  // namespace skirmada
