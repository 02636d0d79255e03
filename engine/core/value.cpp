/*
 * Gives dynamically typed values their construction, checked access, arithmetic, comparison and
 * text form. Operations test the type tag first and then read the payload that belongs to it. Two
 * int64 operands stay in integer arithmetic for most operators, while other numeric mixes go
 * through number(). A kind that does not fit raises a runtime error in arithmetic and in the
 * checked accessors, but comparisons simply answer false. Text output recurses through arrays and
 * structs with a depth limit, and values built from empty text share one string object.
 */
#include "engine/core/value.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/error.h"
#include "engine/core/guard.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"

namespace engine {

namespace {

// Built once, on the first call. A constructor copies this Ref and leaks the copy, so the static
// keeps its own hold on the object.
const Ref<StringObj>& empty_string() {
  static const Ref<StringObj> e = make_ref<StringObj>(std::string());
  return e;
}

// Number-like kinds take part in numeric comparison.
bool numberish(const Value& v) noexcept { return v.is_numeric(); }

// The three-way comparison behind every ordered test; 2 when the values cannot be ordered.
int compare(const Value& a, const Value& b) noexcept {
  if (numberish(a) && numberish(b)) {
    // Two int64 values are compared as integers because a double cannot tell large neighbours
    // apart: 9007199254740992 and 9007199254740993 would come out equal.
    if (a.is_int64() && b.is_int64()) {
      return a.integer() == b.integer() ? 0 : (a.integer() < b.integer() ? -1 : 1);
    }
    return compare_reals(a.number(), b.number());
  }
  if (a.is_string() && b.is_string()) {
    // Text is ordered character by character, not by numeric value or alphabet rules: "10" sorts
    // before "9", and "Z" before "a". The result is narrowed to -1, 0 or 1 because the operators
    // test for those exact numbers.
    int c = a.string_obj()->text.compare(b.string_obj()->text);
    return c == 0 ? 0 : (c < 0 ? -1 : 1);
  }
  return 2;
}

// Must not return: the arithmetic operators end with this call and have no return statement after
// it.
[[noreturn]] void bad_operands(const char* op, const Value& a, const Value& b) {
  runtime_error(std::string("unable to ") + op + " " + typeof_(a) + " and " + typeof_(b));
}

// Declared ahead because this function and append_string_field call each other.
void append_value(std::string& out, const Value& v, int depth);

void append_string_field(std::string& out, const Value& v, int depth) {
  // Nested strings are quoted, as the engine writes them inside arrays and structs.
  if (v.is_string()) {
    out += '"';
    // The text goes in as it stands, with no escaping, so a quote inside the string appears
    // unchanged between the outer quotes.
    out += v.string_obj()->text;
    out += '"';
  } else {
    // Depth grows only here, so it counts how many containers surround the value.
    append_value(out, v, depth + 1);
  }
}

void append_value(std::string& out, const Value& v, int depth) {
  // Stops the recursion for containers that hold themselves. The outermost value has depth 0, so
  // an array that is its own element is written for depths 0 to 64 and then ends in "...".
  if (depth > 64) {
    out += "...";
    return;
  }
  switch (v.type()) {
    case Type::Undefined:
      out += "undefined";
      return;
    case Type::Real:
      out += string_real(v.raw_real());
      return;
    case Type::Int32:
    case Type::Int64:
      out += std::to_string(v.integer());
      return;
    case Type::Bool:
      out += v.integer() ? "true" : "false";
      return;
    case Type::String:
      out += v.string_obj()->text;
      return;
    case Type::Pointer: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%p", v.raw_pointer());
      // Null is spelled out here because what %p prints for a null pointer differs between
      // platforms.
      out += v.raw_pointer() ? buf : "null";
      return;
    }
    case Type::Ref: {
      // Indexed by the numeric value of the reference kind, so the order must match that enum. A
      // new kind needs its entry here, or the lookup reads past the end.
      static const char* names[] = {"",         "instance", "object",    "sprite",         "sound",
                                    "font",     "room",     "shader",    "path",           "script",
                                    "timeline", "sequence", "animcurve", "particle system"};
      out += "ref ";
      out += names[static_cast<int>(v.ref_type())];
      out += ' ';
      out += std::to_string(v.integer());
      return;
    }
    case Type::Array: {
      const auto& items = v.array_obj()->items;
      out += "[ ";
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        // The array passes on its own depth and the helper adds one. An array of 1 and "a" is
        // written as [ 1,"a" ], with no space after the comma, unlike structs.
        append_string_field(out, items[i], depth);
      }
      out += " ]";
      return;
    }
    case Type::Struct: {
      Struct& s = *v.struct_obj();
      if (s.count() == 0) {
        out += "{  }";
        return;
      }
      out += "{ ";
      bool first = true;
      s.for_each([&](int32_t hash, Value& field) {
        if (!first) out += ", ";
        first = false;
        // Fields arrive keyed by hash, so the readable name has to be looked up. A struct with x =
        // 1 and y = "a" gives { x : 1, y : "a" } if for_each visits them in that order.
        out += variable_hash_name(hash);
        out += " : ";
        append_string_field(out, field, depth);
      });
      out += " }";
      return;
    }
    case Type::Method:
      out += "function ";
      out += v.method_obj()->function().name();
      return;
  }
}

}  // namespace

