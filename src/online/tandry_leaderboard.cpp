/*
 * Finds the place of a value by walking a cached record board from the top and stopping at the
 * first entry that it equals or beats.
 */
#include "src/online/tandry_leaderboard.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/online/tandry_storage.h"

namespace skirmada {

using namespace engine;

double tandry_storage_get_leadboard_value_placement(const Value& crate_id, const Value& item,
                                                    const Value& record_name, const Value& value,
                                                    const Value& lower_is_better,
                                                    const Value& board_size) {
  // 1-3.
  const Value records = tandry_storage_get_item_metadata(crate_id, item)["records"];
  if (!records.is_struct_value()) return 0;
  const std::string name = string(record_name);
  if (!struct_exists(records, name)) return 0;
  const Value board = struct_get(records, name);
  if (!board.is_array() || array_empty(board)) return 0;
  // 4.
  const bool lower = static_cast<bool>(lower_is_better);
  const double length = array_length(board);
  for (int64_t place = 0; place < static_cast<int64_t>(length); ++place) {
    const Value entry = board.at(place);
    const Value entry_value = entry.is_struct_value() ? entry["value"] : Value();
    if (!entry_value.is_numeric()) continue;
    // The board is taken as sorted best first, so the first hit is the place. With 100, 80, 60 and
    // higher better, 80 gives 1 through the tie.
    if (lower ? value <= entry_value : value >= entry_value) return static_cast<double>(place);
  }
  // 5.
  if (board_size.is_numeric() && length < real(board_size)) return length;
  // Reached without a board size or with a full board: three entries and a size of 3 give -1,
  // while a size of 10 gives 3.
  return -1;
}

}  // namespace skirmada
