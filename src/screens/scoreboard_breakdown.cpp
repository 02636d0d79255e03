/*
 * Turns the booked scoreboard figures into popup columns, either one dude type's statistic split
 * by source or one source's share split by type. Both start from breakdown_column, which makes the
 * title, header and total row, and then push their sorted rows onto its cells. A source row
 * carries a ScoreboardInverseBreakdownInfo in its properties; pressing it reads that info and
 * opens the second kind of column, whose own rows carry none, so the chain ends there.
 */
#include "src/screens/scoreboard_breakdown.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/io/environment.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_stats.h"
#include "src/core/text/numberstring.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;
constexpr double kGold = 2203876;
constexpr double kInverseScale = 1.3;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double header_scale() { return FONT_HEADER_BASE_SCALE.number(); }
double sw() { return SCOREBOARD_SECTION_WIDTH.number(); }

// The h argument is the first number of the alignment pair: titles and names pass 0, the share and
// the value pass 2.
Value text_renderer(const Value& text, double scale, double h) {
  return struct_create({{"font", FONT_HEADER},
                        {"scale", scale},
                        {"text", text},
                        {"color", kCream},
                        {"alignment", array_of({h, 1})}});
}

struct Entry {
  std::string id;
  double value;
};

// The sort is stable and compares values alone, so ties keep the order in which they were
// collected: a 5, b 9, c 5 becomes b, a, c.
void sort_largest_first(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.value > b.value; });
}

// The popup column shared by both breakdowns: title (icon and name), the statistic's header
// and the total row; the caller appends its rows.
Value breakdown_column(const Value& icon, const std::string& title, const Value& stat_id,
                       double total, double s) {
  const bool d = dark();
  const Value title_row = struct_create(
      {{"size", array_of({-1, -1})},
       {"cells_gap", 10 * s},
       {"cells",
        array_of({struct_create({{"size", engine::round(65 * s)},
                                 {"renderers", struct_create({{"sprite", icon}})}}),
                  struct_create({{"size", array_of({-1, -1})},
                                 {"renderers",
                                  text_renderer(Value(title), header_scale() * 0.6 * s, 0)}})})}});
  // The 100 covers what a row has besides its four section widths: a 70 icon and three gaps of 10.
  // The row's own side padding of 20 is not counted in.
  const double header_width = (4 * sw() + 100) * s;
  // The header's width is also the frame's own: the column around it takes its size from its
  // content.
  const Value header = struct_create(
      {{"template",
        header_with_filigree_backing(Value(scoreboard_stat_get_name(stat_id)), header_width, kGold,
                                     kCream, d ? 1513239 : 458873, d ? 2565927 : 2624925, 0.8 * s)},
       {"size", array_of({header_width, -1})},
       {"padding", array_of({0, engine::round(10 * s)})}});
  // Passing the total as the value too makes the row hide its share, and the undefined info keeps
  // it from being clickable.
  const Value total_row =
      _sbstat_breakdown_row(scoreboard_stat_get_icon(stat_id),
                            Value(loctext("end_scoreboard_total")), total, total, s, undefined);
  // Callers take the cells array back out of this column and push their rows onto it, so the total
  // row stays above them.
  return struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", engine::round(30 * s)},
       {"renderers", array_of({background_renderer(d ? 2565927 : 2624925, d ? 263172 : 74,
                                                   undefined, false, undefined)})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 0})},
       {"cells_gap", engine::round(10 * s)},
       {"cells", array_of({title_row, header, total_row})}});
}

}  // namespace

// The press handler of a breakdown row reads both fields by these registered names, so the strings
// there must change along with the fields.
const StructType& ScoreboardInverseBreakdownInfo::type_info() {
  static const StructType t("ScoreboardInverseBreakdownInfo", nullptr,
                            {ENGINE_FIELD(ScoreboardInverseBreakdownInfo, sbstat_id),
                             ENGINE_FIELD(ScoreboardInverseBreakdownInfo, sub_id)},
                            struct_factory<ScoreboardInverseBreakdownInfo>);
  return t;
}

Value _sbstat_breakdown_row(const Value& sprite, const Value& text, const Value& value_arg,
                            const Value& total_arg, const Value& scale_arg, const Value& info) {
  const double s = scale_arg.is_undefined() ? 1.0 : scale_arg.number();
  const double value = value_arg.number(), total = total_arg.number();
  const double fill = dark() ? 263172 : 74;
  // Only a clickable row gets a border, in the same colour as its fill.
  const Value border = info.is_undefined() ? undefined : Value(fill);
  const double ts = header_scale() * 0.6 * s;
  // A share of nothing is hidden anyway: it is written as 0, never as a non-finite number.
  const double fraction = total == 0 ? 0 : value / total;
  Value share = text_renderer(Value(numberstring_as_percent(fraction, 0, true)), ts, 2);
  // A row that holds the whole total has its share made transparent rather than removed, so the
  // cell keeps its width and the columns stay aligned. With a total of 120, a value of 30 has the
  // fraction 0.25 and shows at half alpha.
  share.set("alpha", Value(value) == Value(total) ? 0.0 : 0.5);
  // The section widths are fixed so that the columns line up from row to row. Each value is
  // rounded up by itself, so 0.3 counts as 1 rather than 0, and two sources of 10.4 become 11 each
  // beside a total of 20.8 that becomes 21.
  const Value cells = array_of(
      {struct_create(
           {{"size", engine::round(70 * s)}, {"renderers", struct_create({{"sprite", sprite}})}}),
       struct_create(
           {{"size", array_of({sw() * 2 * s, -1})}, {"renderers", text_renderer(text, ts, 0)}}),
       struct_create({{"size", array_of({sw() * s, -1})}, {"renderers", share}}),
       struct_create(
           {{"size", array_of({sw() * s, -1})},
            {"renderers",
             text_renderer(Value(numberstring_truncated(std::ceil(value), true)), ts, 2)}})});
  const Value row = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", array_of({engine::round(20 * s), engine::round(10 * s)})},
       {"renderers",
        array_of({background_renderer(fill, border, undefined, undefined, undefined)})},
       {"properties", struct_create({{"inverse_breakdown_info", info}})},
       {"interactive", !info.is_undefined()}});
  if (!info.is_undefined()) {
    // The handler captures nothing: it finds the ids in the pressed row's own properties, so the
    // info has to be stored there when the row is built.
    row.set("on_click", function_value([](const Value& self, Args) {
              const Value i = self["properties"]["inverse_breakdown_info"];
              scoreboard_inverse_breakdown_spawn(i["sbstat_id"], i["sub_id"]);
              return Value();
            }));
  }
  row.set("cells_type", "row");
  row.set("cells_gap", engine::round(10 * s));
  row.set("cells", cells);
  return row;
}

