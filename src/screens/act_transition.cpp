/*
 * Opens the full-screen change to an act: a row of act icons joined by a progress line, a band
 * with the large icon, the act's name and number, and a strip where the dudes run across.
 * act_transition_spawn builds the frames and hands them to tl_parse; the controller it stores on
 * the root frame is updated at each step. The draw callbacks read what they need from frame
 * properties at each draw. Control also runs back: draw_runners moves the runners and advances the
 * controller's states once they have left the screen.
 */
#include "src/screens/act_transition.h"

#include <algorithm>
#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/assets/sprites.h"
#include "src/core/data/array_random.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/patterns/state_manager.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/run/acts.h"
#include "src/screens/act_transition_controller.h"
#include "src/screens/act_transition_dude.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

// The box the frame is drawn in: its visual's edge box.
const TrellaneBox* drawn_edge(Args args) {
  // Each cast may yield null, and the null is passed on, so callers need to test only the final
  // result before drawing.
  const Trellane* frame = args.empty() ? nullptr : struct_cast<Trellane>(args[0]);
  const TrellaneVisual* visual = frame ? struct_cast<TrellaneVisual>(frame->visual) : nullptr;
  return visual ? struct_cast<TrellaneBox>(visual->edge) : nullptr;
}

Value custom(Value (*draw)(const Value&, Args)) {
  return struct_create({{"type", "custom"}, {"draw", function_value(draw)}});
}

Value draw_backdrop(const Value&, Args) {
  draw_fullscreen_color(1, dark() ? 4276545 : 2883781, true);
  return undefined;
}

// Gold from the first icon to the marked act, dark from there to the last icon shown.
Value draw_progress_line(const Value&, Args args) {
  const Trellane* row = args.empty() ? nullptr : struct_cast<Trellane>(args[0]);
  const TrellaneBox* edge = drawn_edge(args);
  if (!row || !edge) return undefined;
  // Both counts are read anew at each draw, so the line follows a change to the row's properties
  // without rebuilding the row.
  const double shown = row->properties["num_acts_shown"].number();
  const double current = row->properties["current_act"].number();
  if (!(shown > 1)) return undefined;
  const double h = edge->height.number();
  // The line runs between points half a row height in from either end, the centres of the outer
  // icons if these are as wide as the row is high. A row 900 wide and 200 high gives w = 700,
  // starting 100 from the left.
  const double w = edge->width.number() - h;
  const double x0 = edge->left.number() + 0.5 * h;
  const double yc = edge->ycenter.number();
  // ACT_INFO has one entry more than the row has icons, and n icons have n - 1 gaps, hence the 2.
  // Six entries make five icons and four gaps, 175 apart for w = 700.
  const double gap = w / (array_length(ACT_INFO) - 2);
  // The gold part stops at the last icon shown if the marked act lies beyond it: with 3 shown and
  // current 4 it covers two gaps.
  const double xc = x0 + gap * std::min(current, shown - 1);
  draw_line_width_colour(x0, yc, xc, yc, 20, 2203876, 2203876);
  // With 5 shown and current 2, rest is 2 and the dark part covers gaps three and four. At shown
  // equal to current, rest would be -1 and the line would run backwards over the gold.
  if (shown > current) {
    const double rest = shown - current - 1;
    const double colour = dark() ? 263172 : 74;
    draw_line_width_colour(xc, yc, xc + gap * rest, yc, 10, colour, colour);
  }
  return undefined;
}

Value draw_band(const Value&, Args args) {
  const TrellaneBox* edge = drawn_edge(args);
  if (!edge) return undefined;
  const double yc = edge->ycenter.number(), h = edge->height.number();
  const double colour = dark() ? 2565927 : 2624925;
  // The band takes only its height and centre from the frame; sideways it overshoots the GUI by 5
  // at both ends, whatever the frame's width.
  draw_rectangle_colour(-5, yc - 0.5 * h, GUIWIDTH + 5, yc + 0.5 * h, colour, colour, colour,
                        colour, false);
  return undefined;
}

