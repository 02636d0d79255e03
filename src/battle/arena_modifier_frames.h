#pragma once
// How an arena modifier shows in the interface: the definition of its panel (icon and name on a
// header strip, the description with clickable glossary keywords below), shown in the hover
// tooltips and popups of the matchup list, the run map, the gameplay panel and the matchup
// editor. The colours, the header font and the tooltip text scale are read when it is built.

#include "engine/core/value.h"

namespace skirmada {

// "Arena Modifier Frame " + id, [width (0), -1]: a bordered dark red panel (dark grey in the dark
// interface) whose header strip holds the cream-tinted icon and the cream name, which follows the
// language; every size times the scale (1), rounded, but the strip's padding of 10. The id must
// be a registered modifier.
engine::Value arenamod_frame(const engine::Value& id,
                             const engine::Value& width = engine::undefined,
                             const engine::Value& scale = engine::undefined);
// The modifier's description for the run's tier at the scale (1), [0, -1], with clickable
// glossary keywords.
engine::Value arenamod_description_frame(const engine::Value& id,
                                         const engine::Value& scale = engine::undefined);

}  // namespace skirmada
