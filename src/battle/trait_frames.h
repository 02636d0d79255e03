#pragma once
// How an enemy trait shows in the interface: frame definitions (plain records the interface
// framework parses) for its icon, its card and its description. They read the trait registry and
// the interface's dark mode when they are built and create nothing themselves, except the hover
// tooltip and the popup that the icon's handlers open.

#include "engine/core/value.h"

namespace skirmada {

// A square of size (90) with the trait's icon on a red background (grey in the dark interface),
// bordered in the same colour when interactive (true). A click opens the trait's card as a popup
// at the zoomed tooltip scale, [1000 x that scale, -1] wide; when interactive, hovering shows the
// card as the hover tooltip, [1000, -1], unless something is being dragged.
engine::Value trait_icon_frame(const engine::Value& trait_id,
                               const engine::Value& size = engine::undefined,
                               const engine::Value& interactive = engine::undefined);
// "Trait Frame " + id, [width (0), -1]: a bordered card (dark red, dark grey in the dark
// interface) holding a row with the icon and the cream name in the header font, and the
// description below; every size times the scale (1), rounded.
engine::Value trait_frame(const engine::Value& trait_id,
                          const engine::Value& width = engine::undefined,
                          const engine::Value& scale = engine::undefined);
// The trait's description for the run's tier at the scale (1), [width (0), -1], with clickable
// glossary keywords.
engine::Value trait_description_frame(const engine::Value& trait_id,
                                      const engine::Value& scale = engine::undefined,
                                      const engine::Value& width = engine::undefined);

}  // namespace skirmada
