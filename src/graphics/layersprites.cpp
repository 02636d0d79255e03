/*
 * Keeps still sprites on engine layers, with three ds_maps as the bookkeeping. layersprites_init
 * has to run first, because adding and deleting both look everything up in those maps. An add
 * finds or makes the layer of its depth, and a delete finds that layer again from the element id,
 * so the caller needs to keep only the id.
 */
#include "src/graphics/layersprites.h"

#include "engine/core/ds.h"
#include "engine/graphics/layer.h"

namespace skirmada {

using namespace engine;

void layersprites_init() {
  LAYERSPRITE_SPRITE_LAYERS = ds_map_create();
  LAYERSPRITE_NUM_SPRITES_IN_LAYER = ds_map_create();
  LAYERSPRITE_LAYER_AT_DEPTH = ds_map_create();
}

double layersprite_add(const Value& sprite, double image_index, double x, double y, double depth,
                       double scale, double xfactor) {
  Value layer = ds_map_find_value(LAYERSPRITE_LAYER_AT_DEPTH, depth);
  // A remembered layer may have been destroyed since, so its existence is tested too; the new
  // layer replaces the stale entry and starts counting from 0.
  if (layer.is_undefined() || !layer_exists(layer)) {
    layer = layer_create(depth);
    ds_map_set(LAYERSPRITE_LAYER_AT_DEPTH, depth, layer);
    ds_map_set(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer, 0);
  }
  const double element = layer_sprite_create(layer, x, y, sprite);
  layer_sprite_speed(element, 0);
  layer_sprite_index(element, image_index);
  // A scale of 2 with an xfactor of -1 gives -2 by 2, a mirrored picture.
  layer_sprite_xscale(element, scale * xfactor);
  layer_sprite_yscale(element, scale);
  ds_map_set(LAYERSPRITE_SPRITE_LAYERS, element, layer);
  const Value n = ds_map_find_value(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer);
  ds_map_set(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer, (n.is_undefined() ? Value(0) : n) + Value(1));
  return element;
}

void layersprite_delete(double element) {
  const Value layer = ds_map_find_value(LAYERSPRITE_SPRITE_LAYERS, element);
  if (layer.is_undefined()) return;
  layer_sprite_destroy(element);
  ds_map_delete(LAYERSPRITE_SPRITE_LAYERS, element);
  const Value n = ds_map_find_value(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer);
  if (!n.is_undefined()) ds_map_set(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer, n - Value(1));
}

}  // namespace skirmada
