/*
 * Loads fonts, keeps their metrics in maps keyed by font, and swaps the font set when the language
 * changes. ql_fonts_refresh picks a set from LOCTEXT's current language, unloads the old fonts,
 * loads the new pair and fills the shared slots. font_set then selects a font for drawing and
 * copies its metrics into the FONT_CURRENT group, which the scale functions use when no font is
 * named. A failed load leads to the "reg" set and then to the engine's own font, so the header and
 * outline slots hold a value after each refresh.
 */
#include "src/text/ql_fonts.h"

#include <string>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "src/assets/fallback_notes.h"
#include "src/core/log/echo.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// The engine's own font is DejaVu Sans at 12 points.
constexpr double kEngineFontSize = 12;
constexpr double kOutlineDistance = 6;
constexpr double kLineSpacing = 120;
constexpr double kHeaderHeight = 105;

// One row of the font table. The code must differ between sets, since ql_fonts_refresh compares it
// with FONTS_PRIOR to decide whether to load; yoffset_top counts only when has_top is true.
struct FontSet {
  const char* code;
  const char* file;
  double size;
  double yoffset;
  bool has_top;
  double yoffset_top;
};

const FontSet kRussian{"ru", "Fonts/PTSansNarrow-Bold.ttf", 84, -4, true, -20};
const FontSet kSimplifiedChinese{"sch", "Fonts/NotoSansSC-SemiBold.ttf", 70, -4, true, -20};
const FontSet kJapanese{"jp", "Fonts/NotoSansJP-SemiBold.ttf", 70, -4, true, -20};
const FontSet kKorean{"ko", "Fonts/NotoSansKR-SemiBold.ttf", 70, -4, true, -20};
const FontSet kTraditionalChinese{"tch", "Fonts/NotoSansTC-SemiBold.ttf", 70, -4, true, -20};
const FontSet kRegular{"reg", "Fonts/MaidenOrange-Regular.ttf", 84, 16, false, 0};

// Returns a reference to the constant itself, not a copy, because ql_fonts_refresh recognises the
// "reg" set by its address.
const FontSet& font_set_for(const Value& language) {
  const double l = real(language);
  if (l == 6) return kRussian;
  if (l == 8) return kSimplifiedChinese;
  if (l == 9) return kJapanese;
  if (l == 10) return kKorean;
  if (l == 11) return kTraditionalChinese;
  return kRegular;
}

// Takes the handle by reference so that a newly made map lands in the global. A map that already
// exists keeps its entries.
void ensure_map(Value& map) {
  if (!ds_exists(map, ds_type_map)) map = ds_map_create();
}

// Called by the functions that load and unload fonts, so they also work before init_qlory_fonts
// has run.
void ensure_maps() {
  ensure_map(FONT_SPACING_MAP);
  ensure_map(FONT_YOFFSETS);
  ensure_map(FONT_YOFFSETS_TOP);
  ensure_map(FONT_HEIGHTS);
}

double point_size(const Value& font) {
  return font_exists(font) ? font_get_size(font) : kEngineFontSize;
}

// Loads the set's header and outline fonts into their slots. When either cannot be loaded,
// neither stays loaded and the slots are not touched.
bool load_font_set(const FontSet& set) {
  // Passing undefined tells font_load to use yoffset for top-aligned text too.
  const Value top = set.has_top ? Value(set.yoffset_top) : undefined;
  const Value header =
      font_load(set.file, set.size, false, undefined, kLineSpacing, set.yoffset, top);
  const Value outline =
      font_load(set.file, set.size, false, kOutlineDistance, kLineSpacing, set.yoffset, top);
  if (!font_exists(header) || !font_exists(outline)) {
    // If the header loads but the outline does not, the header is unloaded again, which also
    // removes the metrics font_load stored for it.
    if (font_exists(header)) font_unload(header);
    if (font_exists(outline)) font_unload(outline);
    return false;
  }
  FONT_HEADER = header;
  FONT_OUTLINE = outline;
  font_set_height(FONT_HEADER, kHeaderHeight);
  return true;
}

void log_fonts(const std::string& line) { show_debug_message(Value("fonts :: " + line)); }

}  // namespace

void ql_fonts_unit_start() { font_texture_page_size = 4096; }

void init_qlory_fonts() {
  // Existing maps are destroyed before new ones take their place, so calling this again does not
  // leave the old maps behind.
  for (Value* map : {&FONT_SPACING_MAP, &FONT_YOFFSETS, &FONT_YOFFSETS_TOP, &FONT_HEIGHTS}) {
    if (ds_exists(*map, ds_type_map)) ds_map_destroy(*map);
    *map = ds_map_create();
  }
  FONT_CURRENT = -1;
  FONT_HEIGHT = 10;
  FONT_SPACING = 10;
  FONT_HEADER = undefined;
  FONT_REGULAR = undefined;
  FONT_SYMBOLS = undefined;
  // Undefined differs from every set code, which forces the refresh below to load a set.
  FONTS_PRIOR = undefined;
  ql_fonts_refresh();
}

