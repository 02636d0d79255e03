/*
 * Shows a popup with one bar per dude type for a chosen tier and record field. The choice lives in
 * the root frame's properties: a control button writes its value there and emits
 * STATS_VISUALIZER_REFRESH_EVENT, and the housing's callback answers by gathering the values again
 * and replacing the graph. Labels, grid lines and bars agree because their scale is computed by
 * StatVisualizerYAxis from the same elements.
 */
#include "src/meta/collection/stats_visualizer.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "src/core/data/custom_sorter.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/collection_palette.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;
using namespace collection_palette;

namespace {

// Used both to register the root and to find it again in state(), so the two cannot drift apart.
constexpr const char* kRootId = "stats_visualizer";

Value fn(NativeFunction f) { return function_value(std::move(f)); }

Value frame_arg(const Value& self, Args a) { return a.empty() ? self : a[0]; }

// Hands out the properties of the registered root, through which the buttons also write. The
// result is undefined while no such frame is registered, so callers that can run then must test
// it.
Value state() {
  const Value root = tl_get_frame(kRootId);
  return root.is_struct_value() ? root["properties"] : Value();
}

// The state key a button stands for ("tier" or "field") and its value.
Value button_choice(const Value& button, const std::string& key) {
  return button["properties"]["variables"][key];
}

// One builder serves both rows: the key names the entry in the button's variables as well as the
// entry of the state that it sets. The lambdas capture the key by value because they outlive this
// call.
Value control_button(const std::string& key, const Value& choice, const Value& label) {
  const Value box =
      struct_create({{"corners", UI_CORNERS},
                     {"color", fn([key](const Value& self, Args a) -> Value {
                        const Value button = frame_arg(self, a);
                        // Looked up at each call, so both the old and the new button change colour
                        // after a click without being rebuilt.
                        const Value s = state();
                        const bool current =
                            s.is_struct_value() && button_choice(button, key) == s[key];
                        // The conditional binds last, so this reads as (current or hovered) ?
                        // cream : gold. With the state {tier 1, field "rounds_played"}, one button
                        // in each row is cream.
                        return current || static_cast<bool>(button["hover"]) ? kCream : kGold;
                      })},
                     {"box", "edge"}});
  const Value text = struct_create(
      {{"text", label}, {"color", deep()}, {"scale", real(FONT_HEADER_BASE_SCALE) * 0.7}});
  return struct_create(
      {{"size", array_of({0, 1})},
       {"renderers", array_of({box, text})},
       {"format", struct_create({{"type", "button"},
                                 {"variables", struct_create({{key, choice}})},
                                 {"sound", "sfx_ui_click"},
                                 {"action", fn([key](const Value& self, Args a) {
                                    const Value mine = button_choice(frame_arg(self, a), key);
                                    const Value s = state();
                                    // Ends quietly when the popup is gone or the choice is already
                                    // current, which spares a rebuild of an identical graph.
                                    if (!s.is_struct_value() || s[key] == mine) return Value();
                                    // Set before the event goes out, because refresh reads the
                                    // tier and field back from the state.
                                    s.set(key, mine);
                                    tl_event_emit(STATS_VISUALIZER_REFRESH_EVENT, undefined);
                                    return Value();
                                  })}})}});
}

// Anything but a struct is turned away before its fields are read. Hidden and temporary types are
// left out in either mode, developer types only outside DEVELOPER_MODE, and "basic" by its id.
bool shown(const Value& type_id, const Value& type) {
  if (!type.is_struct_value()) return false;
  if (static_cast<bool>(type["hidden"]) || static_cast<bool>(type["temporary"])) return false;
  if (static_cast<bool>(type["developer"]) && !static_cast<bool>(DEVELOPER_MODE)) return false;
  return type_id != Value("basic");
}

// Empties the housing and gives it the graph of the state's tier and field.
Value refresh(const Value& self, Args) {
  const Value housing_id = self["id"];
  // The old graph has to go first; tl_add_cell below adds a cell and would leave both in the
  // housing.
  tl_destroy_cells(housing_id);
  const Value elements = array_create(0);
  const Value s = state();
  const Value tier = s["tier"];
  const Value field = s["field"];
  // The tier must be a number within the array: with 6 entries, 0 to 5 are looked up. Any other
  // tier leaves records undefined, and all types then count 0.
  const Value records = tier.is_numeric() && real(tier) >= 0 &&
                                real(tier) < static_cast<double>(array_length(COLLECTIBLES_BY_TIER))
                            ? COLLECTIBLES_BY_TIER.at(real(tier))
                            : Value();
  for (const Value& type_id : array_items(DUDE_TYPE_IDS)) {
    if (!shown(type_id, dude_type_get(type_id))) continue;
    // A type without a record, or whose field is not numeric, keeps 0 and still gets its place in
    // the graph.
    Value value = 0;
    const Value record =
        records.is_struct_value() ? struct_get(records, engine::string(type_id)) : Value();
    if (record.is_struct_value()) {
      const Value v = struct_get(record, engine::string(field));
      if (v.is_numeric()) value = v;
    }
    array_push(elements, Value(struct_new<StatsVisualizerElement>(type_id, value)));
  }
  // Sorted before the graph is built, because bars and icons follow the order of the array.
  sort_by(elements, "value", false, undefined);
  tl_add_cell(housing_id, stats_visualizer_graph(elements), undefined);
  return undefined;
}

// Draws the horizontal lines behind the bars, from the axis that stats_visualizer_graph stores in
// the properties of the housing frame.
Value grid_draw(const Value&, Args a) {
  const Value frame = a.empty() ? Value() : a[0];
  const Value axis = frame["properties"]["axis"];
  const Value edge = frame["visual"]["edge"];
  const double interval = real(axis["interval"]);
  const double top = real(axis["highest_value"]);
  // The loop below advances by interval and divides by top, so a zero interval would never end.
  // Written as negated comparisons, the test also turns away NaN.
  if (!(interval > 0) || !(top > 0)) return undefined;
  const double left = real(edge["left"]), right = real(edge["right"]);
  const double bottom = real(edge["bottom"]), height = real(edge["height"]);
  // The small allowance keeps the top line when repeated additions land just above it. An interval
  // of 20 and a top of 140 give 8 lines, 0 and 140 included.
  for (double v = 0; v <= top + 0.00001; v += interval) {
    // Screen y grows downwards, so the height is subtracted. With a height of 700 and a top of
    // 140, the line for 60 lies 300 above the bottom edge.
    const double y = bottom - height * (v / top);
    const double colour = ornament();
    draw_line_width_color(left, y, right, y, 4, colour, colour);
  }
  return undefined;
}

}  // namespace

