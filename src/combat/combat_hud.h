#pragma once
// What the combat HUD keeps for the battle: the battle speed, the per-type flags of changed hit
// points that the health bars re-sort by, and the end-of-combat check. The health bars, hotbar,
// timer and kill feed come with the combat HUD.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The battle's speed factor, 1 at normal speed.
inline engine::Value COMBAT_SPEED = 1;
// The battle hotbar's vertical offset in pixels.
inline engine::Value COMBAT_HOTBAR_YOFFSET = -40;
// The enemies' enrage: one more stack of this global buff per enrage interval of combat.
inline constexpr double COMBAT_ENRAGE_DAMAGE = 0.1;
inline engine::Value COMBAT_ENRAGE_BUFF =
    engine::struct_create({{"id", "enemy_enrage"},
                           {"stack_max", 0},
                           {"duration", 0},
                           {"global_type", "enemy"},
                           {"stats", engine::struct_create({{"damage", COMBAT_ENRAGE_DAMAGE}})}});
// Combatant type id -> true: some fighter of the type changed its hit points since the type's
// health bars were last sorted.
inline engine::Value COMBATANT_TYPE_HP_CHANGED = engine::struct_create();

// Marks the type of the combatant's record in COMBATANT_TYPE_HP_CHANGED; nothing for an unknown
// combatant.
void combatant_set_hp_changed(const engine::Value& combatant_id);
// In the combat state (GAMEPLAY_STATE 1) ends the combat: no active dude is a loss (the loss
// pause, 4); otherwise, with no active enemy left, a victory ("on_victory_start", then the
// victory pause, 2) when some roster dude of a type that is not temporary sits out at most one
// more round (knockout_rounds <= 1), else a loss. Either way the health bars and the hotbar go
// and the battle object's state timer restarts. Any other state, or both sides still fighting:
// nothing.
void combat_check_ending();
// The current tier's enrage interval in seconds (its mut_enrage_timer), 0 when it has none.
double combat_enrage_interval();
// The battle HUD (health bars, top-right panel, hotbar) comes with the combat HUD: until then
// nothing is built, and nothing is taken down.
void combat_ui_spawn();
void combat_ui_despawn();
// Pauses the battle (PAUSED, in pause.h).
void pause_game();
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
