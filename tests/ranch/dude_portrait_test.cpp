// The UI kit's dude portraits and dude icons after the real start-up: the swaying portrait
// fitted to its box, and the icon renderer's lock, discovery and shader as tier and mode decide.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/sprite_drawing.h"
#include "src/meta/collectibles.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/screens/flyer_kit.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/dude_icon_renderer.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/graphics/picture.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class DudePortrait : public RanchScreen {
 protected:
  void TearDown() override {
    DARK_UI_MODE = false;
    COLLECTIBLES_FORCE_VISIBLE = false;
    RanchScreen::TearDown();
  }
  // Draws into a back buffer cleared to black; the lit rectangle.
  static LitBox drawn(const std::function<void()>& draw) { return lit_box(picture(draw)); }
};

TEST_F(DudePortrait, ThePortraitFitsItsBoundingBoxAndCentresItWithTheSwayAdded) {
  const Value sprite = dude_type_get("basic")["sprite"];
  ASSERT_TRUE(sprite_exists(sprite));
  const double bw = sprite_get_bbox_right(sprite) - sprite_get_bbox_left(sprite);
  const double bh = sprite_get_bbox_bottom(sprite) - sprite_get_bbox_top(sprite);
  const double w = render_backbuffer_width(), h = render_backbuffer_height();
  struct Case {
    double box_w, box_h, xscale, clock, offset;
  } cases[] = {
      {400, 200, 1, 0, 0}, {400, 200, -1, 0, 0}, {150, 300, 1, 0, 0}, {400, 200, 1, 3.2, 1.1}};
  for (const Case& c : cases) {
    TRELLANEFRAMES->total_seconds = c.clock;
    const double scale = std::min(c.box_w / bw, c.box_h / bh);
    const double t = c.clock + c.offset;
    // Turned a little once the clock runs; the sway moves the centre at every time.
    const double sx = 10 * std::sin(0.7 * c.clock + c.offset) * scale;
    const double sy = 10 * std::sin(0.9 * c.clock + c.offset + 20) * scale;
    const LitBox b = drawn([&] {
      dude_sprite_draw_to_fit("basic", 0, w / 2, h / 2, c.box_w, c.box_h, c.offset, c.xscale);
    });
    const double slack = t == 0 ? 2 : 0.1 * std::max(c.box_w, c.box_h);
    EXPECT_NEAR((b.left + b.right) / 2.0, w / 2 + sx, slack) << c.box_w << " " << c.xscale;
    EXPECT_NEAR((b.top + b.bottom) / 2.0, h / 2 + sy, slack) << c.box_w << " " << c.xscale;
    if (t == 0) {
      // The box spans every frame of the sprite; frame 0 may be narrower, never wider.
      EXPECT_LE(b.right - b.left, bw * scale + 2) << c.box_w;
      EXPECT_NEAR(b.bottom - b.top, bh * scale, 2) << c.box_w;
    }
  }
  // At clock 0 and offset 0 the dude sits 10 sin(20) x scale (about 9.13 x scale) lower.
  EXPECT_NEAR(10 * std::sin(20.0), 9.129, 0.001);
}

TEST_F(DudePortrait, OffsetsTwoPiApartSwayAlikeAndOthersDoNot) {
  TRELLANEFRAMES->total_seconds = 7.3;
  const double w = render_backbuffer_width(), h = render_backbuffer_height();
  const auto at_offset = [&](double o) {
    return picture([&] { dude_sprite_draw_to_fit("basic", 0, w / 2, h / 2, 300, 300, o); });
  };
  const auto zero = at_offset(0.5);
  EXPECT_EQ(lit_box(zero), lit_box(at_offset(0.5 + 2 * M_PI)));
  EXPECT_NE(lit_box(zero), lit_box(at_offset(1.5)));
}

