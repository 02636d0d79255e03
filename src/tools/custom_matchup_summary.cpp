// The custom matchup editor's summary column: the title, the tier strip, the cash with the reset
// and fight buttons, import and export, and the lists of what the battle holds, with the dude
// rows that order the roster.

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/io/clipboard.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_reshape.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_kit.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace custom_matchup_kit;

// Takes a factor relative to the header font's own base scale, so 0.7 gives seven tenths of that
// base and a change to the base resizes every header text built here in proportion.
double header_scale(double factor) { return FONT_HEADER_BASE_SCALE.number() * factor; }

// A text renderer in the header font.
Value header_text(const Value& text, const Value& color, double factor,
                  const Value& alignment = array_of({1, 1})) {
  // Both text and color go into the record untouched, so a caller may pass a function in place of
  // a fixed value. The cash frame does this to keep its amount current without being rebuilt.
  return struct_create({{"font", FONT_HEADER},
                        {"scale", header_scale(factor)},
                        {"text", text},
                        {"color", color},
                        {"alignment", alignment}});
}

// A main button of the editor: the gold plate and a dark label.
Value editor_button(const char* name, const char* label, const char* sound, const Value& action) {
  // Shared by the reset, fight, import and export buttons, so a change to padding, plate or label
  // scale here alters all four. The sound and the action travel together in the format record
  // rather than as an on_click of the frame.
  return struct_create(
      {{"name", name},
       {"size", array_of({0, -1})},
       {"padding", array_of({15, 10})},
       {"format", struct_create({{"type", "button"}, {"sound", sound}, {"action", action}})},
       {"renderers",
        array_of({button_background_renderer(), header_text(label, panel_color(), 0.7)})}});
}

// Adapts a plain function without parameters to the callback shape the frames expect. The frame
// and arguments passed in are dropped, so this suits actions that work on the global battle and
// need nothing from the button pressed.
Value action(void (*f)()) {
  return function_value([f](const Value&, Args) {
    f();
    return Value();
  });
}

// Replaces the whole CUSTOM_MATCHUP record instead of clearing its fields, so a Value taken from
// the old record before a reset no longer describes the battle. The replacement comes first
// because listeners read the global when they rebuild. Both events are needed, since the relic
// panel listens to its own.
void reset_action() {
  CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
  tl_event_emit("custom_matchup_change");
  tl_event_emit("custom_matchup_relic_change");
  custom_matchup_save();
}

// Writes the complete battle as compact JSON, the same form custom_matchup_import reads back from
// the clipboard.
void export_action() {
  clipboard_set_text(json_stringify(CUSTOM_MATCHUP, false));
  skd_infostream_spawn("Copied custom matchup to clipboard.");
}

// Runs when the player accepts the dialog. A refused text raises its own message inside
// custom_matchup_import, so only success is announced here, and the dialog closes in both cases.
void import_confirmed() {
  if (custom_matchup_import()) skd_infostream_spawn("Imported custom matchup from clipboard.");
  skd_confirmation_dismiss();
}

// Only opens the dialog. The clipboard is read after the player confirms, so text copied while the
// dialog is open is what gets imported.
void import_action() {
  spawn_skd_confirmation("Import Custom?",
                         "This will override your current Custom Matchup template.", undefined,
                         array_of({Value(struct_new<SKDConfirmationButton>(Value("Nevermind!"))),
                                   Value(struct_new<SKDConfirmationButton>(
                                       Value("Import"), undefined, action(&import_confirmed)))}));
}

