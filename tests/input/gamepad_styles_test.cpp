// Controller styles chosen from the platform, Steam Input or the pads' descriptions; button
// colours, remaps, names and glyph drawing per style.

#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepad_key_displays.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/io/environment.h"
#include "src/assets/assets.h"
#include "src/assets/sprites.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/init_qlory.h"
#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Wraps the shared input tables in engine resets, because these tests connect pads and the base
// fixture's tear-down does not undo that.
class GamepadStyles : public InputTables {
 protected:
  // The engine is reset before the base class makes the tables, the same order that each style
  // case repeats with engine_reset and init_gamepad.
  void SetUp() override {
    engine_reset();
    InputTables::SetUp();
  }
  void TearDown() override {
    steam_layer_input_stand_in(std::nullopt);
    steam_using_gamepad_api = false;
    engine_reset();
    InputTables::TearDown();
  }
};

TEST_F(GamepadStyles, TheStyleFollowsThePlatformOrTheFirstDescribedPad) {
  constexpr double none = -2;  // a slot listed as -1
  struct Case {
    const char* what;
    double os, test_mode;
    std::vector<std::string> pads;  // descriptions, one slot each from 0
    std::vector<double> listed;     // the list: slots, or none
    std::vector<double> steam;      // Steam Input types by slot; empty: not in use
    double split_mode;              // JOYCON_MODES of slot 1, 0 for none
    double style;
  };
  // The rows also fix which source wins. With Steam Input in use the descriptions are not
  // consulted: type 4 on a pad described as DualSense gives Xbox. The two searches end differently
  // too: by description, an Xbox pad in slot 0 hides the PS5 in slot 1, while Steam types {1, 13}
  // pass over the first pad and give PlayStation. A test mode outranks the descriptions.
  const Case cases[] = {
      {"desktop, no pad", os_linux, 0, {}, {}, {}, 0, GAMEPAD_STYLE_XBOX},
      {"desktop, only -1", os_linux, 0, {"DualSense"}, {none}, {}, 0, GAMEPAD_STYLE_XBOX},
      {"generic pad", os_linux, 0, {"Wireless Controller"}, {0}, {}, 0, GAMEPAD_STYLE_XBOX},
      {"DualSense",
       os_linux,
       0,
       {"DualSense Wireless Controller"},
       {0},
       {},
       0,
       GAMEPAD_STYLE_PLAYSTATION},
      {"PS4 in capitals", os_windows, 0, {"PS4 CONTROLLER"}, {0}, {}, 0, GAMEPAD_STYLE_PLAYSTATION},
      {"DualShock", os_linux, 0, {"Sony DualShock 3"}, {0}, {}, 0, GAMEPAD_STYLE_PLAYSTATION},
      {"whole Switch phrase",
       os_linux,
       0,
       {"Nintendo Switch Pro Controller"},
       {0},
       {},
       0,
       GAMEPAD_STYLE_SWITCH},
      {"part of the phrase",
       os_linux,
       0,
       {"Switch Pro Controller"},
       {0},
       {},
       0,
       GAMEPAD_STYLE_XBOX},
      {"desktop Joy-Cons",
       os_linux,
       0,
       {"Nintendo Switch Pro Controller", "Joy-Con (L)"},
       {0, 1},
       {},
       8,
       GAMEPAD_STYLE_SWITCH},
      {"the first described pad ends the search",
       os_linux,
       0,
       {"Xbox Controller", "PS5"},
       {0, 1},
       {},
       0,
       GAMEPAD_STYLE_XBOX},
      {"a -1 entry is skipped",
       os_linux,
       0,
       {"Xbox", "PS5 Controller"},
       {none, 1},
       {},
       0,
       GAMEPAD_STYLE_PLAYSTATION},
      {"Steam: PS4", os_linux, 0, {"a", "b"}, {0}, {5}, 0, GAMEPAD_STYLE_PLAYSTATION},
      {"Steam: PS3", os_linux, 0, {"a"}, {0}, {12}, 0, GAMEPAD_STYLE_PLAYSTATION},
      {"Steam: PS5", os_linux, 0, {"a"}, {0}, {13}, 0, GAMEPAD_STYLE_PLAYSTATION},
      {"Steam: Pro Controller", os_linux, 0, {"a"}, {0}, {10}, 0, GAMEPAD_STYLE_SWITCH},
      {"Steam: Joy-Con pair", os_linux, 0, {"a"}, {0}, {8}, 0, GAMEPAD_STYLE_SWITCH},
      {"Steam: single Joy-Con", os_linux, 0, {"a"}, {0}, {9}, 0, GAMEPAD_STYLE_SWITCH},
      {"Steam: an Xbox pad, then a PS5",
       os_linux,
       0,
       {"PS4", "Xbox"},
       {0, 1},
       {1, 13},
       0,
       GAMEPAD_STYLE_PLAYSTATION},
      {"Steam: unlisted type", os_linux, 0, {"DualSense"}, {0}, {4}, 0, GAMEPAD_STYLE_XBOX},
      {"Xbox ignores descriptions", os_xboxone, 0, {"DualSense"}, {0}, {}, 0, GAMEPAD_STYLE_XBOX},
      {"PS4", os_ps4, 0, {"Xbox"}, {0}, {}, 0, GAMEPAD_STYLE_PLAYSTATION},
      {"Switch",
       os_switch,
       0,
       {"Pro Controller", "Joy-Con (R)"},
       {0, 1},
       {},
       0,
       GAMEPAD_STYLE_SWITCH},
      {"Switch, second player split",
       os_switch,
       0,
       {"Pro Controller", "Joy-Con (R)"},
       {0, 1},
       {},
       16,
       GAMEPAD_STYLE_JOYCON},
      {"test mode Xbox", os_linux, 7, {"DualSense"}, {0}, {}, 0, GAMEPAD_STYLE_XBOX},
      {"test mode PS4", os_linux, 8, {"Xbox"}, {0}, {}, 0, GAMEPAD_STYLE_PLAYSTATION},
  };
  for (const Case& c : cases) {
    // Each case starts with no pad connected, so its descriptions fill the slots from 0 and the
    // slot numbers in the row hold.
    engine_reset();
    init_gamepad();
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    for (const std::string& d : c.pads) input_inject_gamepad_connect(d);
    // The connections are only injected events until a frame begins, so this has to run before the
    // style is chosen from the descriptions.
    input_frame_begin();
    // Connecting a pad is separate from listing it. The "only -1" row connects a DualSense that
    // the list does not name, and the style stays Xbox.
    for (double slot : c.listed) ds_list_add(ACTIVE_GAMEPADS, slot == none ? -1 : slot);
    steam_using_gamepad_api = !c.steam.empty();
    // The optional is spelled out because std::nullopt and a plain vector have no common type for
    // the conditional operator.
    steam_layer_input_stand_in(c.steam.empty() ? std::nullopt
                                               : std::optional<std::vector<double>>(c.steam));
    // The mode matters only on the Switch: 16 there turns the style into the Joy-Con one, while 8
    // on the desktop leaves it at Switch.
    if (c.split_mode != 0) ds_map_set(JOYCON_MODES, 1, c.split_mode);
    GAMEPAD_ACTIVE = true;  // the Switch's split Joy-Cons count in gamepad mode
    ql_set_gamepad_sprites();
    EXPECT_EQ(GAMEPAD_STYLE, Value(c.style)) << c.what;
    // The comparison above holds between an int64 and a plain number of the same value, so the
    // stored type needs a check of its own.
    EXPECT_TRUE(GAMEPAD_STYLE.is_int64()) << c.what;
    // The style doubles as the index into the per-platform sprite maps, so the chosen map must
    // change together with it.
    EXPECT_EQ(GAMEPAD_SPRITES, array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, c.style)) << c.what;
  }
}

