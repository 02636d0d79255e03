// The tier stars beside a header's text, on the program's real start-up, headless on a window of
// 1920 x 1080 in the game's own sizing: the header draws the tier's icon on the left and the same
// icon mirrored on the right, so the two sides must read the same on the screen (no digit turned
// back to front). Seen in the main menu's summary of the run in progress, for each tier, and in MY
// UNLOCKS, which heads each tier's bars with its stars. The same holds for every other emblem a
// header shows on both sides: the glossary's and each dude family's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/meta/unlocks_ui.h"
#include "src/run/tiers.h"
#include "src/screens/dude_family_tooltip.h"
#include "src/screens/glossary_popups.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

struct Box {
  int left, top, width, height;
};

// The frame's edge box in the back buffer's pixels.
Box box_of(const Value& id) {
  const TrellaneBox& b = *struct_cast<TrellaneBox>(tl_frame(id)->edge);
  const double sx = render_backbuffer_width() / display_get_gui_width();
  const double sy = render_backbuffer_height() / display_get_gui_height();
  return {static_cast<int>(std::lround(b.left.number() * sx)),
          static_cast<int>(std::lround(b.top.number() * sy)),
          static_cast<int>(std::lround(b.width.number() * sx)),
          static_cast<int>(std::lround(b.height.number() * sy))};
}

uint32_t pixel(int x, int y) { return render_read_pixel(x, y) & 0x00FFFFFF; }

// The sprite of the frame's sprite renderer, or undefined.
Value sprite_of(const Value& frame) {
  const Value renderers = frame["renderers"];
  for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
    const Value r = renderers.at(static_cast<int64_t>(i));
    if (r.is_struct_value() && struct_exists(r, "sprite")) return r["sprite"];
  }
  return undefined;
}

struct StarPair {
  Value left, right;  // the ornament cells' ids
  double tier;
};

// The headers with the same sprite on both sides of their text: [left ornament, text, right one].
// `tier` is the tier whose icon it is, or 0 for any other emblem.
std::vector<StarPair> side_sprite_pairs() {
  std::vector<StarPair> out;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value cells = tl_get_cells(Value(id));
    if (!cells.is_array() || array_length(cells) != 3) continue;
    const Value left = tl_get_frame(cells.at(0)["id"]), right = tl_get_frame(cells.at(2)["id"]);
    const Value sprite = sprite_of(left);
    if (sprite.is_undefined() || !(sprite_of(right) == sprite)) continue;
    double tier = 0;
    for (double t = 1; t <= 3; ++t) {
      if (tier_get_icon(t) == sprite) tier = t;
    }
    out.push_back({left["id"], right["id"], tier});
  }
  return out;
}

int channel_gap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift : {0, 8, 16}) {
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF)));
  }
  return gap;
}

// The pixels of the cell that differ plainly (by more than a quarter of the range in a channel)
// from its top-left one, the plate's: the star as drawn.
int drawn_pixels(const Box& b) {
  const uint32_t plate = pixel(b.left + 1, b.top + 1);
  int drawn = 0;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (channel_gap(pixel(b.left + x, b.top + y), plate) > 64) ++drawn;
    }
  }
  return drawn;
}

// The middle half of the box, either way.
Box middle_of(const Box& b) {
  return {b.left + b.width / 4, b.top + b.height / 4, b.width / 2, b.height / 2};
}

// The pixels of the right cell that differ plainly from the left cell's at the same place, at the
// best of the alignments up to `reach` pixels apart across and `reach_down` pixels up or down (a
// mirrored picture may land a pixel over; in a scaled popup, a pixel or two either way).
int differing_pixels(const Box& l, const Box& r, int reach = 1, int reach_down = 0) {
  const int w = std::min(l.width, r.width), h = std::min(l.height, r.height);
  int best = w * h;
  for (int dy = -reach_down; dy <= reach_down; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      int differ = 0;
      for (int y = reach_down; y + reach_down < h; ++y) {
        for (int x = reach; x + reach < w; ++x) {
          if (channel_gap(pixel(l.left + x, l.top + y), pixel(r.left + x + dx, r.top + y + dy)) >
              64) {
            ++differ;
          }
        }
      }
      best = std::min(best, differ);
    }
  }
  return best;
}

class TierStarHeaders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 1920, 1080, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
    exact_screen_end();
    resolution_set(1920, 1180);  // a display with room to spare
    game_frames(2);
  }
  void TearDown() override { started_screen_close(); }

  // Every header with an emblem on both sides on the screen: each emblem drawn, and its two
  // sides alike.
  static void both_sides_read_the_same(const std::string& screen, size_t expected_headers) {
    with(o_colorfade_object(), [] { instance_destroy(); });
    game_frames(30);
    const std::vector<StarPair> pairs = side_sprite_pairs();
    ASSERT_EQ(pairs.size(), expected_headers) << screen;
    ASSERT_TRUE(started_screen_save("skirmada_tier_star_headers", screen + ".png"));
    for (const StarPair& p : pairs) {
      SCOPED_TRACE(screen + (p.tier > 0
                                 ? ", the stars of tier " + std::to_string(static_cast<int>(p.tier))
                                 : std::string(", its emblem")));
      const Box l = box_of(p.left), r = box_of(p.right);
      ASSERT_GT(l.width, 20);
      EXPECT_EQ(l.width, r.width);
      EXPECT_EQ(l.height, r.height);
      const int drawn = drawn_pixels(l);
      EXPECT_GT(drawn, l.width * l.height / 10);
      if (p.tier > 0) {
        EXPECT_LT(differing_pixels(l, r), drawn / 20) << "of " << drawn << " drawn";
        continue;
      }
      // Other emblems carry a small mark in their middle, read there on its own: a mark that
      // reads back to front mirrored ("?", "$") differs in well over a third of it, where the
      // edges of a mark that is the same either way round differ in a quarter at most.
      const Box lm = middle_of(l), rm = middle_of(r);
      const int marked = drawn_pixels(lm);
      EXPECT_LT(differing_pixels(lm, rm, 2, 2), marked * 3 / 10) << "of " << marked << " marked";
    }
  }

  OffscreenPlatform platform_;
};

TEST_F(TierStarHeaders, TheMainMenusRunSummaryShowsItsTiersStarsAlikeOnBothSides) {
  for (double tier = 1; tier <= 3; ++tier) {
    WEEK = 4;
    TIER = tier;
    dude_generate("basic");
    tl_destroy("mainmenu_ui");
    mainmenu_spawn_ui();
    both_sides_read_the_same("run_summary_tier_" + std::to_string(static_cast<int>(tier)), 1);
  }
}

TEST_F(TierStarHeaders, MyUnlocksShowsEachTiersStarsAlikeOnBothSides) {
  unlocks_ui_spawn();
  ASSERT_TRUE(tl_exists("unlocks_ui"));
  both_sides_read_the_same("my_unlocks", 3);
}

TEST_F(TierStarHeaders, TheGlossarysEmblemReadsAlikeOnBothSides) {
  glossary_popup_spawn_terms(array_of({"gt_taunt"}));
  ASSERT_TRUE(popup_tooltip_exists());
  both_sides_read_the_same("glossary", 1);
}

TEST_F(TierStarHeaders, EachFamilysEmblemReadsAlikeOnBothSides) {
  for (const char* family : {"warrior", "undead", "fantasy", "employed", "scifi", "action"}) {
    popup_tooltip_spawn(dude_family_hover_tooltip(Value(family), undefined, undefined));
    ASSERT_TRUE(popup_tooltip_exists()) << family;
    both_sides_read_the_same(std::string("family_") + family, 1);
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

}  // namespace
