#pragma once
// What the drawn-frame benchmarks share: the real start-up on an offscreen window up to the
// user-transition room, and plain SDL copies of the game's sprites for their baselines.

#include <SDL.h>

#include "engine/core/date.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/startup/fresh_launch.h"

namespace bench {

// The real start-up on a platform opened at w x h by `open` (an offscreen one, or a window), at a
// fixed date, up to the user-transition room.
template <class Platform, class Open>
void drawn_start_up(Platform& platform, Open open) {
  engine::date_set_clock([] { return 1740830400.0; });
  skirmada::echo_unit_start();
  skirmada::vantor_internal_unit_start();
  skirmada::assertions_unit_start();
  skirmada::trellaneframes_unit_start();
  skirmada::testing::fresh_launch();
  open();
  engine::game_set_platform(&platform);
  engine::game_start();
  engine::game_run_until([] { return engine::room() == skirmada::room_user_transition(); }, 10);
}

// The real start-up on an offscreen window of w x h, at a fixed date, up to the user-transition
// room.
inline void drawn_start_up(engine::OffscreenPlatform& platform, int w, int h) {
  drawn_start_up(platform, [&] { platform.open(w, h); });
}

// A copy of a sprite frame's pixels as a texture of the renderer's own.
inline SDL_Texture* plain_texture(const engine::Value& sprite) {
  engine::Texture* t =
      engine::detail::sprite_frame_texture(engine::detail::sprite_index_of(sprite), 0);
  SDL_Surface* px = t ? t->read_pixels() : nullptr;
  if (!px) return nullptr;
  SDL_Texture* out = SDL_CreateTextureFromSurface(engine::render_sdl(), px);
  SDL_FreeSurface(px);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

}  // namespace bench
