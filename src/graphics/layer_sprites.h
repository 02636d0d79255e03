#pragma once
// Layer sprites: static pictures drawn as part of a room layer, one layer per whole depth,
// shared by every layer sprite at that depth, made when the first sprite arrives and destroyed
// with its last.
//
// Three engine maps record the state:
// - LAYERSPRITE_SPRITE_LAYERS: layer sprite element -> the layer that holds it;
// - LAYERSPRITE_NUM_SPRITES_IN_LAYER: layer -> how many sprites added to it are not deleted yet
//   (present only while at least 1);
// - LAYERSPRITE_LAYER_AT_DEPTH: whole depth -> the layer made for it.
// The layer of an element has exactly the depth its sprite was added at, rounded half to even:
// the revive of a knocked-out body reads minus that depth as the body's y.
//
// Layers belong to their room. A recorded layer that no longer exists (the room it lived in has
// ended without layersprite_delete_all) is never handed to the engine again: the next add at its
// depth forgets its count and depth entries and makes a new layer.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value LAYERSPRITE_SPRITE_LAYERS;
inline engine::Value LAYERSPRITE_NUM_SPRITES_IN_LAYER;
inline engine::Value LAYERSPRITE_LAYER_AT_DEPTH;

// Sets the three maps to new empty maps, in the order above. Maps held before are not destroyed.
void layersprites_init();

// Puts frame `frame` of the sprite at (x, y) on the layer of depth round(depth) (half to even),
// made on demand: x scale scale * facing, y scale scale, animation speed 0. Scale and facing
// are 1 when undefined. Returns the new element.
double layersprite_add(const engine::Value& sprite, const engine::Value& frame, double x, double y,
                       double depth, const engine::Value& scale = engine::undefined,
                       const engine::Value& facing = engine::undefined);

// Destroys the element and forgets it; with the last sprite of its layer the layer goes too. An
// element that is not registered, or no longer exists on its layer, is only forgotten.
void layersprite_delete(const engine::Value& element);

// Deletes every registered element (over a snapshot of the keys).
void layersprite_delete_all();

}  // namespace skirmada
