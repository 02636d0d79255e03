/*
 * Describes the pictures of six keyboard keys and of sixteen buttons in four controller styles,
 * then hands them to the displays that show them. Tables drive it, and their positions must agree:
 * a style number picks the style word, the row of looks and the glyph map, and a button code less
 * the first code picks the column. The definitions are built here and registered elsewhere;
 * installing looks the same names up again, so it has to come after that registration.
 */
#include "src/assets/input_glyphs.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/asset.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/keyboard/keyboard_layouts.h"

namespace skirmada {

namespace {

using engine::SpriteDef;
using engine::SpriteEmblem;
using engine::SpriteFace;
using engine::SpriteShape;

// Packs a colour with blue in the high byte and red in the low one, so rgb(102, 255, 0) is 255 *
// 256 + 102 = 65382. Swapping the factors would exchange red and blue in the table below.
constexpr double rgb(int r, int g, int b) { return b * 65536.0 + g * 256.0 + r; }

const std::vector<KeyGlyph> kKeys = {
    {13, "sp_key_enter", "\xE2\x86\xB5"},  // a return arrow
    {32, "sp_key_space", "\xE2\x90\xA3"},  // the open box of a space
    {37, "sp_key_left", "\xE2\x86\x90"},  {38, "sp_key_up", "\xE2\x86\x91"},
    {39, "sp_key_right", "\xE2\x86\x92"}, {40, "sp_key_down", "\xE2\x86\x93"},
};

// The order is the style number's and must match both the rows of kPadLooks and the maps in
// GAMEPAD_SPRITES_FOR_PLATFORMS.
constexpr const char* kStyleWords[ASSETS_PAD_GLYPH_STYLES] = {"xbox", "playstation", "switch",
                                                              "joycon"};
// Indexed by code less 32769: 32769 gives face1 and 32784 gives padr. The words end up in sprite
// names, so changing one renames a sprite.
constexpr const char* kButtonWords[] = {
    "face1",  "face2", "face3",  "face4",  "shoulderl", "shoulderr", "triggerl", "triggerr",
    "select", "start", "stickl", "stickr", "padu",      "padd",      "padl",     "padr"};

struct PadLook {
  const char* label;
  double colour;
};

// Each style's button labels and colours, in code order.
const PadLook kPadLooks[ASSETS_PAD_GLYPH_STYLES][16] = {
    {{"A", rgb(102, 255, 0)},
     {"B", rgb(254, 31, 55)},
     {"X", rgb(81, 167, 255)},
     {"Y", rgb(255, 167, 11)},
     {"LB", rgb(70, 70, 80)},
     {"RB", rgb(70, 70, 80)},
     {"LT", rgb(70, 70, 80)},
     {"RT", rgb(70, 70, 80)},
     {"\xE2\x97\xA7", rgb(70, 70, 80)},
     {"\xE2\x98\xB0", rgb(70, 70, 80)},
     {"LS", rgb(60, 60, 70)},
     {"RS", rgb(60, 60, 70)},
     {"\xE2\x96\xB2", rgb(80, 80, 90)},
     {"\xE2\x96\xBC", rgb(80, 80, 90)},
     {"\xE2\x97\x80", rgb(80, 80, 90)},
     {"\xE2\x96\xB6", rgb(80, 80, 90)}},
    {{"\xE2\x9C\x95", rgb(252, 115, 80)},
     {"\xE2\x97\x8B", rgb(1, 182, 255)},
     {"\xE2\x96\xA1", rgb(255, 130, 253)},
     {"\xE2\x96\xB3", rgb(102, 255, 0)},
     {"L1", rgb(50, 60, 80)},
     {"R1", rgb(50, 60, 80)},
     {"L2", rgb(50, 60, 80)},
     {"R2", rgb(50, 60, 80)},
     {"SH", rgb(50, 60, 80)},
     {"OP", rgb(50, 60, 80)},
     {"L3", rgb(40, 50, 70)},
     {"R3", rgb(40, 50, 70)},
     {"\xE2\x96\xB2", rgb(60, 70, 90)},
     {"\xE2\x96\xBC", rgb(60, 70, 90)},
     {"\xE2\x97\x80", rgb(60, 70, 90)},
     {"\xE2\x96\xB6", rgb(60, 70, 90)}},
    {{"B", rgb(200, 40, 40)},
     {"A", rgb(200, 40, 40)},
     {"Y", rgb(200, 40, 40)},
     {"X", rgb(200, 40, 40)},
     {"L", rgb(70, 70, 70)},
     {"R", rgb(70, 70, 70)},
     {"ZL", rgb(70, 70, 70)},
     {"ZR", rgb(70, 70, 70)},
     {"\xE2\x88\x92", rgb(70, 70, 70)},
     {"+", rgb(70, 70, 70)},
     {"LS", rgb(60, 60, 60)},
     {"RS", rgb(60, 60, 60)},
     {"\xE2\x96\xB2", rgb(80, 80, 80)},
     {"\xE2\x96\xBC", rgb(80, 80, 80)},
     {"\xE2\x97\x80", rgb(80, 80, 80)},
     {"\xE2\x96\xB6", rgb(80, 80, 80)}},
    {{"\xE2\x96\xBC", rgb(40, 150, 220)},
     {"\xE2\x96\xB6", rgb(40, 150, 220)},
     {"\xE2\x97\x80", rgb(40, 150, 220)},
     {"\xE2\x96\xB2", rgb(40, 150, 220)},
     {"SL", rgb(60, 60, 70)},
     {"SR", rgb(60, 60, 70)},
     {"ZL", rgb(60, 60, 70)},
     {"ZR", rgb(60, 60, 70)},
     {"\xE2\x88\x92", rgb(60, 60, 70)},
     {"+", rgb(60, 60, 70)},
     {"LS", rgb(50, 50, 60)},
     {"RS", rgb(50, 50, 60)},
     {"\xE2\x96\xB2", rgb(70, 70, 80)},
     {"\xE2\x96\xBC", rgb(70, 70, 80)},
     {"\xE2\x97\x80", rgb(70, 70, 80)},
     {"\xE2\x96\xB6", rgb(70, 70, 80)}},
};

// The limits follow the order of kButtonWords: four face buttons, four shoulders and triggers,
// select and start, two stick presses, then the d-pad. Code 32777 has index 8, so select gets a
// hexagon.
SpriteEmblem pad_emblem(int index) {
  if (index < 4) return SpriteEmblem::Disc;
  if (index < 8) return SpriteEmblem::Square;
  if (index < 10) return SpriteEmblem::Hexagon;
  if (index < 12) return SpriteEmblem::Plate;
  return SpriteEmblem::Diamond;
}

}  // namespace

const std::vector<KeyGlyph>& assets_key_glyphs() { return kKeys; }

std::string assets_pad_glyph_name(int style, int code) {
  // The range is tested before either array is read; a pair outside it yields an empty name
  // instead of an index past the end.
  if (style < 0 || style >= ASSETS_PAD_GLYPH_STYLES || code < ASSETS_PAD_GLYPH_FIRST ||
      code > ASSETS_PAD_GLYPH_LAST) {
    return "";
  }
  return std::string("sp_pad_") + kStyleWords[style] + "_" +
         kButtonWords[code - ASSETS_PAD_GLYPH_FIRST];
}

std::vector<SpriteDef> assets_input_glyph_defs() {
  std::vector<SpriteDef> out;
  for (const KeyGlyph& k : kKeys) {
    SpriteDef d;
    d.name = std::string(k.name);
    // The space bar is a double-width cap, 192 by 96, and its origin follows to (96, 48).
    d.width = k.code == 32 ? 192 : 96;
    d.height = 96;
    d.xoffset = d.width / 2;
    d.yoffset = d.height / 2;
    d.shape = SpriteShape::KeyCap;
    d.colour = rgb(70, 74, 86);
    d.label = k.label;
    d.face = SpriteFace::Symbol;
    out.push_back(std::move(d));
  }
  for (int style = 0; style < ASSETS_PAD_GLYPH_STYLES; ++style) {
    for (int code = ASSETS_PAD_GLYPH_FIRST; code <= ASSETS_PAD_GLYPH_LAST; ++code) {
      const int i = code - ASSETS_PAD_GLYPH_FIRST;
      SpriteDef d;
      d.name = assets_pad_glyph_name(style, code);
      d.width = d.height = 96;
      d.xoffset = d.yoffset = 48;
      d.shape = SpriteShape::Icon;
      d.emblem = pad_emblem(i);
      d.colour = kPadLooks[style][i].colour;
      d.accent = rgb(235, 235, 240);
      d.label = kPadLooks[style][i].label;
      d.face = SpriteFace::Symbol;
      out.push_back(std::move(d));
    }
  }
  return out;
}

void assets_input_glyphs_install() {
  for (const KeyGlyph& k : kKeys) {
    const engine::Value sprite = engine::asset_get_index(std::string(k.name));
    // A name with no registered sprite is skipped, which leaves the key's present display as it
    // is.
    if (sprite.is_ref()) _key_display_set(engine::Value(k.code), sprite);
  }
  // The key caps are in place by now, so missing gamepad maps cost just the button pictures.
  if (!GAMEPAD_SPRITES_FOR_PLATFORMS.is_array()) return;
  for (int style = 0; style < ASSETS_PAD_GLYPH_STYLES; ++style) {
    const engine::Value map = engine::array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, style);
    if (!detail::gamepad_map_ready(map)) continue;
    for (int code = ASSETS_PAD_GLYPH_FIRST; code <= ASSETS_PAD_GLYPH_LAST; ++code) {
      const engine::Value sprite = engine::asset_get_index(assets_pad_glyph_name(style, code));
      if (sprite.is_ref()) engine::ds_map_replace(map, code, sprite);
    }
  }
}

}  // namespace skirmada