Value dude_type_scoreboard_breakdown(const Value& dude_type_id, const Value& stat_id,
                                     const Value& scale_arg) {
  const double s = scale_arg.is_undefined() ? 1.0 : scale_arg.number();
  // The total is queried, not summed from the rows below, so the rows need not add up to it.
  const double total = scoreboard_stat_get_total_for_dude_type(dude_type_id, stat_id);
  const Value column = breakdown_column(dude_type_get_icon(dude_type_id),
                                        dude_type_get_name(dude_type_id), stat_id, total, s);
  const Value entry = struct_get(struct_get(SCOREBOARD_STATS, engine::string(dude_type_id)),
                                 engine::string(stat_id));
  const Value sources = struct_get(entry, "sources");
  // A statistic booked without any source has no sources struct; the column then ends with its
  // total row.
  if (!sources.is_struct_value()) return column;
  std::vector<Entry> entries;
  for (const std::string& id : struct_get_names_list(sources)) {
    // Only id and value are gathered for sorting; the icon and the name are read from the source
    // again when its row is built.
    entries.push_back({id, struct_get(struct_get(sources, id), "value").number()});
  }
  sort_largest_first(entries);
  const Value cells = column["cells"];
  for (const Entry& e : entries) {
    const Value source = struct_get(sources, e.id);
    array_push(cells, _sbstat_breakdown_row(
                          source["icon"], Value(loctext(engine::string(source["name"]))),
                          source["value"], total, s,
                          Value(struct_new<ScoreboardInverseBreakdownInfo>(stat_id, Value(e.id)))));
  }
  return column;
}

// Here the total is the sum over the types credited with this source, so the shares are parts of
// that source alone: 30 for one type and 90 for another give 120, listed as 75% and then 25%. With
// a single credited type its value equals the total and the share is hidden. When no type matches,
// the column keeps the icon -1, the name UNKNOWN and a total of 0.
Value scoreboard_inverse_breakdown_frame(const Value& sbstat_id, const Value& sub_id) {
  const double s = kInverseScale;
  double total = 0;
  Value icon = -1;
  std::string name = "UNKNOWN";
  std::vector<Entry> entries;
  const std::string stat = engine::string(sbstat_id), sub = engine::string(sub_id);
  for (const std::string& type : struct_get_names_list(SCOREBOARD_STATS)) {
    const Value record = struct_get(struct_get(SCOREBOARD_STATS, type), stat);
    if (!record.is_struct_value()) continue;
    const Value source = struct_get(struct_get(record, "sources"), sub);
    if (!source.is_struct_value()) continue;
    // Icon and name are overwritten at each match, so the last credited type's record supplies the
    // title.
    icon = source["icon"];
    total += source["value"].number();
    name = loctext(engine::string(source["name"]));
    entries.push_back({type, source["value"].number()});
  }
  sort_largest_first(entries);
  const Value column = breakdown_column(icon, name, sbstat_id, total, s);
  const Value cells = column["cells"];
  for (const Entry& e : entries) {
    Value type_icon = -1;
    std::string type_name = e.id;
    // The statistics can hold ids outside the dude type registry. Such a type keeps its row, with
    // its id as the name and -1 as the icon, so the rows still account for the whole total.
    if (struct_get(DUDE_TYPES, e.id).is_struct_value()) {
      type_icon = dude_type_get_icon(Value(e.id));
      type_name = dude_type_get_name(Value(e.id));
    } else {
      show_debug_message(Value("scoreboard :: credited type " + e.id +
                               " is no registered dude type; shown by its id"));
    }
    // No info is passed, so these rows cannot be pressed.
    array_push(cells, _sbstat_breakdown_row(type_icon, Value(type_name), e.value, total, s));
  }
  return column;
}

void scoreboard_inverse_breakdown_spawn(const Value& sbstat_id, const Value& sub_id) {
  // The frame is built in full before the popup opens, its numbers already turned into text, so it
  // shows the figures as they stood at that moment.
  popup_tooltip_spawn(scoreboard_inverse_breakdown_frame(sbstat_id, sub_id), undefined, undefined);
}

}  // namespace skirmada
