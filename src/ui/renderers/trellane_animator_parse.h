#pragma once
// Animator definitions: how a frame definition declares an animation of the frame's visual
// scale and offset.
//
// A definition's keys: type (one of the nine curve names below), id (the name the visual plays
// and stops it by), fields (the visual fields it drives; "xscale" and "yscale" when absent),
// start_value (0), end_value (1), seconds (0.5; a number or a method returning one), sound (""; a
// Sonavel sound id played at each start) and play_immediately (false). Every type makes the same
// kind of animator, TrellaneEasingRealAnimator; the type only chooses its curve:
//
//   "ease_out_elastic", "ease_in_cubic", "ease_out_cubic", "ease_linear" (unclamped),
//   "ease_in_back", "ease_bounce" (end value an amplitude), "ease_out_back", "ease_in_quad",
//   "ease_sinewave" (end value an amplitude).

#include "engine/core/value.h"

namespace skirmada {

// A new TrellaneEasingRealAnimator of the definition. A type that is not one of the nine names
// (compared exactly, letter case included; a missing type too) stops the game with
// "Unrecognized animator type: " and the type.
engine::Value _tl_animator_parse(const engine::Value& definition);

// The definition's fields as a new list of visual field names: "scale" stands for "xscale" and
// "yscale", "offset" for "xoffset" and "yoffset", any other name is kept; repeated names are
// dropped, keeping the first. A single name counts as a list of one; none gives
// ["xscale", "yscale"].
engine::Value _tl_animator_parse_fields(const engine::Value& definition);

// The curve of a type name: one of the nine, nullptr for any other.
using TrellaneEasingCurve = double (*)(double start, double end, double progress);
TrellaneEasingCurve _tl_animator_curve(const engine::Value& type);

}  // namespace skirmada
