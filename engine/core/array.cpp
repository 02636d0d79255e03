/*
 * Implements the engine's array functions and the storage beneath them, which keeps short arrays
 * in an inline block and longer ones in a block from the small-block allocator. A function passes
 * its array through array_items, which checks the kind and returns the live storage, so changes
 * show to all holders of that array. Offsets and lengths become a walk or a block of indices
 * before the first element is visited. Several loops that run callbacks therefore test the index
 * against the present size, since a callback may shorten the array. The storage relocates values
 * between raw slots and then sets the sizes by hand, and this order keeps a value from being
 * destroyed twice.
 */
#include "engine/core/array.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/random.h"

namespace engine {

namespace {

// A length or a place to grow an array to: 0 or less is 0, fractions are taken toward zero. A
// length that is not a number, or one past the longest array the engine makes, is refused with
// the engine's error rather than converted.
size_t to_index(double d, const char* fn) {
  // NaN fails this comparison and goes on to the next, whose negated form is true for it, so it
  // gets the error and never reaches the cast.
  if (d <= 0) return 0;
  if (!(d <= kArrayMaxLength)) {
    runtime_error(std::string(fn) + " :: invalid array size (size " + string_real(d) + ")");
  }
  return static_cast<size_t>(d);
}

// Saturates, because casting a double outside the int64_t range is undefined. Infinities end at
// the limits, and the low limit is one above INT64_MIN, so the result can still be negated.
int64_t to_int(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.0e18) return INT64_MAX;
  if (d <= -9.0e18) return INT64_MIN + 1;
  return static_cast<int64_t>(d);
}

// The contiguous block of elements a selection covers, for the functions that rework a block in
// place.
struct Range {
  // Half-open: end is one past the last element, and begin equal to end is an empty block.
  size_t begin, end;
};

// The direction of the walk is lost here. With 5 elements, offset -1 and length -2 select indices
// 4 and 3, which become the block from 3 up to 5.
Range range_of(size_t size, double offset, double length) {
  ArrayWalk w = array_walk(size, offset, length);
  return {w.lo(), w.hi()};
}

// The sameness under which the unique functions treat two values as one: numbers by their exact
// stored value (no tolerance, unlike ==), strings by text, references and pointers by what they
// name, undefined with undefined, arrays, structs and methods by identity.
bool same_for_unique(const Value& a, const Value& b) {
  // References are kept out of the numbers, so a reference never matches a plain number.
  const bool an = a.is_numeric() && !a.is_ref();
  const bool bn = b.is_numeric() && !b.is_ref();
  if (an || bn) {
    if (!an || !bn) return false;
    // Two integers are not compared as doubles, which cannot tell all integers beyond 2^53 apart.
    if (!a.is_real() && !b.is_real()) return a.integer() == b.integer();
    // NaN is unequal even to itself, so each NaN counts as a distinct value.
    return a.number() == b.number();
  }
  if (a.is_string() && b.is_string()) return a.string_obj()->text == b.string_obj()->text;
  return a.same(b);
}

// The arguments are copied into a local array first, so they stay valid if the callback changes
// the array they came from.
Value call2(const Value& f, const Value& a, const Value& b) {
  const Value args[] = {a, b};
  return method_call(f, Args(args, 2));
}

}  // namespace

// ---- ArrayItems --------------------------------------------------------------------------------

void ArrayItems::out_of_range() { throw std::out_of_range("array items: index out of range"); }

// Moves the elements to a block with room for n, which must be at least size_. An n of kInline or
// less chooses the inline block, and the capacity is then kInline rather than n.
void ArrayItems::move_to(size_t n) {
  if (n > max_size()) throw std::length_error("array items: too many values");
  Value* block =
      n <= kInline ? local() : static_cast<Value*>(detail::small_block_new(n * sizeof(Value)));
  if (block == data_) return;
  relocate(block, data_, size_);
  // This needs the old data_ and capacity_, since the size given back must match the size
  // allocated, so both are updated afterwards.
  if (!is_local()) detail::small_block_delete(data_, size_t{capacity_} * sizeof(Value));
  data_ = block;
  capacity_ = static_cast<uint32_t>(n <= kInline ? kInline : n);
}

