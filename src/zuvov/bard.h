#pragma once
// The bard dude class: his type ("Four Chord Song", aoe and control) and battle hooks, his song,
// the song's pictures and his seven class relics. Every attacks_needed-th direct attack he plays
// a song: up to bard_song_num_zuvov other living dudes (roster dudes before summons, anywhere on
// the field) gain a stack of the "bard_song" buff (damage and speed per stack, evasion with the
// Bass Drum), capped at bard_max_stacks. With the Overcharged Amp each song charges twice his
// real-time DPS, dealt every 0.2 s as area damage split among up to three nearby enemies.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// Registers the bard dude type; called by the fantasy family's registrar after the paladin.
void init_bard_dude();
// Registers the bard's seven class relics, in order: Bass Drum, Metronome, Guitar Pick, Dancing
// Shoes, Tuning Fork, Requiem, Overcharged Amp.
void init_bard_relics();
// On a set-up bard's fighter (self): plays one song from him (the ability's and the Dancing
// Shoes'); the Tuning Fork's buff first goes to a hearer already at full stacks.
void bard_play_song();

// The song pictures drawn so far, a surface per stack count 0 to 9 (-1: none).
inline engine::Value BARD_SURFACES = engine::array_create(10, -1);
// The surface of the song picture for that many stacks: one additive copy of the song aura per
// stack, each 6 % of the base scale smaller than the one before, centred on a black surface 0.6
// of the aura's size. Drawn once per count and again when its surface was lost.
double bard_get_surface(const engine::Value& stacks);
// Frees every song picture; the battle's creation calls it.
void bard_surfaces_clear();

}  // namespace skirmada
