/*
 * Builds the frame definition for one run in the best runs list: a round number at each end and,
 * between them, the roster row with a panel of items beneath. The definitions carry the run in
 * their properties, and the callbacks read it back from there. Clicking the slug opens or closes
 * the items panel and the pin button together; the pin button opens a confirmation window, whose
 * confirm button toggles the pin. The panel and button are found by ids made from the run's id, so
 * those ids have to be distinct among the slugs on screen.
 */
#include "src/screens/best_runs_slug.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/screens/best_runs_colors.h"
#include "src/screens/best_runs_slug_cells.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_confirmation.h"

namespace skirmada {

using namespace engine;
using namespace best_runs_colors;

namespace {

// The roster row is 170 - 2 * 20 = 130 pixels high, so that with the body's padding above and
// below it matches the 170 of the round cells.
constexpr double kSlugHeight = 170;
constexpr double kSlugPadding = 20;

Value fn(NativeFunction f) { return function_value(std::move(f)); }

// Gives undefined for a run that is no struct or lacks the field, which lets callers nest lookups
// without testing each step.
Value run_field(const Value& run, const char* name) {
  return run.is_struct_value() && struct_exists(run, name) ? struct_get(run, name) : Value();
}

// The run's tier: its rank, 1 when it has none.
Value tier_of(const Value& run) {
  const Value rank = run_field(run, "rank");
  return rank.is_undefined() ? Value(1) : rank;
}

// A missing or non-array `items` counts as none, so the length is read only from a real array.
bool has_items(const Value& run) {
  const Value items = run_field(run, "items");
  return items.is_array() && array_length(items) > 0;
}

std::string run_id(const Value& run) { return engine::string(run_field(run, "id")); }

// Callbacks may get their frame as the first argument or only as self; this accepts both.
Value frame_arg(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// Bound to the slug; the argument is the pointer.
Value toggle_open(const Value& slug, Args) {
  const std::string id = run_id(slug["properties"]["run_info"]);
  const std::string items = id + "_items";
  // The panel's own state decides, and the pin button is set to the same value rather than
  // flipped, so the two cannot drift apart.
  const bool opening = !tl_is_active(items);
  tl_set_active(items, opening);
  tl_set_active("button_lock_" + id, opening);
  sonavel_play("sfx_ui_click");
  // Plays the slug's "bounce" animator, which brings the scale from 0.95 back to 1.
  tl_play_animator(slug["id"]);
  return undefined;
}

// The items panel's refresh: the first activation fills it. The framework also runs refresh
// callbacks when it builds a frame; the panel is inactive then, and stays empty until opened.
Value fill_items(const Value& self, Args a) {
  const Value panel = frame_arg(self, a);
  const Value id = panel["id"];
  if (!tl_is_active(id)) return undefined;
  const Value cells = tl_get_cells(id);
  // Closing only deactivates the panel and leaves its cells in place, so a later opening must stop
  // here or the items would be added twice.
  if (cells.is_array() && array_length(cells) > 0) return undefined;
  tl_add_cells(id, best_runs_slug_item_cells(panel["properties"]["run_info"]));
  return undefined;
}

// Takes the run from the confirmation window's own properties, where `ask_pin` put it, so the
// callback needs no captured state. The read has to come before the dismissal, which is made even
// when no properties are found.
Value confirm_toggle(const Value&, Args) {
  const Value properties = tl_get_frame_properties("skd_confirmation_window");
  if (properties.is_struct_value()) {
    best_run_toggle_pinned(run_field(run_field(properties, "run_info"), "id"));
  }
  skd_confirmation_dismiss();
  return undefined;
}

// The button's `variables` are read back under properties.variables; the click action and both
// renderer functions depend on this path.
Value pin_button_run(const Value& frame) { return frame["properties"]["variables"]["run"]; }

Value ask_pin(const Value& self, Args a) {
  const Value run = pin_button_run(frame_arg(self, a));
  // Looked up at the click, so the header, message and confirm label describe the change from the
  // current pin state.
  const bool pinned = best_run_is_pinned(run_field(run, "id"));
  const char* header =
      pinned ? "best_run_unlock_confirmation_header" : "best_run_lock_confirmation_header";
  const char* message =
      pinned ? "best_run_unlock_confirmation_message" : "best_run_lock_confirmation_message";
  const char* confirm =
      pinned ? "best_run_unlock_confirmation_button" : "bset_run_lock_confirmation_button";
  // The first button is given no callback, so only the second one leads to `confirm_toggle` and
  // changes the pin.
  const Value buttons =
      array_of({Value(struct_new<SKDConfirmationButton>(Value(loctext("button_nevermind")),
                                                        undefined, undefined, Value("back"))),
                Value(struct_new<SKDConfirmationButton>(Value(loctext(confirm)), undefined,
                                                        fn(&confirm_toggle)))});
  // The key "run_info" must stay the same as the one `confirm_toggle` reads from the window.
  spawn_skd_confirmation(Value(loctext(header)), Value(loctext(message)),
                         struct_create({{"run_info", run}}), buttons);
  return undefined;
}

// Starts inactive and without cells, so a list of many runs does not build every item cell up
// front. The id suffix must match the one in `toggle_open`, and `run_info` is what `fill_items`
// later builds the cells from.
Value items_panel(const Value& run) {
  return struct_create(
      {{"id", run_id(run) + "_items"},
       {"name", "Items Container"},
       {"size", array_of({1, -1})},
       {"active", false},
       {"cells_type", "column"},
       {"interactive", true},
       {"cells_gap", 10},
       {"cells_alignment", array_of({1, 0})},
       {"padding", 20},
       {"properties", struct_create({{"run_info", run}})},
       {"renderers", array_of({background_renderer(muted())})},
       {"callbacks", array_of({struct_create({{"events", array_of({"best_run_frame_open"})},
                                              {"refresh", true},
                                              {"callback", fn(&fill_items)}})})}});
}

}  // namespace

// Serves both ends of the slug: the flags add the mode icon at the top left or the lock at the top
// right. The number's colour shows the star earned by the best round, and the height comes from
// the caller so the plate can match its row.
Value best_runs_slug_round_cell(const Value& run, const Value& height, const Value& with_mode_icon,
                                const Value& with_pin_indicator) {
  const Value tier = tier_of(run);
  const Value round = run_field(run, "best_round");
  double color = kCream;
  // Gold is tested first because a round that meets both thresholds must show gold. The gold
  // threshold depends on the tier, while the silver one is the same for all runs.
  if (round >= gold_star_round(tier)) {
    color = kGold;
  } else if (round >= SILVER_STAR_ROUND) {
    color = kSilver;
  }
  const Value attachments = array_create(0);
  if (static_cast<bool>(with_mode_icon)) {
    // A run without a recorded mode is shown as classic.
    const Value mode_arg = run_field(run, "game_mode");
    const Value icon = gamemode_get_icon(mode_arg.is_undefined() ? Value("classic") : mode_arg);
    // An icon of -1 means there is no sprite to show, so no attachment is added.
    if (!(icon == Value(-1))) {
      array_push(attachments,
                 struct_create({{"attachment_box", "edge"},
                                {"offset", array_of({7, 7})},
                                {"anchor", array_of({0, 0})},
                                {"origin", array_of({0, 0})},
                                {"size", 55},
                                {"renderers", array_of({struct_create({{"sprite", icon}})})}}));
    }
  }
  if (static_cast<bool>(with_pin_indicator)) {
    // A function rather than a stored bool: the pin state is looked up each time it is called, so
    // the lock can follow a toggle made after the slug was built.
    const Value pinned = fn([](const Value& self, Args a) -> Value {
      const Value frame = frame_arg(self, a);
      return best_run_is_pinned(run_field(frame["properties"]["run_info"], "id"));
    });
    // Mirrors the mode icon: anchor and origin at the right edge with offset -7 keep the lock 7
    // pixels inside the corner. The attachment carries `run_info` itself because the function
    // above reads it from the frame it is given.
    array_push(attachments,
               struct_create({{"attachment_box", "edge"},
                              {"offset", array_of({-7, 7})},
                              {"anchor", array_of({1, 0})},
                              {"origin", array_of({1, 0})},
                              {"size", 55},
                              {"properties", struct_create({{"run_info", run}})},
                              {"renderers",
                               array_of({struct_create({{"sprite", asset_get_index("sp_lock_icon")},
                                                        {"color", themed(kGrey41, kRed)},
                                                        {"active", pinned}})})}}));
  }
  // One colour is passed as both fill and border, so the plate reads as a single block.
  const double plate = panel();
  return struct_create(
      {{"name", "Round Number"},
       {"padding", array_of({20, 20})},
       {"size", array_of({320, height})},
       {"renderers", array_of({background_renderer(plate, plate, undefined, false),
                               struct_create({{"text", Value(engine::string(round))},
                                              {"font", FONT_HEADER},
                                              {"scale", real(FONT_HEADER_BASE_SCALE) * 2},
                                              {"color", color},
                                              {"alignment", array_of({1, 1})}})})},
       {"attachments", attachments}});
}

// Attached to the slug's bottom right corner and inactive until `toggle_open` activates it, which
// finds it by this same "button_lock_" id. Clicking it only asks; the pin changes after
// confirmation.
Value best_run_pin_button(const Value& run) {
  // Computed once here and copied into the colour function, which runs after this function has
  // returned.
  const double tint = muted();
  return struct_create(
      {{"id", "button_lock_" + run_id(run)},
       {"size", 110},
       {"priority", 1},
       {"active", false},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"run", run}})},
                                 {"action", fn(&ask_pin)}})},
       {"renderers", array_of({struct_create(
                         {{"sprite", fn([](const Value& self, Args a) -> Value {
                             // The icon shows what a click would do, not the present state: a
                             // pinned run gets the unlock icon.
                             const Value run_info = pin_button_run(frame_arg(self, a));
                             return asset_get_index(best_run_is_pinned(run_field(run_info, "id"))
                                                        ? "sp_unlock_icon"
                                                        : "sp_lock_icon");
                           })},
                          {"color", fn([tint](const Value& self, Args a) -> Value {
                             return static_cast<bool>(frame_arg(self, a)["hover"]) ? kCream : tint;
                           })}})})}});
}

