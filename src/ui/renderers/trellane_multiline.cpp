/*
 * Breaks text into lines by collecting characters into a word until a break character or the end
 * of the text, then placing that word on the current line or a new one. _string_to_multiline_array
 * prepares the text, returns it whole if it fits, and otherwise hands it to break_plain or
 * break_colour. Both follow the same steps and must be changed together, or their line indices
 * drift apart. Widths depend on the current draw font, so the caller sets the font first.
 * _multiline_array_to_string goes the other way for plain lines.
 */
#include "src/ui/renderers/trellane_multiline.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_colorstring.h"
#include "src/ui/renderers/trellane_utf8.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr uint32_t kNewline = 0x0A;
constexpr int kFrench = 2;

// Looks one character back only for the hyphen: "well-worn" may break after its hyphen, while the
// hyphen in "a -5" stays with the 5 because a space stands before it.
bool breakable(uint32_t c, uint32_t previous, bool french) {
  switch (c) {
    case 0x2D:  // "-"
      return previous != 0x20 && !french;
    case 0x20:
    case kNewline:
    case 0x200B:  // zero-width space
    case 0x4E00:
    case 0x3002:
    case 0xFF0C:
    case 0x3001:
    case 0xFF1F:
    case 0xFF01:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
      return true;
    default:
      return false;
  }
}

bool language_is_french() { return LOCTEXT->current_language == Value(kFrench); }

// Gives 0 for an empty or non-string value, the code for no character, and ignores everything
// after the first character.
uint32_t first_code_point(const Value& v) {
  if (!v.is_string() || v.str().empty()) return 0;
  uint32_t cp = 0;
  tl_utf8::next(v.str(), 0, &cp);
  return cp;
}

bool wider(double width, double limit) { return tl_detail::fgt(width, limit); }

// Plain mode: the lines of the text for the limit in unscaled pixels.
Value break_plain(std::string_view text, size_t length, double limit) {
  const bool french = language_is_french();
  // Starting with one empty line keeps back() valid from the first word on.
  std::vector<std::string> lines(1);
  std::string word, candidate;
  uint32_t previous = 0;
  size_t position = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t c;
    const size_t n = tl_utf8::next(text, i, &c);
    const std::string_view character = text.substr(i, n);
    i += n;
    ++position;
    // Reaching length forces the last word out even without a break character. The length must
    // therefore count the code points of this same text, or the final word would be lost.
    if (!breakable(c, previous, french) && position != length) {
      word += character;
      previous = c;
      continue;
    }
    // A newline is left out of the word; the space added further down stands for it.
    if (c != kNewline) word += character;
    std::string& last = lines.back();
    candidate.assign(last).append(word);
    // The candidate includes the word's trailing space, so a word can move down because of that
    // space alone. On an empty line the word is kept however wide it is, which avoids a blank line
    // before it.
    if (wider(string_width(candidate), limit) && !last.empty()) {
      lines.push_back(word);
    } else {
      last.swap(candidate);
    }
    word.clear();
    // With "a\nb" the lines become "a ", "" and "b": lengths 2, 0 and 1 add up to the 3 characters
    // of the text.
    if (c == kNewline) {
      lines.back() += ' ';
      lines.emplace_back();
      lines.emplace_back();
    }
    previous = c;
  }
  std::vector<Value> out;
  out.reserve(lines.size());
  for (std::string& line : lines) out.emplace_back(std::move(line));
  return array_from(std::move(out));
}

