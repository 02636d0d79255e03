/*
 * Turns one round number into the definition of its cell on the strip. run_map_cell picks the
 * sprite, tint, texts, tooltip id and tags from the run state, testing for a boss first and then
 * the rows of kKinds, and stores the outcome in the cell's `properties`. The tint function and the
 * mouse handlers capture nothing: they read those properties back when they run, so a property
 * renamed in one place must be renamed in its readers too.
 */
#include "src/run/run_map_cell.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map_hover.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// One kind of round: the test that picks it, its icon, its texts, its tooltip id and its tag.
struct RoundKind {
  // May be true for several rows on the same round; the first such row in kKinds wins, so moving a
  // row changes which icon a shared round shows.
  bool (*holds)(const Value& round);
  const char* sprite;
  const char* title_key;
  const char* description_key;
  // Selects the extra section that _run_map_hover_frame appends; "" asks for none.
  const char* tooltip_id;
  // Null when the kind's cell carries no tag. Otherwise it has to match the tag handed to
  // run_map_flash_frame, or the cell is not found.
  const char* tag;
};

// At PROMOTER_STATE 3 the test fails even on a promoter's round, and the search moves on to the
// rows below it.
bool promoter_round(const Value& r) { return round_has_promoter(r) && PROMOTER_STATE != Value(3); }
// With nothing invested the round falls through to the scavenger rows and, if those fail as well,
// is shown as an ordinary round.
bool maturing_investment(const Value& r) {
  return round_has_returning_business(r) && BUSINESS_DUDE_INVESTMENT > Value(0);
}

// After the boss, which the cell handles itself, in the order they are tried.
constexpr RoundKind kKinds[] = {
    {[](const Value& r) { return round_has_flyer(r); }, "sp_runmap_flyer", "round_type_flyer",
     "round_type_flyer_desc", "", nullptr},
    {[](const Value& r) { return round_has_free_relic(r); }, "sp_runmap_relic", "round_type_relic",
     "round_type_relic_desc", "", nullptr},
    {[](const Value& r) { return round_has_shop(r); }, "sp_runmap_merchant", "round_type_shop",
     "round_type_shop_desc", "", nullptr},
    {[](const Value& r) { return round_has_dude_trainer(r); }, "sp_runmap_trainer",
     "round_type_dude_trainer", "round_type_dude_trainer_desc", "", nullptr},
    {[](const Value& r) { return round_has_returning_trained_zuvov(r); },
     "sp_runmap_trained_return", "round_type_trained_zuvov_return",
     "round_type_trained_zuvov_return_desc", "trainer_summary", "dude_trainer_summary"},
    {[](const Value& r) { return round_has_food(r); }, "sp_runmap_food", "round_type_food_dude",
     "round_type_food_dude_desc", "food_summary", "food_summary"},
    {promoter_round, "sp_runmap_promoter", "round_type_promoter_dude",
     "round_type_promoter_dude_desc", "", nullptr},
    {[](const Value& r) { return round_has_smuggler(r); }, "sp_runmap_smuggler",
     "round_type_smuggler_dude", "round_type_smuggler_dude_desc", "", nullptr},
    {[](const Value& r) { return round_has_returning_smuggler(r); }, "sp_runmap_smuggler_return",
     "round_type_smuggler_return", "round_type_smuggler_return_desc", "smuggler_summary",
     "smuggler_summary"},
    {[](const Value& r) { return round_has_business(r); }, "sp_runmap_business",
     "round_type_business", "round_type_business_desc", "", nullptr},
    {maturing_investment, "sp_runmap_investment", "round_type_investment_matures",
     "round_type_investment_matures_desc", "investment_summary", nullptr},
    {[](const Value& r) { return round_has_scavenger(r); }, "sp_runmap_scavenger",
     "round_type_scavenger", "round_type_scavenger_desc", "", nullptr},
    {[](const Value& r) { return round_has_returning_scavenger(r); }, "sp_runmap_scavenger_return",
     "round_type_scavenger_return", "round_type_scavenger_return_desc", "scavenger_summary",
     "scavenger_summary"},
};

// The frame a renderer's function is called with: its argument, else its self.
Value called_frame(const Value& self, Args args) {
  const Value& given = arg(args, 0);
  return given.is_undefined() ? self : given;
}

// The icon's tint: while a flash lasts it falls by 3 a second of drawing, the icon cream while
// it is 1 or more and blending back to its own tint below.
Value flash_tint(const Value& self, Args args) {
  const Value properties = called_frame(self, args)["properties"];
  Value flash = properties["flash"];
  if (flash > Value(0)) {
    // The step follows elapsed time, not the number of draws: a seconds_delta of 1/60 takes off
    // 0.05. The function changes what it reads, so calling it more than once per frame would
    // shorten the flash. While TRELLANEFRAMES is null the step is 0 and the flash stands still.
    flash = flash - 3 * (TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta : Value(0));
    struct_set(properties, "flash", flash);
    // The blend amount is capped at 1, so a flash set to 3 stays fully cream for about two thirds
    // of a second; at 0.5 the icon is halfway back to its own tint.
    return merge_colour(real(properties["sprite_color"]), RUN_MAP_CREAM,
                        std::min(1.0, real(flash)));
  }
  return properties["sprite_color"];
}

