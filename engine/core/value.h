#pragma once
// engine::Value: the one dynamic value every variable, field, argument and result holds.
//
// Layout: 8 bytes of payload and two tag bytes, 16 bytes in all. Reals, integers, bools, pointers
// and references live in the payload; strings, arrays, structs and methods are reference-counted
// heap objects (heap.h) that the payload points to. Copying a Value shares the heap object, so a
// write to an array or struct through one copy is seen through every copy.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/heap.h"

namespace engine {

enum class Type : uint8_t {
  Undefined,
  Real,
  Int32,
  Int64,
  Bool,
  String,
  Array,
  Struct,
  Method,
  Pointer,
  Ref,
};

// What a reference value refers to. The payload is the index or id.
enum class RefType : uint8_t {
  None,
  Instance,
  Object,
  Sprite,
  Sound,
  Font,
  Room,
  Shader,
  Path,
  Script,
  Timeline,
  Sequence,
  AnimCurve,
  ParticleSystem,
};

class StringObj;
class ArrayObj;
class Struct;
class MethodObj;

namespace detail {
// Every build checks that every Value member of a record is one of its fields: while the first
// record of a type is being made, the values constructed inside it are noted (struct.cpp). The
// count of records being watched, on any thread; each thread notes only into its own watches.
extern std::atomic<int> record_watch_depth;
void note_value_in_record(const void* at) noexcept;
}  // namespace detail

class Value {
 public:
  Value() noexcept : type_(Type::Undefined) {
    bits_.i64 = 0;
    note();
  }
  Value(double d) noexcept : type_(Type::Real) {
    bits_.d = d;
    note();
  }
  Value(float d) noexcept : Value(static_cast<double>(d)) {}
  // Integer literals in game code are reals, as in the engine's own language.
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  Value(I i) noexcept : Value(static_cast<double>(i)) {}
  // A number kept in a wrapper that notices its writes (an instance's x and y).
  template <class N, std::enable_if_t<N::kNumberWrapper, int> = 0>
  Value(const N& n) noexcept : Value(n.value()) {}
  Value(bool b) noexcept : type_(Type::Bool) {
    bits_.i64 = b ? 1 : 0;
    note();
  }
  Value(const char* s);
  Value(std::string_view s);
  Value(const std::string& s) : Value(std::string_view(s)) {}
  Value(std::string&& s);
  Value(std::nullptr_t) = delete;
  Value(Ref<StringObj> s) noexcept;
  Value(Ref<ArrayObj> a) noexcept;
  Value(Ref<MethodObj> m) noexcept;
  // A struct value. The struct must live on the heap (made by struct_new or make_ref): a value
  // of a local or member struct would outlive it, so it raises the engine's error.
  template <class S, std::enable_if_t<std::is_base_of_v<Struct, S>, int> = 0>
  Value(const Ref<S>& s) : Value(static_cast<HeapObject*>(s.get()), Type::Struct, true) {}
  // A struct value from a pointer, typically `Value(this)` inside a record's own code.
  template <class S, std::enable_if_t<std::is_base_of_v<Struct, S>, int> = 0>
  explicit Value(S* s) : Value(static_cast<HeapObject*>(s), Type::Struct, true) {}

  static Value int32(int32_t i) noexcept {
    Value v;
    v.type_ = Type::Int32;
    v.bits_.i64 = i;
    return v;
  }
  static Value int64(int64_t i) noexcept {
    Value v;
    v.type_ = Type::Int64;
    v.bits_.i64 = i;
    return v;
  }
  static Value pointer(void* p) noexcept {
    Value v;
    v.type_ = Type::Pointer;
    v.bits_.p = p;
    return v;
  }
  static Value ref(RefType t, int64_t index) noexcept {
    Value v;
    v.type_ = Type::Ref;
    v.ref_ = t;
    v.bits_.i64 = index;
    return v;
  }

