#pragma once
// Per-axis numbers that the framework's records keep as C++ numbers and show by name as pairs.
//
// The layout reads and writes a box's lengths and bounds many times per frame and game code
// seldom reads them by name, so a record keeps them as plain numbers and makes the pair (a
// two-element array, or a pair of pairs) only when its field is first reached by name, by hash
// or by a walk over the fields (a copy, the JSON text, a debug view). From then on the array is
// the field: the record's own reads and writes go through it, so a caller that holds the pair
// and the record see one value, as if the pair had been there from the start.
//
// The record sets raw while the collector walks its fields and from its disposal on, so that
// neither makes a pair; a disposed record's numbers read as a missing pair's, 0.

#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada::tl_detail {

// Element i of a pair as a number; 0 when the value is no array or too short.
inline double pair_get(const engine::Value& pair, size_t i) noexcept {
  if (!pair.is_array()) return 0;
  const auto& items = pair.array_obj()->items;
  return i < items.size() ? items[i].number() : 0;
}
// Element i of a pair as it is stored (undefined outside it).
inline const engine::Value& pair_value(const engine::Value& pair, size_t i) noexcept {
  if (!pair.is_array()) return engine::undefined;
  const auto& items = pair.array_obj()->items;
  return i < items.size() ? items[i] : engine::undefined;
}
// Writes element i (the engine's array_set: a value that is no array raises its error).
inline void pair_set(const engine::Value& pair, size_t i, engine::Value v) {
  if (pair.is_array()) {
    auto& items = pair.array_obj()->items;
    if (i < items.size()) {
      items[i] = std::move(v);
      return;
    }
  }
  engine::array_set(pair, static_cast<double>(i), std::move(v));
}

// How an element of a shown pair is kept and shown: a real, or a flag shown as a bool (read as
// the engine's truth test of what the pair holds).
template <class T>
struct ShownElement;
template <>
struct ShownElement<double> {
  static double read(const engine::Value& pair, size_t i) noexcept { return pair_get(pair, i); }
  static engine::Value show(double v) noexcept { return engine::Value(v); }
};
template <>
struct ShownElement<bool> {
  static bool read(const engine::Value& pair, size_t i) noexcept {
    const engine::Value& v = pair_value(pair, i);
    if (v.is_bool() || v.is_real()) return v.number() > 0.5;
    return static_cast<bool>(v);
  }
  static engine::Value show(bool v) noexcept { return engine::Value(v); }
};

// Two elements shown as the pair [first, second].
template <class T>
class ShownPairOf {
 public:
  ShownPairOf(T a, T b) noexcept : n_{a, b} {}
  ShownPairOf(const ShownPairOf&) = delete;
  ShownPairOf& operator=(const ShownPairOf&) = delete;

  // What the field holds from now on; undefined keeps the numbers.
  void given(engine::Value v) {
    if (v.is_undefined()) return;
    *this = std::move(v);
  }
  ShownPairOf& operator=(engine::Value v) {
    view_ = std::move(v);
    shown_ = true;
    return *this;
  }

  T get(size_t i) const noexcept { return shown_ ? ShownElement<T>::read(view_, i) : n_[i]; }
  // Element i as it is stored (undefined outside the pair).
  engine::Value value(size_t i) const {
    return shown_ ? pair_value(view_, i) : ShownElement<T>::show(n_[i]);
  }
  // Element i as reading the pair gives it, which raises the engine's error outside it.
  engine::Value at(int64_t i) const {
    if (shown_) return view_.at(i);
    if (i == 0 || i == 1) return ShownElement<T>::show(n_[i]);
    return engine::array_of({ShownElement<T>::show(n_[0]), ShownElement<T>::show(n_[1])}).at(i);
  }
  void set(size_t i, T v) {
    if (shown_) {
      pair_set(view_, i, ShownElement<T>::show(v));
    } else {
      n_[i] = v;
    }
  }
  // The field: the pair, made now unless raw.
  engine::Value& field(bool raw) const {
    if (!shown_ && !raw) {
      view_ = engine::array_of({ShownElement<T>::show(n_[0]), ShownElement<T>::show(n_[1])});
      shown_ = true;
    }
    return view_;
  }
  // After the record's disposal emptied the field.
  void dropped() noexcept { shown_ = true; }
  // Whether the field reads as defined: always while the numbers are kept.
  bool defined() const noexcept { return !shown_ || !view_.is_undefined(); }

