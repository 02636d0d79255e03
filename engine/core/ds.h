#pragma once
// The engine's data-structure containers: lists, maps, priority queues, grids, queues and
// stacks, each addressed by a numeric handle.
//
// Every kind keeps its own registry. Handles count up from 0 per kind and are never reused, so a
// handle that was destroyed stays dead: it can never reach a container made later. Giving any
// function a destroyed or unknown handle raises the engine's error
// ("ds_list_add :: list 3 does not exist"); only ds_exists answers false instead. A handle is any
// numeric value (a real, an integer, a bool, a reference); fractional handles are floored.
//
// Positions in lists and grids are floored too. Containers hold any Value; arrays and structs
// stored in them are shared, not copied.
//
// Marks: an entry of a list or map may be marked as holding a map or a list (ds_list_mark_as_map,
// ds_map_add_list, ...). A container owns the containers marked in it: destroying it destroys
// them as well, all the way down. json_encode writes marked entries as nested objects and
// arrays. Clearing, deleting or overwriting an entry only forgets the mark: the nested container
// stays alive for whoever still holds its handle. Copies (ds_list_copy, ds_map_copy) take the
// values and not the marks, so a copy never destroys what the original owns.
//
// The containers belong to the main thread.

#include "engine/core/value.h"

namespace engine {

// The engine's type codes for ds_exists.
inline constexpr double ds_type_map = 1;
inline constexpr double ds_type_list = 2;
inline constexpr double ds_type_stack = 3;
inline constexpr double ds_type_queue = 4;
inline constexpr double ds_type_grid = 5;
inline constexpr double ds_type_priority = 6;

// Whether id names a live container of the given type. Never raises: any id or type that is not
// a live container of that kind (undefined, a string, an unknown type code) answers false.
bool ds_exists(const Value& id, const Value& type);

// ---- Lists -------------------------------------------------------------------------------------

double ds_list_create();
// Destroys the list and every map and list marked in it.
void ds_list_destroy(const Value& id);
void ds_list_clear(const Value& id);
bool ds_list_empty(const Value& id);
double ds_list_size(const Value& id);
// Appends the values, first to last.
void ds_list_add(const Value& id, const Value& value);
void ds_list_add(const Value& id, Args values);
template <class... A>
void ds_list_add(const Value& id, const Value& v0, const Value& v1, const A&... rest) {
  const Value values[] = {v0, v1, Value(rest)...};
  ds_list_add(id, Args(values, 2 + sizeof...(rest)));
}
// Writes the value at pos; a position past the end pads the list with 0 up to it. A negative
// position changes nothing.
void ds_list_set(const Value& id, double pos, const Value& value);
// Writes the value at pos when pos lies inside the list; otherwise changes nothing.
void ds_list_replace(const Value& id, double pos, const Value& value);
// Removes the entry at pos and closes the gap; a position outside the list changes nothing.
void ds_list_delete(const Value& id, double pos);
// Removes the last entry and hands its value to out: what ds_list_find_value of the last
// position followed by ds_list_delete of it does, with one look-up and no copy. An empty list
// answers false and leaves out alone. A handle that names no list raises the engine's error, as
// ds_list_size does.
bool ds_list_pop_last(const Value& id, Value& out);
// Appends the values of source, first to last, to target and empties source: what ds_list_add of
// each value followed by ds_list_clear(source) does (the marks of source are forgotten), with the
// values moved rather than copied. A list moved into itself ends empty.
void ds_list_move_all(const Value& target, const Value& source);
// Inserts before pos (pos equal to the size appends); other positions change nothing.
void ds_list_insert(const Value& id, double pos, const Value& value);
// The first position holding a value equal to value (engine equality), or -1.
double ds_list_find_index(const Value& id, const Value& value);
// The entry at pos; undefined outside the list.
Value ds_list_find_value(const Value& id, double pos);
// A list's values for a loop that reads many of them: the list is resolved once. The view reads
// the list as it stands; it must not outlive a change of the list (an add, delete, clear or
// destroy). A handle that names no list raises the engine's error, as ds_list_size does.
class DsListView {
 public:
  explicit DsListView(const Value& id);
  size_t size() const noexcept { return size_; }
  // The value at a position from 0, as ds_list_find_value gives it (undefined past the end).
  const Value& operator[](size_t pos) const noexcept {
    return pos < size_ ? *reinterpret_cast<const Value*>(base_ + pos * stride_) : undefined_;
  }

