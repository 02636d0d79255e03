/*
 * Builds the small count label of a dude type and recounts it whenever the tally event arrives.
 * The builder and the refresh handler are tied together by two properties: the type to count and
 * the index of the text renderer, which depends on whether there is a backing.
 */
#include "src/screens/dude_type_tally.h"

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;

std::string tally_text(double conscious, double total) {
  return engine::string(Value(conscious)) + "/" + engine::string(Value(total));
}

// Both numbers are read afresh from the roster, so the event needs to carry no counts and a
// repeated event does no harm.
Value refresh_tally(const Value& self, Args) {
  const Value properties = self["properties"];
  const Value type = properties["dude_type_id"];
  const double conscious = dude_type_get_num_conscious(type);
  const double total = roster_get_num_zuvov_of_type(type);
  Value renderer = self["renderers"].at(static_cast<int64_t>(properties["renderer_slot"].number()));
  // The colour is set on every refresh, so a tally that was gold at 3/3 goes back to cream at 2/3.
  renderer.set("color", Value(conscious) == Value(total) ? TALLY_ALL_FIT_COLOR : kCream);
  renderer.set("text", Value(tally_text(conscious, total)));
  return undefined;
}

}  // namespace

Value dude_type_tally_frame(const Value& dude_type_id, const Value& framed_arg,
                            const Value& show_when_empty) {
  // Leaving the argument out means framed; only an explicit false value drops the backing.
  const bool framed = framed_arg.is_undefined() || static_cast<bool>(framed_arg);
  const double conscious = dude_type_get_num_conscious(dude_type_id);
  const double total = roster_get_num_zuvov_of_type(dude_type_id);
  // With undefined returned there is no frame to hear the event, so a type that gains its first
  // dude later needs its tally built again by the caller.
  if (!(total > 0) && !static_cast<bool>(show_when_empty)) return undefined;
  const Value background =
      framed ? background_renderer(static_cast<bool>(DARK_UI_MODE) ? 263172 : 74) : undefined;
  // The font is a function, so FONT_HEADER is looked up when that is called and not fixed here.
  // The text starts cream whatever the counts; refresh_tally alone makes it gold.
  const Value text =
      struct_create({{"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
                     {"text", Value(tally_text(conscious, total))},
                     {"scale", TOOLTIP_TEXT_SCALE},
                     {"color", kCream},
                     {"alignment", array_of({1, 1})}});
  // renderer_slot is the text's place among the frame's renderers: 1 behind a backing, 0 when the
  // background is undefined. Adding a renderer ahead of the text means changing this number as
  // well.
  return struct_create({{"name", "Tally"},
                        {"size", array_of({-1, -1})},
                        {"origin", array_of({1, 0.5})},
                        {"anchor", array_of({1, 0.5})},
                        {"padding", framed ? array_of({20, 10}) : Value(0)},
                        {"properties", struct_create({{"dude_type_id", dude_type_id},
                                                      {"renderer_slot", framed ? 1 : 0}})},
                        {"callbacks", struct_create({{"event", "dude_tally_change"},
                                                     {"refresh", true},
                                                     {"persistent", true},
                                                     {"callback", function_value(refresh_tally)}})},
                        {"renderers", array_of({background, text})}});
}

}  // namespace skirmada
