#pragma once
// Reference-counted heap objects: strings, arrays, structs and methods.
//
// Every heap object carries a strong and a weak count. The strong count keeps the object's
// contents; when it reaches zero the object disposes of its contents (drops the references it
// holds) and gives up the one weak count that all strong references share. The memory goes when
// the weak count reaches zero as well. Weak references (weak_ref_create, methods bound to the
// struct that holds them) therefore never dangle: they see a dead object instead.

#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

class HeapObject {
 public:
  HeapObject() = default;
  HeapObject(const HeapObject&) = delete;
  HeapObject& operator=(const HeapObject&) = delete;
  virtual ~HeapObject() = default;

  void retain() noexcept { strong_.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (strong_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      dispose();
      release_weak();
    }
  }
  void retain_weak() noexcept { weak_.fetch_add(1, std::memory_order_relaxed); }
  void release_weak() noexcept {
    if (weak_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  // True while some strong reference exists.
  bool alive() const noexcept { return strong_.load(std::memory_order_acquire) > 0; }
  // Takes a strong reference from a weak one; false when the object is already dead.
  bool try_retain() noexcept {
    int32_t n = strong_.load(std::memory_order_relaxed);
    while (n > 0) {
      if (strong_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) return true;
    }
    return false;
  }
  int32_t strong_count() const noexcept { return strong_.load(std::memory_order_relaxed); }

 protected:
  // Drops every reference the object holds. Runs once, when the last strong reference goes;
  // the object's memory may live on for weak references.
  virtual void dispose() noexcept {}

 private:
  std::atomic<int32_t> strong_{0};
  std::atomic<int32_t> weak_{1};
};

// Intrusive strong pointer to a heap object.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) noexcept : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) noexcept : p_(o.get()) {
    if (p_) p_->retain();
  }
  ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  bool operator==(const Ref& o) const noexcept { return p_ == o.p_; }
  // Gives up ownership without releasing.
  T* leak() noexcept { return std::exchange(p_, nullptr); }
  // Adopts a pointer whose strong count was already taken.
  static Ref adopt(T* p) noexcept {
    Ref r;
    r.p_ = p;
    return r;
  }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> make_ref(A&&... a) {
  return Ref<T>(new T(std::forward<A>(a)...));
}

}  // namespace engine
