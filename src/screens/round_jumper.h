#pragma once
// The developer's round jumper: a popup of tier buttons, each asking for a round number in the
// engine's text dialog; the persistent controller takes the answer to the jump.

#include "engine/core/value.h"

namespace skirmada {

// Opens the "round_jumper" popup headed "Choose Tier to Jump To" with one 400 x 200 button per
// tier (tiers 1 to the last of TIER_INFO), in the colours of the interface as it is now.
void round_jumper_spawn();
// Asks for the round to jump to (the default answer 1) and keeps the dialog's id in
// async_dialogue_id of every persistent controller; the latest dialog replaces an earlier one.
void get_round_to_jump_to();

}  // namespace skirmada