// A null pointer becomes an empty string, since building a string_view from null is undefined.
Value::Value(const char* s) : Value(std::string_view(s ? s : "")) {}

Value::Value(std::string_view s) : type_(Type::String) {
  Ref<StringObj> r = s.empty() ? empty_string() : make_ref<StringObj>(std::string(s));
  // leak() hands the reference held by r over to this value, so the object outlives the local Ref.
  bits_.h = r.leak();
  note();
}

Value::Value(std::string&& s) : type_(Type::String) {
  Ref<StringObj> r = s.empty() ? empty_string() : make_ref<StringObj>(std::move(s));
  bits_.h = r.leak();
  note();
}

Value::Value(Ref<StringObj> s) noexcept : Value(static_cast<HeapObject*>(s.get()), Type::String) {}
Value::Value(Ref<ArrayObj> a) noexcept : Value(static_cast<HeapObject*>(a.get()), Type::Array) {}
Value::Value(Ref<MethodObj> m) noexcept : Value(static_cast<HeapObject*>(m.get()), Type::Method) {}

// Stricter than the free function real(): a string is refused here even if it spells a number.
double Value::real() const {
  if (!is_numeric()) runtime_error(std::string("expected a number, got ") + typeof_(*this));
  return number();
}

// The reference points into the shared string object, so it must not be used after the last value
// holding that object is gone.
const std::string& Value::str() const {
  if (!is_string()) runtime_error(std::string("expected a string, got ") + typeof_(*this));
  return string_obj()->text;
}

ArrayObj& Value::array() const {
  if (!is_array()) runtime_error(std::string("expected an array, got ") + typeof_(*this));
  return *array_obj();
}

Struct& Value::struct_ref() const {
  if (!is_struct_value()) runtime_error(std::string("expected a struct, got ") + typeof_(*this));
  return *struct_obj();
}

MethodObj& Value::method() const {
  if (!is_method()) runtime_error(std::string("expected a method, got ") + typeof_(*this));
  return *method_obj();
}

Value::operator bool() const noexcept {
  switch (type_) {
    case Type::Real:
      // A real counts as true only above 0.5: 0.5 and negative numbers are false, 0.6 is true.
      return bits_.d > 0.5;
    case Type::Bool:
    case Type::Int32:
    case Type::Int64:
      // Bool and Int32 are read through the 64-bit member too, so whatever stores them must fill
      // the whole slot. Negative integers are false.
      return bits_.i64 > 0;
    case Type::Pointer:
      return bits_.p != nullptr;
    case Type::Undefined:
      return false;
    default:
      // Strings, arrays, structs, methods and references are true whatever they contain, even an
      // empty string or array.
      return true;
  }
}

Value Value::get(std::string_view name) const {
  if (!is_struct_value()) {
    // An instance's fields are read through the instance, never through its id.
    if (is_ref() && ref_type() == RefType::Instance && guard_on()) {
      guard_report(GuardKind::missing_field, "an instance id read as a struct", name);
    }
    // A value that is not a struct yields a default Value instead of an error, whereas set()
    // raises in the same case.
    return Value();
  }
  return struct_obj()->get(name);
}

Value Value::at(int64_t index) const {
  if (!is_array()) return Value();
  const auto& items = array_obj()->items;
  // Only a bad index raises; a value that is not an array has already returned a default Value.
  // The read below relies on index_out_of_bounds not returning.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    index_out_of_bounds(nullptr, static_cast<double>(index), items.size());
  }
  return items[static_cast<size_t>(index)];
}

void Value::refuse_off_heap() {
  runtime_error(
      "a struct that is not on the heap cannot be held by a value (make it with struct_new)");
}

