/*
 * Builds the screen on which the player picks one dude type to recruit for free. The offered types
 * are chosen first, and each one then yields a card and a recruit button that go into two parallel
 * rows in the same order. Cards and buttons are only descriptions until the spawn function passes
 * the whole tree to tl_parse. A press on a button creates the dude, lets the rest of the game
 * react to the recruit and then advances the reward chain, so the order inside that action
 * matters.
 */
#include "src/screens/victory_recruitment.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/graphics/resolution.h"
#include "src/ranch/flyers.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/screens/dude_type_tally.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/reward_panel_placement.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/summary_frame.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

// The one id under which the screen is registered, looked up, destroyed and kept in view; these
// uses have to agree, or a standing screen would not be found and replaced.
constexpr const char* kScreen = "victory_recruitment_ui";

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The first colour in the dark interface, the second otherwise.
double pick(double dark_colour, double light_colour) { return dark() ? dark_colour : light_colour; }

// The card's sprite: a disc behind the type's sprite, fitted into 90% of the canvas and bobbing.
Value draw_sprite(const Value& fields, Args args) {
  // Draws nothing unless the first argument is a frame whose visual has both an edge and a canvas
  // box, so the box fields below can be read without further checks.
  Trellane* frame = args.size() > 0 ? struct_cast<Trellane>(args[0]) : nullptr;
  TrellaneVisual* visual = frame ? struct_cast<TrellaneVisual>(frame->visual) : nullptr;
  if (!visual) return undefined;
  const TrellaneBox* edge = struct_cast<TrellaneBox>(visual->edge);
  const TrellaneBox* canvas = struct_cast<TrellaneBox>(visual->canvas);
  if (!edge || !canvas) return undefined;
  draw_set_colour(pick(0x040404, 0x00004A));
  // The disc is measured on the edge box and the sprite on the canvas box. An edge 200 high gives
  // a radius of 70, so a disc 140 across.
  draw_circle(edge->xcenter.number(), edge->ycenter.number(), 0.35 * edge->height.number(), false);
  // White again, so that the disc's dark colour does not carry over into what is drawn next.
  draw_set_colour(16777215);
  dude_sprite_draw_to_fit(fields.get("dude_type"), 0, canvas->xcenter.number(),
                          canvas->ycenter.number(), 0.9 * canvas->width.number(),
                          0.9 * canvas->height.number(), fields.get("timer_offset").number(),
                          fields.get("dude_xscale").number());
  return undefined;
}

// An undefined frame passes straight through, which lets the caller leave out parts that a type
// does not have. Anchor and origin share one pair, so a corner of the frame sits on the same
// corner of its parent: 0, 0 is top left and 1, 1 bottom right.
Value attachment(const Value& frame, double x, double y) {
  if (frame.is_undefined()) return undefined;
  return struct_create(
      {{"template", frame}, {"anchor", array_of({x, y})}, {"origin", array_of({x, y})}});
}

// The offered types: the last posted flyer on a flyer round, else the round's pre-rolled
// recruits, rolled into the rewards now when there are none.
Value recruit_options(bool& single) {
  // The flag goes back to the caller, which picks the header text by it. It reflects the flyer
  // round itself and stays true when the pool stands in for a missing flyer.
  single = round_has_flyer();
  if (single) {
    const Value options = array_create(0);
    if (array_length(FLYERS_POSTED) > 0) {
      // The newest flyer is the last entry: with three posted, index 2 is taken.
      array_push(options, FLYERS_POSTED.at(static_cast<int64_t>(array_length(FLYERS_POSTED)) - 1));
    } else {
      // The flyer step posts before this one; without a posted flyer the pool stands in.
      array_push(options, get_recruitable_dude_types(WEEK).at(0));
    }
    return options;
  }
  // The rewards may be no struct, lack the key or hold something other than an array there; the
  // tests run in that order, so struct_exists and struct_get are reached only with a struct.
  const bool held = ROUND_END_REWARDS.is_struct_value() &&
                    struct_exists(ROUND_END_REWARDS, "zuvov") &&
                    struct_get(ROUND_END_REWARDS, "zuvov").is_array();
  // Arrays are shared by reference. If the rewards hold an empty list, the picks pushed below land
  // in that list and are found again on a later call; if they hold no list, the picks live only in
  // the array returned here.
  Value options = held ? struct_get(ROUND_END_REWARDS, "zuvov") : array_create(0);
  if (array_empty(options)) {
    const Value pool = get_recruitable_dude_types(WEEK);
    // Caps the roll by the pool: five types give two picks, one type gives one, and an empty pool
    // leaves the options empty.
    const double picks = std::min(2.0, array_length(pool));
    for (double i = 0; i < picks; ++i) {
      const Value pick_id = array_get_random(pool);
      array_push(options, pick_id);
      // Taking the pick out of the pool keeps the second draw from offering the same type again.
      array_delete_element(pool, pick_id);
    }
  }
  return options;
}

}  // namespace