  // Reads of the member as a value, as of the field (the pair made now).
  operator const engine::Value&() const { return field(false); }
  bool same(const engine::Value& v) const { return field(false).same(v); }
  bool is_array() const { return field(false).is_array(); }
  bool is_undefined() const { return !defined(); }

 private:
  mutable engine::Value view_;
  T n_[2];
  mutable bool shown_ = false;
};
using ShownPair = ShownPairOf<double>;
using ShownFlags = ShownPairOf<bool>;

// A per-axis pair of any values that game code may give, read and write in place by name (a
// frame's position, its size or its origin). While both elements are scalars (numbers, flags,
// undefined) the record keeps them as they are and makes the pair when the field is first
// reached; whatever else the field is given (a pair of other values, a value that is no pair,
// undefined) it holds as it stands. Read by the record like the field it shows: value(i) as
// pair_value, get(i) as pair_get, set(i, v) as pair_set.
//
// A pair may follow another (a frame's anchor its origin unless given): it then shows that
// pair's very array, as if the same array had been given to both. Written in place through
// either, both read the change; given a new pair (assign, or a new value), the written one
// leaves the other with the pair as it stood.
class ShownValues {
 public:
  // An undefined field.
  ShownValues() noexcept = default;
  ShownValues(const ShownValues&) = delete;
  ShownValues& operator=(const ShownValues&) = delete;

  // Element i as it is stored (undefined outside the pair).
  engine::Value value(size_t i) const noexcept {
    if (leader_) return leader_->value(i);
    return shown_ ? pair_value(view_, i) : n_[i].value();
  }
  // Element i as a number; 0 when the field is no array or too short.
  double get(size_t i) const noexcept {
    if (leader_) return leader_->get(i);
    return shown_ ? pair_get(view_, i) : n_[i].number();
  }
  // Writes element i in place (the engine's array_set on the field's pair).
  void set(size_t i, const engine::Value& v) {
    if (leader_) {
      leader_->set(i, v);
    } else if (!shown_ && Kept::keeps(v)) {
      n_[i] = Kept(v);
    } else {
      pair_set(field(false), i, v);
    }
  }
  // Gives the field the pair [a, b]: written into its own pair when nothing else holds it,
  // else a new pair.
  void assign(const engine::Value& a, const engine::Value& b) {
    release();
    if (Kept::keeps(a) && Kept::keeps(b)) {
      keep(a, b);
      return;
    }
    view_ = engine::array_of({a, b});
    shown_ = true;
  }
  // Gives the field a value of any kind, as writing it by name does.
  ShownValues& operator=(engine::Value v) {
    release();
    view_ = std::move(v);
    shown_ = true;
    return *this;
  }
  // A given value made the record's own: a number n stands for [n, n] and a pair that anything
  // else holds is copied, so that records made from one definition never share the pairs the
  // layout writes in place.
  void own() {
    if (leader_ || !shown_) return;
    if (view_.is_numeric()) {
      const engine::Value n = view_;
      keep(n, n);
      return;
    }
    if (!view_.is_array()) return;
    const auto& items = view_.array_obj()->items;
    if (items.size() == 2 && Kept::keeps(items[0]) && Kept::keeps(items[1])) {
      const engine::Value a = items[0], b = items[1];
      keep(a, b);
    } else if (view_.array_obj()->strong_count() != 1) {
      view_ = engine::array_from(items);
    }
  }
  // Follows `leader` from now on (an undefined field only).
  void follow(ShownValues& leader) noexcept {
    leader_ = &leader;
    leader.follower_ = this;
  }
  bool is_undefined() const noexcept { return !leader_ && shown_ && view_.is_undefined(); }

  // The field: the pair, made now unless raw.
  engine::Value& field(bool raw) {
    if (raw) return view_;
    if (leader_) {
      view_ = leader_->field(false);
      shown_ = true;
      unlink();
    } else if (!shown_) {
      view_ = engine::array_of({n_[0].value(), n_[1].value()});
      shown_ = true;
    }
    if (follower_) {
      // The follower shows the same array from now on.
      follower_->view_ = view_;
      follower_->shown_ = true;
      follower_->unlink();
    }
    return view_;
  }
  // After the record's disposal emptied the field.
  void dropped() noexcept {
    unlink();
    shown_ = true;
  }

  // Reads of the member, as of the field (made by the read as by a read by name; a record is
  // never a constant object).
  operator const engine::Value&() const { return shown(); }
  engine::Value at(int64_t i) const { return shown().at(i); }
  bool same(const engine::Value& v) const { return shown().same(v); }

