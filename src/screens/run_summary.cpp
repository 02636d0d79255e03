/*
 * Builds the run summary popup in two steps that must keep their order. run_summary_spawn makes
 * the skeleton, a cash panel, a centre column and a column for relic sections, and opens it;
 * run_summary_frame_populate then walks the relics and adds sections and rows to the open columns
 * by their ids. Visible relics of the run's pool go to the section of their first group, owned
 * ones outside the pool to portrait rows in the centre, and food to a row below them. An existing
 * section id marks a group as done. Colours are chosen while the frames are built.
 */
#include "src/screens/run_summary.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/text.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/struct_fields.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/resolution.h"
#include "src/graphics/sprite_drawing.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_offers.h"
#include "src/meta/collectibles.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/ranch_hud.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/ranch/visitor_portraits.h"
#include "src/screens/dude_family_tooltip.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/summary_frame.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/ui/ingame_settings_ui.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The dark interface's value comes first, the light one's second. Colours keep red in the low
// byte, so 0x2C00C5 is RGB (197, 0, 44).
double pick(double dark_value, double light_value) { return dark() ? dark_value : light_value; }
Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

// The two rows of items outside the relic sections share one shape: a padded strip holding an
// inner strip of the portrait (up to two items) and the items.
void add_center_row(const Value& width, const Value& portrait, const Value& items) {
  // One or two items leave room in a strip three icons wide, and the portrait takes a place there;
  // from three items on the portrait is dropped. The cell list then still begins with an undefined
  // entry, so item i stands at index i + 1 in both cases.
  const Value portrait_cell =
      array_length(items) <= 2
          ? struct_create({{"size", RUN_SUMMARY_ICON_SIZE},
                           {"renderers", array_of({struct_create({{"sprite", portrait}})})}})
          : Value();
  const Value inner_cells = array_of({portrait_cell});
  for (size_t i = 0; i < array_length(items); ++i) array_push(inner_cells, items.at(i));
  const Value inner =
      struct_create({{"size", pair(0, -1)},
                     {"padding", RUN_SUMMARY_GAP},
                     {"cells_gap", RUN_SUMMARY_GAP},
                     {"cells_alignment", pair(0, 1)},
                     {"renderers", array_of({background_renderer(pick(0x171717, 0x070079))})},
                     {"cells", inner_cells}});
  const Value row =
      struct_create({{"size", pair(width, -1)},
                     {"cells_type", "row"},
                     {"padding", RUN_SUMMARY_SECTION_PADDING},
                     {"cells_gap", RUN_SUMMARY_GAP},
                     {"cells_alignment", pair(1, 1)},
                     {"renderers", array_of({background_renderer(pick(0x272727, 0x280D9D))})},
                     {"cells", array_of({inner})}});
  // Appends below what the centre column already holds, so the order of the calls is the order on
  // screen: the universal sections' holder, the promoter's relics, the other relics, then the
  // food.
  tl_add_cell("run_summary_center", row);
}

// Carries no request to play at once; the food frame's click handler starts it by the frame's id.
// The frame then drops to 0.9 of its size and springs back to 1.
Value click_animator() {
  return struct_create({{"type", "ease_out_elastic"},
                        {"start_value", 0.9},
                        {"end_value", 1},
                        {"seconds", 0.5},
                        {"fields", "scale"}});
}

// Draw function of the custom renderer that run_summary_relic_frame gives to an undiscovered
// relic. The icon comes from that renderer's own struct, the position and width from the canvas of
// the frame being drawn; without arguments there is no canvas and nothing is drawn.
Value undiscovered_icon_draw(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value canvas = args[0]["visual"]["canvas"];
  // The mode is asked for at each draw, so this shader follows a switch of the interface while the
  // popup is open, unlike the background colours fixed at building.
  shader_set(dark() ? sh_undiscovered_dark : sh_undiscovered_light);
  draw_sprite_pixels(self["relic_icon"], 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, 16777215, 1);
  // The shader stays set until it is reset; without this line whatever is drawn next would pass
  // through it too.
  shader_reset();
  return Value();
}