// Returns a description only: nothing is registered or recruited here, so a caller may build as
// many cards as it likes and place them in its own tree. Random values are drawn while building,
// so two cards of the same type can differ in facing, bob and bounce.
Value victory_ui_recruitable_dude_frame(const Value& dude_type_id) {
  const Value name_box = struct_create(
      {{"size", array_of({-1, -1})},
       {"size_max", array_of({0.9, infinity})},
       {"padding", array_of({30, 10})},
       {"priority", 1},
       {"renderers", array_of({background_renderer(pick(0x272727, 0x280D9D)),
                               struct_create({{"text", dude_type_get_name(dude_type_id)},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                              {"color", 0xD3E9F8}})})}});
  const Value name = struct_create(
      {{"name", "Name and Filigree"},
       {"size", array_of({1, -1})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells_alignment", array_of({1, 1})},
       {"attachments", array_of({struct_create({{"template", horizontal_filigree_frame(
                                                                 1, pick(0x171717, 0x070079))}})})},
       {"cells", array_of({name_box})}});

  // Facing, then the bob phase, then the bounce length: drawn as the card is built.
  const double xscale = irandom(1) == 0 ? -1 : 1;
  // A phase of its own for each card, so that cards standing side by side do not bob in step.
  const double timer_offset = random(20);
  // The draw function captures this struct and reads from it alone. The same values also stand on
  // the renderer below, but changing them there would not change what is drawn.
  const Value fields = struct_create(
      {{"dude_type", dude_type_id}, {"dude_xscale", xscale}, {"timer_offset", timer_offset}});
  Value sprite_renderer = struct_create({{"type", "custom"},
                                         {"dude_type", dude_type_id},
                                         {"dude_xscale", xscale},
                                         {"timer_offset", timer_offset}});
  sprite_renderer.set("draw", function_value([fields](const Value&, Args args) {
                        return draw_sprite(fields, args);
                      }));
  const Value attachments = array_create(0);
  // Parts that came back undefined are dropped here, so the attachments list holds real entries
  // only. The badge goes to the bottom left, the tags to the bottom right and the tally to the top
  // left.
  for (const Value& a :
       {attachment(collectibles_item_status_frame(dude_type_id, undefined, TIER), 0, 1),
        attachment(dude_type_tags_frame(dude_type_id, undefined, pick(0x040404, 0x00004A)), 1, 1),
        attachment(dude_type_tally_frame(dude_type_id), 0, 0)}) {
    if (!a.is_undefined()) array_push(attachments, a);
  }
  // Pushed as it comes, without the anchor and origin that attachment() adds, because this
  // helper's result serves as a complete attachment entry.
  const Value equipment = dude_summary_equipment_frame(dude_type_id);
  if (!equipment.is_undefined()) array_push(attachments, equipment);
  // The height is computed once from the safe height, so 1000 pixels give a sprite box 300 high; a
  // card already built does not follow a later change of that value.
  const Value sprite = struct_create(
      {{"name", "Dude Sprite"},
       {"size", array_of({1, 0.3 * real(RESOLUTION_SAFE_HEIGHT)})},
       {"priority", 1},
       {"padding", 20},
       {"renderers", array_of({background_renderer(pick(0x171717, 0x070079)), sprite_renderer})},
       {"attachments", attachments}});

  const Value stats = struct_create(
      {{"size", array_of({1, -1})},
       {"cells_alignment", array_of({1, 1})},
       {"attachments", array_of({struct_create(
                           {{"template", horizontal_filigree_frame(1, pick(0x171717, 0x070079))},
                            {"priority", -1}})})},
       {"cells", array_of({dude_roster_stats_frame(dude_type_id, -1)})}});

  // A slightly different length for each card, between 0.6 and 0.8 seconds, so that neighbouring
  // cards do not settle at the same instant. It is drawn after the facing and the phase, and
  // moving it would change which random number each of them receives.
  const double bounce = random_range(0.6, 0.8);
  return struct_create(
      {{"size", array_of({FLYER_WIDTH, -1})},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"renderers",
        array_of({background_renderer(pick(0x272727, 0x280D9D), pick(0x040404, 0x00004A))})},
       {"animators", array_of({struct_create({{"id", "reroll_bounce"},
                                              {"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"seconds", bounce}})})},
       {"padding", 20},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells", array_of({name, sprite, stats, synergies_frame(dude_type_get(dude_type_id))})}});
}

// The action captures the type id by value, so each button keeps its own type after the spawn loop
// has moved on. The steps run from the new dude outwards: create it, announce it, recompute stats,
// leave the screen.
Value button_recruit_dude(const Value& dude_type_id) {
  const Value action = function_value([dude_type_id](const Value&, Args) -> Value {
    // Comes first so that the recruit callbacks and the stat recalculation below already find the
    // new dude.
    dude_generate(dude_type_id, undefined);
    const Value type = dude_type_get(dude_type_id);
    // Only the sound depends on the type lookup; the recruit goes on without it.
    if (type.is_struct_value()) sonavel_play(type.get("recruit_sound"));
    gameplay_callback_recruit_emit(dude_type_id);
    // After the callbacks, so that anything they changed is included in the new stats.
    zuvov_recalculate_stats();
    // Last, because it moves on to the next step of the chain, which should start with the recruit
    // complete.
    victory_ui_advance();
    return undefined;
  });
  const Value button = struct_create(
      {{"name", "Button"},
       {"priority", 1},
       {"size", array_of({-1, -1})},
       {"padding", array_of({60, 20})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"text", Value(loctext("button_recruit_dude"))},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE},
                                              {"color", pick(0x040404, 0x00004A)},
                                              {"alignment", array_of({1, 1})}})})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"dude_type_id", dude_type_id}})},
                                 {"action", action}})}});
  // As wide as a card. Both rows use the same gap, so each button stands under the card of its
  // type.
  return struct_create(
      {{"name", "Dude Recruit Button Container"},
       {"size", array_of({FLYER_WIDTH, -1})},
       {"attachments", array_of({struct_create({{"template", horizontal_filigree_frame(
                                                                 1, pick(0x272727, 0x280D9D))}})})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({button})}});
}

