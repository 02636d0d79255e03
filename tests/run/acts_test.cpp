// The acts after start-up: the table with its texts, the act of a round on a tier won at round
// 105, the ground and shadow colour with the promoter's match and dark UI mode, and where and how
// large draw_shadow draws the shadow sprite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "src/assets/sprites.h"
#include "src/ranch/promoter.h"
#include "src/run/acts.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/text/loctext.h"

using namespace engine;
using namespace skirmada;

namespace {

class Acts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    init_tiers();  // tier 1 is won at round 105
    init_acts();
    TIER = 1;
    WEEK = 1;
    PROMOTER_FIGHTING = false;
    DARK_UI_MODE = false;
  }
  void TearDown() override {
    PROMOTER_FIGHTING = false;
    DARK_UI_MODE = false;
    VIEW_LEFT = 0;
    VIEW_TOP = 0;
    APPLICATION_SURFACE_VIEW_RATIO = 1;
    WEEK = 1;
    render_close();
    engine_reset();
  }
  static Value sprite(const char* name) { return assets_sprite_find(name); }
};

TEST_F(Acts, TheSevenActsWithTheirTexts) {
  const std::vector<std::pair<const char*, const char*>> names = {
      {"act_flats", "The Flats"}, {"act_field", "The Field"}, {"act_barrens", "The Barrens"},
      {"act_berg", "The Berg"},   {"act_cave", "The Cave"},   {"act_coliseum", "The Coliseum"},
      {"act_endless", ""}};
  ASSERT_EQ(array_length(ACT_INFO), 7);
  for (size_t i = 0; i < names.size(); ++i) {
    const auto& [id, name] = names[i];
    SCOPED_TRACE(id);
    const Value act = ACT_INFO[static_cast<double>(i)];
    EXPECT_EQ(struct_get_names_list(act),
              (std::vector<std::string>{"id", "name", "icon", "terrain_sprite", "shadow_color",
                                        "ranch_music", "battle_music"}));
    EXPECT_EQ(act["id"], Value(id));
    EXPECT_EQ(act["name"], Value(std::string("act_name_") + id));  // the key, not the text
    EXPECT_EQ(act_get_name(static_cast<double>(i)), name);
    EXPECT_NE(act["icon"], Value(-1));
    // Each act has its own icon but the endless act, which shows the Coliseum's.
    for (size_t k = 0; k < i; ++k) {
      EXPECT_EQ(act["icon"] == ACT_INFO[static_cast<double>(k)]["icon"], i == 6 && k == 5) << k;
    }
  }
  EXPECT_EQ(act_get_info(0)["battle_music"], Value("mus_gameplay_1_battle"));
  EXPECT_EQ(act_get_info(1)["ranch_music"], Value("mus_gameplay_fields_ranch"));
  EXPECT_EQ(act_get_info(6)["battle_music"], Value("mus_gameplay_caves_battle"));
  EXPECT_EQ(loctext("act_number"), "Act {act_number}");
  EXPECT_EQ(loctext_fill("act_number", struct_create({{"act_number", 3}})), "Act 3");
  // A record without ground or colour takes the Flats ground and 1858.
  const Value bare = Value(
      struct_new<ActInfo>(Value("act_test"), Value("Test"), Value(-1), pointer_null, Value()));
  EXPECT_EQ(bare["terrain_sprite"], sprite("sp_act_ground_flats"));
  EXPECT_EQ(bare["shadow_color"], Value(1858));
}

