#pragma once
// How a called method enters its body. The world layer (instances, `with`, the frame) keeps
// the current self and other; it sets this hook so that every call of a method, whichever path
// makes it (method_call, method_call_with, a Value call, listeners and callbacks stored in
// records and lists), runs the body with self = the method's self and other = the caller's
// self, and restores both afterwards. Without a hook (a program without the world layer) the
// function is called as it is.

#include "engine/core/value.h"

namespace engine {

class Function;

namespace detail {

// Runs fn's body for a call whose self is `self` (undefined for a method without self).
using MethodEnter = Value (*)(const Function& fn, const Value& self, Args args);

// Set once, before main (a static initializer of the world layer); constant-initialized, so it
// may be set from any translation unit's initializer.
inline constinit MethodEnter method_enter = nullptr;

}  // namespace detail

}  // namespace engine
