#include "src/core/log/echo.h"

#include "engine/core/date.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/startup/dev_config.h"

namespace skirmada {

using namespace engine;

namespace {

// "Struct", with "." and the constructor's name (what the engine's instanceof gives) for a
// struct that a named constructor made.
std::string struct_caller_name(const Struct& s, bool with_constructor) {
  const StructType* type = s.struct_type();
  if (with_constructor && type) return "Struct." + type->name();
  return "Struct";
}

}  // namespace

std::string echo_caller_name(bool with_constructor) {
  // A record's own code that began within the current self's code counts first.
  if (const Struct* record = struct_code_self())
    return struct_caller_name(*record, with_constructor);
  if (const Instance* inst = self_instance()) return object_get_name(inst->object_index);
  const Value self = self_value();
  if (self.is_struct_value()) return struct_caller_name(self.struct_ref(), with_constructor);
  return "Struct";
}

void echo_args(Args args) {
  if (!ECHO_ENABLED) return;
  std::string message;
  for (const Value& v : args) {
    message += string(v);
    message += ' ';
  }
  std::string line = echo_caller_name(true);
  line += '|';
  line += string_real(get_timer() / 1000000);
  line += "| ";
  line += message;
  if (debug_mode()) line = string_replace_all(line, "%", "*");
  show_debug_message(Value(std::move(line)));
}

void echo_divider() { echo("========================================================="); }

void echo_heading_args(Args args) {
  std::string joined;
  for (const Value& v : args) {
    joined += string(v);
    joined += ' ';
  }
  echo("=================== ", joined, "===================");
}

void echo_unit_start() {
  ECHO_ENABLED = dev_config() || debug_mode();
  const double count = parameter_count();
  for (double i = 1; i <= count; ++i) {
    if (string_count("--echo-enabled", parameter_string(i)) > 0) {
      ECHO_ENABLED = true;
      break;
    }
  }
}

}  // namespace skirmada
