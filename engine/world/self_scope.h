#pragma once
// Running a member function as its instance, and helpers that run as the current instance.
//
// An object's method, called from anywhere, runs with the instance it belongs to as self: what it
// plays, emits and calls sees that instance as the current one, whoever called. A member function
// of an object class that stands for such a method opens a SelfScope on its instance first.
//
// A helper that reads the current instance (its emitter, position or fields) asks for it with
// self_instance_for or self_instance_as, which give what self_instance() gives and, while the
// read guard is on (engine/core/guard.h), report a call with no current instance or with one of
// another kind than the helper needs.

#include "engine/world/instance.h"

namespace engine {

// For its lifetime, self is the instance and other the caller's self (the instance itself outside
// any event and `with`); the running event and the callers' scopes are kept. Opening a scope for
// the instance that is already self changes nothing.
class SelfScope {
 public:
  explicit SelfScope(Instance& inst);
  ~SelfScope();
  SelfScope(const SelfScope&) = delete;
  SelfScope& operator=(const SelfScope&) = delete;

 private:
  bool pushed_ = false;
};

// The current instance for a helper named `helper`; reports no_self when there is none.
Instance* self_instance_for(const char* helper);

namespace detail {
void guard_wrong_self(const char* helper, const Instance* found);
}

// The current instance as a T for a helper named `helper`: nullptr when there is none (reported
// as no_self) or when it is no T (reported as wrong_self).
template <class T>
T* self_instance_as(const char* helper) {
  Instance* self = self_instance_for(helper);
  if (!self) return nullptr;
  T* t = instance_cast<T>(self);
  if (!t) detail::guard_wrong_self(helper, self);
  return t;
}

}  // namespace engine