 private:
  // A scalar element as it is, without a Value of its own in the record.
  struct Kept {
    enum Kind : uint8_t { Undefined, Real, Int32, Int64, Bool };
    Kind kind = Undefined;
    double d = 0;
    int64_t i = 0;
    Kept() noexcept = default;
    explicit Kept(const engine::Value& v) noexcept {
      if (v.is_real()) {
        kind = Real, d = v.raw_real();
      } else if (v.is_int32()) {
        kind = Int32, i = v.integer();
      } else if (v.is_int64()) {
        kind = Int64, i = v.integer();
      } else if (v.is_bool()) {
        kind = Bool, i = v.integer();
      }
    }
    static bool keeps(const engine::Value& v) noexcept {
      return v.is_undefined() || v.is_real() || v.is_int32() || v.is_int64() || v.is_bool();
    }
    engine::Value value() const noexcept {
      switch (kind) {
        case Real:
          return engine::Value(d);
        case Int32:
          return engine::Value::int32(static_cast<int32_t>(i));
        case Int64:
          return engine::Value::int64(i);
        case Bool:
          return engine::Value(i != 0);
        default:
          return engine::Value();
      }
    }
    double number() const noexcept {
      return kind == Real ? d : kind == Undefined ? 0 : static_cast<double>(i);
    }
  };

  void keep(const engine::Value& a, const engine::Value& b) noexcept {
    n_[0] = Kept(a);
    n_[1] = Kept(b);
    view_ = engine::Value();
    shown_ = false;
  }
  const engine::Value& shown() const { return const_cast<ShownValues*>(this)->field(false); }
  void unlink() noexcept {
    if (leader_) leader_->follower_ = nullptr;
    if (follower_) follower_->leader_ = nullptr;
    leader_ = follower_ = nullptr;
  }
  // Before the field takes a new pair: a follower keeps the pair as it stands, and a pair that
  // follows stops following.
  void release() {
    if (follower_) {
      ShownValues& f = *follower_;
      unlink();
      f.shown_ = shown_;
      f.view_ = view_;
      f.n_[0] = n_[0];
      f.n_[1] = n_[1];
    }
    unlink();
  }

  engine::Value view_;
  Kept n_[2];
  ShownValues* leader_ = nullptr;
  ShownValues* follower_ = nullptr;
  bool shown_ = true;
};

// A list that starts empty and is made when first needed: by a caller that adds to it (list())
// or when its field is reached. Until then it reads as empty.
class ShownList {
 public:
  ShownList() noexcept = default;
  ShownList(const ShownList&) = delete;
  ShownList& operator=(const ShownList&) = delete;

  // The list, made now.
  const engine::Value& list() { return field(false); }
  // The list when made, else undefined.
  const engine::Value& peek() const noexcept { return view_; }
  engine::Value& field(bool raw) const {
    if (!shown_ && !raw) {
      view_ = engine::array_of({});
      shown_ = true;
    }
    return view_;
  }
  void dropped() noexcept { shown_ = true; }

  // Reads of the member as a value, as of the field (the list made now).
  operator const engine::Value&() const { return field(false); }
  bool same(const engine::Value& v) const { return field(false).same(v); }
  bool is_array() const { return field(false).is_array(); }
  engine::Value at(int64_t i) const { return field(false).at(i); }

 private:
  mutable engine::Value view_;
  mutable bool shown_ = false;
};

// A list field that the owner may make due: it then holds a new empty list, made only when the
// field is first reached by name, by hash or by a walk over the fields, or when the owner's own
// code reads the member as a value (a caller that adds to the list makes it so before adding).
// The owner's walks read items(), which is null while the list is due, as for an empty list.
class ShownArray {
 public:
  ShownArray() noexcept = default;
  ShownArray(const ShownArray&) = delete;
  ShownArray& operator=(const ShownArray&) = delete;

  // What the field holds, or undefined while its list is due.
  const engine::Value& peek() const noexcept { return view_; }
  // The items of the list the field holds; null while it is due or holds no array.
  engine::ArrayItems* items() const noexcept {
    return view_.is_array() ? &view_.array_obj()->items : nullptr;
  }
  // The number of items (0 while due or no array).
  size_t size() const noexcept { return view_.is_array() ? view_.array_obj()->items.size() : 0; }
  // Whether the field reads as a new empty list: due, or a list that nothing else holds and that
  // is empty.
  bool empty_own() const noexcept {
    return due_ || (view_.is_array() && view_.array_obj()->items.empty() &&
                    view_.array_obj()->strong_count() == 1);
  }
  void due() {
    view_ = engine::Value();
    due_ = true;
  }
  bool is_due() const noexcept { return due_; }
  engine::Value& field(bool raw) const {
    if (due_ && !raw) {
      view_ = engine::array_of({});
      due_ = false;
    }
    return view_;
  }
  void dropped() noexcept { due_ = false; }

