#pragma once
// The run statistics: money totals of the current run in a tree, where every amount added to a
// statistic is also added to each of its ancestors, so "money_spent" and "total_earnings" are
// always the sums of their branches.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class RunStatInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name = "";  // the text key "run_stat_" + id + "_name", or "" without a name
  engine::Value description = "";
  engine::Value parent_stat;  // the parent's id, undefined for a root
  engine::Value children;     // the child ids, in registration order
  engine::Value depth = 0;    // 0 for a root, else the parent's depth + 1

  RunStatInfo() : Struct(type_info()) {}
  // Registers the name (when not empty) under the sort key "run_stats", which stays set; stores
  // itself in RUN_STAT_INFO and joins its parent's children. A parent is registered first.
  explicit RunStatInfo(const engine::Value& id, const engine::Value& name = "",
                       const engine::Value& description = "",
                       const engine::Value& parent_stat = engine::undefined);
  static const engine::StructType& type_info();
};

// Statistic id -> RunStatInfo; built once at start-up.
inline engine::Value RUN_STAT_INFO = engine::struct_create();
// Statistic id -> the run's total; a statistic never added to has no field and reads 0.
inline engine::Value RUN_STATS = engine::struct_create();

// The twenty-two statistics of the tree, in their fixed order.
void init_run_stats();
// Adds the amount to the statistic and then to each ancestor, unchanged (fractions and negative
// amounts included). An unregistered id is recorded on its own.
void run_stat_increment(const engine::Value& stat_id, const engine::Value& amount);
// The statistic's total, 0 when absent or undefined.
engine::Value run_stat_get_value(const engine::Value& stat_id);
// The RunStatInfo of the id, or undefined.
engine::Value run_stat_get(const engine::Value& stat_id);
// The statistic's name in the current language; "XXXX" for an unregistered id.
std::string run_stat_get_name(const engine::Value& stat_id);

}  // namespace skirmada
