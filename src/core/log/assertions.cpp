/*
 * Turns failed checks into thrown text and, for errors nothing caught, prints a call-stack report
 * with project paths. Failures of assert and the typed tests end in assert_fail, while
 * assert_equals throws its own longer text. The report path starts in assertions_unit_start, which
 * registers write_parseable_exception; that function loads a name-to-file map from the
 * environment, passes each "gml_" entry through project_path and finally ends the game. The
 * parsing helpers signal an entry they cannot read with nullopt, and the reporter then falls back
 * to the raw text.
 */
#include "src/core/log/assertions.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/boolish.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

// The echoes come before the throw, so a caller that catches the text does not suppress them.
void assert_fail(Args parts) {
  echo("Assertion failed.");
  echo(debug_get_callstack());
  std::string text;
  if (parts.empty()) {
    text = "Error: Assertion failed.";
  } else {
    for (const Value& part : parts) {
      // Parts "Expected real, got" and "string" become "Expected real, got string ", with the
      // trailing space kept.
      text += string(part);
      text += ' ';
    }
  }
  throw_value(Value(std::move(text)));
}

void assert_args(Args args) {
  if (!args.empty() && static_cast<bool>(args[0])) return;
  assert_fail(args.empty() ? Args() : args.subspan(1));
}

// Kept out of line so that entry 1 of the call stack it reads is its caller.
[[gnu::noinline]] void assert_equals(const Value& value0, const Value& value1) {
  if (value0 == value1) return;
  echo("Equality assertion failed.");
  const Value stack = debug_get_callstack();
  echo(stack);
  const Value lines = array_of({
      Value("Error: Equality assertion failed at " + string(stack.at(1))),
      Value("-----"),
      Value("Value0:"),
      Value(string(value0)),
      Value("-----"),
      Value("Value1:"),
      Value(string(value1)),
      Value("-----"),
  });
  throw_value(Value(array_join(lines, "\n")));
}

Value assert_real(const Value& value) {
  assert(is_numeric(value), "Expected real, got", typeof(value));
  return value;
}

Value assert_string(const Value& value) {
  assert(is_string(value), "Was not a string");
  return value;
}

Value assert_boolish(const Value& value) {
  assert(is_boolish(value), "Expected boolish, got", typeof(value));
  return value;
}

Value assert_real_array(const Value& array) {
  assert(is_array(array), "Was not an array");
  // A copy of the element list, so that a text conversion cannot change it under the loop.
  const ArrayItems items = array_items(array, "assert_real_array", 1);
  // The first entry that is not numeric ends the loop by throwing, with its zero-based index in
  // the text; an empty array passes.
  for (size_t i = 0; i < items.size(); ++i) {
    assert(is_numeric(items[i]), "Array value at", static_cast<double>(i), "was type",
           typeof(items[i]), "instead of real");
  }
  return array;
}

const StructType& ErrorExample::type_info() {
  // Never destroyed: records held by globals may outlive any static.
  static const StructType& t =
      *new StructType("ErrorExample", nullptr,
                      {ENGINE_FIELD(ErrorExample, longMessage), ENGINE_FIELD(ErrorExample, script),
                       ENGINE_FIELD(ErrorExample, line), ENGINE_FIELD(ErrorExample, stacktrace),
                       ENGINE_FIELD(ErrorExample, message)});
  return t;
}

ErrorExample::ErrorExample() : Struct(type_info()) {
  longMessage =
      "ERROR in\naction number 1\nof Create Event\nfor object o_entry:\n\n\nUnable to find a "
      "handler for exception OH NOOO\n\ngml_Object_o_entry_Create_0 (line 8) - throw(\"OH "
      "NOOO\");\r\n";
  script = "gml_Object_o_entry_Create_0";
  line = 8;
  stacktrace =
      array_of({"gml_Object_o_entry_Create_0 (line 8)", "gml_Room_rm_entry_Create (line 3)"});
  message = "Unable to find a handler for exception OH NOOO\n";
  throw_value(Value("The ErrorExample struct is for typing and example use only!"));
}

