/*
 * Shows the buffs acting on one dude in a popup. The dude's own buffs and the global ones that
 * apply to it are gathered into row records, split into ordinary buffs and temporary health,
 * sorted, and turned into frames. Each record resolves its name, icon and source when it is built,
 * so the frames only display it. The record also travels in the frame's properties, from which a
 * click finds the source and opens its summary.
 */
#include "src/screens/buff_inspector.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/text/numberstring.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/screens/summary_frame.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Colour numbers hold blue in the highest byte and red in the lowest, the reverse of the hex
// notation: #F8E9D3 is stored as 0xD3E9F8 = 13887992.
constexpr double kCream = 13887992;  // #F8E9D3
constexpr double kGold = 2203876;    // #E4A021

// The string test comes first because the id of a buff may be undefined and is only then read as a
// string.
bool has_key(const Value& registry, const Value& id) {
  return id.is_string() && registry.is_struct_value() && struct_exists(registry, id.str());
}

// The scheme of the moment: the normal reds or the dark greys.
struct Palette {
  double panel, panel_border, section, header_shadow, row, icon_backing;
};
// The mode is read on each call and nothing is cached, so a popup opened after a switch gets the
// new colours while frames already built keep theirs.
Palette palette() {
  if (static_cast<bool>(DARK_UI_MODE)) {
    return {4276545, 263172, 2565927, 1513239, 1513239, 263172};
  }
  return {2883781, 74, 2624925, 458873, 458873, 74};
}

// The header is the first entry of `cells`; the caller appends the buff rows behind it before the
// frame is spawned.
Value section(const char* name, const char* title_key, const Palette& p) {
  const Value header = struct_create(
      {{"padding", array_of({0, array_of({0, 20})})},
       {"template", header_with_filigree_backing(Value(loctext(title_key)), 1, kGold, kCream,
                                                 p.header_shadow, p.section)}});
  return struct_create({{"name", name},
                        {"size", array_of({1100, -1})},
                        {"renderers", array_of({background_renderer(p.section)})},
                        {"cells_type", "column"},
                        {"padding", 20},
                        {"cells_alignment", array_of({1, 0})},
                        {"cells_gap", 10},
                        {"cells", array_of({header})}});
}

Value open_source_summary(const Value& self, Args) {
  const Value info = self["properties"]["buff_info"];
  const BuffInspectorBuffInfo* row = struct_cast<BuffInspectorBuffInfo>(info);
  if (!row) return Value();
  // The first source that is set wins. `dude_synergy` comes last because it is copied from the
  // buff whatever else the id resolves to, so a relic or trait takes precedence over it. A row
  // with no source ignores the click.
  for (const Value* source :
       {&row->relic_id, &row->trinket_id, &row->arenamod_id, &row->trait_id, &row->dude_synergy}) {
    if (!source->is_undefined()) {
      summary_frame_spawn(*source);
      return Value();
    }
  }
  return Value();
}

// Each list holds one kind of sort key: numbers for temporary health, strings for the other buffs.
// Mixing the two kinds of row in one list would compare numbers with strings.
void sort_descending(const Value& rows) { sort_by(rows, "sort_index", false); }

}  // namespace

// Lists the fields that can be reached by name. The sort reads `sort_index` this way and the
// gathering reads `temp_health`, so a field used by name has to be entered here.
const StructType& BuffInspectorBuffInfo::type_info() {
  static const StructType t(
      "BuffInspectorBuffInfo", nullptr,
      {ENGINE_FIELD(BuffInspectorBuffInfo, id), ENGINE_FIELD(BuffInspectorBuffInfo, name),
       ENGINE_FIELD(BuffInspectorBuffInfo, icon), ENGINE_FIELD(BuffInspectorBuffInfo, stacks),
       ENGINE_FIELD(BuffInspectorBuffInfo, dude_synergy),
       ENGINE_FIELD(BuffInspectorBuffInfo, temp_health),
       ENGINE_FIELD(BuffInspectorBuffInfo, sort_index),
       ENGINE_FIELD(BuffInspectorBuffInfo, trait_id), ENGINE_FIELD(BuffInspectorBuffInfo, relic_id),
       ENGINE_FIELD(BuffInspectorBuffInfo, trinket_id),
       ENGINE_FIELD(BuffInspectorBuffInfo, arenamod_id)},
      struct_factory<BuffInspectorBuffInfo>);
  return t;
}

