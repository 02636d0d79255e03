/*
 * Builds the whole screen as one nested struct definition, parses it once under COLLECTIONS_UI_ID
 * and then has collections_ui_populate append sections to the registered left pane. TIER is the
 * shared state: the star bars take it when they are built, while the tier buttons compare
 * themselves with it whenever their colours are asked for. A click on another tier therefore sets
 * TIER, destroys the tree and spawns it anew instead of updating it in place. The room's instance
 * uses the same spawn and despawn pair.
 */
#include "src/meta/collection/collection_screen.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/collection/collection_layout.h"
#include "src/meta/collection/collection_palette.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/meta/collection/collection_sections.h"
#include "src/run/tier_selection.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;
using namespace collection_palette;

namespace {

Value fn(NativeFunction f) { return function_value(std::move(f)); }

// A callback takes its frame from the first argument and falls back to self when it is called
// without arguments.
Value frame_arg(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// No selected flag is stored: the tier in the button's variables is compared with TIER at every
// call.
bool is_current_tier(const Value& button) {
  return TIER == button["properties"]["variables"]["tier"];
}

Value switch_tier(const Value& self, Args a) {
  // Read before tl_destroy, because the button that carries the tier belongs to the tree destroyed
  // below.
  const Value tier = frame_arg(self, a)["properties"]["variables"]["tier"];
  // A click on the current tier ends here and leaves the standing tree as it is.
  if (TIER == tier) return undefined;
  // Has to precede the spawn, since stars_block reads TIER while building. With TIER at 1 and a
  // click on 3, the new bars are built for 3.
  tier_set(tier);
  // The new tree registers under the same id, so the old one goes first.
  tl_destroy(COLLECTIONS_UI_ID);
  collections_ui_spawn();
  return undefined;
}

// Gives the root the same size and position expressions as collections_ui_spawn, so the two places
// must change together. The hover regions are refreshed last, once the root has its new place.
Value resize(const Value&, Args) {
  tl_set_size(COLLECTIONS_UI_ID, gui_width_mod(), GUIHEIGHT);
  tl_set_position(COLLECTIONS_UI_ID, GUI_XCENTER, GUI_YCENTER);
  tl_refresh_hover_regions();
  return undefined;
}

// Builds a new struct at each call, so the two ends of the root's row do not share one definition.
Value spacer() { return struct_create({{"size", array_of({0, 1})}}); }

Value stars_block() {
  const Value cells = array_create(0);
  const Value row = collections_ui_tier_selection_row();
  // Undefined means that tiers cannot be chosen yet; the column then starts with the silver bar.
  if (!row.is_undefined()) array_push(cells, row);
  // Both star bars share the maximum collectibles_get_num_ids and differ in state, count and
  // colour. Their counts are fixed here, at build time.
  array_push(cells, collections_ui_progress_bar("silver_bar", "silver_star", TIER,
                                                loctext("collectibles_silver_label"),
                                                collectibles_get_num_silver_stars_tier(),
                                                collectibles_get_num_ids(), kSilver));
  array_push(cells, collections_ui_progress_bar(
                        "gold_bar", "gold_star", TIER, loctext("collectibles_gold_label"),
                        collectibles_get_num_gold_stars_tier(), collectibles_get_num_ids(), kGold));
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 30},
                        {"cells_type", "column"},
                        {"cells_gap", 15},
                        {"renderers", array_of({background_renderer(section())})},
                        {"cells", cells}});
}

}  // namespace

Value o_collections_register() { return object_register<o_collections>("o_collections"); }

void o_collections::on_create() {
  spawn_colorfade(c_black, 1, 0, 0.5);
  skd_cursor_spawn();
  collections_ui_spawn();
}

void o_collections::on_room_end() { collections_ui_despawn(); }