// Shadows first, then each runner moved and drawn; state 6 ends once every runner is gone.
Value draw_runners(const Value&, Args args) {
  const Trellane* strip = args.empty() ? nullptr : struct_cast<Trellane>(args[0]);
  const TrellaneBox* edge = drawn_edge(args);
  if (!strip || !edge) return undefined;
  // The controller hangs on the root frame, so the strip must stay a direct cell of it; moved one
  // level deeper, the lookup would fail and no runner would be drawn or moved.
  const Trellane* root = struct_cast<Trellane>(strip->parent);
  const auto* controller =
      root ? struct_cast<ActTransitionController>(root->properties["controller"]) : nullptr;
  StateManager* states = controller ? struct_cast<StateManager>(controller->states) : nullptr;
  // Before state 5 the runners are neither drawn nor moved, so they wait at their starting places.
  if (!states || states->state < Value(5)) return undefined;
  // The runners' y values are offsets from this ground line, which lies 264 below the top of a
  // strip 400 high.
  const double ground = edge->top.number() + edge->height.number() * 0.66;
  const Value runners = strip->properties["zuvov"];
  const Value shadow = assets_sprite_find("sp_shadow");
  const double shadow_colour = dark() ? 2565927 : 2624925;
  // The shadows get a pass of their own so that none falls over a runner drawn before it.
  for (const Value& r : array_items(runners)) {
    const ActTransitionDude* d = struct_cast<ActTransitionDude>(r);
    if (!d || !sprite_exists(shadow)) continue;
    const double k = d->scale.number() * 0.8;
    draw_sprite_ext(shadow, 0, d->x.number(), (d->y + ground).number(), k, k, 0, shadow_colour, 1);
  }
  bool all_gone = true;
  // The loop walks a copy, so an update that changes the runners' array cannot upset the
  // iteration.
  for (const Value& r : std::vector<Value>(array_items(runners))) {
    ActTransitionDude* d = struct_cast<ActTransitionDude>(r);
    if (!d) continue;
    // Movement happens here and not in the root's on_step, so the runners advance once per draw of
    // the strip.
    d->_update({});
    const Value ground_value = ground;
    d->_draw(Args(&ground_value, 1));
    if (d->x < Value(GUIWIDTH + 100)) all_gone = false;
  }
  // In state 5 the runners may all be gone without effect; only state 6 is ended here. With no
  // runners all_gone stays true, so state 6 ends at its first draw.
  if (all_gone && states->state == Value(6)) states->advance();
  return undefined;
}

// Both i and act count from 0. For act 3, icons 0 to 2 are active and 0 and 1 also carry the
// completed mark. The two flags are only starting values: the renderers look them up in the
// frame's properties when asked, so changing a property later changes the icon.
Value icon_frame(double i, double act, const Value& completed_mark) {
  const Value animator = struct_create({{"id", "spawn"},
                                        {"fields", "scale"},
                                        {"seconds", 0.4},
                                        {"start_value", 0.6},
                                        {"end_value", 1},
                                        {"type", "ease_out_elastic"}});
  const Value icon = struct_create({{"sprite", act_get_icon(i)},
                                    {"box", "edge"},
                                    {"color", function_value([](const Value&, Args a) -> Value {
                                       const Value frame = a.empty() ? Value() : a[0];
                                       const bool on =
                                           frame.is_struct_value() &&
                                           static_cast<bool>(frame["properties"]["act_active"]);
                                       return on ? 16777215 : gray(60);
                                     })}});
  const Value mark = struct_create(
      {{"sprite", completed_mark},
       {"active", function_value([](const Value&, Args a) -> Value {
          const Value frame = a.empty() ? Value() : a[0];
          return frame.is_struct_value() && static_cast<bool>(frame["properties"]["act_completed"]);
        })}});
  return struct_create({{"id", "act_icon_" + engine::string(Value(i))},
                        {"visible", false},
                        {"padding", 0.15},
                        {"properties", struct_create({{"act_number", i},
                                                      {"act_active", i < act},
                                                      {"act_completed", i < act - 1}})},
                        {"animators", array_of({animator})},
                        {"renderers", array_of({icon, mark})}});
}

}  // namespace

