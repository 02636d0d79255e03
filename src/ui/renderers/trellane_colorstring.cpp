/*
 * Splits colour-marked text into a flat array of colours and pieces, and joins such an array back
 * into plain text. The parser cuts the text at each "[/c]" and then looks for one opening tag
 * within each stretch. The two functions share one convention: numbers are colours and strings are
 * text.
 */
#include "src/ui/renderers/trellane_colorstring.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array.h"
#include "src/graphics/color_functions.h"
#include "src/ui/renderers/trellane_utf8.h"

namespace skirmada {

using namespace engine;

namespace {

bool hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The colour of a tag's colour characters: -1 when one of them is no hexadecimal digit.
double tag_colour(std::string_view digits) {
  for (const char c : digits) {
    if (!hex_digit(c)) return -1;
  }
  return rgbHexstringToBgrInt(Value(digits));
}

}  // namespace

Value _colorstring_parse(const Value& text_value) {
  const std::string text = text_value.is_string() ? text_value.str() : string(text_value);
  const std::string_view t = text;
  static constexpr std::string_view kEnd = "[/c]";
  static constexpr std::string_view kOpen = "[c:";
  std::vector<Value> out;
  out.reserve(8);
  // For example, "a[c:FF0000]b[/c]c" gives -1, "a", 255, "b", -1, "c": red is the lowest byte of
  // the colour.
  out.emplace_back(-1.0);
  // Each stretch between two "[/c]" holds at most one tag, its first "[c:".
  size_t start = 0;
  for (;;) {
    const size_t end = t.find(kEnd, start);
    const std::string_view stretch =
        t.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Searched within the stretch, not the whole text, so a tag after the next "[/c]" is left for
    // its own turn.
    const size_t tag = stretch.find(kOpen);
    if (tag == std::string_view::npos) {
      out.emplace_back(stretch);
    } else {
      out.emplace_back(stretch.substr(0, tag));
      const std::string_view after = stretch.substr(tag + kOpen.size());
      out.emplace_back(tag_colour(after.substr(0, tl_utf8::offset_after(after, 6))));
      // Skips the six colour characters and the one that closes the tag. The offset must not
      // exceed the size of after, since substr throws beyond it.
      out.emplace_back(after.substr(tl_utf8::offset_after(after, 7)));
    }
    // Leaves after the last stretch has been stored, so a text ending in "[/c]" still gets a
    // closing -1 and an empty piece.
    if (end == std::string_view::npos) break;
    out.emplace_back(-1.0);
    start = end + kEnd.size();
  }
  return array_from(std::move(out));
}

Value _colorstring_to_text(const Value& parts) {
  if (!parts.is_array()) return Value("");
  std::string joined;
  for (const Value& part : parts.array_obj()->items) {
    // Colours are dropped by their type alone, so the example "a[c:FF0000]b[/c]c" comes back as
    // "abc".
    if (part.is_string()) joined += part.str();
  }
  return Value(std::move(joined));
}

}  // namespace skirmada
