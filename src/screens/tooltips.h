#pragma once
// The hover tooltip, the hover cards of shop items and the popup stack. The tooltip's placement
// at the cursor and the full cards come with the tooltips subsystem; until then the tooltip is
// the card's frame itself, a card holds the item's name, icon and description, and a popup is
// its definition opened in the middle of the GUI (no dimmed backdrop, no closing by a press
// outside it yet).

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the open popups, the last opened last.
inline engine::Value POPUP_TOOLTIP_STACK = engine::array_create(0);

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
// Opens the definition as a popup ("popup_tooltip_" + its place on the stack when it names no
// id) at the position (the middle of the GUI when undefined), plays "sfx_ui_hover" and pushes
// it on the stack; an undefined destroyable means true. Returns the popup's id.
engine::Value popup_tooltip_spawn(const engine::Value& definition,
                                  const engine::Value& position = engine::undefined,
                                  const engine::Value& destroyable = engine::undefined);
// Destroys every popup on the stack and empties it.
void popup_tooltips_clear_all();
// Whether the stack holds a popup.
bool popup_tooltip_exists();
// Whether the top popup may be closed (its popup_destroyable property; false with no popup).
bool popup_tooltip_destroyable();
// Destroys the top popup's frame and takes it off the stack.
void popup_tooltip_destroy_top();

}  // namespace skirmada
