// The sprite renderer: its three styles and the size it asks, its change detection, where and
// how it draws, and the skeletal animation clock.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/core/instances/asset_lookup.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/renderers/trellane_sprite_renderer.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class TrellaneSprite : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    twenty = sprite_register(SpriteDef{
        .name = "sp_ui_test_twenty", .width = 20, .height = 20, .shape = SpriteShape::Disc});
    wide = sprite_register("sp_ui_test_wide", 200, 100, 0, 0);
    asset_lookup_init();
  }
  // A frame holding one sprite renderer of the definition, through the driver's renderer and
  // layout passes.
  Trellane& holding(const Value& sprite_definition, const Value& size,
                    const Value& size_max = Value()) {
    Value d = def({{"size", size}, {"position", pair(100, 100)}, {"renderers", sprite_definition}});
    if (!size_max.is_undefined()) d.set("size_max", size_max);
    Trellane& f = make(d);
    f._tl_renderers_recalculate();
    _tl_process_changes();
    return f;
  }
  TrellaneSpriteRenderer& renderer(Trellane& f) {
    return *struct_cast<TrellaneSpriteRenderer>(f.renderers.at(0));
  }
  static std::string pairs(const TrellaneSpriteRenderer& r) {
    return string(r.cached_constrained_scale) + " " + string(r.cached_constrained_pixels) + " " +
           string(r.box_intended_pixels);
  }
  Value twenty, wide;
};

TEST_F(TrellaneSprite, StylesSetTheScaleTheSizeAndWhatTheBoxIsAsked) {
  struct Case {
    const char* label;
    Value sprite_definition, size, size_max;
    const char* expected;  // constrained scale, constrained pixels, asked pixels
  } cases[] = {
      {"fit, fixed frame", def({{"sprite", twenty}}), pair(100, 50), Value(),
       "[ 2.50,2.50 ] [ 50,50 ] [ 50,50 ]"},
      {"fit, content frame without maxima", def({{"sprite", twenty}}), -1, Value(),
       "[ 1,1 ] [ 20,20 ] [ 20,20 ]"},
      {"fit, content frame, maximum width", def({{"sprite", twenty}}), -1, pair(30, 1000),
       "[ 1.50,1.50 ] [ 30,30 ] [ 30,30 ]"},
      {"fit, scale above one overflows", def({{"sprite", twenty}, {"scale", 2}}), pair(100, 50),
       Value(), "[ 5,5 ] [ 100,100 ] [ 100,100 ]"},
      {"fit, mirrored", def({{"sprite", twenty}, {"scale", pair(-1, 1)}}), pair(100, 50), Value(),
       "[ -2.50,2.50 ] [ 50,50 ] [ 50,50 ]"},
      {"normal, larger than the maximum", def({{"sprite", wide}, {"style", "normal"}}), -1,
       pair(100, 50), "[ 1,1 ] [ 200,100 ] [ 100,50 ]"},
      {"stretch", def({{"sprite", twenty}, {"style", "stretch"}}), pair(100, 50), Value(),
       "[ 5,2.50 ] [ 100,50 ] [ 1,1 ]"},
      {"no sprite", def({{"sprite", -1}}), pair(100, 50), Value(), "[ 0,0 ] [ 0,0 ] [ 0,0 ]"},
  };
  for (const Case& c : cases) {
    Trellane& f = holding(c.sprite_definition, c.size, c.size_max);
    EXPECT_EQ(pairs(renderer(f)), c.expected) << c.label;
  }
  // A frame sized to its content takes the asked size at registration.
  Trellane& content = holding(def({{"sprite", twenty}}), -1);
  EXPECT_EQ(edge_px(content, 0), 20);
  EXPECT_EQ(edge_px(content, 1), 20);
}

