#pragma once
// Helpers over the engine's list containers (numeric handles): building, extending, merging,
// deleting, random picks, membership, sums and text.
//
// Lists that a function creates and returns belong to the caller. Only ds_list_merge and
// ds_list_contains check that their list is alive; the others expect live handles and leave
// anything else to the engine's own list functions.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// ---- Building and extending --------------------------------------------------------------------

// A new list holding the values in order (empty with none).
double ds_list_new(engine::Args values = {});
template <class... A>
double ds_list_new(const engine::Value& v0, const A&... rest) {
  const engine::Value values[] = {v0, engine::Value(rest)...};
  return ds_list_new(engine::Args(values, 1 + sizeof...(rest)));
}

// Appends a map handle and marks the new entry as a map, so the list owns it.
void ds_list_add_map(const engine::Value& list, const engine::Value& map);

// Appends each value the list does not hold yet, in order; each test sees the values added before
// it, so a value repeated among the arguments goes in once.
void ds_list_add_unique(const engine::Value& list, engine::Args values = {});
template <class... A>
void ds_list_add_unique(const engine::Value& list, const engine::Value& v0, const A&... rest) {
  const engine::Value values[] = {v0, engine::Value(rest)...};
  ds_list_add_unique(list, engine::Args(values, 1 + sizeof...(rest)));
}

// Appends every entry of source to target (source's size is read once, so a list merged into
// itself doubles). False, with nothing changed, when either is not a live list.
bool ds_list_merge(const engine::Value& target, const engine::Value& source);

// ---- Deleting and destroying -------------------------------------------------------------------

// Deletes the first entry equal to value (the engine's list search), or with all every entry
// equal to it; true when anything went. With two arguments all is false; a third argument is
// read by the truth test, so an explicit undefined also means false.
bool ds_list_delete_element(const engine::Value& list, const engine::Value& value);
bool ds_list_delete_element(const engine::Value& list, const engine::Value& value,
                            const engine::Value& all);

// Leaves one entry of each value: the last occurrence stays, and the survivors keep their order
// (a, b, a, c, b becomes a, c, b). Entries are the same value when they are the same map key.
void ds_list_delete_duplicates(const engine::Value& list);

// Destroys the list and returns a fresh empty one for the caller to keep instead.
double ds_list_purge(const engine::Value& list);

// Destroys every list given, first to last.
void ds_lists_destroy(engine::Args lists = {});
template <class... A>
void ds_lists_destroy(const engine::Value& l0, const A&... rest) {
  const engine::Value lists[] = {l0, engine::Value(rest)...};
  ds_lists_destroy(engine::Args(lists, 1 + sizeof...(rest)));
}

// ---- Queries -----------------------------------------------------------------------------------

// A uniformly random entry, drawn with one call of the engine's irandom; with del true the entry
// is taken out of the list. An empty list gives undefined and is left alone.
engine::Value ds_list_get_random(const engine::Value& list,
                                 const engine::Value& del = engine::undefined);

// Whether list is a live list holding the value (the engine's list search); false for anything
// that is not a live list.
bool ds_list_contains(const engine::Value& list, const engine::Value& value);

// The sum of the entries by the engine's addition; 0 for an empty list.
engine::Value ds_list_sum(const engine::Value& list);

// The entries' texts joined by the separator. Called with the list alone the separator is ", ";
// a separator that is given is used as it is, undefined included.
std::string ds_list_to_string(const engine::Value& list);
std::string ds_list_to_string(const engine::Value& list, const engine::Value& separator);

}  // namespace skirmada
