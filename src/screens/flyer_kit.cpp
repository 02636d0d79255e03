/*
 * Draws a dude sprite fitted to a box and builds the frames for a type's stats, its family chips
 * and the last fight's scoreboard. The builders return definitions whose later behaviour lies in
 * callbacks, so what a callback needs is kept in the frame's properties or captured by value. The
 * stats frame starts without cells and is filled by rebuild_stats on dude_stats_update, whereas
 * the chips are complete at once and only their texts and tooltips are worked out later. The
 * scoreboard button leads to scoreboard_prior_spawn, which opens its popup itself. Background
 * colours follow DARK_UI_MODE at the moment of building.
 */
#include "src/screens/flyer_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/log/echo.h"
#include "src/ranch/flyers.h"
#include "src/ranch/matchup_frame.h"
#include "src/run/tiers.h"
#include "src/screens/dude_family_tooltip.h"
#include "src/screens/dude_roster_stats.h"
#include "src/screens/scoreboard_table.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;

// Only undefined is replaced. An explicit false or 0 passes through, which lets a caller switch
// off an option whose default is true.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// Shared by the frame's padding and by rebuild_stats, which sizes an empty panel from them: 2 * 20
// = 40 wide where the width is fitted, and 2 * 10 = 20 high.
constexpr double kStatsPaddingX = 20, kStatsPaddingY = 10;

// Throws the panel's cells away and lays out the type's shown stats again, in rows. `width` is
// the panel's declared width.
Value rebuild_stats(const Value& self, const Value& width) {
  const Value id = self["id"];
  // The old cells go before the type is checked, so a panel whose type is unknown ends up empty
  // rather than showing outdated stats.
  tl_destroy_cells(id);
  const Value properties = self["properties"];
  const Value type = properties["dude_type_id"];
  if (!dude_type_get(type).is_struct_value()) {
    echo("No dude type to show the stats of:", type);
    return undefined;
  }
  // A type with no dude in the roster shows its default values even when the caller did not ask
  // for them.
  const bool defaults =
      static_cast<bool>(properties["using_defaults"]) || roster_get_num_zuvov_of_type(type) == 0;
  std::vector<std::pair<Value, double>> kept;
  for (const Value& stat : array_items(dude_roster_stat_ids())) {
    const double v = dude_stat_get_value(type, stat, defaults);
    // A stat is left out at the value that changes nothing, which is 1 for healing_surge and 0 for
    // the others. A healing_surge of 0 is therefore shown, and one of 1 is not.
    const bool neutral =
        engine::string(stat) == "healing_surge" ? Value(v) == Value(1) : Value(v) == Value(0);
    if (!neutral) kept.emplace_back(stat, v);
  }
  // The row length depends on how many stats survived the filter, so it can be worked out only
  // after that loop.
  const int k = dude_roster_stats_row_length(static_cast<int>(kept.size()));
  const Value rows = array_create(0);
  Value row_cells;
  int counter = 0;
  for (const auto& [stat, v] : kept) {
    // A new row is opened when the counter stands at 0. With 7 stats and a row length of 3 the
    // rows hold 3, 3 and 1. The row is added to the list before it is filled, which works because
    // row_cells and the row's cells are the same array.
    if (counter == 0) {
      row_cells = array_create(0);
      array_push(rows, struct_create({{"size", array_of({-1, -1})},
                                      {"cells_gap", 10},
                                      {"cells_alignment", array_of({1, 1})},
                                      {"cells_type", "row"},
                                      {"cells", row_cells}}));
    }
    array_push(row_cells, dude_roster_stat_frame(type, stat, v, defaults));
    if (++counter == k) counter = 0;
  }
  // With no stat to show only the background and padding remain. A frame fitted to nothing
  // would keep the size it last had (its old rows' height, or none when new), so on the axes
  // fitted to the content the empty panel is as long as its padding.
  const bool empty = array_length(rows) == 0;
  // Only a width of -1 is replaced when empty: a panel declared 400 wide stays 400 and becomes 20
  // high. Once stats are shown again, the same call restores the declared width and the fitted
  // height, so an earlier empty layout leaves no trace.
  tl_set_size(id, empty && width == Value(-1) ? Value(2 * kStatsPaddingX) : width,
              empty ? Value(2 * kStatsPaddingY) : Value(-1));
  tl_add_cells(id, rows);
  return undefined;
}

