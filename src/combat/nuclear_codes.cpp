/*
 * Runs a code-breaking game for the relic r_nuclear_codes and builds the panel that shows it. A
 * reset draws a code of two to five numbers; a call of dude_guess_nuclear_code tries the current
 * slot, and solving the last one creates a nuke controller. do_update then waits out a delay and
 * resets. The state sits in the relic's NuclearCodeVariables, shared by the guessing, the update
 * and the slot cells. nuclear_codes_frame resets before it builds its cells, so asking for a new
 * frame discards the guesses made so far.
 */
#include "src/combat/nuclear_codes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/projectiles/o_nuke_controller.h"
#include "src/core/instances/instance_create.h"
#include "src/core/random/chance.h"
#include "src/core/text/numberstring.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/color_functions.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRelic("r_nuclear_codes");
constexpr double kBorder = 2203876;

// A number from 0 to 999 that is not the answer.
double wrong_guess(const Value& answer) {
  // Rolls again until the number differs, so a failed guess cannot show the right answer by luck.
  double guess = irandom(999);
  while (Value(guess) == answer) guess = irandom(999);
  return guess;
}

Value slot_color_method(const Value&, Args args) {
  return nuclear_codes_slot_color(args.empty() ? Value() : args[0]);
}
Value slot_text_method(const Value&, Args args) {
  return nuclear_codes_slot_text(args.empty() ? Value() : args[0]);
}

Value slot_cell(double i, const Value& variables) {
  const Value text = struct_create({{"font", FONT_HEADER},
                                    {"color", function_value(slot_color_method)},
                                    {"alignment", array_of({1, 1})},
                                    {"text", function_value(slot_text_method)}});
  // The cell keeps its slot number and the shared variables, not a guess, so the colour and text
  // functions read the state of the moment they are called.
  return struct_create({{"id", "nuclear_slot_" + engine::string(Value(i))},
                        {"size", array_of({DYNAMIC_TIMERS_ICON_SIZE * 1.4, 1})},
                        {"properties", struct_create({{"slot", i}, {"variables", variables}})},
                        {"renderers", array_of({text})}});
}

// The slot's last guess, or undefined.
Value slot_guess(const Value& frame) {
  if (!frame.is_struct_value()) return undefined;
  const Value props = frame["properties"];
  if (!props.is_struct_value()) return undefined;
  const Value guessed = props["variables"]["numbers_guessed"];
  const Value slot = props["slot"];
  // A slot outside the array counts as not guessed; after a reset the array may be shorter than
  // the number of cells built earlier.
  if (!guessed.is_array() || !is_numeric(slot) || slot.number() < 0 ||
      slot.number() >= array_length(guessed)) {
    return undefined;
  }
  return guessed.at(static_cast<int64_t>(slot.number()));
}

}  // namespace

const StructType& NuclearCodeVariables::type_info() {
  static const StructType t(
      "NuclearCodeVariables", nullptr,
      {ENGINE_FIELD(NuclearCodeVariables, num_digits), ENGINE_FIELD(NuclearCodeVariables, damage),
       ENGINE_FIELD(NuclearCodeVariables, guessing_slot),
       ENGINE_FIELD(NuclearCodeVariables, attack_speed),
       ENGINE_FIELD(NuclearCodeVariables, success),
       ENGINE_FIELD(NuclearCodeVariables, timer_for_reset),
       ENGINE_FIELD(NuclearCodeVariables, maxtime_for_reset),
       ENGINE_FIELD(NuclearCodeVariables, generated_code),
       ENGINE_FIELD(NuclearCodeVariables, numbers_guessed),
       ENGINE_FIELD(NuclearCodeVariables, chance_to_be_correct),
       ENGINE_FIELD(NuclearCodeVariables, reset), ENGINE_FIELD(NuclearCodeVariables, update)},
      struct_factory<NuclearCodeVariables>);
  return t;
}

NuclearCodeVariables::NuclearCodeVariables()
    : Struct(type_info()), generated_code(array_create(0)), numbers_guessed(array_create(0)) {
  reset = bind_method<&NuclearCodeVariables::do_reset>(this);
  update = bind_method<&NuclearCodeVariables::do_update>(this);
}