// Fills the current dudes frame: the counter over one row per type in roster order.
Value refresh_current_zuvov(const Value& self, Args) {
  // Runs on each "custom_matchup_change". The old cells must go first, because the code below adds
  // a full new set and would otherwise leave the earlier counter and rows in place.
  const Value id = self["id"];
  tl_destroy_cells(id);
  const Value zuvov = CUSTOM_MATCHUP["zuvov"];
  // The counter sums the counts of all types: a battle with 3 of one type and 2 of another shows 5
  // before the slash. Without a record of counts the total is 0.
  const double total = zuvov.is_struct_value() ? real(struct_sum_values(zuvov)) : 0;
  const std::string text = "Zarav: " + engine::string(Value(total)) + "/" +
                           engine::string(CUSTOM_MATCHUP["estimated_dude_count"]);
  tl_add_cell(id, struct_create({{"name", "Dude Counter"},
                                 {"size", array_of({0, -1})},
                                 {"renderers", array_of({header_text(text, kCream, 0.7)})}}));
  const Value order = CUSTOM_MATCHUP["roster_order"];
  // The roster order decides which rows appear and in what sequence, while the counts come from
  // the separate zuvov record. A type listed in the order but absent from the record still gets a
  // row, with an empty Value as its count.
  for (size_t i = 0; order.is_array() && i < array_length(order); ++i) {
    const Value type = order.at(static_cast<int64_t>(i));
    const Value count =
        zuvov.is_struct_value() && type.is_string() && struct_exists(zuvov, type.str())
            ? struct_get(zuvov, type.str())
            : Value();
    tl_add_cell(id, custom_matchup_current_dude_row(type, count));
  }
  return Value();
}

}  // namespace

Value custom_matchup_summary_frame() {
  const Value strip =
      struct_create({{"draw", function_value([](const Value&, Args a) {
                        // The horizontal edges follow the frame, but the vertical ones are fixed
                        // to the screen and overshoot it by 5 at each end. With a GUIHEIGHT of
                        // 1080 the strip would run from -5 to 1085, however tall the column's
                        // content is.
                        const Value edge = arg(a, 0)["visual"]["edge"];
                        const double c = section_color();
                        // The same color at all four corners gives a flat fill, and the final
                        // false asks for a filled rectangle rather than an outline.
                        draw_rectangle_colour(real(edge["left"]), -5, real(edge["right"]),
                                              GUIHEIGHT + 5, c, c, c, c, false);
                        return Value();
                      })}});
  const Value buttons = struct_create(
      {{"size", array_of({1, -1})},
       {"cells_gap", 10},
       {"cells", array_of({_custom_matchup_cash_frame(), button_custom_matchup_reset(),
                           button_custom_matchup_fight()})}});
  const Value clipboard = struct_create(
      {{"size", array_of({1, -1})},
       {"cells_gap", 10},
       {"cells", array_of({button_custom_matchup_import(), button_custom_matchup_export()})}});
  // The cells form a column, so their order in the array is their order down the screen. The two
  // button groups are frames of their own so that each takes a single place in that column.
  return struct_create(
      {{"size", array_of({1200, 0})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"spillover", true},
       {"padding", 5},
       {"renderers", array_of({strip})},
       {"interactive", true},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"cells_alignment", array_of({1, 0})},
       {"cells",
        array_of({header_with_filigree_backing("Matchup Summary", 1, panel_color(), kCream,
                                               panel_color(), section_color(), 0.6),
                  _custom_matchup_tier_selection_frame(), buttons, clipboard,
                  _custom_matchup_current_animals_frame(), _custom_matchup_arena_modifiers_frame(),
                  _custom_matchup_consumables_frame(), _custom_matchup_current_zuvov_frame(),
                  _custom_matchup_relics_chosen_frame()})}});
}

// --- Cash ---------------------------------------------------------------------------------------

Value _custom_matchup_cash_frame() {
  return struct_create(
      {{"name", "Cash Frame"},
       {"size", array_of({0, -1})},
       {"padding", 10},
       {"interactive", true},
       {"on_click", function_value([](const Value& self, Args) {
          custom_matchup_modify_cash_popup(self["id"]);
          return Value();
        })},
       {"renderers", array_of({background_renderer(panel_color(), panel_color()),
                               header_text(function_value([](const Value&, Args) {
                                             // The amount is read from the global each time the
                                             // text is evaluated, so dragging the slider changes
                                             // the label without any event.
                                             return Value(cash_to_text(CUSTOM_MATCHUP["cash"]));
                                           }),
                                           kGold, 0.7)})}});
}

