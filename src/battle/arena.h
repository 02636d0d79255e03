#pragma once
// The arena: the rectangle the battles are fought on, around a centre point. Its width grows
// with the round; its height follows the proportions of the arena sprite.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ARENA_CENTER_X = 0;
inline engine::Value ARENA_CENTER_Y = 0;
inline engine::Value ARENA_WIDTH = 1000;
inline engine::Value ARENA_HEIGHT = 1000;
inline engine::Value ARENA_LEFT = -500;
inline engine::Value ARENA_TOP = -500;
inline engine::Value ARENA_RIGHT = 500;
inline engine::Value ARENA_BOTTOM = 500;
inline engine::Value ARENA_RATIO = 1;  // height / width

// 1 + 0.008 x round, times 1.1 from round 100 on.
double arena_get_scale_modifier(const engine::Value& round);
// Sizes the arena for the round: width 3000 x the scale modifier, height by the arena sprite's
// proportions (a square while no arena sprite is registered), the edges around the centre,
// which never moves.
void arena_update_dimensions(const engine::Value& round);

}  // namespace skirmada
