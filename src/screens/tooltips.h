#pragma once
// The hover tooltip and the hover cards of shop items. The tooltip's placement at the cursor and
// the full cards come with the tooltips subsystem; until then the tooltip is the card's frame
// itself and a card holds the item's name, icon and description.

#include "engine/core/value.h"

namespace skirmada {

// Destroys the hover tooltip frame "mouseover_tooltip" if it exists.
void mouseover_tooltip_despawn();
// Replaces the hover tooltip by the definition, built under the id "mouseover_tooltip" for the
// owner frame; nothing while automatic screenshots are taken.
void mouseover_tooltip_spawn(const engine::Value& definition,
                             const engine::Value& origin = engine::undefined,
                             const engine::Value& owner = engine::undefined);
// The hover card of a shop item of the kind ("dude", "relic" or "consumable") and id: a header
// with the name and the icon, then the description, at the scale.
engine::Value item_hover_frame(const engine::Value& kind, const engine::Value& id,
                               const engine::Value& scale = engine::undefined,
                               const engine::Value& tier = engine::undefined);

}  // namespace skirmada
