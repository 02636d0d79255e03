#pragma once
// Fields of the renderers and visuals whose default value (a pair, an empty list) is made only
// when the field is first reached.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada::tl_detail {

// A field that holds what the definition gave or what is written to it, or else its default
// pair [a, b]. The default is kept as two numbers and the pair made only when the field is first
// reached: by name, by hash, by a walk over the fields, or by code reading the member as a value.
// From then on the pair is the field, as if it had been there from the start. The owner reads
// the numbers with get and value without making it. The record sets raw (the field's argument)
// while the collector walks its fields and from its disposal on, so that no pair is made then; a
// disposed record's setting reads as a missing pair's, 0.
class DefaultPair {
 public:
  DefaultPair(double a, double b) noexcept : n_{a, b} {}
  DefaultPair(const DefaultPair&) = delete;
  DefaultPair& operator=(const DefaultPair&) = delete;

  // What the field holds from now on; undefined keeps the default.
  void given(engine::Value v) {
    if (v.is_undefined()) return;
    view_ = std::move(v);
    due_ = false;
  }
  DefaultPair& operator=(engine::Value v) {
    view_ = std::move(v);
    due_ = false;
    return *this;
  }

  // Element i as a number (pair_get of the field).
  double get(size_t i) const noexcept { return due_ ? n_[i] : pair_get(view_, i); }
  // Element i as it is stored (pair_value of the field).
  engine::Value value(size_t i) const { return due_ ? engine::Value(n_[i]) : pair_value(view_, i); }

  // The field: the default pair made now unless raw.
  engine::Value& field(bool raw) const {
    if (due_ && !raw) {
      view_ = engine::array_of({n_[0], n_[1]});
      due_ = false;
    }
    return view_;
  }
  // After the record's disposal emptied the field.
  void dropped() noexcept { due_ = false; }

  // Reads of the member, as of the field.
  operator const engine::Value&() const { return field(false); }
  bool same(const engine::Value& v) const { return field(false).same(v); }
  bool is_array() const { return field(false).is_array(); }
  bool is_undefined() const { return field(false).is_undefined(); }
  engine::Value at(int64_t i) const { return field(false).at(i); }

 private:
  mutable engine::Value view_;
  double n_[2];
  mutable bool due_ = true;
};

// A field that holds an empty list unless something else is written to it, the list made only
// when the field is first reached: by name, by hash, by a walk over the fields, by code reading
// the member as a value, or by the owner adding to it (list()). The owner reads it without making
// it through peek (undefined while due: no items). Raw and disposal as for DefaultPair.
class DefaultList {
 public:
  DefaultList() noexcept = default;
  DefaultList(const DefaultList&) = delete;
  DefaultList& operator=(const DefaultList&) = delete;

  // The list, made now.
  const engine::Value& list() { return field(false); }
  // What the field holds, or undefined while its list is due.
  const engine::Value& peek() const noexcept { return view_; }
  engine::Value& field(bool raw) const {
    if (due_ && !raw) {
      view_ = engine::array_of({});
      due_ = false;
    }
    return view_;
  }
  void dropped() noexcept { due_ = false; }

  // Reads of the member, as of the field.
  operator const engine::Value&() const { return field(false); }
  bool same(const engine::Value& v) const { return field(false).same(v); }
  bool is_array() const { return field(false).is_array(); }
  engine::Value at(int64_t i) const { return field(false).at(i); }

 private:
  mutable engine::Value view_;
  mutable bool due_ = true;
};

}  // namespace skirmada::tl_detail