// One piece of a colour line: a colour entry or a text piece.
struct Piece {
  // Chooses the field in use: value for a colour entry, text for a text piece.
  bool colour;
  double value;
  std::string text;
};
using Line = std::vector<Piece>;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Colour mode: the lines of the parsed markup for the limit in unscaled pixels.
Value break_colour(const Value& parts, size_t length, double limit) {
  const bool french = language_is_french();
  std::vector<Line> lines(1);
  // The pending word is held as pieces because a colour may change in its middle, while word_text
  // holds the same characters without colours for measuring.
  Line word_pieces;
  std::string line_text, word_text, candidate;
  uint32_t previous = 0;
  size_t position = 0;
  // Starts a new text piece only at the start of a word or after a colour entry, so characters
  // between two colours share one piece.
  const auto append_char = [&](std::string_view character) {
    word_text += character;
    if (word_pieces.empty() || word_pieces.back().colour) word_pieces.push_back({false, 0, {}});
    word_pieces.back().text += character;
  };
  // Measures text alone, then moves the word's pieces to the chosen line. line_text must mirror
  // the text of the last line, so it is cleared whenever a new line is opened.
  const auto place_word = [&] {
    candidate.assign(line_text).append(word_text);
    if (wider(string_width(candidate), limit)) {
      if (!line_text.empty()) lines.emplace_back();
      line_text.clear();
    }
    line_text += word_text;
    for (Piece& p : word_pieces) lines.back().push_back(std::move(p));
    word_pieces.clear();
    word_text.clear();
  };
  for (const Value& part : parts.array_obj()->items) {
    if (!part.is_string()) {
      // The colour waits in the pending word rather than going straight to the line, so if that
      // word wraps, its colour wraps with it.
      if (part.is_numeric()) word_pieces.push_back({true, part.number(), {}});
      continue;
    }
    const std::string_view piece = part.str();
    for (size_t i = 0; i < piece.size();) {
      uint32_t c;
      const size_t n = tl_utf8::next(piece, i, &c);
      const std::string_view character = piece.substr(i, n);
      i += n;
      // The position and the previous character run on across parts. The parts "he", 255, "llo "
      // form one word of three pieces, placed only at the space.
      ++position;
      if (!breakable(c, previous, french) && position != length) {
        append_char(character);
        previous = c;
        continue;
      }
      if (c != kNewline) append_char(character);
      place_word();
      if (c == kNewline) {
        // The newline ends its line, stands as an empty line of its own, and the text after it
        // starts the next.
        lines.push_back(Line{Piece{false, 0, {}}});
        lines.emplace_back();
        line_text.clear();
      }
      previous = c;
    }
  }
  // Trims, from the last line to the first. Only newlines leave lines without pieces (the line
  // after one, or the one an empty word opened before it); each stays as one empty text piece, as
  // its plain line stays, so that colour line i always stands for plain line i.
  for (size_t k = lines.size(); k-- > 0;) {
    Line& line = lines[k];
    // Finds the last text piece, skipping colour entries, and trims only that one. The pieces "
    // a", 255, " b " end up as "a", 255, " b" after both trims, so spaces inside the line survive.
    for (size_t j = line.size(); j-- > 0;) {
      if (line[j].colour) continue;
      std::string& t = line[j].text;
      size_t e = t.size();
      while (e > 0 && is_space(t[e - 1])) --e;
      t.resize(e);
      break;
    }
    for (Piece& p : line) {
      if (p.colour) continue;
      size_t s = 0;
      while (s < p.text.size() && is_space(p.text[s])) ++s;
      p.text.erase(0, s);
      break;
    }
    if (line.empty()) line.push_back({false, 0, {}});
  }
  std::vector<Value> out;
  out.reserve(lines.size());
  for (Line& line : lines) {
    std::vector<Value> items;
    items.reserve(line.size());
    for (Piece& p : line) {
      if (p.colour) {
        items.emplace_back(p.value);
      } else {
        items.emplace_back(std::move(p.text));
      }
    }
    out.push_back(array_from(std::move(items)));
  }
  return array_from(std::move(out));
}

}  // namespace

bool _character_is_line_breakable(uint32_t character, uint32_t previous) {
  return breakable(character, previous, language_is_french());
}

bool _character_is_line_breakable(const Value& character, const Value& previous) {
  return _character_is_line_breakable(first_code_point(character), first_code_point(previous));
}