TEST_F(GamepadStyles, ColoursAreKeptPerStyleAndWhiteWhereNoneIsSet) {
  struct Case {
    double code;
    Value style;  // undefined: the current one
    double current, colour;
  };
  // An explicit style wins over the current one: with style 2 current, 32770 is white, but asking
  // for style 1 gives 16758785. The last row passes an explicit 0 while 1 is current, so 0 must
  // not be taken for "no style given". White covers both a style without a map and a code that its
  // map lacks, such as 32773.
  const Case cases[] = {
      {32769, undefined, 0, 65382},         {32770, undefined, 0, 3612670},
      {32771, undefined, 0, 16754513},      {32772, undefined, 0, 764159},
      {32769, undefined, 1, 5272572},       {32770, undefined, 1, 16758785},
      {32771, undefined, 1, 16614399},      {32772, undefined, 1, 65382},
      {32770, undefined, 2, c_white},       {32770, 1, 2, 16758785},
      {32770, undefined, 3, c_white},       {32773, undefined, 0, c_white},
      {32770, Value::int64(0), 1, 3612670},
  };
  for (const Case& c : cases) {
    GAMEPAD_STYLE = Value::int64(static_cast<int64_t>(c.current));
    EXPECT_EQ(gamepad_button_color(c.code, c.style), c.colour) << c.code << " " << c.current;
  }
  // Setting a colour replaces it, and a style gets its map on the first colour.
  gamepad_style_set_button_color(Value::int64(2), 32770, 255);
  gamepad_style_set_button_color(Value::int64(2), 32770, 65280);
  EXPECT_EQ(gamepad_button_color(32770, Value::int64(2)), 65280);
  EXPECT_EQ(gamepad_button_color(32769, Value::int64(2)), c_white);
  // Styles 0 and 1 have colours from the start and style 2 gained its map above. Looking up style
  // 3 must not create one, or the count would be 4.
  EXPECT_EQ(ds_map_size(GAMEPAD_BUTTON_COLORS), 3);
}

