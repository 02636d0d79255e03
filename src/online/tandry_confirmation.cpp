#include "src/online/tandry_confirmation.h"

#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

bool tandry_confirmation_exists() { return tl_exists("tandry_confirmation"); }

}  // namespace skirmada
