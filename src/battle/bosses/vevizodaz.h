#pragma once
// The Vevizodaz: a boss made of a head (enemy type "vevizodaz") and a body of 20 segments (enemy
// type "vevizodaz_segment"), each an ordinary enemy fighter. The head builds the body when it is
// set up and then alternates between two states: in `reattach` it fights like any enemy while
// dashing out, in bursts, to the segments lying detached around the arena, each of which rejoins
// the chain behind it; once none is left it runs around the arena rim for 4 to 6 seconds with
// the whole body in tow (`encircle`), every enemy sped up, and then flings the body apart again
// onto a ring. Its body contact damages the dudes while it dashes or encircles. The segments lob
// mortar shells while the head re-collects them and shock the nearest dudes while attached; the
// head's trait moves almost every hit it takes onto the last segment that can bear it.

#include <cstdint>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// The three attacks as the round scoreboard lists them.
inline engine::Value VEVIZODAZ_MORTAR_SCOREBOARD_SOURCE;
inline engine::Value VEVIZODAZ_SHOCK_SCOREBOARD_SOURCE;
inline engine::Value VEVIZODAZ_CHARGE_SCOREBOARD_SOURCE;
// The state of the head that stepped last (undefined until one has): read by the segments.
inline engine::Value VEVIZODAZ_STATE;

// The head's states.
inline constexpr int64_t VEVIZODAZ_REATTACH = 0;
inline constexpr int64_t VEVIZODAZ_ENCIRCLE = 1;
// A segment's states: placed behind its link, easing back into that place, or detached.
inline constexpr int64_t VEVIZODAZ_SEGMENT_FOLLOW = 0;
inline constexpr int64_t VEVIZODAZ_SEGMENT_GAP_CLOSE = 1;
inline constexpr int64_t VEVIZODAZ_SEGMENT_SPLIT = 2;

// Registers the attack texts and scoreboard sources and both enemy types, and forgets the head
// state of an earlier battle.
void init_vevizodaz();
// Registers the head's trait "t_vevizodaz" (Body Positivity): the damage transfer onto the body
// and the end of each re-grabbing dash.
void init_vevizodaz_traits();

// Run as a dying segment: cuts it out of every head's body and hands its follower its link.
void _vevizodaz_segment_die();

// Calls the instance's method of that name (its head or segment methods), when it holds one.
void vevizodaz_call(const engine::Instance& instance, const char* name);

// The segment type's definition literal, with the feet point and hit sounds handed in.
engine::Value vevizodaz_segment_definition(const engine::Value& foot_position,
                                           const engine::Value& hit_sounds);

}  // namespace skirmada
