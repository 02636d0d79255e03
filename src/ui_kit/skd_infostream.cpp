/*
 * Shows notices as cells of one column frame and leaves drawing and stepping to the frame system.
 * skd_infostream_spawn takes away toasts of the same text, makes sure the column exists and adds a
 * cell whose properties carry the timer and the text. countdown lowers that timer, and the shadow,
 * icon and label all read their fade from it. At zero the toast is destroyed and
 * "wj_infostream_change" is emitted, on which column_change removes the column if it is empty.
 */
#include "src/ui_kit/skd_infostream.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kColumn = "infostream_container";

// A call without arguments gives undefined instead of reading past the end.
Value arg(Args args) { return args.size() > 0 ? args[0] : Value(); }

// The timer of the toast a cell belongs to.
Value toast_alpha(const Value&, Args args) { return arg(args)["parent"]["properties"]["timer"]; }

// Runs as the toast's on_step with the toast as self. The new time is written back into
// properties, where toast_alpha and shadow_draw look it up.
Value countdown(const Value& self, Args) {
  const Value properties = self["properties"];
  const double timer = real(properties["timer"]) - real(TRELLANEFRAMES->seconds_delta);
  struct_set(properties, "timer", timer);
  // As the engine compares: three seconds of sixtieths leave a few 1e-15 over.
  if (Value(timer) <= Value(0)) {
    // The toast has to go before the event is sent: column_change counts the cells, and with the
    // last toast still among them the column would stay.
    tl_destroy(self["id"]);
    tl_event_emit("wj_infostream_change");
  }
  return Value();
}

Value shadow_draw(const Value&, Args args) {
  const Value frame = arg(args);
  const double timer = real(frame["properties"]["timer"]);
  // Full strength until one second is left, then in step with the timer: 0.4 s left gives 0.4.
  const double colour = color_change(16777215, std::min(1.0, timer));
  const Value e = frame["visual"]["edge"];
  blend_subtract();
  // The left corners carry the colour and the right ones 0, which subtracts nothing, so the shadow
  // thins out until 100 pixels past the toast's right edge.
  draw_rectangle_colour(-1, real(e["top"]), real(e["right"]) + 100, real(e["bottom"]), colour, 0, 0,
                        colour, false);
  // Puts normal blending back for whatever is drawn next, the toast's icon and label among it.
  blend_normal();
  return Value();
}

Value column_change(const Value& self, Args) {
  if (array_length(self["cells"]) == 0) tl_destroy(kColumn);
  return Value();
}

}  // namespace

void skd_infostream_container_spawn() {
  // Makes the call harmless while the column stands, so each spawn can make it without a test of
  // its own.
  if (tl_exists(kColumn)) return;
  tl_parse(struct_create(
      {{"id", kColumn},
       // Its left edge on the screen's: the toasts start there, not half the column further left.
       {"origin", array_of({0, 0.5})},
       {"position", array_of({0, GUIHEIGHT * 0.7})},
       {"priority", 1000},
       {"size", 10},
       // Heard also under a takeover frame (a dialog, a popup): the toasts run out there too,
       // and the column goes with the last of them.
       {"callbacks", array_of({struct_create({{"event", "wj_infostream_change"},
                                              {"persistent", true},
                                              {"callback", function_value(&column_change)}})})},
       {"cells", array_create(0)},
       {"cells_alignment", array_of({0, 2})},
       {"cells_type", "column"},
       {"cells_gap", 10}}));
}

void skd_infostream_spawn(const Value& text, const Value& color, const Value& sprite,
                          const Value& replace) {
  const Value toasts = tl_tag_search("infostream", true, false);
  if (replace.is_undefined() || static_cast<bool>(replace)) {
    for (const Value& id : array_items(toasts)) {
      const Value frame = tl_get_frame(id);
      // A tagged id may have no frame behind it any more; such an entry is passed over.
      if (!frame.is_struct_value()) continue;
      const Value shown = frame["properties"]["text"];
      // Both values must be strings before str() is read, so a text of another type replaces
      // nothing. No event is sent, as it could take down an emptied column that the new toast is
      // about to use.
      if (shown.is_string() && text.is_string() && shown.str() == text.str()) tl_destroy(id);
    }
  }
  // Has to precede tl_add_cell, which puts the toast into this column by its id.
  skd_infostream_container_spawn();
  // Icon and label get the function rather than a number, so their alpha follows the timer. It
  // starts at 3 and is not capped here; the fade shows only once it drops below 1.
  const Value alpha = function_value(&toast_alpha);
  Value icon;
  if (!sprite.is_undefined()) {
    icon = struct_create({{"size", array_of({-1, 1})},
                          {"renderers", struct_create({{"sprite", sprite}, {"alpha", alpha}})}});
  }
  const Value label = struct_create(
      {{"size", array_of({-1, 1})},
       {"renderers", struct_create({{"text", text},
                                    {"font", FONT_OUTLINE},
                                    {"color", color.is_undefined() ? Value(16777215) : color},
                                    {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                    {"alpha", alpha}})}});
  // The tag is what the search at the top of a later spawn finds, and the text in properties is
  // what it compares. The inset widens only the left padding, which moves the icon and label
  // inwards while the shadow still starts at the screen's edge.
  const Value toast = struct_create(
      {{"size", array_of({-1, 100})},
       {"padding", array_of({array_of({30 + IPHONEX_INSET, 30}), 10})},
       {"tags", array_of({"infostream"})},
       {"properties", struct_create({{"timer", 3}, {"text", text}})},
       {"on_step", function_value(&countdown)},
       {"animators", struct_create({{"play_immediately", POPUP_ANIMATIONS_ENABLED},
                                    {"fields", "scale"},
                                    {"type", "ease_out_elastic"},
                                    {"start_value", 0.7},
                                    {"end_value", 1},
                                    {"seconds", 0.5}})},
       {"renderers", array_of({struct_create({{"draw", function_value(&shadow_draw)}})})},
       {"cells_gap", 20},
       {"cells", array_of({icon, label})}});
  tl_add_cell(kColumn, toast);
}

void tandry_show_message(const Value& message, const Value& status_arg) {
  const Value status = status_arg.is_undefined() ? Value(1) : status_arg;
  double colour = 16777215;
  if (status == Value(1)) {
    colour = 6946617;
  } else if (status < Value(0)) {
    colour = 3229183;
  }
  // replace is left at its default, so a repeated message gives one toast with a fresh timer
  // instead of a pile. A status such as 0 or 2 meets neither branch and stays white.
  skd_infostream_spawn(message, colour);
}

}  // namespace skirmada
