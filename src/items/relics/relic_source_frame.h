#pragma once
// The relic source badge: a small picture of where a relic comes from (its dude type, its
// family or the promoter) for the top-left corner of the relic's picture, with a tooltip that
// names the source on hover and, enlarged, as a popup on click. Universal relics get none.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The badge text of the relic's first group: "Promoter Relic", the dude type's or the family's
// relic; "" for the universal group, a group without an icon or one of no known kind.
std::string relic_source_text(const engine::Value& relic_id);
// The badge definition, round(80 x scale x UI_SCALE_RATIO x 0.9) square; undefined when the
// relic has no badge.
engine::Value relic_source_frame(const engine::Value& relic_id,
                                 const engine::Value& scale = engine::undefined);
// The tooltip: the text as a header between the sprite and the sprite mirrored, at the scale.
engine::Value relic_source_tooltip_frame(const engine::Value& text, const engine::Value& sprite,
                                         const engine::Value& scale = engine::undefined);

}  // namespace skirmada