void custom_matchup_modify_cash_popup(const Value& frame_id) {
  // The slider runs from 0 to CUSTOM_MATCHUP_CASH_MAX in steps of 10. The callbacks that follow
  // are, in order, the reader of the current value, the change handler, the end handler and the
  // clear action; their position is what tells them apart.
  custom_matchup_spawn_slider_popup(
      frame_id, assets_sprite_find("sp_cash"), 0, CUSTOM_MATCHUP_CASH_MAX, 10, 0.05,
      struct_create(), function_value([](const Value&, Args) { return CUSTOM_MATCHUP["cash"]; }),
      function_value([](const Value&, Args a) {
        // Changes touch only the battle in memory. Writing it out is left to the end callback,
        // which keeps a drag from saving at every step.
        CUSTOM_MATCHUP.set("cash", arg(a, 0));
        return Value();
      }),
      function_value([](const Value&, Args) {
        custom_matchup_save();
        return Value();
      }),
      function_value([](const Value&, Args) {
        CUSTOM_MATCHUP.set("cash", 0);
        custom_matchup_slider_dismiss();
        return Value();
      }));
}

// --- Current dudes and their rows
// -----------------------------------------------------------------

Value _custom_matchup_current_zuvov_frame() {
  // Starts without cells; refresh_current_zuvov fills the frame when "custom_matchup_change"
  // arrives. Code that alters counts or order therefore has to emit that event for the rows to
  // follow.
  return struct_create(
      {{"name", "Current Zarav Frame"},
       {"size", array_of({0, -1})},
       {"padding", 10},
       {"renderers", array_of({background_renderer(panel_color())})},
       {"callbacks",
        array_of({struct_create({{"event", "custom_matchup_change"},
                                 {"refresh", true},
                                 {"persistent", true},
                                 {"callback", function_value(&refresh_current_zuvov)}})})},
       {"cells_type", "column"},
       {"cells_gap", 5},
       {"cells", array_create(0)}});
}

Value custom_matchup_current_dude_row(const Value& dude_type_id, const Value& count) {
  const std::string name = dude_type_get_name(dude_type_id);
  // A missing count is not numeric and so takes the singular: a count of 1 or none shows the bare
  // name, and 3 adds an "s".
  const bool many = count.is_numeric() && real(count) > 1;
  const Value type = dude_type_get(dude_type_id);
  // The name takes the type's own color, with cream as the fallback when the lookup yields no
  // record.
  const Value color = type.is_struct_value() ? type["color"] : Value(kCream);
  return struct_create(
      {{"name", name},
       {"size", array_of({0, -1})},
       {"properties", struct_create({{"dude_type_id", dude_type_id}, {"count", count}})},
       {"padding", 5},
       {"renderers", array_of({background_renderer(deep_color())})},
       {"cells_gap", 10},
       {"cells",
        array_of(
            {custom_matchup_dude_frame(dude_type_id, 80),
             struct_create({{"name", "Counter"},
                            {"size", array_of({-1, -1})},
                            {"renderers", array_of({header_text(engine::string(count), kGold, 0.65,
                                                                array_of({0, 1}))})}}),
             struct_create({{"name", "Dude Type Name"},
                            {"size", array_of({0, -1})},
                            {"renderers", array_of({header_text(many ? name + "s" : name, color,
                                                                0.65, array_of({0, 1}))})}}),
             custom_matchup_food_button(dude_type_id), custom_matchup_trinket_button(dude_type_id),
             _custom_matchup_dude_roster_move(dude_type_id, -1),
             _custom_matchup_dude_roster_move(dude_type_id, 1)})}});
}

Value _custom_matchup_dude_roster_move(const Value& dude_type_id, const Value& direction) {
  // Type and direction are stored as properties because the click handler captures nothing and
  // reads them back from the frame. A direction of -1 moves the type towards the start of the
  // order and 1 towards its end.
  return struct_create(
      {{"size", array_of({-1, 80})},
       {"padding", 0.1},
       {"interactive", true},
       {"properties", struct_create({{"dude_type_id", dude_type_id}, {"direction", direction}})},
       {"on_click", function_value([](const Value& self, Args) {
          sonavel_play(asset_get_index("snd_button_click"));
          const Value props = self["properties"];
          const Value order = CUSTOM_MATCHUP["roster_order"];
          if (order.is_array()) {
            const double index = array_get_index(order, props["dude_type_id"]);
            // A type missing from the order gives a negative index and is left alone. The moved
            // array is not written back to CUSTOM_MATCHUP, so this relies on order referring to
            // the same array.
            if (index >= 0) array_move(order, index, props["direction"], false);
          }
          // Emitted after the move, so that the rows are rebuilt from the new order.
          tl_event_emit("custom_matchup_change");
          return Value();
        })},
       {"renderers",
        array_of({background_renderer(panel_color(), panel_color()),
                  struct_create({{"sprite", assets_sprite_find("sp_ui_dropdown_arrow")},
                                 {"color", kCream},
                                 {"scale", array_of({1, direction})}})})}});
}

