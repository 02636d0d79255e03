// The pictures from the real start-up: every sprite a player can see is a drawn picture (not a
// flat fill, not a stripe pattern), and every game definition's sprite is one of them, found
// under its own name.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/assets/input_glyphs.h"
#include "src/assets/sprites.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/combat/stats.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"
#include "tests/ui/started_screen.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

// What a picture's pixels tell.
struct PictureFacts {
  int opaque = 0;         // pixels with some cover
  size_t colours = 0;     // distinct pixel values among them
  double commonest = 0;   // the share of the commonest value
  double along_down = 0;  // the share equal to the pixel down and to the right
  double along_up = 0;    // the share equal to the pixel up and to the right
};

PictureFacts facts_of(SDL_Surface* s) {
  PictureFacts f;
  std::vector<uint32_t> seen;
  seen.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  auto at = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  };
  // Pixels a tenth of the picture apart along each diagonal.
  const int k = std::max(1, std::min(s->w, s->h) / 10);
  int down = 0, up = 0, pairs = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = at(x, y);
      if ((p >> 24) == 0) continue;
      seen.push_back(p);
      if (x + k < s->w && y + k < s->h && y >= k) {
        ++pairs;
        down += at(x + k, y + k) == p;
        up += at(x + k, y - k) == p;
      }
    }
  }
  f.opaque = static_cast<int>(seen.size());
  std::sort(seen.begin(), seen.end());
  size_t most = 0;
  for (size_t i = 0; i < seen.size();) {
    size_t j = i;
    while (j < seen.size() && seen[j] == seen[i]) ++j;
    ++f.colours;
    most = std::max(most, j - i);
    i = j;
  }
  f.commonest = f.opaque ? static_cast<double>(most) / f.opaque : 1;
  f.along_down = pairs ? static_cast<double>(down) / pairs : 0;
  f.along_up = pairs ? static_cast<double>(up) / pairs : 0;
  return f;
}

// A stripe pattern repeats along one diagonal and not along the other.
bool striped(const PictureFacts& f) {
  return std::max(f.along_down, f.along_up) > 0.7 && std::fabs(f.along_down - f.along_up) > 0.25;
}

// The panel pattern the pictures once were: diagonal light stripes a quarter of the side apart
// on a flat body inside a dark rim.
SDL_Surface* old_striped_panel(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const double period = std::max(4, std::min(w, h) / 4), border = std::min(w, h) * 0.06;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const bool rim = x < border || y < border || x >= w - border || y >= h - border;
      const bool light = std::fmod(x + y, period) < period * 0.35;
      row[x] = rim ? 0xFF303030u : light ? 0xFF70D0A0u : 0xFF50A070u;
    }
  }
  return s;
}

TEST(DrawnPicturesCheck, TheOldStripedPanelsAreCaught) {
  for (auto [w, h] : {std::pair{128, 128}, {256, 96}, {1000, 300}, {64, 64}}) {
    SDL_Surface* s = old_striped_panel(w, h);
    const PictureFacts f = facts_of(s);
    SDL_FreeSurface(s);
    EXPECT_TRUE(striped(f)) << w << "x" << h << ": " << f.along_down << ", " << f.along_up;
    EXPECT_LT(f.colours, 24u);
  }
}

class DrawnPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_debug_message_sink([](const std::string& line) { log().push_back(line); });
    platform_ = new OffscreenPlatform();
    t::started_screen_open(*platform_, 1280, 720, t::started_screen_without_splash);
    game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600);
  }
  static void TearDownTestSuite() {
    t::started_screen_close();
    set_debug_message_sink(nullptr);
    delete platform_;
    platform_ = nullptr;
  }
  static std::vector<std::string>& log() {
    static std::vector<std::string> lines;
    return lines;
  }
  static OffscreenPlatform* platform_;
};
OffscreenPlatform* DrawnPictures::platform_ = nullptr;

// Checks every fourth sprite from the first at the offset: the first and the last frame of
// each (the painter draws every frame alike, moving its marks). The number of frames read.
int check_pictures(size_t offset) {
  int checked = 0;
  const auto& defs = assets_sprite_defs();
  for (size_t i = offset; i < defs.size(); i += 4) {
    const SpriteDef& d = defs[i];
    const Value s = asset_get_index(d.name);
    EXPECT_TRUE(sprite_exists(s)) << d.name;
    if (!sprite_exists(s) || sprite_from_file(s)) continue;
    const int last = static_cast<int>(sprite_get_number(s)) - 1;
    for (int frame : std::set<int>{0, last}) {
      SDL_Surface* px = engine::detail::sprite_placeholder_pixels(s.integer(), frame);
      EXPECT_NE(px, nullptr) << d.name;
      if (!px) continue;
      const PictureFacts f = facts_of(px);
      SDL_FreeSurface(px);
      ++checked;
      EXPECT_GT(f.opaque, 0) << d.name << " frame " << frame << " is empty";
      EXPECT_FALSE(striped(f)) << d.name << " frame " << frame << " is a stripe pattern ("
                               << f.along_down << ", " << f.along_up << ")";
      // The circle is the one picture the game wants plain: a white disc.
      if (d.name == "sp_circle") continue;
      // A tiny picture has few pixels to shade.
      const size_t needed = std::min<size_t>(24, static_cast<size_t>(f.opaque / 24));
      EXPECT_GE(f.colours, needed) << d.name << " frame " << frame << " is nearly a flat fill";
      EXPECT_LT(f.commonest, 0.8) << d.name << " frame " << frame << " is mostly one colour";
    }
  }
  return checked;
}