// Overwrites this object's fields without freeing anything, so it must hold no elements or block
// of its own. A separate block changes hands by pointer, while inline elements lie inside o and
// must be relocated. o ends empty and inline.
void ArrayItems::take(ArrayItems& o) noexcept {
  if (o.is_local()) {
    relocate(local(), o.data_, o.size_);
    data_ = local();
    capacity_ = kInline;
  } else {
    data_ = o.data_;
    capacity_ = o.capacity_;
    o.data_ = o.local();
    o.capacity_ = kInline;
  }
  size_ = o.size_;
  o.size_ = 0;
}

// Leaves the storage empty and inline, so it can be filled again.
void ArrayItems::release() noexcept {
  // A batch at a time, the objects of the batch fetched together before any count changes (see
  // Struct::dispose).
  constexpr size_t kBatch = 32;
  for (size_t from = 0; from < size_; from += kBatch) {
    const size_t to = std::min<size_t>(size_, from + kBatch);
    for (size_t i = from; i < to; ++i) {
      if (const HeapObject* h = data_[i].heap()) __builtin_prefetch(h, 1);
    }
    for (size_t i = from; i < to; ++i) data_[i].~Value();
  }
  if (!is_local()) detail::small_block_delete(data_, size_t{capacity_} * sizeof(Value));
  data_ = local();
  size_ = 0;
  capacity_ = kInline;
}

void ArrayItems::resize(size_t n, const Value& fill) {
  if (n < size_) {
    // The values cut go after the array has its new length.
    ArrayItems gone;
    gone.reserve(size_ - n);
    relocate(gone.data_, data_ + n, size_ - n);
    // From here gone owns the cut values and destroys them when it goes out of scope, after size_
    // has dropped.
    gone.size_ = static_cast<uint32_t>(size_ - n);
    size_ = static_cast<uint32_t>(n);
    return;
  }
  if (n == size_) return;
  const Value v(fill);  // the fill may be one of the values, which growing moves
  if (n > capacity_) move_to(grown(n));
  // Slots past size_ are raw memory, so the copies are constructed in place rather than assigned.
  for (size_t i = size_; i < n; ++i) new (data_ + i) Value(v);
  size_ = static_cast<uint32_t>(n);
}

ArrayItems::iterator ArrayItems::insert(const_iterator pos, Value&& v) {
  // The position is kept as an index because move_to may replace the block and leave pos dangling.
  const auto at = static_cast<size_t>(pos - data_);
  // v may be an element of this very array, so it is taken out before anything moves.
  Value t(std::move(v));
  if (size_ == capacity_) move_to(grown(size_ + 1));
  // Opens a raw slot at the position. Source and destination overlap when more than one element
  // follows, so relocate has to cope with overlap.
  relocate(data_ + at + 1, data_ + at, size_ - at);
  new (data_ + at) Value(std::move(t));
  ++size_;
  return data_ + at;
}

// The copies are made before this array changes, so v may be one of its elements.
ArrayItems::iterator ArrayItems::insert(const_iterator pos, size_t n, const Value& v) {
  ArrayItems part(n, v);
  return insert_moved(pos, part);
}

ArrayItems::iterator ArrayItems::insert_moved(const_iterator pos, ArrayItems& part) {
  const auto at = static_cast<size_t>(pos - data_);
  const size_t m = part.size_;
  if (m == 0) return data_ + at;
  if (size_ + m > capacity_) move_to(grown(size_ + m));
  relocate(data_ + at + m, data_ + at, size_ - at);
  relocate(data_ + at, part.data_, m);
  // The elements now belong to this array. With its count at 0, part will not destroy them again
  // but still frees its own block.
  part.size_ = 0;
  size_ += static_cast<uint32_t>(m);
  return data_ + at;
}

// An empty or reversed range removes nothing. Erasing 1 up to 3 from five elements moves two into
// gone, shifts the elements at 3 and 4 down to 1 and 2, and leaves a size of 3.
ArrayItems::iterator ArrayItems::erase(const_iterator first, const_iterator last) {
  const auto i = static_cast<size_t>(first - data_);
  const auto j = static_cast<size_t>(last - data_);
  if (i >= j) return data_ + i;
  // The values taken out go once the array is whole again.
  ArrayItems gone;
  gone.reserve(j - i);
  relocate(gone.data_, data_ + i, j - i);
  gone.size_ = static_cast<uint32_t>(j - i);
  relocate(data_ + i, data_ + j, size_ - j);
  size_ -= static_cast<uint32_t>(j - i);
  return data_ + i;
}