// --- Tier strip ---------------------------------------------------------------------------------

Value _custom_matchup_tier_selection_frame() {
  const Value buttons = array_create(0);
  // Starts at 1, so entry 0 of TIER_INFO gets no button. A table of five entries would give
  // buttons for tiers 1 to 4.
  for (double t = 1; t < array_length(TIER_INFO); ++t) {
    // Compares the button's stored tier with the battle's at each evaluation, so choosing another
    // tier moves the highlight without rebuilding the strip. A frame that cannot be resolved to a
    // record counts as not chosen.
    const Value fill = function_value([](const Value& self, Args a) {
      const Value frame = frame_arg(self, a);
      const Value props = frame.is_struct_value() ? frame["properties"] : Value();
      const bool chosen = props.is_struct_value() && props["tier"] == CUSTOM_MATCHUP["tier"];
      return Value(chosen ? kCream : deep_color());
    });
    array_push(
        buttons,
        struct_create({{"size", array_of({0, 0})},
                       {"padding", 10},
                       {"properties", struct_create({{"tier", t}})},
                       {"renderers", array_of({background_renderer(fill, deep_color()),
                                               struct_create({{"sprite", tier_get_icon(t)}})})},
                       {"animators", array_of({variable_clone(ANIM_BUTTON_BOUNCE)})},
                       {"interactive", true},
                       {"on_click", function_value([](const Value& self, Args) {
                          tl_play_animator(self["id"]);
                          sonavel_play("sfx_ui_click");
                          CUSTOM_MATCHUP.set("tier", self["properties"]["tier"]);
                          return Value();
                        })}}));
  }
  return struct_create({{"size", array_of({1, 100})},
                        {"padding", 10},
                        {"renderers", array_of({background_renderer(panel_color())})},
                        {"cells_gap", 10},
                        {"cells", buttons}});
}

// --- Reset, fight, import and export ------------------------------------------------------------

Value button_custom_matchup_reset() {
  // Acts at once, without the confirmation dialog that import goes through.
  return editor_button("Reset Button", "Reset", "sfx_ui_click", action(&reset_action));
}

Value button_custom_matchup_fight() {
  return editor_button("Fight Button", "FIGHT!", "sfx_ui_open", action(&custom_matchup_begin));
}

Value button_custom_matchup_export() {
  return editor_button("Export Button", "Export", "sfx_ui_open", action(&export_action));
}

Value button_custom_matchup_import() {
  return editor_button("Import Button", "Import", "sfx_ui_open", action(&import_action));
}

bool custom_matchup_import() {
  // Text that does not parse holds no battle. (The safe parser would hand back an empty record,
  // which would reset the editor's battle instead of refusing the text.)
  Value parsed;
  // Doubles as the parse flag. Clipboard text such as "hello" throws, the reason is filled in, and
  // the test below then skips custom_matchup_parse, which never sees an unset value.
  std::string refusal;
  try {
    parsed = json_parse(clipboard_get_text());
  } catch (const std::exception&) {
    refusal = "it is not JSON";
  }
  if (refusal.empty() && custom_matchup_parse(parsed, &refusal)) {
    // In any other room the import still succeeds, but nothing is saved or restarted here.
    if (room() == room_get_index("rm_custom_matchup")) {
      custom_matchup_save();
      room_restart();
    }
    return true;
  }
  // The detailed reason goes to the log only; the player gets one fixed message whatever the
  // cause.
  echo("custom_matchup_import: refused the clipboard text:", Value(refusal));
  skd_infostream_spawn("Incorrect format for parsing Custom Matchup data.");
  return false;
}

}  // namespace skirmada