// The popup's fixed parts around its body: its padding above and below, the gap under the
// title, and the title's line of text; the rest of the screen, less a margin at both edges, is
// the body's.
constexpr double kPopupPadding = 50;
// A share of the GUI height, taken once at the top and once at the bottom: at a height of 1080 the
// two margins use 86.4.
constexpr double kScreenMargin = 0.04;

// Subtracts the margins, three paddings (above the title, under it, below the body) and the
// measured title from the GUI height. With a height of 1080 and a title 100 tall that is 993.6 -
// 150 - 100 = 743.6.
double run_summary_body_height_max(const Value& title_text) {
  // string_height measures in the current font, so the header font is set for the measurement and
  // the former font put back, or later text would be drawn in the header font.
  const Value font = draw_get_font();
  draw_set_font(FONT_HEADER);
  const double title_height = string_height(title_text.str());
  draw_set_font(font);
  const double room = GUIHEIGHT * (1 - 2 * kScreenMargin) - 3 * kPopupPadding - title_height;
  // On a very low screen the room can shrink to nothing or below zero; the body then still gets
  // the height of two icons.
  return std::max(room, real(RUN_SUMMARY_ICON_SIZE) * 2);
}

// The handler captures nothing and finds its family in the frame's properties, where
// run_summary_group_frame put it. That key must keep the same name in both places.
Value family_header_click(const Value& self, Args) {
  sonavel_play("sfx_ui_click");
  popup_tooltip_spawn(
      dude_family_hover_tooltip(self["properties"]["family"], ZOOMED_TOOLTIP_SCALE));
  return Value();
}

}  // namespace

Value relic_summary_button() {
  // Before the first flyer is posted there is no button at all: the caller receives undefined and
  // has to cope with it.
  if (array_empty(FLYERS_POSTED)) return undefined;
  // A function stands in for the colour so that the icon can follow the pointer; called without
  // arguments it gives the plain gold.
  const Value icon_color = function_value([](const Value&, Args a) -> Value {
    return !a.empty() && static_cast<bool>(a[0]["hover"]) ? UI_HIGHLIGHT_COLOR : UI_GOLD_COLOR;
  });
  return struct_create(
      {{"id", "relic_summary_button"},
       {"size", pair(-1, RANCH_TOP_BAR_HEIGHT)},
       {"padding", 0.1},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    run_summary_spawn();
                                    return Value();
                                  })}})},
       {"renderers", array_of({background_renderer(pick(0x414141, 0x2C00C5), UI_GOLD_COLOR),
                               struct_create({{"sprite", asset_get_index("sp_ui_menu")},
                                              {"color", icon_color}})})}});
}

