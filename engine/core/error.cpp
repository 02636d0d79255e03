#include "engine/core/error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/array.h"
#include "engine/core/struct.h"

namespace engine {

EngineThrow::EngineThrow(Value v) : value_(std::move(v)) {
  if (value_.is_struct_value() && value_.get("message").is_string()) {
    text_ = value_.get("message").str();
  } else {
    text_ = string(value_);
  }
}

namespace {

Value error_struct(const std::string& message) {
  Value stack = debug_get_callstack();
  Value script = stack.at(1).is_undefined() ? Value("") : stack.at(1);
  return struct_create({{"message", Value(message)},
                        {"longMessage", Value("ERROR!!! :: " + message)},
                        {"script", script},
                        {"line", Value(-1)},
                        {"stacktrace", stack}});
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

}  // namespace

EngineError::EngineError(const std::string& message, bool abort)
    : EngineThrow(error_struct(message)), message_(message), abort_(abort) {}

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

void index_out_of_bounds(const char* fn, double index, size_t length) {
  std::string message = fn ? std::string(fn) + " :: " : std::string();
  message += "index out of bounds (index " + string_real(index) + ", length " +
             std::to_string(length) + ")";
  runtime_error(message);
}

Value debug_get_callstack(double max_depth) {
  int depth = max_depth < 1 ? 1 : (max_depth > 64 ? 64 : static_cast<int>(max_depth));
  void* frames[66];
  int n = backtrace(frames, 66);
  std::vector<Value> out;
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  // Entry 0 is the function that asks: skip this function and anything above it (a sanitizer's
  // interceptor adds a frame of its own).
  int first = 1;
  if (symbols) {
    for (int i = 0; i < n && i < 4; ++i) {
      if (std::string(symbols.get()[i]).find("debug_get_callstack") != std::string::npos) {
        first = i + 1;
      }
    }
  }
  for (int i = first; i < n && static_cast<int>(out.size()) < depth; ++i) {
    out.emplace_back(symbols ? demangle(symbols.get()[i]) : std::string("?"));
  }
  return array_from(std::move(out));
}

}  // namespace engine
