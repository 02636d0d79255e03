#pragma once
// What the combat HUD keeps for the battle: the battle speed, the per-type flags of changed hit
// points that the health bars re-sort by, and the end-of-combat check. The health bars, hotbar,
// timer and kill feed come with the combat HUD.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The battle's speed factor, 1 at normal speed.
inline engine::Value COMBAT_SPEED = 1;
// Combatant type id -> true: some fighter of the type changed its hit points since the type's
// health bars were last sorted.
inline engine::Value COMBATANT_TYPE_HP_CHANGED = engine::struct_create();

// Marks the type of the combatant's record in COMBATANT_TYPE_HP_CHANGED; nothing for an unknown
// combatant.
void combatant_set_hp_changed(const engine::Value& combatant_id);
// In the combat state (GAMEPLAY_STATE 1) ends the combat when a side has no active fighters
// left: no active dude is a loss (GAMEPLAY_STATE 4, the loss pause), checked first; otherwise no
// active enemy is a victory ("on_victory_start" is emitted, then GAMEPLAY_STATE 2, the victory
// pause). Any other state, or both sides still fighting: nothing.
void combat_check_ending();
// A killer-to-victim row of the kill feed (two Combatant records), when the kill feed and the
// combat UI are on. The kill feed comes with the combat HUD: until then it shows nothing.
void kill_feed_show(const engine::Value& killer, const engine::Value& victim);
// Takes the consumables hotbar of the battle away (the frame "combat_hotbar").
void combat_hotbar_despawn();
// Adds the dude to its type's health-bar frame; nothing while the battle has no health-bar
// frames, which come with the combat HUD.
void dude_add_to_healthbars(const engine::Value& dude_id);
// Recounts the chef's burgers and the explorer's canteen sips that the health bars show; no dude
// class carries either yet, so there is nothing to count.
void healthbar_specials_refresh();

}  // namespace skirmada
