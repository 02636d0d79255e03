#pragma once
// Functions and methods.
//
// A Function is code: a C++ callable that receives its self and its arguments. The arguments
// are exactly those the caller passed, so a callee tells a missing argument (args.size() too
// small) from an explicit undefined. A method value is a function with a bound self (a struct,
// an instance reference, or nothing). A function on its own is a method value without self;
// each function has one such value, so two references to the same function are equal.

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace engine {

class StructType;

using NativeFunction = std::function<Value(const Value& self, Args args)>;

class Function final : public HeapObject {
 public:
  Function(std::string name, NativeFunction impl, const StructType* constructs = nullptr);
  ~Function() override;
  const std::string& name() const noexcept { return name_; }
  const NativeFunction& impl() const noexcept { return impl_; }
  // The constructor this function is, or nullptr.
  const StructType* constructs() const noexcept { return constructs_; }
  // The function as a value (a method with no self).
  Value value();

 private:
  std::string name_;
  NativeFunction impl_;
  const StructType* constructs_;
  HeapObject* unbound_ = nullptr;  // weak: the unbound method value, made on first use
};

class MethodObj final : public GcObject {
 public:
  MethodObj(Ref<Function> fn, Value self);
  ~MethodObj() override;
  Function& function() const noexcept { return *fn_; }
  const Ref<Function>& function_ref() const noexcept { return fn_; }
  // The self the method runs with: undefined when it has none or its struct has died.
  Value self() const;
  bool weak_self() const noexcept { return weak_ != nullptr; }
  // The same function and self, the self held weakly (for a method kept by its own self).
  Ref<MethodObj> with_weak_self() const;
  // A weak self is no reference the collector follows.
  void gc_traverse(GcVisitor& visit) noexcept override { visit(self_); }

 protected:
  void dispose() noexcept override;

 private:
  Ref<Function> fn_;
  Value self_;
  HeapObject* weak_ = nullptr;
};

// A named function as a value. The function lives as long as the program.
Value function_create(std::string name, NativeFunction impl);
// An anonymous function as a value.
Value function_value(NativeFunction impl);
// The engine's method(self, f): f is a function or a method; the result runs f's function with
// the new self. An undefined self gives an unbound method.
Value method(const Value& self, const Value& f);
// The same, from a C++ callable.
Value method(const Value& self, NativeFunction impl);
Value method_get_self(const Value& m);
// The function of a method, as a value.
Value method_get_index(const Value& m);
// Calls a method with its own self.
Value method_call(const Value& m, Args args);
// Calls a method's function with another self.
Value method_call_with(const Value& m, const Value& self, Args args);
// Whether a value can be called.
inline bool is_callable(const Value& v) noexcept { return v.is_method(); }

// The i-th argument, or undefined when there are fewer.
inline const Value& arg(Args a, size_t i) noexcept { return i < a.size() ? a[i] : undefined; }

namespace detail {

[[noreturn]] void bound_self_mismatch(const char* type_name);

template <class T>
const char* record_type_name() {
  if constexpr (requires { T::type_info(); }) {
    return T::type_info().name().c_str();
  } else {
    return "struct";
  }
}

template <class M>
struct MemberFn;
template <class R, class T, class... P>
struct MemberFn<R (T::*)(P...)> {
  using Self = T;
  using Result = R;
  using Params = std::tuple<std::decay_t<P>...>;
  static constexpr size_t arity = sizeof...(P);
};
template <class R, class T, class... P>
struct MemberFn<R (T::*)(P...) const> : MemberFn<R (T::*)(P...)> {};

// Calls a member function with the method's self and arguments: a function taking Args gets
// them all; one taking values gets each in turn (undefined for those not passed).
template <auto Fn>
Value call_member(const Value& self, Args args) {
  using Info = MemberFn<decltype(Fn)>;
  using T = typename Info::Self;
  T* record = struct_cast<T>(self);
  if (!record) bound_self_mismatch(record_type_name<T>());
  auto invoke = [&]<size_t... I>(std::index_sequence<I...>)->decltype(auto) {
    if constexpr (std::is_same_v<typename Info::Params, std::tuple<Args>>) {
      return (record->*Fn)(args);
    } else {
      return (record->*Fn)(arg(args, I)...);
    }
  };
  if constexpr (std::is_void_v<typename Info::Result>) {
    invoke(std::make_index_sequence<Info::arity>());
    return Value();
  } else {
    return Value(invoke(std::make_index_sequence<Info::arity>()));
  }
}

Value bind_function(Function& fn, const Value& self);

}  // namespace detail

// A member function of a record as a method bound to the record:
//
//   set("attack", bind_method<&Dude::attack>(this));   // in Dude's constructor
//
// Calling the method runs self->attack(...) with the method's self, which must be a record of
// that class (a method rebound to something else raises the engine's error). The member function
// takes Args, or values (each parameter gets the next argument), and returns a Value or nothing.
// Every method bound to the same member function shares one function value.
template <auto Fn>
Value bind_method(const Value& self) {
  static Function* fn = make_ref<Function>("method", &detail::call_member<Fn>).leak();
  return detail::bind_function(*fn, self);
}
template <auto Fn, class T>
Value bind_method(T* self) {
  return bind_method<Fn>(Value(self));
}

}  // namespace engine
