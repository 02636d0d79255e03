// A rounded rectangle drawn inside another in one call gives the pixels of the two
// draw_roundrect_colour_ext calls in turn, whether or not the outer one is kept off the inner
// one's middle.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"

using namespace engine;

namespace {

// The panel called "wholly off the target" starts at (300, 200), past both of these, and under the
// settings below that move or turn it, it still lands outside.
constexpr int kWidth = 220, kHeight = 140;

// Row by row from the top, so entry i is the pixel (i % kWidth, i / kWidth). The comparison
// further down turns an index back into a position that way.
std::vector<uint32_t> target_pixels() {
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) out.push_back(render_read_pixel(x, y));
  }
  return out;
}

// l, t, r, b are the outer edges. The inner rectangle is those edges moved in by border, and its
// radius is given separately instead of being derived from the outer one.
struct Panel {
  const char* name;
  double l, t, r, b, radius, border, inner_radius;
};

// What the state before the panel is drawn holds.
struct Setting {
  const char* name;
  double alpha = 1;
  double blend = bm_normal;
  Affine transform{};
  // This rectangle stands for no clip: the last test sets it and then expects render_get_clip to
  // answer false.
  int clip[4] = {0, 0, -1, -1};
};

class RoundrectInRoundrectDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(kWidth, kHeight));
    detail::draw_state_reset();
  }
  void TearDown() override {
    detail::draw_state_reset();
    render_close();
  }

  // The panel drawn over a patterned background, one way or the other, as the target holds it.
  std::vector<uint32_t> drawn(const Panel& p, const Setting& s, bool in_one_call) {
    // Alpha and blend mode are left over from the previous call, so everything is put back before
    // the background is drawn. Otherwise a faded or added setting would change the background of
    // the next drawing.
    render_set_transform(Affine{});
    render_set_clip(0, 0, -1, -1);
    gpu_set_blendmode(bm_normal);
    draw_set_alpha(1);
    draw_clear(c_black);
    // Stripes start every 19 pixels, the last at x 209. With alpha below 1 or with adding, the
    // result depends on what lies beneath, so a pixel covered once too often or too seldom shows
    // up.
    for (int i = 0; i < 12; ++i) {
      draw_rectangle_colour(i * 19, 0, i * 19 + 9, kHeight, c_teal, c_teal, c_teal, c_teal, false);
    }
    render_set_transform(s.transform);
    render_set_clip(s.clip[0], s.clip[1], s.clip[2], s.clip[3]);
    gpu_set_blendmode(s.blend);
    draw_set_alpha(s.alpha);
    const double outer = make_colour_rgb(230, 180, 40), inner = make_colour_rgb(20, 60, 110);
    const double w = p.border;
    if (in_one_call) {
      // The inset is not checked for crossing over. Edges 40 and 60 with a border of 15 give 55
      // and 45, so the inner rectangle arrives with its corners reversed. Reversed outer corners
      // 200 and 20 with a border of 4 give 204 and 16, an inner rectangle reaching past the outer
      // one.
      draw_roundrect_in_roundrect(p.l, p.t, p.r, p.b, p.radius, outer, p.l + w, p.t + w, p.r - w,
                                  p.b - w, p.inner_radius, inner);
    } else {
      draw_roundrect_colour_ext(p.l, p.t, p.r, p.b, p.radius, p.radius, outer, outer, false);
      draw_roundrect_colour_ext(p.l + w, p.t + w, p.r - w, p.b - w, p.inner_radius, p.inner_radius,
                                inner, inner, false);
    }
    render_set_clip(0, 0, -1, -1);
    render_set_transform(Affine{});
    return target_pixels();
  }
};

TEST_F(RoundrectInRoundrectDrawing, GivesThePixelsOfTheTwoRoundedRectanglesDrawnInTurn) {
  const Panel panels[] = {
      {"a card", 20, 15, 200, 120, 30, 5, 25},
      {"a pill, wider than tall", 10.5, 40.5, 150.5, 72, 30, 5, 25},
      {"a tall narrow panel", 80, 5, 120.5, 135.5, 30, 5, 25},
      {"reversed corners", 200, 120, 20, 15, 20, 4, 16},
      {"radii larger than the panel", 30, 30, 70, 55, 60, 3, 60},
      {"no border", 15, 15, 160, 100, 12, 0, 12},
      {"a border wider than the panel", 40, 40, 60, 60, 10, 15, 10},
      {"square corners", 5.25, 7.75, 180.75, 99.5, 0, 6, 0},
      {"off the target's edges", -40, -25, 250, 90, 30, 5, 25},
      {"wholly off the target", 300, 200, 400, 300, 30, 5, 25},
  };
  std::vector<Setting> settings(6);
  settings[0].name = "plain";
  settings[1].name = "faded";
  // Here the outer colour shows through the inner one, so keeping the outer rectangle off the
  // middle would give other pixels than drawing both in full.
  settings[1].alpha = 0.6;
  settings[2].name = "added";
  settings[2].blend = bm_add;
  settings[3].name = "moved and scaled";
  settings[3].transform = Affine{0.75, 0, 0, 1.25, 13.5, -9};
  settings[4].name = "clipped";
  // x, y, width and height: the clip ends at x 150 and y 90 and so cuts the card on all four
  // sides.
  settings[4].clip[0] = 30, settings[4].clip[1] = 20, settings[4].clip[2] = 120,
  settings[4].clip[3] = 70;
  settings[5].name = "turned";
  settings[5].transform = Affine::rotate_degrees(7).then(Affine::translate(20, 5));
  for (const Setting& s : settings) {
    for (const Panel& p : panels) {
      const std::vector<uint32_t> want = drawn(p, s, false);
      const std::vector<uint32_t> got = drawn(p, s, true);
      size_t differ = 0, first = 0;
      for (size_t i = 0; i < want.size(); ++i) {
        // The count goes up for every mismatch, but first is stored only at the first one. Index
        // 2250 is reported as (50, 10).
        if (want[i] != got[i] && differ++ == 0) first = i;
      }
      EXPECT_EQ(differ, 0u) << p.name << ", " << s.name << ": first at (" << first % kWidth << ", "
                            << first / kWidth << ")";
    }
  }
}

// The clip in force before the call is in force after it.
TEST_F(RoundrectInRoundrectDrawing, LeavesTheClipAsItFoundIt) {
  render_set_clip(10, 10, 50, 40);
  draw_roundrect_in_roundrect(0, 0, 200, 130, 30, c_white, 5, 5, 195, 125, 25, c_navy);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(render_get_clip(x, y, w, h));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 40);
  // The other case: with no clip in force beforehand, the call must not leave one of its own
  // behind.
  render_set_clip(0, 0, -1, -1);
  draw_roundrect_in_roundrect(0, 0, 200, 130, 30, c_white, 5, 5, 195, 125, 25, c_navy);
  EXPECT_FALSE(render_get_clip(x, y, w, h));
}

}  // namespace