Value font_load(const Value& file, const Value& size, const Value& bold, const Value& outline,
                const Value& spacing, const Value& yoffset, const Value& yoffset_top,
                const Value& height) {
  const bool is_bold = !bold.is_undefined() && static_cast<bool>(bold);
  const std::string path = included_file_get_path(string(file));
  echo("Loading font:", path);
  echo("File exists?", file_exists(path));
  const Value font = font_add(path, real(size), is_bold, false, 32, 128);
  // This return comes before any map is touched, so a failed load leaves no metrics behind.
  if (!font_exists(font)) {
    log_fonts("\"" + string(file) + "\" could not be loaded");
    return -1;
  }
  // SDF rendering goes on first because the outline effect is drawn from the distance field.
  font_enable_sdf(font, true);
  if (!outline.is_undefined()) _font_add_outline(font, outline);
  ensure_maps();
  if (!spacing.is_undefined()) ds_map_set(FONT_SPACING_MAP, font, spacing);
  if (!yoffset.is_undefined()) {
    ds_map_set(FONT_YOFFSETS, font, yoffset);
    // The general offset is stored for top-aligned text first and replaced below if a separate one
    // was given. For the "ru" set the top entry is first -4, then -20.
    ds_map_set(FONT_YOFFSETS_TOP, font, yoffset);
  }
  if (!yoffset_top.is_undefined()) ds_map_set(FONT_YOFFSETS_TOP, font, yoffset_top);
  if (!height.is_undefined()) font_set_height(font, height);
  return font;
}

// The metrics go together with the font; entries left behind could otherwise be picked up by a
// later font that receives the same id.
void font_unload(const Value& font) {
  ensure_maps();
  ds_map_delete(FONT_SPACING_MAP, font);
  ds_map_delete(FONT_YOFFSETS, font);
  ds_map_delete(FONT_YOFFSETS_TOP, font);
  ds_map_delete(FONT_HEIGHTS, font);
  font_delete(font);
}

void font_set_height(const Value& font, const Value& height) {
  ensure_map(FONT_HEIGHTS);
  ds_map_set(FONT_HEIGHTS, font, height);
}

double font_get_height(const Value& font) {
  if (ds_exists(FONT_HEIGHTS, ds_type_map) && ds_map_exists(FONT_HEIGHTS, font)) {
    return real(ds_map_find_value(FONT_HEIGHTS, font));
  }
  return point_size(font);
}

double font_get_scale_for_pt(const Value& pt, const Value& font) {
  // With a nominal height of 105, 42 points give 42 / 105 = 0.4.
  return real(pt) / font_get_height(font.is_undefined() ? FONT_CURRENT : font);
}

double font_get_pt_for_scale(const Value& scale, const Value& font) {
  // The inverse of font_get_scale_for_pt: a scale of 0.4 at height 105 gives 42 points.
  return font_get_height(font.is_undefined() ? FONT_CURRENT : font) * real(scale);
}

void _font_add_outline(const Value& font, const Value& distance) {
  font_enable_effects(font, true,
                      struct_create({{"outlineEnable", Value(true)},
                                     {"outlineDistance", distance},
                                     {"outlineColour", Value(0)}}));
}

void font_set(const Value& font, const Value& halign, const Value& valign) {
  draw_set_font(font);
  if (!halign.is_undefined()) draw_set_halign(real(halign));
  if (!valign.is_undefined()) draw_set_valign(real(valign));
  ensure_map(FONT_SPACING_MAP);
  // A font without a spacing entry gets its point size on first use, 12 for the engine's own font,
  // so the lookup below finds a number.
  if (!ds_map_exists(FONT_SPACING_MAP, font)) ds_map_set(FONT_SPACING_MAP, font, point_size(font));
  FONT_CURRENT = font;
  FONT_SPACING = ds_map_find_value(FONT_SPACING_MAP, font);
  FONT_HEIGHT = font_get_height(font);
}

void ql_fonts_unload_all() {
  ensure_maps();
  // Clearing the whole map also drops entries of fonts outside the slots, such as one that
  // font_set filled in; font_set fills it in again when next called.
  ds_map_clear(FONT_SPACING_MAP);
  ds_map_clear(FONT_HEIGHTS);
  // FONT_REGULAR and FONT_HEADER usually hold the same font. Once it is unloaded through the first
  // slot, the existence test fails for the second, which is then only emptied. FONT_SYMBOLS is not
  // handled here; ql_fonts_refresh assigns it afterwards.
  for (Value* slot : {&FONT_OUTLINE, &FONT_REGULAR, &FONT_HEADER}) {
    if (slot->is_undefined()) continue;
    if (font_exists(*slot)) font_unload(*slot);
    *slot = undefined;
  }
}

void ql_fonts_refresh() {
  const FontSet& set = font_set_for(LOCTEXT->current_language);
  // Codes are compared, not language ids, so switching between two languages that share the "reg"
  // set loads nothing.
  if (FONTS_PRIOR != Value(set.code)) {
    // A set that cannot be loaded falls back on the "reg" set, and that on the engine's own font.
    fallback_note(FallbackKind::Font, Value(set.file),
                  &set != &kRegular ? Value(kRegular.file) : Value(-1));
    ql_fonts_unload_all();
    if (!load_font_set(set)) {
      if (&set != &kRegular && load_font_set(kRegular)) {
        log_fonts(std::string("the \"") + set.code + "\" set (" + set.file +
                  ") could not be loaded; the \"reg\" set stands in");
      } else {
        log_fonts(std::string("the \"") + set.code + "\" set (" + set.file +
                  ") could not be loaded; the engine's own font stands in");
        FONT_HEADER = -1;
        FONT_OUTLINE = -1;
      }
    }
  }
  FONTS_PRIOR = set.code;
  FONT_REGULAR = FONT_HEADER;
  FONT_SYMBOLS = FONT_HEADER;
  if (font_exists(FONT_HEADER)) {
    const double height = font_get_height(FONT_HEADER);
    font_set_height(FONT_REGULAR, height);
    font_set_height(FONT_SYMBOLS, height);
  }
}

}  // namespace skirmada
