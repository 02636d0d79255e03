// The Draw pass is one pass by depth over instances, layer sprites and particle systems: each is
// drawn once a frame and layer sprites animate once a frame, however the depths interleave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// Fills a rectangle with opaque green in its Draw event.
class o_dp_cover : public Instance {
 public:
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  void on_draw() override {
    draw_set_colour(c_lime);
    draw_set_alpha(1);
    draw_rectangle(x1, y1, x2, y2, false);
  }
};

Value cover_obj() {
  static const Value v = object_register<o_dp_cover>("o_dp_cover");
  return v;
}

// Notes the order its instances' Draw events run in.
std::vector<const Instance*> g_drawn;
class o_dp_recorder : public Instance {
 public:
  void on_draw() override { g_drawn.push_back(this); }
};

Value recorder_obj() {
  static const Value v = object_register<o_dp_recorder>("o_dp_recorder");
  return v;
}

struct Rgb {
  int r, g, b;
};
Rgb px(int x, int y) {
  uint32_t p = render_read_pixel(x, y);
  return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF)};
}
::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << got.r << ", " << got.g << ", " << got.b << ") is not (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

class DepthPass : public ::testing::Test {
 protected:
  void SetUp() override {
    cover_obj();
    recorder_obj();
    engine_reset();
    detail::layers_reset();
    detail::display_reset();
    detail::surfaces_reset();
    detail::draw_state_reset();
    ASSERT_TRUE(platform_.open(100, 100));
    game_set_platform(&platform_);
    room_register("rm_depth_pass", 100, 100);
    game_start();
  }
  void TearDown() override {
    engine_reset();
    game_set_platform(nullptr);
    render_close();
  }

  void cover(double depth, double x1, double y1, double x2, double y2) {
    auto* c = instance_get<o_dp_cover>(instance_create_depth(0, 0, depth, cover_obj()));
    c->x1 = x1;
    c->y1 = y1;
    c->x2 = x2;
    c->y2 = y2;
  }
  // A system at that depth with one blue square particle, 16 pixels across at half alpha,
  // centred on (x, y) and living long.
  double system(double depth, double x, double y) {
    double ps = part_system_create();
    part_system_depth(ps, depth);
    double pt = part_type_create();
    part_type_shape(pt, pt_shape_square);
    part_type_size(pt, 0.25, 0.25, 0, 0);
    part_type_colour1(pt, c_blue);
    part_type_alpha1(pt, 0.5);
    part_type_life(pt, 10000, 10000);
    part_particles_create(ps, x, y, pt, 1);
    return ps;
  }

  OffscreenPlatform platform_;
};

TEST_F(DepthPass, LayerSpritesAndParticleSystemsAmongInstancesDrawOnceAFrame) {
  SpriteDef d;
  d.name = "sp_depth_pass_disc";
  d.width = d.height = 20;
  d.frames = 8;
  d.shape = SpriteShape::Disc;
  d.colour = c_white;
  Value disc = sprite_register(d);

  // From the back: an instance at 70, a particle system at 60, an instance at 55 covering the
  // left part of its square, a layer sprite (red, half alpha) at 50, a second system at 50
  // overlapping the sprite, an instance at 50 covering the right part of that system's square,
  // and an instance at 10 in front of everything. The instances at 70 and 10 fill a corner of
  // their own.
  cover(70, 90, 90, 99, 99);
  cover(10, 90, 90, 99, 99);
  system(60, 20, 20);               // covers 12..27 x 12..27
  cover(55, 8, 10, 17, 30);         // over the first square's left part
  double layer = layer_create(50);  // the sprite covers 40..59 x 10..29
  double e = layer_sprite_create(layer, 40, 10, disc);
  layer_sprite_blend(e, c_red);
  layer_sprite_alpha(e, 0.5);
  system(50, 62, 20);         // covers 54..69 x 12..27
  cover(50, 66, 10, 75, 30);  // over the second square's right part

  for (int frame = 1; frame <= 3; ++frame) {
    game_frame();
    SCOPED_TRACE(frame);
    // Each item once: half alpha over black is half the colour; drawn twice it would be 3/4.
    EXPECT_TRUE(near(px(24, 20), {0, 0, 128}));  // the first system alone
    EXPECT_TRUE(near(px(47, 20), {128, 0, 0}));  // the layer sprite alone
    EXPECT_TRUE(near(px(62, 20), {0, 0, 128}));  // the second system alone
    // Depth order: the instance at 55 is in front of the system at 60.
    EXPECT_TRUE(near(px(12, 20), {0, 255, 0}));
    // At depth 50: the layer first, then the particles (blue over half red), then the
    // instance.
    EXPECT_TRUE(near(px(56, 20), {64, 0, 128}));
    EXPECT_TRUE(near(px(68, 20), {0, 255, 0}));
    // The sprite animates by one frame a frame.
    EXPECT_EQ(layer_sprite_get_index(e), frame);
  }
}