// Shared by the hover and the click handler, so that both show the same content and differ in
// scale alone.
Value hover_definition(const Value& properties, const Value& scale) {
  return _run_map_hover_frame(properties["tooltip_id"], properties["round_number"],
                              properties["round_title"], properties["hover_text"],
                              properties["hover_sprite"], properties["sprite_color"], scale);
}

}  // namespace

Value run_map_cell(const Value& round_number) {
  const Value& round = round_number;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  Value fill = dark ? 1513239 : 458873, border = fill;
  Value sprite = -1, tint = 2203876;
  Value hover_text = Value(loctext("round_normal_description"));
  Value title = "", tooltip_id = "";
  bool is_boss = false;
  const Value tags = array_create(0);
  // The current round counts as coming. A past round skips the choice below and so keeps sprite
  // -1, an empty title and no tags.
  const bool coming = round >= WEEK;
  const Value winning_round = gold_star_round(TIER);

  if (coming) {
    // A boss round never reaches kKinds, so a visitor due on the same round gets neither icon nor
    // tag in this cell.
    if (round_has_boss(round)) {
      sprite = asset_get_index("sp_runmap_boss");
      tint = RUN_MAP_CREAM;
      // Only star rounds replace the hover text; an ordinary boss keeps the normal round's
      // description. Silver is tested first and would win if both stars fell on one round.
      if (round == SILVER_STAR_ROUND) {
        sprite = asset_get_index("sp_runmap_star");
        tint = 10858101;
        hover_text = Value(loctext("runmap_silver_star"));
      } else if (round == winning_round) {
        sprite = asset_get_index("sp_runmap_star");
        tint = 2203876;
        hover_text = Value(loctext("runmap_gold_star"));
      }
      title = Value(loctext("round_type_boss"));
      is_boss = true;
      tooltip_id = "boss";
    } else {
      for (const RoundKind& kind : kKinds) {
        if (!kind.holds(round)) continue;
        sprite = asset_get_index(kind.sprite);
        title = Value(loctext(kind.title_key));
        hover_text = Value(loctext(kind.description_key));
        tooltip_id = kind.tooltip_id;
        if (kind.tag) array_push(tags, kind.tag);
        break;
      }
    }
    if (round == WEEK) {
      border = RUN_MAP_CREAM;
      // Star rounds keep their star colour while they are current, so there the cream border alone
      // marks the position.
      if (round != winning_round && round != SILVER_STAR_ROUND) tint = RUN_MAP_CREAM;
    }
  } else {
    fill = border = dark ? 2565927 : 2624925;
  }

  const double big = real(RANCH_TOP_BAR_HEIGHT) - 40;
  // For example, a top bar height of 140 would make big 100 and small 59.
  const double small = engine::round(big * 0.59);
  const bool has_icon = sprite != Value(-1);
  Value size;
  if (!coming) {
    size = array_of({small, 20});
  } else if (has_icon) {
    size = array_of({big, big});
  } else {
    size = array_of({small, small});
    tint = dark ? 4276545 : 2883781;
  }

  const Value properties = struct_create({{"round_number", round},
                                          {"hover_text", hover_text},
                                          {"hover_sprite", sprite},
                                          {"round_title", title},
                                          {"is_boss", is_boss},
                                          {"tooltip_id", tooltip_id},
                                          {"flash", 0},
                                          {"sprite_color", tint}});
  // The colour is given as a function, not a fixed number, because the tint has to be worked out
  // again at each draw while a flash runs.
  const Value icon =
      has_icon ? struct_create({{"sprite", sprite}, {"color", function_value(flash_tint)}})
               : Value();
  const Value cell =
      struct_create({{"size", size},
                     {"padding", 0.1},
                     {"interactive", coming},
                     {"tags", tags},
                     {"properties", properties},
                     {"animators", array_of({struct_create({{"id", "pulse"},
                                                            {"type", "ease_out_cubic"},
                                                            {"fields", "scale"},
                                                            {"start_value", 1.3},
                                                            {"end_value", 1},
                                                            {"seconds", 0.25}})})},
                     {"renderers", array_of({background_renderer(fill, border), icon})}});
  if (coming) {
    // The scale is left undefined here, which _run_map_hover_frame turns into 1; the click handler
    // passes ZOOMED_TOOLTIP_SCALE instead.
    struct_set(cell, "on_hover_start", function_value([](const Value& self, Args) {
                 mouseover_tooltip_spawn(hover_definition(self["properties"], undefined),
                                         array_of({-1, -1}), self["id"]);
                 return Value();
               }));
    struct_set(cell, "on_click", function_value([](const Value& self, Args) {
                 popup_tooltip_spawn(hover_definition(self["properties"], ZOOMED_TOOLTIP_SCALE),
                                     array_of({-1, -1}));
                 return Value();
               }));
  }
  return cell;
}

}  // namespace skirmada
