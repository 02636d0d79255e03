// The relic stash's costs, each beside a plain baseline timed in the same iterations:
// - the pre-roll of a free-relic round: 20 chained stashes (each leaving out the stash before
//   it) over a registry of 300 relics defined as the game defines them (some developer, promoter or
//   shop-only, some with a round window, 30 owned, two accepted scavenger offers), against the same
//   filters and draws on plain C++ records with a std::mt19937;
// - one frame's draw of the open stash after the program's real start-up, drawn into the
//   offscreen renderer, against the same panels, circles, sprites and texts drawn straight from
//   plain arrays of the frames' boxes.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/round_end_rewards.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_chooser.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_offers.h"
#include "src/meta/best_runs.h"
#include "src/ranch/scavenger.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr int kRelics = 300, kStashes = 20;

// The plain twin of a relic definition, filled once and also used to build the registry, so both
// sides filter the same data. A week of 0 means no round limit.
struct PlainRelic {
  std::string id;
  bool developer, promoter, free;
  double week;  // the first round it may be offered in
  bool owned;
};

std::vector<PlainRelic> plain_relics() {
  std::vector<PlainRelic> out;
  for (int i = 0; i < kRelics; ++i) {
    // The remainders fix the mix: 6 developer, 8 promoter, 10 not free, 34 held back to round 15
    // and 30 owned. Some overlap, as 207 is both developer and held back. Relics 1 and 2 pass
    // every filter, and 5 and 15 fail only by being owned; kHeld relies on that, so check it again
    // when a remainder changes.
    out.push_back({"bench_relic_" + std::to_string(i), i % 50 == 7, i % 40 == 3, i % 30 != 11,
                   i % 9 == 0 ? 15.0 : 0.0, i % 10 == 5});
  }
  return out;
}

// The ids of two scavenger offers: promised 1 and 2, lent 5 and 15 (both owned before).
const std::vector<int> kHeld = {1, 2, 5, 15};

