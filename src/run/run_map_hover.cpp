/*
 * Composes the tooltip that a cell of the run map shows on hover or click. _run_map_hover_frame
 * fills in defaults, builds a header and a description, wraps them in a column, and then lets the
 * tooltip id decide which section is appended below. For a boss, append_boss_section looks up the
 * round's fight and adds its modifiers and enemies to the same column. One scale factor runs
 * through all of it, so an enlarged popup keeps its proportions.
 */
#include "src/run/run_map_hover.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/core/data/custom_sorter.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/matchup_frame.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/scavenger.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

// Replaces only undefined: an explicit "" or -1 passes through and keeps its meaning of no title,
// no text or no icon.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// The arena modifiers of the round's boss fight, then its enemy types, the fewest first.
void append_boss_section(const Value& cells, const Value& round_number, double s) {
  // The lookup takes the tier as well as the round, so the same round number may stand for
  // different fights on different tiers.
  const Value fight = boss_fight_get_for_round(round_number, TIER);
  if (!fight.is_struct_value()) return;
  for (const Value& mod : array_items(fight["arena_modifiers"])) {
    array_push(cells, arenamod_frame(mod, 1, s));
  }
  // The round's fight supplies the modifiers and an id; the enemy counts come from this second
  // lookup by that id. If it yields no struct, the modifiers already pushed stay and the enemy
  // rows are left out.
  const Value info = boss_fight_get(fight["id"]);
  if (!info.is_struct_value()) return;
  const Value enemies = info["enemies"];
  const Value entries = array_create(0);
  const Value types = struct_get_names(enemies);
  for (const Value& type : array_items(types)) {
    // The enemies struct maps a type name to a count. Each pair becomes an entry of its own
    // because the names alone could not be sorted by count: {a: 5, b: 2} turns into two entries,
    // and b is listed first.
    array_push(entries, struct_create({{"type", type},
                                       {"count", struct_get(enemies, engine::string(type))}}));
  }
  sort_by(entries, "count", true);
  for (const Value& e : array_items(entries)) {
    array_push(cells, matchup_enemy_frame(e["type"], e["count"], 1, s));
  }
}

}  // namespace

Value _run_map_hover_frame(const Value& tooltip_id, const Value& round_number,
                           const Value& round_title_arg, const Value& hover_text_arg,
                           const Value& hover_sprite_arg, const Value& sprite_color_arg,
                           const Value& scale_arg) {
  const Value round_title = or_default(round_title_arg, "");
  const Value hover_text = or_default(hover_text_arg, "");
  const Value hover_sprite = or_default(hover_sprite_arg, -1);
  const Value sprite_color = or_default(sprite_color_arg, 2203876);
  // Lengths in pixels below are multiplied by this and rounded: at 1.5 the width is 1800, the icon
  // 90 and the outer padding 30. The text scale is multiplied without rounding.
  const double s = real(or_default(scale_arg, 1));
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value text_scale = TOOLTIP_TEXT_SCALE * s;

  // An empty title would leave a dangling separator in the "round_title" pattern, so such a round
  // uses the number-only text. Round 7 with the title "Flyer" reads "Round 7: Flyer".
  const std::string title =
      round_title == Value("")
          ? loctext_fill("round_number", struct_create({{"round_number", round_number}}))
          : loctext_fill("round_title", struct_create({{"round_number", round_number},
                                                       {"round_type", round_title}}));
  // Uses the colour passed in as it is; run_map_cell hands over the plain sprite_color, so a flash
  // running on the strip does not tint this icon.
  const Value icon =
      hover_sprite == Value(-1)
          ? Value()
          : struct_create(
                {{"size", engine::round(60 * s)},
                 {"renderers",
                  array_of({struct_create({{"sprite", hover_sprite}, {"color", sprite_color}})})}});
  const Value title_row =
      struct_create({{"name", "Round Number Row"},
                     {"size", array_of({0, -1})},
                     {"renderers", array_of({struct_create({{"text", Value(title)},
                                                            {"alignment", array_of({0, 1})},
                                                            {"font", FONT_HEADER},
                                                            {"scale", text_scale},
                                                            {"color", 13887992}})})}});
  const Value header = struct_create({{"size", array_of({1, -1})},
                                      {"cells_gap", engine::round(10 * s)},
                                      {"cells", array_of({icon, title_row})}});
  const Value description =
      hover_text == Value("")
          ? Value()
          : struct_create({{"name", "Description Frame"},
                           {"size", array_of({1, -1})},
                           {"padding", array_of({engine::round(20 * s), engine::round(10 * s)})},
                           {"renderers", array_of({background_renderer(dark ? 263172 : 74),
                                                   struct_create({{"text", hover_text},
                                                                  {"alignment", array_of({0, 1})},
                                                                  {"multi_line", true},
                                                                  {"font", FONT_HEADER},
                                                                  {"scale", text_scale},
                                                                  {"color", 2203876}})})}});
  // Header and description come first in the column; whatever the tooltip id adds is pushed after
  // them and appears underneath.
  const Value cells = array_of({header, description});
  const Value tooltip = struct_create(
      {{"name", "Run Map Hover Frame"},
       {"size", array_of({engine::round(1200 * s), -1})},
       {"padding", engine::round(20 * s)},
       {"cells_gap", engine::round(10 * s)},
       {"cells_type", "column"},
       {"cells_alignment", array_of({0, 1})},
       {"renderers", array_of({background_renderer(dark ? 1513239 : 458873, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells", cells}});

  // These pushes happen after `cells` was placed in `tooltip`, so they show up only as long as
  // both refer to one array; replacing `cells` with a new array here would lose them. An id that
  // matches no branch, such as the "" of a merchant's round, leaves just the title and the
  // description.
  if (tooltip_id == Value("boss")) {
    append_boss_section(cells, round_number, s);
  } else if (tooltip_id == Value("trainer_summary")) {
    array_push(cells, dude_trainer_summary_tooltip_frame(s));
  } else if (tooltip_id == Value("investment_summary")) {
    array_push(cells, business_dude_summary_tooltip_frame(s));
  } else if (tooltip_id == Value("scavenger_summary")) {
    array_push(cells, scavenger_summary_tooltip_frame(s));
  } else if (tooltip_id == Value("smuggler_summary")) {
    array_push(cells, smuggler_summary_tooltip_frame(s));
  }
  return tooltip;
}

}  // namespace skirmada
