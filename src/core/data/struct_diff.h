#pragma once
// The difference between an old and a new nested value, as one flat struct keyed by path.
//
// Each entry of a diff is a pair [old, new]; a side without a value holds undefined. Paths join
// field names and array indices with the separator (default "/"), the top level being the
// empty path. The walk follows the new value's kind: a struct or array is walked, so a new
// subtree lists one entry per leaf, while a removed or replaced subtree gives one entry holding
// the whole old value. Leaves compare with boolish_deep_equals. A stop prefix compares every
// path that is longer than it and begins with it (as plain text, so "cfg" also stops "cfgs")
// as a whole; such pairs hold deep copies.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Adds the differences of two structs (non-structs count as empty) to the diff (default a new
// struct) and returns it.
engine::Value structs_get_diff(const engine::Value& old_value, const engine::Value& new_value,
                               const engine::Value& path = engine::undefined,
                               const engine::Value& diff = engine::undefined,
                               const engine::Value& separator = engine::undefined,
                               const engine::Value& stop_prefixes = engine::undefined);
// The same for two arrays, matched index by index (non-arrays count as empty).
engine::Value arrays_get_diff(const engine::Value& old_value, const engine::Value& new_value,
                              const engine::Value& path = engine::undefined,
                              const engine::Value& diff = engine::undefined,
                              const engine::Value& separator = engine::undefined,
                              const engine::Value& stop_prefixes = engine::undefined);
// "added", "deleted" or "changed" for a pair (by whether each side exists), "none" for anything
// that is not a two-element array.
std::string diff_get_type(const engine::Value& pair);
// The display text of one side (0 old, 1 new) of a pair: "---" for nothing or "", "[DELETED]"
// for the new side of a deletion, "[Object]", "[Array]", numbers with four decimals in the
// current language, and other values as text.
std::string diff_get_value_text(const engine::Value& pair, const engine::Value& side);

}  // namespace skirmada
