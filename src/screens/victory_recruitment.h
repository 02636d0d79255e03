#pragma once
// The recruitment step of the reward chain: after every victory the player takes one of the
// offered dude types for free ("victory_recruitment_ui"); and the card and recruit button of an
// offered type, which the free dudes screen shares.

#include "engine/core/value.h"

namespace skirmada {

// Opens the screen: on a flyer round the last posted flyer's type alone ("A Dude responded to
// your Flyer!"), otherwise the round's pre-rolled recruits, rolled now (two distinct types of
// the recruitable pool at most) when none are. The chain moves on only by a recruit button.
void victory_recruitment_ui_spawn();

// The card of an offered type: its name, its sprite with badge, tags, tally and equipment, its
// stats and synergies. Facing, bob phase and bounce length are drawn anew on every call.
engine::Value victory_ui_recruitable_dude_frame(const engine::Value& dude_type_id);
// "RECRUIT": one dude of the type joins the roster, free, and the chain moves on.
engine::Value button_recruit_dude(const engine::Value& dude_type_id);

}  // namespace skirmada
