/*
 * Adds up cash bonuses by id and describes the panel that shows them on the victory screen.
 * victory_cash_bonus_increment creates or raises an entry in the shared VICTORY_CASH_BONUS record,
 * and victory_cash_bonus_frame reads the record without changing it. The frame is built from the
 * totals at the time of the call, so later increments need a new frame.
 */
#include "src/battle/victory_cash_bonus.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

// Listing amount here is what lets the increment function read and write it by name on a stored
// bonus.
const StructType& VictoryCashBonus::type_info() {
  static const StructType t(
      "VictoryCashBonus", nullptr,
      {ENGINE_FIELD(VictoryCashBonus, id), ENGINE_FIELD(VictoryCashBonus, sprite),
       ENGINE_FIELD(VictoryCashBonus, amount)},
      struct_factory<VictoryCashBonus>);
  return t;
}

// An entry made without arguments starts at 0 instead of undefined, so amounts can be added to it
// and the frame's zero test works.
VictoryCashBonus::VictoryCashBonus() : Struct(type_info()) { amount = 0; }

VictoryCashBonus::VictoryCashBonus(const Value& id_, const Value& sprite_, const Value& amount_)
    : Struct(type_info()) {
  id = id_;
  sprite = sprite_;
  amount = amount_;
}

// Entries are keyed by the id as text, so the number 3 and the string "3" share one. The sprite of
// the first call stays; later calls add only their amount, which may be negative. 50 followed by
// -50 leaves an entry with 0, which the frame passes over.
void victory_cash_bonus_increment(const Value& id, const Value& sprite, const Value& amount) {
  const std::string key = string(id);
  const Value bonus = struct_get(VICTORY_CASH_BONUS, key);
  if (!bonus.is_struct_value()) {
    struct_set(VICTORY_CASH_BONUS, key, Value(make_ref<VictoryCashBonus>(id, sprite, amount)));
    return;
  }
  struct_set(bonus, "amount", bonus["amount"] + amount);
}

Value victory_cash_bonus_frame() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // The panel holds this same array, so the rows pushed in the loop below show up in it although
  // the panel is built first.
  const Value cells = array_create(0);
  const Value panel =
      struct_create({{"size", array_of({VICTORY_UI_TOP_SECTION_WIDTH, -1})},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925)})},
                     {"cells_type", "column"},
                     {"cells_gap", 10},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells", cells}});
  const Value ids = struct_get_names(VICTORY_CASH_BONUS);
  // Struct names come in no promised order, so sorting keeps the bonuses in the same places each
  // time. The ids are compared as text, which puts "10" before "2".
  array_sort(ids, true);
  Value row;
  int count = 0;
  bool shown = false;
  for (const Value& id : array_items(ids)) {
    const Value bonus = struct_get(VICTORY_CASH_BONUS, string(id));
    if (bonus["amount"] == Value(0)) continue;  // cancelled out: no place in a row
    // A row is opened only when a bonus with an amount needs one, so skipped entries can never
    // leave an empty row behind.
    if (row.is_undefined()) {
      row = struct_create({{"size", array_of({1, -1})},
                           {"cells_gap", 10},
                           {"cells_alignment", array_of({1, 1})},
                           {"cells", array_create(0)}});
      array_push(cells, row);
    }
    shown = true;
    const Value icon =
        struct_create({{"size", 80}, {"renderers", struct_create({{"sprite", bonus["sprite"]}})}});
    const Value amount =
        struct_create({{"size", array_of({-1, 1})},
                       {"renderers", struct_create({{"text", Value(cash_to_text(bonus["amount"]))},
                                                    {"font", FONT_HEADER},
                                                    {"color", 13887992},
                                                    {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                                    {"alignment", array_of({1, 1})}})}});
    array_push(row["cells"],
               struct_create({{"size", array_of({0, 100})},
                              {"padding", 10},
                              {"renderers", array_of({background_renderer(dark ? 263172 : 74)})},
                              {"cells_gap", 10},
                              {"cells_alignment", array_of({1, 1})},
                              {"cells", array_of({icon, amount})}}));
    // Two bonuses fill a row, and clearing it makes the next one open another. Five bonuses with
    // an amount give rows of two, two and one.
    if (++count >= 2) {
      row = undefined;
      count = 0;
    }
  }
  // With no entries, or only entries of 0, the result is undefined instead of an empty panel, so
  // the caller has to allow for that.
  return shown ? panel : undefined;
}

}  // namespace skirmada