// The description is a function-local static, built at the first call and shared by all elements.
// The listed fields are what lets e["id"] and e["value"] be read by name, as the graph does.
const StructType& StatsVisualizerElement::type_info() {
  static const StructType t(
      "StatsVisualizerElement", nullptr,
      {ENGINE_FIELD(StatsVisualizerElement, id), ENGINE_FIELD(StatsVisualizerElement, value)},
      struct_factory<StatsVisualizerElement>);
  return t;
}

StatsVisualizerElement::StatsVisualizerElement(const Value& type_id, const Value& type_value)
    : Struct(type_info()) {
  id = type_id;
  value = type_value;
}

// Lists both results as fields, so grid_draw can read them by name from a frame's properties.
const StructType& StatVisualizerYAxis::type_info() {
  static const StructType t("StatVisualizerYAxis", nullptr,
                            {ENGINE_FIELD(StatVisualizerYAxis, interval),
                             ENGINE_FIELD(StatVisualizerYAxis, highest_value)},
                            struct_factory<StatVisualizerYAxis>);
  return t;
}

// Chooses a step that is a multiple of 10 and a top that is a whole number of steps, so that
// labels and lines fall on round values.
StatVisualizerYAxis::StatVisualizerYAxis(const Value& elements) : Struct(type_info()) {
  double step = 10;
  // Starting at 1 keeps the top above 0 for an empty or all-zero list: one band of 10, which the
  // bar heights can be divided by.
  double highest = 1;
  for (const Value& e : array_items(elements)) {
    const Value v = e["value"];
    if (v.is_numeric() && real(v) > highest + 0.00001) highest = real(v);
  }
  // Whole bands, at most ten: the step grows by 10 until ten of them reach the top.
  const auto bands = [&] { return std::ceil(highest / step - 0.00001); };
  // The small amount subtracted in bands() keeps exact multiples from gaining a band: a highest
  // value of 100 with step 10 stays at 10 bands.
  double n = bands();
  // For a highest value of 137, step 10 would need 14 bands, so the step becomes 20 and 7 bands
  // are enough.
  while (n > 10) {
    step += 10;
    n = bands();
  }
  interval = step;
  // Continuing with 137, the top is 20 * 7 = 140, and the tallest bar fills 137/140 of the height.
  highest_value = step * n;
}

