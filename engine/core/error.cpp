#include "engine/core/error.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"

namespace engine {

namespace {

std::string thrown_text(const Value& v) {
  if (v.is_struct_value() && v.get("message").is_string()) return v.get("message").str();
  return string(v);
}

}  // namespace

EngineThrow::EngineThrow(Value v, WithoutStack)
    : value_(std::move(v)), text_(thrown_text(value_)) {}

namespace {

constexpr int kMaxDepth = 64;

// The highest address of this thread's stack, taken once per thread (0 when unknown).
uintptr_t stack_top() noexcept {
  thread_local uintptr_t top = [] {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return uintptr_t{0};
    void* base = nullptr;
    size_t size = 0;
    const bool ok = pthread_attr_getstack(&attr, &base, &size) == 0;
    pthread_attr_destroy(&attr);
    return ok ? reinterpret_cast<uintptr_t>(base) + size : uintptr_t{0};
  }();
  return top;
}

// The return addresses of the calling frames, newest first, read off the frame-pointer chain:
// the program is built with frame pointers, so this costs a few loads a frame where the
// unwinder's walk costs microseconds. The walk ends where the chain does: at the top of the
// stack, or at a frame of code built without frame pointers, whose saved link is not a higher
// address on this stack.
[[gnu::noinline]] int walk_frames(void** out, int max) noexcept {
  const uintptr_t top = stack_top();
  auto* fp = static_cast<void**>(__builtin_frame_address(0));
  int n = 0;
  while (fp && n < max && top) {
    void* ret = fp[1];
    if (!ret) break;
    out[n++] = ret;
    auto* next = static_cast<void**>(fp[0]);
    const uintptr_t at = reinterpret_cast<uintptr_t>(next);
    if (next <= fp || at + 2 * sizeof(void*) > top || (at & (sizeof(void*) - 1)) != 0) break;
    fp = next;
  }
  return n;
}

std::string demangle(const char* symbol) {
  // glibc writes "binary(mangled+0x12) [0xaddr]".
  std::string s = symbol;
  size_t open = s.find('(');
  size_t plus = s.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && out ? std::string(out.get()) : mangled;
  size_t close = s.find(')', plus);
  return name + (close == std::string::npos ? "" : s.substr(plus, close - plus));
}

// The texts of raw return addresses. Leading frames whose names contain one of skip_names (the
// machinery that captured them) are left out; at most depth entries are kept.
std::vector<Value> symbolise(void* const* frames, int n, int depth,
                             std::initializer_list<const char*> skip_names) {
  std::vector<Value> out;
  if (n <= 0) return out;
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  int first = 0;
  if (symbols) {
    // Only the first few frames can be the machinery's own (a sanitizer's interceptor adds one).
    for (int i = 0; i < n && i < 8; ++i) {
      const std::string text = symbols.get()[i];
      bool machinery = false;
      for (const char* name : skip_names) machinery = machinery || text.find(name) != text.npos;
      if (machinery) first = i + 1;
    }
  }
  for (int i = first; i < n && static_cast<int>(out.size()) < depth; ++i) {
    out.emplace_back(symbols ? demangle(symbols.get()[i]) : std::string("?"));
  }
  return out;
}

// The struct an engine error carries. The stack is taken as raw return addresses when the error
// is raised, which is cheap; the texts of "stacktrace" and "script" are made when first read.
class ErrorRecord final : public Struct {
 public:
  Value message;
  Value longMessage;
  Value script;
  Value line = -1;
  Value stacktrace;

  static const StructType& type_info() {
    // Reading "script" or "stacktrace" in any way (by name, a walk, a copy, JSON) gives the texts.
    static const StructType& t = *new StructType(
        "ErrorRecord", nullptr,
        {ENGINE_FIELD(ErrorRecord, message), ENGINE_FIELD(ErrorRecord, longMessage),
         FieldDef{"script",
                  [](Struct& s) -> Value& { return static_cast<ErrorRecord&>(s).read_script(); }},
         ENGINE_FIELD(ErrorRecord, line),
         FieldDef{"stacktrace",
                  [](Struct& s) -> Value& { return static_cast<ErrorRecord&>(s).read_stack(); }}});
    return t;
  }

  explicit ErrorRecord(const std::string& text)
      : Struct(type_info()), message(text), longMessage("ERROR!!! :: " + text) {
    frame_count_ = walk_frames(frames_, kMaxDepth + 8);
  }

  // The collector sees the members as they are, without making the texts.
  void gc_traverse(GcVisitor& visit) noexcept override {
    visit(message);
    visit(longMessage);
    visit(script);
    visit(line);
    visit(stacktrace);
    gc_traverse_dynamic(visit);
  }

 protected:
  void dispose() noexcept override {
    frame_count_ = 0;  // nothing is left to make texts of
    Struct::dispose();
  }

 private:
  Value& read_script() {
    make_texts();
    return script;
  }
  Value& read_stack() {
    make_texts();
    return stacktrace;
  }
  void make_texts() {
    if (frame_count_ == 0) return;
    std::vector<Value> entries =
        symbolise(frames_, frame_count_, kMaxDepth,
                  {"ErrorRecord", "EngineError", "runtime_error", "show_error", "make_ref",
                   "not_an_array", "index_out_of_bounds", "refuse_off_heap"});
    frame_count_ = 0;
    script = entries.empty() ? Value("") : entries.front();
    stacktrace = array_from(std::move(entries));
  }

  void* frames_[kMaxDepth + 8];
  int frame_count_ = 0;
};

}  // namespace

EngineThrow::EngineThrow(Value v) : EngineThrow(std::move(v), WithoutStack{}) {
  frame_count_ = walk_frames(frames_, kFrames);
}

Value EngineThrow::stacktrace() const {
  return array_from(symbolise(frames_, frame_count_, kMaxDepth, {"EngineThrow", "throw_value"}));
}

EngineError::EngineError(const std::string& message, bool abort)
    : EngineThrow(Value(make_ref<ErrorRecord>(message)), WithoutStack{}),
      message_(message),
      abort_(abort) {}

void show_error(const std::string& message, bool abort) {
  if (!abort) {
    std::fprintf(stderr, "ERROR: %s\n", message.c_str());
    return;
  }
  throw EngineError(message, true);
}

void throw_value(Value v) { throw EngineThrow(std::move(v)); }

void runtime_error(const std::string& message) { throw EngineError(message, true); }

void not_an_array(const char* fn, int argument) {
  runtime_error(std::string(fn) + " :: argument " + std::to_string(argument) + " is not an array");
}

void not_a_string(const char* fn, int argument) {
  runtime_error(std::string(fn) + " :: argument " + std::to_string(argument) + " is not a string");
}

void not_a_struct(const char* fn, int argument) {
  runtime_error(std::string(fn) + " :: argument " + std::to_string(argument) + " is not a struct");
}

void index_out_of_bounds(const char* fn, double index, size_t length) {
  std::string message = fn ? std::string(fn) + " :: " : std::string();
  message += "index out of bounds (index " + string_real(index) + ", length " +
             std::to_string(length) + ")";
  runtime_error(message);
}

Value debug_get_callstack(double max_depth) {
  int depth = max_depth < 1 ? 1 : (max_depth > kMaxDepth ? kMaxDepth : static_cast<int>(max_depth));
  void* frames[kMaxDepth + 2];
  const int n = backtrace(frames, kMaxDepth + 2);
  // Entry 0 is the function that asks: this function and anything above it are left out.
  return array_from(symbolise(frames, n, depth, {"debug_get_callstack"}));
}

}  // namespace engine
