/*
 * Breaks a text into lines by measuring it word by word with the current font. The entry function
 * strips any colour markup, converts the width to unscaled units and returns early when the text
 * fits. Otherwise it passes the text to one of two breakers, for plain text or parsed colour
 * pieces. Both gather characters into a pending word and, at a break character or the end of the
 * text, measure the open line plus that word to decide where it goes.
 */
#include "src/ui/renderers/string_to_multiline_array.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/graphics/text.h"
#include "src/ui/renderers/colorstring.h"

namespace skirmada {

using namespace engine;

namespace {

// The characters (code points) of a UTF-8 text, each as its own bytes.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A byte that leads nothing
    // counts as one, which keeps the loop moving, and substr clips a sequence cut off by the end
    // of the text.
    const size_t n = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

bool breakable(const std::string& c) { return c == " " || c == "\n"; }

Value plain_lines(const std::vector<std::string>& chars, double limit) {
  std::vector<std::string> lines{""};
  std::string word;
  for (size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    // The final character closes its word even without a break after it; otherwise the last word
    // would be lost.
    const bool last = i + 1 == chars.size();
    if (!breakable(c) && !last) {
      word += c;
      continue;
    }
    if (c != "\n") word += c;
    const std::string candidate = lines.back() + word;
    // An empty line takes the word whatever its width, so a word that is too wide leaves no blank
    // line before it. The word's trailing space is part of the measured width.
    if (string_width(candidate) > limit && !lines.back().empty()) {
      lines.push_back(word);
    } else {
      lines.back() = candidate;
    }
    word.clear();
    // "a\nb" becomes "a ", an empty line and "b".
    if (c == "\n") {
      lines.back() += " ";
      lines.emplace_back();
      lines.emplace_back();
    }
  }
  Value out = array_create(0);
  for (const std::string& line : lines) array_push(out, Value(line));
  return out;
}

Value colour_lines(const Value& parsed, double len, double limit) {
  Value lines = array_of({array_of({})});
  // current shares its array with the last entry of lines, so pieces pushed into it land in that
  // line. line_text and word_text hold the same content without colours, for measuring.
  Value current = lines.at(0);
  std::string line_text, word_text;
  Value word = array_of({});
  double position = 0;
  const auto place = [&](const std::string& candidate) {
    if (string_width(candidate) > limit) {
      // Only a line that already has text is closed; colour entries alone do not count as text.
      if (!line_text.empty()) {
        current = array_of({});
        array_push(lines, current);
      }
      line_text.clear();
    }
    line_text += word_text;
    for (const Value& piece : word.array_obj()->items) array_push(current, piece);
    word_text.clear();
    word = array_of({});
  };
  for (const Value& part : parsed.array_obj()->items) {
    if (!part.is_string()) {
      array_push(word, part);
      continue;
    }
    for (const std::string& c : characters(part.str())) {
      position += 1;
      // position runs across all pieces, so the end of a piece does not end a word: "ab" and "cd"
      // in different colours are placed together as one word.
      const bool last = position == len;
      if (c != "\n") {
        word_text += c;
        auto& items = word.array_obj()->items;
        // A new text piece starts when the word is empty or ends in a colour entry; otherwise the
        // character extends the last piece.
        if (items.empty() || !items.back().is_string()) items.push_back(Value(""));
        items.back() = Value(items.back().str() + c);
      }
      if (breakable(c) || last) place(line_text + word_text);
    }
  }
  // Trims the ends of every line; a line left without pieces goes.
  auto& all = lines.array_obj()->items;
  // Runs backwards so that erasing a line does not shift those still to be visited.
  for (size_t i = all.size(); i-- > 0;) {
    auto& pieces = all[i].array_obj()->items;
    for (size_t k = pieces.size(); k-- > 0;) {
      if (!pieces[k].is_string()) continue;
      pieces[k] = Value(string_trim_end(pieces[k].str()));
      break;
    }
    for (Value& piece : pieces) {
      if (!piece.is_string()) continue;
      piece = Value(string_trim_start(piece.str()));
      break;
    }
    if (pieces.empty()) all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return lines;
}

}  // namespace

Value _string_to_multiline_array(const Value& text_value, const Value& scale_value,
                                 const Value& width, const Value& colorstring) {
  const bool colour = static_cast<bool>(colorstring);
  const Value parsed = colour ? _colorstring_parse(text_value) : Value();
  const std::string text = colour ? _colorstring_to_text(parsed).str() : string(text_value);
  const double scale = scale_value.number();
  // Text is measured unscaled, so a width of 200 at scale 2 leaves a limit of 100.
  const double limit = width.is_undefined() ? 0 : width.number() / scale;
  if (width.is_undefined() || string_width(text) < limit) {
    return array_of({colour ? parsed : Value(text)});
  }
  // Written as a negation so that a NaN limit, as from width 0 over scale 0, also ends here.
  if (!(scale > 0 && limit > 0)) return array_create(0);
  if (colour) return colour_lines(parsed, string_length(text), limit);
  return plain_lines(characters(text), limit);
}

}  // namespace skirmada