void run_summary_spawn() {
  const double columns = 8;
  // Wide enough for eight icons with a gap on both sides of each, which makes nine gaps, plus the
  // section padding left and right. With icons of 64, gaps of 8 and a padding of 16 that is 72 +
  // 512 + 32 = 616.
  const Value cash_width = RUN_SUMMARY_GAP * (columns + 1) + RUN_SUMMARY_ICON_SIZE * columns +
                           RUN_SUMMARY_SECTION_PADDING * 2;
  const Value round_header = header_with_filigree_backing(
      loctext_fill("round_number", struct_create({{"round_number", WEEK}})), 1.0, UI_GOLD_COLOR,
      UI_HIGHLIGHT_COLOR, pick(0x040404, 0x00004A), pick(0x171717, 0x070079), 0.85);
  const Value cash_cells = array_of({round_header});
  // The rows are collected in cash_cells, which is passed in for that purpose, so earnings come
  // under the round header and spending under the earnings. Both calls must come before the panel
  // is put together.
  _get_run_stat_rows_recursive("total_earnings", 1.1, cash_cells);
  _get_run_stat_rows_recursive("money_spent", 1.1, cash_cells);
  const Value cash_summary =
      struct_create({{"name", "Cash Summary"},
                     {"size", pair(cash_width, -1)},
                     {"padding", RUN_SUMMARY_GAP * 3},
                     {"cells_type", "column"},
                     {"cells_gap", 10},
                     {"renderers", array_of({background_renderer(pick(0x171717, 0x070079))})},
                     {"cells", cash_cells}});

  // The ids of this frame, the centre and the zuvov column are the addresses that
  // run_summary_spawn_section and add_center_row pass to tl_add_cell. Renaming one here means
  // renaming it there, or its sections have no place to go.
  const Value universal = struct_create({{"id", "run_summary_universal"}, {"size", pair(-1, -1)}});
  const Value center = struct_create({{"id", "run_summary_center"},
                                      {"size", pair(-1, -1)},
                                      {"cells_type", "column"},
                                      {"cells_alignment", pair(1, 0)},
                                      {"cells_gap", RUN_SUMMARY_SECTION_PADDING},
                                      {"cells", array_of({universal})}});
  const Value zuvov = struct_create({{"id", "run_summary_zuvov"},
                                     {"size", pair(-1, -1)},
                                     {"cells_type", "column"},
                                     {"cells_gap", RUN_SUMMARY_SECTION_PADDING}});
  // The same text goes into the title and into the height measurement below; a different text in
  // one of them would make the body's limit wrong.
  const Value title_text = Value(loctext("run_summary_header"));
  const Value title =
      header_with_filigree_backing(title_text, 2400, pick(0x171717, 0x070079), UI_HIGHLIGHT_COLOR,
                                   pick(0x171717, 0x070079), pick(0x414141, 0x2C00C5));
  const Value body = struct_create({{"name", "Body"},
                                    {"size", pair(-1, -1)},
                                    {"cells_alignment", pair(1, 0)},
                                    {"cells_gap", RUN_SUMMARY_SECTION_PADDING},
                                    {"cells", array_of({cash_summary, center, zuvov})}});
  // A late run holds more sections than the screen is tall: the body sits in a column no taller
  // than what the screen leaves beside the title and the popup's paddings, which scrolls it
  // (wheel, drag) inside its own surface. The scroller is the column's, as a frame scrolls its
  // cells along its own line only, so every later layout of the popup keeps the body where the
  // player scrolled it.
  const Value body_view = struct_create(
      {{"name", "Body View"},
       {"size", pair(-1, -1)},
       {"size_max",
        pair(std::numeric_limits<double>::infinity(), run_summary_body_height_max(title_text))},
       {"surface", true},
       {"scroller",
        struct_create({{"mousewheel_distance", pair(0, get_vertical_mousewheel_distance())}})},
       {"cells_type", "column"},
       {"cells_alignment", pair(1, 0)},
       {"cells", array_of({body})}});
  // The padding and the gap of 50 are the figures that kPopupPadding stands for in
  // run_summary_body_height_max. Change them together, or the popup outgrows the screen or leaves
  // room unused.
  const Value root = struct_create(
      {{"id", "run_summary_ui"},
       {"size", pair(-1, -1)},
       {"padding", 50},
       {"cells_gap", 50},
       {"cells_type", "column"},
       {"cells_alignment", pair(1, 1)},
       {"renderers", array_of({background_renderer(pick(0x414141, 0x2C00C5),
                                                   pick(0x040404, 0x00004A), undefined, false)})},
       {"attachments", array_of({prior_scoreboard_button(), button_ingame_audio_settings()})},
       {"cells", array_of({title, body_view})}});
  popup_tooltip_spawn(root);
  // Has to follow the spawn: the sections are added to frames looked up by id, and those exist
  // once the popup is open.
  run_summary_frame_populate();
}

