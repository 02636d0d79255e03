/*
 * Builds the consumable button and its parts as struct literals whose texts, colours and active
 * flags are mostly functions, so one definition follows the current counts, cooldown and restock
 * cost. The id travels with the frames: the button receives it in its format's variables and the
 * handlers read it back from properties.variables, while the attachments carry it in their own
 * properties. Events keep the buttons in step with ownership: "consumable_used" lets a button
 * remove itself, and "consumable_acquired" lets the ranch row rebuild.
 */
#include "src/items/consumables/consumable_buttons.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/core/log/echo.h"
#include "src/graphics/color_functions.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumables.h"
#include "src/items/consumables/dude_juice.h"
#include "src/ranch/ranch_shop.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/battle_roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;  // red 248, green 233, blue 211

// For the button frame only: the count and empowerment attachments hold the id one level higher,
// in properties.consumable_id.
Value frame_consumable_id(const Value& frame) {
  return frame["properties"]["variables"]["consumable_id"];
}

// The Pocket Dice while the merchant's restock is free: greyed and half transparent.
bool dice_free_restock() {
  // The same test as in consumable_button_press, so the dimmed icon and the press that only clicks
  // go together; change both at once. The cost is asked for only once the shop frame is known to
  // exist.
  return engine::room() == room_ranch() && tl_exists("ranch_shop_ui") &&
         shop_get_reroll_cost() == 0;
}

// Takes a plain function pointer, so only lambdas without captures fit. That is why the id has to
// be read from the frame's properties inside the callbacks instead of being captured.
Value fn(Value (*f)(const Value&, Args)) { return function_value(f); }

// One shared function value for the three text renderers here. They are handed a function and not
// the font itself, so FONT_OUTLINE is read at the time of the call.
const Value& outline_font() {
  static const Value f = function_value([](const Value&, Args) { return FONT_OUTLINE; });
  return f;
}

// The button's "consumable_used" callback: a button of a consumable no longer owned goes.
Value ownership_check(const Value& self, Args) {
  if (consumable_is_owned(frame_consumable_id(self))) return Value();
  echo("Consumable is not owned. Destroying frame:", self["id"]);
  // The hover card has a frame id of its own, so it is destroyed separately from the button it was
  // opened for.
  tl_destroy("mouseover_tooltip");
  tl_destroy(self["id"]);
  return Value();
}

Value hover_start(const Value& self, Args) {
  // No card opens during a drag, or while the combat interface exists but is hidden. Where there
  // is no "combat_ui" frame the pointer is null, the second test is skipped and the card still
  // opens.
  if (tl_cursor_is_dragging()) return Value();
  if (Trellane* ui = tl_frame("combat_ui"); ui && !static_cast<bool>(ui->visible)) return Value();
  mouseover_tooltip_spawn(consumable_frame(frame_consumable_id(self)), array_of({-1, -1}),
                          self["id"]);
  return Value();
}

// The number is the smaller of the dudes that can be revived and what the juice can revive. With 5
// waiting and a capacity of 3 it reads 3 in the highlight colour; with 2 waiting it reads 2 in
// grey. With none waiting the text is inactive.
Value revivable_count() {
  const Value text = fn([](const Value&, Args) {
    return Value(engine::string(
        Value(std::min(NUM_REVIVABLE_ZUVOV.number(), dude_juice_get_num_revivable_zuvov()))));
  });
  const Value active = fn([](const Value&, Args) { return Value(NUM_REVIVABLE_ZUVOV > Value(0)); });
  const Value color = fn([](const Value&, Args) {
    return Value(NUM_REVIVABLE_ZUVOV.number() >= dude_juice_get_num_revivable_zuvov() ? 16776960.0
                                                                                      : gray(200));
  });
  return struct_create(
      {{"name", "Num Revivable Zarav"},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0, 0})},
       {"size", array_of({-1, 0.4})},
       {"renderers",
        array_of({struct_create(
            {{"font", outline_font()}, {"text", text}, {"active", active}, {"color", color}})})}});
}

Value owned_count(const Value& consumable_id) {
  // A renderer function gets its frame as the first argument, unlike the event callbacks, which
  // get it as self. Without an argument the frame is undefined.
  const Value text = fn([](const Value&, Args args) {
    const Value frame = args.size() > 0 ? args[0] : Value();
    return Value(
        engine::string(Value(consumable_get_num_owned(frame["properties"]["consumable_id"]))));
  });
  return struct_create(
      {{"name", "Consumable Counter"},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"size", array_of({-1, 0.4})},
       {"properties", struct_create({{"consumable_id", consumable_id}})},
       {"renderers",
        array_of({struct_create({{"font", outline_font()}, {"text", text}, {"color", kCream}})})}});
}

// The ranch row's rebuild, on the row.
Value ranch_row_rebuild(const Value& self, Args) {
  // Looks only for owned consumables that lack a button; surplus buttons are left to
  // ownership_check. One missing button rebuilds the whole row, because adding just the new cell
  // would put it last instead of at its place in CONSUMABLE_IDS.
  bool rebuild = false;
  for (const Value& id : array_items(CONSUMABLE_IDS)) {
    if (consumable_is_owned(id) && !tl_exists(consumable_usable_frame_tlid(id))) {
      rebuild = true;
      break;
    }
  }
  if (!rebuild) return Value();
  const Value row = self["id"];
  tl_destroy_cells(row);
  // Walks a copy of the ids, so the loop does not depend on the shared array staying unchanged
  // while frames are built.
  for (const Value& id : std::vector<Value>(array_items(CONSUMABLE_IDS))) {
    if (consumable_is_owned(id)) tl_add_cell(row, consumable_usable_frame(id));
  }
  return Value();
}

}  // namespace