TEST_F(TrellaneSprite, OnlyTheSpriteScaleActivityAndBoxStartALayout) {
  Trellane& f = holding(def({{"sprite", twenty}}), pair(100, 50));
  TrellaneSpriteRenderer& r = renderer(f);
  const Value frame_value = f.self();
  r.visual_changed = false;
  r.style = "stretch";
  r._recalculate(frame_value);
  EXPECT_EQ(pairs(r), "[ 2.50,2.50 ] [ 50,50 ] [ 50,50 ]");
  EXPECT_EQ(r.visual_changed, Value(false));
  r.scale = pair(1, 2);
  r._recalculate(frame_value);
  EXPECT_EQ(pairs(r), "[ 5,5 ] [ 100,50 ] [ 1,1 ]");
  EXPECT_EQ(r.visual_changed, Value(true));
  // Inactive: asks nothing and draws nothing; active again, laid out anew.
  bool on = false;
  r.active = fn([&on](const Value&, Args) { return Value(on); });
  r._recalculate(frame_value);
  EXPECT_EQ(string(r.box_intended_pixels), "[ 0,0 ]");
  on = true;
  r.style = "normal";
  r._recalculate(frame_value);
  EXPECT_EQ(pairs(r), "[ 1,2 ] [ 20,40 ] [ 20,40 ]");
}

// A frame sized to its content gives back the room of a sprite switched off at the next pass.
TEST_F(TrellaneSprite, AContentSizedFrameGivesBackTheRoomOfASpriteTurnedOff) {
  bool on = true;
  Trellane& f = holding(
      def({{"sprite", wide}, {"active", fn([&on](const Value&, Args) { return Value(on); })}}), -1);
  EXPECT_EQ(edge_px(f, 0), 200);
  on = false;
  f._tl_renderers_recalculate();
  _tl_process_changes();
  EXPECT_EQ(edge_px(f, 0), 0);
  EXPECT_EQ(edge_px(f, 1), 0);
  on = true;
  f._tl_renderers_recalculate();
  _tl_process_changes();
  EXPECT_EQ(edge_px(f, 0), 200);
  EXPECT_EQ(edge_px(f, 1), 100);
}

TEST_F(TrellaneSprite, StylesOtherThanTheThreeStopTheGame) {
  Trellane& f = holding(def({{"sprite", twenty}}), pair(100, 50));
  TrellaneSpriteRenderer& r = renderer(f);
  r.style = "tile";
  r.scale = pair(2, 2);
  EXPECT_EQ(error_of([&] { r._recalculate(f.self()); }), "Unsupported sprite style: tile");
  EXPECT_EQ(error_of([&] {
              holding(def({{"sprite", twenty}, {"style", 5}}), 10);
            }),
            "Was not a string ");
}

class TrellaneSpriteDrawn : public TrellaneSprite {
 protected:
  void SetUp() override {
    TrellaneSprite::SetUp();
    ASSERT_TRUE(render_open_offscreen(200, 200));
    engine::detail::draw_state_reset();
  }
  void TearDown() override {
    render_close();
    TrellaneSprite::TearDown();
  }
  LitBox drawn(Trellane& f) {
    return lit_box(picture([&] { f._tl_draw(); }));
  }
};

TEST_F(TrellaneSpriteDrawn, TheSpriteSitsAtItsAnchorShiftedByAlignmentAndOffset) {
  // The 100 x 50 box spans 50..150 and 75..125; the fitted sprite is 50 x 50.
  Trellane& centred = holding(def({{"sprite", twenty}}), pair(100, 50));
  EXPECT_EQ(drawn(centred), (LitBox{75, 75, 125, 125}));
  EXPECT_EQ(string(renderer(centred).position), "[ 100,100 ]");
  EXPECT_EQ(string(renderer(centred).draw_pixels), "[ 50,50 ]");
  // To the box's left edge, its left side on the edge (half a drawn width to the right), and
  // one drawn width further left.
  Trellane& left =
      holding(def({{"sprite", twenty}, {"anchor", pair(0, 0.5)}, {"alignment", pair(0.5, 1)}}),
              pair(100, 50));
  EXPECT_EQ(drawn(left), (LitBox{50, 75, 100, 125}));
  Trellane& further =
      holding(def({{"sprite", twenty}, {"anchor", pair(0.5, 0.5)}, {"alignment", pair(2, 1)}}),
              pair(100, 50));
  EXPECT_EQ(drawn(further), (LitBox{25, 75, 75, 125}));
  // Offsets: in sprite pixels times the draw scale, or in drawn sizes.
  Trellane& pixels = holding(def({{"sprite", twenty}, {"offset", pair(4, 0)}}), pair(100, 50));
  EXPECT_EQ(drawn(pixels), (LitBox{85, 75, 135, 125}));
  Trellane& proportional =
      holding(def({{"sprite", twenty}, {"offset", pair(0, -0.5)}, {"offset_proportional", true}}),
              pair(100, 50));
  EXPECT_EQ(drawn(proportional), (LitBox{75, 50, 125, 100}));
}

