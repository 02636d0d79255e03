#pragma once
// Arrays: shared, mutable, growable sequences of values, and the engine's array built-ins.
// Built-ins given a value that is no array where they need one raise
// "<name> :: argument <n> is not an array".

#include <vector>

#include "engine/core/value.h"

namespace engine {

class ArrayObj final : public GcObject {
 public:
  ArrayObj() = default;
  explicit ArrayObj(std::vector<Value> v) : items(std::move(v)) {}
  std::vector<Value> items;

  void gc_traverse(GcVisitor& visit) noexcept override {
    for (const Value& v : items) visit(v);
  }

 protected:
  void dispose() noexcept override {
    std::vector<Value> gone;
    gone.swap(items);
  }
};

// The selection that an offset and a length make of an array, as the engine's array functions
// take them: a negative offset counts from the end; a negative length walks backwards from the
// offset (offset 3, length -3 visits 3, 2, 1); an infinite length runs to the end.
struct ArrayWalk {
  int64_t first = 0;
  int64_t count = 0;
  int step = 1;
  size_t index(int64_t k) const noexcept { return static_cast<size_t>(first + k * step); }
  // The lowest index and one past the highest, whatever the direction.
  size_t lo() const noexcept { return count == 0 ? 0 : (step > 0 ? index(0) : index(count - 1)); }
  size_t hi() const noexcept { return count == 0 ? 0 : lo() + static_cast<size_t>(count); }
};
ArrayWalk array_walk(size_t size, double offset, double length);

// A new array from values.
Value array_of(std::initializer_list<Value> items);
Value array_from(std::vector<Value> items);
// The items of an array value (throws the engine's error naming fn and argument n otherwise).
std::vector<Value>& array_items(const Value& a, const char* fn = "array", int n = 0);

// array_create(size, value = 0).
Value array_create(double size, const Value& value = 0.0);
// array_create_ext(size, f): element i is f(i).
Value array_create_ext(double size, const Value& f);
double array_length(const Value& a);
Value array_get(const Value& a, double index);
// Writing past the end grows the array, padding with 0.
void array_set(const Value& a, double index, Value v);
void array_push(const Value& a, Value v);
template <class... A>
void array_push(const Value& a, Value v0, Value v1, A&&... rest) {
  array_push(a, std::move(v0));
  array_push(a, std::move(v1), std::forward<A>(rest)...);
}
// Removes and returns the last element; undefined for an empty array.
Value array_pop(const Value& a);
Value array_shift(const Value& a);
void array_insert(const Value& a, double index, Value v);
// Removes count elements from index (a negative count removes toward the start).
void array_delete(const Value& a, double index, double count);
// Pads with 0 or cuts.
void array_resize(const Value& a, double size);
// array_copy(dest, dest_index, src, src_index, length): dest grows to fit.
void array_copy(const Value& dest, double dest_index, const Value& src, double src_index,
                double length);
// First index of a value (engine equality) from offset over length, or -1.
double array_get_index(const Value& a, const Value& v, double offset = 0, double length = infinity);
bool array_contains(const Value& a, const Value& v, double offset = 0, double length = infinity);
// Whether the array holds every value (or any of them when any is true).
bool array_contains_ext(const Value& a, const Value& values, bool any = false);
// A new array of the distinct values, first occurrences kept.
Value array_unique(const Value& a, double offset = 0, double length = infinity);
// Moves the distinct values to the front and returns how many there are.
double array_unique_ext(const Value& a, double offset = 0, double length = infinity);
// Sorts in place: with a bool, ascending (true) or descending; with a method f(a, b), a negative
// result puts a first. The sort is stable.
void array_sort(const Value& a, const Value& how);
Value array_shuffle(const Value& a, double offset = 0, double length = infinity);
void array_shuffle_ext(const Value& a, double offset = 0, double length = infinity);
Value array_reverse(const Value& a, double offset = 0, double length = infinity);
void array_reverse_ext(const Value& a, double offset = 0, double length = infinity);
Value array_concat(std::initializer_list<Value> arrays);
Value array_concat(Args arrays);
// Calls f(element, index): filter keeps truthy results, map collects results.
Value array_filter(const Value& a, const Value& f, double offset = 0, double length = infinity);
double array_filter_ext(const Value& a, const Value& f, double offset = 0,
                        double length = infinity);
Value array_map(const Value& a, const Value& f, double offset = 0, double length = infinity);
void array_map_ext(const Value& a, const Value& f, double offset = 0, double length = infinity);
void array_foreach(const Value& a, const Value& f, double offset = 0, double length = infinity);
// f(accumulator, element, index), starting from init (or the first element when init is
// undefined).
Value array_reduce(const Value& a, const Value& f, const Value& init = undefined, double offset = 0,
                   double length = infinity);
// Index of the first element for which f(element, index) is truthy, or -1.
double array_find_index(const Value& a, const Value& f, double offset = 0,
                        double length = infinity);
bool array_any(const Value& a, const Value& f, double offset = 0, double length = infinity);
bool array_all(const Value& a, const Value& f, double offset = 0, double length = infinity);
Value array_first(const Value& a);
Value array_last(const Value& a);
// Same length and equal elements (engine equality, arrays compared element by element).
bool array_equals(const Value& a, const Value& b);
// Elements of a that are not in b / in both / in either.
Value array_difference(const Value& a, const Value& b);
Value array_intersection(const Value& a, const Value& b);
Value array_union(const Value& a, const Value& b);

}  // namespace engine
