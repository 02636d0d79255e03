#include "src/ranch/topright_gameplay_frame.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

Value topright_gameplay_frame() {
  return struct_create({{"id", "topright_gameplay_frame"},
                        {"size", array_of({-1, -1})},
                        {"origin", array_of({1, 0})},
                        {"anchor", array_of({1, 0})},
                        {"cells", array_create(0)}});
}

}  // namespace skirmada