  // Writes and reads of the member, as of the field.
  ShownArray& operator=(engine::Value v) {
    view_ = std::move(v);
    due_ = false;
    return *this;
  }
  operator const engine::Value&() const { return field(false); }
  engine::Value at(int64_t i) const { return field(false).at(i); }
  bool same(const engine::Value& v) const { return field(false).same(v); }
  bool is_undefined() const noexcept { return !due_ && view_.is_undefined(); }
  bool is_array() const noexcept { return due_ || view_.is_array(); }

 private:
  mutable engine::Value view_;
  mutable bool due_ = false;
};

// A list of two of the owner's own fields (a frame's two boxes), made when first reached by name,
// by hash or by a walk over the fields, or when the owner's code reads the member as a value. The
// owner makes it before either of the two fields is reached by name, so that the list holds them
// as they stood when it was due.
class ShownFieldPair {
 public:
  ShownFieldPair(const engine::Value& first, const engine::Value& second) noexcept
      : first_(&first), second_(&second) {}
  ShownFieldPair(const ShownFieldPair&) = delete;
  ShownFieldPair& operator=(const ShownFieldPair&) = delete;

  bool is_due() const noexcept { return due_; }
  // The items of the list the field holds once made; null while due or no array.
  engine::ArrayItems* items() const noexcept {
    return view_.is_array() ? &view_.array_obj()->items : nullptr;
  }
  engine::Value& field(bool raw) const {
    if (due_ && !raw) {
      view_ = engine::array_of({*first_, *second_});
      due_ = false;
    }
    return view_;
  }
  void dropped() noexcept { due_ = false; }

  // Reads of the member, as of the field.
  operator const engine::Value&() const { return field(false); }
  engine::Value at(int64_t i) const { return field(false).at(i); }

 private:
  mutable engine::Value view_;
  const engine::Value* first_;
  const engine::Value* second_;
  mutable bool due_ = true;
};

// A field that holds a record of R or anything written to it. The owner may make it due: from
// then on the field holds a new record of R (as made by its default constructor), made only when
// the field is first reached.
template <class R>
class ShownRecord {
 public:
  ShownRecord() noexcept = default;
  ShownRecord(const ShownRecord&) = delete;
  ShownRecord& operator=(const ShownRecord&) = delete;

  // What the field holds, or undefined while its record is due.
  const engine::Value& peek() const noexcept { return view_; }
  void due() {
    view_ = engine::Value();
    due_ = true;
  }
  engine::Value& field(bool raw) {
    if (due_ && !raw) {
      view_ = engine::Value(engine::make_ref<R>());
      due_ = false;
    }
    return view_;
  }
  void dropped() noexcept { due_ = false; }

 private:
  engine::Value view_;
  bool due_ = false;
};

// A field that holds a new empty struct unless something else is written to it, the struct made
// only when the field is first reached: by name, by hash, by a walk over the fields or by the
// owner's own code reading the member.
class ShownStruct {
 public:
  ShownStruct() noexcept = default;
  ShownStruct(const ShownStruct&) = delete;
  ShownStruct& operator=(const ShownStruct&) = delete;

  // What the field holds, or undefined while its struct is due.
  const engine::Value& peek() const noexcept { return view_; }
  void due() {
    view_ = engine::Value();
    due_ = true;
  }
  engine::Value& field(bool raw) const {
    if (due_ && !raw) {
      view_ = engine::struct_create();
      due_ = false;
    }
    return view_;
  }
  void dropped() noexcept { due_ = false; }

  // Reads of the member, as of the field.
  operator const engine::Value&() const { return field(false); }
  engine::Value operator[](std::string_view name) const { return field(false)[name]; }
  void set(std::string_view name, engine::Value v) const { field(false).set(name, std::move(v)); }
  bool is_struct_value() const { return field(false).is_struct_value(); }
  bool same(const engine::Value& v) const { return field(false).same(v); }

 private:
  mutable engine::Value view_;
  mutable bool due_ = false;
};