Value collections_ui_tier_button(const Value& tier) {
  // The box and text colours are functions, so hover and TIER are read when the colour is needed
  // and not when the button is built.
  const Value box = struct_create({{"corners", UI_CORNERS},
                                   {"box", "edge"},
                                   {"color", fn([](const Value& self, Args a) -> Value {
                                      const Value button = frame_arg(self, a);
                                      // Hover is tested first and wins: the current tier's button
                                      // is gold, but cream while hovered. The text colour ignores
                                      // hover and depends on the tier alone.
                                      if (static_cast<bool>(button["hover"])) return kCream;
                                      if (is_current_tier(button)) return kGold;
                                      return deep();
                                    })}});
  const Value text =
      struct_create({{"text", loctext_fill("tier_number", struct_create({{"tier_number", tier}}))},
                     {"font", FONT_HEADER},
                     {"alignment", array_of({1, 1})},
                     {"scale", real(FONT_HEADER_BASE_SCALE) * 0.7},
                     {"color", fn([](const Value& self, Args a) -> Value {
                        return is_current_tier(frame_arg(self, a)) ? deep() : section();
                      })}});
  // The tier under "variables" is what is_current_tier and switch_tier read back from the frame,
  // so the key must stay the same in all three places.
  return struct_create({{"size", array_of({0, -1})},
                        {"padding", 10},
                        {"renderers", array_of({box, text})},
                        {"format", struct_create({{"type", "button"},
                                                  {"variables", struct_create({{"tier", tier}})},
                                                  {"sound", "sfx_ui_click"},
                                                  {"action", fn(&switch_tier)}})}});
}

Value collections_ui_tier_selection_row() {
  if (!tier_selection_modal_can_spawn()) return undefined;
  const Value buttons = array_create(0);
  // Index 0 of TIER_INFO gets no button: an array of 6 entries gives buttons 1 to 5. If TIER_INFO
  // is no array, the count is 0 and the row comes out empty.
  const double tiers = TIER_INFO.is_array() ? static_cast<double>(array_length(TIER_INFO)) : 0;
  for (double tier = 1; tier < tiers; ++tier) {
    array_push(buttons, collections_ui_tier_button(tier));
  }
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({0, 10})})},
                        {"cells_gap", 20},
                        {"cells", buttons}});
}

void collections_ui_spawn() {
  collectibles_get_total_earned();
  // Runs before the two panes are defined, because they read COLLECTIONS_LEFT_PANE_WIDTH and
  // COLLECTIONS_RIGHT_PANE_WIDTH as plain values.
  collections_ui_compute_pane_widths();
  const double internal = 20 + real(COLLECTIONS_UI_INTERNAL_PADDING);
  const Value header = struct_create(
      {{"padding", array_of({0, 20})},
       {"template", header_with_filigree_backing(loctext("collectibles_my_collection_header"), 1,
                                                 kGold, kGold, section(), deep())}});
  // The id matters beyond the parse: the sections are added to this pane by
  // COLLECTIONS_UI_LEFT_PANE_ID. Only the three fixed cells are part of the definition.
  const Value left = struct_create(
      {{"id", COLLECTIONS_UI_LEFT_PANE_ID},
       {"size", array_of({COLLECTIONS_LEFT_PANE_WIDTH, 1})},
       {"padding", array_of({internal, internal})},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"selection_group", true},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"renderers", array_of({struct_create({{"box", "edge"}, {"color", deep()}})})},
       {"cells", array_of({header, collections_ui_discoveries_frame(), stars_block()})}});
  const Value right = struct_create(
      {{"id", COLLECTIONS_UI_RIGHT_PANE_ID},
       {"size", array_of({COLLECTIONS_RIGHT_PANE_WIDTH, 1})},
       {"padding", array_of({internal, internal})},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"cells_alignment", array_of({1, 0})},
       {"renderers", array_of({struct_create({{"box", "edge"}, {"color", section()}})})},
       {"cells", array_create(0)}});
  tl_parse(struct_create(
      {{"id", COLLECTIONS_UI_ID},
       {"size", array_of({gui_width_mod(), GUIHEIGHT})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"padding", 40},
       {"cells_box", "edge"},
       {"cells_gap", 60},
       {"attachments", array_of({button_skd_back()})},
       {"callbacks",
        array_of({struct_create(
            {{"event", "resolution_change"}, {"persistent", true}, {"callback", fn(&resize)}})})},
       {"renderers", array_of({struct_create({{"draw", fn([](const Value&, Args) {
                                                 // Painted by the root's own renderer, so the
                                                 // backdrop comes and goes with the tree.
                                                 draw_fullscreen_color(1, screen_fill(), true);
                                                 return Value();
                                               })}})})},
       {"cells", array_of({spacer(), left, right, spacer()})}}));
  // Must follow tl_parse: it adds cells to the left pane by id, which needs the pane to be
  // registered.
  collections_ui_populate();
}

void collections_ui_despawn() { tl_destroy(COLLECTIONS_UI_ID); }

}  // namespace skirmada
