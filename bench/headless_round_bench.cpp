// A round played through the screens, headless, after the program's real start-up (drawn into
// the offscreen renderer at 1280 x 720): from the ranch of a new run, the first matchup's FIGHT!,
// the battle to its decision, the round's end and the reward chain, each screen's button clicked
// (its press, sound and action after its activation time, as a click makes them) as soon as the
// screen stands, back to the ranch of the next round. Beside it, in the same iterations, the battle
// alone: from the battle room entered to the battle decided. "ratio" is the round's time over its
// battle's; each iteration plays round 1 of a new run. Counters: the frames of the round and of its
// battle, and the screens of the reward chain.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/bench_clock.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds;

int frames_run = 0;

bool run_until(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    game_frame();
    ++frames_run;
  }
  return done();
}

bool in_ranch() { return room() == room_ranch() && tl_exists("ranch_ui"); }

// The id of a frame's cell (negative: from the end), or "".
std::string cell(const std::string& parent, int64_t index) {
  if (parent.empty() || !tl_exists(Value(parent))) return "";
  const Value cells = tl_get_cells(Value(parent));
  const auto n = static_cast<int64_t>(array_length(cells));
  if (index < 0) index += n;
  if (index < 0 || index >= n) return "";
  return string(cells.at(index)["id"]);
}

std::string first_named(const std::string& name) {
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
  }
  return "";
}

// The frame's id when it is a button, else the first button's under it; "" when none.
std::string button_in(const Value& frame) {
  if (!frame.is_struct_value()) return "";
  const Value props = frame["properties"];
  if (props.is_struct_value() && props["button_action"].is_method()) return string(frame["id"]);
  const Value cells = frame["cells"];
  for (int64_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
    const std::string found = button_in(cells.at(i));
    if (!found.empty()) return found;
  }
  return "";
}

// Clicks the frame's button (its press animation and sound, its action after its activation
// time); whether it had one.
bool press(const std::string& id) {
  if (id.empty() || !tl_exists(Value(id))) return false;
  const std::string button = button_in(tl_get_frame(Value(id)));
  if (button.empty()) return false;
  tl_button_click(Value(button));
  return true;
}

// The FIGHT! button of the first matchup card (on a boss round the arena panel comes first).
std::string fight_button() {
  const std::string list = cell("matchup_selection_frame", 0);
  for (int64_t i = 0; i < 3; ++i) {
    const std::string card = cell(list, i);
    const std::string top = card.empty() ? "" : cell(card, 0);
    const std::string button = top.empty() ? "" : cell(top, 1);
    if (!button.empty()) return button;
  }
  return "";
}

// The next round's ranch stands: its room entered and its first matchup's FIGHT! button built.
// (The battle's state stays at its end until the next battle begins, so it tells nothing here.)
bool ranch_stands() { return in_ranch() && !fight_button().empty(); }

// A new run's first ranch, its act transition taken away.
bool new_run_ranch() {
  new_run_start("classic", 1);
  RANCH_POPUP_SHOWING = false;
  if (!run_until(in_ranch, 600)) return false;
  for (const char* id : {"act_transition", "transition_fadeout"}) {
    if (tl_exists(id)) tl_destroy(id);
  }
  if (!run_until([] { return !fight_button().empty(); }, 120)) return false;
  game_frames(40);  // FIGHT! takes presses half a second after it appears
  return true;
}

// One press of the reward chain's screen that stands; false when none does.
bool press_reward_screen(int& screens) {
  struct Step {
    const char* screen;
    std::string (*button)();
  };
  static const Step steps[] = {
      {"victory_ui", [] { return first_named("Choose Reward Button"); }},
      {"flyer_chooser_ui", [] { return cell("flyers_buttons_row", 0); }},
      {"victory_recruitment_ui",
       [] { return cell(cell(cell("victory_recruitment_ui", 2), 0), 0); }},
      {"relic_chooser_ui", [] { return cell("relic_chooser_buttons_row", 0); }},
      {"victory_ui_gold", [] { return cell(cell("victory_ui_gold", -1), 1); }},
      {"victory_freedude_ui", [] { return cell("victory_freedude_ui", 2); }},
      {"victory_consumables_ui", [] { return cell(cell("victory_consumables_ui", 2), 0); }},
  };
  for (const Step& s : steps) {
    if (!tl_exists(s.screen)) continue;
    const std::string button = s.button();
    if (!press(button)) return false;
    ++screens;
    // The pressed button goes with its screen (or the next stands over it).
    run_until([&] { return !tl_exists(Value(button)) || in_ranch(); }, 300);
    return true;
  }
  return false;
}

void BM_HeadlessRound(benchmark::State& state) {
  bench::start_game_once("headless_round");
  double round = 0, battle = 0;
  int round_frames = 0, battle_frames = 0, screens = 0;
  for (auto _ : state) {
    if (!new_run_ranch()) {
      state.SkipWithError("no ranch to start the round from");
      return;
    }
    frames_run = 0;
    const auto t0 = Clock::now();
    if (!press(fight_button()) || !run_until([] { return room() == room_battle(); }, 120)) {
      state.SkipWithError("FIGHT! led to no battle");
      return;
    }
    const int f0 = frames_run;
    const auto b0 = Clock::now();
    const bool decided = run_until(
        [] { return GAMEPLAY_STATE == Value(2) || GAMEPLAY_STATE == Value(4); }, 60 * 300);
    const auto b1 = Clock::now();
    battle_frames += frames_run - f0;
    if (!decided || GAMEPLAY_STATE == Value(4)) {
      state.SkipWithError("the battle was not won");
      return;
    }
    // The round's end, then the reward chain screen by screen, to the next ranch.
    bool back = false;
    for (int step = 0; step < 400 && !back; ++step) {
      back = ranch_stands();
      if (back) break;
      if (!press_reward_screen(screens)) {
        game_frame();
        ++frames_run;
      }
    }
    back = back || run_until(ranch_stands, 600);
    const auto t1 = Clock::now();
    if (!back) {
      state.SkipWithError("the reward chain led back to no ranch");
      return;
    }
    round += seconds(t0, t1);
    battle += seconds(b0, b1);
    round_frames += frames_run;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["battle_ms"] = battle * 1e3 / n;
  state.counters["round_ms"] = round * 1e3 / n;
  state.counters["ratio"] = battle > 0 ? round / battle : 0;
  state.counters["round_frames"] = round_frames / n;
  state.counters["battle_frames"] = battle_frames / n;
  state.counters["reward_screens"] = screens / n;
}
BENCHMARK(BM_HeadlessRound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
