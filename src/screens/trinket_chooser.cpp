/*
 * Builds the screen on which one of the offered trinkets is picked, and swaps its offer on a
 * reroll. _trinket_reward_cells turns the offer of a given number into card frames, and
 * buttons_for reads the trinket ids back out of those cards, so both rows keep one order.
 * trinket_chooser_ui_spawn hands everything over as one tree; after that the root and the two rows
 * are reached by their fixed ids. The reroll count lives in the root frame's properties, so a
 * newly opened chooser starts again from 0.
 */
#include "src/screens/trinket_chooser.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinket_manager.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// The spawn gives these ids to the root and the two rows, and the reroll finds them by the same
// constants; a row built under another id would no longer be refilled.
constexpr const char* kChooser = "trinket_chooser_ui";
constexpr const char* kTrinketsRow = "trinket_chooser_trinkets_row";
constexpr const char* kButtonsRow = "trinket_chooser_buttons_row";
constexpr const char* kPocketDice = "cons_pocket_dice";
// Colours are packed with red in the lowest byte: 0x21A0E4 is red 0xE4, green 0xA0, blue 0x21.
constexpr double kCream = 0xD3E9F8;
constexpr double kGold = 0x21A0E4;

double pick(double dark, double light) { return static_cast<bool>(DARK_UI_MODE) ? dark : light; }
Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

// Expects cards from trinket_tooltip_frame, which stores the trinket's id in its properties.
// Working from the cards and not from the offer means that an id skipped while the cards were
// built gets no button either.
Value buttons_for(const Value& cards) {
  const Value buttons = array_create(0);
  for (const Value& card : array_items(cards)) {
    array_push(buttons, button_choose_trinket(card["properties"]["trinket_id"]));
  }
  return buttons;
}

// Cards at scale 1 and button containers are both FLYER_WIDTH wide, and both rows take their gap
// of 30 from here, which keeps each button in line with its card. A width changed on one side only
// would break that.
Value row(const char* id, const char* name, const Value& padding, const Value& alignment,
          const Value& cells) {
  const Value r = struct_create({{"id", id},
                                 {"name", name},
                                 {"size", pair(-1, -1)},
                                 {"cells_type", "row"},
                                 {"cells_gap", 30},
                                 {"cells_alignment", alignment},
                                 {"cells", cells}});
  // With an undefined padding the key is left out of the struct, not stored as undefined.
  if (!padding.is_undefined()) r.set("padding", padding);
  return r;
}

}  // namespace

Value _trinket_reward_cells(const Value& reroll_number) {
  const double n = reroll_number.is_numeric() ? reroll_number.number() : 0;
  // The rewards may be no struct, or hold no array of trinkets; both end as an empty list, which
  // leads to a fresh offer below.
  Value pre = ROUND_END_REWARDS.is_struct_value() ? ROUND_END_REWARDS.get("trinkets") : Value();
  if (!pre.is_array()) pre = array_create(0);
  Value offer;
  // With two pre-rolled offers, numbers 0 and 1 pick them and number 2 generates one. A pre-rolled
  // offer is only read, so its number gives the same offer again, while a generated one is not
  // stored and is drawn anew on each call.
  if (array_empty(pre) || n >= array_length(pre)) {
    offer = trinkets_generate_options();
  } else {
    offer = pre.at(static_cast<int64_t>(n));
  }
  // An offer that is no array counts as empty, so the result is an array in every case and callers
  // can test it with array_empty.
  if (!offer.is_array()) offer = array_create(0);
  const Value cards = array_create(0);
  for (const Value& id : array_items(offer)) {
    // A saved offer may name a trinket this build lacks: it is left out, never bound.
    if (!id.is_string() || !struct_exists(TRINKETS, string(id))) {
      echo("Skipping an offered trinket this build lacks:", id);
      continue;
    }
    // The true asks for the collectible badge; the other arguments stay at the card's defaults,
    // among them the width that the button containers rely on.
    array_push(cards, trinket_tooltip_frame(id, undefined, undefined, undefined, true, undefined,
                                            undefined));
  }
  return cards;
}