  Value(const Value& o) noexcept : bits_(o.bits_), type_(o.type_), ref_(o.ref_) {
    if (o.is_heap()) bits_.h->retain();
    note();
  }
  Value(Value&& o) noexcept : bits_(o.bits_), type_(o.type_), ref_(o.ref_) {
    o.type_ = Type::Undefined;
    o.bits_.i64 = 0;
    note();
  }
  Value& operator=(const Value& o) noexcept {
    if (o.is_heap()) o.bits_.h->retain();
    drop();
    bits_ = o.bits_;
    type_ = o.type_;
    ref_ = o.ref_;
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      drop();
      bits_ = o.bits_;
      type_ = o.type_;
      ref_ = o.ref_;
      o.type_ = Type::Undefined;
      o.bits_.i64 = 0;
    }
    return *this;
  }
  ~Value() { drop(); }

  Type type() const noexcept { return type_; }
  RefType ref_type() const noexcept { return ref_; }

  bool is_undefined() const noexcept { return type_ == Type::Undefined; }
  bool is_real() const noexcept { return type_ == Type::Real; }
  bool is_bool() const noexcept { return type_ == Type::Bool; }
  bool is_int32() const noexcept { return type_ == Type::Int32; }
  bool is_int64() const noexcept { return type_ == Type::Int64; }
  bool is_string() const noexcept { return type_ == Type::String; }
  bool is_array() const noexcept { return type_ == Type::Array; }
  // A struct proper: not a method (see is_struct() below for the engine's looser test).
  bool is_struct_value() const noexcept { return type_ == Type::Struct; }
  bool is_method() const noexcept { return type_ == Type::Method; }
  bool is_ptr() const noexcept { return type_ == Type::Pointer; }
  bool is_ref() const noexcept { return type_ == Type::Ref; }
  // Reals, integers, bools and references.
  bool is_numeric() const noexcept {
    return type_ == Type::Real || type_ == Type::Int32 || type_ == Type::Int64 ||
           type_ == Type::Bool || type_ == Type::Ref;
  }
  bool is_heap() const noexcept { return type_ >= Type::String && type_ <= Type::Method; }
  // An array, struct or method: a heap object that holds values (GcObject).
  bool is_container() const noexcept { return type_ >= Type::Array && type_ <= Type::Method; }

  // The numeric value of a numeric value; 0 for any other kind.
  double number() const noexcept {
    switch (type_) {
      case Type::Real:
        return bits_.d;
      case Type::Int32:
      case Type::Int64:
      case Type::Bool:
      case Type::Ref:
        return static_cast<double>(bits_.i64);
      default:
        return 0;
    }
  }
  // The payload of an integer, bool or reference; a real truncated toward zero.
  int64_t integer() const noexcept {
    return type_ == Type::Real ? static_cast<int64_t>(bits_.d) : bits_.i64;
  }
  double raw_real() const noexcept { return bits_.d; }
  void* raw_pointer() const noexcept { return bits_.p; }

  // Checked accessors: throw the engine's error when the value is of another kind.
  double real() const;
  const std::string& str() const;
  ArrayObj& array() const;
  Struct& struct_ref() const;  // a struct (not a method)
  MethodObj& method() const;

  // Unchecked heap access, for callers that tested the type.
  StringObj* string_obj() const noexcept { return reinterpret_cast<StringObj*>(bits_.h); }
  ArrayObj* array_obj() const noexcept { return reinterpret_cast<ArrayObj*>(bits_.h); }
  Struct* struct_obj() const noexcept { return reinterpret_cast<Struct*>(bits_.h); }
  MethodObj* method_obj() const noexcept { return reinterpret_cast<MethodObj*>(bits_.h); }
  HeapObject* heap() const noexcept { return is_heap() ? bits_.h : nullptr; }
  // The same heap object (or both non-heap with the same payload and kind).
  bool same(const Value& o) const noexcept {
    return type_ == o.type_ && ref_ == o.ref_ && bits_.i64 == o.bits_.i64;
  }

