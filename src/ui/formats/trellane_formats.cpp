#include "src/ui/formats/trellane_formats.h"

#include <string>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

Value _tl_format_parse(const Value& format) {
  const Value type = format.is_struct_value() ? format["type"] : Value();
  assert(!type.is_undefined(), "Format type not defined.");
  throw_value(Value("Unrecognized format type: " + string(type)));
}

}  // namespace skirmada
