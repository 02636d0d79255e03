#include "deskhook/runner.h"

#include <algorithm>
#include <cstring>

namespace deskhook {

namespace {

engine::YYRunnerInterface g_copy;  // static storage: zero at load
const engine::YYRunnerInterface* g_runner = nullptr;

}  // namespace

const engine::YYRunnerInterface* runner() { return g_runner; }

void runner_copy(const engine::YYRunnerInterface* record, uint64_t size) {
  std::memset(static_cast<void*>(&g_copy), 0, sizeof g_copy);
  // Whole members only: a size that ends inside one leaves that member null, not half a pointer.
  const uint64_t whole = std::min(size, runner_interface_size) / sizeof(void*) * sizeof(void*);
  if (record) std::memcpy(static_cast<void*>(&g_copy), record, whole);
  g_runner = &g_copy;
}

void console(const char* text) {
  const engine::YYRunnerInterface* r = runner();
  if (r && r->DebugConsoleOutput) r->DebugConsoleOutput(text);
}

bool can_post_events(const engine::YYRunnerInterface* r) {
  return r && r->CreateDsMap && r->DsMapAddString && r->DsMapAddDouble &&
         r->CreateAsyncEventWithDSMap;
}

void set_real(engine::RValue& result, double value) {
  result.kind = engine::RValueKind::real;
  result.real = value;
}

}  // namespace deskhook
