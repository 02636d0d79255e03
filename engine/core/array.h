#pragma once
// Arrays: shared, mutable, growable sequences of values, and the engine's array built-ins.
// Built-ins given a value that is no array where they need one raise
// "<name> :: argument <n> is not an array".

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// The items of an array: a growable sequence of values with the interface of std::vector that
// the engine uses (iterators are pointers). Up to kInline values live inside the object itself,
// so that a pair, the most common array, takes no second allocation; more go to a block of their
// own, which shrinking does not give back (as with std::vector).
class ArrayItems {
 public:
  using value_type = Value;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Value&;
  using const_reference = const Value&;
  using pointer = Value*;
  using const_pointer = const Value*;
  using iterator = Value*;
  using const_iterator = const Value*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  static constexpr size_t kInline = 2;

  ArrayItems() noexcept : data_(local()) {}
  ArrayItems(size_t n, const Value& v) : data_(local()) { fill(n, v); }
  ArrayItems(std::initializer_list<Value> list) : data_(local()) {
    append(list.begin(), list.end());
  }
  template <class It, std::enable_if_t<!std::is_integral_v<It>, int> = 0>
  ArrayItems(It first, It last) : data_(local()) {
    append(first, last);
  }
  // The values of a std::vector, moved or copied in.
  ArrayItems(std::vector<Value>&& v) : data_(local()) {
    append(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.clear();
  }
  ArrayItems(const std::vector<Value>& v) : data_(local()) { append(v.begin(), v.end()); }
  ArrayItems(const ArrayItems& o) : data_(local()) { append(o.begin(), o.end()); }
  ArrayItems(ArrayItems&& o) noexcept : data_(local()) { take(o); }
  ArrayItems& operator=(const ArrayItems& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  ArrayItems& operator=(ArrayItems&& o) noexcept {
    if (this != &o) {
      ArrayItems old(std::move(*this));  // the old values go once the new ones are in
      take(o);
    }
    return *this;
  }
  ArrayItems& operator=(std::initializer_list<Value> list) {
    assign(list.begin(), list.end());
    return *this;
  }
  ~ArrayItems() { release(); }

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_t capacity() const noexcept { return capacity_; }
  size_t max_size() const noexcept { return UINT32_MAX; }
  Value* data() noexcept { return data_; }
  const Value* data() const noexcept { return data_; }
  iterator begin() noexcept { return data_; }
  iterator end() noexcept { return data_ + size_; }
  const_iterator begin() const noexcept { return data_; }
  const_iterator end() const noexcept { return data_ + size_; }
  const_iterator cbegin() const noexcept { return data_; }
  const_iterator cend() const noexcept { return data_ + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
  Value& operator[](size_t i) noexcept { return data_[i]; }
  const Value& operator[](size_t i) const noexcept { return data_[i]; }
  Value& at(size_t i) {
    if (i >= size_) out_of_range();
    return data_[i];
  }
  const Value& at(size_t i) const {
    if (i >= size_) out_of_range();
    return data_[i];
  }
  Value& front() noexcept { return data_[0]; }
  const Value& front() const noexcept { return data_[0]; }
  Value& back() noexcept { return data_[size_ - 1]; }
  const Value& back() const noexcept { return data_[size_ - 1]; }

  void reserve(size_t n) {
    if (n > capacity_) move_to(n);
  }
  void shrink_to_fit() noexcept {}
  void clear() noexcept {
    // Emptied first: a destructor run by a dropped value may look at the array.
    ArrayItems gone(std::move(*this));
  }
  void push_back(const Value& v) { emplace_back(v); }
  void push_back(Value&& v) { emplace_back(std::move(v)); }
  template <class... A>
  Value& emplace_back(A&&... a) {
    if (size_ == capacity_) {
      // The new value is made before the old ones move: it may be made from one of them.
      Value v(std::forward<A>(a)...);
      move_to(grown(size_ + 1));
      return *new (data_ + size_++) Value(std::move(v));
    }
    return *new (data_ + size_++) Value(std::forward<A>(a)...);
  }
  void pop_back() noexcept {
    Value gone(std::move(data_[--size_]));
    data_[size_].~Value();
  }
  void resize(size_t n) { resize(n, Value()); }
  void resize(size_t n, const Value& fill);
  iterator insert(const_iterator pos, const Value& v) { return insert(pos, Value(v)); }
  iterator insert(const_iterator pos, Value&& v);
  iterator insert(const_iterator pos, size_t n, const Value& v);
  template <class It, std::enable_if_t<!std::is_integral_v<It>, int> = 0>
  iterator insert(const_iterator pos, It first, It last) {
    // Through a copy: the range may lie in this array.
    ArrayItems part(first, last);
    return insert_moved(pos, part);
  }
  iterator insert(const_iterator pos, std::initializer_list<Value> list) {
    return insert(pos, list.begin(), list.end());
  }
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last);
  // The old values go once the new ones are in place (they may be made from the old ones).
  void assign(size_t n, const Value& v) {
    ArrayItems made(n, v);
    *this = std::move(made);
  }
  template <class It, std::enable_if_t<!std::is_integral_v<It>, int> = 0>
  void assign(It first, It last) {
    ArrayItems made(first, last);
    *this = std::move(made);
  }
  void swap(ArrayItems& o) noexcept {
    ArrayItems t(std::move(o));
    o = std::move(*this);
    *this = std::move(t);
  }
  friend void swap(ArrayItems& a, ArrayItems& b) noexcept { a.swap(b); }
  // A copy of the values as a std::vector.
  explicit operator std::vector<Value>() const { return std::vector<Value>(begin(), end()); }

 private:
  Value* local() noexcept { return reinterpret_cast<Value*>(local_); }
  // Fills empty items with n copies of v.
  void fill(size_t n, const Value& v) {
    reserve(n);
    for (size_t i = 0; i < n; ++i) new (data_ + i) Value(v);
    size_ = static_cast<uint32_t>(n);
  }
  // Adds the values of a range at the end.
  template <class It>
  void append(It first, It last) {
    if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                    typename std::iterator_traits<It>::iterator_category>) {
      reserve(size_ + static_cast<size_t>(std::distance(first, last)));
    }
    for (; first != last; ++first) emplace_back(*first);
  }
  // Values move by their bytes: a value holds no pointer into itself, and the place it leaves
  // is not destroyed.
  static void relocate(Value* to, Value* from, size_t n) noexcept {
    if (n != 0)
      std::memmove(static_cast<void*>(to), static_cast<const void*>(from), n * sizeof(Value));
  }
  bool is_local() const noexcept { return data_ == reinterpret_cast<const Value*>(local_); }
  size_t grown(size_t need) const noexcept {
    const size_t doubled = std::max(need, size_t{capacity_} * 2);
    return doubled > max_size() && need <= max_size() ? max_size() : doubled;
  }
  // Moves the values into a block of n (n >= size).
  void move_to(size_t n);
  // Takes o's values, leaving o empty (this holds none).
  void take(ArrayItems& o) noexcept;
  // Drops the values and the block, leaving the items empty.
  void release() noexcept;
  iterator insert_moved(const_iterator pos, ArrayItems& part);
  [[noreturn]] static void out_of_range();

  Value* data_;
  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
  alignas(Value) unsigned char local_[kInline * sizeof(Value)];
};

inline bool operator==(const ArrayItems& a, const ArrayItems& b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

class ArrayObj final : public GcObject {
 public:
  ArrayObj() = default;
  explicit ArrayObj(std::initializer_list<Value> list) : items(list) {}
  explicit ArrayObj(ArrayItems&& v) noexcept : items(std::move(v)) {}
  ArrayItems items;

  void gc_traverse(GcVisitor& visit) noexcept override {
    for (const Value& v : items) visit(v);
  }

 protected:
  void dispose() noexcept override { items.clear(); }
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
Value array_from(ArrayItems items);
// The items of an array value (throws the engine's error naming fn and argument n otherwise).
ArrayItems& array_items(const Value& a, const char* fn = "array", int n = 0);

// The items of an array that a temporary value holds, kept alive with it: a function may answer
// an array made anew (no cells, no children) that nothing else holds, and a loop over
// array_items(f()) then walks that array while it lives instead of a freed one.
class KeptArrayItems {
 public:
  KeptArrayItems(Value&& a, const char* fn, int n)
      : keep_(std::move(a)), items_(&array_items(keep_, fn, n)) {}
  KeptArrayItems(const KeptArrayItems&) = delete;
  KeptArrayItems& operator=(const KeptArrayItems&) = delete;

  size_t size() const noexcept { return items_->size(); }
  bool empty() const noexcept { return items_->empty(); }
  Value* begin() const noexcept { return items_->begin(); }
  Value* end() const noexcept { return items_->end(); }
  Value& operator[](size_t i) const noexcept { return (*items_)[i]; }
  Value& at(size_t i) const { return items_->at(i); }
  Value& front() const noexcept { return items_->front(); }
  Value& back() const noexcept { return items_->back(); }
  // A copy of the items, which outlives the array.
  operator ArrayItems() const { return *items_; }
  explicit operator std::vector<Value>() const { return std::vector<Value>(begin(), end()); }

 private:
  Value keep_;
  ArrayItems* items_;
};
inline KeptArrayItems array_items(Value&& a, const char* fn = "array", int n = 0) {
  return KeptArrayItems(std::move(a), fn, n);
}

// The longest array that array_create, array_create_ext, array_resize and array_copy make: a
// size that is not a number or is past it raises "<fn> :: invalid array size (size N)". A size
// of 0 or less makes an empty array.
inline constexpr double kArrayMaxLength = 2147483647.0;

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
// A new array of the distinct values (numbers alike only when exactly equal), first ones kept.
Value array_unique(const Value& a, double offset = 0, double length = infinity);
// Moves the distinct values to the front, in their order, and returns how many there are.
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
