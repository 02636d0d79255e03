#pragma once
// The hover tooltip, the hover cards of shop items and the popup stack.
//
// The hover tooltip "mouseover_tooltip" is one frame at a time beside the cursor, on the side
// facing the centre of the GUI; it follows the cursor and goes away once the cursor leaves the
// frame it belongs to. A popup is a modal window: its content centred on the GUI over a dimmed
// screen, taking over input, recorded on POPUP_TOOLTIP_STACK; a destroyable popup closes on a
// press outside it (more than 0.2 s after it opened) and on the back action.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The ids of the open popups, the oldest first.
inline engine::Value POPUP_TOOLTIP_STACK = engine::array_create(0);

// Destroys the hover tooltip frame "mouseover_tooltip" if it exists.
void mouseover_tooltip_despawn();
// Replaces the hover tooltip by one holding the content, sized by size (undefined: [-1, -1],
// fit to content) and tied to the associated frame (undefined: none). Returns false, showing
// nothing, while automatic screenshots are taken; otherwise undefined.
engine::Value mouseover_tooltip_spawn(const engine::Value& content,
                                      const engine::Value& size = engine::undefined,
                                      const engine::Value& associated_tlid = engine::undefined);
// "Item Tooltip Frame", the hover card of a relic or consumable in the merchant's tooltip layout:
// 1000 x scale wide (scale undefined: 1), padding and gap 20, on the item card panel, with the
// shop's name header, its animated icon (450 x scale, with the collectible status) and its
// clickable description. The tier is accepted and changes nothing.
engine::Value item_hover_frame(const engine::Value& kind, const engine::Value& id,
                               const engine::Value& scale = engine::undefined,
                               const engine::Value& tier = engine::undefined);
// Opens the content as a popup named "Popup Tooltip " + n at priority 80 + n (n: the popups
// open before it), sized by size (undefined: [-1, -1]); destroyable undefined means true.
void popup_tooltip_spawn(const engine::Value& content,
                         const engine::Value& size = engine::undefined,
                         const engine::Value& destroyable = engine::undefined);
// Whether a popup is open. Ids whose frame has gone by another route are dropped first.
bool popup_tooltip_exists();
// The top popup's destroyable flag; undefined when no popup is open.
engine::Value popup_tooltip_destroyable();
// Destroys the top popup and takes it off the stack; nothing on an empty stack.
void popup_tooltip_destroy_top();
// Destroys every popup on the stack, the oldest first, and empties it.
void popup_tooltips_clear_all();

}  // namespace skirmada