TEST_F(TrellaneSpriteDrawn, TheVisualsScaleMultipliesTheDrawnSize) {
  Trellane& f = make(def({{"size", pair(100, 50)},
                          {"position", pair(100, 100)},
                          {"animators", def({{"type", "ease_linear"},
                                             {"start_value", 2},
                                             {"end_value", 2},
                                             {"seconds", 10},
                                             {"play_immediately", true}})},
                          {"renderers", def({{"sprite", twenty}, {"alignment", pair(0, 1)}})}}));
  f._tl_renderers_recalculate();
  drawn(f);
  TrellaneSpriteRenderer& r = renderer(f);
  EXPECT_EQ(string(r.box_vis_scale), "[ 2,2 ]");
  EXPECT_EQ(string(r.draw_scale), "[ 5,5 ]");
  EXPECT_EQ(string(r.draw_pixels), "[ 100,100 ]");
  // Alignment 0: one drawn width to the right of the visual box's centre (100 about 100).
  EXPECT_EQ(string(r.position), "[ 200,100 ]");
}

TEST_F(TrellaneSpriteDrawn, NothingIsDrawnWithoutAlphaAndAdditiveEndsInNormal) {
  Trellane& hidden = holding(def({{"sprite", twenty}, {"alpha", 0}}), pair(100, 50));
  EXPECT_EQ(drawn(hidden), LitBox{});
  EXPECT_EQ(renderer(hidden).visual_changed, Value(true));
  Trellane& none = holding(def({{"sprite", -1}}), pair(100, 50));
  EXPECT_EQ(drawn(none), LitBox{});
  Trellane& added = holding(def({{"sprite", twenty}, {"additive", true}}), pair(100, 50));
  gpu_set_blendmode(bm_max);
  EXPECT_EQ(drawn(added), (LitBox{75, 75, 125, 125}));
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
}

// The engine has no skeletal sprites: a sprite flagged as one in the asset lookup takes the
// skeletal path, whose clock and the driver's borrowed sprite are what can be seen.
TEST_F(TrellaneSpriteDrawn, ASkeletalAnimationAdvancesAfterEachDrawnFrameAndStopsAtItsEnd) {
  trellaneframes_init();
  struct_set(ASSET_LOOKUP["spine_sprites"], "sp_ui_test_twenty", true);
  Trellane& f = holding(def({{"sprite", twenty}}), pair(100, 50));
  TrellaneSpriteRenderer& r = renderer(f);
  EXPECT_EQ(r.is_spine, Value(true));
  EXPECT_EQ(r.spine_is_playing, Value(true));
  EXPECT_EQ(string(r.cached_base_pixels), "[ 0,0 ]");  // no bounds to measure
  const Value driver = instance_find(o_trellaneframes_object(), 0);
  EXPECT_EQ(instance_get<o_trellaneframes>(driver)->sprite_index, Value(-1));
  reg().seconds_delta = 0.02;
  r.cached_animation_durations = def({{"", 0.05}});
  for (int i = 0; i < 2; ++i) f._tl_draw();
  EXPECT_NEAR(num(r.cached_animation_time), 0.04, 1e-12);
  EXPECT_EQ(r.spine_is_finished, Value(false));
  f._tl_draw();
  EXPECT_EQ(r.cached_animation_time, Value(0.05));
  EXPECT_EQ(r.spine_is_playing, Value(false));
  EXPECT_EQ(r.spine_is_finished, Value(true));
  f._tl_draw();
  EXPECT_EQ(r.cached_animation_time, Value(0.05));
  // Looping keeps counting; an inactive renderer is not drawn and does not count.
  Trellane& looped = holding(def({{"sprite", twenty}, {"spine_looping", true}}), pair(100, 50));
  TrellaneSpriteRenderer& l = renderer(looped);
  l.cached_animation_durations = def({{"", 0.05}});
  for (int i = 0; i < 4; ++i) looped._tl_draw();
  EXPECT_NEAR(num(l.cached_animation_time), 0.08, 1e-12);
  l.active = false;
  l._recalculate(looped.self());
  looped._tl_draw();
  EXPECT_NEAR(num(l.cached_animation_time), 0.08, 1e-12);
}

}  // namespace
