#include "src/core/log/memory_trace.h"

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/io/debug.h"
#include "src/core/log/echo.h"
#include "src/core/log/memory_usage.h"

namespace skirmada {

using namespace engine;

namespace {

MemoryTrace& trace_self(const Value& self, const char* method) {
  MemoryTrace* trace = struct_cast<MemoryTrace>(self);
  if (!trace) runtime_error(std::string(method) + " :: self is not a MemoryTrace");
  return *trace;
}

}  // namespace

const StructType& MemoryTrace::type_info() {
  // Never destroyed: records held by globals may outlive any static.
  static const StructType& t = *new StructType(
      "MemoryTrace", nullptr, {ENGINE_FIELD(MemoryTrace, snapshots)}, struct_factory<MemoryTrace>);
  static const bool with_methods = [] {
    const Value& statics = t.statics();
    statics.set("mark", function_create("mark", [](const Value& self, Args) -> Value {
                  trace_self(self, "mark").mark();
                  return undefined;
                }));
    statics.set("diffs", function_create("diffs", [](const Value& self, Args a) -> Value {
                  return trace_self(self, "diffs").diffs(arg(a, 0));
                }));
    statics.set("echo_diffs", function_create("echo_diffs", [](const Value& self, Args a) -> Value {
                  trace_self(self, "echo_diffs").echo_diffs(arg(a, 0));
                  return undefined;
                }));
    statics.set("mark_and_echo",
                function_create("mark_and_echo", [](const Value& self, Args a) -> Value {
                  trace_self(self, "mark_and_echo").mark_and_echo(arg(a, 0));
                  return undefined;
                }));
    return true;
  }();
  (void)with_methods;
  return t;
}

MemoryTrace::MemoryTrace() : Struct(type_info()), snapshots(array_of({})) {}

void MemoryTrace::mark() { array_push(snapshots, debug_event("DumpMemory", true)); }

Value MemoryTrace::diffs(const Value& divisor) const {
  const Value by = divisor.is_undefined() ? Value(1000000) : divisor;
  const ArrayItems shots = array_items(snapshots, "diffs", 0);
  const Value out = array_of_memory_usage(shots.size() < 2 ? 0 : double(shots.size() - 1));
  for (size_t i = 0; i + 1 < shots.size(); ++i) {
    MemoryUsage& change = static_cast<MemoryUsage&>(out.at(static_cast<int64_t>(i)).struct_ref());
    change.totalUsed = (shots[i + 1]["totalUsed"] - shots[i]["totalUsed"]) / by;
    change.peakUsage = (shots[i + 1]["peakUsage"] - shots[i]["peakUsage"]) / by;
  }
  return out;
}

void MemoryTrace::echo_diffs(const Value& label) const {
  const Value text = label.is_undefined() ? Value("") : label;
  if (string_length(text) > 0) {
    CallerScope scope(*this);
    echo_heading(text);
    echo(diffs());
  }
}

void MemoryTrace::mark_and_echo(const Value& label) {
  mark();
  echo_diffs(label);
}

Ref<MemoryTrace> start_memory_trace() {
  Ref<MemoryTrace> trace = struct_new<MemoryTrace>();
  trace->mark();
  return trace;
}

Value array_of_memory_usage(const Value& count) {
  const double n = count.is_undefined() ? 0 : std::floor(real(count));
  std::vector<Value> items;
  for (double i = 0; i < n; ++i) items.emplace_back(struct_new<MemoryUsage>());
  return array_from(std::move(items));
}

}  // namespace skirmada