// The compound forms take their result type from the binary operator, so the left side can change
// kind: an int64 7 divided by an int64 2 in place becomes the real 3.5.
Value& Value::operator+=(const Value& o) { return *this = *this + o; }
Value& Value::operator-=(const Value& o) { return *this = *this - o; }
Value& Value::operator*=(const Value& o) { return *this = *this * o; }
Value& Value::operator/=(const Value& o) { return *this = *this / o; }

Value& Value::operator++() {
  // An int64 stays an int64. Other kinds add a real 1, so a string ends in the "unable to add"
  // error.
  if (is_int64()) return *this = int64(integer() + 1);
  return *this = *this + Value(1.0);
}

Value Value::operator++(int) {
  Value before = *this;
  ++*this;
  return before;
}

Value& Value::operator--() {
  if (is_int64()) return *this = int64(integer() - 1);
  return *this = *this - Value(1.0);
}

Value Value::operator--(int) {
  Value before = *this;
  --*this;
  return before;
}

// Const because the struct changes and not this value, so other values holding the same struct see
// the new field.
void Value::set(std::string_view name, Value v) const { struct_ref().set(name, std::move(v)); }

Value Value::operator()(std::span<const Value> args) const {
  if (!is_method()) runtime_error(std::string("unable to call ") + typeof_(*this));
  return method_call(*this, args);
}

bool operator==(const Value& a, const Value& b) noexcept {
  // Identity is the only way two arrays, structs or methods are equal: the switch below answers
  // false for them, so two separate arrays with the same items differ.
  if (a.is_heap() && a.type() == b.type() && a.heap() == b.heap()) return true;
  switch (a.type()) {
    case Type::Undefined:
      return b.is_undefined();
    case Type::Pointer:
      return b.is_ptr() && a.raw_pointer() == b.raw_pointer();
    case Type::String:
      return b.is_string() && a.string_obj()->text == b.string_obj()->text;
    case Type::Array:
    case Type::Struct:
    case Type::Method:
      return false;
    case Type::Ref:
      // A reference equals a reference of its own kind only; against a number it compares
      // as its index.
      if (b.is_ref() && b.ref_type() != a.ref_type()) return false;
      return compare(a, b) == 0;
    default:
      // A numeric value against a string makes compare return 2, which is not 0, so they are
      // unequal rather than an error.
      return compare(a, b) == 0;
  }
}

// For values that cannot be ordered, all four of these operators are false, so !(a < b) does not
// imply a >= b. An array equals itself, yet a <= a is false for it.
bool operator<(const Value& a, const Value& b) noexcept { return compare(a, b) == -1; }
bool operator>(const Value& a, const Value& b) noexcept { return compare(a, b) == 1; }
bool operator<=(const Value& a, const Value& b) noexcept {
  int c = compare(a, b);
  return c == -1 || c == 0;
}
bool operator>=(const Value& a, const Value& b) noexcept {
  int c = compare(a, b);
  // Both results are named because a test for c >= 0 would also accept the 2 that means "cannot be
  // ordered".
  return c == 1 || c == 0;
}

Value operator+(const Value& a, const Value& b) {
  // Strings join only with strings; a string plus a number raises instead of converting the
  // number.
  if (a.is_string() && b.is_string()) return Value(a.string_obj()->text + b.string_obj()->text);
  if (numberish(a) && numberish(b)) {
    if (a.is_int64() && b.is_int64()) return Value::int64(a.integer() + b.integer());
    return Value(a.number() + b.number());
  }
  bad_operands("add", a, b);
}

Value operator-(const Value& a, const Value& b) {
  if (numberish(a) && numberish(b)) {
    if (a.is_int64() && b.is_int64()) return Value::int64(a.integer() - b.integer());
    return Value(a.number() - b.number());
  }
  bad_operands("subtract", a, b);
}

Value operator*(const Value& a, const Value& b) {
  if (numberish(a) && numberish(b)) {
    if (a.is_int64() && b.is_int64()) return Value::int64(a.integer() * b.integer());
    return Value(a.number() * b.number());
  }
  // The engine repeats a string multiplied by a number.
  if (a.is_string() && numberish(b)) {
    std::string out;
    // The count is cut toward zero: "ab" times 2.9 gives "abab", and zero or a negative count
    // gives an empty string. The string must be on the left, so 3 * "ab" raises.
    for (int64_t i = 0; i < static_cast<int64_t>(b.number()); ++i) out += a.string_obj()->text;
    return Value(std::move(out));
  }
  bad_operands("multiply", a, b);
}

