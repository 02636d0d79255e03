/*
 * Places still sprites on shared room layers and counts them so that an emptied layer can be
 * removed. Adding finds or makes the layer for the rounded depth, raises its count and records
 * which layer holds the element; deleting follows that record back and undoes each step. The three
 * maps must change together, and layersprites_init has to run before the other functions.
 */
#include "src/graphics/layer_sprites.h"

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/layer.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

void layersprites_init() {
  LAYERSPRITE_SPRITE_LAYERS = ds_map_create();
  LAYERSPRITE_NUM_SPRITES_IN_LAYER = ds_map_create();
  LAYERSPRITE_LAYER_AT_DEPTH = ds_map_create();
}

double layersprite_add(const Value& sprite, const Value& frame, double x, double y, double depth,
                       const Value& scale, const Value& facing) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  const double f = facing.is_undefined() ? 1 : real(facing);
  // The rounded depth is the map key, so sprites at 9.8 and 10.4 share the layer at 10.
  const double d = engine::round(depth);
  if (ds_map_exists(LAYERSPRITE_LAYER_AT_DEPTH, d)) {
    const Value recorded = ds_map_find_value(LAYERSPRITE_LAYER_AT_DEPTH, d);
    if (!layer_exists(recorded)) {
      // Gone with its room: its sprites went with it, so its count and its depth go too.
      ds_map_delete(LAYERSPRITE_NUM_SPRITES_IN_LAYER, recorded);
      ds_map_delete(LAYERSPRITE_LAYER_AT_DEPTH, d);
    }
  }
  // Tested afresh rather than as an else, because the block above may just have removed a dead
  // layer's entry.
  if (!ds_map_exists(LAYERSPRITE_LAYER_AT_DEPTH, d)) {
    ds_map_set(LAYERSPRITE_LAYER_AT_DEPTH, d, layer_create(d));
  }
  const Value layer = ds_map_find_value(LAYERSPRITE_LAYER_AT_DEPTH, d);
  if (!ds_map_exists(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer)) {
    ds_map_set(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer, 1);
  } else {
    ds_map_set(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer,
               ds_map_find_value(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer) + Value(1));
  }
  const double element = layer_sprite_create(layer, x, y, sprite);
  // Facing affects only the horizontal scale: scale 2 with facing -1 gives -2 across and 2 up, a
  // mirrored picture.
  layer_sprite_xscale(element, s * f);
  layer_sprite_yscale(element, s);
  layer_sprite_index(element, real(frame));
  layer_sprite_speed(element, 0);
  ds_map_set(LAYERSPRITE_SPRITE_LAYERS, element, layer);
  return element;
}

void layersprite_delete(const Value& element) {
  const Value layer = ds_map_find_value(LAYERSPRITE_SPRITE_LAYERS, element);
  if (element.is_numeric() && layer_sprite_exists(layer, element.number())) {
    layer_sprite_destroy(element.number());
    if (ds_map_exists(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer)) {
      const Value left = ds_map_find_value(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer) - Value(1);
      ds_map_set(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer, left);
      // Dropping the entry at 0 is what marks the layer as empty for the test that follows.
      if (left == Value(0)) ds_map_delete(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer);
    }
    if (!ds_map_exists(LAYERSPRITE_NUM_SPRITES_IN_LAYER, layer)) {
      // The depth is read from the layer, so this has to come before layer_destroy.
      ds_map_delete(LAYERSPRITE_LAYER_AT_DEPTH, layer_get_depth(layer));
      layer_destroy(layer);
    }
  }
  // Outside the test above, so an element whose sprite has already gone still loses its record.
  ds_map_delete(LAYERSPRITE_SPRITE_LAYERS, element);
}

void layersprite_delete_all() {
  // Each deletion removes a key from this map, so the loop walks a copied list of keys instead of
  // the map itself.
  const Value keys = ds_map_keys_to_array(LAYERSPRITE_SPRITE_LAYERS);
  for (double i = 0; i < array_length_safe(keys); ++i) {
    layersprite_delete(keys.at(static_cast<int64_t>(i)));
  }
}

}  // namespace skirmada
