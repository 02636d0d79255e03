/*
 * Merges recorded statistic changes into the nested TANDRY_STAT_CHANGES map and reads them back,
 * alone or on top of the cached item metadata. Recording creates the crate and item levels on
 * demand, folds in the triples, then prunes what came out empty. It resolves a name to an item id
 * first, whereas the readers and the removal look for pending changes under exactly the key they
 * are given.
 */
#include "src/online/tandry_stat_changes.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_storage.h"

namespace skirmada {

using namespace engine;

namespace {

// Checks each level before stepping into it, so a missing crate, item or kind gives undefined
// instead of a lookup in a value that is no struct.
Value path_get(const Value& crate, const Value& iid, const Value& kind, const Value& name) {
  if (!is_struct(TANDRY_STAT_CHANGES)) return undefined;
  Value v = struct_get(TANDRY_STAT_CHANGES, string(crate));
  for (const Value* step : {&iid, &kind, &name}) {
    if (!is_struct(v)) return undefined;
    v = struct_get(v, string(*step));
  }
  return v;
}

bool is_empty(const Value& record) {
  return !is_struct(record) || array_length(struct_get_names(record)) == 0;
}

void remove(const Value& record, const std::string& name) {
  if (struct_exists(record, name)) struct_remove(record, name);
}

}  // namespace

void tandry_storage_record_stats(const Value& crate_in, const Value& item, Args triples) {
  const std::string crate = string(crate_in);
  // 1-2. An item the crate's cache does not know yet keeps its changes under the key it was
  // given (an item id, or "*" and a name), which the stat sender sends as its id or name; one
  // shared empty key would merge every such item's changes and send them for no item at all.
  std::string iid = tandry_storage_get_item_iid_by_name(crate_in, item);
  if (iid.empty()) iid = string(item);
  if (!is_struct(TANDRY_STAT_CHANGES)) TANDRY_STAT_CHANGES = struct_create();
  Value per_crate = struct_get(TANDRY_STAT_CHANGES, crate);
  if (!is_struct(per_crate)) {
    per_crate = struct_create();
    struct_set(TANDRY_STAT_CHANGES, crate, per_crate);
  }
  Value pending = struct_get(per_crate, iid);
  if (!is_struct(pending)) {
    pending = struct_create(
        {{"records", struct_create()}, {"stats", struct_create()}, {"stat_set", struct_create()}});
    struct_set(per_crate, iid, pending);
  }
  // These refer to the structs inside the map, so the edits below reach TANDRY_STAT_CHANGES
  // without being written back.
  const Value records = pending["records"], stats = pending["stats"], sets = pending["stat_set"];
  // 3.
  for (size_t i = 0; i + 2 < triples.size(); i += 3) {
    const std::string kind = string(triples[i]);
    const std::string name = string(triples[i + 1]);
    const double value = real(triples[i + 2]);
    if (kind == "stat_set") {
      echo("Checking to set stat.");
      // Compared without local changes: with 5 cached and +3 pending, setting 5 cancels the
      // pending change and leaves nothing to send for this stat.
      if (Value(value) == Value(tandry_storage_get_stat_value(crate_in, iid, name, false))) {
        remove(sets, name);
      } else {
        struct_set(sets, name, value);
      }
      // Keeps a name out of both structs at once: a set replaces the earlier change, and a later
      // change is added to the set (10, then +5, gives a set of 15).
      remove(stats, name);
    } else if (kind == "stats") {
      if (struct_exists(sets, name)) {
        struct_set(sets, name, real(struct_get(sets, name)) + value);
      } else if (Value(value) != Value(0)) {
        const Value old = struct_get(stats, name);
        const double sum = value + (old.is_numeric() ? real(old) : 0);
        if (Value(sum) == Value(0)) {
          remove(stats, name);
        } else {
          struct_set(stats, name, sum);
        }
      }
    } else if (kind == "records" || kind == "records_min") {
      if (Value(value) == Value(0)) {
        remove(records, name);
        continue;
      }
      const Value old = struct_get(records, name);
      if (kind == "records") {
        struct_set(records, name, std::max(value, old.is_numeric() ? real(old) : 0.0));
      } else {
        // The first value is taken as it is, since starting from 0 as above would beat every
        // positive minimum.
        struct_set(records, name, old.is_numeric() ? std::min(value, real(old)) : value);
      }
    }
  }
  // 4-5.
  if (is_empty(records) && is_empty(stats) && is_empty(sets)) struct_remove(per_crate, iid);
  // Comes after the item's removal, so that a crate losing its last item goes too; the batch
  // sender makes a request for each crate key it finds.
  if (is_empty(per_crate)) struct_remove(TANDRY_STAT_CHANGES, crate);
  tandry_save_user();
}

double tandry_storage_get_stat_value(const Value& crate, const Value& iid, const Value& stat,
                                     const Value& include_local) {
  double cached = 0;
  const Value meta = tandry_storage_get_item_metadata(crate, iid);
  if (is_struct(meta)) {
    const Value stats = struct_get(meta, "stats");
    if (is_struct(stats) && struct_get(stats, string(stat)).is_numeric()) {
      cached = real(struct_get(stats, string(stat)));
    }
  }
  if (!static_cast<bool>(include_local)) return cached;
  // A pending set hides the cached value: with 10 cached, a set of 4 gives 4, while a change of +3
  // gives 13.
  const Value set = path_get(crate, iid, "stat_set", stat);
  if (set.is_numeric()) return real(set);
  const Value change = path_get(crate, iid, "stats", stat);
  return cached + (change.is_numeric() ? real(change) : 0);
}

double tandry_storage_get_cached_stat_value(const Value& crate, const Value& iid, const Value& kind,
                                            const Value& name) {
  const Value v = path_get(crate, iid, kind, name);
  return v.is_numeric() ? real(v) : 0;
}

bool tandry_storage_item_has_local_stat_change(const Value& crate, const Value& iid,
                                               const Value& kind, const Value& name) {
  // A pending number 0, such as a set to 0, counts as a change here, though
  // tandry_storage_get_cached_stat_value gives 0 with or without it.
  return path_get(crate, iid, kind, name).is_numeric();
}

void tandry_storage_nuke_stats(const Value& crate, const Value& iid) {
  if (!is_struct(TANDRY_STAT_CHANGES)) return;
  const Value per_crate = struct_get(TANDRY_STAT_CHANGES, string(crate));
  if (!is_struct(per_crate)) return;
  echo("Nuking stats for crate", crate, "and itemId", iid);
  remove(per_crate, string(iid));
  if (is_empty(per_crate)) struct_remove(TANDRY_STAT_CHANGES, string(crate));
}

}  // namespace skirmada