// Kept out of line so the timed loop makes a real call. The generator comes in by reference, so
// its draws carry on from one iteration to the next instead of repeating.
[[gnu::noinline]] size_t plain_preroll(const std::vector<PlainRelic>& relics, double week,
                                       std::mt19937& rng) {
  std::vector<int> previous;
  size_t total = 0;
  for (int k = 0; k < kStashes; ++k) {
    std::vector<int> pool;
    for (int i = 0; i < kRelics; ++i) {
      const PlainRelic& r = relics[i];
      // At round 10 a relic with week 15 is dropped, while one with week 10 would stay. With
      // relics 5 and 15 marked as not owned, 219 of the 300 pass here; the held ids bring that to
      // 215, and a previous stash of three to 212.
      if (r.developer || r.promoter || !r.free || week < r.week || r.owned) continue;
      pool.push_back(i);
    }
    for (int x : kHeld) pool.erase(std::remove(pool.begin(), pool.end(), x), pool.end());
    // Only the stash just before is left out, so an id may come back two stashes later.
    for (int x : previous) pool.erase(std::remove(pool.begin(), pool.end(), x), pool.end());
    std::vector<int> stash;
    // Each pick is erased from the pool, so a stash holds no id twice. A pool of fewer than three
    // gives a short stash, and an empty one gives none.
    for (int draw = 0; draw < 3 && !pool.empty(); ++draw) {
      const size_t at = std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng);
      stash.push_back(pool[at]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    total += stash.size();
    previous = stash;
  }
  return total;
}

// Swaps the global relic registry for the synthetic one, times both pre-rolls one after the other
// in each iteration, then puts the saved globals back. The registry is built before the loop, so
// its cost is in neither time.
void BM_RelicStashPreroll300(benchmark::State& state) {
  const Value saved_relics = RELICS, saved_ids = RELIC_IDS, saved_owned = RELICS_OWNED;
  const Value saved_offers = SCAVENGER_OFFERS_ACCEPTED;
  const std::vector<PlainRelic> plain = plain_relics();
  RELICS = struct_create();
  RELIC_IDS = array_create(0);
  RELICS_OWNED = struct_create();
  for (const PlainRelic& r : plain) {
    // Only the relics with a round limit get a requirements struct; the others pass an empty
    // Value.
    const Value requirements = r.week > 0 ? struct_create({{"week", r.week}}) : Value();
    // Registered as the game registers its relics.
    struct_new<RelicInfo>(Value(r.id), Value(r.id), Value("Does a thing."),
                          struct_create({{"developer", r.developer},
                                         {"promoter", r.promoter},
                                         {"free", r.free},
                                         {"requirements", requirements}}));
    if (r.owned) struct_set(RELICS_OWNED, r.id, true);
  }
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);
  for (int k = 0; k < 2; ++k) {
    const Value offer = Value(struct_new<ScavengerOffer>());
    // The first half of kHeld is promised and the second half lent: offer 0 gains relic 1 and
    // borrows 5, offer 1 gains 2 and borrows 15.
    offer.set("relic_to_gain", Value(plain[kHeld[k]].id));
    array_push(offer["relics_to_borrow"], Value(plain[kHeld[k + 2]].id));
    struct_remove(RELICS_OWNED, plain[kHeld[k + 2]].id);  // lent: not owned while away
    array_push(SCAVENGER_OFFERS_ACCEPTED, offer);
  }
  // The plain side needs the same change of ownership, made on a copy. Relics 5 and 15 then get
  // past the owned check and are removed by the held ids alone.
  std::vector<PlainRelic> plain_lent = plain;
  for (int k = 2; k < 4; ++k) plain_lent[kHeld[k]].owned = false;
  // Must equal the week handed to plain_preroll below, or the two sides would filter different
  // pools.
  WEEK = 10;
  BEST_RUN = 20;
  DEVELOPER_MODE = false;
  random_set_seed(5);
  std::mt19937 rng(5);
  double ours = 0, base = 0, drawn = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Starts empty in every iteration, as in plain_preroll, so the first stash has no predecessor
    // to leave out.
    Value previous = array_create(0);
    for (int k = 0; k < kStashes; ++k) {
      previous = relics_get_stash_contents(previous);
      drawn += array_length(previous);
    }
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(plain_preroll(plain_lent, 10, rng));
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  // Every stash must hold three relics, which makes 60 an iteration and 6000 after 100. A shorter
  // one would mean less work than the baseline does. There is no return here, because the globals
  // below must be restored on this path too.
  if (drawn != 3.0 * kStashes * static_cast<double>(state.iterations())) {
    state.SkipWithError("a stash was short");
  }
  report(state, ours, base);
  RELICS = saved_relics;
  RELIC_IDS = saved_ids;
  RELICS_OWNED = saved_owned;
  SCAVENGER_OFFERS_ACCEPTED = saved_offers;
}
BENCHMARK(BM_RelicStashPreroll300)->Unit(benchmark::kMicrosecond);

// Built on the first call and kept until the program exits, since the game is handed a pointer to
// it.
OffscreenPlatform& platform() {
  static OffscreenPlatform p;
  return p;
}