// Builds its own axis from the elements; the constructor depends on their values alone, so it
// matches the one in stats_visualizer_graph.
Value _stats_visulizer_y_axis_labels_frame(const Value& elements) {
  const Value axis(struct_new<StatVisualizerYAxis>(elements));
  const double interval = real(axis["interval"]);
  const Value labels = array_create(0);
  // Counts down because the column lists its cells from the top. An interval of 20 and a top of
  // 140 give 140, 120 and so on to 20: one label per band and none for 0.
  for (double v = real(axis["highest_value"]); v >= interval - 0.00001; v -= interval) {
    // Rounded so that an error from the repeated subtraction cannot show up as a fraction in the
    // text.
    const Value text = struct_create({{"text", engine::string(Value(std::round(v)))},
                                      {"color", kCream},
                                      {"scale", real(FONT_HEADER_BASE_SCALE) * 0.6},
                                      {"alignment", array_of({2, 1})}});
    // The text hangs on an attachment and not in the cell itself. Its origin, half its own height,
    // is put on the cell's upper edge, which puts the number level with its grid line instead of
    // in the middle of the band.
    array_push(labels, struct_create(
                           {{"name", "Y Axis Label"},
                            {"size", array_of({0, 0})},
                            {"attachments", array_of({struct_create({{"size", array_of({1, 1})},
                                                                     {"anchor", array_of({1, 0})},
                                                                     {"origin", array_of({1, 0.5})},
                                                                     {"renderers", text}})})}}));
  }
  return struct_create({{"size", array_of({0, 0})}, {"cells_type", "column"}, {"cells", labels}});
}

Value stats_visualizer_graph(const Value& elements) {
  const Value axis(struct_new<StatVisualizerYAxis>(elements));
  const double top = real(axis["highest_value"]);
  // Both arrays are placed in the definition below while empty and filled by the loop after it,
  // which relies on the definition holding the same arrays.
  const Value icons = array_create(0);
  const Value bars = array_create(0);
  // The label column and the graph body must end at the same height: "Bottom Gap" is 80 to match
  // the 80 of "X Axis Icons", and both columns have a gap of 20. Changing one of these numbers
  // alone would shift the labels against the grid lines.
  const Value root = struct_create(
      {{"size", array_of({0, 0})},
       {"cells_alignment", array_of({0, 2})},
       {"padding", 40},
       {"cells_gap", 20},
       {"renderers", array_of({background_renderer(deep())})},
       {"cells",
        array_of({struct_create({{"name", "Y Axis Labels"},
                                 {"cells_type", "column"},
                                 {"size", array_of({100, 0})},
                                 {"cells_gap", 20},
                                 {"cells", array_of({_stats_visulizer_y_axis_labels_frame(elements),
                                                     struct_create({{"name", "Bottom Gap"},
                                                                    {"size", 80}})})}}),
                  struct_create(
                      {{"name", "Graph Body"},
                       {"cells_type", "column"},
                       {"cells_gap", 20},
                       {"cells",
                        array_of({struct_create({{"name", "Graph Body Housing"},
                                                 {"cells_type", "row"},
                                                 {"size", array_of({0, 0})},
                                                 {"cells_gap", 0},
                                                 {"properties", struct_create({{"axis", axis}})},
                                                 {"renderers", ui_kit_custom_renderer(
                                                                   struct_create(), &grid_draw)},
                                                 {"cells", bars}}),
                                  struct_create({{"name", "X Axis Icons"},
                                                 {"cells_type", "row"},
                                                 {"size", array_of({0, 80})},
                                                 {"cells_gap", 0},
                                                 {"cells", icons}})})}})})}});
  // Each pass adds one icon and one bar cell, so the two rows have equal counts and each icon
  // belongs to the bar at the same index.
  for (const Value& e : array_items(elements)) {
    const Value id = e["id"];
    array_push(icons,
               struct_create({{"name", "Icon"},
                              {"size", array_of({0, 1})},
                              {"renderers", struct_create({{"sprite", dude_type_get_icon(id)}})}}));
    const Value value = e["value"];
    Value bar;
    // A value of 0 builds no bar at all, instead of one with a size of 0, which is what the bar
    // cells and the housing carry themselves.
    if (!(value == Value(0))) {
      const Value type = dude_type_get(id);
      // The height is a share of the axis top: a value of 35 under a top of 140 gives 0.25. A dude
      // type without a record falls back to cream.
      bar = struct_create(
          {{"name", "Bar"},
           {"size", array_of({0.7, real(value) / top})},
           {"renderers", array_of({struct_create(
                             {{"color", type.is_struct_value() ? type["color"] : Value(kCream)},
                              {"corners", UI_CORNERS}})})}});
    }
    // Added even when bar is undefined, so that the later bars do not slide away from their icons.
    array_push(bars, struct_create({{"name", "Bar Cell"},
                                    {"size", array_of({0, 0})},
                                    {"cells_alignment", array_of({1, 2})},
                                    {"cells", array_of({bar})}}));
  }
  return root;
}

