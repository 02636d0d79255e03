#pragma once
// The read guard of the tests (engine/core/guard.h) and the reads that are meant.
//
// A ReadGuard turns the engine's guard on for its lifetime. check() fails the test once for every
// report that the allow-list below does not hold, naming its kind, subject, detail, how often it
// came and the call stack of its first time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/guard.h"

namespace skirmada::testing {

struct GuardAllowed {
  engine::GuardKind kind;
  const char* subject;
  const char* detail;  // nullptr: any detail
  const char* why;
};

// Each entry says why its read is meant.
inline const std::vector<GuardAllowed>& guard_allow_list() {
  static const std::vector<GuardAllowed> allowed = {};
  return allowed;
}

inline bool guard_allowed(const engine::GuardReport& r) {
  for (const GuardAllowed& a : guard_allow_list()) {
    if (a.kind == r.kind && r.subject == a.subject && (!a.detail || r.detail == a.detail)) {
      return true;
    }
  }
  return false;
}

class ReadGuard {
 public:
  ReadGuard() { engine::guard_enable(true); }
  ~ReadGuard() { engine::guard_enable(false); }
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;

  // Fails the test for each report not on the allow-list, and forgets the reports; gives how
  // many there were.
  int check(const std::string& where) {
    int unexpected = 0;
    for (const engine::GuardReport& r : engine::guard_reports()) {
      if (guard_allowed(r)) continue;
      ++unexpected;
      ADD_FAILURE() << where << ": " << engine::guard_kind_name(r.kind) << " " << r.subject
                    << (r.detail.empty() ? "" : " " + r.detail) << " (" << r.count
                    << " times), first from:\n"
                    << r.stack;
    }
    engine::guard_clear();
    return unexpected;
  }
};

}  // namespace skirmada::testing
