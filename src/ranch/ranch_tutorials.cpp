/*
 * Builds three tutorial tips as nested frame structs and decides when each may appear. The two
 * dude juice tips share one builder and one pointer renderer and are attached to the screen from
 * here; the reordering tip is returned for the caller to place. Each entry point goes through its
 * refusals first and builds nothing until they have passed. The combat tip also carries the pause
 * of the battle: the battle is paused before the tip is attached and resumed by the tip's destroy
 * hook.
 */
#include "src/ranch/ranch_tutorials.h"

#include <algorithm>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/instance_parsing.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/items/consumables/dude_juice.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/ranch/promoter.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Blue is in the high byte and red in the low one: 0x21A0E4 is red 228, green 160, blue 33, which
// gives the gold.
constexpr double kTipCream = 0xD3E9F8, kTipGold = 0x21A0E4, kTipBlack = 0;

// Where the pointer of a tip starts and where it ends on the dude juice's button.
enum class PointerRoute { TopLeftToRightMiddle, BottomMiddleToTopMiddle };

// The gold line with its black rim from the tip to the dude juice's button, a dot at each end;
// nothing while the shop stands over the screen or while the button is missing.
Value pointer_draw(const Value& self, Args args) {
  if (args.empty() || tl_exists("ranch_shop_ui")) return Value();
  // Looked up on each draw rather than stored, so the line follows the button and vanishes when
  // the button's frame is gone.
  const Value target = tl_get_frame(Value(consumable_usable_frame_tlid("dude_juice")));
  if (!target.is_struct_value()) return Value();
  const Value tip = args[0]["visual"]["edge"];
  const Value button = target["visual"]["edge"];
  // The coordinates below are read from both edges, so nothing is drawn until both frames have
  // one.
  if (!tip.is_struct_value() || !button.is_struct_value()) return Value();
  // The flag comes from the struct given to the renderer in dude_juice_tip. In combat the line
  // runs from the tip's bottom middle to the button's top middle, on the ranch from the tip's top
  // left corner to the middle of the button's right side.
  const bool combat = static_cast<bool>(self["combat"]);
  const double x1 = real(combat ? tip["xcenter"] : tip["left"]);
  const double y1 = real(combat ? tip["bottom"] : tip["top"]);
  const double x2 = real(combat ? button["xcenter"] : button["right"]);
  const double y2 = real(combat ? button["top"] : button["ycenter"]);
  constexpr double r = 12, o = 5;
  // Black goes first and wider, so 5 pixels of it show on each side of the gold: 18 under 8 for
  // the line, radius 17 under 12 for the dots. Drawn the other way round, black would cover the
  // gold.
  draw_line_width_colour(x1, y1, x2, y2, 8 + 2 * o, kTipBlack, kTipBlack);
  draw_line_width_colour(x1, y1, x2, y2, 8, kTipGold, kTipGold);
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    draw_circle_colour(x, y, r + o, kTipBlack, kTipBlack, false);
    draw_circle_colour(x, y, r, kTipGold, kTipGold, false);
  }
  return Value();
}