Value operator/(const Value& a, const Value& b) {
  // Division has no integer path: int64 7 / 2 gives 3.5, and dividing by zero follows
  // floating-point rules (infinity or NaN) without raising.
  if (numberish(a) && numberish(b)) return Value(a.number() / b.number());
  bad_operands("divide", a, b);
}

Value operator%(const Value& a, const Value& b) {
  if (numberish(a) && numberish(b)) {
    // An integer remainder by zero is undefined in C++, so a zero divisor falls through to fmod,
    // which gives NaN. On both paths the sign follows the left operand: -7 % 3 is -1.
    if (a.is_int64() && b.is_int64() && b.integer() != 0) {
      return Value::int64(a.integer() % b.integer());
    }
    return Value(std::fmod(a.number(), b.number()));
  }
  bad_operands("take the remainder of", a, b);
}

Value operator-(const Value& a) {
  if (a.is_int64()) return Value::int64(-a.integer());
  if (numberish(a)) return Value(-a.number());
  runtime_error(std::string("unable to negate ") + typeof_(a));
}

const char* typeof_(const Value& v) noexcept {
  switch (v.type()) {
    case Type::Undefined:
      return "undefined";
    case Type::Real:
      return "number";
    case Type::Int32:
      return "int32";
    case Type::Int64:
      return "int64";
    case Type::Bool:
      return "bool";
    case Type::String:
      return "string";
    case Type::Array:
      return "array";
    case Type::Struct:
      return "struct";
    case Type::Method:
      return "method";
    case Type::Pointer:
      return "ptr";
    case Type::Ref:
      return "ref";
  }
  return "unknown";
}

double real(const Value& v) {
  if (v.is_numeric()) return v.number();
  if (v.is_string()) {
    const std::string& s = v.string_obj()->text;
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    // Nothing is found when the string is empty or all whitespace; it then raises like any other
    // text that is not a number.
    if (b != std::string::npos) {
      std::string t = s.substr(b, e - b + 1);
      char* end = nullptr;
      double d = std::strtod(t.c_str(), &end);
      // The whole trimmed text must be consumed: " 12.5 " gives 12.5, but "12px" stops at the p
      // and raises.
      if (end && *end == '\0' && !t.empty()) return d;
    }
    runtime_error("unable to convert string \"" + s + "\" to number");
  }
  if (v.is_ptr()) return static_cast<double>(reinterpret_cast<intptr_t>(v.raw_pointer()));
  runtime_error(std::string("unable to convert ") + typeof_(v) + " to number");
}

Value int64(const Value& v) {
  if (v.is_int64()) return v;
  // These kinds copy their stored integer directly. Other kinds pass through real() and lose the
  // fraction toward zero, so 2.9 gives 2 and the string "-3.7" gives -3.
  if (v.is_int32() || v.is_bool() || v.is_ref()) return Value::int64(v.integer());
  return Value::int64(static_cast<int64_t>(real(v)));
}

std::string string_real(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  char buf[64];
  // Whole numbers print without decimals and fractions with two: 3 gives "3", 2.5 gives "2.50" and
  // 3.14159 gives "3.14".
  if (d == std::floor(d) && std::fabs(d) < 1e18) {
    std::snprintf(buf, sizeof buf, "%.0f", d);
    // A negative zero prints as 0.
    if (buf[0] == '-' && buf[1] == '0' && buf[2] == '\0') return "0";
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.2f", d);
  std::string s = buf;
  // Small negatives round to a signed zero: -0.001 prints as "-0.00" and is changed to "0.00".
  if (s == "-0.00") s = "0.00";
  return s;
}

std::string string(const Value& v) {
  // A string on its own comes back without quotes; they appear only when it sits inside an array
  // or struct.
  if (v.is_string()) return v.string_obj()->text;
  std::string out;
  append_value(out, v, 0);
  return out;
}

std::string string_fill(std::string_view format, Args args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t j = i + 1;
      size_t n = 0;
      bool digits = false;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
        n = n * 10 + static_cast<size_t>(format[j] - '0');
        ++j;
        digits = true;
      }
      // Only {n} with digits and an existing argument is replaced; otherwise the brace is copied
      // as ordinary text. With arguments 3 and 5, "{0}/{1} {x} {7}" becomes "3/5 {x} {7}".
      if (digits && j < format.size() && format[j] == '}' && n < args.size()) {
        out += string(args[n]);
        // Moves to the closing brace, and the loop's own step then passes it. Inserted text is not
        // scanned again, so braces inside an argument stay as they are.
        i = j;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace engine
