#include "src/settings/settings_log.h"

#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"

namespace skirmada {

void settings_log(const std::string& line) {
  // A logger that refuses the line (switched off) leaves it to the console echo.
  if (!TRACELET || tracelet("settings", line) == engine::Value(false)) echo(line);
}

}  // namespace skirmada
