#include "engine/core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {

// Integers up to this magnitude are exact as reals.
constexpr uint64_t kExactInteger = uint64_t{1} << 53;

// Field names to their hashes. Hashes are stable for the run, so the table lives as long as its
// thread and spares each key the name table's lock and allocation.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using KeyTable = std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>>;

KeyTable& key_table() {
  thread_local KeyTable table;
  return table;
}

// Bytes that end the plain run of a string: the closing quote, a backslash and the control
// characters, which JSON does not allow unescaped.
struct StringStops {
  bool stop[256] = {};
  constexpr StringStops() {
    for (int c = 0; c < 0x20; ++c) stop[c] = true;
    stop[static_cast<unsigned char>('"')] = true;
    stop[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr StringStops kStops;

int hex_digit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// A recursive descent parser that builds values as it reads.
class Parser {
 public:
  explicit Parser(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  Value run() {
    // A byte order mark at the start of a file is no part of the text.
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    skip_space();
    if (p_ == end_) runtime_error("json_parse :: the text is empty");
    Value v = value(0);
    skip_space();
    if (p_ != end_) unexpected(p_, "expected the end of the text after the value");
    return v;
  }

 private:
  void skip_space() noexcept {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  Value value(int depth) {
    if (p_ == end_) unexpected(p_, "expected a value");
    switch (*p_) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        return Value(read_string());
      case 't':
        literal("true");
        return Value(true);
      case 'f':
        literal("false");
        return Value(false);
      case 'n':
        literal("null");
        return Value();
      default:
        if (*p_ == '-' || is_digit(*p_)) return number();
        unexpected(p_, "expected a value");
    }
  }

  void enter(int depth) {
    if (depth + 1 > json_max_depth) {
      fail(p_, "nesting deeper than " + std::to_string(json_max_depth) + " levels");
    }
  }

  Value object(int depth) {
    enter(depth);
    ++p_;
    Ref<Struct> s = make_ref<Struct>();
    skip_space();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return Value(s);
    }
    for (;;) {
      if (p_ == end_ || *p_ != '"') unexpected(p_, "expected a member name in double quotes");
      // The hash is taken before the member's value is read: the name may live in buf_.
      int32_t hash = key_hash(read_string());
      skip_space();
      if (p_ == end_ || *p_ != ':') unexpected(p_, "expected ':' after the member name");
      ++p_;
      skip_space();
      s->set(hash, value(depth + 1));
      skip_space();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        skip_space();
        continue;
      }
      if (p_ != end_ && *p_ == '}') {
        ++p_;
        return Value(s);
      }
      unexpected(p_, "expected ',' or '}'");
    }
  }

  Value array(int depth) {
    enter(depth);
    ++p_;
    skip_space();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return array_from({});
    }
    // Elements gather on one stack shared by every level, so that each array is allocated
    // once at its final size.
    const size_t mark = stack_.size();
    for (;;) {
      stack_.push_back(value(depth + 1));
      skip_space();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        skip_space();
        continue;
      }
      if (p_ != end_ && *p_ == ']') {
        ++p_;
        break;
      }
      unexpected(p_, "expected ',' or ']'");
    }
    auto first = stack_.begin() + static_cast<std::ptrdiff_t>(mark);
    std::vector<Value> items(std::make_move_iterator(first), std::make_move_iterator(stack_.end()));
    stack_.erase(first, stack_.end());
    return array_from(std::move(items));
  }

  void literal(std::string_view word) {
    for (char c : word) {
      if (p_ == end_ || *p_ != c) unexpected(p_, "expected '" + std::string(word) + "'");
      ++p_;
    }
  }