// Sorts the relics in one pass over RELIC_IDS. A hidden relic is skipped, one in the run's pool
// leads to its group's section, and one outside the pool is listed when owned. A relic that is
// neither in the pool nor owned does not start a section or enter a row.
void run_summary_frame_populate() {
  const Value promoter = array_create(0), others = array_create(0);
  for (size_t i = 0; i < array_length(RELIC_IDS); ++i) {
    const Value id = RELIC_IDS.at(i);
    const Value info = relic_get(id);
    if (static_cast<bool>(info["hidden"])) continue;
    const Value groups = info["groups"];
    const bool in_pool = relic_is_in_run_pool(id);
    if (array_length(groups) > 0) {
      // The first group alone decides where a relic belongs. If that is a dude type, no section is
      // opened for it here: dude types are shown inside the section of the group that lists them
      // as children.
      const Value group = relic_group_get(groups.at(0));
      if (group["type"] != Value(RELIC_GROUP_DUDE_TYPE) && in_pool) run_summary_spawn_section(id);
    }
    // Gathered first and shown after the loop, so that each of the two kinds makes a single row
    // under one portrait, and an empty kind makes none.
    if (!in_pool && relic_owned(id)) {
      array_push(static_cast<bool>(info["promoter"]) ? promoter : others, id);
    }
  }
  if (!array_empty(promoter)) {
    run_summary_populate_wandering(
        promoter, sprite_fallback("sp_ui_promoter_portrait", ranch_scavenger_portrait()));
  }
  if (!array_empty(others)) run_summary_populate_wandering(others, ranch_smuggler_portrait());
  if (!struct_is_empty(FOOD)) run_summary_populate_food();
}

// Called once for each fitting relic but builds the whole section of the relic's first group on
// the first call. For three relics of one group the first call adds the section and the other two
// return at the tl_exists check.
void run_summary_spawn_section(const Value& relic_id) {
  const Value groups = relic_get(relic_id)["groups"];
  if (array_length(groups) == 0) return;
  const Value group_id = groups.at(0);
  const Value group = relic_group_get(group_id);
  const Value section_id = "relic_summary_group_" + engine::string(group_id);
  if (tl_exists(section_id)) return;
  const bool universal = group_id == Value("universal");
  // The universal sections stand in the centre column and are kept to three icons a row; those in
  // the zuvov column get nine.
  const Value columns = universal ? 3 : 9;
  const Value container_cells = array_of({run_summary_group_frame(group_id, columns)});
  // The group's own relics come first, then a strip for each child that is a dude type; children
  // of another type are left out. A child with no relic to show gives undefined, which still goes
  // into the list as an entry.
  const Value children = group["children"];
  for (size_t i = 0; i < array_length(children); ++i) {
    const Value child = relic_group_get(children.at(i));
    if (child["type"] == Value(RELIC_GROUP_DUDE_TYPE)) {
      array_push(container_cells, run_summary_group_frame(children.at(i), columns));
    }
  }
  const Value container = struct_create({{"id", engine::string(group_id) + "_container"},
                                         {"size", pair(-1, -1)},
                                         {"cells_type", "column"},
                                         {"cells_alignment", pair(0, 1)},
                                         {"cells_gap", RUN_SUMMARY_GAP},
                                         {"cells", container_cells}});
  const Value section =
      struct_create({{"id", section_id},
                     {"size", pair(-1, -1)},
                     {"padding", RUN_SUMMARY_SECTION_PADDING},
                     {"renderers", array_of({background_renderer(pick(0x272727, 0x280D9D))})},
                     {"cells_type", "column"},
                     {"cells_gap", RUN_SUMMARY_GAP},
                     {"cells", array_of({container})}});
  tl_add_cell(universal ? "run_summary_universal" : "run_summary_zuvov", section);
}