// The program started once, headless, the stash open at round 2 for a fresh player.
void open_stash() {
  // The library may call a benchmark function several times while it settles the iteration count,
  // so later calls reuse the stash that is already open.
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                     ("skirmada_relic_stash_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  // Set before the launch and the game start, so that both run with this folder; the 1 replaces a
  // value already in the environment.
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  skirmada::testing::fresh_launch();
  platform().open(1280, 720);
  game_set_platform(&platform());
  game_start();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  WEEK = 2;
  BEST_RUN = 0;
  // Seeded before the rewards are rolled, and the rewards are rolled before the popup that shows
  // them is spawned.
  random_set_seed(3);
  round_end_rewards_populate();
  VICTORY_UI_TLID_CURRENT = "relic_chooser_ui";
  relic_chooser_ui_spawn();
  game_frames(60);
}

// Lists a frame before its children, depth first, and passes over children that are not a
// Trellane. The pointers own nothing and hold only while the tree exists.
void collect(Trellane& f, std::vector<Trellane*>& out) {
  out.push_back(&f);
  for (const Value& c : array_items(f.children)) {
    if (Trellane* t = struct_cast<Trellane>(c)) collect(*t, out);
  }
}

// One draw call of the baseline. The sprite is used only by Sprite and the text only by Text.
struct PlainDraw {
  enum Kind { Panel, Circle, Sprite, Text } kind;
  double l, t, r, b;
  Value sprite;
  std::string text;
};

// Flattens the open stash into plain draws once, before the loop. The timed part is tl_draw alone,
// with no layout update.
void BM_OpenRelicStashDraw(benchmark::State& state) {
  open_stash();
  // Returns before tl_frame is dereferenced for a stash that is not there.
  if (!tl_exists("relic_chooser_ui")) {
    state.SkipWithError("the stash did not open");
    return;
  }
  std::vector<Trellane*> frames;
  collect(*tl_frame("relic_chooser_ui"), frames);
  std::vector<PlainDraw> plain;
  for (Trellane* f : frames) {
    const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
    const double l = real(e.left), t = real(e.top), r = real(e.right), b = real(e.bottom);
    for (const Value& rd : array_items(f->renderers)) {
      const Value type = rd["type"];
      if (type == Value("text")) {
        // Takes the text already built by the renderer, so the baseline pays for drawing it but
        // not for composing it.
        plain.push_back({PlainDraw::Text, l, t, r, b, Value(), engine::string(rd["cached_text"])});
      } else if (type == Value("sprite")) {
        plain.push_back({PlainDraw::Sprite, l, t, r, b, rd["sprite"], ""});
      } else if (type == Value("circle")) {
        plain.push_back({PlainDraw::Circle, l, t, r, b, Value(), ""});
      } else {
        // Any other renderer type counts as a bordered panel, which costs two rounded rectangles.
        plain.push_back({PlainDraw::Panel, l, t, r, b, Value(), ""});
      }
    }
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_draw("relic_chooser_ui");
    const auto t1 = Clock::now();
    draw_set_font(FONT_HEADER);
    for (const PlainDraw& d : plain) {
      // A box from 100 to 300 across and 50 to 150 down has its centre at 200, 100. A circle there
      // gets radius 100, from the width alone.
      const double cx = (d.l + d.r) / 2, cy = (d.t + d.b) / 2;
      switch (d.kind) {
        case PlainDraw::Text:
          draw_text_transformed_colour(cx, cy, d.text, 1, 1, 0, 13887992, 13887992, 13887992,
                                       13887992, 1);
          break;
        case PlainDraw::Sprite:
          if (sprite_exists(d.sprite)) draw_sprite_ext(d.sprite, 0, cx, cy, 1, 1, 3, 16777215, 1);
          break;
        case PlainDraw::Circle:
          draw_circle_colour(cx, cy, (d.r - d.l) / 2, 74, 74, false);
          break;
        case PlainDraw::Panel:
          draw_roundrect_colour_ext(d.l, d.t, d.r, d.b, 30, 30, 2203876, 2203876, false);
          // Drawn second, over the first rectangle, and inset by 5 on each side: 100 to 300
          // becomes 105 to 295, leaving the border visible.
          draw_roundrect_colour_ext(d.l + 5, d.t + 5, d.r - 5, d.b - 5, 25, 25, 2883781, 2883781,
                                    false);
          break;
      }
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  // The two counts differ because a frame adds one draw for each of its renderers, and none if it
  // has no renderer.
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["draws"] = static_cast<double>(plain.size());
  report(state, ours, base);
}
BENCHMARK(BM_OpenRelicStashDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
