#include "src/screens/combatant_inspector.h"

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

void dude_inspector_despawn() {
  if (tl_exists("dude_inspector")) tl_destroy("dude_inspector");
}

}  // namespace skirmada