std::string consumable_usable_frame_tlid(const Value& consumable_id) {
  return "consumable_" + engine::string(consumable_id);
}

// With LARGE_UI_MODE at 1 this gives 187.5 in battle and 162.5 elsewhere.
double consumable_usable_frame_default_size() {
  const double base = engine::room() == room_battle() ? 150 : 130;
  return base * (1 + 0.25 * LARGE_UI_MODE.number());
}

Value consumable_usable_frame(const Value& consumable_id, const Value& size,
                              const Value& show_hover) {
  const bool dice = engine::string(consumable_id) == "cons_pocket_dice";
  const Value action = fn([](const Value&, Args args) {
    consumable_button_press(args.size() > 0 ? args[0] : Value());
    return Value();
  });
  const Value icon = struct_create({{"sprite", consumable_get_icon(consumable_id)}});
  // The Pocket Dice's icon dims for a free restock and not for the cooldown; the other icons dim
  // for the cooldown alone.
  if (dice) {
    icon.set("alpha", fn([](const Value&, Args) { return Value(dice_free_restock() ? 0.5 : 1); }));
    icon.set("color", fn([](const Value&, Args) {
               return Value(dice_free_restock() ? gray(100) : 16777215.0);
             }));
  } else {
    icon.set("alpha", fn([](const Value&, Args) {
               return Value(CONSUMABLE_COOLDOWN_TIMER > Value(0) ? 0.5 : 1);
             }));
  }
  const Value cooling =
      fn([](const Value&, Args) { return Value(CONSUMABLE_COOLDOWN_TIMER > Value(0)); });
  const Value cooldown_text = fn([](const Value&, Args) {
    // Rounded up, so 2.3 left shows 3 and the last fraction shows 1. The renderer turns inactive
    // at zero, so a 0 is not displayed.
    return Value(engine::string(Value(std::ceil(CONSUMABLE_COOLDOWN_TIMER.number()))));
  });
  const bool juice = engine::string(consumable_id) == "dude_juice";
  const Value button = struct_create(
      {{"id", consumable_usable_frame_tlid(consumable_id)},
       {"name", "Consumable Usable Frame " + consumable_get_name(consumable_id)},
       {"size", size.is_undefined() ? Value(consumable_usable_frame_default_size()) : size},
       {"padding", 0.1},
       {"interactive", true},
       {"format", struct_create({{"type", "button"},
                                 {"variables", struct_create({{"consumable_id", consumable_id}})},
                                 {"input_action", consumable_get(consumable_id)["input_id"]},
                                 {"action", action}})},
       {"callbacks", array_of({struct_create(
                         {{"event", "consumable_used"}, {"callback", fn(ownership_check)}})})},
       {"renderers", array_of({hotbar_background_renderer(), icon,
                               struct_create({{"active", cooling},
                                              {"text", cooldown_text},
                                              {"font", outline_font()},
                                              {"alignment", array_of({1, 1})}})})}});
  if (show_hover.is_undefined() || static_cast<bool>(show_hover)) {
    button.set("on_hover_start", fn(hover_start));
  }
  // The revivable count and the empowerment marker use the same corner but never meet: Dude Juice
  // gets the count and an undefined marker, the others an undefined count and the marker.
  button.set("attachments",
             array_of({juice ? revivable_count() : Value(),
                       consumable_empowered_frame(consumable_id), owned_count(consumable_id)}));
  return button;
}

// The active flag is computed once when the definition is built; after that refresh recomputes it
// on "relic_acquire", using the id kept in the marker's properties.
Value consumable_empowered_frame(const Value& consumable_id) {
  if (engine::string(consumable_id) == "dude_juice") return Value();
  const Value refresh = fn([](const Value& self, Args) {
    tl_set_active(self["id"], consumable_is_empowered(self["properties"]["consumable_id"]));
    return Value();
  });
  // Shifts the marker inwards on both axes, clear of the gold border: a border of 6 gives an
  // offset of 10.
  const Value border = UI_GOLD_BORDER_WIDTH + Value(4);
  return struct_create(
      {{"name", "Empowerment Indicator"},
       {"active", consumable_is_empowered(consumable_id)},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0, 0})},
       {"attachment_box", "edge"},
       {"size", array_of({-1, 0.3})},
       {"properties", struct_create({{"consumable_id", consumable_id}})},
       {"callbacks",
        array_of({struct_create(
            {{"event", "relic_acquire"}, {"persistent", true}, {"callback", refresh}})})},
       {"offset", array_of({border, border})},
       {"renderers",
        array_of({struct_create({{"sprite", asset_get_index("sp_consumable_empowered")}})})}});
}

Value consumable_frame(const Value& consumable_id) {
  return item_hover_frame("consumable", consumable_id, 1);
}

// Starts without cells, since ranch_row_rebuild finds the missing buttons and fills the row. The
// vertical offset is one button plus 10, so 140 for a button of 130, and is fixed when the
// definition is built.
Value consumables_ranch_row() {
  return struct_create(
      {{"id", "consumables_ranch_row"},
       {"name", "Consumables Ranch Row"},
       {"size", array_of({-1, -1})},
       {"origin", array_of({0, 0})},
       {"anchor", array_of({0, 0})},
       {"offset", array_of({0, consumable_usable_frame_default_size() + 10})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", array_create(0)},
       {"callbacks", array_of({struct_create({{"event", "consumable_acquired"},
                                              {"refresh", true},
                                              {"callback", fn(ranch_row_rebuild)}})})}});
}

}  // namespace skirmada
