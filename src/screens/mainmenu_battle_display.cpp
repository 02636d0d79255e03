/*
 * Turns the fighters' world positions into the menu's battle scene. The frame definition hands the
 * spawn to on_create and the draw to a custom renderer; between the two, the fighters move in
 * their own on_step. The draw measures world positions against the gorilla's and leaves the
 * results in xdraw and ydraw, which the fighters' and impacts' draw methods read, so both loops
 * that write them must finish before the depth queue is emptied.
 */
#include "src/screens/mainmenu_battle_display.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/core/data/array_random.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/color_functions.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// "basic" first, then the roster's other types in roster order; a type this build does not
// register has no sprite to show and is left out.
Value brawl_candidates() {
  // Starting with "basic" keeps the list from being empty, so the random pick in the spawn has
  // something to choose from even without a roster.
  const Value list = array_of({"basic"});
  const Value roster = ROSTER_ORDER;
  if (!roster.is_array()) return list;
  for (size_t i = 0; i < array_length(roster); ++i) {
    const Value id = roster.at(static_cast<int64_t>(i));
    // A second "basic" entry would double its chance of being picked.
    if (id == Value("basic")) continue;
    if (!dude_type_get(id).is_struct_value()) continue;
    array_push(list, id);
  }
  return list;
}

}  // namespace

void _mainmenu_brawl_spawn() {
  instance_create(0, 0, o_mainmenu_gorilla_object());
  double direction = 0;
  for (int k = 0; k < 12; ++k) {
    const double distance = random_range(600, 2000);
    const Value candidates = brawl_candidates();
    const Value id = instance_create(lengthdir_x(distance, direction),
                                     lengthdir_y(distance, direction), o_mainmenu_dude_object());
    if (o_mainmenu_dude* d = instance_get<o_mainmenu_dude>(id)) {
      d->dude_type = array_get_random(candidates);
      const Value type = dude_type_get(d->dude_type);
      // Sprite, scale, offset and height have to come from the same type, because the feet are
      // placed from all of them; they replace the "basic" values set in
      // o_mainmenu_dude::on_create.
      d->sprite_index = type["sprite"];
      d->scale = type["visual_scale"];
      d->radius = 80;
      // With the sprite's origin at y 100, the foot at 180 and a scale of 0.5 this gives -40: the
      // origin is drawn 40 pixels above the ground point.
      d->y_offset =
          (sprite_get_yoffset(d->sprite_index) - real(type["foot_position"]["y"])) * real(d->scale);
      d->height = std::abs(real(d->y_offset)) * 2;
    }
    direction = random(360);
  }
}

void _mainmenu_brawl_draw(const Value& frame) {
  // Without a drawn edge the swing and impact timers stand still too, since they advance inside
  // the draw methods.
  const TrellaneBox* edge = _mainmenu_drawn_edge(frame);
  if (!edge) return;
  const Value queue = ds_priority_create();
  double gx = 0, gy = 0;
  // Including y_offset puts the gorilla's sprite origin on the frame's centre: at -200 its ydraw
  // becomes cy + 200, and its draw adds the -200 again. Without a gorilla the world's (0, 0) is
  // centred.
  with<o_mainmenu_gorilla>(o_mainmenu_gorilla_object(), [&](o_mainmenu_gorilla& g) {
    gx = g.x;
    gy = g.y + real(g.y_offset);
  });
  // Fighters and impacts share one queue, so a burst can lie behind one fighter and in front of
  // another.
  with(o_mainmenu_combatant_object(),
       [&](Instance& i) { ds_priority_add(queue, i.id.value(), i.y); });
  with(eff_mainmenu_impact_object(),
       [&](Instance& i) { ds_priority_add(queue, i.id.value(), i.y); });
  const double cx = real(edge->xcenter), cy = real(edge->ycenter);
  static const Value shadow = asset_get_index("sp_shadow");
  const double shadow_width = sprite_get_width(shadow);
  const double shadow_color = gray(50);
  // Shadows get a pass of their own, so none covers a fighter, and they ignore z, so they stay on
  // the ground during a jump. A radius of 80 on a 320 pixel wide sprite gives scale 0.5.
  with<o_mainmenu_combatant>(o_mainmenu_combatant_object(), [&](o_mainmenu_combatant& c) {
    c.xdraw = cx + (c.x - gx);
    c.ydraw = cy + (c.y - gy);
    const double s = 2 * real(c.radius) / shadow_width;
    draw_sprite_ext(shadow, 0, real(c.xdraw), real(c.ydraw), s, s, 0, shadow_color, 1);
  });
  with<eff_mainmenu_impact>(eff_mainmenu_impact_object(), [&](eff_mainmenu_impact& e) {
    e.xdraw = cx + (e.x - gx);
    e.ydraw = cy + (e.y - gy);
  });
  while (!ds_priority_empty(queue)) {
    const Value id = ds_priority_delete_min(queue);
    if (eff_mainmenu_impact* e = instance_get<eff_mainmenu_impact>(id)) {
      e->_mainmenu_impact_draw();
    } else if (o_mainmenu_combatant* c = instance_get<o_mainmenu_combatant>(id)) {
      c->draw_mainmenu_combatant();
    }
  }
  ds_priority_destroy(queue);
}

Value mainmenu_right_display() {
  return struct_create({{"name", "Main Menu Right"},
                        {"size", array_of({0.5, 0})},
                        {"priority", -1},
                        {"on_create", function_value([](const Value&, Args) {
                           _mainmenu_brawl_spawn();
                           return Value();
                         })},
                        {"renderers", array_of({ui_kit_custom_renderer(
                                          struct_create({}), [](const Value&, Args args) -> Value {
                                            if (!args.empty()) _mainmenu_brawl_draw(args[0]);
                                            return undefined;
                                          })})}});
}

}  // namespace skirmada