Value _stats_visualizer_controls_frame() {
  const Value fields = array_create(0);
  // The choices "rounds_played" and "best_round" are the very keys that refresh looks up in a
  // record, so a new button needs a field of that name there.
  array_push(fields, control_button("field", "rounds_played",
                                    loctext("collectibles_item_stat_rounds_played")));
  array_push(fields,
             control_button("field", "best_round", loctext("collectibles_item_stat_best_run")));
  const Value tiers = array_create(0);
  const double count = TIER_INFO.is_array() ? static_cast<double>(array_length(TIER_INFO)) : 0;
  // Starts at 1, so the first entry of TIER_INFO gets no button. The numeric t becomes the state's
  // tier and later the index into COLLECTIBLES_BY_TIER.
  for (double t = 1; t < count; ++t) {
    array_push(tiers,
               control_button("tier", t,
                              loctext_fill("tier_number", struct_create({{"tier_number", t}}))));
  }
  // The rows are stacked, each 90 high, so that the filigree (49 high) finds its place between
  // them; side by side the two full-width rows would leave it no room.
  const auto row = [](const Value& cells) {
    return struct_create({{"size", array_of({1, 90})}, {"cells_gap", 20}, {"cells", cells}});
  };
  return struct_create(
      {{"size", array_of({1, -1})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells", array_of({row(fields), horizontal_filigree_frame(0, ornament()), row(tiers)})}});
}

void stats_visualizer_spawn() {
  const Value header = header_with_filigree_backing(loctext("stats_visualizer_header"), 1, kGold,
                                                    kCream, ornament(), screen_fill());
  // Holds no graph of its own at first: its cells come from refresh, which runs as this frame's
  // callback and finds the housing through its id.
  const Value housing = struct_create(
      {{"name", "Graph Housing"},
       {"size", array_of({0, 0})},
       {"callbacks", array_of({struct_create({{"event", STATS_VISUALIZER_REFRESH_EVENT},
                                              {"refresh", true},
                                              {"callback", fn(&refresh)}})})},
       {"cells", array_create(0)}});
  // The starting choice is tier 1 and "rounds_played", whatever TIER is. Both values must equal a
  // choice given to control_button, or no button in that row would show as current.
  const Value root = struct_create(
      {{"id", kRootId},
       {"size", array_of({RESOLUTION_SAFE_WIDTH * 0.8, RESOLUTION_SAFE_HEIGHT * 0.8})},
       {"padding", 60},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"renderers",
        array_of({background_renderer(screen_fill(), deep(), undefined, false, undefined)})},
       {"properties", struct_create({{"tier", 1}, {"field", "rounds_played"}})},
       {"cells", array_of({header, _stats_visualizer_controls_frame(), housing})}});
  popup_tooltip_spawn(root, undefined, undefined);
}

}  // namespace skirmada
