/*
 * Picks an entry by walking a running total of rescaled weights until it passes the roll. The item
 * version splits its flat list into two parallel scratch lists, so the index drawn from the
 * weights also finds the item.
 */
#include "src/core/lists/weighted_list.h"

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/core/lists/ds_list.h"

using namespace engine;

namespace skirmada {

namespace {

// A scratch list that goes with its scope, also when a draw raises an error.
class ScratchList {
 public:
  ScratchList() : id_(ds_list_create()) {}
  // A copy would hold the same handle and destroy the list a second time.
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  ~ScratchList() { ds_list_destroy(id_); }
  double id() const noexcept { return id_; }

 private:
  double id_;
};

}  // namespace

double get_list_index_by_weight(const Value& list) {
  const Value sum = ds_list_sum(list);
  if (sum == Value(0)) return 0;
  // The zero test above keeps this division defined. Weights 1 and 3 give a scale of 2500 and
  // shares of 2500 and 7500: roll 2499 picks index 0, roll 2500 index 1.
  const Value scale = Value(10000) / sum;
  const Value roll = irandom(10000);
  Value running = 0;
  double pick = 0;
  for (double i = 0; i < ds_list_size(list); ++i) {
    const Value share = scale * ds_list_find_value(list, i);
    if (!(roll >= running)) break;
    pick = i;
    running = running + share;
  }
  return pick;
}

Value get_random_weighted_list_item(const Value& list) {
  const double size = ds_list_size(list);
  // Checked before any scratch list exists, so a caught failure leaks nothing.
  if (engine::mod(size, 2) != 0) {
    show_error("List is not structured properly to retrieve weighted items.", true);
  }
  ScratchList items;
  ScratchList weights;
  for (double i = 0; i < size; i += 2) {
    ds_list_add(items.id(), ds_list_find_value(list, i));
    ds_list_add(weights.id(), ds_list_find_value(list, i + 1));
  }
  return ds_list_find_value(items.id(), get_list_index_by_weight(weights.id()));
}

}  // namespace skirmada
