/*
 * Records how two trees differ in one flat struct, with paths as keys and pairs of old and new
 * value as entries. The two walkers go through the names or indices of both sides and hand each
 * pair to a single check, which records it, enters a walker again or finds it equal. One settings
 * object travels through the recursion, so entries from all depths land in the same struct.
 * Separate functions then classify such a pair and turn one side of it into text.
 */
#include "src/core/data/struct_diff.h"

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/boolish.h"
#include "src/core/data/paths.h"
#include "src/core/data/walk_depth.h"
#include "src/core/lists/exists.h"
#include "src/core/text/numberstring.h"

namespace skirmada {

using namespace engine;

namespace {

// The settings that every step of one walk shares.
struct DiffWalk {
  // Entries can be added through a const DiffWalk because the Value refers to a struct and is
  // itself never reassigned.
  Value diff;
  std::string separator;
  Value prefixes;
};

void walk_structs(const Value& old_value, const Value& new_value, const std::string& path,
                  const DiffWalk& w, int depth);
void walk_arrays(const Value& old_value, const Value& new_value, const std::string& path,
                 const DiffWalk& w, int depth);

std::string child_path(const std::string& path, const std::string& separator,
                       const std::string& key) {
  // The first key gets no separator: with the default one, "a" at the top gives "a", and "b"
  // inside it gives "a/b".
  return path.empty() ? key : path + separator + key;
}

// One path and its pair of values: at most one entry, or a walk further down.
void diff_check(const Value& old_value, const Value& new_value, const std::string& path,
                const DiffWalk& w, int depth) {
  double n = array_length_safe(w.prefixes);
  if (n > 0) {
    double length = string_length(path);
    for (const Value& prefix : w.prefixes.array_obj()->items) {
      // Only paths longer than the prefix stop the walk. With the prefix "units", the path "units"
      // is still walked, while "units/3" is compared whole, and so is "unitsold", since this is a
      // plain text match.
      if (!(length > string_length(prefix))) continue;
      if (string_starts_with(path, prefix)) {
        if (!boolish_deep_equals(old_value, new_value)) {
          // The pair may hold whole subtrees here, and cloning keeps later changes to either tree
          // out of the recorded entry.
          struct_set(w.diff, path,
                     array_of({variable_clone(old_value), variable_clone(new_value)}));
        }
        // Equal values return as well, so nothing below a stopped path gets an entry of its own.
        return;
      }
    }
  }
  // The new value decides. A struct replaced by a number gives one entry holding the old struct; a
  // number replaced by a struct is walked, and the new fields are recorded under their own paths.
  if (is_struct(new_value)) {
    walk_structs(old_value, new_value, path, w, depth + 1);
  } else if (new_value.is_array()) {
    walk_arrays(old_value, new_value, path, w, depth + 1);
  } else if (!boolish_deep_equals(old_value, new_value)) {
    struct_set(w.diff, path, array_of({old_value, new_value}));
  }
}

void walk_structs(const Value& old_value, const Value& new_value, const std::string& path,
                  const DiffWalk& w, int depth) {
  _check_walk_depth(depth, "structs_get_diff");
  Value old_s = is_struct(old_value) ? old_value : struct_create();
  Value new_s = is_struct(new_value) ? new_value : struct_create();
  Value names = struct_get_names(old_s);
  // Merging the names of both sides lets removed and added fields be visited too; the side without
  // the field reads as undefined.
  array_merge_unique(names, struct_get_names(new_s));
  const size_t n = names.array_obj()->items.size();
  for (size_t i = 0; i < n; ++i) {
    const std::string& name = names.array_obj()->items[i].string_obj()->text;
    Value now = variable_struct_get(new_s, name);
    Value before = variable_struct_get(old_s, name);
    diff_check(before, now, child_path(path, w.separator, name), w, depth);
  }
}

void walk_arrays(const Value& old_value, const Value& new_value, const std::string& path,
                 const DiffWalk& w, int depth) {
  _check_walk_depth(depth, "arrays_get_diff");
  Value old_a = old_value.is_array() ? old_value : array_create(0);
  Value new_a = new_value.is_array() ? new_value : array_create(0);
  // Elements are paired by index, so putting 9 in front of [1, 2] gives three entries: 1 and 9, 2
  // and 1, undefined and 2.
  double n = std::max(array_length_safe(old_a), array_length_safe(new_a));
  for (double i = 0; i < n; ++i) {
    Value now = array_get_safe(new_a, i);
    Value before = array_get_safe(old_a, i);
    diff_check(before, now, child_path(path, w.separator, string_real(i)), w, depth);
  }
}

DiffWalk settings(const Value& diff, const Value& separator, const Value& stop_prefixes) {
  // A struct passed in is filled in place, so several calls can gather their entries in it; a
  // later entry at the same path replaces the earlier one.
  return DiffWalk{diff.is_undefined() ? struct_create() : diff,
                  separator.is_undefined() ? std::string("/") : std::string(StrArg(separator)),
                  stop_prefixes.is_undefined() ? array_create(0) : stop_prefixes};
}

std::string path_text(const Value& path) {
  return path.is_undefined() ? std::string() : std::string(StrArg(path));
}

}  // namespace

Value structs_get_diff(const Value& old_value, const Value& new_value, const Value& path,
                       const Value& diff, const Value& separator, const Value& stop_prefixes) {
  DiffWalk w = settings(diff, separator, stop_prefixes);
  // The walker is entered directly, so the starting path is not itself tested against the stop
  // prefixes; the paths below it are.
  walk_structs(old_value, new_value, path_text(path), w, 0);
  return w.diff;
}

Value arrays_get_diff(const Value& old_value, const Value& new_value, const Value& path,
                      const Value& diff, const Value& separator, const Value& stop_prefixes) {
  DiffWalk w = settings(diff, separator, stop_prefixes);
  walk_arrays(old_value, new_value, path_text(path), w, 0);
  return w.diff;
}

std::string diff_get_type(const Value& pair) {
  if (!pair.is_array() || array_length_safe(pair) != 2) return "none";
  bool had = exists(pair[0]);
  bool has = exists(pair[1]);
  if (!had && has) return "added";
  if (had && !has) return "deleted";
  return "changed";
}

std::string diff_get_value_text(const Value& pair, const Value& side) {
  std::string kind = diff_get_type(pair);
  if (kind == "none") return "---";
  // Side 1 is the new value. This must come before the value is read, because a missing one would
  // otherwise end as the dashes below.
  if (kind == "deleted" && side == Value(1)) return "[DELETED]";
  Value v = array_get_safe(pair, side);
  if (!exists(v)) return "---";
  if (v == Value("")) return "---";
  if (is_struct(v)) return "[Object]";
  if (v.is_array()) return "[Array]";
  if (v.is_numeric()) return numberstring_with_decimal_precision(v, 4);
  return engine::string(v);
}

}  // namespace skirmada