// The frame of a dude juice tip: the juice's icon and the header over the message, on the
// tip's panel, bouncing in as popups do, with its pointer to the juice's button.
Value dude_juice_tip(const char* id, double priority, const char* header_key,
                     const char* message_key, bool combat) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double c1 = dark ? 0x272727 : 0x280D9D, c2 = dark ? 0x040404 : 0x00004A;
  const Value juice =
      struct_exists(CONSUMABLES, "dude_juice") ? struct_get(CONSUMABLES, "dude_juice") : Value();
  const double zoom = real(TOOLTIP_TEXT_SCALE) * real(ZOOMED_TOOLTIP_SCALE);
  const Value header_row = struct_create(
      {{"size", array_of({1, -1})},
       {"cells_alignment", array_of({0, 1})},
       {"cells_gap", 10},
       {"cells",
        array_of({struct_create(
                      {{"size", 120},
                       {"renderers",
                        array_of({struct_create(
                            {{"sprite", juice.is_struct_value() ? juice["icon"] : Value(-1)}})})}}),
                  struct_create(
                      {{"size", array_of({0, -1})},
                       {"renderers",
                        array_of({struct_create({{"font", FONT_HEADER},
                                                 {"scale", zoom * 1.1},
                                                 {"color", kTipCream},
                                                 {"alignment", array_of({0, 1})},
                                                 {"text", Value(loctext(header_key))}})})}})})}});
  const Value message = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(c2),
                               struct_create({{"font", FONT_HEADER},
                                              {"alignment", array_of({0, 1})},
                                              {"scale", zoom},
                                              {"color", kTipGold},
                                              {"multi_line", true},
                                              {"text", Value(loctext(message_key))}})})}});
  // The bounce scales the frame from 0.6 to 1 in half a second, and its immediate start hangs on
  // POPUP_ANIMATIONS_ENABLED. The combat flag travels in the struct passed along with
  // pointer_draw, which reads it back from self.
  return struct_create(
      {{"id", id},
       {"priority", priority},
       {"size", array_of({1200, -1})},
       {"padding", 30},
       {"animators", array_of({struct_create({{"play_immediately", POPUP_ANIMATIONS_ENABLED},
                                              {"id", "spawn_bounce"},
                                              {"type", "ease_out_elastic"},
                                              {"seconds", 0.5},
                                              {"start_value", 0.6},
                                              {"end_value", 1},
                                              {"fields", "scale"}})})},
       {"renderers",
        array_of({background_renderer(c1, c2, undefined, false, undefined),
                  ui_kit_custom_renderer(struct_create({{"combat", combat}}), pointer_draw)})},
       {"cells_gap", 10},
       {"cells_type", "column"},
       {"cells_alignment", array_of({0, 0})},
       {"cells", array_of({header_row, message})}});
}

}  // namespace

// Tests for the emergency but does not set the seen flag; the spawn function does, so a call it
// refuses leaves the tip available for a later knock-out. One dude active, 3 revivable and 3
// living enemies pass; with 2 enemies, or with no dude left active, nothing opens.
void check_spawn_emergency_dude_juice_tutorial() {
  if (static_cast<bool>(COMBAT_CONSUMABLE_TUTORIAL_SEEN)) return;
  if (NUM_REVIVABLE_ZUVOV == Value(0)) return;
  if (CONSUMABLE_COOLDOWN_TIMER > Value(0)) return;
  if (!(NUM_ZUVOV_ACTIVE == Value(1))) return;
  if (!(real(NUM_REVIVABLE_ZUVOV) >= 3)) return;
  if (!(ds_list_size(LIVING_ENEMY_INSTANCES) > 2)) return;
  if (!consumable_is_owned("dude_juice")) return;
  spawn_combat_dude_juice_tutorial_frame();
}

void spawn_combat_dude_juice_tutorial_frame() {
  // These refusals must stay ahead of pause_game: a return after it would leave the battle paused
  // with no tip whose destroy hook could resume it. A best run of 59 still gets the tip, 60 does
  // not.
  if (static_cast<bool>(PROMOTER_FIGHTING) || real(BEST_RUN) >= 60) return;
  if (!tl_exists(Value(consumable_usable_frame_tlid("dude_juice")))) return;
  pause_game();
  COMBAT_CONSUMABLE_TUTORIAL_SEEN = true;
  const Value tip = dude_juice_tip("dude_juice_combat_tutorial", 1, "dude_juice_combat_header",
                                   "dude_juice_combat_body", true);
  // The juice's button stays usable while the tip asks for it; leaving the tip resumes the
  // battle. A bolt or a meteor thrown under the tip resumes the battle as it lands; the tip
  // pauses it again as soon as the game lets it, so the fight waits for the juice and the held
  // cooldown never runs a free volley in a live fight. A fight already decided is left to its
  // ending.
  static const Value hold_cooldown_and_pause = function_value([](const Value&, Args) {
    CONSUMABLE_COOLDOWN_TIMER = 0;
    if (GAMEPLAY_STATE == Value(1) && !static_cast<bool>(KILL_SHOT)) pause_game();
    return Value();
  });
  // One function serves both hooks, so a cooldown set while the tip stands is back at 0 on the
  // next step. The hooks go on the struct before tl_attach receives it, so they are in place from
  // the start.
  struct_set(tip, "on_create", hold_cooldown_and_pause);
  struct_set(tip, "on_step", hold_cooldown_and_pause);
  // The counterpart of the pause_game calls above; without it, closing the tip would leave the
  // battle paused.
  struct_set(tip, "on_destroy", function_value([](const Value&, Args) {
               unpause_game();
               return Value();
             }));
  tl_attach("combat_ui", tip);
}