// Works in two passes: it picks and sorts the group's visible pool relics, then deals them out
// into rows. An undefined column count means nine, and a group with nothing to show gives
// undefined instead of an empty box.
Value run_summary_group_frame(const Value& group_id, const Value& column_count) {
  Value columns = column_count.is_undefined() ? Value(9) : column_count;
  const Value group = relic_group_get(group_id);
  // A dude type's strip is meant to stay on one row beside its dude and trinket, so the caller's
  // count is replaced by one too large to be reached in practice.
  if (struct_exists(DUDE_TYPES, engine::string(group_id))) columns = 1000;
  const Value entries = array_create(0);
  const Value relic_ids = group["relic_ids"];
  for (size_t i = 0; i < array_length(relic_ids); ++i) {
    const Value id = relic_ids.at(i);
    if (static_cast<bool>(relic_get(id)["hidden"]) || !relic_is_in_run_pool(id)) continue;
    // Owned relics sort first (0), those at the scavenger next (1), the rest last (2). The
    // scavenger test runs first, so a relic that is both owned and at the scavenger counts as 1.
    const int relic_class = relic_is_in_scavenger(id) ? 1 : relic_owned(id) ? 0 : 2;
    // The key is text, so the index is padded to three digits to keep the group's own order within
    // a class: index 12 of class 1 gives "1_012". Unpadded, "1_12" would sort before "1_2". The
    // padding is enough up to index 999.
    array_push(entries,
               struct_create({{"relic_id", id},
                              {"sort_index", std::to_string(relic_class) + "_" +
                                                 numberstring_prefix_zeroes(Value(i), 3)}}));
  }
  sort_by(entries, "sort_index");
  if (array_length(entries) == 0) return undefined;

  const Value rows = array_create(0);
  const bool family = group["type"] == Value(RELIC_GROUP_FAMILY);
  const bool dude_type = group["type"] == Value(RELIC_GROUP_DUDE_TYPE);
  Value row;
  double count = 0;
  for (size_t i = 0; i < array_length(entries); ++i) {
    // The undefined row opens the first line, a full count the following ones. Twenty relics in
    // nine columns open rows at i = 0, 9 and 18, holding 9, 9 and 2; i also ends the row's id,
    // which keeps the ids within a group distinct.
    if (row.is_undefined() || Value(count) >= columns) {
      row = struct_create({{"id", engine::string(group_id) + "_relics_row_" + std::to_string(i)},
                           {"size", pair(-1, -1)},
                           {"cells_type", "row"},
                           {"cells_alignment", pair(1, 1)},
                           {"cells_gap", RUN_SUMMARY_GAP},
                           {"cells", array_create(0)}});
      array_push(rows, row);
      count = 0;
    }
    const Value cells = row["cells"];
    // The family's icon leads the first row and is not added to count, so that row can hold ten
    // cells where the later ones hold nine.
    if (i == 0 && family) {
      // The same pair of colours as the container's background below, for fill and border alike,
      // so the icon stands without a visible box.
      const double c = pick(1513239, 458873);
      array_push(
          cells,
          struct_create({{"size", RUN_SUMMARY_ICON_SIZE},
                         {"padding", 0.1},
                         {"renderers",
                          array_of({background_renderer(c, c),
                                    struct_create({{"sprite", dude_family_get_icon(group_id)}})})},
                         {"properties", struct_create({{"family", group_id}})},
                         {"interactive", true},
                         {"on_click", function_value(family_header_click)}}));
    }
    // The dude and its trinket come before the first relic and take two places of the row, so
    // count stands at 3 once that relic is in.
    if (i == 0 && dude_type) {
      array_push(cells, run_summary_dude_frame(group_id));
      array_push(cells, run_summary_trinket_frame(group_id));
      count += 2;
    }
    array_push(cells, run_summary_relic_frame(entries.at(i)["relic_id"]));
    count += 1;
  }
  return struct_create({{"id", engine::string(group_id) + "_relics_container"},
                        {"size", pair(-1, -1)},
                        {"cells_type", "column"},
                        {"renderers", array_of({background_renderer(pick(1513239, 458873))})},
                        {"padding", RUN_SUMMARY_GAP},
                        {"cells_alignment", pair(1, 1)},
                        {"cells_gap", RUN_SUMMARY_GAP},
                        {"cells", rows}});
}

void run_summary_populate_wandering(const Value& relic_ids, const Value& portrait) {
  const Value items = array_create(0);
  for (size_t i = 0; i < array_length(relic_ids); ++i) {
    array_push(items, run_summary_relic_frame(relic_ids.at(i)));
  }
  // Room for three icons: two gaps between them and the inner strip's padding of one gap at both
  // ends make four gaps, and the outer padding is added twice. With icons of 64, gaps of 8 and a
  // padding of 16 the width is 192 + 32 + 32 = 256.
  add_center_row(RUN_SUMMARY_ICON_SIZE * 3 + RUN_SUMMARY_GAP * 4 + RUN_SUMMARY_SECTION_PADDING * 2,
                 portrait, items);
}