BuffInspectorBuffInfo::BuffInspectorBuffInfo() : Struct(type_info()) {}

BuffInspectorBuffInfo::BuffInspectorBuffInfo(const Value& buff, const Value& stack_count,
                                             const Value& temp_hp)
    : Struct(type_info()) {
  id = buff["id"];
  name = buff["name"];
  // At this point the buff's name is a text key. It is translated here, while the names taken from
  // the registries below are stored as they come.
  if (!name.is_undefined()) name = loctext(engine::string(name));
  icon = buff["icon"];
  stacks = stack_count.is_undefined() ? Value(1) : stack_count;
  dude_synergy = buff["dude_synergy"];
  temp_health = temp_hp.is_undefined() ? Value(0) : temp_hp;
  // Temporary health sorts by its amount. Other buffs sort by stacks padded with zeroes to five
  // places, then by name, so that 12 stacks ("00012") rank above 3 ("00003"); unpadded, "12" would
  // compare below "3". The key is set before the lookups below, so it uses the buff's own name
  // even where a registry name replaces it.
  if (real(temp_health) > 0) {
    sort_index = temp_health;
  } else {
    sort_index = numberstring_prefix_zeroes(stacks, 5) + "_" +
                 (name.is_undefined() ? std::string("undefined") : engine::string(name));
  }
  const Value relic = buff["relic"];
  // The first matching branch decides. The synergy supplies name and icon only when the buff has
  // neither of its own; otherwise the id is tried as arena modifier, trinket, relic and trait in
  // that order. When nothing matches, the buff keeps its own name and icon.
  if (!dude_synergy.is_undefined() && name.is_undefined() && icon.is_undefined()) {
    name = dude_synergy_get_name(dude_synergy);
    icon = dude_type_get_icon(dude_synergy);
  } else if (has_key(ARENA_MODIFIERS, id)) {
    arenamod_id = id;
    name = arenamod_get_name(id);
    icon = arenamod_get_icon(id);
  } else if (has_key(TRINKETS, id)) {
    trinket_id = id;
    name = trinket_get_name(id);
    icon = trinket_get_icon(id);
  } else if (has_key(RELICS, id) || !relic.is_undefined()) {
    // An explicit `relic` field beats the id, so a buff with an id of its own still shows, and
    // opens, the relic it names.
    relic_id = relic.is_undefined() ? id : relic;
    name = relic_get_name(relic_id);
    icon = relic_get_icon(relic_id);
  } else if (has_key(TRAITS, id)) {
    trait_id = id;
    name = trait_get_name(id);
    icon = trait_get_icon(id);
  }
}

// Makes one row per buff key, not per instance. The same buff held by the dude and also present
// globally gives two rows, as the two sources are not merged.
BuffInspectorRows buff_inspector_gather_rows(const Value& dude_id) {
  BuffInspectorRows rows{array_create(0), array_create(0)};
  const Value own = entity_get_buffs(dude_id);
  if (const EntityBuffs* record = struct_cast<EntityBuffs>(own)) {
    const Value lookup = record->buffs_lookup;
    for (const std::string& key : struct_get_names_list(lookup)) {
      const Value instances = struct_get(lookup, key);
      if (!instances.is_array() || array_length(instances) == 0) continue;
      double temp_health = 0;
      // The first instance supplies name and icon, but temporary health is summed over all of
      // them: instances with 12.5 and 7.5 give a row of 20. A sum above 0 moves the row to the
      // temporary health list.
      for (size_t i = 0; i < array_length(instances); ++i) {
        temp_health += real(instances.at(static_cast<int64_t>(i))["hp_temporary"]);
      }
      const Value row = Value(struct_new<BuffInspectorBuffInfo>(
          instances.at(0), entity_get_buff_stacks(dude_id, Value(key)), temp_health));
      array_push(real(row["temp_health"]) > 0 ? rows.temp_health : rows.buffs, row);
    }
  }
  const Value dude = dude_get(dude_id);
  // Global buffs are kept per type, so both the general "dude" entry and the one for this dude's
  // type are read. If the dude cannot be found, only the general entry is used.
  for (const Value& type : {Value("dude"), dude.is_struct_value() ? dude["type"] : Value()}) {
    if (type.is_undefined()) continue;
    const GlobalBuffs* global = struct_cast<GlobalBuffs>(global_buffs_get(type));
    if (!global) continue;
    for (const std::string& key : struct_get_names_list(global->buffs_lookup)) {
      const Value instances = struct_get(global->buffs_lookup, key);
      if (!instances.is_array() || array_length(instances) == 0) continue;
      const Value first = instances.at(0);
      // Global rows take their stacks from the first instance and pass 0 as temporary health, so
      // they belong to the ordinary list.
      array_push(rows.buffs, Value(struct_new<BuffInspectorBuffInfo>(first, first["stacks"], 0)));
    }
  }
  sort_descending(rows.buffs);
  sort_descending(rows.temp_health);
  return rows;
}