TEST_F(DudePortrait, TheIconIsLockedOrHiddenAsTierDiscoveryAndModeDecide) {
  // A dude type that some higher tier leaves out, and that tier.
  std::string out_type;
  double out_tier = 0;
  for (const std::string& id : struct_get_names_list(DUDE_TYPES)) {
    for (double tier = 2; tier <= 3 && out_type.empty(); ++tier) {
      if (!dude_type_is_available_in_tier(Value(id), tier)) {
        out_type = id;
        out_tier = tier;
      }
    }
  }
  ASSERT_FALSE(out_type.empty());
  const Value lock = asset_get_index("sp_lock_icon");
  struct Case {
    std::string type;
    Value tier, in_mode;
    bool force_visible;
    bool own_icon, discovered, in_mode_field;
  } cases[] = {
      // Tier 1 never asks availability: only discovery decides.
      {out_type, 1, undefined, true, true, true, true},
      {out_type, 1, undefined, false, true, false, true},
      // Left out of the tier: the lock, never discovered.
      {out_type, out_tier, undefined, true, false, false, true},
      // Not in the mode: the lock, though discovered.
      {out_type, 1, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    COLLECTIBLES_FORCE_VISIBLE = c.force_visible;
    const Value r = dude_icon_renderer(Value(c.type), c.tier, c.in_mode);
    std::vector<std::string> fields = struct_get_names_list(r);
    std::erase(fields, std::string("type"));  // the framework's renderer mark
    EXPECT_EQ(fields, (std::vector<std::string>{"icon", "discovered", "available_in_mode",
                                                "ensemble_ui", "draw"}));
    EXPECT_EQ(r["icon"], c.own_icon ? dude_type_get_icon(Value(c.type)) : lock) << real(c.tier);
    EXPECT_EQ(r["discovered"], Value(c.discovered)) << real(c.tier);
    EXPECT_EQ(r["available_in_mode"], Value(c.in_mode_field)) << real(c.tier);
    EXPECT_EQ(r["ensemble_ui"], Value(false));
  }
  // The tier defaults to the run's.
  COLLECTIBLES_FORCE_VISIBLE = true;
  TIER = out_tier;
  EXPECT_EQ(dude_icon_renderer(Value(out_type))["icon"], lock);
  TIER = 1;
}

TEST_F(DudePortrait, AHiddenIconGoesThroughTheModesShaderAndLeavesNoShaderBehind) {
  COLLECTIBLES_FORCE_VISIBLE = true;
  const Value frame = def(
      {{"visual", def({{"canvas", def({{"xcenter", 100}, {"ycenter", 100}, {"width", 80}})}})}});
  const Value icon = dude_type_get_icon("basic");
  struct Case {
    bool in_mode, ensemble, dark;
    Value shader;  // the shader the icon is drawn through; -1 for none
    double tint;
  } cases[] = {{true, false, false, -1, 16777215},
               {true, true, true, -1, 16777215},  // shown: no tint in the ensemble either
               {false, false, false, sh_hidden_icon_light, 16777215},
               {false, false, true, sh_hidden_icon_dark, 16777215},
               {false, true, true, -1, 1513239},
               {false, true, false, sh_hidden_icon_light, 16777215}};
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    const Value r = dude_icon_renderer("basic", 1, c.in_mode, c.ensemble);
    // The same picture drawn by hand with the expected shader and tint.
    const Value sprite = r["icon"];
    const auto expected = picture([&] {
      if (c.shader != Value(-1)) shader_set(c.shader);
      draw_sprite_pixels(sprite, 0, 100, 100, 80, 0, c.tint, 1);
      shader_reset();
    });
    const auto got = picture([&] { method_call(r["draw"], Args(&frame, 1)); });
    EXPECT_EQ(shader_current(), Value(-1)) << c.in_mode << c.ensemble << c.dark;
    EXPECT_TRUE(got == expected) << c.in_mode << c.ensemble << c.dark;
    EXPECT_EQ(sprite, c.in_mode ? icon : asset_get_index("sp_lock_icon"));
  }
  // The shaders draw differently from the plain icon, so the comparison above tells them apart.
  const auto plain = picture([&] { draw_sprite_pixels(icon, 0, 100, 100, 80, 0, 16777215, 1); });
  const auto hidden = picture([&] {
    shader_set(sh_hidden_icon_dark);
    draw_sprite_pixels(icon, 0, 100, 100, 80, 0, 16777215, 1);
    shader_reset();
  });
  EXPECT_FALSE(plain == hidden);
}

}  // namespace
