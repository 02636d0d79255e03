// A drawn main-menu frame on the software renderer at the player's default settings: the real
// start-up on an offscreen window of 1280 x 720 or 1920 x 1080, the resolution setting left at
// its default (the application surface at the GUI's size, larger than the window), then the main
// menu with its backdrop, left panel, brawl and buttons. Each iteration times one frame of plain
// SDL calls drawing the same kinds of sprites at the window's size (the baseline), then one game
// frame drawn; both end with the renderer's queue flushed. per_second is the drawn frames per
// second, frame_ms the drawn frame's time and ratio the game's frame over the plain one.
//
// The plain frame: a target of the window's size cleared, the left panel and the backdrop filled,
// 100 backdrop discs and 56 panel discs, a shadow and a body per brawler, the target copied onto
// the back buffer.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "bench/drawn_frame.h"
#include "bench/plain_battle.h"
#include "engine/core/date.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

struct PlainCopy {
  SDL_Texture* tex;
  SDL_FRect to;
  SDL_Color tint;
};

struct PlainMenu {
  SDL_Renderer* r = nullptr;
  int w = 0, h = 0;
  SDL_Texture *app = nullptr, *disc = nullptr, *shadow = nullptr;
  std::vector<SDL_Texture*> bodies;
  std::vector<PlainCopy> copies;

  // The sprites where the menu has them now, in window pixels.
  void set_up() {
    r = render_sdl();
    w = render_backbuffer_width();
    h = render_backbuffer_height();
    app = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    disc = bench::plain_texture(assets_sprite_find("sp_circle"));
    shadow = bench::plain_texture(assets_sprite_find("sp_shadow"));
    int dw = 1, dh = 1, sw = 1, sh = 1;
    SDL_QueryTexture(disc, nullptr, nullptr, &dw, &dh);
    SDL_QueryTexture(shadow, nullptr, nullptr, &sw, &sh);
    const float k = static_cast<float>(w) / static_cast<float>(display_get_gui_width());
    const float half = static_cast<float>(w) / 2;
    auto add = [&](SDL_Texture* t, float x, float y, float pw, float ph, SDL_Color c) {
      copies.push_back({t, {x - pw / 2, y - ph / 2, pw, ph}, c});
    };
    for (int i = 0; i < 100; ++i) {
      const float s = (200 + i * 2) / 256.0f * k * 2;
      add(disc, half + static_cast<float>((i * 37) % 960) / 960 * half,
          static_cast<float>((i * 53) % 1080) / 1080 * static_cast<float>(h), dw * s, dh * s,
          {0, 0, 0, 255});
    }
    for (int i = 0; i < 56; ++i) {
      const float s = 230 / 256.0f * k * 2;
      add(disc, half, static_cast<float>(i) / 56 * static_cast<float>(h), dw * s, dh * s,
          {197, 0, 43, 255});
    }
    with<o_mainmenu_combatant>(o_mainmenu_combatant_object(), [&](o_mainmenu_combatant& c) {
      const float x = static_cast<float>(real(c.xdraw)) * k,
                  y = static_cast<float>(real(c.ydraw)) * k;
      const float s = static_cast<float>(2 * real(c.radius) / 240) * k;
      add(shadow, x, y, sw * s, sh * s, {50, 50, 50, 255});
      SDL_Texture* body = bench::plain_texture(c.sprite_index);
      if (!body) return;
      bodies.push_back(body);
      int bw = 1, bh = 1;
      SDL_QueryTexture(body, nullptr, nullptr, &bw, &bh);
      const float bs = static_cast<float>(real(c.scale)) * k;
      add(body, x, y + static_cast<float>(real(c.y_offset)) * k - bh * bs / 2, bw * bs, bh * bs,
          {255, 255, 255, 255});
    });
  }
  ~PlainMenu() {
    for (SDL_Texture* t : {app, disc, shadow}) {
      if (t) SDL_DestroyTexture(t);
    }
    for (SDL_Texture* t : bodies) SDL_DestroyTexture(t);
  }
  void draw() {
    SDL_SetRenderTarget(r, app);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 197, 0, 43, 255);
    const SDL_Rect panel{0, 0, w / 2, h};
    SDL_RenderFillRect(r, &panel);
    for (const PlainCopy& c : copies) {
      SDL_SetTextureColorMod(c.tex, c.tint.r, c.tint.g, c.tint.b);
      SDL_RenderCopyF(r, c.tex, nullptr, &c.to);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(app, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, app, nullptr, nullptr);
    SDL_RenderFlush(r);
  }
};

// The real start-up on an offscreen window of w x h at the default settings, then the main menu.
void launch(OffscreenPlatform& platform, int w, int h) {
  bench::drawn_start_up(platform, w, h);
  // The window at w x h, as a player sizes it; the settings stay as they are.
  window_set_size(w, h);
  room_goto(room_get_index("rm_mainmenu"));
  game_run_until([] { return tl_exists("mainmenu_ui"); }, 10);
  game_frames(30);
}

void BM_DrawnMenuFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  OffscreenPlatform platform;
  launch(platform, w, h);
  {
    PlainMenu plain;
    plain.set_up();
    bench::side_by_side(
        state, [&] { plain.draw(); },
        [] {
          game_frame();
          SDL_RenderFlush(render_sdl());
        });
  }
  state.counters["frame_ms"] = state.counters["game_us"] / 1000;
  state.counters["window_w"] = render_backbuffer_width();
  state.counters["surface_w"] = surface_get_width(application_surface);
  game_set_platform(nullptr);
  date_set_clock({});
  engine_reset();
  engine::detail::surfaces_reset();
  render_close();
}
BENCHMARK(BM_DrawnMenuFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