// Fits an offset and a length to the array. A negative offset counts from the end, stopping at 0,
// and a negative length walks toward the start, beginning with the element at the offset. With 5
// elements, offset -2 and length 10 give first 3 and count 2, while offset 1 and length -5 give
// first 1, step -1 and count 2.
ArrayWalk array_walk(size_t size, double offset, double length) {
  ArrayWalk w;
  auto n = static_cast<int64_t>(size);
  if (n == 0) return w;
  int64_t off = to_int(offset);
  if (off < 0) off = std::max<int64_t>(0, n + off);
  if (std::isnan(length)) length = 0;
  if (length >= 0) {
    if (off >= n) return w;
    w.first = off;
    // The comparison is made in doubles, so an infinite length takes everything from the offset to
    // the end.
    w.count = length >= static_cast<double>(n - off) ? n - off : to_int(length);
  } else {
    // A forward walk from past the end selects nothing, but a backward one starts at the last
    // element: with 5 elements, offset 9 and length -2 give first 4 and count 2.
    off = std::min(off, n - 1);
    w.first = off;
    w.step = -1;
    w.count = -length >= static_cast<double>(off + 1) ? off + 1 : to_int(-length);
  }
  return w;
}

Value array_of(std::initializer_list<Value> items) { return Value(make_ref<ArrayObj>(items)); }

Value array_from(ArrayItems items) { return Value(make_ref<ArrayObj>(std::move(items))); }

// Returns the storage itself, not a copy, so the array object must outlive the reference. n is the
// zero-based place of the argument, for the error.
ArrayItems& array_items(const Value& a, const char* fn, int n) {
  if (!a.is_array()) not_an_array(fn, n);
  return a.array_obj()->items;
}

Value array_create(double size, const Value& value) {
  return array_from(ArrayItems(to_index(size, "array_create"), value));
}

// Calls f with 0 to n - 1 in order. The items become an array only at the end, so f cannot reach
// the unfinished result.
Value array_create_ext(double size, const Value& f) {
  ArrayItems items;
  size_t n = to_index(size, "array_create_ext");
  items.reserve(n);
  for (size_t i = 0; i < n; ++i) items.push_back(f(Value(static_cast<double>(i))));
  return array_from(std::move(items));
}

double array_length(const Value& a) {
  return static_cast<double>(array_items(a, "array_length", 0).size());
}

Value array_get(const Value& a, double index) {
  auto& items = array_items(a, "array_get", 0);
  // The negated test also refuses NaN. Fractions are cut, so 1.7 reads element 1.
  if (!(index >= 0) || index >= static_cast<double>(items.size())) {
    index_out_of_bounds("array_get", index, items.size());
  }
  return items[static_cast<size_t>(index)];
}

void array_set(const Value& a, double index, Value v) {
  auto& items = array_items(a, "array_set", 0);
  if (index < 0) runtime_error("array_set :: index " + string_real(index) + " is out of range");
  size_t i = static_cast<size_t>(index);
  // Writing past the end grows the array: index 5 in an array of two fills 2 to 4 with 0 and makes
  // the length 6.
  if (i >= items.size()) items.resize(i + 1, Value(0.0));
  items[i] = std::move(v);
}

void array_push(const Value& a, Value v) {
  array_items(a, "array_push", 0).push_back(std::move(v));
}

Value array_pop(const Value& a) {
  auto& items = array_items(a, "array_pop", 0);
  if (items.empty()) return Value();
  Value v = std::move(items.back());
  items.pop_back();
  return v;
}

// Each call moves all remaining elements down one place, so the cost grows with the length.
Value array_shift(const Value& a) {
  auto& items = array_items(a, "array_shift", 0);
  if (items.empty()) return Value();
  Value v = std::move(items.front());
  items.erase(items.begin());
  return v;
}

void array_insert(const Value& a, double index, Value v) {
  auto& items = array_items(a, "array_insert", 0);
  double i = std::trunc(index);
  // Negative indices count from the end and stop at the start: with three elements, -1 inserts
  // before the last one and -9 at 0.
  if (i < 0) i = std::max(0.0, static_cast<double>(items.size()) + i);
  size_t k = static_cast<size_t>(i);
  // An index past the end pads the gap with zeros, so the new value still lands at that index.
  if (k > items.size()) items.resize(k, Value(0.0));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(k), std::move(v));
}