// Four quarters of the sprites, each a test of its own (painting them all takes a while).
TEST_F(DrawnPictures, EverySpriteIsADrawnPictureFirstQuarter) {
  ASSERT_EQ(room(), room_get_index("rm_mainmenu"));
  EXPECT_GT(check_pictures(0), 250);
}
TEST_F(DrawnPictures, EverySpriteIsADrawnPictureSecondQuarter) {
  EXPECT_GT(check_pictures(1), 250);
}
TEST_F(DrawnPictures, EverySpriteIsADrawnPictureThirdQuarter) { EXPECT_GT(check_pictures(2), 250); }
TEST_F(DrawnPictures, EverySpriteIsADrawnPictureFourthQuarter) {
  EXPECT_GT(check_pictures(3), 250);
}

// The sprite a definition names, by the registry field it sits in.
struct Field {
  const char* registry;
  Value* table;
  const char* field;
  bool may_be_empty;  // the field may hold no sprite at all
};

TEST_F(DrawnPictures, EveryDefinitionsSpriteIsARegisteredPicture) {
  const Field fields[] = {
      {"relic", &RELICS, "icon", false},
      {"trinket", &TRINKETS, "icon", false},
      {"consumable", &CONSUMABLES, "icon", false},
      {"food", &FOOD_TYPES, "icon", false},
      {"trait", &TRAITS, "icon", false},
      {"arena modifier", &ARENA_MODIFIERS, "icon", false},
      // The design leaves five stats without an icon.
      {"stat", &STATS, "icon", true},
      {"dude type", &DUDE_TYPES, "sprite", false},
      {"dude type", &DUDE_TYPES, "icon", false},
      {"dude type", &DUDE_TYPES, "smear_sprite", false},
      {"animal type", &ANIMAL_TYPES, "sprite", false},
      {"animal type", &ANIMAL_TYPES, "icon", false},
      {"animal type", &ANIMAL_TYPES, "smear_sprite", false},
  };
  std::set<std::string> generated;
  for (const SpriteDef& d : assets_sprite_defs()) generated.insert(d.name);
  std::map<std::string, int> seen;
  int stats_without_icon = 0;
  for (const Field& f : fields) {
    ASSERT_TRUE(f.table->is_struct_value()) << f.registry;
    for (const std::string& id : struct_get_names_list(*f.table)) {
      const Value record = struct_get(*f.table, id);
      const Value sprite = record[f.field];
      if (f.may_be_empty && !sprite_exists(sprite)) {
        ++stats_without_icon;
        continue;
      }
      ++seen[f.registry];
      EXPECT_TRUE(sprite_exists(sprite)) << f.registry << " " << id << " has no " << f.field;
      EXPECT_TRUE(generated.count(sprite_get_name(sprite)))
          << f.registry << " " << id << ": " << sprite_get_name(sprite);
    }
  }
  EXPECT_LE(stats_without_icon, 5);
  EXPECT_EQ(seen["relic"], array_length(RELIC_IDS));
  for (const Field& f : fields) EXPECT_GT(seen[f.registry], 0) << f.registry;
}

TEST_F(DrawnPictures, EveryRelicShowsTheIconOfItsOwnName) {
  // A relic's icon is the sprite its name rule gives, whenever that sprite exists.
  for (const std::string& id : struct_get_names_list(RELICS)) {
    const Value icon = struct_get(RELICS, id)["icon"];
    const std::string own = assets_relic_icon_name(id);
    EXPECT_TRUE(sprite_exists(asset_get_index(own))) << id << " has no sprite " << own;
    EXPECT_EQ(sprite_get_name(icon), own) << id;
  }
}

TEST_F(DrawnPictures, NoLookupFellBackOnTheWayToTheMainMenu) {
  for (const std::string& line : log()) {
    EXPECT_EQ(line.find("no sprite is named"), std::string::npos) << line;
  }
}

TEST_F(DrawnPictures, KeysWithoutAPrintedNameAndEveryPadButtonHaveGlyphs) {
  for (const KeyGlyph& k : assets_key_glyphs()) {
    const Value display = get_key_display(Value(k.code));
    ASSERT_FALSE(display.is_string()) << k.code << " shows " << string(display);
    EXPECT_EQ(sprite_get_name(display), std::string(k.name));
  }
  for (int style = 0; style < ASSETS_PAD_GLYPH_STYLES; ++style) {
    const Value map = array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, style);
    for (int code = ASSETS_PAD_GLYPH_FIRST; code <= ASSETS_PAD_GLYPH_LAST; ++code) {
      const Value sprite = ds_map_find_value(map, code);
      ASSERT_TRUE(sprite_exists(sprite)) << style << " " << code;
      EXPECT_EQ(sprite_get_name(sprite), assets_pad_glyph_name(style, code));
    }
  }
  // The single Joy-Con's map is the one the fifth slot shares.
  EXPECT_EQ(array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, 4),
            array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, 3));
  EXPECT_EQ(loctext("keyboard_ime_error").find("keyboard_ime_error"), std::string::npos);
}

}  // namespace
