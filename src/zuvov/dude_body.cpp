/*
 * Keeps at most one body image and one shadow per combatant id, in two structs keyed by the id as
 * a string. Spawning fills whichever entry is absent, and despawning deletes the layer element
 * before dropping its key, so a later knockout can spawn both afresh.
 */
#include "src/zuvov/dude_body.h"

#include <string>

#include "engine/core/ds.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/o_shadows.h"
#include "src/run/acts.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kShadowHalfWidth = 120;
constexpr double kShadowAlpha = 0.4;
// The ground's row of the depth table, while the table holds none for it.
constexpr double kShadowsDepth = 100000;

double shadows_depth() {
  // The map has to exist before it is searched; a missing map and a row that is not numeric both
  // end in the fallback.
  if (!ds_exists(DEPTHS, ds_type_map)) return kShadowsDepth;
  const Value row = ds_map_find_value(DEPTHS, o_shadows_object());
  return row.is_numeric() ? real(row) : kShadowsDepth;
}

}  // namespace

Value unconscious_shadow_color() {
  Value c = get_shadow_color();
  // Without a shadows object the callback never runs and the act's colour stands.
  with(o_shadows_object(), [&](Instance& s) { c = s.get("shadow_color_prior"); });
  return c;
}

void dude_body_spawn(o_combatant& f) {
  const std::string key = engine::string(f.combatant_id);
  if (!struct_exists(UNCONSCIOUS_DUDE_SPRITES, key)) {
    // The last argument is the x scale relative to the y scale: draw scales of -1.5 and 1.5 are
    // passed as 1.5 and -1, which keeps the mirroring.
    const double element = layersprite_add(f.sprite, 1, f.xdraw, f.ydraw, -f.y, f.yscale_draw,
                                           f.xscale_draw / f.yscale_draw);
    struct_set(UNCONSCIOUS_DUDE_SPRITES, key, element);
  }
  if (!struct_exists(UNCONSCIOUS_DUDE_SHADOWS, key)) {
    const double w = kShadowHalfWidth * f.scale * f.visual_scale_modifier;
    const Value sprite = assets_sprite_find("sp_shadow");
    // Turns the wanted width into a sprite scale: with both fighter factors at 1, a sprite 480
    // wide gets 240 / 480 = 0.5.
    const double s = 2 * w / sprite_get_width(sprite);
    const double depth = shadows_depth() - 1;
    const double element = layersprite_add(sprite, 0, f.foot_x, f.foot_y, depth, s, 1);
    layer_sprite_blend(element, real(unconscious_shadow_color()));
    layer_sprite_alpha(element, kShadowAlpha);
    struct_set(UNCONSCIOUS_DUDE_SHADOWS, key, element);
  }
}

void dude_body_despawn(const Value& combatant_id) {
  const std::string key = engine::string(combatant_id);
  for (const Value& table : {UNCONSCIOUS_DUDE_SPRITES, UNCONSCIOUS_DUDE_SHADOWS}) {
    const Value element = struct_get(table, key);
    if (element.is_undefined()) continue;
    layersprite_delete(element.number());
    struct_remove(table, key);
  }
}

}  // namespace skirmada
