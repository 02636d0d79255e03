// The drawing budget: sprites and text per frame, drawn offscreen by the software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"

using namespace engine;

namespace {

void open_target() {
  // The flag stays false if opening fails, so the next call tries again; after a success, further
  // calls do nothing.
  static bool open = false;
  if (!open) open = render_open_offscreen(1280, 720);
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Ends the frame: the renderer draws what it has queued.
void finish() { benchmark::DoNotOptimize(render_read_pixel(0, 0)); }

// Times a frame drawn by the engine against the same frame drawn straight through SDL, both in
// each iteration, in turns (only the engine's counts as the benchmark's time); prints SDL's time
// and "ratio_to_sdl", the engine's over SDL's.
template <class Engine, class Sdl>
void side_by_side(benchmark::State& state, int n, Engine engine_frame, Sdl sdl_frame) {
  double ours = 0, theirs = 0;
  bool sdl_first = false;  // the order alternates, so that neither profits from going second
  auto time_sdl = [&] {
    // The pause keeps SDL's frame out of the benchmark's own time, so it is timed by hand here.
    // The clear comes before the clock starts, just as it does on the engine's side.
    state.PauseTiming();
    draw_clear(c_black);
    auto t0 = Clock::now();
    sdl_frame();
    theirs += seconds(t0, Clock::now());
    state.ResumeTiming();
  };
  for (auto _ : state) {
    // The first iteration runs the engine and then SDL, the second SDL and then the engine, and so
    // on.
    if (sdl_first) time_sdl();
    draw_clear(c_black);
    auto t0 = Clock::now();
    engine_frame();
    ours += seconds(t0, Clock::now());
    if (!sdl_first) time_sdl();
    sdl_first = !sdl_first;
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The sum is in seconds: 0.5 s over 100 iterations gives 5 ms per frame.
  state.counters["sdl_ms"] = theirs * 1e3 / static_cast<double>(state.iterations());
  // Above 1 the engine is slower: 0.6 s against 0.5 s gives 1.2. The engine's share is the
  // hand-timed sum, without the clear before it.
  state.counters["ratio_to_sdl"] = ours / theirs;
}

void sprites(benchmark::State& state, int textures) {
  open_target();
  std::vector<Value> spr;
  for (int k = 0; k < textures; ++k) {
    spr.push_back(sprite_register("sp_bench_" + std::to_string(k), 32, 32, 16, 16, 1));
    draw_sprite_ext(spr.back(), 0, 0, 0, 1, 1, 0, c_white, 1);  // textures made before timing
  }
  // Draws the warm-up sprites now, so that they are not still queued when the first timed frame
  // starts.
  finish();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    draw_clear(c_black);
    for (int k = 0; k < n; ++k) {
      // Scales run from 0.5 to 2 in seven steps, and the three colour channels stay within 56 to
      // 255.
      double scale = 0.5 + (k % 7) * 0.25;
      double colour = make_colour_rgb(128 + k % 128, 255 - k % 200, 100 + k % 150);
      // Neighbouring sprites take different textures when there is more than one, so runs of one
      // texture cannot form. The positions repeat only after 11520 sprites, the least common
      // multiple of 1280 and 720, so 10000 sprites all get different places.
      draw_sprite_ext(spr[static_cast<size_t>(k % textures)], 0, (k * 37) % 1280, (k * 53) % 720,
                      scale, scale, 0, colour, 0.5 + (k % 2) * 0.5);
    }
    finish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_SpritesFromOneTexture(benchmark::State& state) { sprites(state, 1); }
void BM_SpritesFromHundredTextures(benchmark::State& state) { sprites(state, 100); }

// Turned and mirrored sprites against the same copies made straight through SDL_RenderCopyExF.
void BM_SpritesTurned(benchmark::State& state) {
  open_target();
  Value s = sprite_register("sp_bench_turned", 32, 32, 16, 16, 1);
  // Both sides draw the same texture. The raw pointer is borrowed from the engine, so nothing here
  // destroys it.
  Texture* tex = detail::sprite_frame_texture(detail::sprite_index_of(s), 0);
  SDL_Texture* raw = tex->sdl();
  SDL_Renderer* r = render_sdl();
  const int n = static_cast<int>(state.range(0));
  auto engine_frame = [&] {
    for (int k = 0; k < n; ++k) {
      // Odd k are mirrored by the negative x scale, and the angle goes up by one degree per
      // sprite.
      draw_sprite_ext(s, 0, (k * 37) % 1280, (k * 53) % 720, k % 2 ? -1 : 1, 1, k % 360, c_white,
                      1);
    }
    finish();
  };
  auto sdl_frame = [&] {
    // These settings belong to the texture, which the engine's frame also uses, so they are set
    // again for each frame. Full white and full alpha match the engine's c_white and 1.
    SDL_SetTextureColorMod(raw, 255, 255, 255);
    SDL_SetTextureAlphaMod(raw, 255);
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    for (int k = 0; k < n; ++k) {
      // SDL wants the top left corner, so the sprite's origin (16, 16) is taken off: k = 1 gives
      // (21, 37).
      SDL_FRect dst{static_cast<float>((k * 37) % 1280 - 16),
                    static_cast<float>((k * 53) % 720 - 16), 32, 32};
      // SDL turns clockwise for positive angles, hence the minus sign. With no centre given it
      // turns about the middle of the rectangle, which is where the sprite's origin lies.
      SDL_RenderCopyExF(r, raw, nullptr, &dst, -(k % 360), nullptr,
                        k % 2 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    finish();
  };
  side_by_side(state, n, engine_frame, sdl_frame);
}

// Filled shapes in one colour and in two (a centre and an edge colour), against SDL's own
// untextured triangle filler given the same triangles.
void BM_ShapesUntextured(benchmark::State& state) {
  open_target();
  SDL_Renderer* r = render_sdl();
  const int n = static_cast<int>(state.range(0));
  auto engine_frame = [&] {
    // Alpha is drawing state that outlasts the frame, so it is set back to 1 below. 0.85 * 255 is
    // about 217, the alpha of the SDL colours.
    draw_set_alpha(0.85);
    for (int k = 0; k < n; ++k) {
      // Centres stay within 50 to 1229 across and 50 to 669 down, so the shapes, at most 50 from
      // centre to side, fit the 1280 by 720 target.
      double x = (k * 97) % 1180 + 50, y = (k * 61) % 620 + 50;
      double c1 = make_colour_rgb(200, 100 + k % 100, 50), c2 = make_colour_rgb(40, 60, 200);
      switch (k % 4) {
        case 0:
          draw_circle_colour(x, y, 40, c1, c2, false);
          break;
        case 1:
          draw_set_colour(c1);
          draw_circle(x, y, 30, false);
          break;
        case 2:
          draw_roundrect_colour_ext(x - 50, y - 30, x + 50, y + 30, 12, 12, c1, c2, false);
          break;
        default:
          draw_rectangle_colour(x - 40, y - 25, x + 40, y + 25, c1, c2, c2, c1, false);
          break;
      }
    }
    draw_set_alpha(1);
    finish();
  };
  // The same shapes as SDL triangles: fans of the same number of segments, and two triangles.
  std::vector<SDL_Vertex> verts;
  // Kept outside the frame so that clearing them retains their memory, and later frames need not
  // allocate it again.
  std::vector<int> idx;
  auto sdl_frame = [&] {
    // Geometry without a texture blends by the renderer's draw mode; without this the alpha of 217
    // might not be applied.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (int k = 0; k < n; ++k) {
      float x = static_cast<float>((k * 97) % 1180 + 50),
            y = static_cast<float>((k * 61) % 620 + 50);
      SDL_Color c1{200, static_cast<Uint8>(100 + k % 100), 50, 217}, c2{40, 60, 200, 217};
      verts.clear();
      idx.clear();
      // Vertex 0 is the centre and 1 to segs are the rim. The remainder closes the ring: with 42
      // segments the last triangle is 0, 42, 1.
      auto fan = [&](float rx, float ry, int segs, SDL_Color mid, SDL_Color rim) {
        verts.push_back({{x, y}, mid, {0, 0}});
        for (int j = 0; j < segs; ++j) {
          double a = 6.283185307179586 * j / segs;
          verts.push_back(
              {{x + rx * static_cast<float>(std::cos(a)), y + ry * static_cast<float>(std::sin(a))},
               rim,
               {0, 0}});
          idx.insert(idx.end(), {0, 1 + j, 1 + (j + 1) % segs});
        }
      };
      switch (k % 4) {
        case 0:
          fan(40, 40, 42, c1, c2);
          break;
        case 1:
          fan(30, 30, 32, c1, c1);
          break;
        case 2:
          fan(50, 30, 36, c1, c2);
          break;
        default:
          // The right and bottom edges lie one past x + 40 and y + 25, so those last pixels are
          // covered too: 81 by 51 in all. The left corners take c1 and the right ones c2, as in
          // the engine's call.
          verts.push_back({{x - 40, y - 25}, c1, {0, 0}});
          verts.push_back({{x + 41, y - 25}, c2, {0, 0}});
          verts.push_back({{x + 41, y + 26}, c2, {0, 0}});
          verts.push_back({{x - 40, y + 26}, c1, {0, 0}});
          // The middle three indices name one vertex three times, a triangle without area that
          // fills nothing; the other two make up the rectangle.
          idx.insert(idx.end(), {0, 1, 2, 0, 0, 0, 0, 2, 3});
          break;
      }
      SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()));
    }
    finish();
  };
  side_by_side(state, n, engine_frame, sdl_frame);
}

void BM_ShortStrings(benchmark::State& state) {
  open_target();
  Value font = font_add("Fonts/PTSansNarrow-Bold.ttf", 24, false, false, 32, 128);
  draw_set_font(font);
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> words;
  // Built before the timing, from "Damage 0" to "Damage 833", so the loop measures drawing and not
  // string building. The warm-up text below holds every letter and digit they use.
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
    // The sum is handed to DoNotOptimize, so the compiler cannot drop the calls. No target is
    // opened, since nothing is drawn.
    double w = 0;
    for (int k = 0; k < 1000; ++k) w += string_width("Damage 1234");
    benchmark::DoNotOptimize(w);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

}  // namespace

BENCHMARK(BM_SpritesFromOneTexture)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesFromHundredTextures)->Arg(10000)->Unit(benchmark::kMillisecond);
// MinTime counts the benchmark's own time, from which SDL's frames are excluded, so the two
// comparisons with SDL run for longer than two seconds on the clock.
BENCHMARK(BM_SpritesTurned)->Arg(10000)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapesUntextured)->Arg(1000)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortStrings)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureStrings)->Unit(benchmark::kMillisecond);