Value best_runs_run_slug(const Value& run) {
  const Value tier = tier_of(run);
  // The tier icon is defined once and used as the template of two attachments, 10 pixels inside
  // the left and right ends of the roster row.
  const Value emblem = struct_create(
      {{"size", 100}, {"renderers", struct_create({{"sprite", tier_get_icon(tier)}})}});
  const Value row =
      struct_create({{"name", "Main body Row"},
                     {"size", array_of({1, kSlugHeight - 2 * kSlugPadding})},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells_gap", 10},
                     {"cells", best_runs_slug_roster_cells(run)},
                     {"attachments", array_of({struct_create({{"anchor", array_of({0, 0.5})},
                                                              {"origin", array_of({0, 0.5})},
                                                              {"offset", array_of({10, 0})},
                                                              {"template", emblem}}),
                                               struct_create({{"anchor", array_of({1, 0.5})},
                                                              {"origin", array_of({1, 0.5})},
                                                              {"offset", array_of({-10, 0})},
                                                              {"template", emblem}})})}});
  // Decides two things together: whether the body gets an items panel, and whether the slug reacts
  // to clicks. Without items the panel's cell is undefined.
  const bool items = has_items(run);
  const Value body =
      struct_create({{"name", "Main Body"},
                     {"size", array_of({0, -1})},
                     {"padding", kSlugPadding},
                     {"renderers", array_of({background_renderer(screen_fill())})},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"cells", array_of({row, items ? items_panel(run) : Value()})}});
  const double slug_color = strip();
  // `run_info` in the properties is where `toggle_open` finds the run whose panel and button it
  // switches. Both round cells take kSlugHeight; the left one shows the mode icon and the right
  // one the pin indicator.
  return struct_create(
      {{"size", array_of({1, -1})},
       {"cells_type", "row"},
       {"cells_alignment", array_of({1, 0})},
       {"padding", kSlugPadding},
       {"cells_gap", 20},
       {"renderers", array_of({background_renderer(slug_color, slug_color)})},
       {"properties", struct_create({{"run_info", run}})},
       {"interactive", items},
       {"on_click", fn(&toggle_open)},
       {"animators", array_of({struct_create({{"id", "bounce"},
                                              {"type", "ease_out_elastic"},
                                              {"start_value", 0.95},
                                              {"end_value", 1},
                                              {"fields", "scale"},
                                              {"seconds", 0.35}})})},
       {"attachments", array_of({best_run_pin_button(run)})},
       {"cells", array_of({best_runs_slug_round_cell(run, kSlugHeight, true), body,
                           best_runs_slug_round_cell(run, kSlugHeight, false, true)})}});
}

}  // namespace skirmada