// The handler captures nothing, so the trinket's id travels in the button's variables and is read
// back from the frame passed as the first argument. The outer container fixes the width, while the
// button inside it has its own size.
Value button_choose_trinket(const Value& trinket_id) {
  const Value button = struct_create(
      {{"name", "Choose Button"},
       {"priority", 1},
       {"size", pair(-1, -1)},
       {"padding", pair(60, 20)},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"trinket_id", trinket_id}})},
                                 {"action", function_value([](const Value&, Args args) {
                                    if (args.size() == 0) return Value();
                                    trinket_manager_spawn(
                                        args[0]["properties"]["variables"]["trinket_id"]);
                                    return Value();
                                  })}})},
       {"renderers",
        array_of({button_background_renderer(), struct_create({{"font", FONT_HEADER},
                                                               {"text", loctext("button_choose")},
                                                               {"scale", FONT_HEADER_BASE_SCALE},
                                                               {"color", pick(0x040404, 0x00004A)},
                                                               {"alignment", pair(1, 1)}})})}});
  return struct_create(
      {{"name", "Select Trinket Button Container"},
       {"size", pair(FLYER_WIDTH, -1)},
       {"cells_alignment", pair(1, 1)},
       {"attachments", array_of({struct_create({{"template", horizontal_filigree_frame(
                                                                 1, pick(0x272727, 0x280D9D))}})})},
       {"cells", array_of({button})}});
}

Value trinket_chooser_reroll_frame() {
  if (!consumable_is_owned(kPocketDice)) return undefined;
  // An offer holds up to three trinkets, so with three or fewer unworn ones a reroll could bring
  // nothing new: 3 gives undefined, 4 gives the control. The caller must leave an undefined result
  // out of its attachments.
  if (array_length(trinkets_get_available()) <= 3) return undefined;
  return struct_create({{"name", "Reroll Frame"},
                        {"size", pair(-1, -1)},
                        {"anchor", pair(1, 0)},
                        {"origin", pair(1, 0)},
                        {"attachment_box", "canvas"},
                        {"cells", array_of({consumable_usable_frame(kPocketDice)})}});
}

Value trinket_chooser_zuvov_preview_frame() {
  const double accent = pick(0x171717, 0x070079);
  const double fill = pick(0x414141, 0x2C00C5);
  // The const Value refers to a shared array, so array_push can still fill it; the finished rows
  // go into the last struct below.
  const Value rows = array_create(0);
  for (const Value& type_id : array_items(ROSTER_ORDER)) {
    if (type_id == Value("basic")) continue;
    // Each entry pairs the type's icon with its trinket's icon. Both read the roster's state while
    // they are built, so the preview shows the state at the time the chooser opened.
    array_push(rows, struct_create({{"size", pair(-1, -1)},
                                    {"padding", 10},
                                    {"renderers", array_of({background_renderer(accent)})},
                                    {"cells_gap", 10},
                                    {"cells", array_of({run_summary_dude_frame(type_id),
                                                        run_summary_trinket_frame(type_id)})}}));
  }
  const Value header = header_with_filigree_backing(loctext("trinket_manager_currently_equipped"),
                                                    1600, accent, kCream, accent, fill, 0.7);
  return struct_create(
      {{"size", pair(-1, -1)},
       {"origin", pair(0.5, 0)},
       {"anchor", pair(0.5, 1)},
       {"attachment_box", "edge"},
       {"offset", pair(0, 20)},
       {"padding", pair(30, 20)},
       {"renderers", array_of({background_renderer(fill, pick(0x040404, 0x00004A), undefined, false,
                                                   undefined)})},
       {"cells_gap", 20},
       {"cells_type", "column"},
       {"cells",
        array_of({header,
                  struct_create({{"size", pair(-1, -1)}, {"cells_gap", 30}, {"cells", rows}})})}});
}

