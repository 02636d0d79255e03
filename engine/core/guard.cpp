/*
 * Gathers reads that found nothing into a list of reports, merging repeats into a count. A report
 * first has to pass the on/off flag; then a map from its kind, subject and detail to a position in
 * the list decides whether to count or to append. The call stack is gathered just for an entry
 * that is new, so a read that fails in a loop stays cheap.
 */
#include "engine/core/guard.h"

#include <map>
#include <tuple>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/value.h"

namespace engine {

namespace {

using Key = std::tuple<GuardKind, std::string, std::string>;

struct Store {
  // Holds positions in reports, so the two have to grow and be cleared together.
  std::map<Key, size_t> index;
  std::vector<GuardReport> reports;
};

Store& store() {
  // Allocated once and never deleted, so it outlives the destructors of static objects.
  static auto* s = new Store();
  return *s;
}

// The functions of the call stack from the read's caller on, a line each.
std::string stack_text() {
  constexpr double kDepth = 24;
  const Value frames = debug_get_callstack(kDepth);
  std::string out;
  const size_t n = static_cast<size_t>(array_length(frames));
  for (size_t i = 0; i < n; ++i) {
    const std::string line = string(array_get(frames, static_cast<double>(i)));
    // The guard's own frames and the engine's reads that call it.
    if (line.find("guard_report") != std::string::npos ||
        line.rfind("engine::Instance::get(", 0) == 0 ||
        line.rfind("engine::self_instance_for(", 0) == 0 ||
        line.rfind("engine::detail::guard_wrong_self(", 0) == 0) {
      // Skipped frames still use up the 24 asked for, so the text can have fewer lines.
      continue;
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace

void guard_enable(bool on) {
  detail::guard_flag = on;
  if (on) guard_clear();
}

void guard_report(GuardKind kind, std::string_view subject, std::string_view detail) {
  if (!guard_on()) return;
  Store& s = store();
  Key key{kind, std::string(subject), std::string(detail)};
  // The list's present size is the position push_back will fill below. The map copies the key,
  // which stays readable for building the report.
  auto [it, fresh] = s.index.try_emplace(key, s.reports.size());
  if (!fresh) {
    ++s.reports[it->second].count;
    return;
  }
  s.reports.push_back(GuardReport{kind, std::get<1>(key), std::get<2>(key), 1, stack_text()});
}

std::vector<GuardReport> guard_reports() { return store().reports; }

void guard_clear() {
  // Positions left in the index would point past the emptied list.
  store().index.clear();
  store().reports.clear();
}

const char* guard_kind_name(GuardKind kind) noexcept {
  switch (kind) {
    case GuardKind::missing_field:
      return "missing_field";
    case GuardKind::no_self:
      return "no_self";
    case GuardKind::wrong_self:
      return "wrong_self";
    case GuardKind::unknown_sound:
      return "unknown_sound";
  }
  return "?";
}

}  // namespace engine
