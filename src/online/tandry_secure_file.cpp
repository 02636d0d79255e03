/*
 * Writes and checks text files that carry their own digest. Writer and reader must hash the same
 * list, the body lines followed by the time stamp, in the same order; a change to the layout on
 * one side makes the other reject the file. Reading returns a record in every case, so callers
 * look at its valid field before using the body.
 */
#include "src/online/tandry_secure_file.h"

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/strings.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_hash.h"

namespace skirmada {

using namespace engine;

TandryLoadedSecureFile::TandryLoadedSecureFile() : Struct(type_info()) {
  timestamp = date_current_datetime();
  body = array_create(0);
}

const StructType& TandryLoadedSecureFile::type_info() {
  static const StructType t(
      "TandryLoadedSecureFile", nullptr,
      {ENGINE_FIELD(TandryLoadedSecureFile, pending), ENGINE_FIELD(TandryLoadedSecureFile, valid),
       ENGINE_FIELD(TandryLoadedSecureFile, timestamp), ENGINE_FIELD(TandryLoadedSecureFile, body)},
      struct_factory<TandryLoadedSecureFile>);
  return t;
}

std::string tandry_secure_text(Args body_lines) {
  std::string text;
  Value parts = array_create(0);
  // Lines a and b give four lines of text: a, b, the stamp and the digest. The reader splits them,
  // takes off the digest and hashes the remaining three.
  for (const Value& line : body_lines) {
    array_push(parts, line);
    text += string(line);
    text += '\n';
  }
  const std::string stamp = string(Value(date_current_datetime()));
  text += stamp;
  text += '\n';
  array_push(parts, stamp);
  text += tandry_make_hash(parts);
  return text;
}

void tandry_write_to_file(const Value& file_name, const Value& cooldown, Args body_lines) {
  async_manager_save_string(tandry_secure_text(body_lines), file_name, cooldown);
}

Value tandry_read_file_string(const Value& text_value, const Value& file_name,
                              const Value& delete_on_failure) {
  const std::string text = string(text_value);
  // Empty text is not valid either, but it returns before the check and so never deletes the file.
  if (text.empty()) return Value(struct_new<TandryLoadedSecureFile>());
  // A carriage return left at the end of a line would become part of the hashed entry and fail the
  // check.
  const std::string unix_text = string_replace_all(text, "\r\n", "\n");
  Value result = Value(struct_new<TandryLoadedSecureFile>());
  Value lines = string_split(unix_text, "\n");
  if (array_length(lines) == 0) return result;
  const Value stored = array_pop(lines);
  if (tandry_make_hash(lines) != string(stored)) {
    // The record stays as made: not valid, no data of the file.
    echo("  Failed security check.");
    if (static_cast<bool>(delete_on_failure) && !string(file_name).empty()) {
      echo("  Nuking file. Failed security check.");
      async_manager_delete_file(file_name);
    }
    return result;
  }
  auto* r = struct_cast<TandryLoadedSecureFile>(result);
  // The digest was popped first, so the stamp is now last and what remains is the body. The stamp
  // is the file's text here, not the number the constructor puts in.
  r->timestamp = array_pop(lines);
  r->body = lines;
  r->valid = true;
  return result;
}

}  // namespace skirmada