Value NuclearCodeVariables::do_reset(Args) {
  // One number for each full 20 weeks, held between 2 and 5: week 39 gives floor(1.95) = 1, raised
  // to 2; week 65 gives 3; week 100 and later give 5.
  num_digits = std::clamp(std::floor(real(WEEK) / 20), 2.0, 5.0);
  guessing_slot = 0;
  timer_for_reset = 0;
  success = false;
  // Both arrays get one entry per digit, so a slot indexes either; undefined marks a slot not yet
  // tried, which keeps it distinct from a guess of 0.
  array_resize(generated_code, 0);
  array_resize(numbers_guessed, 0);
  for (double i = 0; i < num_digits.number(); ++i) {
    array_push(generated_code, irandom(999));
    array_push(numbers_guessed, undefined);
  }
  return undefined;
}

Value NuclearCodeVariables::do_update(Args) {
  // The timer runs only after a solved code; do_reset clears both success and the timer, so the
  // next delay starts afresh.
  if (!static_cast<bool>(success)) return undefined;
  timer_for_reset += SLOMO_SECONDS;
  if (timer_for_reset >= maxtime_for_reset) nuclear_codes_reset();
  return undefined;
}

NuclearCodeVariables* nuclear_codes_variables() {
  return struct_cast<NuclearCodeVariables>(relic_get_variables(kRelic));
}

void nuclear_codes_reset() {
  if (NuclearCodeVariables* v = nuclear_codes_variables()) v->reset();
}

void dude_guess_nuclear_code(const Value& dude) {
  NuclearCodeVariables* v = nuclear_codes_variables();
  if (!v || static_cast<bool>(v->success)) return;
  const double slot = v->guessing_slot.number();
  if (slot < 0 || slot >= array_length(v->generated_code)) return;  // no code drawn yet
  const auto at = static_cast<int64_t>(slot);
  const bool correct = random_roll(v->chance_to_be_correct);
  const Value answer = v->generated_code.at(at);
  // Stored whether right or wrong: a wrong number stays on show until the next guess overwrites
  // it, since guessing_slot does not move.
  array_set(v->numbers_guessed, at, correct ? answer : Value(wrong_guess(answer)));
  if (!correct) return;
  v->guessing_slot += 1;
  // With two digits, the first right answer moves the slot to 1 and returns; the second moves it
  // to 2, which is no longer below 2, and the code is solved. success then blocks further guesses
  // until a reset.
  if (v->guessing_slot < v->num_digits) return;
  v->success = true;
  const Value nuke = instance_create(o_nuke_controller_object());
  if (auto* n = instance_get<o_nuke_controller>(nuke)) n->dude_instance = dude;
  achievement_progress_set("nuclear_codes", 1);
}

Value nuclear_codes_frame() {
  if (!relic_owned(kRelic)) return undefined;
  nuclear_codes_reset();
  const Value variables = relic_get_variables(kRelic);
  const Value cells = array_of(
      {struct_create({{"size", array_of({-1, 1})},
                      {"renderers", struct_create({{"sprite", relic_get_icon(kRelic)}})}})});
  const Value panel = struct_create({{"id", "nuclear_code"},
                                     {"size", array_of({-1, DYNAMIC_TIMERS_ICON_SIZE})},
                                     {"padding", DYNAMIC_TIMERS_ICON_SIZE * 0.13},
                                     {"renderers", array_of({background_renderer(0, kBorder)})},
                                     {"properties", struct_create({{"variables", variables}})},
                                     {"cells_gap", 10},
                                     {"cells", cells}});
  // Read after the reset above, so there is one cell for each number of the new code.
  const Value code = variables["generated_code"];
  const double n = code.is_array() ? array_length(code) : 0;
  for (double i = 0; i < n; ++i) array_push(cells, slot_cell(i, variables));
  return panel;
}

Value nuclear_codes_slot_color(const Value& frame) {
  const Value n = slot_guess(frame);
  if (n.is_undefined()) return gray(100);
  // The slot has a guess here: at the current slot it was wrong, so red (255); slots before it are
  // solved and green (65280). After the last right answer guessing_slot equals num_digits and
  // matches no slot, so the whole code turns green.
  if (frame["properties"]["variables"]["guessing_slot"] == frame["properties"]["slot"]) {
    return 255;
  }
  return 65280;
}

Value nuclear_codes_slot_text(const Value& frame) {
  const Value n = slot_guess(frame);
  if (n.is_undefined()) return "---";
  return Value(numberstring_prefix_zeroes(n, 3));
}

}  // namespace skirmada
