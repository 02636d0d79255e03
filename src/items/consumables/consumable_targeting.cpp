/*
 * Holds the targeting mode together: it switches aiming on and off, moves the shared aim point,
 * finds the fighters in the squashed area and draws that area. The mode variable names the aimed
 * consumable, and the drawing entry points look up its record through it and call whichever hooks
 * it defines. Drawing and the previews read the same aim point and perspective ratio, so what is
 * shown matches what the area search finds.
 */
#include "src/items/consumables/consumable_targeting.h"

#include <algorithm>
#include <vector>

#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/combat/combat_ui.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/perspective.h"
#include "src/graphics/view.h"
#include "src/graphics/view_conversions.h"
#include "src/items/consumables/consumable_targeting_frame.h"
#include "src/items/consumables/consumables.h"
#include "src/screens/combatant_inspector.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

// Writes into the existing Vec2 instead of replacing it, so code holding a pointer to the aim
// point sees the new position.
void set_aim(double x, double y) {
  Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  pos->x = x;
  pos->y = y;
}

// Hooks are optional: a field that is absent or not a method is skipped, so a consumable defines
// only those it needs.
void call_hook(const Value& info, const char* hook) {
  const Value m = info[hook];
  if (m.is_method()) m();
}

}  // namespace

void consumable_targeting_set(const Value& consumable_id) {
  const Value info = consumable_get(consumable_id);
  if (!static_cast<bool>(info["targetable"])) return;
  set_aim(0, 0);
  dude_inspector_despawn();
  // The mode is set before the hook and the panel because the panel's instruction text looks up
  // the consumable through it. The hook runs before the panel so that the counts are reset by the
  // time an overlay reads them.
  CONSUMABLE_TARGETING_MODE = consumable_id;
  call_hook(info, "targeting_start");
  consumable_targeting_frame_spawn(consumable_id);
}

void consumable_targeting_set_pos(const Value& x, const Value& y) {
  if (!(CONSUMABLE_TARGETING_MODE == Value("clumpy_potion"))) {
    set_aim(x.number(), y.number());
    return;
  }
  double min_x = 10000000, min_y = 10000000, max_x = -10000000, max_y = -10000000;
  bool any = false;
  with<o_all_zuvov>(o_all_zuvov_object(), [&](o_all_zuvov& d) {
    any = true;
    min_x = std::min(min_x, d.x.value());
    min_y = std::min(min_y, d.y.value());
    max_x = std::max(max_x, d.x.value());
    max_y = std::max(max_y, d.y.value());
  });
  // With no dude on the field there is no box: the aim follows the cursor as it is (the empty
  // box would pin it near (-9,997,000, -9,997,000)).
  if (!any) {
    set_aim(x.number(), y.number());
    return;
  }
  // With dudes at x = 1000 and x = 5000 the box runs from -2000 to 8000, so a cursor at 9000 aims
  // at 8000. Each axis is clamped on its own.
  min_x -= 3000;
  min_y -= 3000;
  max_x += 3000;
  max_y += 3000;
  set_aim(std::min(max_x, std::max(min_x, x.number())),
          std::min(max_y, std::max(min_y, y.number())));
}

// The order matters: the record is found through the mode, so its variables are emptied and the
// panel removed before the mode becomes undefined. With no mode on, only the panel removal has any
// effect.
void consumable_targeting_clear() {
  if (consumable_targeting_active()) {
    const Value info = consumable_get(CONSUMABLE_TARGETING_MODE);
    if (info.is_struct_value()) info.set("targeting_variables", struct_create());
  }
  consumable_targeting_frame_despawn();
  CONSUMABLE_TARGETING_MODE = undefined;
}

bool consumable_targeting_active() { return !CONSUMABLE_TARGETING_MODE.is_undefined(); }

Value consumable_targeting_get_combatant_instances_in_radius(const Value& x, const Value& y,
                                                             const Value& radius,
                                                             const Value& filter) {
  const double cx = x.number(), cy = y.number(), r = radius.number();
  const double ratio = CONSUMABLE_TARGETING_PERSPECTIVE.number();
  // The fighters in range first: a filter may act on them (throw them, create fighters).
  std::vector<Value> inside;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (perspective_in_range(f.x, f.y, cx, cy, r, ratio)) inside.push_back(f.id.value());
  });
  const Value out = array_create(0);
  const bool filtered = filter.is_method();
  for (const Value& id : inside) {
    // The filter runs even when its answer drops the fighter, so any side effect it has reaches
    // everyone in range. Without a filter all of them are kept.
    if (filtered && !static_cast<bool>(filter(id))) continue;
    array_push(out, id);
  }
  return out;
}

void consumable_targeting_draw_ground_radius(const Value& radius, const Value& color,
                                             const Value& alpha, const Value& gui,
                                             const Value& sprite) {
  const double colour = color.is_undefined()
                            ? (static_cast<bool>(DARK_UI_MODE) ? 4276545.0 : 2883781.0)
                            : color.number();
  const double a = alpha.is_undefined() ? 0.5 : alpha.number();
  const Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  double cx = pos->x.number(), cy = pos->y.number(), r = radius.number();
  // The radius is converted before the squash is applied, so both half-axes shrink by the same
  // ratio.
  if (static_cast<bool>(gui)) {
    cx = x_to_gui(cx);
    cy = y_to_gui(cy);
    r *= GUI_VIEW_RATIO.number();
  }
  const double squash = CONSUMABLE_TARGETING_PERSPECTIVE.number();
  if (sprite.is_undefined() || sprite == Value(-1)) {
    draw_set_alpha(a);
    draw_ellipse_colour(cx - r, cy - squash * r, cx + r, cy + squash * r, colour, colour, false);
    // The draw alpha is shared drawing state, so it is put back for whatever is drawn next. The
    // sprite branch passes its alpha with each call and has nothing to restore.
    draw_set_alpha(1);
    return;
  }
  // One copy of the sprite spans one quarter of the area. With a sprite 500 wide and 500 high,
  // radius 1000 and squash 0.6, the scales are 2 and 1.2; the four sign pairs below then mirror it
  // around the centre.
  const double sx = r / sprite_get_width(sprite), sy = r * squash / sprite_get_height(sprite);
  for (int i : {-1, 1}) {
    for (int j : {-1, 1}) draw_sprite_ext(sprite, 0, cx, cy, sx * i, sy * j, 0, colour, a);
  }
}

void consumable_targeting_draw_ground() {
  if (!consumable_targeting_active()) return;
  // The floor preview hides while the cursor points at the interface.
  if (combat_ui_under_cursor()) return;
  call_hook(consumable_get(CONSUMABLE_TARGETING_MODE), "targeting_draw_ground");
}

// Unlike the ground preview, this is drawn even while the cursor is over the interface.
void consumable_targeting_draw_gui_overlay() {
  if (!consumable_targeting_active()) return;
  call_hook(consumable_get(CONSUMABLE_TARGETING_MODE), "targeting_gui_overlay");
}

}  // namespace skirmada
