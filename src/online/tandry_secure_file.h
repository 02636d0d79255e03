#pragma once
// Tamper-checked text files of the client: body lines, then the time of writing (the engine's
// date-time number in its text form, to 1/100 day) and a salted digest over both, separated by
// single line feeds, with none after the digest.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The result of reading a secured file. `valid` is the verdict of the check; `timestamp` and
// `body` hold the file's data only when it is true.
class TandryLoadedSecureFile : public engine::Struct {
 public:
  engine::Value pending = false;
  engine::Value valid = false;
  engine::Value timestamp;
  engine::Value body;

  TandryLoadedSecureFile();
  static const engine::StructType& type_info();
};

// The secured text of the body lines (each a text without a line feed), stamped now.
std::string tandry_secure_text(engine::Args body_lines);
// Queues the save of the secured text of the body lines under the file name, after the file
// manager's save cooldown in seconds.
void tandry_write_to_file(const engine::Value& file_name, const engine::Value& cooldown,
                          engine::Args body_lines);
template <class... A>
void tandry_write_to_file(const engine::Value& file_name, const engine::Value& cooldown,
                          const A&... lines) {
  const engine::Value values[] = {engine::Value(lines)..., engine::Value()};
  tandry_write_to_file(file_name, cooldown, engine::Args(values, sizeof...(lines)));
}
// Checks a secured text. A rejected text gives a record that is not valid; with delete_on_failure
// and a file name, the file is deleted as well.
engine::Value tandry_read_file_string(const engine::Value& text,
                                      const engine::Value& file_name = "",
                                      const engine::Value& delete_on_failure = false);

}  // namespace skirmada
