// The file manager's refusals: a call whose assumptions do not hold (a cached buffer deleted
// behind the cache's back, a group's files in a status that the group cannot have) stops with
// its own words, an assertion's text or a fatal error's message.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Refusals;

struct Refusal {
  const char* name;
  // Breaks an assumption on a manager that holds Game/a.json, cached and waiting to be saved,
  // and returns what the failing call raised.
  std::function<std::string(Refusals&)> run;
  std::string raised;
};

// The rows reach the fixture's disk, records and frames.
class Refusals : public ManagerTest, public ::testing::WithParamInterface<Refusal> {
 public:
  using ManagerTest::disk;
  using ManagerTest::rec;
  using ManagerTest::step;
  using ManagerTest::step_to_window;

 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    async_manager_save_string("a", "Game/a.json");
  }
};

void delete_cached_buffer(Refusals& t) {
  buffer_delete(real(t.rec("Game/a.json")->buffer_contents));
}

// Runs frames until one raises, for at most two seconds.
std::string first_step_that_raises(Refusals& t) {
  for (int i = 0; i < 120; ++i) {
    const std::string text = thrown([&] { t.step(); });
    if (!text.empty()) return text;
  }
  return "";
}

// Completes the group that writes Game/a.json after its record was given another status.
std::string complete_with_status(Refusals& t, const Value& status) {
  t.step_to_window();
  EXPECT_EQ(t.rec("Game/a.json")->status, CACHEFILE_STATUS::SAVING);
  t.rec("Game/a.json")->status = status;
  return thrown([&] { t.disk.complete_all(); });
}

const Refusal kRefusals[] = {
    {"SaveBatchWithoutItsBuffer",
     [](Refusals& t) {
       delete_cached_buffer(t);
       return first_step_that_raises(t);
     },
     "Attempted to save a buffer that doesn't exist for file Game/a.json "},
    {"SaveRecordedWithoutItsBuffer",
     [](Refusals& t) {
       delete_cached_buffer(t);
       return thrown([] { _async_manager_log_save("Game/a.json", false); });
     },
     "Tried to record a save for a buffer that doesn't exist."},
    {"GroupMemberNeitherSavingNorLoading",
     [](Refusals& t) { return complete_with_status(t, CACHEFILE_STATUS::FINISHED); },
     "Cachefile status of Game/a.json was not saving or loading, but it has an asynchronous "
     "operation. "},
    {"GroupMemberOfTheOtherKind",
     [](Refusals& t) { return complete_with_status(t, CACHEFILE_STATUS::LOADING); },
     "Cachefile status of Game/a.json doesn't match the kind of async operation performed. "},
    {"LentBufferDeletedBehindTheCache",
     [](Refusals& t) {
       delete_cached_buffer(t);
       return thrown([] { async_manager_get_buffer_from_ram("Game/a.json"); });
     },
     "Error: Assertion failed."},
    {"CopiedBufferDeletedBehindTheCache",
     [](Refusals& t) {
       delete_cached_buffer(t);
       return thrown([] { async_manager_get_buffer_from_ram("Game/a.json", true); });
     },
     "Error: Assertion failed."},
    {"ContentsFromADeletedBuffer",
     [](Refusals&) {
       const double b = buffer_of("newer");
       buffer_delete(b);
       return thrown([&] { _async_manager_cachefile_set_file_contents("Game/a.json", b); });
     },
     "Attempted to duplicate a buffer that doesn't exist."},
};

TEST_P(Refusals, StopTheCallWithTheirWords) { EXPECT_EQ(GetParam().run(*this), GetParam().raised); }

INSTANTIATE_TEST_SUITE_P(FileManager, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