void array_delete(const Value& a, double index, double count) {
  auto& items = array_items(a, "array_delete", 0);
  double i = std::trunc(index);
  if (i < 0) i = static_cast<double>(items.size()) + i;
  double n = std::trunc(count);
  // Index 3 with count -2 becomes start 2 and count 2, which removes elements 2 and 3.
  if (n < 0) {
    // A negative count removes the elements before and including index, toward the start.
    i = i + n + 1;
    n = -n;
    if (i < 0) {
      // Cuts off the part that lies before the array: index 1 with count -4 gives start -2 and
      // count 4, which become 0 and 2.
      n += i;
      i = 0;
    }
  }
  // With a positive count, a negative index that reaches before the start removes nothing; it is
  // not moved to 0.
  if (i < 0 || n <= 0 || i >= static_cast<double>(items.size())) return;
  size_t b = static_cast<size_t>(i);
  size_t e = std::min(items.size(), b + static_cast<size_t>(n));
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(b),
              items.begin() + static_cast<std::ptrdiff_t>(e));
}

void array_resize(const Value& a, double size) {
  array_items(a, "array_resize", 0).resize(to_index(size, "array_resize"), Value(0.0));
}

void array_copy(const Value& dest, double dest_index, const Value& src, double src_index,
                double length) {
  auto& d = array_items(dest, "array_copy", 0);
  auto& s = array_items(src, "array_copy", 2);
  ArrayWalk w = array_walk(s.size(), src_index, length);
  // The elements are gathered first, so source and destination may be the same array, even when
  // the ranges overlap or the resize moves its block.
  ArrayItems part;
  part.reserve(static_cast<size_t>(w.count));
  // A negative length copies in walk order, so the elements arrive reversed.
  for (int64_t k = 0; k < w.count; ++k) part.push_back(s[w.index(k)]);
  size_t at = to_index(dest_index, "array_copy");
  if (d.size() < at + part.size()) d.resize(at + part.size(), Value(0.0));
  for (size_t i = 0; i < part.size(); ++i) d[at + i] = std::move(part[i]);
}