// Two intervals [start, end], one per axis, shown as the pair of pairs [[s0, e0], [s1, e1]].
class ShownIntervals {
 public:
  ShownIntervals() noexcept = default;
  ShownIntervals(double s0, double e0, double s1, double e1) noexcept : n_{{s0, e0}, {s1, e1}} {}
  ShownIntervals(const ShownIntervals&) = delete;
  ShownIntervals& operator=(const ShownIntervals&) = delete;

  // Bound j (0 start, 1 end) of the interval of axis a.
  double get(size_t a, size_t j) const noexcept {
    return shown_ ? pair_get(pair_value(view_, a), j) : n_[a][j];
  }
  void set(size_t a, size_t j, double v) {
    if (shown_) {
      pair_set(interval(a), j, v);
    } else {
      n_[a][j] = v;
    }
  }
  // Both bounds of axis a: written into the axis's own pair when it is one, else a new pair
  // takes its place.
  void set_interval(size_t a, double start, double end) {
    if (!shown_) {
      n_[a][0] = start;
      n_[a][1] = end;
      return;
    }
    const engine::Value& stored = pair_value(view_, a);
    if (stored.is_array() && stored.array_obj()->items.size() == 2) {
      pair_set(stored, 0, start);
      pair_set(stored, 1, end);
    } else {
      pair_set(view_, a, engine::array_of({start, end}));
    }
  }
  engine::Value& field(bool raw) {
    if (!shown_ && !raw) {
      view_ = engine::array_of(
          {engine::array_of({n_[0][0], n_[0][1]}), engine::array_of({n_[1][0], n_[1][1]})});
      shown_ = true;
    }
    return view_;
  }
  void dropped() noexcept { shown_ = true; }
  // Takes a value of the field's own as what it shows from now on.
  void adopt(engine::Value v) {
    view_ = std::move(v);
    shown_ = true;
  }
  // The shown value, or undefined while the intervals are numbers.
  const engine::Value& peek() const noexcept { return view_; }
  // The intervals as a value: the shown one, else a new pair of pairs that the field does not
  // keep.
  engine::Value copy() const {
    if (shown_) return view_;
    return engine::array_of(
        {engine::array_of({n_[0][0], n_[0][1]}), engine::array_of({n_[1][0], n_[1][1]})});
  }

 private:
  // The interval of axis a as the shown pair holds it: what reading element a of the outer pair
  // gives, which raises the engine's error outside it.
  engine::Value interval(size_t a) const { return view_.at(static_cast<int64_t>(a)); }

  engine::Value view_;
  double n_[2][2] = {{0, 0}, {0, 0}};
  bool shown_ = false;
};

// A link back to the record that owns this one (a box's or a visual's frame). The owner holds
// the record, so a counted link would make the two a cycle that only the collector frees; the
// link is therefore weak: the owner goes by its counts once nothing else holds it, and from then
// on the link reads as undefined. The field shows the owner as a value when first reached by
// name, by hash or by a walk over the fields, and from then on that value is the field (a counted
// reference, as any other field's).
class BackLink {
 public:
  explicit BackLink(const engine::Value& owner) {
    if (owner.is_struct_value()) {
      weak_ = owner.heap();
      weak_->retain_weak();
    } else {
      view_ = owner;
    }
  }
  BackLink(const BackLink&) = delete;
  BackLink& operator=(const BackLink&) = delete;
  ~BackLink() { forget(); }

  // The owner while it lives, else undefined; what was written to the field once it shows.
  engine::Value get() const {
    if (!weak_) return view_;
    if (!weak_->try_retain()) return engine::Value();
    engine::Value v(static_cast<engine::Struct*>(weak_));
    weak_->release();
    return v;
  }
  // The field: the owner as a value, made now unless raw.
  engine::Value& field(bool raw) {
    if (weak_ && !raw) {
      view_ = get();
      forget();
    }
    return view_;
  }
  // After the record's disposal emptied the field.
  void dropped() noexcept { forget(); }

 private:
  void forget() noexcept {
    if (weak_) std::exchange(weak_, nullptr)->release_weak();
  }
  engine::Value view_;
  engine::HeapObject* weak_ = nullptr;
};

// The access of a shown field (FieldDef::access, with member false): Member of T, which has a
// bool shown_raw.
template <class T, auto Member>
engine::Value& shown_field(engine::Struct& s) {
  T& r = static_cast<T&>(s);
  return (r.*Member).field(r.shown_raw);
}

}  // namespace skirmada::tl_detail
