/*
 * Makes one function value on first use and returns that same one from then on.
 */
#include "src/ui/tl_interface.h"

#include "engine/core/method.h"

namespace skirmada {

using namespace engine;

const Value& noop() {
  static const Value* fn =
      new Value(function_create("noop", [](const Value&, Args) { return Value(); }));
  return *fn;
}

}  // namespace skirmada
