// Sprites pinned on fighters and the generic button: body sprites pop in and out over the middle
// of the body on the slowed clock and give their block back, overhead sprites bob above the head
// on the UI clock, colour fades wash the GUI in front of everything, and buttons draw their pill,
// rim and label by their instance's state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/draw_button_generic.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/o_body_sprite.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_overhead_sprite.h"
#include "src/graphics/scalepop.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/registration_table.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::picture;

namespace {

// A fighter with what the pinned sprites read.
class o_target_stub : public Instance {
 public:
  Value z = 30, height = 120;
};

// A button with what the generic drawing reads.
class o_button_stub : public Instance {
 public:
  Value active = true, width = 300, height = 90, radius = 0;
};

class EffectSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    ASSERT_TRUE(render_open_offscreen(400, 300));
    registration_table_run();
    target_obj = object_register<o_target_stub>(
        "o_target_stub",
        {.vars = {ENGINE_VAR(o_target_stub, z), ENGINE_VAR(o_target_stub, height)}});
    button_obj = object_register<o_button_stub>(
        "o_button_stub",
        {.vars = {ENGINE_VAR(o_button_stub, active), ENGINE_VAR(o_button_stub, width),
                  ENGINE_VAR(o_button_stub, height), ENGINE_VAR(o_button_stub, radius)}});
    game_start(room_register("rm_effect_sprites_test", 400, 300));
    trellaneframes_unit_start();
    kept_ = SLOMO_SECONDS;
    SLOMO_SECONDS = 0;
    sprite = assets_sprite_find("sp_block");
    target = instance_create_depth(200, 260, 50, target_obj);
  }
  void TearDown() override {
    SLOMO_SECONDS = kept_;
    GAMEPAD_ACTIVE = false;
    render_close();
    engine_reset();
  }
  Value target_obj, button_obj, target, sprite, kept_;
};

TEST_F(EffectSprites, BodySpritesPopOverTheMiddleOfTheBody) {
  auto* body = instance_get<o_body_sprite>(instance_create(o_body_sprite_object()));
  body->instance_target = target;
  body->sprite_index = sprite;
  body->color = 16777215;
  // The middle of the body, lifted with the fighter: 260 - 30 - 60.
  const struct {
    double maxtime, timer, s;
  } cases[] = {{0.6, 0, 0.25},
               {0.6, 0.24, 1},
               {0.6, 0.4, 1},
               {0.6, 0.57, 0.5},
               {0.6, 0.6, 0},
               {0, 0, 0.4},
               {0, 0.15, ease_out_back_sf(0.4, 1, 0.5)},
               {0, 10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.maxtime << " " << c.timer);
    body->maxtime = c.maxtime;
    body->timer = c.timer;
    body->scale = 1.5;
    const auto drawn = picture([&] { body->on_draw(); });
    const auto expected = picture(
        [&] { draw_sprite_ext(sprite, 0, 200, 170, 1.5 * c.s, 1.5 * c.s, 0, 16777215, 1); });
    EXPECT_EQ(drawn, expected);
  }
  // On the slowed clock: half speed, half the progress.
  body->maxtime = 0.6;
  body->timer = 0;
  SLOMO_SECONDS = 1.0 / 120;
  game_frames(60);
  EXPECT_NEAR(real(body->timer), 0.5, 1e-9);
}

TEST_F(EffectSprites, BodySpritesGoBackToTheirPoolAndGiveTheirBlockBack) {
  INSTANCE_BODY_SPRITES = struct_create();
  NUM_BLOCK_INSTANCES = 0;
  SLOMO_SECONDS = 1.0 / 60;
  eff_spawn_body_sprite(target, sprite, 16777215, 0.6);
  NUM_BLOCK_INSTANCES = 1;
  const Value body = instance_find(o_body_sprite_object(), 0);
  ASSERT_TRUE(instance_exists(body));
  game_frames(1);
  EXPECT_DOUBLE_EQ(instance_get(body)->depth, 49);  // just over its fighter
  // 0.6 s of a sixtieth each: drawn 36 times, back in the pool at the next End Step.
  game_frames(35);
  EXPECT_TRUE(instance_exists(body));
  game_frames(1);
  EXPECT_FALSE(instance_exists(body));  // deactivated in the pool
  EXPECT_EQ(NUM_BLOCK_INSTANCES, Value(0));
  // It leaves its fighter's list, which stays under the fighter as an empty list.
  const Value left = struct_get(INSTANCE_BODY_SPRITES, string(target));
  ASSERT_TRUE(left.is_array());
  EXPECT_EQ(array_length(left), 0);
  // One that lasts until its fighter goes.
  eff_spawn_body_sprite(target, sprite, 16777215, 0);
  const Value again = instance_find(o_body_sprite_object(), 0);
  game_frames(120);
  EXPECT_TRUE(instance_exists(again));
  instance_destroy(target);
  game_frames(1);
  EXPECT_FALSE(instance_exists(again));
}

