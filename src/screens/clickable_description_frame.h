#pragma once
// The description panel that the cards of relics, trinkets, consumables, arena modifiers and
// traits embed: the thing's description in the header font, gold with its keywords and values
// in colour, wrapped on a dark inset. When the thing has glossary terms the panel is clickable:
// its border lights up under the pointer and a click opens the glossary popup of those terms.
// The text and its font follow every language change, also beneath a popup.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The thing's description by its kind: a relic's or trinket's filled and coloured, a
// consumable's, an arena modifier's or a trait's; "UNKNOWN" for any other kind or an unknown id.
std::string _clickable_description_frame_get_text(const engine::Value& thing_id);

// The panel "Description" for the thing: size [width, height] (framework sizes: 0 fills, -1
// fits), padding 20 x scale rounded, the text at TOOLTIP_TEXT_SCALE x scale. Defaults: tier the
// current TIER, scale 1, width and height 0, clickable true; it is clickable only when the
// thing has a non-empty array of glossary terms.
engine::Value clickable_description_frame(const engine::Value& thing_id,
                                          const engine::Value& tier = engine::undefined,
                                          const engine::Value& scale = engine::undefined,
                                          const engine::Value& width = engine::undefined,
                                          const engine::Value& height = engine::undefined,
                                          const engine::Value& clickable = engine::undefined);

}  // namespace skirmada
