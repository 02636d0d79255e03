#include "src/startup/os_info.h"

#include "engine/core/value.h"
#include "engine/io/environment.h"

namespace skirmada {

std::string os_version_to_text() { return engine::string(engine::os_version()); }

}  // namespace skirmada
