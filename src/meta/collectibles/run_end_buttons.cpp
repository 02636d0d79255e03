/*
 * Assembles the row of buttons for the end of a run, choosing the set from the victory flag, the
 * current room and NEW_RUN_INFO. One helper gives every button the same look and format, and the
 * public functions add only a name, size, text key and click action. Buttons that must wait for
 * the reveal share a usable rule and a matching colour function, both of which ask again on each
 * call, so they open up without being rebuilt. The actions read global state when clicked, not
 * when the row is built.
 */
#include "src/meta/collectibles/run_end_buttons.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/collectibles.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kLabel = 458873, kLabelDark = 1513239, kUnusable = 10331831;

double label_colour() { return static_cast<bool>(DARK_UI_MODE) ? kLabelDark : kLabel; }

// Callbacks may receive their frame as the first argument or as self; this accepts both, with the
// argument taking precedence.
Value frame_of(const Value& self, Args args) { return args.size() > 0 ? args[0] : self; }

// Usable once the reveal has taken every change out of the current tier's record.
const Value& usable_rule() {
  // The function value is built on the first call and then shared by every ruled button. It holds
  // no state, so one instance serves them all.
  static const Value f = function_value([](const Value&, Args) -> Value {
    // The change record only blocks while the collectibles screen is open. Without that screen the
    // buttons are usable at once, even if changes are still recorded.
    if (tl_exists("run_end_collectibles_ui")) return !run_has_collectible_changes();
    return true;
  });
  return f;
}

const Value& header_font() {
  static const Value f = function_value([](const Value&, Args) -> Value { return FONT_HEADER; });
  return f;
}

// The label colour of a button with the usable rule, read at every draw.
const Value& ruled_colour() {
  static const Value f = function_value([](const Value& self, Args args) -> Value {
    const Value frame = frame_of(self, args);
    // Asks for the button's usability by frame id and does not repeat the rule, so the grey always
    // agrees with what a click would do. label_colour() is called here too, so a switch of
    // DARK_UI_MODE is picked up.
    return static_cast<bool>(tl_button_is_usable(frame["id"])) ? label_colour() : kUnusable;
  });
  return f;
}

Value button(const char* name, const Value& size, const char* text_key, bool ruled,
             const Value& action) {
  // Copied into a string that the text function captures by value, since that function outlives
  // this call and should not depend on the caller's pointer.
  const std::string key = text_key;
  const Value text = function_value([key](const Value&, Args) -> Value { return loctext(key); });
  const Value format = struct_create(
      {{"type", "button"}, {"sound", "sfx_ui_click"}, {"cooldown", 0.5}, {"action", action}});
  // An unruled button has no "usable" field at all. Its label colour below is also a plain number
  // taken at build time, while a ruled button gets the colour function.
  if (ruled) format.set("usable", usable_rule());
  return struct_create(
      {{"name", name},
       {"priority", 1},
       {"size", size},
       {"padding", array_of({20, 10})},
       {"format", format},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"font", header_font()},
                                 {"text", text},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                 {"alignment", array_of({1, 1})},
                                 {"color", ruled ? ruled_colour() : Value(label_colour())}})})}});
}

}  // namespace

Value button_run_end_collectibles_ui_main_menu() {
  static const Value action = function_value([](const Value&, Args) -> Value {
    room_goto(room_get_index("rm_mainmenu"));
    return Value();
  });
  return button("Main Menu Button", array_of({0.45, 100}), "button_main_menu", true, action);
}

Value button_run_end_collectibles_ui_new_run(const Value& width) {
  static const Value action = function_value([](const Value&, Args) -> Value {
    // The battle's UI is destroyed before the new-run modal is spawned.
    tl_destroy("combat_ui");
    new_run_modal_spawn();
    return Value();
  });
  return button("New Run Button", array_of({width, 100}), "button_go_again", true, action);
}

Value button_endrun_collectibles_victory_continue() {
  static const Value action = function_value([](const Value&, Args) -> Value {
    victory_ui_advance();
    return Value();
  });
  return button("Continue with New Run Start Button", array_of({0.5, 100}), "button_ooh_yeah", true,
                action);
}

// Closes the collectibles screen itself, then starts the run with the mode and tier found in
// NEW_RUN_INFO at the time of the click. It shares its name with the victory button, but a row
// holds at most one of the two.
Value button_endrun_mainmenu_new_run() {
  static const Value action = function_value([](const Value&, Args) -> Value {
    tl_destroy("run_end_collectibles_ui");
    const Value info = NEW_RUN_INFO;
    new_run_start(info.get("game_mode"), info.get("tier"));
    return Value();
  });
  return button("Continue with New Run Start Button", array_of({0.5, 100}), "button_continue",
                false, action);
}

Value run_end_collectibles_buttons_frame(const Value& is_victory) {
  const Value cells = array_create(0);
  // The order of the tests matters: a victory wins over a waiting run, even in the main menu room.
  // A waiting run counts only in that room; elsewhere the two general buttons appear although
  // NEW_RUN_INFO is set.
  if (static_cast<bool>(is_victory)) {
    array_push(cells, button_endrun_collectibles_victory_continue());
  } else if (room() == room_get_index("rm_mainmenu") && !NEW_RUN_INFO.is_undefined()) {
    array_push(cells, button_endrun_mainmenu_new_run());
  } else {
    array_push(cells, button_run_end_collectibles_ui_main_menu());
    array_push(cells, button_run_end_collectibles_ui_new_run());
  }
  // Read once when the row is built, so the ornament keeps its colour if the mode changes while
  // the row is open.
  const double filigree = static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873;
  return struct_create({{"name", "Loss UI Collectibles Dismiss Button"},
                        {"size", array_of({1500, -1})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"attachments", array_of({horizontal_filigree_frame(1, filigree)})},
                        {"cells", cells}});
}

}  // namespace skirmada
