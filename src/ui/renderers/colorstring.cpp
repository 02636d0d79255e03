/*
 * Turns text with colour markup into a flat array of colours and text pieces, and such an array
 * back into bare text. The parser cuts the text at each end tag and then splits each stretch at
 * its first opening tag.
 */
#include "src/ui/renderers/colorstring.h"

#include <string>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/graphics/color_functions.h"

namespace skirmada {

using namespace engine;

Value _colorstring_parse(const Value& text_value) {
  const std::string text = string(text_value);
  static constexpr std::string_view kEnd = "[/c]";
  static constexpr std::string_view kOpen = "[c:";
  Value parts = array_of({-1});
  size_t from = 0;
  while (true) {
    const size_t end = text.find(kEnd, from);
    const std::string stretch =
        text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    // For "a[c:FF0000]b[/c]d" the first stretch "a[c:FF0000]b" gives "a", the colour and "b"; the
    // end tag adds -1 and the last stretch gives "d".
    const size_t open = stretch.find(kOpen);
    if (open == std::string::npos) {
      array_push(parts, Value(stretch));
    } else {
      const std::string after = stretch.substr(open + kOpen.size());
      // The colour's six digits and the closing character, counted in characters.
      array_push(parts, Value(stretch.substr(0, open)));
      array_push(parts, rgbHexstringToBgrInt(string_copy(after, 1, 6)));
      array_push(parts, Value(string_delete(after, 1, 7)));
    }
    // Tested only after the stretch is stored, so a text ending in an end tag finishes with -1 and
    // an empty piece.
    if (end == std::string::npos) break;
    array_push(parts, -1);
    from = end + kEnd.size();
  }
  return parts;
}

Value _colorstring_to_text(const Value& parts) {
  if (!parts.is_array()) return Value("");
  std::string text;
  for (const Value& part : parts.array_obj()->items) {
    if (part.is_string()) text += part.str();
  }
  return Value(text);
}

}  // namespace skirmada
