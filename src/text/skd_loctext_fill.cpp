/*
 * Turns a text template into the text shown to the player. skd_loctext_fill fetches the template
 * in the current language, gathers its brace tokens, replaces each with the result of token_text
 * and finally converts the colour markers. token_text chooses by the token's first part and hands
 * variables and family texts to their own helpers. What cannot be resolved becomes "UNKNOWN"
 * instead of stopping the fill.
 */
#include "src/text/skd_loctext_fill.h"

#include <string_view>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/combat/stats.h"
#include "src/core/text/numberstring.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kUnknown = "UNKNOWN";

// The token's parts split at "|", empty parts kept.
std::vector<std::string_view> token_parts(std::string_view token) {
  // The result has at least one part, even for an empty token, so token_text may read parts[0]
  // unchecked. "a||b" gives "a", "" and "b". The parts are views into the token, which must
  // outlive them.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = token.find('|', start);
    parts.push_back(token.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// The text of a family field that holds a text key, or "UNKNOWN".
std::string family_text(std::string_view family_id, std::string_view field) {
  // Two lookups are needed: the family's field holds only a text key, which loctext then turns
  // into text.
  const Value family = dude_tag_get(Value(family_id));
  if (!family.is_struct_value()) return kUnknown;
  const Value key = struct_get(family, field);
  return key.is_string() ? loctext(key.str()) : std::string(kUnknown);
}

std::string variable_text(const Value& variables, std::string_view name, std::string_view format,
                          bool highlight) {
  if (!variables.is_struct_value()) return kUnknown;
  Value value = struct_get(variables, name);
  // The call comes before the test for undefined, so a method that returns undefined also counts
  // as 0.
  if (value.is_method()) value = value();
  if (value.is_undefined() || (value.is_ptr() && value.raw_pointer() == nullptr)) value = 0;
  // Missing values have become 0 by now, so this catches values of another type: a string gives
  // "UNKNOWN", a missing variable "0"-like number text.
  if (!value.is_numeric()) return kUnknown;
  std::string text;
  if (format == "percent") {
    text = numberstring_as_percent(value, 2, true);
  } else if (format == "cash") {
    text = cash_to_text(value);
  } else {
    text = numberstring_with_decimal_precision(value, 1, true);
  }
  // Only formatted numbers are highlighted; the "UNKNOWN" returns above leave without the marker.
  return highlight ? keyword_variable(text) : text;
}

std::string token_text(std::string_view token, const Value& variables, bool highlight) {
  const std::vector<std::string_view> parts = token_parts(token);
  const std::string_view kind = parts[0];
  // Absent parts become empty views. "variables|price" therefore has an empty format and takes the
  // plain number branch of variable_text.
  const std::string_view argument = parts.size() > 1 ? parts[1] : std::string_view();
  const std::string_view format = parts.size() > 2 ? parts[2] : std::string_view();
  if (kind == "variables") return variable_text(variables, argument, format, highlight);
  if (kind == "dudename" || kind == "dudename_plural") {
    const Value id(argument);
    // Registration is checked first, so a name is requested only for a type that exists.
    if (!dude_type_get(id).is_struct_value()) return kUnknown;
    return kind == "dudename" ? dude_type_get_name(id) : dude_type_get_name_plural(id);
  }
  if (kind == "dudetag") {
    const Value id(argument);
    return dude_tag_get(id).is_struct_value() ? dude_tag_get_name(id) : std::string(kUnknown);
  }
  if (kind == "dudetag_ext_plural") return family_text(argument, "name_extended_plural");
  if (kind == "dudetag_ext_singular") return family_text(argument, "name_extended_singular");
  if (kind == "statname") {
    return stat_get(argument).is_struct_value() ? stat_get_name(argument) : std::string(kUnknown);
  }
  return kUnknown;
}

}  // namespace

std::string skd_loctext_fill(StrArg key, const Value& variables, bool highlight) {
  std::string text = loctext(key.view());
  // The tokens in order of appearance; a "{" right after a token's "}" starts the next one.
  std::vector<std::string> tokens;
  // All tokens are gathered before any is replaced, so a "{" that arrives with a filled-in name or
  // value does not start a new token.
  for (size_t from = 0;;) {
    const size_t open = text.find('{', from);
    if (open == std::string::npos) break;
    // The search takes the first "}" after the "{", so "{a{b}" yields the single token "a{b".
    const size_t close = text.find('}', open + 1);
    if (close == std::string::npos) break;
    tokens.emplace_back(text, open + 1, close - open - 1);
    from = close + 1;
  }
  for (const std::string& token : tokens) {
    const std::string written = "{" + token + "}";
    const size_t at = text.find(written);
    if (at == std::string::npos) continue;
    // token_text runs once for each occurrence, so a method variable written twice in the template
    // is called twice.
    text.replace(at, written.size(), token_text(token, variables, highlight));
  }
  // Runs last because highlighting may have added markers that were not in the template.
  return string_replace_colors(text);
}

// Cuts off the leading characters, searches the rest and adds the cut length back. For ("A",
// "A234567A9", 2) the rest is "34567A9", the hit is at 6, and 6 + 2 = 8.
double string_pos_next(StrArg substring, StrArg text, double after_position) {
  // A negative position is treated as 0, which searches the whole text.
  const double after = after_position > 0 ? after_position : 0;
  const std::string rest = string_delete(text.view(), 1, after);
  const double hit = string_pos(substring.view(), rest);
  return hit > 0 ? hit + after : 0;
}

}  // namespace skirmada