void trinket_chooser_ui_spawn() {
  const Value cards = _trinket_reward_cells();
  sonavel_play("sfx_ui_trinket_stash");
  // Without cards there would be no choose button, and so no way to leave the screen; the reward
  // chain is moved on instead of opening it. The sound has already played by then.
  if (array_empty(cards)) {
    victory_ui_advance();
    return;
  }
  const Value buttons = buttons_for(cards);
  const Value attachments = array_create(0);
  // Either control may be undefined, so only those that exist are attached.
  for (const Value& a : {prior_scoreboard_button(), trinket_chooser_reroll_frame()}) {
    if (!a.is_undefined()) array_push(attachments, a);
  }
  const Value instruction = struct_create(
      {{"name", "Instruction text"},
       {"size", pair(-1, -1)},
       {"renderers", array_of({struct_create({{"text", loctext("trinket_stash_description")},
                                              {"font", FONT_REGULAR},
                                              {"scale", TOOLTIP_TEXT_SCALE},
                                              {"color", pick(0x040404, 0x00004A)},
                                              {"alignment", pair(1, 1)}})})}});
  const Value panel = struct_create(
      {{"size", pair(-1, -1)},
       {"padding", 80},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells_alignment", pair(1, 1)},
       {"renderers", array_of({background_renderer(pick(0x414141, 0x2C00C5), kGold, undefined,
                                                   false, undefined)})},
       {"attachments", attachments},
       {"cells",
        array_of({header_frame(loctext("trinket_stash_header")), instruction,
                  struct_create({{"name", "gap"}, {"size", 15}}),
                  row(kTrinketsRow, "Trinket Row", undefined, pair(1, 0), cards),
                  row(kButtonsRow, "Buttons Row", pair(0, pair(15, 0)), pair(1, 1), buttons)})}});
  // The position is worked out once, while the tree is built, so the resolution_change callback
  // has to centre the root again. The reroll_number of 0 stands for the offer just shown, and
  // trinket_chooser_reroll counts on from it.
  const Value root = struct_create(
      {{"id", kChooser},
       {"name", "Trinket Reward"},
       {"priority", 10},
       {"interactive", true},
       {"position", pair(GUI_XCENTER, GUI_YCENTER)},
       {"size", pair(-1, -1)},
       {"properties", struct_create({{"reroll_number", 0}})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", pair(1, 1)},
       {"animators", struct_create({{"type", "ease_out_elastic"},
                                    {"fields", "scale"},
                                    {"start_value", 0.65},
                                    {"end_value", 1},
                                    {"seconds", 0.6},
                                    {"play_immediately", POPUP_ANIMATIONS_ENABLED}})},
       {"callbacks", struct_create({{"event", "resolution_change"},
                                    {"persistent", true},
                                    {"callback", function_value([](const Value&, Args) {
                                       tl_set_position(kChooser, GUI_XCENTER, GUI_YCENTER);
                                       return Value();
                                     })}})},
       {"cells", array_of({panel, trinket_chooser_zuvov_preview_frame()})}});
  tl_parse(root, undefined);
}

void trinket_chooser_reroll() {
  if (!tl_exists(kChooser)) return;
  // The properties are the open frame's own struct, not a copy, so the set below is what the next
  // reroll reads.
  const Value properties = tl_get_frame(kChooser)["properties"];
  const Value n = properties["reroll_number"] + 1;
  properties.set("reroll_number", n);
  // The count is raised before the offer is fetched: the spawn showed offer 0, so the first reroll
  // asks for offer 1 and the second for offer 2.
  const Value cards = _trinket_reward_cells(n);
  const Value buttons = buttons_for(cards);
  // The new cards and buttons are complete before the old cells go. Both rows must be replaced
  // together, or a button would open the binding popup for a trinket that is no longer above it.
  tl_destroy_cells(kTrinketsRow);
  tl_add_cells(kTrinketsRow, cards);
  tl_destroy_cells(kButtonsRow);
  tl_add_cells(kButtonsRow, buttons);
  // This has to follow tl_add_cells, since it reaches the new cards through the tag that
  // trinket_tooltip_frame gives them and plays their animator by its id.
  tl_tag_execute("trinket_tooltip", function_value([](const Value&, Args args) {
                   if (args.size() > 0) tl_play_animator(args[0], "reroll_bounce");
                   return Value();
                 }));
}

}  // namespace skirmada
