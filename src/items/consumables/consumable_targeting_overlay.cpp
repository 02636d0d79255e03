/*
 * Builds the side panel that shows how many fighters of each type the current aim would catch. One
 * builder serves enemies and dudes, with a Variant supplying the names and the icon function for
 * each. It makes a frame for every listed type in advance, then a step callback shows or hides
 * each one from the counts kept in the consumable's targeting_variables. The panel never searches
 * the battlefield itself, so its figures are as recent as the last count written there.
 */
#include "src/items/consumables/consumable_targeting_overlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/items/consumables/consumables.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

// The points in which the two panels differ.
struct Variant {
  // Names the record that is searched for counts, whichever consumable is being aimed.
  const char* consumable_id;
  const char* count_struct;  // in the consumable's targeting_variables
  const char* list_key;      // in the root's properties
  const char* type_key;      // in the type frame's and the count cell's properties
  // Joined with the type to form the frame's id. The builder and the step callback must form it
  // alike, or the callback would not find the frame.
  const char* frame_prefix;
  Value (*icon)(const Value& type_id);
};

// The count name must match the field that the meteor's ground preview writes. Both variants are
// namespace-level constants because the callbacks keep pointers to them after the builder has
// returned.
const Variant kEnemies{"meteor",        "num_enemies_captured",   "enemy_types",
                       "enemy_type_id", "targeting_frame_enemy_", animal_type_get_icon};
const Variant kDudes{"clumpy_potion", "num_zuvov_captured",    "dude_types",
                     "dude_type_id",  "targeting_frame_dude_", dude_type_get_icon};

// How many fighters of the type the consumable's aim covers now, 0 when it has no count.
double captured(const Variant& v, const Value& type_id) {
  // Counts are keyed by the type as a string, so the id is converted before the lookup. A type
  // outside the circle has no entry at all and comes out as 0.
  const Value counts = consumable_get(v.consumable_id)["targeting_variables"][v.count_struct];
  const Value n = struct_get(counts, engine::string(type_id));
  return n.is_undefined() ? 0 : n.number();
}

Value overlay(const Variant& v, const Value& types) {
  // The callbacks capture this pointer and run long after this call ends, so the Variant passed in
  // must outlive the panel; a local one would leave them dangling.
  const Variant* variant = &v;
  // Every frame: each type's frame shown exactly while its count is above 0.
  const Value visibility = function_value([variant](const Value& self, Args) {
    const Value list = self["properties"][variant->list_key];
    // Loops over a copy of the list, so changes to the stored array during the loop cannot disturb
    // it.
    for (const Value& type : std::vector<Value>(array_items(list))) {
      tl_set_active(Value(variant->frame_prefix + engine::string(type)),
                    captured(*variant, type) > 0);
    }
    return Value();
  });
  // The count cell's text, given the cell.
  const Value count_text = function_value([variant](const Value&, Args args) {
    const Value cell = args.size() > 0 ? args[0] : Value();
    const Value type = cell["properties"][variant->type_key];
    return Value(engine::string(Value(captured(*variant, type))));
  });
  // The root keeps its own array, separate from the one the caller passed in.
  const Value type_list = array_create(0);
  for (const Value& t : array_items(types)) array_push(type_list, t);
  const Value root = struct_create(
      {{"size", array_of({-1, -1})},
       {"origin", array_of({1, 0.5})},
       {"anchor", array_of({0, 0.5})},
       {"offset", array_of({-20, 0})},
       {"renderers",
        array_of({struct_create(
            {{"corners", UI_CORNERS}, {"box", "edge"}, {"color", 0}, {"alpha", 0.85}})})},
       {"properties", struct_create({{v.list_key, type_list}})},
       {"callbacks", array_of({struct_create({{"event", "step"}, {"callback", visibility}})})},
       {"attachment_box", "edge"},
       {"padding", 10},
       {"cells_alignment", array_of({2, 1})},
       {"cells_gap", 10},
       {"cells", array_create(0)}});
  const Value background = static_cast<bool>(DARK_UI_MODE) ? Value(1513239) : Value(458873);
  for (const Value& type : array_items(types)) {
    const Value icon_cell = struct_create(
        {{"size", 80}, {"renderers", array_of({struct_create({{"sprite", v.icon(type)}})})}});
    // The type is stored on this cell as well as on the frame around it, because the text function
    // is handed only the cell and reads the type from there.
    const Value count_cell = struct_create(
        {{"size", array_of({-1, -1})},
         {"properties", struct_create({{v.type_key, type}})},
         {"renderers", array_of({struct_create({{"text", count_text},
                                                {"font", FONT_HEADER},
                                                {"scale", FONT_HEADER_BASE_SCALE * Value(0.75)},
                                                {"color", 2203876}})})}});
    // Frames start inactive, so no type appears with a count of 0 before the first step has run.
    array_push(root["cells"],
               struct_create({{"id", Value(v.frame_prefix + engine::string(type))},
                              {"size", array_of({-1, -1})},
                              {"properties", struct_create({{v.type_key, type}})},
                              {"active", false},
                              {"padding", array_of({20, 10})},
                              {"renderers", array_of({background_renderer(background)})},
                              {"cells_gap", 10},
                              {"cells", array_of({icon_cell, count_cell})}}));
  }
  return root;
}

}  // namespace

Value consumable_targeting_enemy_overlay() {
  std::vector<std::string> names = struct_get_names_list(ANIMAL_IDS_BY_TYPE);
  // Sorting gives the rows a fixed alphabetical order that does not depend on how the struct lists
  // its names.
  std::sort(names.begin(), names.end());
  const Value types = array_create(0);
  for (const std::string& n : names) array_push(types, Value(n));
  return overlay(kEnemies, types);
}

// Roster types come first, in roster order, followed by tallied types the roster lacks. A roster
// of A, B and a tally of B, C gives A, B, C.
Value consumable_targeting_dude_overlay() {
  const Value types = array_create(0);
  for (const Value& t : array_items(ROSTER_ORDER)) array_push(types, t);
  for (const std::string& n : struct_get_names_list(DUDE_TALLY)) {
    bool listed = false;
    // The search covers the growing list, not just the roster, so an added name also counts as
    // listed.
    for (const Value& t : array_items(types)) listed = listed || t == Value(n);
    if (!listed) array_push(types, Value(n));
  }
  return overlay(kDudes, types);
}

}  // namespace skirmada