// Accepts a value that is no row record: the icon is then undefined, the name empty and the amount
// left out.
Value _buff_frame(const Value& buff_info) {
  const Palette p = palette();
  const BuffInspectorBuffInfo* row = struct_cast<BuffInspectorBuffInfo>(buff_info);
  const Value icon_cell = struct_create(
      {{"size", 100},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(p.icon_backing),
                               struct_create({{"sprite", row ? row->icon : Value()}})})}});
  const Value name_cell = struct_create(
      {{"name", "Buff Name"},
       {"size", array_of({0, -1})},
       {"renderers",
        array_of({struct_create({{"text", row && !row->name.is_undefined() ? row->name : Value("")},
                                 {"color", kCream},
                                 {"font", FONT_HEADER},
                                 {"scale", real(FONT_HEADER_BASE_SCALE) * 0.7},
                                 {"alignment", array_of({0, 1})}})})}});
  const Value cells = array_of({icon_cell, name_cell});
  // A single stack shows no number. Temporary health takes precedence over stacks and is rounded
  // up, so 0.4 left still reads 1 and not 0; a row with 3 stacks and 12.2 health shows 13.
  if (row && (real(row->stacks) > 1 || real(row->temp_health) > 0)) {
    const Value amount =
        real(row->temp_health) > 0 ? Value(std::ceil(real(row->temp_health))) : row->stacks;
    array_push(
        cells,
        struct_create(
            {{"name", "Buff Stacks"},
             {"padding", array_of({10, 0})},
             {"size", array_of({-1, -1})},
             {"renderers", array_of({struct_create({{"text", numberstring_add_commas(amount)},
                                                    {"font", FONT_HEADER},
                                                    {"scale", real(FONT_HEADER_BASE_SCALE) * 0.7},
                                                    {"color", kGold}})})}}));
  }
  // The record is stored in the properties under `buff_info`, the name the click handler reads.
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 10},
                        {"renderers", array_of({background_renderer(p.row, p.row)})},
                        {"cells_type", "row"},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({0, 1})},
                        {"properties", struct_create({{"buff_info", buff_info}})},
                        {"interactive", true},
                        {"on_click", function_value(&open_source_summary)},
                        {"cells", cells}});
}

void dude_buffs_inspector_spawn(const Value& dude_id) {
  const Palette p = palette();
  const Value stat_buffs = section("Stat Buffs", "buff_inspector_buffs", p);
  const Value temp_buffs = section("Temp Health", "buff_inspector_temp_hp", p);
  const BuffInspectorRows rows = buff_inspector_gather_rows(dude_id);
  for (size_t i = 0; i < array_length(rows.buffs); ++i) {
    array_push(stat_buffs["cells"], _buff_frame(rows.buffs.at(static_cast<int64_t>(i))));
  }
  for (size_t i = 0; i < array_length(rows.temp_health); ++i) {
    array_push(temp_buffs["cells"], _buff_frame(rows.temp_health.at(static_cast<int64_t>(i))));
  }
  // The section for ordinary buffs appears even with nothing but its header, so the popup is never
  // blank. The one for temporary health joins it only when it has a row.
  const Value cells = array_of({stat_buffs});
  if (array_length(rows.temp_health) > 0) array_push(cells, temp_buffs);
  popup_tooltip_spawn(struct_create(
      {{"name", "Buffs Inspector"},
       {"size", array_of({-1, -1})},
       {"padding", 40},
       {"renderers", array_of({background_renderer(p.panel, p.panel_border, undefined, false)})},
       {"cells_type", "row"},
       {"cells_alignment", array_of({1, 0})},
       {"cells_gap", 20},
       {"cells", cells}}));
}

}  // namespace skirmada
