#include "src/zuvov/explorer_dude.h"

#include <string>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "src/assets/sprites.h"
#include "src/graphics/surface_utilities.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kRingSize = 512;
constexpr double kSipDistance = 100;

}  // namespace

double explorer_get_surface(double sips) {
  if (!EXPLORER_SURFACES.is_struct_value()) EXPLORER_SURFACES = struct_create();
  const std::string key = engine::string(Value(sips));
  const Value cached = struct_get(EXPLORER_SURFACES, key);
  if (cached.is_numeric() && surface_exists(real(cached))) return real(cached);
  const double surface = surface_create(kRingSize, kRingSize);
  struct_set(EXPLORER_SURFACES, key, surface);
  surface_set_target(surface);
  draw_clear_alpha(c_black, 1);
  gpu_set_blendmode(bm_add);
  const Value sip = assets_sprite_find("sp_canteen_sip");
  for (double i = 0; i < sips; ++i) {
    const double angle = i * 180;
    draw_sprite_ext(sip, 0, kRingSize / 2 + lengthdir_x(kSipDistance, angle),
                    kRingSize / 2 + lengthdir_y(kSipDistance, angle), 1, 1, angle + 90, c_white, 1);
  }
  gpu_set_blendmode(bm_normal);
  surface_reset_target();
  return surface;
}

void explorer_surfaces_clear() {
  if (EXPLORER_SURFACES.is_struct_value()) {
    for (const std::string& key : struct_get_names_list(EXPLORER_SURFACES)) {
      surface_purge(struct_get(EXPLORER_SURFACES, key));
    }
  }
  EXPLORER_SURFACES = struct_create();
}

}  // namespace skirmada