// Changes the runners and their order in place. With fewer than two it returns at once, leaving a
// lone runner where its constructor put it.
void act_transition_place_runners(const Value& runners) {
  const double n = array_length(runners);
  if (!(n > 1)) return;
  // The x places are dealt before the shuffle and the y places after it, so a runner's lane does
  // not follow from its place in the queue. Five runners start at x -100, -120, -140, -160 and
  // -180.
  for (double j = 0; j < n; ++j) array_get(runners, j).set("x", -100 - 20 * j);
  array_shuffle_ext(runners);
  const Value conscious = array_create(0);
  for (const Value& r : array_items(runners)) {
    if (!static_cast<bool>(r["unconscious"])) array_push(conscious, r);
  }
  for (double i = 0; i < n; ++i) {
    const Value r = array_get(runners, i);
    // Spreads the lanes evenly from -200 to just short of 200: five runners get -200, -120, -40,
    // 40 and 120.
    r.set("y", -200 + 400 * (i / n));
    // If nobody is conscious there is no one to pick, and the unconscious keep their own lanes
    // without a dragger. One conscious runner may be picked by several.
    if (static_cast<bool>(r["unconscious"]) && array_length(conscious) > 0) {
      r.set("dragger", array_get_random(conscious));
    }
  }
  // A second pass is needed because a dragger may stand later in the array and have no lane yet
  // during the first. Draggers are conscious, so their own y is not changed here.
  for (double i = 0; i < n; ++i) {
    const Value r = array_get(runners, i);
    if (static_cast<bool>(r["unconscious"]) && r["dragger"].is_struct_value()) {
      r.set("y", r["dragger"]["y"] - 1);
    }
  }
  // Must come after the last change to y: draw_runners draws in array order, so this sort decides
  // who overlaps whom, and the offset of 1 keeps a dragged runner next to its dragger.
  sort_by(runners, "y");
}

