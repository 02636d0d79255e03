// A drawn battle frame on the software renderer: the real start-up on an offscreen window of
// 1280 x 720 or 1920 x 1080, with the resolution setting that renders the world at the window's
// size (720 or 1080 lines) or at the player's default (the application surface at the GUI's
// size, larger than the window), then 50 "basic" dudes against 50 sturdy toddlers in the battle
// room in the thick of the fight, with the HUD, the shadow layer, the decals and the particles the
// fight makes. Each iteration times one frame of plain SDL calls drawing the same kinds of
// sprites onto the same renderer (the baseline), then one game frame drawn; both end with the
// renderer's queue flushed. per_second is the drawn frames per second, frame_ms the drawn frame's
// time and ratio the game's frame over the plain one.
//
// The plain frame: a target of the window's size cleared, the terrain tiled over it at the
// view's scale, the shadows (one per fighter, at its foot) drawn into a second target of that
// size and blended onto the first at 0.4, a body sprite per fighter, the first target copied onto
// the back buffer and a two-part health bar per fighter over it. The p_* counters split the plain
// frame's time (ms) into those parts: the clear, the floor, the shadows drawn into their target,
// that target blended on, the bodies, the copy to the back buffer and the bars.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/drawn_frame.h"
#include "bench/plain_battle.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/animal.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/graphics/resolution.h"
#include "src/run/acts.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kSide = 50;

struct PlainFrame {
  SDL_Renderer* r = nullptr;
  int w = 0, h = 0;
  SDL_Texture *app = nullptr, *shadows = nullptr, *terrain = nullptr, *shadow = nullptr,
              *body = nullptr;
  int terrain_w = 0, terrain_h = 0, body_w = 0, body_h = 0;
  std::vector<SDL_FRect> shadow_rects, body_rects;
  std::vector<SDL_Rect> bars;
  // Seconds spent in each part of the plain frames so far (each part ends with a flush).
  enum Part {
    kClear,
    kFloor,
    kShadows,
    kShadowLayer,
    kBodies,
    kToBackBuffer,
    kBars,
    kPresent,
    kParts
  };
  // In a window the frame is shown, as the game's is.
  bool windowed = false;
  std::array<double, kParts> part_s{};
  bench::Clock::time_point part_start;
  void part_done(Part p) {
    SDL_RenderFlush(r);
    const auto now = bench::Clock::now();
    part_s[p] += std::chrono::duration<double>(now - part_start).count();
    part_start = now;
  }

  // The fighters where the game has them now, in window pixels.
  void set_up() {
    r = render_sdl();
    w = render_backbuffer_width();
    h = render_backbuffer_height();
    app = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    shadows = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetTextureBlendMode(shadows, SDL_BLENDMODE_BLEND);
    const std::string body_name = assets_enemy_body_name("toddler");
    terrain = bench::plain_texture(get_terrain_sprite());
    shadow = bench::plain_texture(assets_sprite_find("sp_shadow"));
    body = bench::plain_texture(assets_sprite_find(body_name));
    SDL_QueryTexture(terrain, nullptr, nullptr, &terrain_w, &terrain_h);
    SDL_QueryTexture(body, nullptr, nullptr, &body_w, &body_h);
    int shadow_w = 1;
    SDL_QueryTexture(shadow, nullptr, nullptr, &shadow_w, nullptr);
    // Room pixels to window pixels: through the application surface, shown at the window's size.
    const double k =
        real(APPLICATION_SURFACE_VIEW_RATIO) * w / surface_get_width(engine::application_surface);
    const double left = real(VIEW_LEFT), top = real(VIEW_TOP);
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      const auto sx = static_cast<float>((f.foot_x - left) * k);
      const auto sy = static_cast<float>((f.foot_y - top) * k);
      const auto sr = static_cast<float>(f.radius * k);
      shadow_rects.push_back({sx - sr, sy - sr * 0.5f, 2 * sr, sr});
      const auto bw = static_cast<float>(body_w * k), bh = static_cast<float>(body_h * k);
      body_rects.push_back({sx - bw / 2, sy - bh, bw, bh});
      bars.push_back({static_cast<int>(sx) - 30, static_cast<int>(sy - bh) - 12, 60, 8});
    });
  }
  ~PlainFrame() {
    for (SDL_Texture* t : {app, shadows, terrain, shadow, body}) {
      if (t) SDL_DestroyTexture(t);
    }
  }
  void draw() {
    part_start = bench::Clock::now();
    SDL_SetRenderTarget(r, app);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    part_done(kClear);
    const double k =
        real(APPLICATION_SURFACE_VIEW_RATIO) * w / surface_get_width(engine::application_surface);
    const int tw = std::max(1, static_cast<int>(terrain_w * k)),
              th = std::max(1, static_cast<int>(terrain_h * k));
    for (int y = 0; y < h; y += th) {
      for (int x = 0; x < w; x += tw) {
        const SDL_Rect d{x, y, tw, th};
        SDL_RenderCopy(r, terrain, nullptr, &d);
      }
    }
    part_done(kFloor);
    SDL_SetRenderTarget(r, shadows);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 0);
    SDL_RenderClear(r);
    for (const SDL_FRect& d : shadow_rects) SDL_RenderCopyF(r, shadow, nullptr, &d);
    part_done(kShadows);
    SDL_SetRenderTarget(r, app);
    SDL_SetTextureColorMod(shadows, 40, 30, 60);
    SDL_SetTextureAlphaMod(shadows, 102);
    SDL_RenderCopy(r, shadows, nullptr, nullptr);
    part_done(kShadowLayer);
    for (const SDL_FRect& d : body_rects) SDL_RenderCopyF(r, body, nullptr, &d);
    part_done(kBodies);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(app, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, app, nullptr, nullptr);
    part_done(kToBackBuffer);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& b : bars) {
      SDL_SetRenderDrawColor(r, 30, 30, 30, 200);
      SDL_RenderFillRect(r, &b);
      const SDL_Rect life{b.x + 1, b.y + 1, b.w * 2 / 3, b.h - 2};
      SDL_SetRenderDrawColor(r, 80, 220, 60, 255);
      SDL_RenderFillRect(r, &life);
    }
    part_done(kBars);
    if (windowed) {
      SDL_RenderPresent(r);
      part_done(kPresent);
    }
  }
};

