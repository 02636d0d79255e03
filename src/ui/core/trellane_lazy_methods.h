#pragma once
// Method fields bound on their first read, for the framework's records that carry their
// operations as methods.

#include <cstdint>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada::tl_detail {

// A record's operations kept as method fields (typed fields named for the operations, for
// callers that reach them by name), each bound to the record when its field is first read: by
// name, by hash or by a walk over the fields. A record whose operations nobody reads makes none
// of those methods. A field once read or written keeps what it holds from then on. The record
// holds a LazyMethods named lazy_methods; its method members are declared one after another
// from First, in the order of the bits; it sets raw while the collector walks its fields and
// from its disposal on, so that neither binds anything.
struct LazyMethods {
  uint32_t bound = 0;  // the method fields bound or written, one bit each
  bool raw = false;    // reads bind nothing
};

// The access of a lazily bound method field (FieldDef::access, with member false): Member of T,
// bound to Fn.
template <class T, engine::Value T::*First, engine::Value T::*Member, auto Fn>
engine::Value& lazy_method_field(engine::Struct& s) {
  T& r = static_cast<T&>(s);
  engine::Value& v = r.*Member;
  const auto bit = uint32_t{1} << (&v - &(r.*First));
  if (!r.lazy_methods.raw && !(r.lazy_methods.bound & bit)) {
    r.lazy_methods.bound |= bit;
    v = engine::bind_method<Fn>(&r);
  }
  return v;
}

}  // namespace skirmada::tl_detail
