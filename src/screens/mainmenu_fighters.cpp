#include "src/screens/mainmenu_fighters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/animal_type.h"
#include "src/core/time/ql_delta_time.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kSwingSeconds = 0.2;
constexpr double kShakeSeconds = 0.15;

double seconds() { return real(SLOMO_SECONDS); }

// The thrown sound a type names, whether it keeps a name or a method that answers one.
Value thrown_sound_of(const Value& type) {
  const Value s = type.is_struct_value() ? type["get_thrown_sound"] : Value();
  if (s.is_method()) return method_call(s, {});
  return s.is_string() ? s : Value("");
}

// The vertical distance between a sprite's origin and a type's foot point, at a drawing scale.
double foot_offset(const Value& sprite, const Value& type, double scale) {
  const Value foot = type.is_struct_value() ? type["foot_position"] : Value();
  const double foot_y = foot.is_struct_value() ? real(foot["y"]) : sprite_get_yoffset(sprite);
  return (sprite_get_yoffset(sprite) - foot_y) * scale;
}

}  // namespace

void o_mainmenu_combatant::on_create() {
  xdraw = x;
  ydraw = y;
  scale = 1;
  xscale = 1;
  yscale = 1;
  radius = 100;
  z = 0;
  z_speed = 0;
  y_offset = 0;
  team = 0;
  height = 0;
  hit_sound = "sfx_combat_punch";
  attack_timer = 0;
}

bool o_mainmenu_combatant::_move_towards_target(const Value& target) {
  const o_mainmenu_combatant* t = instance_get<o_mainmenu_combatant>(target);
  if (!t) return false;
  const double reach = real(radius) + real(t->radius);
  const double distance = point_distance(x, y, t->x, t->y);
  xscale = t->x < x ? -1 : 1;
  if (distance <= reach) return true;
  const double step = std::min(real(move_speed) * seconds(), distance - reach);
  const double direction = point_direction(x, y, t->x, t->y);
  x += lengthdir_x(step, direction);
  y += lengthdir_y(step, direction);
  return distance - step <= reach;
}

void o_mainmenu_combatant::on_step() {
  attack_timer = std::max(0.0, real(attack_timer) - seconds());
  if (!object_exists(hostile_object)) return;
  const Value target = instance_nearest(x, y, hostile_object);
  if (!instance_exists(target)) return;
  if (!_move_towards_target(target)) return;
  const bool ready =
      team == Value(0) ? !(real(attack_timer) > 0) : static_cast<bool>(MAINMENU_PULSED_THIS_FRAME);
  if (!ready) return;
  _attack_target(target);
  attack_timer = attack_cooldown;
}

void o_mainmenu_combatant::_attack_target(const Value& target) {
  o_mainmenu_combatant* t = instance_get<o_mainmenu_combatant>(target);
  if (!t) return;
  swing_timer = kSwingSeconds;
  t->shake_timer = kShakeSeconds;
  const double mean_height = (std::abs(real(y_offset)) + std::abs(real(t->y_offset))) / 2;
  mainmenu_impact_spawn(0.33 * x + 0.66 * t->x, 0.33 * y + 0.66 * t->y, mean_height,
                        team == Value(0) ? 0.3 : 1);
  if (hit_sound.is_string() && !hit_sound.str().empty()) sonavel_play(hit_sound);
}

void o_mainmenu_combatant::draw_mainmenu_combatant() {
  const double dt = seconds();
  const bool swinging = real(swing_timer) > 0;
  double shake = 0;
  if (real(shake_timer) > 0) shake = random_range(-6, 6);
  const double sx = real(scale) * real(xscale), sy = real(scale) * real(yscale);
  const double bx = real(xdraw) + shake, by = real(ydraw) - real(z) + real(y_offset);
  if (sprite_exists(sprite_index)) {
    draw_sprite_ext(sprite_index, swinging ? 2 : 0, bx, by, sx, sy, real(rotation), 16777215, 1);
  }
  if (swinging && sprite_exists(smear_sprite)) {
    draw_sprite_ext(smear_sprite, 0, bx, by, sx, sy, real(rotation), 16777215, 1);
  }
  swing_timer = std::max(0.0, real(swing_timer) - dt);
  shake_timer = std::max(0.0, real(shake_timer) - dt);
}

void o_mainmenu_dude::on_create() {
  o_mainmenu_combatant::on_create();
  const Value basic = dude_type_get("basic");
  sprite_index = basic.is_struct_value() ? basic["sprite"] : Value(-1);
  if (!sprite_exists(sprite_index)) sprite_index = asset_get_index(assets_dude_body_name("basic"));
  scale = 0.6;
  radius = 80;
  y_offset = foot_offset(sprite_index, basic, 0.6);
  thrown_sound = thrown_sound_of(basic);
  hostile_object = o_mainmenu_gorilla_object();
  smear_sprite = asset_get_index("sp_smear_dude");
  height = 2 * std::abs(real(y_offset));
  move_speed = 700;
}