// The two platforms the frame is drawn on: offscreen, and a window of the display.
struct OffscreenTarget {
  static constexpr bool kWindowed = false;
  OffscreenPlatform platform;
  void open(int w, int h) { platform.open(w, h); }
  void close() { render_close(); }
};
struct WindowTarget {
  static constexpr bool kWindowed = true;
  // The window's frames at the fixed frame time, as offscreen: the same battle is drawn in both.
  struct FixedClockWindow final : SdlPlatform {
    bool headless() const override { return true; }
  };
  FixedClockWindow platform;
  void open(int w, int h) { platform.open(w, h, "Skirmada"); }
  void close() { platform.close(); }
};

// The real start-up on a target of w x h, sized to it exactly (at the default
// resolution setting when `at_window` is false), then a roster of 50 dudes and 50 sturdy
// toddlers, at the ranch's doorstep.
template <class Target>
void launch(Target& target, int w, int h, bool at_window) {
  bench::drawn_start_up(target.platform, [&] { target.open(w, h); });
  // The resolution setting that renders at the window's size, or the default one, applied as the
  // user transition applies it (the battle is entered before the transition gets that far), and
  // the window at that size.
  RESOLUTION_MODE = Value::int64(at_window ? (h == 720 ? 1 : 2) : 0);
  resolution_set();
  window_set_size(w, h);
  random_set_seed(42);
  WEEK = 1;
  struct_remove(STAT_TEMPLATES, "bench_toddler");
  enemy_type_define("bench_toddler", "Toddler",
                    enemy_definition("toddler", 159, 154,
                                     hit_sounds_preferred("sfx_combat_slap_small",
                                                          {"sfx_collect_rise", "sfx_impact_slap"}),
                                     {{"visual_scale", 1},
                                      {"left", 119},
                                      {"hpmax", 60},
                                      {"attack_speed", 0.65},
                                      {"dps", 0.06},
                                      {"size", 0},
                                      {"throw_chance", 0}}));
  zuvov_clear();
  for (int i = 0; i < kSide; ++i) dude_generate("basic");
  animals_clear();
  for (int i = 0; i < kSide; ++i) animal_generate("bench_toddler");
}

template <class Target>
void drawn_battle_frame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Target target;
  launch(target, w, h, state.range(2) != 0);
  COMBAT_SPEED = 1;
  room_goto(room_battle());
  // Through the intro and into the thick of it, undrawn, then a few drawn frames that make the
  // surfaces and textures before the measured ones.
  game_set_platform(nullptr);
  target.close();
  game_frames(150);
  target.open(w, h);
  game_set_platform(&target.platform);
  game_frames(5);
  {
    PlainFrame plain;
    plain.windowed = Target::kWindowed;
    plain.set_up();
    bench::side_by_side(
        state, [&] { plain.draw(); },
        [] {
          game_frame();
          SDL_RenderFlush(render_sdl());
        });
    state.counters["fighters"] = static_cast<double>(plain.body_rects.size());
    // Where the plain frame's time goes, in ms a frame.
    const char* names[] = {"p_clear",  "p_floor", "p_shadows", "p_layer",
                           "p_bodies", "p_copy",  "p_bars",    "p_present"};
    const double n = static_cast<double>(state.iterations());
    for (int p = 0; p < PlainFrame::kParts - (Target::kWindowed ? 0 : 1); ++p) {
      state.counters[names[p]] = plain.part_s[static_cast<size_t>(p)] / n * 1000;
    }
  }
  state.counters["frame_ms"] = state.counters["game_us"] / 1000;
  state.counters["combat"] = GAMEPLAY_STATE == Value(1) ? 1 : 0;
  state.counters["surface_w"] = surface_get_width(engine::application_surface);
  state.counters["view_w"] = real(VIEW_W);
  state.counters["software"] = render_is_software() ? 1 : 0;
  state.counters["back_w"] = render_backbuffer_width();
  state.counters["direct"] = render_is_offscreen() ? 1 : 0;
  RESOLUTION_MODE = Value::int64(0);
  game_set_platform(nullptr);
  date_set_clock({});
  engine_reset();
  engine::detail::surfaces_reset();
  target.close();
}

void BM_DrawnBattleFrame(benchmark::State& state) { drawn_battle_frame<OffscreenTarget>(state); }
// The third argument: 1 renders at the window's size, 0 leaves the default setting.
BENCHMARK(BM_DrawnBattleFrame)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// The same frame in a window of the display on the software renderer (the renderer a machine
// without a graphics driver gets), registered only where there is a display: run under
// `xvfb-run -s "-screen 0 1280x720x24"` for it.
void BM_DrawnBattleWindowFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  drawn_battle_frame<WindowTarget>(state);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
}
[[maybe_unused]] const bool g_window_rows = [] {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  benchmark::RegisterBenchmark("BM_DrawnBattleWindowFrame", BM_DrawnBattleWindowFrame)
      ->Args({1280, 720, 0})
      ->Args({1280, 720, 1})
      ->UseManualTime()
      ->Iterations(40)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
