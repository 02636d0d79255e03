#pragma once
// The combat HUD root "combat_ui" and the battle state it shares with the battle controller: the
// pause and the speed the player chose, the hotbar's offset, the enemy enrage (its interval and
// its buff), the end-of-combat check, the combat hotbar "combat_hotbar" with its slot
// background, and the time controls at the hotbar's end.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// True while the battle is paused (only through pause_game and unpause_game, and the battle
// start).
inline engine::Value PAUSED = false;
// The speed the player chose: 0.25, 1 or 1.5.
inline engine::Value COMBAT_SPEED = 1;
// Vertical offset of the hotbar's bottom edge from the bottom of the HUD root's canvas.
inline engine::Value COMBAT_HOTBAR_YOFFSET = -40;
// The damage stat change that one enrage stack gives every enemy.
inline engine::Value COMBAT_ENRAGE_DAMAGE = 0.1;
// The enemies' enrage: one more stack of this global buff per enrage interval of combat;
// uncapped and never expiring.
inline engine::Value COMBAT_ENRAGE_BUFF =
    engine::struct_create({{"id", "enemy_enrage"},
                           {"stack_max", 0},
                           {"duration", 0},
                           {"global_type", "enemy"},
                           {"stats", engine::struct_create({{"damage", COMBAT_ENRAGE_DAMAGE}})}});

// Builds the root "combat_ui" at the GUI centre, the gameplay width wide and the GUI high, with
// a padding of 40; with COMBAT_UI_VISIBLE its attachments are the health-bar column, the
// top-right panel and the hotbar, in that order. Sets DYNAMIC_TIMERS_ICON_SIZE first (110 in
// the large interface, else 90). The root follows "resolution_change" (size and centre only)
// and, in developer mode, U shows or hides it.
void combat_ui_spawn();
// Destroys the root with every frame still attached to it; nothing when there is none.
void combat_ui_despawn();
// Whether the first player's UI cursor points at the battle's interface: at the frame it hovers,
// or at any frame hung on the root (the hotbar with the gaps of its row, the consumable
// targeting panel with what hangs on it, the health bars, the top-right panel) or at the kill
// feed, whether those frames answer the cursor or not. The root itself spans the whole GUI and
// does not count.
bool combat_ui_under_cursor();

// In the combat state (GAMEPLAY_STATE 1) decides the battle once a side is out: no active dude
// is a loss (the loss pause, 4); otherwise, with no active enemy left, a victory when a roster
// dude of a type that is not temporary sits out at most one more round (knockout_rounds <= 1),
// else a loss. A victory emits "on_victory_start" while the state is still 1, then the victory
// pause (2). Either way the battle-end achievements run first, the health-bar column and the
// hotbar go and the battle object's state timer restarts. A call made while the outcome is being
// applied (a hook that knocks a fighter out) returns at once. A roster id whose dude is gone is
// skipped with a log line.
void combat_check_ending();
// The current tier's enrage interval in seconds (its mut_enrage_timer), 0 when it has none.
double combat_enrage_interval();
// The enrage strip of the health-bar column: the enrage box (icon dimmed without a stack, the
// stack count, a pop on each "combat_enrage") beside a countdown bar whose fill shrinks over one
// enrage interval of combat and refills with each stack. Hovering shows combat_timer_tooltip,
// clicking opens it 1.3 times larger. Undefined on the first tier.
engine::Value combat_timer_frame();
// The enrage tooltip's content at the scale (undefined: 1), built anew with the current
// interval and damage bonus; clicking it opens the glossary entry for damage.
engine::Value combat_timer_tooltip(const engine::Value& scale = engine::undefined);
// Adds a killer ">>" victim row (two combatant records) at the top of the kill feed "kill_feed",
// a root frame made by the first kill, when the kill feed and the combat UI are on. Each row
// lives 1.5 s of UI time, fading over its last 0.3 s, and goes at once when pushed below the
// GUI; the feed goes with its last row.
void kill_feed_show(const engine::Value& killer, const engine::Value& victim);

// The hotbar definition "combat_hotbar": at the bottom centre of its host, lifted by
// COMBAT_HOTBAR_YOFFSET, a row of one slot per owned consumable that shows in the hotbar (in
// CONSUMABLE_IDS order), then the time controls.
engine::Value combat_hotbar_frame();
// Destroys the frame "combat_hotbar"; nothing when there is none.
void combat_hotbar_despawn();
// Attaches a new hotbar to the root "combat_ui" again, as combat_ui_spawn does, during combat
// (GAMEPLAY_STATE 1) with COMBAT_UI_VISIBLE; nothing without the root or with a hotbar there.
void combat_hotbar_respawn();
// A new slot background renderer: a gold (cream while hovered) rounded border around the fill
// (#414141 in the dark interface, else #C5002C) and, unless created with false, a black shade
// rising from the bottom by CONSUMABLE_COOLDOWN_TIMER / 3 of the inner height.
engine::Value hotbar_background_renderer(
    const engine::Value& darken_for_consumables_cooldown = engine::undefined);

// True when no active consumable asks for a battle speed of its own.
bool game_can_pause();
// Sets PAUSED when it is false and the game can pause; otherwise nothing.
void pause_game();
// Sets PAUSED to false when it is true; otherwise nothing.
void unpause_game();
// The time-controls panel: the slow, normal and fast speed buttons and the pause button.
engine::Value gameplay_time_controls_frame();
// A speed button that sets COMBAT_SPEED to speed_target; input_action -1 (the default) binds
// none.
engine::Value gameplay_button_slomo(const engine::Value& speed_target,
                                    const engine::Value& input_action = engine::undefined);
// The pause button "gameplay_button_pause": pauses, or resumes unless the dude-juice tutorial is
// shown.
engine::Value gameplay_button_pause();

}  // namespace skirmada