TEST_F(DepthPass, TheOrderIsSortedAgainOnlyWhenADepthOrTheMembersChange) {
  cover(10, 0, 0, 0, 0);
  Value b = instance_create_depth(0, 0, 20, cover_obj());
  Value c = instance_create_depth(0, 0, 10, cover_obj());
  game_frame();
  // The order as the next Draw pass would take it (after the frame freed the destroyed).
  auto order = [] {
    detail::draw_order_refresh();
    std::vector<double> depths;
    for (Instance* i : detail::draw_order()) depths.push_back(i->depth);
    return depths;
  };
  EXPECT_EQ(order(), (std::vector<double>{20, 10, 10}));
  const Instance* first_at_10 = detail::draw_order()[1];  // the first instance made
  instance_get(b)->depth = 0;  // a changed depth counts from the next frame's order
  game_frame();
  EXPECT_EQ(order(), (std::vector<double>{10, 10, 0}));
  EXPECT_EQ(detail::draw_order()[0], first_at_10);  // equal depths keep creation order
  instance_deactivate_object(c);
  game_frame();
  EXPECT_EQ(order(), (std::vector<double>{10, 0}));
  instance_activate_object(c);
  instance_destroy(b);
  game_frame();
  EXPECT_EQ(order(), (std::vector<double>{10, 10}));
  instance_get(c)->depth = __builtin_nan("");  // drawn first, and no re-sort every frame
  game_frame();
  detail::draw_order_refresh();
  EXPECT_EQ(detail::draw_order()[0], instance_get(c));
}

// The order is kept from frame to frame and sorted again when depths move, loses the destroyed
// and the deactivated and places the new and the activated in it: a few moves, most of them at
// once, ties among many equal depths, a NaN, then destroys, creations, deactivations and
// activations mixed with the moves (one made and destroyed, one deactivated and activated again,
// before the frame draws), each time the order of a full sort (larger depth first, equal depths
// in creation order), and the Draw events run in that order.
TEST_F(DepthPass, AMovedOrderIsTheFullSortsOrder) {
  std::vector<Instance*> made;     // in creation order, the destroyed taken out
  std::vector<Instance*> resting;  // the deactivated
  auto make = [&made](double depth) {
    made.push_back(instance_get(instance_create_depth(0, 0, depth, recorder_obj())));
  };
  for (int k = 0; k < 300; ++k) make(k % 7);
  uint64_t seed = 12345;
  auto next = [&seed](uint64_t n) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return (seed >> 33) % n;
  };
  auto expected = [&made] {
    std::vector<const Instance*> want;
    for (const Instance* i : made) {
      if (i->active()) want.push_back(i);
    }
    auto key = [](const Instance* i) { return std::isnan(i->depth) ? INFINITY : i->depth; };
    std::stable_sort(want.begin(), want.end(),
                     [&](const Instance* a, const Instance* b) { return key(a) > key(b); });
    return want;
  };
  for (int frame = 0; frame < 24; ++frame) {
    // Frames 0-3 move a few, 4-7 most, 8-11 a few with one NaN in the middle; 12-17 also
    // change a few members, 18-19 many, 20-23 many while most move.
    const bool most = (frame >= 4 && frame < 8) || frame >= 20;
    const uint64_t moved = most ? 280 : 3;
    for (uint64_t m = 0; m < moved; ++m) {
      made[next(made.size())]->depth = static_cast<double>(next(9)) - 1;
    }
    if (frame == 9) made[150]->depth = __builtin_nan("");
    if (frame >= 12) {
      const uint64_t churn = frame >= 18 ? 60 : 2;
      for (uint64_t m = 0; m < churn; ++m) {
        const size_t k = next(made.size());
        if (!made[k]->active()) continue;
        instance_destroy(made[k]->id);
        made.erase(made.begin() + static_cast<std::ptrdiff_t>(k));
      }
      for (uint64_t m = 0; m < churn; ++m) {
        // Depths from -1 to 7 tie with the kept ones; now and then a NaN.
        make(next(20) == 0 ? __builtin_nan("") : static_cast<double>(next(9)) - 1);
      }
      // Those resting wake up at other depths, and others go to rest.
      for (Instance* i : resting) {
        i->depth = static_cast<double>(next(9)) - 1;
        instance_activate_object(i->id);
      }
      resting.clear();
      for (uint64_t m = 0; m < churn; ++m) {
        Instance* i = made[next(made.size())];
        if (!i->active()) continue;
        instance_deactivate_object(i->id);
        resting.push_back(i);
      }
      // Before the frame draws: one made and destroyed, never drawn, and one deactivated and
      // activated again, drawn once.
      instance_destroy(instance_create_depth(0, 0, 3, recorder_obj()));
      Instance* again = made[next(made.size())];
      if (again->active()) {
        instance_deactivate_object(again->id);
        instance_activate_object(again->id);
      }
    }
    g_drawn.clear();
    game_frame();
    const std::vector<const Instance*> want = expected();
    const std::vector<Instance*>& got = detail::draw_order();
    ASSERT_EQ(std::vector<const Instance*>(got.begin(), got.end()), want) << "frame " << frame;
    EXPECT_EQ(g_drawn, want) << "frame " << frame;
  }
}

}  // namespace
