/*
 * Drives the player's selection through one shared array, ENSEMBLE_FLYERS_TO_POST. The functions
 * at the bottom pack a tier or a dude type id into a "variables" struct, and the callbacks above
 * read it back when the button is drawn or clicked. A callback that changes the selection finishes
 * its change before emitting "ensemble_flyers_changed", so listeners read the new state.
 */
#include "src/run/ensemble_mode_buttons.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/call_if_method.h"
#include "src/ranch/flyers.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_prompt.h"
#include "src/screens/flyer_card.h"
#include "src/screens/flyer_kit.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Returns the struct in self's "variables" when there is one, else the one under the properties of
// the frame passed first. With neither, the result is undefined.
Value variables_of(const Value& self, Args args) {
  // Bound to the button's properties; a direct execution passes the frame.
  const Value v = self["variables"];
  if (v.is_struct_value()) return v;
  return args.size() > 0 ? args[0]["properties"]["variables"] : Value();
}

Value has_selection(const Value&, Args) {
  return Value(array_length(ENSEMBLE_FLYERS_TO_POST) >= 1);
}

Value reset(const Value& self, Args args) {
  const Value tier = variables_of(self, args)["tier"];
  array_resize(ENSEMBLE_FLYERS_TO_POST, 0);
  // The cache entry gets a new array of its own instead of the live selection, so posts made later
  // cannot reach it through a shared reference.
  array_set(ENSEMBLE_FLYERS_CACHE_BY_TIER, tier.number(), array_create(0));
  tl_event_emit("ensemble_flyers_changed");
  return Value();
}

Value begin(const Value& self, Args args) {
  new_run_prompt("custom", variables_of(self, args)["tier"]);
  return Value();
}

// Membership alone decides the direction: with [a, b] selected, toggling a leaves [b], and
// toggling it again gives [b, a], since a type posted again goes to the end. The slot limit is not
// counted here; toggle_usable holds it.
Value toggle(const Value& self, Args args) {
  const Value id = variables_of(self, args)["dude_type_id"];
  const Value type = dude_type_get(id);
  Value sound;
  if (!array_contains(ENSEMBLE_FLYERS_TO_POST, id)) {
    array_push(ENSEMBLE_FLYERS_TO_POST, id);
    sound = type["recruit_sound"];
  } else {
    array_delete_element(ENSEMBLE_FLYERS_TO_POST, id);
    // The thrown sound may be a method that needs its type, whereas the recruit sound is read as a
    // plain field.
    sound = call_if_method(type["get_thrown_sound"], type);
  }
  sonavel_play(sound);
  tl_event_emit("ensemble_flyers_changed");
  return Value();
}

bool in_selection(const Value& frame) {
  return array_contains(ENSEMBLE_FLYERS_TO_POST, frame["properties"]["variables"]["dude_type_id"]);
}

Value toggle_label(const Value&, Args args) {
  // The label's method is asked with the label's frame, the button itself.
  const Value frame = args.size() > 0 ? args[0] : Value();
  return loctext(in_selection(frame) ? "ensemble_ui_button_remove" : "ensemble_ui_button_post");
}

// With 3 open slots and 3 types posted, an unposted type fails 3 < 3, while a posted one passes
// through in_selection and can still be taken out.
Value toggle_usable(const Value& self, Args args) {
  const Value frame = args.size() > 0 ? args[0] : self;
  return Value(in_selection(frame) ||
               array_length(ENSEMBLE_FLYERS_TO_POST) < ENSEMBLE_FLYERS_NUM_UNLOCKED.number());
}

}  // namespace

Value button_ensemble_reset(const Value& tier) {
  return button_with_text(loctext("ensemble_ui_button_reset"), function_value(&reset), false, 0,
                          0.4, struct_create({{"tier", tier}}), function_value(&has_selection));
}

Value button_ensemble_begin(const Value& tier) {
  return button_with_text(loctext("ensemble_ui_button_begin"), function_value(&begin), false, 0,
                          0.4, struct_create({{"tier", tier}}), function_value(&has_selection));
}

Value button_ensemble_mode_toggle_flyer(const Value& dude_type_id) {
  // The colour is chosen once, when the button is built; the label and the usable test are handed
  // over as functions so that they can follow the selection.
  return button_with_filigree_backing(
      function_value(&toggle_label), static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873,
      function_value(&toggle), false, 0, 1, struct_create({{"dude_type_id", dude_type_id}}),
      function_value(&toggle_usable));
}

void ensemble_mode_spawn_flyer_tooltip(const Value& dude_type_id, const Value& tier) {
  // The old children go first, so that one type's panel stands there at a time instead of piling
  // up.
  tl_destroy_children("ensemble_flyers_left");
  const Value panel =
      struct_create({{"size", array_of({1, 1})},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells", array_of({flyer_dude_visual_frame(dude_type_id, tier, false),
                                         dude_roster_stats_frame(dude_type_id, 1, true),
                                         synergies_frame(dude_type_get(dude_type_id), 0),
                                         button_ensemble_mode_toggle_flyer(dude_type_id)})}});
  tl_attach("ensemble_flyers_left", panel);
}

}  // namespace skirmada