  // The engine's truth test: a number above 0.5 (an integer above 0), a non-null pointer, a
  // struct, method, array, string or reference.
  explicit operator bool() const noexcept;

  // Struct field access by name: undefined for a missing field or a value that is no struct.
  Value get(std::string_view name) const;
  Value operator[](std::string_view name) const { return get(name); }
  Value operator[](const char* name) const { return get(name); }
  // Array element access: raises "index out of bounds" outside the array, as array_get does;
  // undefined for a value that is no array.
  Value at(int64_t index) const;
  Value operator[](int index) const { return at(index); }
  // Sets a struct field; throws when the value is no struct.
  void set(std::string_view name, Value v) const;

  // Arithmetic in place, with the engine's operators below: v += 1 is v = v + 1. ++ and --
  // add and subtract 1 (an int64 stays an int64).
  Value& operator+=(const Value& o);
  Value& operator-=(const Value& o);
  Value& operator*=(const Value& o);
  Value& operator/=(const Value& o);
  Value& operator++();
  Value operator++(int);
  Value& operator--();
  Value operator--(int);

  // Calls a method value with the given arguments.
  Value operator()(std::span<const Value> args) const;
  Value operator()() const { return (*this)(std::span<const Value>()); }
  template <class... A>
  Value operator()(const Value& a0, const A&... rest) const {
    const Value args[] = {a0, Value(rest)...};
    return (*this)(std::span<const Value>(args, 1 + sizeof...(rest)));
  }

 private:
  Value(HeapObject* h, Type t) noexcept : type_(t) {
    bits_.h = h;
    if (h) {
      h->retain();
    } else {
      type_ = Type::Undefined;
      bits_.i64 = 0;
    }
    note();
  }
  // The same for a struct that must be on the heap.
  Value(HeapObject* h, Type t, bool) : Value(checked_heap(h), t) {}
  static HeapObject* checked_heap(HeapObject* h) {
    if (h && !h->on_heap()) refuse_off_heap();
    return h;
  }
  [[noreturn]] static void refuse_off_heap();
  void note() noexcept {
    if (detail::record_watch_depth.load(std::memory_order_relaxed) != 0) [[unlikely]] {
      detail::note_value_in_record(this);
    }
  }
  void drop() noexcept {
    if (is_heap()) bits_.h->release();
  }

  union Bits {
    double d;
    int64_t i64;
    void* p;
    HeapObject* h;
  } bits_;
  Type type_;
  RefType ref_ = RefType::None;
};

static_assert(sizeof(Value) == 16, "Value must stay 16 bytes");

// What the cycle collector hands to GcObject::gc_traverse: called with every value a container
// holds a strong reference through.
class GcVisitor {
 public:
  using Fn = void (*)(GcVisitor& self, GcObject& child) noexcept;
  explicit GcVisitor(Fn fn) noexcept : fn_(fn) {}
  void operator()(const Value& v) noexcept {
    if (v.is_container()) fn_(*this, *static_cast<GcObject*>(v.heap()));
  }

 private:
  Fn fn_;
};

using Args = std::span<const Value>;

// The shared text of a string value.
class StringObj final : public HeapObject {
 public:
  explicit StringObj(std::string s) : text(std::move(s)) {}
  const std::string text;
};

inline const Value undefined{};
// The engine's null pointer.
inline const Value pointer_null = Value::pointer(nullptr);
// The engine's "no instance".
inline constexpr double noone = -4;
inline constexpr double infinity = __builtin_inf();
inline constexpr double pi = 3.14159265358979323846;
inline constexpr double NaN = __builtin_nan("");

// The equality tolerance of every comparison; the game never changes it.
inline constexpr double math_epsilon = 0.00001;

