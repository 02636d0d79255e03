#pragma once
// Layer sprites: still pictures placed on depth layers, drawn by the engine without an object.
// One layer per depth is made on first need; the tables count the sprites of each layer.

#include "engine/core/value.h"

namespace skirmada {

// ds_maps: element id -> its layer; layer -> how many sprites it holds; depth -> its layer.
// -1 until layersprites_init makes them.
inline engine::Value LAYERSPRITE_SPRITE_LAYERS = -1;
inline engine::Value LAYERSPRITE_NUM_SPRITES_IN_LAYER = -1;
inline engine::Value LAYERSPRITE_LAYER_AT_DEPTH = -1;

void layersprites_init();
// Places a non-animated element of the sprite's frame at (x, y) on the layer of that depth,
// with horizontal scale scale x xfactor and vertical scale scale; returns the element id.
double layersprite_add(const engine::Value& sprite, double image_index, double x, double y,
                       double depth, double scale, double xfactor = 1);
// Removes the element (nothing for one the tables do not know).
void layersprite_delete(double element);

}  // namespace skirmada