namespace {

const char kReportDivider[] = "\n\n#####################\n\n";

// Fills the function-to-file map from "a:b,c:d"; pieces that are empty or do not hold exactly
// one ":" are skipped.
void read_script_functions(double map) {
  const std::string list = environment_get_variable("VSCODE_TACKER_SCRIPT_FUNCTIONS");
  if (list.empty()) return;
  // A failure here is echoed and goes no further; pairs stored before it stay in the map, so the
  // report can still use them.
  try {
    const ArrayItems pieces = array_items(string_split(list, ","));
    for (const Value& piece : pieces) {
      if (piece.str().empty()) continue;
      const ArrayItems parts = array_items(string_split(piece, ":"));
      if (parts.size() != 2) continue;
      ds_map_set(map, parts[0], parts[1]);
    }
  } catch (const EngineThrow& e) {
    echo(e.value());
  } catch (const std::exception& e) {
    echo(e.what());
  }
}

// The two parts of text split at the first delimiter, empty parts dropped; nullopt when that
// does not give two parts.
std::optional<std::pair<std::string, std::string>> split_once(const std::string& text,
                                                              const char* delimiter) {
  // At most one split is made, so later delimiters stay in the second part: "Object_o_entry" at
  // "_" gives "Object" and "o_entry".
  const ArrayItems parts = array_items(string_split(text, delimiter, true, 1));
  if (parts.size() != 2) return std::nullopt;
  return std::make_pair(parts[0].str(), parts[1].str());
}

struct EntryPath {
  bool printed = true;  // false: an entry of a kind the report leaves out
  std::string text;
};

// The project path of a "gml_" entry: "objects/<object>/<event>:<line>" or
// "scripts/<file>/<file>:<line>", with the source text after two spaces when the entry has one.
// nullopt when the entry cannot be taken apart.
std::optional<EntryPath> project_path(const std::string& entry, double map) {
  const auto kind_rest = split_once(string_delete(entry, 1, 4), "_");
  if (!kind_rest) return std::nullopt;
  const auto& [kind, rest] = *kind_rest;
  const auto name_position = split_once(rest, " ");
  if (!name_position) return std::nullopt;
  const auto& [name, position] = *name_position;
  const ArrayItems line_source = array_items(string_split(position, " - ", true, 1));
  if (line_source.empty()) return std::nullopt;
  const std::string source = line_source.size() > 1 ? line_source[1].str() : "";
  const auto line_words = split_once(line_source[0].str(), " ");
  if (!line_words) return std::nullopt;
  const std::string line = string_replace(line_words->second, ")", "");

  // This test comes after the parsing, so an entry of another kind is left out only if it could be
  // taken apart; otherwise it is printed raw.
  if (kind != "Object" && kind != "Script") return EntryPath{false, ""};
  std::string folder = name;
  std::string file = name;
  if (kind == "Object") {
    const Value pieces = string_split(name, "_");
    if (array_length(pieces) < 2) return std::nullopt;
    // The last two pieces are the event's number and type, popped in that order; the rest is
    // rejoined, since an object name may hold "_" itself.
    const std::string number = array_pop(pieces).str();
    const std::string type = array_pop(pieces).str();
    folder = array_join(pieces, "_");
    file = type + "_" + number;
  } else {
    const Value mapped = ds_map_find_value(map, Value(name));
    // A name missing from the map gives no string, and the script's own name then serves as folder
    // and file.
    if (mapped.is_string()) folder = file = mapped.str();
  }
  std::string text = string_lower(kind) + "s/" + folder + "/" + file + ":" + line;
  if (!source.empty()) text += "  " + source;
  return EntryPath{true, std::move(text)};
}

}  // namespace

Value write_parseable_exception(const Value& exception) {
  std::string report;
  // -1 means no map was created, which the cleanup below tests before destroying it.
  double map = -1;
  try {
    report = "FATAL: " + string_trim(string(exception.get("message")));
    map = ds_map_create();
    read_script_functions(map);
    const Value stack = exception.get("stacktrace");
    const ArrayItems entries = stack.is_array() ? array_items(stack) : ArrayItems();
    for (size_t i = 0; i < entries.size(); ++i) {
      std::string text = string(entries[i]);
      if (string_starts_with(text, "gml_")) {
        std::optional<EntryPath> path;
        // An error in one entry is caught here so that it costs only that entry its path, not the
        // rest of the report.
        try {
          path = project_path(text, map);
        } catch (...) {
          path.reset();
        }
        if (path && !path->printed) continue;
        if (path) text = path->text;
      }
      // The indent follows the entry's index, left-out entries included: index 0 gets two spaces,
      // index 2 gets six.
      report +=
          "\n" + string_repeat("  ", static_cast<double>(i + 1)) + "\u21e8 " + string_trim(text);
    }
  } catch (...) {
    // What was built so far is reported.
  }
  // Printing, cleanup and ending the game each have their own try, so an error thrown by one does
  // not keep the next from running.
  try {
    show_debug_message(Value(kReportDivider + report + kReportDivider));
  } catch (...) {
  }
  try {
    if (map >= 0) ds_map_destroy(map);
  } catch (...) {
  }
  try {
    game_end(1);
  } catch (...) {
  }
  return undefined;
}

void assertions_unit_start() {
  const std::string version = environment_get_variable("VSCODE_TACKER_VERSION");
  if (version.empty()) return;
  // Created once and reused if the start-up runs again.
  static const Value handler = function_create(
      "write_parseable_exception",
      [](const Value&, Args args) -> Value { return write_parseable_exception(arg(args, 0)); });
  exception_unhandled_handler(handler);
}

}  // namespace skirmada
