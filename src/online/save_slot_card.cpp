// The card of one profile's save on the saves screen, and its three actions.

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/core/text/numberstring.h"
#include "src/core/time/duration_text.h"
#include "src/files/async_manager_load.h"
#include "src/online/o_skd_guest_save_claimer.h"
#include "src/online/save_slots.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/save_files.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_text_buttons.h"

namespace skirmada {

using namespace engine;

namespace {

// Builds the card of one profile's save and carries out what its buttons start. The two figures on
// the card come from the profile's save file; the right column then depends on whose save it is. A
// copy takes two presses: the profile id travels in the variables of the pressed button, from the
// card to the dialog's yes button, and ends up in a claimer instance. Sync Now works from the live
// play time and a shared timestamp instead of the file. Both actions can attach a takeover frame
// to "saves_manager_ui", so they belong to a screen that is already built.
constexpr double kCream = 13887992;  // 0xD3E9F8
constexpr double kGold = 2203876;    // 0x21A0E4

Value pair(double a, double b) { return array_of({a, b}); }

// A handler gets the pressed frame as its first argument or, without arguments, as self; the
// argument wins when both are there.
Value pressed(const Value& self, Args a) { return a.empty() ? self : a[0]; }

double header_scale(double f) { return real(FONT_HEADER_BASE_SCALE) * f; }

Value text_line(const char* name, const std::string& text, double scale) {
  return struct_create({{"name", name},
                        {"size", pair(1, -1)},
                        {"renderers", struct_create({{"text", text},
                                                     {"font", FONT_HEADER},
                                                     {"scale", header_scale(scale)},
                                                     {"alignment", pair(0, 1)},
                                                     {"color", kGold}})}});
}

// The mode is read when the card is built, so a card keeps its colour until the body is filled
// again.
double notice_colour() { return static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873; }

// The discovered things of tier 1 plus the silver and gold stars of every tier; entry 0 is no
// tier and is never counted.
double earned_collectibles(const Value& contents) {
  // A save without the cached counts, or with something other than an array there, counts as 0
  // earned.
  Value counts = struct_get(contents, "collectible_counts_cached");
  if (!counts.is_array()) counts = array_create(0);
  double total = 0;
  for (int64_t i = 1; i < static_cast<int64_t>(array_length(counts)); ++i) {
    const Value entry = counts.at(i);
    // Example: tier 1 with 5 discovered, 2 silver and 1 gold, and tier 2 with 7 discovered and 3
    // silver, give 5 + 2 + 1 + 3 = 11; the 7 is left out. A missing total counts as 0.
    if (i == 1) total += real(get_path_value(entry, array_of({"totals", "discovered"}), 0));
    total += real(get_path_value(entry, array_of({"totals", "silver_star"}), 0));
    total += real(get_path_value(entry, array_of({"totals", "gold_star"}), 0));
  }
  return total;
}

// Works for the card's Copy button and for the dialog's yes button alike, since both are given a
// variables struct with a tandry_id field. A new button that leads to the copy actions needs that
// field too.
Value button_id(const Value& frame) { return frame["properties"]["variables"]["tandry_id"]; }

}  // namespace

// Gets undefined only for a profile other than the current one; the current profile gets a card
// even with no file, so the screen can place it without a check. The file is read anew on each
// call.
Value _save_manager_save_slug(const Value& tandry_id) {
  const std::string id = engine::string(tandry_id);
  const bool mine = tandry_id == TANDRY_CURRENT_USER;
  const std::string path = global_save_file_location(false, tandry_id);
  if (!async_manager_file_exists(Value(path)) && !mine) {
    echo("No save data found!");
    return undefined;
  }
  Value contents = skd_json_load(path);
  // For another profile, a file that can't be used as a struct or holds no fields ends here, as
  // there would be nothing to copy from it.
  if (!mine &&
      (contents.is_undefined() || !contents.is_struct_value() || struct_is_empty(contents))) {
    echo("Save contents are empty.");
    return undefined;
  }
  // Only the current profile gets this far without a struct. The empty one makes both figures 0
  // instead of failing on the lookups.
  if (!contents.is_struct_value()) contents = struct_create();
  const Value minutes_value = struct_get(contents, "minutes_played");
  const double minutes = minutes_value.is_numeric() ? real(minutes_value) : 0;
  const double earned = earned_collectibles(contents);
  // Both figures are taken out by now, so this reference to the parsed save is dropped before the
  // card is built; nothing below may read contents.
  contents = undefined;
  // This array goes into the right section while still empty and is filled after the card is put
  // together. The pushes further down have to reach that same array, so don't replace it with a
  // new one.
  const Value controls = array_create(0);

  // The guest has no logo; a default Value takes its place in the cells, as it does for the
  // optional lines below.
  const Value logo =
      id.empty()
          ? Value()
          : struct_create(
                {{"size", 80},
                 {"renderers", struct_create({{"sprite", asset_get_index("sp_tandry_logo")}})}});
  const std::string owner = id.empty() ? loctext("rst_guest") : "@" + id;
  const Value name = struct_create({{"size", pair(0, -1)},
                                    {"renderers", struct_create({{"text", owner},
                                                                 {"font", FONT_HEADER},
                                                                 {"scale", header_scale(0.9)},
                                                                 {"alignment", pair(0, 1)},
                                                                 {"color", kCream}})}});
  const Value username = struct_create({{"name", "Username"},
                                        {"size", pair(0, -1)},
                                        {"cells_gap", 10},
                                        {"cells", array_of({logo, name})}});
  const Value collectibles =
      text_line("Collectibles",
                loctext_fill("save_manager_collectibles_earned",
                             struct_create({{"earned", numberstring_add_commas(earned)}})),
                0.7);
  // The save counts minutes and the text function takes seconds: 90 minutes are passed as 5400.
  const Value playtime = text_line(
      "Playtime",
      loctext_fill("save_manager_time_played",
                   struct_create({{"time_text", seconds_to_time_text(minutes * 60, 0, true)}})),
      0.7);
  const Value left = struct_create({{"name", "Left Section"},
                                    {"size", pair(0, -1)},
                                    {"cells_type", "column"},
                                    {"cells_gap", 10},
                                    {"cells", array_of({username, collectibles, playtime})}});
  const Value right = struct_create({{"name", "Right Section"},
                                     {"size", pair(0, -1)},
                                     {"cells_type", "column"},
                                     {"cells_gap", 10},
                                     {"cells", controls}});
  const Value card = struct_create(
      {{"name", "Save Slug " + id},
       {"size", pair(1, -1)},
       {"renderers",
        array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 263172 : 74)})},
       {"padding", 40},
       {"cells_gap", 20},
       {"cells_type", "row"},
       {"cells_alignment", pair(1, 0)},
       {"cells", array_of({left, right})}});

  // Three cases: another profile's save can be copied, the current one signed out shows a hint to
  // sign in, and the current one signed in shows its sync state.
  if (!mine) {
    // The handler captures nothing. The id in the last argument is what button_id reads back from
    // the pressed frame.
    array_push(controls, button_with_text(loctext("button_save_manager_copy"),
                                          function_value([](const Value& self, Args a) {
                                            return save_manager_copy_action(pressed(self, a));
                                          }),
                                          false, undefined, undefined,
                                          struct_create({{"tandry_id", tandry_id}})));
  } else if (!tandry_is_logged_in()) {
    array_push(
        controls,
        struct_create({{"size", pair(1, -1)},
                       {"padding", 20},
                       {"renderers",
                        array_of({background_renderer(notice_colour()),
                                  struct_create({{"text", loctext("save_manager_sign_in_to_sync")},
                                                 {"font", FONT_HEADER},
                                                 {"scale", header_scale(0.7)},
                                                 {"alignment", pair(1, 1)},
                                                 {"color", kCream}})})}}));
  } else {
    // Measured from the running counter, not from the file read above, so it can be ahead of the
    // play time shown on the card. A counter below the mark of the last upload gives 0 and so
    // counts as synced.
    const double since =
        std::max(0.0, real(MINUTES_PLAYED) - real(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD));
    // 0.05 minutes are 3 seconds: 120.04 played against 120 uploaded is synced, 120.5 against 120
    // is not and shows 30 seconds.
    const bool synced = since < 0.05;
    Value synced_line;
    Value since_line;
    if (synced) {
      synced_line =
          struct_create({{"size", pair(1, -1)},
                         {"renderers", struct_create({{"text", loctext("save_manager_synced")},
                                                      {"font", FONT_HEADER},
                                                      {"scale", header_scale(0.8)},
                                                      {"alignment", pair(1, 1)},
                                                      {"color", kCream}})}});
    } else {
      // The colour replacement belongs with the colorstring flag set on this line's renderer; the
      // synced text uses neither.
      const std::string text = string_replace_colors(loctext_fill(
          "save_manager_time_since_sync",
          struct_create({{"playtime_text", seconds_to_time_text(since * 60, 0, true)}})));
      since_line = struct_create({{"size", pair(1, -1)},
                                  {"renderers", struct_create({{"text", text},
                                                               {"font", FONT_HEADER},
                                                               {"scale", header_scale(0.7)},
                                                               {"alignment", pair(1, 1)},
                                                               {"colorstring", true},
                                                               {"color", kCream}})}});
    }
    // Exactly one of the two lines is set, the other is still a default Value.
    array_push(controls,
               struct_create({{"size", pair(1, -1)},
                              {"padding", 20},
                              {"renderers", array_of({background_renderer(notice_colour())})},
                              {"cells_type", "column"},
                              {"cells_gap", 10},
                              {"cells", array_of({synced_line, since_line})}}));
    array_push(controls, synced ? Value()
                                : button_with_text(loctext("button_save_manager_sync_now"),
                                                   function_value([](const Value&, Args) {
                                                     // The pressed frame is not needed, because a sync
                                                     // concerns the current user only.
                                                     return save_manager_sync_action();
                                                   })));
  }
  return card;
}

