#include "src/text/ql_fonts.h"

#include "engine/core/ds.h"
#include "engine/graphics/text.h"

namespace skirmada {

using namespace engine;

void init_qlory_fonts() {
  FONT_SPACING_MAP = ds_map_create();
  FONT_YOFFSETS = ds_map_create();
  FONT_REGULAR = -1;
  FONT_HEADER = -1;
  FONT_SYMBOLS = -1;
  FONT_OUTLINE = FONT_REGULAR;
}

namespace {

// The engine's own font is DejaVu Sans at 12 points.
constexpr double engine_font_size = 12;

void ensure_map(Value& map) {
  if (!ds_exists(map, ds_type_map)) map = ds_map_create();
}

}  // namespace

double font_get_height(const Value& font) {
  const double size = font_get_size(font);
  return size > 0 ? size : engine_font_size;
}

double font_get_yoffset(const Value& font) {
  if (!ds_exists(FONT_YOFFSETS, ds_type_map) || !ds_map_exists(FONT_YOFFSETS, font)) return 0;
  return real(ds_map_find_value(FONT_YOFFSETS, font));
}

void font_set(const Value& font, const Value& halign, const Value& valign) {
  draw_set_font(font);
  if (!halign.is_undefined()) draw_set_halign(real(halign));
  if (!valign.is_undefined()) draw_set_valign(real(valign));
  ensure_map(FONT_SPACING_MAP);
  if (!ds_map_exists(FONT_SPACING_MAP, font)) {
    ds_map_set(FONT_SPACING_MAP, font, font_get_height(font));
  }
  FONT_CURRENT = font;
  FONT_SPACING = ds_map_find_value(FONT_SPACING_MAP, font);
  FONT_HEIGHT = font_get_height(font);
}

}  // namespace skirmada