void run_summary_populate_food() {
  const Value items = array_create(0);
  for (size_t i = 0; i < array_length(FOOD_IDS); ++i) {
    array_push(items, run_summary_food_frame(FOOD_IDS.at(i)));
  }
  // Counts eight gaps and no section padding, so this row is as wide as the relic rows exactly
  // when the section padding equals two gaps.
  add_center_row(RUN_SUMMARY_ICON_SIZE * 3 + RUN_SUMMARY_GAP * 8,
                 assets_sprite_find("sp_ui_food_row_portrait"), items);
}

// Three things are shown independently: the background tells whether the relic is owned, the icon
// whether it has been discovered, and the badge whether the scavenger has it.
Value run_summary_relic_frame(const Value& relic_id) {
  const bool scavenger = relic_is_in_scavenger(relic_id);
  const bool owned = relic_owned(relic_id);
  const Value background =
      background_renderer(owned ? pick(4276545, 2883781) : pick(263172, 74), pick(263172, 74));
  const Value icon_sprite = relic_get_icon(relic_id);
  // Discovery is decided before ownership: a discovered relic shows its sprite, faded to 0.3 until
  // owned, while an undiscovered one goes through the shader and takes no alpha from here.
  const Value icon = collectible_is_discovered(relic_id)
                         ? struct_create({{"sprite", icon_sprite}, {"alpha", owned ? 1 : 0.3}})
                         : ui_kit_custom_renderer(struct_create({{"relic_icon", icon_sprite}}),
                                                  undiscovered_icon_draw);
  // Without the scavenger the badge is undefined, and the attachments list below then holds that
  // one undefined entry.
  const Value badge =
      scavenger
          ? struct_create({{"name", "Scavenger Icon"},
                           {"size", pair(0.5, 0.5)},
                           {"offset", pair(-5, -5)},
                           {"attachment_box", "edge"},
                           {"anchor", pair(1, 1)},
                           {"origin", pair(1, 1)},
                           {"renderers",
                            array_of({struct_create({{"sprite", ranch_scavenger_portrait()}})})}})
          : Value();
  return struct_create(
      {{"size", RUN_SUMMARY_ICON_SIZE},
       {"padding", 0.1},
       {"renderers", array_of({background, icon})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"relic_id", relic_id}})},
                                 {"action", function_value([](const Value&, Args a) {
                                    // The id travels in the format's variables because the handler
                                    // captures nothing. Discovery is asked again at the click, so
                                    // an undiscovered relic opens no summary.
                                    if (a.empty()) return Value();
                                    const Value id = a[0]["properties"]["variables"]["relic_id"];
                                    if (collectible_is_discovered(id)) summary_frame_spawn(id);
                                    return Value();
                                  })}})},
       {"attachments", array_of({badge})}});
}

// An undefined size means the summary's own icon size; a caller with another layout passes its
// own. The food struct itself is kept in the properties, from where the click handler builds the
// tooltip.
Value run_summary_food_frame(const Value& food_id, const Value& size) {
  const Value food = food_get(food_id);
  return struct_create(
      {{"size", size.is_undefined() ? RUN_SUMMARY_ICON_SIZE : size},
       {"padding", 0.1},
       {"interactive", true},
       {"properties", struct_create({{"food", food}})},
       {"animators", click_animator()},
       {"renderers", array_of({background_renderer(pick(263172, 74)),
                               struct_create({{"sprite", food_type_get_icon(food["type"])}})})},
       {"on_click", function_value([](const Value& self, Args) {
          // This frame takes clicks through on_click and has no button format to name a sound, so
          // the handler plays the sound and starts the animator itself.
          sonavel_play("sfx_ui_click");
          tl_play_animator(self["id"]);
          popup_tooltip_spawn(
              food_get_popup_tooltip_frame(self["properties"]["food"], ZOOMED_TOOLTIP_SCALE));
          return Value();
        })},
       {"attachments", array_of({_dude_type_attachment_frame(food["dude_type"])})}});
}

}  // namespace skirmada