// Returns the position in the whole array, not in the selection. A negative length searches toward
// the start and so finds the last match first.
double array_get_index(const Value& a, const Value& v, double offset, double length) {
  auto& items = array_items(a, "array_get_index", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  for (int64_t k = 0; k < w.count; ++k) {
    size_t i = w.index(k);
    if (items[i] == v) return static_cast<double>(i);
  }
  return -1;
}

bool array_contains(const Value& a, const Value& v, double offset, double length) {
  auto& items = array_items(a, "array_contains", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  for (int64_t k = 0; k < w.count; ++k) {
    size_t i = w.index(k);
    if (items[i] == v) return true;
  }
  return false;
}

bool array_contains_ext(const Value& a, const Value& values, bool any) {
  auto& want = array_items(values, "array_contains_ext", 1);
  // Checked here because an empty list of values would skip the loop, and with it the check in
  // array_contains.
  array_items(a, "array_contains_ext", 0);
  for (const auto& v : want) {
    bool has = array_contains(a, v);
    if (any && has) return true;
    if (!any && !has) return false;
  }
  // An empty list of values gives true when all are wanted and false when any is enough.
  return !any;
}

// Keeps the first of equal values in walk order. Each element is compared with the results so far,
// so the time can grow with the square of the selection.
Value array_unique(const Value& a, double offset, double length) {
  auto& items = array_items(a, "array_unique", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  ArrayItems out;
  for (int64_t k = 0; k < w.count; ++k) {
    size_t i = w.index(k);
    bool seen = false;
    for (const auto& o : out) {
      if (same_for_unique(o, items[i])) {
        seen = true;
        break;
      }
    }
    if (!seen) out.push_back(items[i]);
  }
  return array_from(std::move(out));
}

double array_unique_ext(const Value& a, double offset, double length) {
  auto& items = array_items(a, "array_unique_ext", 0);
  Range r = range_of(items.size(), offset, length);
  size_t w = r.begin;
  for (size_t i = r.begin; i < r.end; ++i) {
    bool seen = false;
    // The distinct values found so far lie from r.begin up to w. Swapping keeps the duplicates in
    // the array behind them: 1, 1, 2 becomes 1, 2, 1 and the result is 2.
    for (size_t k = r.begin; k < w; ++k) {
      if (same_for_unique(items[k], items[i])) {
        seen = true;
        break;
      }
    }
    if (!seen) {
      if (w != i) std::swap(items[w], items[i]);
      ++w;
    }
  }
  return static_cast<double>(w - r.begin);
}

void array_sort(const Value& a, const Value& how) {
  auto& items = array_items(a, "array_sort", 0);
  if (how.is_method()) {
    // A negative result from the method puts x before y; elements it calls equal keep their order.
    std::stable_sort(items.begin(), items.end(),
                     [&](const Value& x, const Value& y) { return call2(how, x, y).number() < 0; });
    return;
  }
  bool ascending = static_cast<bool>(how);
  // Numbers before strings; other kinds keep their place at the end.
  auto rank = [](const Value& v) { return v.is_numeric() ? 0 : (v.is_string() ? 1 : 2); };
  // Descending order reverses the ranks as well as the values, so strings then come before
  // numbers.
  std::stable_sort(items.begin(), items.end(), [&](const Value& x, const Value& y) {
    int rx = rank(x), ry = rank(y);
    if (rx != ry) return ascending ? rx < ry : rx > ry;
    if (rx == 0) return ascending ? x.number() < y.number() : x.number() > y.number();
    if (rx == 1) return ascending ? x.str() < y.str() : x.str() > y.str();
    return false;
  });
}

void array_shuffle_ext(const Value& a, double offset, double length) {
  auto& items = array_items(a, "array_shuffle_ext", 0);
  Range r = range_of(items.size(), offset, length);
  // Fills the block from its end, swapping a randomly drawn element into each last open place. A
  // block of one or none needs no draw.
  for (size_t i = r.end; i > r.begin + 1; --i) {
    size_t j = r.begin + static_cast<size_t>(irandom(static_cast<double>(i - r.begin - 1)));
    std::swap(items[i - 1], items[j]);
  }
}

// The new array holds just the selected block, and a keeps its order.
Value array_shuffle(const Value& a, double offset, double length) {
  auto& items = array_items(a, "array_shuffle", 0);
  Range r = range_of(items.size(), offset, length);
  Value out = array_from(ArrayItems(items.begin() + static_cast<std::ptrdiff_t>(r.begin),
                                    items.begin() + static_cast<std::ptrdiff_t>(r.end)));
  array_shuffle_ext(out);
  return out;
}

void array_reverse_ext(const Value& a, double offset, double length) {
  auto& items = array_items(a, "array_reverse_ext", 0);
  Range r = range_of(items.size(), offset, length);
  std::reverse(items.begin() + static_cast<std::ptrdiff_t>(r.begin),
               items.begin() + static_cast<std::ptrdiff_t>(r.end));
}

Value array_reverse(const Value& a, double offset, double length) {
  auto& items = array_items(a, "array_reverse", 0);
  Range r = range_of(items.size(), offset, length);
  ArrayItems out(items.begin() + static_cast<std::ptrdiff_t>(r.begin),
                 items.begin() + static_cast<std::ptrdiff_t>(r.end));
  std::reverse(out.begin(), out.end());
  return array_from(std::move(out));
}

Value array_concat(Args arrays) {
  ArrayItems out;
  int n = 0;
  for (const auto& a : arrays) {
    // The counter names the argument at fault when one of the values is not an array.
    auto& items = array_items(a, "array_concat", n++);
    out.insert(out.end(), items.begin(), items.end());
  }
  return array_from(std::move(out));
}

Value array_concat(std::initializer_list<Value> arrays) {
  return array_concat(Args(arrays.begin(), arrays.size()));
}

Value array_filter(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_filter", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  ArrayItems out;
  // The walk was measured before the first call, so the loop ends at the first index that a
  // shortened array no longer has.
  for (int64_t k = 0; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    // The copy survives whatever the callback does to the array, and it is the value kept even if
    // the callback overwrites the slot.
    Value e = items[i];
    if (call2(f, e, Value(static_cast<double>(i)))) out.push_back(e);
  }
  return array_from(std::move(out));
}

double array_filter_ext(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_filter_ext", 0);
  Range r = range_of(items.size(), offset, length);
  size_t w = r.begin;
  for (size_t i = r.begin; i < r.end && i < items.size(); ++i) {
    Value e = items[i];
    if (call2(f, e, Value(static_cast<double>(i)))) {
      // Kept elements gather at the front of the block in their order, and refused ones are
      // swapped behind them. The array's length stays the same; the returned count tells where the
      // kept part ends.
      if (w != i) std::swap(items[w], items[i]);
      ++w;
    }
  }
  return static_cast<double>(w - r.begin);
}

// Results follow the walk, so a negative length gives them in reverse order.
Value array_map(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_map", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  ArrayItems out;
  for (int64_t k = 0; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    out.push_back(call2(f, items[i], Value(static_cast<double>(i))));
  }
  return array_from(std::move(out));
}

void array_map_ext(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_map_ext", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  for (int64_t k = 0; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    Value e = items[i];
    Value out = call2(f, e, Value(static_cast<double>(i)));
    // Tested again because the callback may have shortened the array; the result is then dropped.
    if (i < items.size()) items[i] = std::move(out);
  }
}

void array_foreach(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_foreach", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  for (int64_t k = 0; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    Value e = items[i];
    call2(f, e, Value(static_cast<double>(i)));
  }
}

Value array_reduce(const Value& a, const Value& f, const Value& init, double offset,
                   double length) {
  auto& items = array_items(a, "array_reduce", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  int64_t k = 0;
  Value acc = init;
  // Without an initial value the first element of the walk takes its place and gets no call of its
  // own: a lone 4 returns 4 without calling f, and an empty selection returns undefined.
  if (acc.is_undefined() && w.count > 0) acc = items[w.index(k++)];
  for (; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    const Value args[] = {acc, items[i], Value(static_cast<double>(i))};
    acc = method_call(f, Args(args, 3));
  }
  return acc;
}

double array_find_index(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_find_index", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  for (int64_t k = 0; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    Value e = items[i];
    if (call2(f, e, Value(static_cast<double>(i)))) return static_cast<double>(i);
  }
  return -1;
}

bool array_any(const Value& a, const Value& f, double offset, double length) {
  return array_find_index(a, f, offset, length) >= 0;
}

// Stops at the first refusal. An empty selection gives true.
bool array_all(const Value& a, const Value& f, double offset, double length) {
  auto& items = array_items(a, "array_all", 0);
  ArrayWalk w = array_walk(items.size(), offset, length);
  for (int64_t k = 0; k < w.count && w.index(k) < items.size(); ++k) {
    size_t i = w.index(k);
    Value e = items[i];
    if (!call2(f, e, Value(static_cast<double>(i)))) return false;
  }
  return true;
}

Value array_first(const Value& a) {
  auto& items = array_items(a, "array_first", 0);
  return items.empty() ? Value() : items.front();
}

Value array_last(const Value& a) {
  auto& items = array_items(a, "array_last", 0);
  return items.empty() ? Value() : items.back();
}

// Arrays at the same place are compared by their contents, level by level; other pairs use the
// ordinary inequality.
bool array_equals(const Value& a, const Value& b) {
  auto& x = array_items(a, "array_equals", 0);
  auto& y = array_items(b, "array_equals", 1);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i].is_array() && y[i].is_array()) {
      if (!array_equals(x[i], y[i])) return false;
    } else if (x[i] != y[i]) {
      return false;
    }
  }
  return true;
}

// Repeats in a are kept: 1, 1, 2 without 2 gives 1, 1.
Value array_difference(const Value& a, const Value& b) {
  auto& x = array_items(a, "array_difference", 0);
  array_items(b, "array_difference", 1);
  ArrayItems out;
  for (const auto& v : x) {
    if (!array_contains(b, v)) out.push_back(v);
  }
  return array_from(std::move(out));
}

// Membership in b goes by ==, but the repeats are then removed by the exact sameness of
// array_unique. The order is that of a.
Value array_intersection(const Value& a, const Value& b) {
  auto& x = array_items(a, "array_intersection", 0);
  array_items(b, "array_intersection", 1);
  ArrayItems out;
  for (const auto& v : x) {
    if (array_contains(b, v)) out.push_back(v);
  }
  return array_unique(array_from(std::move(out)));
}

// Values of a come first, then those of b not already present, and repeats within either array go
// too.
Value array_union(const Value& a, const Value& b) { return array_unique(array_concat({a, b})); }

}  // namespace engine