TEST_F(EffectSprites, OverheadSpritesBobAboveTheHeadOnTheUiClock) {
  auto* over = instance_get<o_overhead_sprite>(instance_create(o_overhead_sprite_object()));
  over->instance_target = target;
  over->sprite_index = sprite;
  over->maxtime = 10;
  TRELLANEFRAMES->seconds_delta = 0;
  // 100 above the head (260 - 30 - 120 - 100), 20 lower a quarter period on, 20 higher at three.
  const struct { double timer, y; } cases[] = {{0, 10}, {0.3927, 30}, {1.1781, -10}};
  for (const auto& c : cases) {
    over->timer = c.timer;
    const double s = scalepop(std::min(c.timer / 10, 1.0), 0.5, 0.1);
    EXPECT_EQ(picture([&] { over->on_draw(); }),
              picture([&] { draw_sprite_ext(sprite, 0, 200, c.y, s, s, 0, 16777215, 1); }))
        << c.timer;
  }
}

TEST_F(EffectSprites, ColourFadesWashTheWholeGuiInFront) {
  const Value front = instance_create_depth(0, 0, -5000, target_obj);
  const Value fade = spawn_colorfade(16777215, 1, 0, 0.5);
  auto* f = instance_get<o_colorfade>(fade);
  EXPECT_DOUBLE_EQ(f->depth, instance_get(front)->depth - 1 - 500);
  EXPECT_EQ(f->start_alpha, Value(1));
  // On the UI clock: gone after the first frame past half a second.
  TRELLANEFRAMES->seconds_delta = 0.1;
  const auto first = picture([&] { f->on_draw_gui(); });
  EXPECT_NEAR(real(f->alpha), 0.8, 1e-9);
  for (uint32_t p : first) ASSERT_NEAR(static_cast<int>(p & 0xFF), 204, 1);  // all of it
  for (int i = 0; i < 4; ++i) f->on_draw_gui();
  EXPECT_TRUE(instance_exists(fade));
  f->on_draw_gui();
  EXPECT_FALSE(instance_exists(fade));
  EXPECT_EQ(draw_get_alpha(), 1);
  // A setting given as undefined keeps the fade's own default (white from 0.7 to 0 in a
  // second), so the fade still draws and ends.
  const Value loose = spawn_colorfade(undefined, undefined, 0.2, undefined);
  auto* g = instance_get<o_colorfade>(loose);
  EXPECT_EQ(g->color, Value(16777215));
  EXPECT_EQ(g->start_alpha, Value(0.7));
  EXPECT_EQ(g->end_alpha, Value(0.2));
  EXPECT_EQ(g->maxtime, Value(1));
  for (int i = 0; i < 10; ++i) g->on_draw_gui();
  EXPECT_NEAR(real(g->alpha), 0.2, 1e-9);
  g->on_draw_gui();
  EXPECT_FALSE(instance_exists(loose));
}

TEST_F(EffectSprites, GenericButtonsByTheirInstanceState) {
  const Value button = instance_create_depth(0, 0, 0, button_obj);
  auto* b = instance_get<o_button_stub>(button);
  auto draw = [&](const Value& label, const Value& pad) {
    return picture([&] {
      with(button, [&](Instance&) {
        draw_button_generic(200, 150, 300, 90, 0, label, 1, 1, c_white, pad);
      });
    });
  };
  const int w = render_backbuffer_width();
  // The brightest pixel where the pill's straight top edge crosses its middle column.
  auto rim_at = [&](const std::vector<uint32_t>& p) {
    int most = 0;
    for (int y = 100; y <= 110; ++y) {
      most = std::max(most, static_cast<int>(p.at(static_cast<size_t>(y * w + 200)) & 0xFF));
    }
    return most;
  };
  draw_set_alpha(0.3);
  const auto active = draw("", -1);
  EXPECT_EQ(draw_get_alpha(), 1);
  b->active = false;
  const auto inactive = draw("", -1);
  // The rim, white at 0.6, at opacity 1 and 0.5; semicircle ends: nothing at the box's corner.
  EXPECT_NEAR(rim_at(active), 153, 2);
  EXPECT_NEAR(rim_at(inactive), 77, 2);
  EXPECT_EQ(active.at(static_cast<size_t>(106 * w + 51)) & 0xFFFFFF, 0u);
  // The label fitted in 90 % of the instance's box, with the pad's name while a pad is in use.
  b->active = true;
  b->width = 0;
  b->height = 0;
  b->radius = 60;  // a box of 120 x 120
  auto label_only = [&](const Value& label, const Value& pad) {
    return picture([&] {
      with(button,
           [&](Instance&) { draw_button_generic(200, 150, 0, 0, 0, label, 1, 1, c_white, pad); });
    });
  };
  auto fitted = [&](const char* text) {
    return picture([&] {
      font_set(FONT_REGULAR, 1, 1);
      draw_text_to_fit_oneline(text, 108, 108, 200, 150, 0.01, 1, c_white, 0, 1);
    });
  };
  EXPECT_EQ(label_only("Yes", 3), fitted("Yes"));
  GAMEPAD_ACTIVE = true;
  EXPECT_EQ(label_only("Yes", 123456), fitted("Yes (--)"));
  EXPECT_EQ(label_only("Yes", -1), fitted("Yes"));
  EXPECT_NE(label_only("Yes", 123456), fitted("Yes"));
}

}  // namespace
