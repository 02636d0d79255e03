#pragma once
// A file manager driven by hand: a backend whose groups complete only when a test says so,
// whose disk is a map in memory that can refuse writes and reads, and whose clock is a number.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_private.h"
#include "src/files/o_async_manager.h"
#include "src/platform/platform_checks.h"
#include "src/startup/registration_table.h"

namespace engine {
inline void PrintTo(const Value& v, std::ostream* os) { *os << string(v); }
}  // namespace engine

namespace skirmada::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }
inline double buffer_of(const std::string& s) {
  return engine::buffer_create_from_bytes(bytes(s), engine::buffer_fixed);
}
inline std::string contents_of(const engine::Value& b) {
  const Bytes* d = engine::buffer_data(engine::real(b));
  return d ? text(*d) : std::string("<no buffer>");
}

class FakeBackend : public AsyncManagerBackend {
 public:
  struct Group {
    std::string name;
    double id = -1;
    std::vector<std::pair<std::string, Bytes>> saves;   // name within the group, bytes
    std::vector<std::pair<double, std::string>> loads;  // buffer, name within the group
    bool done = false;
  };

  double dt = 1.0 / 60;
  std::map<std::string, Bytes> disk;
  std::set<std::string> included;     // files on disk that are not in the save area
  std::set<std::string> fail_writes;  // names whose writes fail (synchronous and in groups)
  std::set<std::string> fail_reads;
  std::vector<Group> groups;
  std::vector<std::string> writes;  // every successful write, synchronous or in a group
  int commits = 0;
  int sync_reads = 0;

  double frame_seconds() override { return dt; }
  void group_begin(const std::string& group) override {
    EXPECT_FALSE(open_) << "a group is open already";
    open_ = true;
    Group g;
    g.name = group;
    groups.push_back(std::move(g));
  }
  void group_save(double buffer, const std::string& name, double offset, double size) override {
    const Bytes* d = engine::buffer_data(buffer);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, static_cast<double>(d->size()));
    groups.back().saves.push_back({name, *d});
  }
  void group_load(double buffer, const std::string& name, double, double size) override {
    EXPECT_EQ(size, -1);
    groups.back().loads.push_back({buffer, name});
  }
  double group_end() override {
    EXPECT_TRUE(open_);
    open_ = false;
    groups.back().id = next_id_++;
    return groups.back().id;
  }
  bool write(double buffer, const std::string& name) override {
    if (fail_writes.count(name)) return false;
    disk[name] = *engine::buffer_data(buffer);
    writes.push_back(name);
    return true;
  }
  double read(const std::string& name) override {
    ++sync_reads;
    auto it = disk.find(name);
    if (it == disk.end() || fail_reads.count(name)) return -1;
    return engine::buffer_create_from_bytes(it->second, engine::buffer_grow);
  }
  bool exists(const std::string& name) override { return disk.count(name) > 0; }
  bool exists_in_save_area(const std::string& name) override {
    return disk.count(name) > 0 && !included.count(name);
  }
  bool remove(const std::string& name) override { return disk.erase(name) > 0; }
  void commit() override { ++commits; }

  // The groups not completed yet.
  std::vector<Group*> pending() {
    std::vector<Group*> out;
    for (Group& g : groups) {
      if (!g.done) out.push_back(&g);
    }
    return out;
  }

  // Does the group's work and reports it to the manager: writes land on disk (unless their name
  // fails), reads fill their buffers (a read that fails fails the whole group and fills
  // nothing). `ok` false reports a failure even when everything worked.
  void complete(Group& g, bool ok = true, const std::string& error = "disk full") {
    g.done = true;
    bool worked = ok;
    for (auto& [name, data] : g.saves) {
      const std::string path = g.name + "/" + name;
      if (!ok || fail_writes.count(path)) {
        worked = false;
        continue;
      }
      disk[path] = data;
      writes.push_back(path);
    }
    if (worked) {
      for (auto& [buf, name] : g.loads) {
        const std::string path = g.name + "/" + name;
        if (!disk.count(path) || fail_reads.count(path)) worked = false;
      }
      if (worked) {
        for (auto& [buf, name] : g.loads) {
          if (Bytes* d = engine::buffer_data(buf)) *d = disk[g.name + "/" + name];
        }
      }
    }
    o_async_manager* m = async_manager_get();
    ASSERT_NE(m, nullptr);
    engine::Value result = engine::struct_create(
        {{"id", g.id}, {"status", worked}, {"error", worked ? engine::Value(0) : error}});
    engine::with(m->id.value(), [&] { m->async_completed(result); });
  }
  void complete_all(bool ok = true) {
    for (Group* g : pending()) complete(*g, ok);
  }

 private:
  bool open_ = false;
  double next_id_ = 1;
};

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    registration_table_run();
    ECHO_ENABLED = false;
    async_manager_set_backend(&disk);
    room_a = engine::room_register("rm_files_a", 1366, 768);
    room_b = engine::room_register("rm_files_b", 1366, 768);
    room_c = engine::room_register("rm_files_c", 100, 100);
    engine::game_start(room_a);
    manager_id = engine::instance_create_depth(0, 0, 0, o_async_manager_object());
    // The throttle depends on the build (debug builds start at 20); tests that need it set it.
    m().saves_per_minute_max = 10000;
  }
  void TearDown() override {
    engine::engine_reset();
    async_manager_set_backend(nullptr);
    PLATFORM_TEST_MODE = 0;
    platform_set_os_type(engine::undefined);
  }

  o_async_manager& m() {
    o_async_manager* p = async_manager_get();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // One frame of the engine: the manager's step runs once.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::game_frame();
  }
  // Steps until the next save window has opened (batch_timer back at 0).
  void step_to_window() {
    for (int i = 0; i < 100; ++i) {
      step();
      if (m().batch_timer == engine::Value(0)) return;
    }
    FAIL() << "no save window";
  }
  AsyncManagerCacheFile* rec(const engine::Value& name) { return cachefile_find(m(), name); }
  engine::Value status(const engine::Value& name) {
    AsyncManagerCacheFile* r = rec(name);
    return r ? r->status : engine::Value("not cached");
  }
  bool active(const engine::Value& name) { return engine::array_contains(m().active_files, name); }
  bool inactive(const engine::Value& name) {
    return engine::array_contains(m().inactive_files, name);
  }
  std::string on_disk(const std::string& path) {
    auto it = disk.disk.find(path);
    return it == disk.disk.end() ? std::string("<none>") : text(it->second);
  }
  template <class F>
  void as_manager(F&& f) {
    engine::with(m().id.value(), [&] { f(); });
  }

  FakeBackend disk;
  engine::Value manager_id;
  engine::Value room_a, room_b, room_c;
};

}  // namespace skirmada::testing

namespace skirmada::testing {

// The text a call throws (an assertion's text, an engine error's message); "" when it returns.
template <class F>
std::string thrown(F&& f) {
  try {
    f();
  } catch (const engine::EngineError& e) {
    return e.message();
  } catch (const engine::EngineThrow& e) {
    return engine::string(e.value());
  }
  return "";
}

}  // namespace skirmada::testing