Value save_manager_copy_action(const Value& button) {
  // Nothing is copied yet. The id is handed on to the yes button here, since the confirmed action
  // sees that button and not the one on the card.
  const Value confirm_variables = struct_create({{"tandry_id", button_id(button)}});
  spawn_skd_confirmation(
      Value(loctext("save_manager_copy_confirmation_header")),
      Value(loctext("save_manager_copy_confirmation_body")), undefined,
      array_of({Value(struct_new<SKDConfirmationButton>(Value(loctext("button_nevermind")),
                                                        undefined, undefined, "back")),
                Value(struct_new<SKDConfirmationButton>(
                    Value(loctext("save_manager_copy_confirmation_yes")), confirm_variables,
                    function_value([](const Value& self, Args a) {
                      return save_manager_copy_confirmed_action(pressed(self, a));
                    })))}));
  return undefined;
}

Value save_manager_copy_confirmed_action(const Value& button) {
  // Read first, while the dialog that owns the pressed button is still open; it is dismissed at
  // the end.
  const Value source = button_id(button);
  const Value claimer = instance_create_depth(0, 0, 0, o_skd_guest_save_claimer_object());
  // The id is set only after the instance was created, so whatever the claimer does on creation
  // can't rely on it.
  with<o_skd_guest_save_claimer>(claimer, [&](o_skd_guest_save_claimer& c) {
    // An undefined id is turned into the empty one, which stands for the guest.
    c.tandry_id_to_copy = source.is_undefined() ? Value("") : source;
  });
  tl_attach("saves_manager_ui", struct_create({{"size", 10}, {"takeover", true}}));
  skd_confirmation_dismiss();
  return undefined;
}

Value save_manager_sync_action() {
  const double now = real(TRELLANEFRAMES->total_seconds);
  // The wait must be longer than 10 seconds: after a press at second 100, one at 110 is refused
  // and one at 110.5 goes through. The starting value of -10 lets the first press pass as soon as
  // the clock is above 0.
  if (now - real(FORCE_SYNC_TIMESTAMP) > 10) {
    // Stamped before the attempt, so one that starts no syncer uses up the 10 seconds as well.
    FORCE_SYNC_TIMESTAMP = now;
    // Without a syncer (offline, signed out) nobody would remove the takeover: none is attached.
    if (skd_cloud_sync_attempt(true) != Value(noone)) {
      tl_attach("saves_manager_ui",
                struct_create({{"id", "sync_takeover"}, {"takeover", true}, {"size", 10}}));
    }
  } else {
    // A refused press leaves the timestamp alone, so pressing repeatedly does not lengthen the
    // wait.
    skd_infostream_spawn(loctext("save_manager_sync_please_wait"));
  }
  return undefined;
}

}  // namespace skirmada
