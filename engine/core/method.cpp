/*
 * Makes function values, binds them to a self and calls them. A MethodObj holds its Function
 * strongly while the Function remembers its unbound MethodObj weakly, so the pair forms no cycle.
 * Rebinding wraps the same Function in a new MethodObj. Calls go through detail::method_enter when
 * that hook is set, otherwise straight to the callable.
 */
#include "engine/core/method.h"

#include <mutex>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/method_enter.h"
#include "engine/core/struct.h"

namespace engine {

Function::Function(std::string name, NativeFunction impl, const StructType* constructs)
    : name_(std::move(name)), impl_(std::move(impl)), constructs_(constructs) {}

Function::~Function() {
  if (unbound_) unbound_->release_weak();
}

Value Function::value() {
  if (unbound_ && unbound_->try_retain()) {
    // adopt takes over the count that try_retain added, so no second retain is needed.
    Value v(Ref<MethodObj>::adopt(static_cast<MethodObj*>(unbound_)));
    return v;
  }
  // The remembered value has died; its weak count is given back before the pointer is overwritten.
  if (unbound_) unbound_->release_weak();
  auto m = make_ref<MethodObj>(Ref<Function>(this), Value());
  unbound_ = m.get();
  unbound_->retain_weak();
  return Value(m);
}

MethodObj::MethodObj(Ref<Function> fn, Value self) : fn_(std::move(fn)), self_(std::move(self)) {}

MethodObj::~MethodObj() {
  if (weak_) weak_->release_weak();
}

void MethodObj::dispose() noexcept {
  self_ = Value();
  fn_ = Ref<Function>();
}

Value MethodObj::self() const {
  if (!weak_) return self_;
  if (!weak_->try_retain()) return Value();
  Value v(static_cast<Struct*>(weak_));
  // v holds its own count by now, so the one from try_retain is returned.
  weak_->release();
  return v;
}

// The copy's self_ stays undefined, so gc_traverse has no struct to follow. A method that is
// already weak passes on its weak_ target.
Ref<MethodObj> MethodObj::with_weak_self() const {
  auto m = make_ref<MethodObj>(fn_, Value());
  HeapObject* target = self_.heap();
  if (weak_) target = weak_;
  if (target) {
    m->weak_ = target;
    target->retain_weak();
  }
  return m;
}

namespace {

std::mutex& registry_mutex() {
  static std::mutex m;
  return m;
}

// Named functions live as long as the program.
std::vector<Value>& named_functions() {
  // Never deleted, so the values outlast static destruction at exit.
  static auto* v = new std::vector<Value>();
  return *v;
}

}  // namespace

Value function_create(std::string name, NativeFunction impl) {
  auto fn = make_ref<Function>(std::move(name), std::move(impl));
  Value v = fn->value();
  std::lock_guard lock(registry_mutex());
  named_functions().push_back(v);
  return v;
}

Value function_value(NativeFunction impl) {
  return make_ref<Function>("anonymous", std::move(impl))->value();
}

Value method(const Value& self, const Value& f) {
  if (!f.is_method()) runtime_error("method :: argument 1 is not a function");
  // A self already bound to f is dropped: method(b, method(a, f)) runs f with b.
  return Value(make_ref<MethodObj>(f.method_obj()->function_ref(), self));
}

Value method(const Value& self, NativeFunction impl) {
  return Value(make_ref<MethodObj>(make_ref<Function>("anonymous", std::move(impl)), self));
}

namespace detail {

void bound_self_mismatch(const char* type_name) {
  runtime_error(std::string("method :: self is not a ") + type_name);
}

Value bind_function(Function& fn, const Value& self) {
  return Value(make_ref<MethodObj>(Ref<Function>(&fn), self));
}

}  // namespace detail

Value method_get_self(const Value& m) {
  if (!m.is_method()) return Value();
  return m.method_obj()->self();
}

Value method_get_index(const Value& m) {
  if (!m.is_method()) return Value();
  return m.method_obj()->function().value();
}

Value method_call(const Value& m, Args args) {
  MethodObj& mo = m.method();
  // This copy keeps a weakly held struct alive until the call returns.
  Value self = mo.self();
  // Hold the function while it runs, whatever the callee does to the method value.
  Ref<Function> fn = mo.function_ref();
  if (detail::method_enter) return detail::method_enter(*fn, self, args);
  return fn->impl()(self, args);
}

Value method_call_with(const Value& m, const Value& self, Args args) {
  Ref<Function> fn = m.method().function_ref();
  if (detail::method_enter) return detail::method_enter(*fn, self, args);
  return fn->impl()(self, args);
}

}  // namespace engine
