/*
 * Reads and writes JSON values, turning read and parse failures into an empty struct and write
 * failures into false. Loading has a cached route through the manager and a direct one from disk;
 * saving goes straight to disk.
 */
#include "src/files/json_files.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_load.h"

namespace skirmada {

using namespace engine;

Value json_load_struct_from_file(const Value& name) {
  return json_parse_safe(async_manager_load_sync(name, true));
}

Value json_load(const Value& name) {
  std::string why;
  if (!async_manager_filename_allowed(name, false, &why)) {
    echo("json_load:", name, why);
    return struct_create();
  }
  const double buf = buffer_load(name.str());
  if (buf < 0) {
    echo("json_load:", name, "could not be read.");
    return struct_create();
  }
  // The text no longer needs the buffer, which is therefore freed before parsing can throw.
  const std::string text = buffer_to_text(buf);
  buffer_delete(buf);
  try {
    return json_parse(text);
  } catch (const EngineError& e) {
    echo("json_load:", name, "is no valid JSON:", e.message());
  } catch (const EngineThrow& e) {
    echo("json_load:", name, "is no valid JSON:", e.value());
  }
  return struct_create();
}

bool json_save(const Value& value, const Value& names, const Value& pretty) {
  // Encoded once, before a file is touched, so a value that cannot be encoded leaves every target
  // as it was.
  std::string text;
  try {
    text = json_stringify(value, static_cast<bool>(pretty));
  } catch (const EngineThrow& e) {
    echo("json_save: the value cannot be written as JSON:", e.what());
    return false;
  }
  const Value list = to_array(names);
  bool ok = true;
  for (double i = 0; i < array_length(list); ++i) {
    const Value name = array_get(list, i);
    std::string why;
    if (!async_manager_filename_allowed(name, true, &why)) {
      echo("json_save:", name, why);
      ok = false;
      // One bad name does not stop the rest: with three names and the second refused, the first
      // and third are still written and the result is false.
      continue;
    }
    const double buf = string_to_buffer(text);
    const bool written = buffer_save(buf, name.str());
    buffer_delete(buf);
    if (!written) {
      echo("json_save:", name, "could not be written.");
      ok = false;
    }
  }
  return ok;
}

}  // namespace skirmada
