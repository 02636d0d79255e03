#include "src/startup/program_load.h"

#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/startup/version.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

void program_load() {
  echo_unit_start();
  vantor_internal_unit_start();
  assertions_unit_start();
  trellaneframes_unit_start();
  version_unit_start();
  // Before any font is loaded: the start-up object loads the first font set.
  ql_fonts_unit_start();
}

}  // namespace skirmada