 private:
  const char* base_ = nullptr;
  size_t size_ = 0, stride_ = 0;
  Value undefined_;
};
// Puts the entries in a random order drawn from the engine's generator.
void ds_list_shuffle(const Value& id);
// Sorts ascending or descending: numbers (bools as 0 and 1) by value, then strings byte by byte,
// then any other values in the order they stood. Descending reverses that whole order. Entries
// that compare equal keep their order; marks move with their entries.
void ds_list_sort(const Value& id, bool ascending);
// Makes dest hold the values of src, in order (marks are not copied).
void ds_list_copy(const Value& dest, const Value& src);
// Marks the entry at pos as a list or a map; a position outside the list changes nothing.
void ds_list_mark_as_list(const Value& id, double pos);
void ds_list_mark_as_map(const Value& id, double pos);
bool ds_list_is_list(const Value& id, double pos);
bool ds_list_is_map(const Value& id, double pos);

// ---- Maps --------------------------------------------------------------------------------------
//
// Keys are matched by kind and value: numbers (bools, integers and references included) by their
// exact numeric value, strings by their text, undefined by itself, pointers by address, and
// arrays, structs and methods by identity. The number 1 and the string "1" are two keys. Keys
// are kept in the order they were first added; overwriting a key keeps its place.

double ds_map_create();
// Destroys the map and every map and list marked in it.
void ds_map_destroy(const Value& id);
void ds_map_clear(const Value& id);
bool ds_map_empty(const Value& id);
double ds_map_size(const Value& id);
// Adds the pair when the key is absent; returns whether it was added.
bool ds_map_add(const Value& id, const Value& key, const Value& value);
// Adds the pair or overwrites the key's value.
void ds_map_set(const Value& id, const Value& key, const Value& value);
// The same as ds_map_set; returns whether the key was there before.
bool ds_map_replace(const Value& id, const Value& key, const Value& value);
void ds_map_delete(const Value& id, const Value& key);
bool ds_map_exists(const Value& id, const Value& key);
// The key's value; undefined when the key is absent.
Value ds_map_find_value(const Value& id, const Value& key);
// Walking the keys in order: the first and last key, and the key after or before a key.
// undefined when there is none (an empty map, the end, or a key the map does not hold).
Value ds_map_find_first(const Value& id);
Value ds_map_find_last(const Value& id);
Value ds_map_find_next(const Value& id, const Value& key);
Value ds_map_find_previous(const Value& id, const Value& key);
// The keys or the values in order: appended to the given array, or as a new array when array
// is undefined. Returns the array.
Value ds_map_keys_to_array(const Value& id, const Value& array = undefined);
Value ds_map_values_to_array(const Value& id, const Value& array = undefined);
// Makes dest hold the pairs of src, in order (marks are not copied).
void ds_map_copy(const Value& dest, const Value& src);
// Adds a list or map handle as a marked value when the key is absent; returns whether added.
bool ds_map_add_list(const Value& id, const Value& key, const Value& list);
bool ds_map_add_map(const Value& id, const Value& key, const Value& map);
// Adds or overwrites the key with a marked list or map handle.
void ds_map_replace_list(const Value& id, const Value& key, const Value& list);
void ds_map_replace_map(const Value& id, const Value& key, const Value& map);
bool ds_map_is_list(const Value& id, const Value& key);
bool ds_map_is_map(const Value& id, const Value& key);

// ---- Priority queues ---------------------------------------------------------------------------
//
// Entries are ordered by their priority (a number). Among entries of exactly the same priority,
// the one added first comes first, for the minimum and the maximum alike; a changed priority
// keeps the entry's place among its new equals by the time it was added. Functions that look an
// entry up by value (change_priority, find_priority, delete_value) take the matching entry
// (engine equality) of lowest priority.

double ds_priority_create();
void ds_priority_destroy(const Value& id);
void ds_priority_clear(const Value& id);
bool ds_priority_empty(const Value& id);
double ds_priority_size(const Value& id);
void ds_priority_add(const Value& id, const Value& value, const Value& priority);
// Gives the value's entry a new priority; nothing when the queue does not hold the value.
void ds_priority_change_priority(const Value& id, const Value& value, const Value& priority);
// The priority of the value's entry; undefined when the queue does not hold the value.
Value ds_priority_find_priority(const Value& id, const Value& value);
// Removes the value's entry, if any.
void ds_priority_delete_value(const Value& id, const Value& value);
// The value of lowest / highest priority, removed or left in place; undefined when empty.
Value ds_priority_delete_min(const Value& id);
Value ds_priority_delete_max(const Value& id);
Value ds_priority_find_min(const Value& id);
Value ds_priority_find_max(const Value& id);
// Makes dest hold the entries of src.
void ds_priority_copy(const Value& dest, const Value& src);

// ---- Grids -------------------------------------------------------------------------------------
//
// A w by h table of values, cells starting at 0. Reading outside the grid gives undefined;
// writing outside it changes nothing.

double ds_grid_create(double w, double h);
void ds_grid_destroy(const Value& id);
double ds_grid_width(const Value& id);
double ds_grid_height(const Value& id);
Value ds_grid_get(const Value& id, double x, double y);
void ds_grid_set(const Value& id, double x, double y, const Value& value);
// Sets every cell to the value.
void ds_grid_clear(const Value& id, const Value& value);
// Keeps the cells that still fit; new cells are 0.
void ds_grid_resize(const Value& id, double w, double h);
void ds_grid_copy(const Value& dest, const Value& src);

// ---- Queues ------------------------------------------------------------------------------------

double ds_queue_create();
void ds_queue_destroy(const Value& id);
void ds_queue_clear(const Value& id);
bool ds_queue_empty(const Value& id);
double ds_queue_size(const Value& id);
void ds_queue_enqueue(const Value& id, const Value& value);
void ds_queue_enqueue(const Value& id, Args values);
template <class... A>
void ds_queue_enqueue(const Value& id, const Value& v0, const Value& v1, const A&... rest) {
  const Value values[] = {v0, v1, Value(rest)...};
  ds_queue_enqueue(id, Args(values, 2 + sizeof...(rest)));
}
// The value at the head, removed; undefined when empty.
Value ds_queue_dequeue(const Value& id);
// The value at the head (the oldest) and at the tail (the newest); undefined when empty.
Value ds_queue_head(const Value& id);
Value ds_queue_tail(const Value& id);
void ds_queue_copy(const Value& dest, const Value& src);

// ---- Stacks ------------------------------------------------------------------------------------

double ds_stack_create();
void ds_stack_destroy(const Value& id);
void ds_stack_clear(const Value& id);
bool ds_stack_empty(const Value& id);
double ds_stack_size(const Value& id);
void ds_stack_push(const Value& id, const Value& value);
void ds_stack_push(const Value& id, Args values);
template <class... A>
void ds_stack_push(const Value& id, const Value& v0, const Value& v1, const A&... rest) {
  const Value values[] = {v0, v1, Value(rest)...};
  ds_stack_push(id, Args(values, 2 + sizeof...(rest)));
}
// The value on top, removed or left in place; undefined when empty.
Value ds_stack_pop(const Value& id);
Value ds_stack_top(const Value& id);
void ds_stack_copy(const Value& dest, const Value& src);

}  // namespace engine
