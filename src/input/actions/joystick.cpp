/*
 * Describes the stick record to the engine's struct system and finds records in JOYSTICKS. The
 * lookup checks the table, the player's entry and the stick's position in turn, so callers may ask
 * for more players than the table holds and need only test the pointer.
 */
#include "src/input/actions/joystick.h"

#include "engine/core/array.h"
#include "src/input/actions/input_handler.h"

namespace skirmada {

using namespace engine;

const StructType& Joystick::type_info() {
  static const StructType t("Joystick", nullptr,
                            {ENGINE_FIELD(Joystick, direction), ENGINE_FIELD(Joystick, distance),
                             ENGINE_FIELD(Joystick, x), ENGINE_FIELD(Joystick, y)},
                            struct_factory<Joystick>);
  return t;
}

Joystick::Joystick() : Struct(type_info()) {}

namespace detail {

Joystick* joystick_at(double player, double stick) {
  if (!JOYSTICKS.is_array()) return nullptr;
  const auto& players = JOYSTICKS.array_obj()->items;
  // The negated form also rejects NaN, which fails both comparisons; a fraction is cut, so 1.5
  // reads entry 1.
  if (!(player >= 0 && player < static_cast<double>(players.size()))) return nullptr;
  const Value& sticks = players[static_cast<size_t>(player)];
  if (!sticks.is_array()) return nullptr;
  const auto& pair = sticks.array_obj()->items;
  if (!(stick >= 0 && stick < static_cast<double>(pair.size()))) return nullptr;
  return struct_cast<Joystick>(pair[static_cast<size_t>(stick)]);
}

}  // namespace detail

}  // namespace skirmada