TEST_F(GamepadStyles, RemapsAreTheIdentityUntilAStyleHasOne) {
  // No style is passed, so the current one applies. It is 0 here, which is why the remap added
  // below under key 0 takes effect in the calls that name no style.
  EXPECT_EQ(get_gpconfig_button(32769), Value(32769));
  EXPECT_EQ(get_gpconfig_button(-1), Value(-1));
  const Value remap = ds_map_create();
  ds_map_set(remap, 32769, 32770);
  ds_map_add_map(GAMEPAD_KEY_REMAPS, Value::int64(0), remap);
  EXPECT_EQ(get_gpconfig_button(32769), Value(32770));
  // A remap need not list every button: 32771 is missing from it and comes back unchanged.
  EXPECT_EQ(get_gpconfig_button(32771), Value(32771));
  EXPECT_EQ(get_gpconfig_button(32769, Value::int64(1)), Value(32769));  // style 1 has none
}

TEST_F(GamepadStyles, TwentyButtonNamesWithTheSwitchOnes) {
  struct Case {
    double code;
    const char *name, *on_switch;
  };
  const Case cases[] = {
      {32769, "A", "B"},
      {32770, "B", "A"},
      {32771, "X", "Y"},
      {32772, "Y", "X"},
      {32773, "LB", "L"},
      {32774, "RB", "R"},
      {32775, "LT", "ZL"},
      {32776, "RT", "ZR"},
      {32777, "Back", "-"},
      {32778, "St", "+"},
      {32779, "L Stick Press", "L Stick Press"},
      {32780, "R Stick Press", "R Stick Press"},
      {32781, "Up", "Up"},
      {32782, "Down", "Down"},
      {32783, "Left", "Left"},
      {32784, "Right", "Right"},
      {32785, "L Stick", "L Stick"},
      {32786, "L Stick", "L Stick"},
      {32787, "R Stick", "R Stick"},
      {32788, "R Stick", "R Stick"},
      {65, "--", "--"},  // a keyboard code has no button name
      {32789, "--", "--"},
  };
  GAMEPAD_KEY_DISPLAYS = struct_create();  // as the program loads it
  // With the struct still empty a valid button code gets the same "--" as an unknown one, so the
  // names depend on setup_gamepad_key_displays having run.
  EXPECT_EQ(get_gamepad_display(32769), Value("--"));
  // Both passes fill the same struct. The second must overwrite the names of the first, for
  // example "A" with "B" for 32769, and the count stays at 20.
  for (bool on_switch : {false, true}) {
    PLATFORM_TEST_MODE = on_switch ? 6 : 0;
    setup_gamepad_key_displays();
    EXPECT_EQ(struct_names_count(GAMEPAD_KEY_DISPLAYS), 20);
    for (const Case& c : cases) {
      EXPECT_EQ(get_gamepad_display(c.code), Value(on_switch ? c.on_switch : c.name))
          << c.code << " " << on_switch;
    }
  }
}

TEST_F(GamepadStyles, AGlyphIsDrawnFromTheCurrentStylesMapThroughTheRemap) {
  assets_register_all();
  ASSERT_TRUE(render_open_offscreen(64, 32));
  const Value sprite = assets_sprite_find("sp_circle");
  // Reads one pixel of the back buffer. Rows are stepped by pitch, which is in bytes and may
  // include padding, hence the division by the four bytes of a pixel. The mask drops the top byte,
  // so only the colour bits decide whether something was drawn on the black background. The
  // surface belongs to the caller and is freed after each read.
  const auto drawn_at = [](int x, int y) {
    SDL_Surface* s = render_read_backbuffer();
    const uint32_t p = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_FreeSurface(s);
    return (p & 0x00ffffff) != 0;
  };
  // Empty maps draw nothing; a code below -1 is refused.
  draw_clear(c_black);
  // The return value tells the outcomes apart: undefined for an accepted code, even when there is
  // no glyph for it, and false for a refused one.
  EXPECT_TRUE(ql_draw_gamepad_sprite(32769, 16, 16, 0.1, 1).is_undefined());
  EXPECT_EQ(ql_draw_gamepad_sprite(-2, 16, 16, 0.1, 1), Value(false));
  EXPECT_FALSE(drawn_at(16, 16));
  // A glyph of the current style's map: at its origin, scaled; style 1's remap leads to it.
  ds_map_set(GAMEPAD_SPRITES, 32770, sprite);
  const Value remap = ds_map_create();
  ds_map_set(remap, 32769, 32770);
  ds_map_add_map(GAMEPAD_KEY_REMAPS, Value::int64(1), remap);
  // The style argument selects the remap, not the sprite map. 32769 has no glyph itself; style 1
  // turns it into 32770, whose sprite is in GAMEPAD_SPRITES.
  EXPECT_TRUE(ql_draw_gamepad_sprite(32769, 48, 16, 0.1, 1, Value::int64(1)).is_undefined());
  EXPECT_TRUE(drawn_at(48, 16));
  EXPECT_FALSE(drawn_at(16, 16));
  ql_draw_gamepad_sprite(32770, 16, 16, 0.1, 1);
  EXPECT_TRUE(drawn_at(16, 16));
  // Around x = 16 the glyph spans about 3.2 to 28.8, and the one at 48 begins near 35.2, so x = 30
  // lies in the gap between them. A wrong scale would colour it.
  EXPECT_FALSE(drawn_at(30, 16));  // 25.6 px across at scale 0.1
  render_close();
}

}  // namespace
