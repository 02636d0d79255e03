/*
 * Draws the ground layer in a fixed order: terrain or starfield, arena ring, decals, then shadows.
 * on_draw first collects the shadow shapes in a separate surface, where draw_casters walks the
 * nuke, the fighters and the kCasters table, and then lays that surface over the decals in one
 * tinted draw. The surface handle, colours and scale are set in on_create and kept on the instance
 * between frames. A change of shadow colour is also passed on to the sprites in
 * UNCONSCIOUS_DUDE_SHADOWS.
 */
#include "src/graphics/o_shadows.h"

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/arena.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/graphics/surface_utilities.h"
#include "src/graphics/view.h"
#include "src/run/acts.h"
#include "src/settings/skd_settings.h"
#include "src/zuvov/dude_body.h"

namespace skirmada {

using namespace engine;

Value o_shadows_register() {
  return object_register<o_shadows>(
      "o_shadows",
      {.vars = {ENGINE_VAR(o_shadows, shadow_surface), ENGINE_VAR(o_shadows, shadow_color),
                ENGINE_VAR(o_shadows, shadow_color_prior), ENGINE_VAR(o_shadows, terrain_sprite),
                ENGINE_VAR(o_shadows, cosmic_mode), ENGINE_VAR(o_shadows, arena_scale)}});
}

Value o_shadows_object() { return object_of<o_shadows>(); }

namespace {

constexpr double kWhite = 16777215;

// Anything that is not a number counts as 0, so a caster whose variable holds no number gets a
// radius of 0 and real() is not called on it.
double num(const Instance& i, std::string_view name) {
  const Value v = i.get(name);
  return v.is_numeric() ? real(v) : 0;
}

// A caster's shadow radius, read by name.
using Radius = double (*)(const Instance&);

// One row of the caster table: an object name and the function that works out a radius from one of
// its instances. The functions capture nothing, which lets them be stored as plain pointers in a
// constexpr array.
struct Caster {
  std::string_view object;
  Radius radius;
};

double radius_own(const Instance& i) { return num(i, "radius"); }
double radius_50(const Instance&) { return 50; }

// The casters after the fighters, in drawing order, found by object name: an object that is not
// built yet casts nothing.
constexpr std::array<Caster, 13> kCasters = {{
    {"o_laser_grenade",
     [](const Instance& i) { return num(i, "radius") * num(i, "visual_scale_modifier"); }},
    {"o_ranch_dude", [](const Instance& i) { return 120 * num(i, "scale"); }},
    {"eff_giblet", [](const Instance& i) { return num(i, "radius") * num(i, "scale"); }},
    {"o_fireball", radius_50},
    {"eff_shadow", radius_own},
    {"o_construction_hammer", radius_50},
    {"o_tape_measure", [](const Instance&) { return 40.0; }},
    {"o_bunga", radius_own},
    {"o_unicorn_starburst", radius_50},
    {"o_frog_bottle", radius_own},
    {"o_milkshake", radius_own},
    {"o_ranger_arrow", radius_own},
    {"o_vevizodaz_mortar", radius_own},
}};

void draw_casters() {
  // 1. A nuke's bomb while it falls.
  if (const Value nuke = object_get_index("o_nuke_controller"); object_exists(nuke)) {
    // The shadow grows with the state's progress: at 0.25 the radius is 50, at 1 it is 200. Any
    // state other than 1 draws nothing.
    with(nuke, [](Instance& n) {
      const Value states = n.get("states");
      if (states.is_struct_value() && states["state"] == Value(1)) {
        draw_shadow(n.x, n.y, 200 * real(states["progress"]));
      }
    });
  }
  // 2-3. Every dude fighter, then every enemy, from the drawn ground point.
  if (const Value dudes = object_get_index("o_all_zuvov"); object_exists(dudes)) {
    // The radius follows both scales: a scale of 1 with a visual modifier of 0.5 gives 60. Enemies
    // below use their own radius unscaled.
    with<o_combatant>(dudes, [](o_combatant& f) {
      draw_shadow(f.foot_x, f.foot_y, 120 * f.scale * f.visual_scale_modifier);
    });
  }
  if (const Value enemies = object_get_index("o_enemy"); object_exists(enemies)) {
    with<o_combatant>(enemies, [](o_combatant& f) { draw_shadow(f.foot_x, f.foot_y, f.radius); });
  }
  for (const Caster& c : kCasters) {
    // Looked up on every draw, so an object registered later starts casting without any change
    // here.
    const Value object = object_get_index(c.object);
    if (!object_exists(object)) continue;
    with(object, [&](Instance& i) { draw_shadow(i.x, i.y, c.radius(i)); });
  }
}

}  // namespace

void o_shadows::on_create() {
  set_depth_default();
  shadow_surface = surface_create(GUIWIDTH, GUIHEIGHT);
  shadow_color = get_shadow_color();
  terrain_sprite = get_terrain_sprite();
  cosmic_mode = false;
  // Starts equal to the current colour, so the first draw recolours nothing unless cosmic mode has
  // been switched on by then.
  shadow_color_prior = shadow_color;
  // With an ARENA_WIDTH of 1400 and a sprite 1000 wide the scale is 2, which draws the ring 2000
  // wide.
  arena_scale =
      (ARENA_WIDTH + Value(600)) / Value(sprite_get_width(assets_sprite_find("sp_arena_ring")));
}

void o_shadows::on_draw() {
  const bool cosmic = static_cast<bool>(cosmic_mode);
  // 1. The ground.
  if (!cosmic) {
    draw_sprite_tiled(terrain_sprite, 0, 0, 0);
  } else {
    const Value stars = assets_sprite_find("sp_starfield");
    const double r = real(VIEW_GUI_RATIO);
    draw_fullscreen_color(1, 0, false);
    // The back layer is anchored to the view centre and so moves exactly with the camera.
    draw_sprite_tiled_ext(stars, 0, view_center_x(), view_center_y(), 0.8 * r, 0.8 * r, kWhite, 1);
    const double w = sprite_get_width(stars) * r, h = sprite_get_height(stars) * r;
    // The front layer is anchored to 0.99 of the view centre, less half a tile. When the camera
    // moves 1000 units its anchor moves 990, so it slips 10 units against the back layer and gives
    // a slight parallax.
    draw_sprite_tiled_ext(stars, 0, view_center_x() * 0.99 - w * 0.5,
                          view_center_y() * 0.99 - h * 0.5, r, r, kWhite, 1);
  }
  // 2. The ring, in the battle room only.
  if (room() == room_get_index("rm_battle") && static_cast<bool>(ARENA_RING_VISIBLE)) {
    const double s = real(arena_scale);
    draw_sprite_ext(assets_sprite_find("sp_arena_ring"), 0, 0, 0, s, s, 0, kWhite, 1);
  }
  // 3. The shadows, in application-surface pixels.
  shadow_surface = surface_verify(shadow_surface, real(APPLICATION_SURFACE_WIDTH),
                                  real(APPLICATION_SURFACE_HEIGHT));
  // Everything up to surface_reset_target lands in the shadow surface. The two calls must stay
  // paired, or the decals and later drawing would go there too.
  surface_set_target(real(shadow_surface));
  // Cleared to white at zero alpha, so no shape is left from the last frame and the tint given at
  // compositing alone decides the colour.
  draw_clear_alpha(kWhite, 0);
  draw_set_alpha(1);
  // The casters only draw, reading what they stand on and changing nothing: with no renderer
  // (a headless frame) there is nothing for them to do.
  if (render_active()) draw_casters();
  // Draw alpha is shared state; it is put back to 1 before the decals, whatever the casters left
  // it at.
  draw_set_alpha(1);
  surface_reset_target();
  // 4-5. The decals under the shadows, then the shadows at once.
  decals_draw_surfaces();
  const Value colour = cosmic ? Value(gray(50)) : shadow_color;
  // Stretches surface pixels to view units, so that the surface, placed at the view's top left
  // corner, lies over the view.
  const double k = real(VIEW_APPLICATION_SURFACE_RATIO);
  draw_surface_ext(real(shadow_surface), real(VIEW_LEFT), real(VIEW_TOP), k, k, 0, real(colour),
                   0.4);
  // 6. The knocked-out dudes' shadows follow a change of colour, once.
  if (shadow_color_prior != colour) {
    // Stored before the loop, so the next frame finds the colours equal and skips it. Switching
    // cosmic mode on or off counts as a change as well when the two colours differ.
    shadow_color_prior = colour;
    // struct_foreach passes the name and then the value, so args[1] is the layer sprite to blend.
    const Value recolour = function_value([](const Value&, Args args) {
      layer_sprite_blend(real(args[1]), real(unconscious_shadow_color()));
      return Value();
    });
    struct_foreach(UNCONSCIOUS_DUDE_SHADOWS, recolour);
  }
}

void o_shadows::on_room_end() { surface_free(real(shadow_surface)); }

}  // namespace skirmada
