#include "src/zuvov/bard.h"

#include <algorithm>
#include <string>

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "src/graphics/blend_modes.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kSurfaceSize = 512;  // the song sprite's size
constexpr double kRingStep = 0.15;    // each further ring this much smaller

}  // namespace

void init_bard_dude() {}
void init_bard_relics() {}

double bard_get_surface(const Value& stacks) {
  const int n = std::max(0, static_cast<int>(real(stacks)));
  const std::string key = std::to_string(n);
  const Value kept = struct_get(BARD_SURFACES, key);
  if (kept.is_numeric() && surface_exists(real(kept))) return real(kept);
  const double surface = surface_create(kSurfaceSize, kSurfaceSize);
  surface_set_target(surface);
  draw_clear_alpha(c_black, 0);
  blend_additive();
  const Value song = asset_get_index("sp_song_aura");
  for (int i = 0; i < n; ++i) {
    const double s = std::max(0.1, 1 - kRingStep * i);
    draw_sprite_ext(song, 0, kSurfaceSize / 2, kSurfaceSize / 2, s, s, 0, c_white, 1);
  }
  blend_normal();
  surface_reset_target();
  struct_set(BARD_SURFACES, key, surface);
  return surface;
}

}  // namespace skirmada
