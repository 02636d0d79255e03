/*
 * Offers free dudes of the "basic" type and hands them over when the button is pressed. The spawn
 * function uses one count both for the cards it shows and for the number stored in the button's
 * variables. On a press, confirm reads that number back from the frame it receives, generates and
 * announces the dudes, and then moves the reward chain on. Until that press the roster is
 * untouched.
 */
#include "src/screens/victory_freedudes.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/screens/reward_screen_parts.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/victory_recruitment.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

// The button's action, given its frame: the count is read back from the frame's variables.
Value confirm(const Value&, Args args) {
  const Value type = dude_type_get("basic");
  // The check guards the sound alone: if the type lookup gives no struct, the dudes below are
  // still generated.
  if (type.is_struct_value()) sonavel_play(type.get("recruit_sound"));
  double count = 0;
  // Each level is tested before the next is read. If the frame, its properties or its variables
  // are missing, count stays 0, so no dude is generated but the chain still advances.
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value properties = frame.is_struct_value() ? frame.get("properties") : Value();
  const Value variables = properties.is_struct_value() ? properties.get("variables") : Value();
  if (variables.is_struct_value()) count = real(variables.get("num_zuvov"));
  for (double i = 0; i < count; ++i) {
    // Each dude exists before its recruit is announced, so whatever reacts to the announcement can
    // already find it. A count of 2 runs generate, announce, generate, announce.
    dude_generate("basic", undefined);
    gameplay_callback_recruit_emit("basic");
  }
  victory_ui_advance();
  return undefined;
}

}  // namespace

// The action is a plain function that captures nothing, so the count has to travel in the format's
// variables. The key "num_zuvov" must match the one confirm reads.
Value button_victory_freedude_confirm(const Value& num_zuvov) {
  return struct_create(
      {{"name", "Free Dude Confirm"},
       {"size", array_of({800, -1})},
       {"padding", array_of({20, 15})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                              {"text", Value(loctext("free_regular_dude_button"))},
                                              {"color", dark() ? 0x171717 : 0x070079},
                                              {"alignment", array_of({1, 1})}})})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"num_zuvov", num_zuvov}})},
                                 {"action", function_value(confirm)}})}});
}

void victory_ui_freedudes_spawn() {
  echo("Spawning free dude UI");
  // Drives both the number of cards and the count given to the button, so what is shown and what
  // is granted stay equal.
  const double free_dudes = 1;
  const Value rewards = struct_create({{"name", "Rewards"},
                                       {"size", array_of({1100, -1})},
                                       {"cells_type", "column"},
                                       {"cells_gap", 20},
                                       {"cells_alignment", array_of({1, 0})},
                                       {"cells", array_create(0)}});
  const Value root = struct_create(
      {{"id", "victory_freedude_ui"},
       {"name", "Free Zarav Reward"},
       {"priority", 10},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({-1, -1})},
       {"padding", 80},
       {"animators", array_of({reward_screen_popin_animator()})},
       {"renderers", array_of({background_renderer(dark() ? 0x414141 : 0x2C00C5, 0x21A0E4)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_type", "column"},
       {"cells_gap", 60},
       {"cells", array_of({header_frame(Value(loctext("free_regular_dude_header"))), rewards,
                           button_victory_freedude_confirm(free_dudes)})}});
  // Runs after root is built and still reaches it, because root holds the same rewards struct. The
  // cards must be in place before tl_parse.
  for (double i = 0; i < free_dudes; ++i) {
    array_push(rewards["cells"], victory_ui_recruitable_dude_frame("basic"));
  }
  tl_parse(root, undefined);
}

}  // namespace skirmada