// Clears away the victory screen, settles the offer, builds one card and one button for each
// offered type and registers the result. No dude is recruited here. Calling it while the screen
// stands rebuilds it, with new random values on the cards.
void victory_recruitment_ui_spawn() {
  tl_destroy("victory_ui");
  // Opened again over a screen still standing (two battles without a room end between): the
  // new one replaces it.
  if (tl_exists(kScreen)) tl_destroy(kScreen);
  bool single = false;
  const Value options = recruit_options(single);
  const Value cards = array_create(0);
  const Value buttons = array_create(0);
  // Card and button are pushed together, which keeps the two rows equal in length and order; the
  // position in the row is what ties a button to its card for the player.
  for (const Value& id : array_items(options)) {
    array_push(cards, victory_ui_recruitable_dude_frame(id));
    array_push(buttons, button_recruit_dude(id));
  }
  const Value header =
      Value(loctext(single ? "dude_recruitment_single" : "dude_recruitment_multiple"));
  // One recipe for both rows: the shared gap and alignment are what keep the buttons lined up with
  // the cards, so a change for one row should hold for the other.
  const auto row = [](const char* name, const Value& cells) {
    return struct_create({{"name", name},
                          {"size", array_of({-1, -1})},
                          {"cells_type", "row"},
                          {"cells_gap", 40},
                          {"cells_alignment", array_of({1, 0})},
                          {"cells", cells}});
  };
  // The tree is complete when it is handed over, so the rows need no later pushes. Its position is
  // computed from the screen centre once, at this point.
  tl_parse(struct_create(
      {{"id", kScreen},
       {"name", "Dude Recruitment Container"},
       {"priority", 10},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({-1, -1})},
       {"padding", 80},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(pick(0x414141, 0x2C00C5), 0x21A0E4)})},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.65},
                                              {"end_value", 1},
                                              {"seconds", 0.6},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"callbacks",
        array_of({struct_create({{"event", "resolution_change"},
                                 {"persistent", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    // The stored position would go stale when the resolution
                                    // changes, so the callback moves the screen to the new centre.
                                    // It is marked persistent because the resolution can change
                                    // more than once.
                                    tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
                                    return Value();
                                  })}})})},
       {"on_step", function_value([](const Value&, Args) {
          // Unlike the callback above, which waits for a resolution change, this runs as the
          // screen's step function.
          reward_panel_keep_in_view(kScreen);
          return Value();
        })},
       {"cells", array_of({header_frame(header), row("Rewards Row", cards),
                           row("Buttons Row", buttons)})}}));
}

}  // namespace skirmada