  // Reads a string from its opening quote. The result views the text itself when the string
  // holds no escapes, else buf_; either stays valid until the next string is read.
  std::string_view read_string() {
    ++p_;
    const char* start = p_;
    while (p_ != end_ && !kStops.stop[static_cast<unsigned char>(*p_)]) ++p_;
    if (p_ == end_) unexpected(p_, "expected '\"' to close the string");
    if (*p_ == '"') return std::string_view(start, static_cast<size_t>(p_++ - start));
    if (*p_ != '\\') control_in_string();
    buf_.assign(start, p_);
    for (;;) {
      if (p_ == end_) unexpected(p_, "expected '\"' to close the string");
      char c = *p_;
      if (c == '"') {
        ++p_;
        return buf_;
      }
      if (static_cast<unsigned char>(c) < 0x20) control_in_string();
      if (c != '\\') {
        const char* run = p_;
        while (p_ != end_ && !kStops.stop[static_cast<unsigned char>(*p_)]) ++p_;
        buf_.append(run, p_);
        continue;
      }
      ++p_;
      if (p_ == end_) unexpected(p_, "expected an escape after '\\'");
      switch (*p_) {
        case '"':
          buf_ += '"';
          break;
        case '\\':
          buf_ += '\\';
          break;
        case '/':
          buf_ += '/';
          break;
        case 'b':
          buf_ += '\b';
          break;
        case 'f':
          buf_ += '\f';
          break;
        case 'n':
          buf_ += '\n';
          break;
        case 'r':
          buf_ += '\r';
          break;
        case 't':
          buf_ += '\t';
          break;
        case 'u': {
          ++p_;
          uint32_t cp = hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate pairs with the low one that follows it.
            if (end_ - p_ >= 2 && p_[0] == '\\' && p_[1] == 'u') {
              const char* save = p_;
              p_ += 2;
              uint32_t low = hex4();
              if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
              } else {
                p_ = save;
                cp = 0xFFFD;
              }
            } else {
              cp = 0xFFFD;
            }
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
          }
          // A surrogate without its partner has no UTF-8 form: it becomes U+FFFD.
          utf8_append(buf_, cp);
          continue;
        }
        default:
          fail(p_ - 1, "invalid escape '\\" + std::string(1, *p_) + "'");
      }
      ++p_;
    }
  }

  uint32_t hex4() {
    uint32_t cp = 0;
    for (int i = 0; i < 4; ++i) {
      int d = p_ == end_ ? -1 : hex_digit(*p_);
      if (d < 0) unexpected(p_, "expected four hex digits after '\\u'");
      cp = cp << 4 | static_cast<uint32_t>(d);
      ++p_;
    }
    return cp;
  }

  Value number() {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    uint64_t mantissa = 0;
    int digits = 0;
    if (p_ != end_ && *p_ == '0') {
      ++p_;
      digits = 1;
      if (p_ != end_ && is_digit(*p_)) unexpected(p_, "a number has no leading zeros");
    } else if (p_ != end_ && is_digit(*p_)) {
      while (p_ != end_ && is_digit(*p_)) {
        if (digits < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(*p_ - '0');
        ++digits;
        ++p_;
      }
    } else {
      unexpected(p_, "expected a digit");
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || !is_digit(*p_)) unexpected(p_, "expected a digit after '.'");
      while (p_ != end_ && is_digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !is_digit(*p_)) unexpected(p_, "expected a digit in the exponent");
      while (p_ != end_ && is_digit(*p_)) ++p_;
    }
    if (integral && digits <= 19) {
      if (mantissa <= kExactInteger) {
        double d = static_cast<double>(mantissa);
        return Value(negative ? -d : d);
      }
      // Beyond 2^53 a real would lose the integer's exact value; 64 bits keep it.
      if (!negative && mantissa <= static_cast<uint64_t>(INT64_MAX)) {
        return Value::int64(static_cast<int64_t>(mantissa));
      }
      if (negative && mantissa <= uint64_t{1} << 63) {
        return Value::int64(static_cast<int64_t>(0 - mantissa));
      }
    }
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    if (r.ec == std::errc::result_out_of_range) d = out_of_range(start, p_);
    return Value(d);
  }

  // The value of a number too large or too small for a real: an infinity or a zero.
  static double out_of_range(const char* p, const char* end) {
    bool negative = *p == '-';
    if (negative) ++p;
    // The decimal magnitude: where the first significant digit stands, plus the exponent.
    int64_t magnitude = 0;
    if (*p == '0') {
      ++p;
      if (p != end && *p == '.') {
        ++p;
        while (p != end && *p == '0') {
          --magnitude;
          ++p;
        }
      }
    } else {
      while (p != end && is_digit(*p)) {
        ++magnitude;
        ++p;
      }
    }
    while (p != end && *p != 'e' && *p != 'E') ++p;
    if (p != end) {
      ++p;
      bool down = *p == '-';
      if (*p == '+' || *p == '-') ++p;
      int64_t e = 0;
      while (p != end && is_digit(*p)) {
        if (e < 1000000000) e = e * 10 + (*p - '0');
        ++p;
      }
      magnitude += down ? -e : e;
    }
    double d = magnitude > 0 ? infinity : 0.0;
    return negative ? -d : d;
  }

  int32_t key_hash(std::string_view key) {
    KeyTable& keys = key_table();
    auto it = keys.find(key);
    if (it != keys.end()) return it->second;
    int32_t hash = variable_get_hash(key);
    keys.emplace(std::string(key), hash);
    return hash;
  }

  // Line and column (both from 1, columns in characters) of a place in the text.
  std::string where(const char* at) const {
    int line = 1;
    int column = 1;
    for (const char* q = begin_; q < at; ++q) {
      if (*q == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  // What stands at a place in the text, for a message.
  std::string describe(const char* at) const {
    if (at == end_) return "end of text";
    unsigned char c = static_cast<unsigned char>(*at);
    char buf[32];
    if (c >= 0x20 && c < 0x7F) {
      std::snprintf(buf, sizeof buf, "character '%c'", c);
      return buf;
    }
    if (c < 0x80) {
      std::snprintf(buf, sizeof buf, "character U+%04X", c);
      return buf;
    }
    // A well-formed UTF-8 sequence is shown as it is; a stray byte by its value.
    int n = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    bool whole = n > 0 && end_ - at >= n;
    for (int i = 1; whole && i < n; ++i) whole = (static_cast<unsigned char>(at[i]) & 0xC0) == 0x80;
    if (whole) return "character '" + std::string(at, static_cast<size_t>(n)) + "'";
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
  }

  [[noreturn]] void control_in_string() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "control character U+%04X in a string (it needs an escape)",
                  static_cast<unsigned char>(*p_));
    fail(p_, buf);
  }

  [[noreturn]] void fail(const char* at, const std::string& what) const {
    runtime_error("json_parse :: " + what + " at " + where(at));
  }

  // note says what the text should hold there.
  [[noreturn]] void unexpected(const char* at, std::string_view note) const {
    runtime_error("json_parse :: unexpected " + describe(at) + " at " + where(at) + " (" +
                  std::string(note) + ")");
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  std::string buf_;
  std::vector<Value> stack_;
};

// Growable output text. Writes go straight into a string kept at its full size; the length is
// settled at the end.
class Out {
 public:
  // Room for n more bytes; the caller fills what it uses and passes its end to commit().
  char* room(size_t n) {
    if (text_.size() - length_ < n) [[unlikely]]
      grow(n);
    return text_.data() + length_;
  }
  void commit(const char* end) { length_ = static_cast<size_t>(end - text_.data()); }
  void put(char c) {
    *room(1) = c;
    ++length_;
  }
  void put(std::string_view s) {
    std::memcpy(room(s.size()), s.data(), s.size());
    length_ += s.size();
  }
  std::string take() {
    text_.resize(length_);
    return std::move(text_);
  }

 private:
  [[gnu::noinline]] void grow(size_t n) {
    text_.resize(std::max(text_.size() * 2, length_ + n + 256));
  }

  std::string text_;
  size_t length_ = 0;
};

// A string as JSON: quoted, with '"', '\' and the control characters escaped; other bytes,
// UTF-8 included, as they are.
void write_string(Out& out, std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out.put('"');
  const char* p = s.data();
  const char* end = p + s.size();
  while (p != end) {
    const char* run = p;
    while (p != end && !kStops.stop[static_cast<unsigned char>(*p)]) ++p;
    out.put(std::string_view(run, static_cast<size_t>(p - run)));
    if (p == end) break;
    char c = *p++;
    switch (c) {
      case '"':
        out.put("\\\"");
        break;
      case '\\':
        out.put("\\\\");
        break;
      case '\n':
        out.put("\\n");
        break;
      case '\r':
        out.put("\\r");
        break;
      case '\t':
        out.put("\\t");
        break;
      case '\b':
        out.put("\\b");
        break;
      case '\f':
        out.put("\\f");
        break;
      default: {
        const char u[6] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
        out.put(std::string_view(u, sizeof u));
      }
    }
  }
  out.put('"');
}

// The escaped, quoted form of each field name followed by ':', by hash; built on first use.
// Hashes and names are fixed for the run, so the table lives as long as its thread.
std::vector<std::string>& key_texts() {
  thread_local std::vector<std::string> texts;
  return texts;
}

class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) {}

  std::string take() { return out_.take(); }

  void value(const Value& v, int depth) {
    switch (v.type()) {
      case Type::Undefined:
      case Type::Method:
        out_.put("null");
        return;
      case Type::Real:
        real(v.raw_real());
        return;
      case Type::Int32:
      case Type::Int64:
      case Type::Ref:
        integer(v.integer());
        return;
      case Type::Bool:
        out_.put(v.integer() ? "true" : "false");
        return;
      case Type::String:
        write_string(out_, v.string_obj()->text);
        return;
      case Type::Pointer: {
        auto address = reinterpret_cast<uintptr_t>(v.raw_pointer());
        if (address == 0) {
          out_.put("null");
        } else {
          char* p = out_.room(24);
          out_.commit(std::to_chars(p, p + 24, address).ptr);
        }
        return;
      }
      case Type::Array:
        array(v.array_obj()->items, depth);
        return;
      case Type::Struct:
        object(*v.struct_obj(), depth);
        return;
    }
  }

 private:
  void enter(int depth) {
    if (depth + 1 > json_max_depth) {
      runtime_error("json_stringify :: nesting deeper than " + std::to_string(json_max_depth) +
                    " levels (does an array or struct hold itself?)");
    }
  }

  void line(int depth) {
    size_t n = static_cast<size_t>(depth) * 2;
    char* p = out_.room(n + 1);
    *p = '\n';
    std::memset(p + 1, ' ', n);
    out_.commit(p + 1 + n);
  }

  void array(const ArrayItems& items, int depth) {
    enter(depth);
    if (items.empty()) {
      out_.put("[]");
      return;
    }
    out_.put('[');
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_.put(',');
      if (pretty_) line(depth + 1);
      value(items[i], depth + 1);
    }
    if (pretty_) line(depth);
    out_.put(']');
  }

  void object(Struct& s, int depth) {
    enter(depth);
    out_.put('{');
    bool first = true;
    s.for_each([&](int32_t hash, const Value& field) {
      if (field.is_method()) return;
      if (!first) out_.put(',');
      first = false;
      if (pretty_) line(depth + 1);
      key(hash);
      if (pretty_) out_.put(' ');
      value(field, depth + 1);
    });
    if (pretty_ && !first) line(depth);
    out_.put('}');
  }

  void key(int32_t hash) {
    auto i = static_cast<size_t>(hash);
    if (i >= keys_.size()) keys_.resize(i + 1);
    std::string& text = keys_[i];
    if (text.empty()) {
      Out out;
      write_string(out, variable_hash_name(hash));
      out.put(':');
      text = out.take();
    }
    out_.put(text);
  }

  void integer(int64_t i) {
    char* p = out_.room(24);
    out_.commit(std::to_chars(p, p + 24, i).ptr);
  }

  void real(double d) {
    if (!std::isfinite(d)) {
      out_.put("null");
      return;
    }
    if (d == std::trunc(d) && std::fabs(d) <= static_cast<double>(kExactInteger)) {
      integer(static_cast<int64_t>(d));  // -0 becomes 0
      return;
    }
    constexpr size_t kMax = 32;  // the longest shortest form is 24 characters
    char* p = out_.room(kMax);
    char* end = std::to_chars(p, p + kMax, d).ptr;
    // A whole number past 2^53 keeps an exponent, so that it reads back as a real and not as
    // a 64-bit integer.
    if (std::find_if(p, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
      end = std::to_chars(p, p + kMax, d, std::chars_format::scientific).ptr;
    }
    out_.commit(end);
  }

  Out out_;
  bool pretty_;
  std::vector<std::string>& keys_ = key_texts();
};

}  // namespace

Value json_parse(StrArg text) { return Parser(text.view()).run(); }

std::string json_stringify(const Value& v, bool pretty) {
  Writer w(pretty);
  w.value(v, 0);
  return w.take();
}

}  // namespace engine