Value _string_to_multiline_array(const Value& text_value, const Value& scale_value,
                                 const Value& width, const Value& colorstring) {
  const bool colour = !colorstring.is_undefined() && static_cast<bool>(colorstring);
  const std::string source = text_value.is_string() ? text_value.str() : string(text_value);
  Value parts;
  std::string plain;
  if (colour) {
    parts = _colorstring_parse(Value(source));
    // Markup has no width on screen, so fitting and counting use the text without it.
    plain = _colorstring_to_text(parts).str();
  }
  const std::string_view text = colour ? std::string_view(plain) : std::string_view(source);
  const size_t length = tl_utf8::count(text);
  const double whole = string_width(text);
  const double scale = scale_value.number();
  // string_width knows nothing of the scale, so the limit is scaled back instead: a width of 400
  // at scale 2 leaves 200 unscaled pixels.
  const double limit = width.is_undefined() ? infinity : width.number() / scale;
  if (width.is_undefined() || tl_detail::flt(whole, limit)) {
    return array_of({colour ? parts : Value(source)});
  }
  // Written as a negation so that a NaN limit, as from width 0 at scale 0, also gives no lines.
  if (!(scale > 0 && limit > 0)) return array_of({});
  return colour ? break_colour(parts, length, limit) : break_plain(text, length, limit);
}

Value _multiline_array_to_string(const Value& lines) {
  // The loop below overwrites elements, so it works on a copy to leave the caller's array alone.
  const Value copy = variable_clone(lines);
  const double n = array_length(copy);
  for (double i = 0; i < n; ++i) {
    // Must come before the join, where empty elements would vanish. "a ", "", "b" joins to "a
    // \nb", and the " \n" replacement then removes the extra space.
    if (array_get(copy, i) == Value("")) array_set(copy, i, "\n");
  }
  std::string text = array_join(copy, "");
  // This and the space collapsing lose detail: a source text with "- " or double spaces does not
  // come back exactly.
  text = string_replace_all(text, "- ", "-");
  text = string_replace_all(text, " \n", "\n");
  while (text.find("  ") != std::string::npos) text = string_replace_all(text, "  ", " ");
  return Value(std::move(text));
}

// Keep "- ", double spaces and spaces before a newline out of this text, since the way back would
// alter them and the check would fail.
const Value& _multiline_sample_text() {
  static const Value text(
      "At the edge of the ranch the morning fog lifted slowly, and the dudes gathered by the "
      "fence to watch the road. Somewhere past the old red water tower a cart was rattling "
      "closer, its wheels squeaking with every turn. The trainer, a broad-shouldered veteran "
      "with a well-worn hat, counted heads twice until he was satisfied that nobody had "
      "wandered off. Today was a fight day, and fight days had rules: eat early, stretch well, "
      "and never touch the sparring dummy that the knight had named after his grandmother. The "
      "merchant arrived first, with a half-empty wagon and a smile that promised bargains that "
      "nobody ever believed in.\nBehind him came a scavenger with a sack of mismatched relics, "
      "a self-proclaimed fortune teller, and a food dude balancing three pies on a wooden tray. "
      "The roster argued about the matchups over breakfast; the ninja wanted the long-range "
      "enemies, the medic wanted nobody hurt, and the regular dudes wanted second helpings. By "
      "noon the new flyers were posted, and the arena gates stood open for a last-minute, "
      "high-stakes, all-out test.");
  return text;
}

void _multiline_string_test() {
  // Line widths come from the current font, so it is set before breaking; it stays set afterwards.
  font_set(FONT_REGULAR);
  const Value& text = _multiline_sample_text();
  const Value lines = _string_to_multiline_array(text, 1, 800);
  double sum = 0;
  for (double i = 0; i < array_length(lines); ++i) sum += string_length(array_get(lines, i));
  const double length = string_length(text);
  assert(Value(sum) == Value(length), "Expected", length, "characters but got", sum);
  assert(_multiline_array_to_string(lines) == text);
}

}  // namespace skirmada
