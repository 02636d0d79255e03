#pragma once
// Pending statistic changes of storage items, kept per crate and item id until they are sent:
// TANDRY_STAT_CHANGES holds crate -> item id -> {records, stats, stat_set}, each a record of
// name -> number. Recorded wishes for the same stat merge into the pending one; every recording
// saves the current user's file, which keeps them across runs.

#include "engine/core/value.h"

namespace skirmada {

// Merges each (kind, name, value) triple for the item (an item id, or a name with a leading
// "*"): "stat_set" replaces a pending change (and is dropped when it equals the cached value),
// "stats" adds to a pending set or change (0 removes a change that sums to 0), "records" keeps
// the larger (at least 0), "records_min" the smaller; a record value of 0 removes the record.
// Other kinds are skipped. An item the crate's cache does not know is kept under the key as
// given. Empty items and crates are removed; the user file is saved.
void tandry_storage_record_stats(const engine::Value& crate, const engine::Value& item,
                                 engine::Args triples);
template <class... A>
void tandry_storage_record_stats(const engine::Value& crate, const engine::Value& item,
                                 const A&... triples) {
  const engine::Value values[] = {engine::Value(triples)..., engine::Value()};
  tandry_storage_record_stats(crate, item, engine::Args(values, sizeof...(triples)));
}
// The cached server value of the stat (0 without one); with local changes, a pending set, or
// the cached value plus the pending change.
double tandry_storage_get_stat_value(const engine::Value& crate, const engine::Value& iid,
                                     const engine::Value& stat,
                                     const engine::Value& include_local = false);
// The pending number under crate, item id, kind and name, or 0.
double tandry_storage_get_cached_stat_value(const engine::Value& crate, const engine::Value& iid,
                                            const engine::Value& kind, const engine::Value& name);
bool tandry_storage_item_has_local_stat_change(const engine::Value& crate, const engine::Value& iid,
                                               const engine::Value& kind,
                                               const engine::Value& name);
// Drops the item's pending changes (and an emptied crate entry); does not save.
void tandry_storage_nuke_stats(const engine::Value& crate, const engine::Value& iid);

}  // namespace skirmada
