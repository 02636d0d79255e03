// The drawing budget: sprites and text per frame, drawn offscreen by the software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"

using namespace engine;

namespace {

void open_target() {
  static bool open = false;
  if (!open) open = render_open_offscreen(1280, 720);
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Ends the frame: the renderer draws what it has queued.
void finish() { benchmark::DoNotOptimize(render_read_pixel(0, 0)); }

void sprites(benchmark::State& state, int textures) {
  open_target();
  std::vector<Value> spr;
  for (int k = 0; k < textures; ++k) {
    spr.push_back(sprite_register("sp_bench_" + std::to_string(k), 32, 32, 16, 16, 1));
    draw_sprite_ext(spr.back(), 0, 0, 0, 1, 1, 0, c_white, 1);  // textures made before timing
  }
  finish();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    draw_clear(c_black);
    for (int k = 0; k < n; ++k) {
      double scale = 0.5 + (k % 7) * 0.25;
      double colour = make_colour_rgb(128 + k % 128, 255 - k % 200, 100 + k % 150);
      draw_sprite_ext(spr[static_cast<size_t>(k % textures)], 0, (k * 37) % 1280, (k * 53) % 720,
                      scale, scale, 0, colour, 0.5 + (k % 2) * 0.5);
    }
    finish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_SpritesFromOneTexture(benchmark::State& state) { sprites(state, 1); }
void BM_SpritesFromHundredTextures(benchmark::State& state) { sprites(state, 100); }

// Turned and mirrored sprites against the same copies made straight through SDL_RenderCopyExF,
// timed in turns within each iteration; "ratio_to_sdl" is the engine's time over SDL's.
void BM_SpritesTurned(benchmark::State& state) {
  open_target();
  Value s = sprite_register("sp_bench_turned", 32, 32, 16, 16, 1);
  Texture* tex = detail::sprite_frame_texture(detail::sprite_index_of(s), 0);
  SDL_Texture* raw = tex->sdl();
  SDL_Renderer* r = render_sdl();
  const int n = static_cast<int>(state.range(0));
  auto engine_frame = [&] {
    for (int k = 0; k < n; ++k) {
      draw_sprite_ext(s, 0, (k * 37) % 1280, (k * 53) % 720, k % 2 ? -1 : 1, 1, k % 360, c_white,
                      1);
    }
    finish();
  };
  auto sdl_frame = [&] {
    SDL_SetTextureColorMod(raw, 255, 255, 255);
    SDL_SetTextureAlphaMod(raw, 255);
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    for (int k = 0; k < n; ++k) {
      SDL_FRect dst{static_cast<float>((k * 37) % 1280 - 16),
                    static_cast<float>((k * 53) % 720 - 16), 32, 32};
      SDL_RenderCopyExF(r, raw, nullptr, &dst, -(k % 360), nullptr,
                        k % 2 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    finish();
  };
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    draw_clear(c_black);
    auto t0 = Clock::now();
    engine_frame();
    auto t1 = Clock::now();
    state.PauseTiming();
    draw_clear(c_black);
    auto t2 = Clock::now();
    sdl_frame();
    auto t3 = Clock::now();
    state.ResumeTiming();
    ours += seconds(t0, t1);
    theirs += seconds(t2, t3);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["sdl_ms"] = theirs * 1e3 / static_cast<double>(state.iterations());
  state.counters["ratio_to_sdl"] = ours / theirs;
}

void BM_ShortStrings(benchmark::State& state) {
  open_target();
  Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 24, false, false, 32, 128);
  draw_set_font(font);
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> words;
  for (int k = 0; k < 50; ++k) words.push_back("Damage " + std::to_string(k * 17));
  draw_text(0, 0, "Damage 0123456789");  // glyphs rendered before timing
  for (auto _ : state) {
    draw_clear(c_black);
    for (int k = 0; k < n; ++k) {
      draw_text_transformed_colour((k * 97) % 1200, (k * 31) % 700,
                                   words[static_cast<size_t>(k % 50)], 1, 1, 0, c_white, c_white,
                                   c_yellow, c_yellow, 1);
    }
    finish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_MeasureStrings(benchmark::State& state) {
  Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 24, false, false, 32, 128);
  draw_set_font(font);
  for (auto _ : state) {
    double w = 0;
    for (int k = 0; k < 1000; ++k) w += string_width("Damage 1234");
    benchmark::DoNotOptimize(w);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

}  // namespace

BENCHMARK(BM_SpritesFromOneTexture)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesFromHundredTextures)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesTurned)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortStrings)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureStrings)->Unit(benchmark::kMillisecond);