// A family chip's name in the language now in force.
Value retext_family_name(const Value& self, Args) {
  // The name's renderer holds plain values instead of functions, so the font has to be set again
  // together with the text.
  Value renderer = self["renderers"].at(0);
  renderer.set("text", Value(dude_tag_get_name(self["properties"]["tag"])));
  renderer.set("font", FONT_HEADER);
  return undefined;
}

// The roster's dudes of the chip's family, read at every recalculation of the renderer.
Value family_count_text(const Value&, Args args) {
  // The frame arrives as the first argument, and its properties hold the family and the style: a
  // count of 4 reads "(4)" beside a name and "4" where names are hidden.
  const Value properties = args.size() > 0 ? args[0]["properties"] : Value();
  const std::string count = engine::string(Value(dude_tag_get_dude_count(properties["tag_id"])));
  return static_cast<bool>(properties["show_parens"]) ? Value("(" + count + ")") : Value(count);
}

// The tier comes from the chip's properties, so the tooltip matches the tier the chips were built
// for even if TIER has changed since. The chip's id is passed along to tie the tooltip to the
// chip.
Value family_chip_hover(const Value& self, Args) {
  const Value properties = self["properties"];
  mouseover_tooltip_spawn(
      dude_family_hover_tooltip(properties["tag_id"], undefined, properties["tier"]), undefined,
      self["id"]);
  return undefined;
}

// Opens the same family tooltip as hovering does, but as a popup at ZOOMED_TOOLTIP_SCALE and
// without the chip's id.
Value family_chip_click(const Value& self, Args) {
  const Value properties = self["properties"];
  popup_tooltip_spawn(
      dude_family_hover_tooltip(properties["tag_id"], ZOOMED_TOOLTIP_SCALE, properties["tier"]));
  return undefined;
}

}  // namespace

// Centres the sprite on x, y and fits it by its bounding box, so empty margins around the figure
// do not shrink it. An unknown type or a missing sprite draws nothing. The fit ignores xscale: -1
// mirrors the figure, while another magnitude stretches its width beyond the fit.
void dude_sprite_draw_to_fit(const Value& dude_type_id, const Value& image, double x, double y,
                             double width, double height, double timer_offset, double xscale) {
  const Value type = dude_type_get(dude_type_id);
  if (!type.is_struct_value()) return;
  const Value sprite = type.get("sprite");
  if (!sprite_exists(sprite)) return;
  const double l = sprite_get_bbox_left(sprite), t = sprite_get_bbox_top(sprite);
  const double r = sprite_get_bbox_right(sprite), b = sprite_get_bbox_bottom(sprite);
  const double bw = r - l, bh = b - t;
  // A box one pixel thin has no size to fit by; such a sprite is not drawn.
  if (bw <= 0 || bh <= 0) return;
  // The smaller ratio keeps the proportions and fits both axes. A box of 50 by 100 in an area of
  // 200 by 200 gives min(4, 2) = 2, so the figure is 100 by 200 before it bobs.
  const double scale = std::min(width / bw, height / bh);
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  // Without TRELLANEFRAMES the time stays at 0, and timer_offset alone decides the pose. Different
  // offsets keep several dudes from moving in step.
  const double s = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
  const double o = timer_offset;
  // Drawing places the sprite's origin, not its box centre, so the distance between them is added
  // at the drawn scale. Including xscale keeps a mirrored dude centred: with the origin at 0, cx
  // 30 and scale 2, the origin goes to x - 60, or to x + 60 when xscale is -1. The bobbing adds up
  // to 10 sprite pixels either way.
  const double dx =
      x + (sprite_get_xoffset(sprite) - cx) * scale * xscale + 10 * std::sin(0.7 * s + o) * scale;
  // A different speed and a phase shift of 20 keep the vertical motion from following the
  // horizontal one along a straight line.
  const double dy =
      y + (sprite_get_yoffset(sprite) - cy) * scale + 10 * std::sin(0.9 * s + o + 20) * scale;
  // The sprite swings up to 5 degrees either way about its origin. White at full opacity leaves
  // its own colours unchanged.
  draw_sprite_ext(sprite, image.number(), dx, dy, scale * xscale, scale, 5 * std::sin(0.3 * s + o),
                  16777215, 1);
}

