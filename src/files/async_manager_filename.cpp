/*
 * Turns a file name into its storage group and path, and decides whether the name may be used at
 * all. The functions keep no state: the storage name is built from the normalized pair, while the
 * permission check works on the raw text and leaves the final word to file_resolve.
 */
#include "src/files/async_manager_filename.h"

#include <string_view>

#include "engine/core/array.h"
#include "engine/io/file.h"

namespace skirmada {

using namespace engine;

namespace {

bool refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Whether some "/"-separated part of the name is exactly `part`.
bool has_part(std::string_view name, std::string_view part) {
  // Compares whole parts: "a/../b" contains "..", but "a..b" does not. The <= lets the empty part
  // after a trailing "/" be looked at too.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == part) return true;
    start = end + 1;
  }
  return false;
}

bool is_included_file(std::string_view name) {
  const std::string root = working_directory();
  return name.size() > root.size() && name.compare(0, root.size(), root) == 0;
}

}  // namespace

// "a/b/c.json" becomes ["a", "b/c.json"], since only the first "/" splits; "c.json" and "/c.json"
// both become ["default", "c.json"].
Value async_manager_normalize_filename(const Value& name) {
  const std::string text = string(name);
  const size_t slash = text.find('/');
  std::string group, rest;
  if (slash == std::string::npos) {
    rest = text;
  } else {
    group = text.substr(0, slash);
    rest = text.substr(slash + 1);
  }
  if (group.empty()) group = "default";
  return array_of({Value(std::move(group)), Value(std::move(rest))});
}

std::string async_manager_storage_name(const Value& name) {
  const Value broken = async_manager_normalize_filename(name);
  return broken.at(0).str() + "/" + broken.at(1).str();
}

bool async_manager_filename_allowed(const Value& name, bool for_write, std::string* why) {
  if (!name.is_string()) return refuse(why, "the name is not a text");
  const std::string_view text = name.str();
  if (text.empty()) return refuse(why, "the name is empty");
  // Read as unsigned, so bytes of 0x80 and above, as in UTF-8 text, are not taken for negative
  // values below 0x20.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return refuse(why, "the name holds a control character");
    if (c == '\\') return refuse(why, "the name holds a backslash");
  }
  if (text.size() >= 2 && text[1] == ':' &&
      ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
    return refuse(why, "the name names a drive");
  }
  if (has_part(text, "..")) return refuse(why, "the name climbs out of its folder");
  // ".", "a/." and "./." stand for a folder (the save area itself for "./."), never a file.
  if (has_part(text, ".")) return refuse(why, "the name has a \".\" part");
  if (text.front() == '/' && (for_write || !is_included_file(text))) {
    return refuse(why, "the name is an absolute path");
  }
  if (text.back() == '/') return refuse(why, "the name is a folder");
  std::string reason;
  // Runs last, on names that passed the text checks, and supplies its own reason.
  if (!file_resolve(text, for_write, &reason)) {
    if (why) *why = reason;
    return false;
  }
  return true;
}

}  // namespace skirmada
