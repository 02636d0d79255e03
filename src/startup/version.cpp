/*
 * Parses, compares and formats dotted version texts. A game version becomes an array of numbers, a
 * semver an array of text pieces, and both kinds are compared in version_arrays_compare, which
 * walks two arrays from the front until a part differs. The operator form builds on its result of
 * -1, 0 or 1. version_unit_start stands apart: it fills ql_runtime_version when the program loads.
 */
#include "src/startup/version.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "engine/io/os.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_sets.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

// The engine's conversion of a decimal text, where a text that is no number counts 0.
double part_number(std::string_view part) {
  // strtod needs a terminating null, which a view into the middle of a text lacks. It reads the
  // leading number, so "12abc" counts 12.
  const std::string digits(part);
  char* end = nullptr;
  const double v = std::strtod(digits.c_str(), &end);
  return end == digits.c_str() ? 0.0 : v;
}

std::vector<std::string_view> split_dots(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

// Element i of a and b, -1, 0 or 1.
int64_t compare_elements(const Value& x, const Value& y) {
  if (x.is_string() && y.is_string()) {
    const int c = x.str().compare(y.str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const double a = real(x), b = real(y);
  if (real_eq(a, b)) return 0;  // the engine's equality, tolerance and all
  return a > b ? 1 : -1;
}

}  // namespace

Value game_version_to_array(StrArg version) {
  std::vector<std::string_view> pieces = split_dots(version.view());
  // "5-rc" is the patch 5 of a release candidate whose number is the next piece.
  if (pieces.size() > 2) {
    // "1.2.5-rc.3" splits into "1", "2", "5-rc" and "3" and becomes 1, 2, 5, 3.
    if (const size_t rc = pieces[2].find("-rc"); rc != std::string_view::npos) {
      pieces[2] = pieces[2].substr(0, rc);
    }
  }
  Value out = array_create(0);
  for (std::string_view piece : pieces) array_push(out, part_number(piece));
  return out;
}

// Packs three parts into one number, "1.2.5-rc.3" into 1002005, and leaves the candidate number
// out. Minor and patch have to stay below 1000: 1.0.1000 would give the same 1001000 as 1.1.0.
double game_version_to_number(StrArg version) {
  const Value parts = game_version_to_array(version.view());
  const auto at = [&parts](int64_t i) {
    return i < static_cast<int64_t>(array_length(parts)) ? real(parts.at(i)) : 0.0;
  };
  return at(0) * 1000000 + at(1) * 1000 + at(2);
}

// The reverse of the packing, 1002005 to "1.2.5-rc.0"; the candidate is written as 0 because the
// number does not hold it.
std::string game_version_number_to_string(double number) {
  const double major = std::floor(number / 1000000);
  const double minor = std::floor((number - major * 1000000) / 1000);
  const double patch = number - major * 1000000 - minor * 1000;
  return string(major) + "." + string(minor) + "." + string(patch) + "-rc.0";
}

// last is the index of the final part compared, itself included; undefined means the whole array.
// Two empty arrays give an end of -1, so the loop does not run and they count as equal.
int64_t version_arrays_compare(const Value& a, const Value& b, const Value& last) {
  skirmada::assert(arrays_have_equal_length(a, b),
                   "Arrays must have equal length to compare versions.");
  const double end = last.is_undefined() ? array_length_safe(a) - 1 : real(last);
  for (int64_t i = 0; i <= static_cast<int64_t>(end); ++i) {
    if (const int64_t c = compare_elements(array_get(a, i), array_get(b, i)); c != 0) return c;
  }
  return 0;
}

namespace {

// The version array of a text (of "0.0.0" for a value that is no text), at least three parts.
Value version_parts_of(const Value& v) {
  Value parts = game_version_to_array(v.is_string() ? v.str() : std::string("0.0.0"));
  while (array_length(parts) < 3) array_push(parts, 0.0);
  return parts;
}

}  // namespace

// Stops at index 2, so "1.2.5-rc.3" and "1.2.5-rc.9" are equal. After filling up to three, both
// must have the same number of parts to meet the assertion: "1.2.5" has three and "1.2.5-rc.3"
// four.
int64_t game_version_compare_strings(const Value& a, const Value& b) {
  return version_arrays_compare(version_parts_of(a), version_parts_of(b), 2);
}

// Evens out the lengths first, so "1.2.5" and "1.2.5-rc.3" meet the length assertion and compare
// equal.
int64_t game_version_compare_strings_filled(const Value& a, const Value& b) {
  Value x = version_parts_of(a), y = version_parts_of(b);
  if (array_length(x) != array_length(y)) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      echo("Versions with different part counts compared, missing parts as 0:", a, b);
    }
  }
  while (array_length(x) < array_length(y)) array_push(x, 0.0);
  while (array_length(y) < array_length(x)) array_push(y, 0.0);
  return version_arrays_compare(x, y, 2);
}

// Turns the three-way result into a yes or no: "1.3.0" against "1.2.9" gives 1, which is true for
// GREATER and GREATER_OR_EQUAL and false for the other three.
Value game_versions_compare(const Value& a, const Value& op, const Value& b) {
  const int64_t c = game_version_compare_strings(a, b);
  const double o = op.is_numeric() ? real(op) : -1;
  if (o == static_cast<double>(EQUAL)) return c == 0;
  if (o == static_cast<double>(GREATER)) return c == 1;
  if (o == static_cast<double>(GREATER_OR_EQUAL)) return c == 1 || c == 0;
  if (o == static_cast<double>(LESS)) return c == -1;
  if (o == static_cast<double>(LESS_OR_EQUAL)) return c == -1 || c == 0;
  show_error("Wrong operator enum.", true);
  return undefined;
}

std::string semver_create_string(const Value& major, const Value& minor, const Value& patch) {
  return string(major) + "." + string(minor) + "." + string(patch);
}

Value semver_to_array(StrArg text) {
  Value out = array_create(0);
  for (std::string_view piece : split_dots(text.view())) array_push(out, std::string(piece));
  return out;
}

int64_t semver_compare_strings(StrArg a, StrArg b) {
  return version_arrays_compare(semver_to_array(a.view()), semver_to_array(b.view()));
}

Value game_get_version(const Value& format) {
  constexpr const char* text = SKIRMADA_VERSION;  // stamped by the build
  if (format.is_string() && format.str() == "number") return game_version_to_number(text);
  if (format.is_string() && format.str() == "array") return game_version_to_array(text);
  return text;
}

Value qloryVersioningVersion(const Value& format) { return game_get_version(format); }

std::string game_get_build_version() { return "100.0.891"; }

std::string qlorypack_get_version() { return "3.0.73-rc.0"; }

void version_unit_start() {
  ql_runtime_version = "2024.14.0.251";
  const double info = os_get_info();
  if (!ds_exists(info, ds_type_map)) return;
  // ql_runtime_version keeps the constant unless the map holds a text under this key. The map is
  // this function's to free, once the value has been read.
  const Value custom = ds_map_find_value(info, "custom_runtime_version");
  if (custom.is_string()) ql_runtime_version = custom;
  ds_map_destroy(info);
}

}  // namespace skirmada
