#include "src/screens/background_renderer.h"

#include "engine/core/struct.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

Value background_renderer(const Value& color, const Value&, const Value&, const Value&,
                          const Value&) {
  return struct_create({{"corners", UI_CORNERS}, {"box", "edge"}, {"color", color}});
}

}  // namespace skirmada
