// skirmada_art_sheet: a contact sheet of the game's drawn pictures, for looking at the art.
//
//   skirmada_art_sheet OUT.png [PREFIX ...]
//
// Draws frame 0 of every registered sprite whose name begins with one of the prefixes (every
// sprite without one) into a grid of 128-pixel cells, each with its name underneath, and saves
// the sheet as a PNG file. The pictures are the ones the game draws: the same manifest, the
// same painter.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"
#include "src/assets/sprites.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [PREFIX ...]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> prefixes(argv + 2, argv + argc);
  engine::engine_reset();
  skirmada::assets_register_all();
  std::vector<std::string> names;
  for (const engine::SpriteDef& d : skirmada::assets_sprite_defs()) {
    bool take = prefixes.empty();
    for (const std::string& p : prefixes) take = take || d.name.rfind(p, 0) == 0;
    if (take) names.push_back(d.name);
  }
  if (names.empty()) {
    std::fprintf(stderr, "no sprite matches\n");
    return 1;
  }
  const int cell = 128, label_h = 14, cols = 12;
  const int rows = static_cast<int>((names.size() + cols - 1) / cols);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * (cell + label_h), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 48, 44, 52));
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 9);
  for (size_t i = 0; i < names.size(); ++i) {
    const int cx = static_cast<int>(i % cols) * cell;
    const int cy = static_cast<int>(i / cols) * (cell + label_h);
    const engine::Value s = engine::asset_get_index(names[i]);
    SDL_Surface* px = engine::detail::sprite_placeholder_pixels(s.integer(), 0);
    if (px) {
      const double k = std::min(1.0 * (cell - 4) / px->w, 1.0 * (cell - 4) / px->h);
      SDL_Rect dst{cx + 2, cy + 2, std::max(1, static_cast<int>(px->w * k)),
                   std::max(1, static_cast<int>(px->h * k))};
      dst.x += (cell - 4 - dst.w) / 2;
      dst.y += (cell - 4 - dst.h) / 2;
      SDL_SetSurfaceBlendMode(px, SDL_BLENDMODE_BLEND);
      SDL_BlitScaled(px, nullptr, sheet, &dst);
      SDL_FreeSurface(px);
    }
    if (font) {
      std::string label = names[i].size() > 24 ? names[i].substr(0, 24) : names[i];
      SDL_Surface* t = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{230, 230, 230, 255});
      if (t) {
        SDL_Rect at{cx + 2, cy + cell, t->w, t->h};
        SDL_BlitSurface(t, nullptr, sheet, &at);
        SDL_FreeSurface(t);
      }
    }
  }
  const int rc = IMG_SavePNG(sheet, argv[1]);
  SDL_FreeSurface(sheet);
  if (rc != 0) {
    std::fprintf(stderr, "cannot save %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::printf("%zu pictures in %s\n", names.size(), argv[1]);
  return 0;
}