void spawn_dude_juice_tutorial() {
  if (static_cast<bool>(DUDE_JUICE_USED)) return;
  // With an empty DUDE_IDS this also stops 0 / 0 below, whose NaN is not less than 0.4 and would
  // let the tip through.
  if (NUM_REVIVABLE_ZUVOV == Value(0)) return;
  const double n = static_cast<double>(array_length(DUDE_IDS));
  // The division is in doubles: of 10 dudes, 4 revivable give 0.4 and pass, 3 give 0.3 and stop
  // here.
  if (real(NUM_REVIVABLE_ZUVOV) / n < 0.4) return;
  if (!tl_exists(Value(consumable_usable_frame_tlid("dude_juice")))) return;
  // Keeps a repeated call from stacking a second tip with the same id.
  if (tl_exists("dude_juice_tutorial_frame")) return;
  tl_attach("ranch_main_area",
            dude_juice_tip("dude_juice_tutorial_frame", -1, "dude_juice_tutorial_header",
                           "dude_juice_tutorial_message", false));
}

namespace {

bool positional(const Value& definition) {
  return definition.is_struct_value() && static_cast<bool>(definition["positional"]);
}

// One positional entry is enough, so the search stops at the first. Acquired items are looked up
// by their type, relics and trinkets each through their own getter; entries of another type are
// passed over.
bool _team_has_positional_effects() {
  for (const Value& type : array_items(ROSTER_ORDER))
    if (positional(dude_type_get(type))) return true;
  for (const Value& item : array_items(ITEM_ACQUISITION_ORDER)) {
    const Value kind = item["type"];
    if (kind == Value("relic") && positional(relic_get(item["id"]))) return true;
    if (kind == Value("trinket") && positional(trinket_get_info(item["id"]))) return true;
  }
  return false;
}

}  // namespace

// Returns the frame without attaching it; undefined tells the caller that there is no tip to show.
// The team scan comes last, so its lookups run only once the cheap tests have passed.
Value dude_reordering_tutorial_frame() {
  if (static_cast<bool>(REORDERED_ROSTER)) return undefined;
  if (!ROSTER_ORDER.is_array() || array_length(ROSTER_ORDER) < 3) return undefined;
  if (!_team_has_positional_effects()) return undefined;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double panel = dark ? 0x272727 : 0x280D9D;
  const double border = dark ? 0x040404 : 0x00004A;
  const Value header = header_with_filigree_backing(
      Value(loctext("roster_reordering_tutorial_header")), 1, 0x21A0E4, 0xD3E9F8,
      dark ? 0x171717 : 0x070079, panel, 0.6, undefined, undefined);
  const Value message = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers",
        array_of(
            {background_renderer(border),
             struct_create({{"font", FONT_HEADER},
                            {"alignment", array_of({0, 1})},
                            {"scale", TOOLTIP_TEXT_SCALE},
                            {"color", 0x21A0E4},
                            {"multi_line", true},
                            {"text", Value(loctext("roster_reordering_tutorial_message"))}})})}});
  return struct_create(
      {{"id", "dude_reordering_tutorial_frame"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(panel, border, undefined, false, undefined)})},
       {"cells_gap", 15},
       {"cells_type", "column"},
       {"cells_alignment", array_of({0, 0})},
       {"cells", array_of({header, message})}});
}

}  // namespace skirmada