void o_mainmenu_gorilla::on_create() {
  o_mainmenu_combatant::on_create();
  sprite_index = asset_get_index(assets_enemy_body_name("gorilla"));
  const Value gorilla = animal_type_get("gorilla");
  team = 1;
  scale = 1.2;
  radius = 260;
  y_offset = foot_offset(sprite_index, gorilla, 1.2);
  throw_chance = 1;
  thrown_sound = thrown_sound_of(gorilla);
  hostile_object = o_mainmenu_dude_object();
  hit_sound = "sfx_combat_slap_large";
  smear_sprite = asset_get_index("sp_smear_gorilla");
  height = 2 * std::abs(real(y_offset));
  move_speed = 0;
}

void eff_mainmenu_impact::on_create() {
  timer = 0;
  maxtime = 0.25;
  scale = 1;
  z = 30;
  depth = -y;
  rotation = random(360);
  xdraw = x;
  ydraw = y;
  sprite_index = asset_get_index("sp_mainmenu_burst");
}

void eff_mainmenu_impact::_mainmenu_impact_draw() {
  timer += seconds();
  const double progress = real(maxtime) > 0 ? real(timer) / real(maxtime) : 1;
  const double k = real(scale) * lerp(1, 0, progress);
  if (sprite_exists(sprite_index)) {
    draw_sprite_ext(sprite_index, 0, real(xdraw), real(ydraw) - real(z), k, k, real(rotation),
                    16777215, 1);
  }
  if (!(real(timer) < real(maxtime))) instance_destroy(id.value());
}

Value o_mainmenu_combatant_register() {
  return object_register<o_mainmenu_combatant>(
      "o_mainmenu_combatant", {.vars = {ENGINE_VAR(o_mainmenu_combatant, xdraw),
                                        ENGINE_VAR(o_mainmenu_combatant, ydraw),
                                        ENGINE_VAR(o_mainmenu_combatant, scale),
                                        ENGINE_VAR(o_mainmenu_combatant, xscale),
                                        ENGINE_VAR(o_mainmenu_combatant, yscale),
                                        ENGINE_VAR(o_mainmenu_combatant, radius),
                                        ENGINE_VAR(o_mainmenu_combatant, z),
                                        ENGINE_VAR(o_mainmenu_combatant, z_speed),
                                        ENGINE_VAR(o_mainmenu_combatant, y_offset),
                                        ENGINE_VAR(o_mainmenu_combatant, team),
                                        ENGINE_VAR(o_mainmenu_combatant, height),
                                        ENGINE_VAR(o_mainmenu_combatant, hit_sound),
                                        ENGINE_VAR(o_mainmenu_combatant, thrown_sound),
                                        ENGINE_VAR(o_mainmenu_combatant, hostile_object),
                                        ENGINE_VAR(o_mainmenu_combatant, smear_sprite),
                                        ENGINE_VAR(o_mainmenu_combatant, rotation),
                                        ENGINE_VAR(o_mainmenu_combatant, throw_chance),
                                        ENGINE_VAR(o_mainmenu_combatant, dude_type),
                                        ENGINE_VAR(o_mainmenu_combatant, move_speed),
                                        ENGINE_VAR(o_mainmenu_combatant, attack_timer),
                                        ENGINE_VAR(o_mainmenu_combatant, attack_cooldown),
                                        ENGINE_VAR(o_mainmenu_combatant, swing_timer),
                                        ENGINE_VAR(o_mainmenu_combatant, shake_timer)}});
}
Value o_mainmenu_dude_register() {
  return object_register<o_mainmenu_dude, o_mainmenu_combatant>("o_mainmenu_dude");
}
Value o_mainmenu_gorilla_register() {
  return object_register<o_mainmenu_gorilla, o_mainmenu_combatant>("o_mainmenu_gorilla");
}
Value eff_mainmenu_impact_register() {
  return object_register<eff_mainmenu_impact>(
      "eff_mainmenu_impact",
      {.vars = {ENGINE_VAR(eff_mainmenu_impact, timer), ENGINE_VAR(eff_mainmenu_impact, maxtime),
                ENGINE_VAR(eff_mainmenu_impact, scale), ENGINE_VAR(eff_mainmenu_impact, z),
                ENGINE_VAR(eff_mainmenu_impact, rotation), ENGINE_VAR(eff_mainmenu_impact, xdraw),
                ENGINE_VAR(eff_mainmenu_impact, ydraw)}});
}
Value o_mainmenu_combatant_object() { return object_of<o_mainmenu_combatant>(); }
Value o_mainmenu_dude_object() { return object_of<o_mainmenu_dude>(); }
Value o_mainmenu_gorilla_object() { return object_of<o_mainmenu_gorilla>(); }
Value eff_mainmenu_impact_object() { return object_of<eff_mainmenu_impact>(); }

}  // namespace skirmada
