/*
 * Steps the act transition through its numbered states and closes it with a separate overlay
 * frame. Each `_update` lets the StateManager move on, then changes frames looked up by id: icons
 * appear as the state's progress grows, while the later changes are made on entry to their state.
 * The controller does not destroy the screen itself; it opens the overlay, whose own step callback
 * destroys the screen at full black and later the overlay. A frame that cannot be found is passed
 * over, so the timeline goes on without it.
 */
#include "src/screens/act_transition_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/patterns/state_manager.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/run/acts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"

namespace skirmada {

using namespace engine;

namespace {

// The sound of the new act's icon lighting up.
constexpr const char* kActivationSound = "snd_brightpickup";

std::string icon_id(double i) { return "act_icon_" + engine::string(Value(i)); }

// Gives 0 until TRELLANEFRAMES exists, so the fade timers stand still instead of reading a null
// pointer.
double ui_seconds() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0; }

void reveal(const Value& id) {
  if (Trellane* frame = tl_frame(id)) frame->visible = true;
  tl_play_animator(id);
}

// Runs the two timers one after the other. A fade-in timer at 0.48 with a step of 0.05 reaches
// 0.53, past the 0.5 maximum, so alpha is capped at 1 and the screen is destroyed. The next call
// falls to the fade-out branch, so that destroy happens once; the overlay destroys itself one call
// after its alpha is back at 0.
Value fadeout_step(const Value& self, Args) {
  const Value p = self["properties"];
  const double dt = ui_seconds();
  if (p["fade_in_timer"] < p["fade_in_maxtime"]) {
    p.set("fade_in_timer", p["fade_in_timer"] + dt);
    p.set("alpha", std::min(1.0, (p["fade_in_timer"] / p["fade_in_maxtime"]).number()));
    if (p["alpha"] >= Value(1)) tl_destroy("act_transition");
  } else if (p["fade_out_timer"] < p["fade_out_maxtime"]) {
    p.set("fade_out_timer", p["fade_out_timer"] + dt);
    p.set("alpha", 1 - std::min(1.0, (p["fade_out_timer"] / p["fade_out_maxtime"]).number()));
  } else {
    tl_destroy(self["id"]);
  }
  return undefined;
}

Value fadeout_draw(const Value&, Args args) {
  const Value frame = args.empty() ? Value() : args[0];
  if (!frame.is_struct_value()) return undefined;
  draw_fullscreen_color(frame["properties"]["alpha"].number(), 0, true);
  return undefined;
}

}  // namespace

const StructType& ActTransitionController::type_info() {
  static const StructType t("ActTransitionController", nullptr,
                            {ENGINE_FIELD(ActTransitionController, new_act_number),
                             ENGINE_FIELD(ActTransitionController, num_acts),
                             ENGINE_FIELD(ActTransitionController, dude_sounds_played),
                             ENGINE_FIELD(ActTransitionController, states),
                             ENGINE_FIELD(ActTransitionController, update)},
                            struct_factory<ActTransitionController>);
  return t;
}

ActTransitionController::ActTransitionController(const Value& act) : Struct(type_info()) {
  new_act_number = act;
  num_acts = array_length(ACT_INFO) - 1;
  dude_sounds_played = array_create(0);
  states = Value(struct_new<StateManager>());
  StateManager& s = *struct_cast<StateManager>(states);
  // The index is the state number that `_update` tests, so inserting or removing an entry means
  // renumbering those branches.
  const double times[] = {0.5, 0.6, 0.5, 1.0, 1.0, 2.0, -1, 10, -1};
  for (int i = 0; i < 9; ++i) s.set_maxtime(i, times[i]);
  update = bind_method<&ActTransitionController::_update>(this);
}

Value ActTransitionController::_update(Args) {
  StateManager& s = *struct_cast<StateManager>(states);
  // The first act has no finished act to mark.
  if (s.update() && s.state == Value(3) && new_act_number == Value(0)) s.advance();
  // Read after the advance above, so that a skipped state 3 is not acted on: for act 0 it would
  // look for an icon numbered -1.
  const double state = s.state.number();
  // Progress of exactly 0 is taken as entry into the state, which keeps the one-off branches below
  // from running again as it grows.
  const bool entering = s.progress == Value(0);
  if (state == 1) {
    // Rounding up shows an icon as soon as its share of the time begins: with 4 icons and progress
    // 0.3, ceil(1.2) gives 2. After a long step the loop catches up on several at once.
    const double shown = std::ceil((num_acts * s.progress).number());
    for (double i = 0; i < shown; ++i) {
      Trellane* icon = tl_frame(icon_id(i));
      // Visibility doubles as the record of icons already shown, so sound, animator and
      // num_acts_shown count each icon once.
      if (!icon || static_cast<bool>(icon->visible)) continue;
      icon->visible = true;
      sonavel_play("sfx_combat_stun_recover");
      tl_play_animator(icon_id(i));
      if (Trellane* row = tl_frame("acts_row")) {
        row->properties.set("num_acts_shown", row->properties["num_acts_shown"] + 1);
      }
    }
  } else if (state == 3 && entering) {
    const std::string id = icon_id((new_act_number - 1).number());
    if (Trellane* icon = tl_frame(id)) {
      icon->properties.set("act_completed", true);
      tl_play_animator(id);
      sonavel_play("sfx_ui_open");
    }
  } else if (state == 4 && entering) {
    if (Trellane* row = tl_frame("acts_row")) {
      const Value current = row->properties["current_act"];
      // The cap stops the marker at the new act: from 1 into act 2 gives 2, while act 0 gives
      // min(1, 0) = 0.
      row->properties.set("current_act", std::min((current + 1).number(), new_act_number.number()));
    }
    const std::string id = icon_id(new_act_number.number());
    if (Trellane* icon = tl_frame(id)) {
      icon->properties.set("act_active", true);
      tl_play_animator(id);
      sonavel_play(kActivationSound);
    }
  } else if (state == 5 && entering) {
    sonavel_play("sfx_ui_relic_stash");
    tl_tag_execute("act_transition_main", function_value([](const Value&, Args a) {
                     reveal(a.empty() ? Value() : a[0]);
                     return Value();
                   }));
  } else if (state == 7) {
    // The state may last 10 seconds and this branch is not limited to entry, so the check keeps a
    // second overlay from being opened.
    if (!tl_exists("transition_fadeout")) tl_parse(act_transition_fadeout_frame());
  }
  return undefined;
}

Value act_transition_fadeout_frame() {
  return struct_create({{"id", "transition_fadeout"},
                        {"size", 10},
                        {"priority", 101},
                        {"properties", struct_create({{"fade_in_timer", 0},
                                                      {"fade_out_timer", 0},
                                                      {"fade_in_maxtime", 0.5},
                                                      {"fade_out_maxtime", 0.5},
                                                      {"alpha", 0}})},
                        {"on_step", function_value(fadeout_step)},
                        {"renderers", struct_create({{"draw", function_value(fadeout_draw)}})}});
}

}  // namespace skirmada