// Engine equality and ordering. Numbers (a bool as 1 or 0) compare within math_epsilon (a
// difference of the tolerance written in decimal, as between 1 and 0.99999, is within), strings
// byte for byte, arrays, structs and methods by identity, undefined only with undefined. Two
// values that cannot be compared make every ordered and equality test false.
bool operator==(const Value& a, const Value& b) noexcept;
inline bool operator!=(const Value& a, const Value& b) noexcept { return !(a == b); }
bool operator<(const Value& a, const Value& b) noexcept;
bool operator>(const Value& a, const Value& b) noexcept;
bool operator<=(const Value& a, const Value& b) noexcept;
bool operator>=(const Value& a, const Value& b) noexcept;

// Arithmetic as the engine does it: numbers give reals (two int64 give int64), + joins two
// strings; other pairs raise the engine's error.
Value operator+(const Value& a, const Value& b);
Value operator-(const Value& a, const Value& b);
Value operator*(const Value& a, const Value& b);
Value operator/(const Value& a, const Value& b);
Value operator%(const Value& a, const Value& b);
Value operator-(const Value& a);

// The engine's kind names: "number", "string", "array", "struct", "method", "bool", "int32",
// "int64", "ptr", "undefined", "ref".
const char* typeof_(const Value& v) noexcept;
inline std::string typeof(const Value& v) { return typeof_(v); }

inline bool is_undefined(const Value& v) noexcept { return v.is_undefined(); }
inline bool is_real(const Value& v) noexcept { return v.is_real(); }
inline bool is_numeric(const Value& v) noexcept { return v.is_numeric(); }
inline bool is_string(const Value& v) noexcept { return v.is_string(); }
inline bool is_array(const Value& v) noexcept { return v.is_array(); }
inline bool is_bool(const Value& v) noexcept { return v.is_bool(); }
inline bool is_int32(const Value& v) noexcept { return v.is_int32(); }
inline bool is_int64(const Value& v) noexcept { return v.is_int64(); }
inline bool is_ptr(const Value& v) noexcept { return v.is_ptr(); }
inline bool is_method(const Value& v) noexcept { return v.is_method(); }
// True for every struct and every method value, never for an instance.
inline bool is_struct(const Value& v) noexcept { return v.is_struct_value() || v.is_method(); }
inline bool is_nan(const Value& v) noexcept { return v.is_real() && v.raw_real() != v.raw_real(); }
inline bool is_infinity(const Value& v) noexcept {
  return v.is_real() && (v.raw_real() == infinity || v.raw_real() == -infinity);
}

// The truth test as a function (the engine's bool()).
inline bool bool_(const Value& v) noexcept { return static_cast<bool>(v); }
// The engine's real(): numbers as they are, text parsed as a number (leading and trailing
// spaces allowed); other text and other kinds raise the engine's error.
double real(const Value& v);
// The engine's int64().
Value int64(const Value& v);

// The engine's text form of a value: a whole real without a decimal point, any other real with
// two decimals; strings as they are; arrays as [ a,b ] and structs as { name : value, ... }.
std::string string(const Value& v);
// The text form of a real, as string() writes it.
std::string string_real(double d);
// string() with a format: every "{N}" is replaced by the text of argument N.
std::string string_fill(std::string_view format, Args args);
template <class... A>
std::string string(const Value& format, const Value& a0, const A&... rest) {
  const Value args[] = {a0, Value(rest)...};
  return string_fill(string(format), Args(args, 1 + sizeof...(rest)));
}

// A text argument: a view of a string value, a C++ string or literal, or the text form of any
// other value, kept alive for the duration of a call.
class StrArg {
 public:
  StrArg(const char* s) noexcept : view_(s) {}
  StrArg(std::string_view s) noexcept : view_(s) {}
  StrArg(const std::string& s) noexcept : view_(s) {}
  StrArg(const Value& v) {
    if (v.is_string()) {
      view_ = v.string_obj()->text;
    } else {
      owned_ = string(v);
      view_ = owned_;
    }
  }
  StrArg(const StrArg&) = delete;
  StrArg& operator=(const StrArg&) = delete;
  std::string_view view() const noexcept { return view_; }
  operator std::string_view() const noexcept { return view_; }

 private:
  std::string owned_;
  std::string_view view_;
};

}  // namespace engine