void act_transition_spawn(const Value& act_in) {
  const Value act = act_in.is_undefined() ? Value(0) : act_in;
  array_push(ACT_TRANSITIONS_SPAWNED, act);
  // A transition opened while another still stands (a new run started from a test, or the
  // developer's replay key) takes its place; the framework refuses a second frame of the id.
  if (tl_exists("act_transition")) tl_destroy("act_transition");
  const double a = act.number();
  // The last entry of ACT_INFO gets no icon in the row.
  const double n = array_length(ACT_INFO) - 1;
  spawn_colorfade(0, 1, 0, 0.3);

  const Value completed_mark = assets_sprite_find("sp_act_complete_mark");
  const Value icons = array_create(0);
  for (double i = 0; i < n; ++i) {
    array_push(icons, icon_frame(i, a, completed_mark));
    // Fillers go between icons only, so five icons get four fillers and the row begins and ends
    // with an icon.
    if (i < n - 1)
      array_push(icons, struct_create({{"name", "Filler"}, {"size", array_of({0, 0})}}));
  }
  // With no act shown the progress line stays undrawn at first. The mark starts one act back, at 2
  // for act 3, and at 0 for act 0, which has no act before it.
  const Value row = struct_create(
      {{"id", "acts_row"},
       {"size", array_of({0.5, 200})},
       {"properties",
        struct_create({{"num_acts_shown", 0}, {"current_act", std::max(0.0, a - 1)}})},
       {"renderers", array_of({custom(draw_progress_line)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", icons}});

  // One animator struct serves the large icon, the header and the number, so a change here alters
  // all three.
  const Value main_animator = struct_create({{"id", "spawn"},
                                             {"fields", "scale"},
                                             {"seconds", 0.4},
                                             {"start_value", 0.7},
                                             {"end_value", 1},
                                             {"type", "ease_out_elastic"}});
  // The large icon, the header and the number start hidden and share a tag by which they can be
  // addressed together; nothing in this function reveals them.
  const Value big_icon =
      struct_create({{"id", "main_body_icon"},
                     {"tags", array_of({"act_transition_main"})},
                     {"size", array_of({-1, 1})},
                     {"visible", false},
                     {"animators", array_of({main_animator})},
                     {"renderers", array_of({struct_create({{"sprite", act_get_icon(a)}})})}});
  // The large icon is an attachment and not a cell, so the band's height is set by its own size
  // alone.
  const Value band = struct_create({{"name", "Big Act Icon & Main Red Band"},
                                    {"size", 0.3 * RESOLUTION_SAFE_HEIGHT},
                                    {"renderers", array_of({custom(draw_band)})},
                                    {"attachments", array_of({big_icon})}});
  const Value header = struct_create(
      {{"visible", false},
       {"animators", array_of({main_animator})},
       {"tags", array_of({"act_transition_main"})},
       {"template", header_with_filigree_backing(Value(act_get_name(a)), 0.9, 2203876, 13887992,
                                                 dark() ? 263172 : 74, dark() ? 4276545 : 2883781,
                                                 2.5, undefined, undefined)}});
  // Acts count from 0 in the code but from 1 on screen: act 0 is shown as 1.
  const Value number = struct_create(
      {{"name", "Act Number"},
       {"tags", array_of({"act_transition_main"})},
       {"size", array_of({-1, -1})},
       {"visible", false},
       {"animators", array_of({main_animator})},
       {"renderers",
        array_of({struct_create(
            {{"text", Value(loctext_fill("act_number", struct_create({{"act_number", a + 1}})))},
             {"font", FONT_HEADER},
             {"scale", FONT_HEADER_BASE_SCALE * 1.5},
             {"color", 2203876},
             {"alignment", array_of({1, 1})}})})}});

  const Value runners = array_create(0);
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    if (dude_is_temporary(id)) continue;
    array_push(runners, Value(struct_new<ActTransitionDude>(id)));
  }
  act_transition_place_runners(runners);
  // The strip holds the same array that was just placed and sorted, and the key zuvov is the one
  // draw_runners looks up.
  const Value strip = struct_create({{"id", "zuvov_run_area"},
                                     {"size", array_of({GUIWIDTH, 400})},
                                     {"priority", 1},
                                     {"properties", struct_create({{"zuvov", runners}})},
                                     {"renderers", array_of({custom(draw_runners)})}});

  tl_parse(struct_create(
               {{"id", "act_transition"},
                {"size", array_of({RESOLUTION_SAFE_WIDTH, RESOLUTION_SAFE_WIDTH})},
                {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                {"priority", 100},
                {"interactive", true},
                {"takeover", true},
                {"renderers", array_of({custom(draw_backdrop)})},
                {"properties",
                 struct_create({{"controller", Value(struct_new<ActTransitionController>(act))}})},
                {"on_step", function_value([](const Value& self, Args) {
                   // The controller is fetched from the frame at each step, under the same key
                   // that draw_runners uses, so both work on one set of states.
                   const Value controller = self["properties"]["controller"];
                   if (auto* c = struct_cast<ActTransitionController>(controller)) c->_update({});
                   return Value();
                 })},
                {"on_click", function_value([](const Value&, Args) {
                   trigger_back_action();
                   return Value();
                 })},
                {"cells_type", "column"},
                {"cells_alignment", array_of({1, 1})},
                {"cells_gap", 30},
                {"cells", array_of({row, band, header, number, strip})}}),
           undefined);
}

}  // namespace skirmada
