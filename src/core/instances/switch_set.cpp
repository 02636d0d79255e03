/*
 * Scans keys at even positions from 2; in switch_set(2, "x", 1, "a", 2, "b") the key at 4 matches,
 * giving "b".
 */
#include "src/core/instances/switch_set.h"

#include "engine/core/method.h"

namespace skirmada {

using namespace engine;

Value switch_set(Args args) {
  const Value& value = arg(args, 0);
  for (size_t i = 2; i < args.size(); i += 2) {
    if (value == args[i]) return arg(args, i + 1);
  }
  return arg(args, 1);
}

}  // namespace skirmada
