/*
 * Builds and runs a short-lived popup that lists, per dude type, how many were gained.
 * jobs_ad_popup_show assembles a frame definition with a header and one row per gained type, then
 * hands it to tl_parse. From there popup_step drives the frame, using the timer and flag stored in
 * the frame's own properties, so no state is kept in this namespace and several popups can run
 * side by side. The two meet through names: the properties and the animator id "fade" must match
 * in both.
 */
#include "src/ranch/jobs_ad_popup.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// Red sits in the low byte: 228 + 160 * 256 + 33 * 65536 = 2203876.
constexpr double kGold = 2203876;  // RGB (228, 160, 33)
constexpr double kRiseSpeed = 50;  // GUI units a second

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

// Rises, starts the fade once before the hold ends and goes when it has held.
Value popup_step(const Value& self, Args) {
  const Value id = self["id"];
  // Without the frame clock the step counts as zero seconds, so the popup neither moves nor ages.
  const double dt = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  // Y grows downward, so subtracting lifts the popup: about 75 units over a hold of 1.5 seconds.
  tl_set_position(id, self["x"], real(self["y"]) - kRiseSpeed * dt);
  const Value properties = self["properties"];
  const double timer = real(properties["timer"]) + dt;
  properties.set("timer", timer);
  const double hold = real(properties["hold_duration"]);
  // With a hold of 1.5 and a finish of 0.1 the fade starts at 1.4 seconds. The flag keeps later
  // steps from restarting it.
  if (real_ge(timer, hold - real(properties["finish_duration"])) &&
      !static_cast<bool>(properties["played_finish"])) {
    properties.set("played_finish", true);
    tl_play_animator(id, "fade");
  }
  // Comes last because the steps above still use the frame's id. One very long step can start the
  // fade and destroy the popup together.
  if (real_ge(timer, hold)) tl_destroy(id);
  return undefined;
}

Value icon_header() {
  const Value icon = struct_create(
      {{"size", 200},
       {"renderers", array_of({struct_create({{"sprite", relic_get_icon("r_jobs_ad")}})})}});
  return struct_create({{"name", "Icon Header"},
                        {"size", array_of({1, -1})},
                        {"cells_gap", 10},
                        {"cells", array_of({left_filigree_frame(kGold, true, 0), icon,
                                            right_filigree_frame(kGold, true, 0)})}});
}

Value type_row(const Value& dude_type_id, const Value& count) {
  const Value icon = struct_create(
      {{"size", 130},
       {"renderers", array_of({struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})}});
  const Value label =
      struct_create({{"size", array_of({-1, -1})},
                     {"renderers", array_of({struct_create({{"text", engine::string("+{0}", count)},
                                                            {"font", FONT_HEADER},
                                                            {"scale", FONT_HEADER_BASE_SCALE * 1.1},
                                                            {"color", kGold},
                                                            {"alignment", array_of({1, 1})}})})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 15},
                        {"renderers", array_of({background_renderer(dark() ? 263172 : 74)})},
                        {"cells_gap", 10},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({icon, label})}});
}

}  // namespace

void jobs_ad_popup_show(const Value& x, const Value& y, const Value& gained) {
  const double finish_duration = 0.1;
  const Value spawn = struct_create({{"type", "ease_out_elastic"},
                                     {"id", "spawn"},
                                     {"play_immediately", POPUP_ANIMATIONS_ENABLED},
                                     {"fields", "scale"},
                                     {"start_value", 0.65},
                                     {"end_value", 1},
                                     {"seconds", 0.8}});
  // Not played at once: popup_step starts it by id. It runs 0.02 seconds longer than the finish,
  // so the popup is destroyed shortly before the scale would reach 0.
  const Value fade = struct_create({{"type", "ease_linear"},
                                    {"id", "fade"},
                                    {"fields", "scale"},
                                    {"start_value", 1},
                                    {"end_value", 0},
                                    {"seconds", finish_duration + 0.02}});
  // The definition below holds this same array, so rows pushed into it later still appear in the
  // popup.
  const Value cells = array_of({icon_header()});
  const Value definition = struct_create(
      {{"size", array_of({500, -1})},
       {"tags", array_of({"jobs_ad_popup"})},
       {"origin", array_of({0.5, 1})},
       {"position", array_of({x, y})},
       {"padding", 30},
       {"animators", array_of({spawn, fade})},
       {"properties", struct_create({{"timer", 0},
                                     {"hold_duration", 1.5},
                                     {"finish_duration", finish_duration},
                                     {"played_finish", false}})},
       {"on_step", function_value(&popup_step)},
       {"priority", 10},
       {"interactive", true},
       {"renderers",
        array_of({background_renderer(dark() ? 4276545 : 2883781, kGold, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", cells}});
  double total = 0;
  // Rows follow roster order, and a type in gained that is not on the roster is ignored. A type
  // without an entry counts as 0 and gets no row.
  for (const Value& type : std::vector<Value>(array_items(ROSTER_ORDER))) {
    const Value entry = struct_get(gained, engine::string(type));
    const double count = entry.is_undefined() ? 0 : real(entry);
    total += count;
    if (real_gt(count, 0)) array_push(cells, type_row(type, count));
  }
  // Nothing gained means no popup: the definition is dropped before it is ever parsed.
  if (!real_gt(total, 0)) return;
  tl_parse(definition);
}

}  // namespace skirmada
