#pragma once
// The explorer dude: his type (a healer of the action family) and the Canteen. Every explorer
// carries a canteen of sips that refills one sip per interval of combat while he stands; when a
// roster dude is hit down to EXPLORER_HP_THRESHOLD of his hit points or less, the first explorer
// (in roster order) with a sip left gives him one, healing him for a multiple of the explorer's
// dps. One sip answers one hit. The battle adds up the sips of its explorers every combat frame
// for the HUD's canteen bar, and each explorer's sips turn under his feet as a ring
// (eff_explorer_sips). Of the explorer's relics, River Raft fills the canteen at set-up and
// refills it with distance travelled; Electrolytes, Ancient Idol, Bandage and Blow Gun add to a
// sip; Fountain of Youth saves a felled explorer; Tinderbox raises everyone's healing received.
// init_explorer_dude (dude_class_registrations.h) registers the type;
// explorer_check_damage_response (damage_interceptors.h) answers the hits.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The hit-point fraction at or below which a hit on a roster dude asks for a sip.
inline engine::Value EXPLORER_HP_THRESHOLD = 0.3;
// The scoreboard source of the sips' heals (made by init_explorer_dude).
inline engine::Value CANTEEN_HEAL_SCOREBOARD_SOURCE;
// The ring images: entry n shows n sips; -1 where none is made.
inline engine::Value EXPLORER_SURFACES = engine::array_of({-1, -1, -1});

// The ring image of the sip count (0 to 2), made when it is missing or lost.
double explorer_get_surface(double sips);
// Frees every ring image; a battle's start makes them afresh.
void explorer_surfaces_clear();
// The explorer's class relics, in their order: Bandage, Blow Gun, River Raft, Ancient Idol,
// Electrolytes, Fountain of Youth, Tinderbox.
void init_explorer_relics();

}  // namespace skirmada
