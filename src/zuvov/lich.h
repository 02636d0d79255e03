#pragma once
// The Lich Dude: his ability "Enthrall" makes the dude type right after him in the roster order
// his thralls. A share of every hit he takes (that is not true damage) is stored in one thrall
// (lich_intercept_damage); every LICH_INTERVAL seconds of combat the battle object has the thralls
// take what they store as true damage (lich_damage_deliver); a thrall this kills is healed back
// to half its health and gains a Revenant stack (lich_restore_dude, apply_revenant). With the
// Unholy Grail the type right before him stores a smaller share as well.
//
// The constants are set once with the program, before any registry is built; the battle globals
// (LICH_TRANSFER_TARGET, LICH_TRANSFER_DUDE_IDS, UNHOLY_GRAIL_DUDE_TYPE, src/battle/
// gameplay_globals.h) are fixed by the battle object at every battle start. LICH_INTERVAL and
// lich_get_thrall_target live with the battle's calls in src/zuvov/undead_battle.h.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value LICH_TRANSFER_AMOUNT = 0.7;          // share of a lich's hit stored
inline engine::Value UNHOLY_GRAIL_TRANSFER_AMOUNT = 0.3;  // share of the Grail type's hit stored
inline engine::Value THRALL_STORAGE_CAP = 2;              // times a thrall's maximum health

// The Revenant buff: 0.1 damage and 0.1 cleave a stack, no duration and no cap; made by
// init_lich_dude, its damage and crit chance rewritten by every lich's set-up.
inline engine::Value REVENANT_BUFF;

// Registers the Lich Dude type, his three texts, THRALL_SCOREBOARD_SOURCE,
// THRALL_OVERKILL_SCOREBOARD_SOURCE and REVENANT_BUFF, in that order (declared with the other
// registrations in dude_class_registrations.h).
void init_lich_dude();

// Registers the lich's seven class relics: Bag of Bones, Marrow Leech, Soul Chain, Spirit Bomb,
// Scythe, Scales of Death and the Unholy Grail.
void init_lich_relics();

// Moves HP from the thralls (never below 1) to the wounded liches, in proportion, straight on
// their roster records.
void marrow_leech_siphon_hp();
// One Revenant stack (and the Soul Chain's extra stacks) on the fighter with that instance id,
// then the Spirit Bomb and the Bag of Bones.
void apply_revenant(const engine::Value& instance);

// The necrotic ring of the Spirit Bomb: a flat ring of particles bursting outward from (x, y),
// centred `height` above it, from `radius` out; the far half behind the fighter, the near half in
// front.
void eff_spawn_spirit_bomb_particles(double x, double y, double height, double radius);

}  // namespace skirmada