// Returns undefined when no stats are recorded, in week 1, or at a point of the battle where the
// button is withheld. Callers have to test for that before attaching the result.
Value prior_scoreboard_button() {
  if (struct_get_names_list(SCOREBOARD_STATS).empty()) return undefined;
  if (WEEK == Value(1)) return undefined;
  // The state matters only inside the battle room, where 3 and 5 let the button through; in other
  // rooms it is not consulted.
  if (room() == room_battle() && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    return undefined;
  }
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // A function rather than a fixed colour, so the icon can follow the hover state of the frame
  // passed in. Called without arguments, it gives the colour used when not hovered.
  const Value icon_color = function_value([](const Value&, Args a) -> Value {
    return !a.empty() && static_cast<bool>(a[0]["hover"]) ? 13887992 : 2203876;
  });
  return struct_create(
      {{"size", 120},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, 2203876),
                               struct_create({{"sprite", asset_get_index("sp_scoreboard_prior")},
                                              {"color", icon_color}})})},
       {"origin", array_of({0, 0})},
       {"anchor", array_of({0, 0})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    scoreboard_prior_spawn();
                                    return Value();
                                  })}})}});
}

// Everything is read from the scoreboard's globals when the popup opens, so each click builds it
// anew with the counts and colour mode of that moment.
void scoreboard_prior_spawn() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // The enemy types of the last fight, the fewest first.
  const Value entries = array_create(0);
  for (const std::string& id : struct_get_names_list(SCOREBOARD_ENEMY_COUNTS)) {
    // Id and count are joined in one struct so that sorting by count keeps each number with its
    // enemy type.
    array_push(entries, struct_create({{"id", Value(id)},
                                       {"count", struct_get(SCOREBOARD_ENEMY_COUNTS, id)}}));
  }
  sort_by(entries, "count");
  const Value enemies = array_create(0);
  for (const Value& e : array_items(entries)) {
    array_push(enemies, matchup_enemy_frame(e["id"], e["count"], 1, 1));
  }
  const Value header =
      header_with_filigree_backing(Value(loctext("last_battle_header")), 1500, 2203876, 13887992,
                                   dark ? 1513239 : 458873, dark ? 4276545 : 2883781);
  // A fight with no enemy counts leaves the box as a strip as high as its padding, in its fill:
  // a frame fitted to no content at all would keep no height.
  constexpr double enemy_box_padding = 20;
  // Only the height needs this care, since the width is fixed at 1200. With no enemies it comes to
  // 2 * 20 = 40.
  const Value enemy_box_height =
      array_length(enemies) > 0 ? Value(-1) : Value(2 * enemy_box_padding);
  const Value enemy_box =
      struct_create({{"size", array_of({1200, enemy_box_height})},
                     {"padding", enemy_box_padding},
                     {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925)})},
                     {"cells_gap", 10},
                     {"cells_type", "column"},
                     {"cells", enemies}});
  popup_tooltip_spawn(struct_create(
      {{"size", array_of({-1, -1})},
       {"interactive", true},
       {"padding", 60},
       {"renderers",
        array_of({background_renderer(dark ? 4276545 : 2883781, 2203876, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells", array_of({header, enemy_box, zuvov_scoreboard_frame()})}}));
}

// The frame is returned without cells, and rebuild_stats lays them out when its refresh callback
// runs. Both the type and using_defaults sit in the properties, where that callback reads them on
// each update.
Value dude_roster_stats_frame(const Value& dude_type_id, const Value& width,
                              const Value& using_defaults) {
  // The callback captures the declared width because an empty layout may change the frame's actual
  // size, which then no longer tells what the caller asked for.
  const Value declared_width = or_default(width, 0);
  return struct_create(
      {{"size", array_of({declared_width, -1})},
       {"name", "Dude Stats Frame"},
       {"padding", array_of({kStatsPaddingX, kStatsPaddingY})},
       {"renderers",
        array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873)})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 10},
       {"cells", array_create(0)},
       {"properties", struct_create({{"dude_type_id", dude_type_id},
                                     {"using_defaults", or_default(using_defaults, false)}})},
       {"callbacks", array_of({struct_create(
                         {{"event", "dude_stats_update"},
                          {"refresh", true},
                          {"callback", function_value([declared_width](const Value& self, Args) {
                             return rebuild_stats(self, declared_width);
                           })}})})}});
}

// Builds one chip per family tag of the type, in the order of its tags. The result is undefined
// for an unknown type, which is logged, and for a type without tags, which is not, so callers must
// be ready for no frame.
Value dude_type_tags_frame(const Value& dude_type_id, const Value& scale_arg,
                           const Value& background_arg, const Value& padding_arg,
                           const Value& interactive_arg, const Value& show_names_arg,
                           const Value& show_counts_arg, const Value& tier_arg) {
  const double scale = or_default(scale_arg, 1).number();
  const Value background =
      or_default(background_arg, static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873);
  const Value padding = or_default(padding_arg, array_of({20, 10}));
  const bool interactive = static_cast<bool>(or_default(interactive_arg, true));
  const bool show_names = static_cast<bool>(or_default(show_names_arg, true));
  const bool show_counts = static_cast<bool>(or_default(show_counts_arg, true));
  // The tier is settled here and stored in each chip, where the tooltip handlers find it.
  const Value tier = or_default(tier_arg, TIER);
  const Value type = dude_type_get(dude_type_id);
  if (!type.is_struct_value()) {
    echo("No dude type to show the families of:", dude_type_id);
    return undefined;
  }
  const Value tags = type.get("tags");
  if (!tags.is_array() || array_empty(tags)) return undefined;
  const Value chips = array_create(0);
  // The loop walks a copy of the tags, so the calls made for each chip cannot disturb the
  // iteration.
  for (const Value& tag : std::vector<Value>(array_items(tags))) {
    const double count = dude_tag_get_dude_count(tag);
    // At scale 1 and a UI_SCALE_RATIO of 1 the icon measures 60 * 0.8 = 48.
    const Value icon = struct_create(
        {{"size", 60 * scale * UI_SCALE_RATIO.number() * 0.8},
         {"renderers", array_of({struct_create({{"sprite", dude_family_get_icon(tag)}})})}});
    // With names switched off this stays undefined and still takes its place among the chip's
    // cells.
    const Value name =
        show_names
            ? struct_create(
                  {{"size", array_of({-1, -1})},
                   {"properties", struct_create({{"tag", tag}})},
                   {"callbacks",
                    array_of({struct_create({{"event", "language_change"},
                                             {"persistent", true},
                                             {"callback", function_value(retext_family_name)}})})},
                   {"renderers",
                    array_of({struct_create({{"font", FONT_HEADER},
                                             {"scale", TOOLTIP_TEXT_SCALE * scale * 0.8},
                                             {"text", Value(dude_tag_get_name(tag))},
                                             {"color", kCream},
                                             {"alignment", array_of({1, 1})}})})}})
            : Value();
    // Whether a chip has a count cell is decided once, while it is built: a family with no dudes
    // at that time gets none, nor does any chip built while ensemble_mode_popup exists. The number
    // in an existing cell is still read again later.
    const bool counted =
        !(Value(count) == Value(0)) && !tl_exists("ensemble_mode_popup") && show_counts;
    const Value count_cell =
        counted
            ? struct_create(
                  {{"size", array_of({-1, -1})},
                   {"properties", struct_create({{"tag_id", tag}, {"show_parens", show_names}})},
                   {"renderers",
                    array_of({struct_create(
                        {{"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
                         {"scale", 0.8 * scale * TOOLTIP_TEXT_SCALE.number()},
                         {"text", function_value(family_count_text)},
                         {"color", 2203876},
                         {"alignment", array_of({1, 1})}})})}})
            : Value();
    // The properties set here are what the hover and click handlers read, so tag_id and tier must
    // keep these names. A chip that is not interactive gets undefined in place of both handlers.
    // The gap is rounded to a whole number: a scale of 0.8 gives 8, and one of 0.72 gives 7.2 and
    // so 7.
    array_push(chips,
               struct_create(
                   {{"size", array_of({-1, -1})},
                    {"padding", padding},
                    {"renderers", array_of({background_renderer(background)})},
                    {"properties", struct_create({{"tag_id", tag}, {"tier", tier}})},
                    {"interactive", interactive},
                    {"on_hover_start", interactive ? function_value(family_chip_hover) : Value()},
                    {"on_click", interactive ? function_value(family_chip_click) : Value()},
                    {"cells_alignment", array_of({1, 1})},
                    {"cells_gap", std::nearbyint(10 * scale)},
                    {"cells", array_of({icon, name, count_cell})}}));
  }
  return struct_create({{"size", array_of({-1, -1})}, {"cells_gap", 5}, {"cells", chips}});
}

}  // namespace skirmada