TEST_F(Acts, TheActOfARoundAndItsLook) {
  struct Case {
    double round;
    double act;
    const char* ground;
    double shadow;
  };
  const std::vector<Case> cases = {
      {0, -1, "sp_act_ground_flats", 1858},    {1, 0, "sp_act_ground_flats", 1858},
      {20, 0, "sp_act_ground_flats", 1858},    {21, 1, "sp_act_ground_field", 4009472},
      {100, 4, "sp_act_ground_cave", 3080222}, {101, 5, "sp_act_ground_coliseum", 539},
      {105, 5, "sp_act_ground_coliseum", 539}, {106, 6, "sp_act_ground_endless", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    EXPECT_EQ(get_act_number(c.round), Value(c.act));
    EXPECT_EQ(get_terrain_sprite(c.round), sprite(c.ground));
    EXPECT_EQ(get_shadow_color(c.round), Value(c.shadow));
  }
  // Past the table's end the last act; round 0's act -1 reads the first act.
  EXPECT_EQ(act_get_info(9)["id"], Value("act_endless"));
  EXPECT_EQ(act_get_info(get_act_number(0))["id"], Value("act_flats"));
  EXPECT_EQ(act_get_name(get_act_number(0)), "The Flats");
  EXPECT_EQ(act_get_icon(6), act_get_icon(5));
  WEEK = 45;
  EXPECT_EQ(act_get_icon(), sprite("sp_act_icon_barrens"));
  EXPECT_EQ(get_act_number(), Value(2));
  WEEK = 0;
  EXPECT_EQ(act_get_icon(), sprite("sp_act_icon_flats"));
  // A tier won later keeps its Coliseum longer.
  TIER = 3;
  EXPECT_EQ(get_act_number(115), Value(5));
  EXPECT_EQ(get_act_number(116), Value(6));
}

TEST_F(Acts, ThePromotersMatchAndDarkMode) {
  DARK_UI_MODE = true;
  EXPECT_EQ(get_terrain_sprite(1), sprite("sp_act_ground_flats_dark"));
  EXPECT_EQ(get_shadow_color(20), Value(539));
  EXPECT_EQ(get_terrain_sprite(0), sprite("sp_act_ground_flats"));  // act -1 is not act 0
  EXPECT_EQ(get_shadow_color(0), Value(1858));
  EXPECT_EQ(get_terrain_sprite(21), sprite("sp_act_ground_field"));
  EXPECT_EQ(get_shadow_color(21), Value(4009472));
  for (bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    PROMOTER_FIGHTING = true;
    for (double round : {0.0, 1.0, 22.0, 62.0, 101.0}) {
      EXPECT_EQ(get_terrain_sprite(round), sprite("sp_act_ground_endless")) << round;
      EXPECT_EQ(get_shadow_color(round), Value(0)) << round;
    }
  }
}

// draw_shadow draws what a plain draw of the shadow sprite at the mapped point and scale draws.
TEST_F(Acts, AShadowIsTheSpriteTwoRadiiWideAtTheMappedPoint) {
  ASSERT_TRUE(render_open_offscreen(64, 64));
  const Value shadow = sprite("sp_shadow");
  const double w = sprite_get_width(shadow);
  ASSERT_GT(w, 0);
  const double size = 2 * w + 40;
  const double drawn = surface_create(size, size), plain = surface_create(size, size);
  const double bytes = size * size * 4;
  const double buffer = buffer_create(bytes, buffer_fixed, 1);
  const double blank = buffer_create(bytes, buffer_fixed, 1);
  auto pixels = [&](double s) {
    buffer_get_surface(buffer, s, 0);
    return buffer_md5(buffer, 0, bytes);
  };
  struct Case {
    double ratio, left, top, x, y, radius;
    double at_x, at_y, scale;
  };
  const std::vector<Case> cases = {
      // A radius of half the width draws at scale 1; the view's corner lands at (0, 0).
      {1, 300, 200, 300, 200, w / 2, 0, 0, 1},
      {1, 300, 200, 300 + w, 200 + w, w / 2, w, w, 1},
      // Twice the surface pixels per room unit: positions and size double.
      {2, -10, 5, -10 + w / 2, 5 + w / 2, w / 4, w, w, 1},
      {2, 0, 0, w / 2, w / 2, w / 8, w, w, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    APPLICATION_SURFACE_VIEW_RATIO = c.ratio;
    VIEW_LEFT = c.left;
    VIEW_TOP = c.top;
    surface_set_target(drawn);
    draw_clear_alpha(0, 0);
    draw_shadow(c.x, c.y, c.radius);
    surface_reset_target();
    surface_set_target(plain);
    draw_clear_alpha(0, 0);
    draw_sprite_ext(shadow, 0, c.at_x, c.at_y, c.scale, c.scale, 0, 16777215, 1);
    surface_reset_target();
    const std::string got = pixels(drawn), want = pixels(plain);
    EXPECT_EQ(got, want);
    EXPECT_NE(got, buffer_md5(blank, 0, bytes)) << "nothing was drawn";
  }
  buffer_delete(buffer);
  buffer_delete(blank);
  surface_free(drawn);
  surface_free(plain);
}

}  // namespace
