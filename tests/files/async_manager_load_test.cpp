#include "src/files/async_manager_load.h"

#include <gtest/gtest.h>

#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Loading = ManagerTest;

TEST_F(Loading, AFileJustSavedIsServedFromRam) {
  async_manager_save_string("fresh", "Game/a.json");
  const Value id = async_manager_load("Game/a.json", true);
  EXPECT_TRUE(async_manager_succeeded(id));
  EXPECT_EQ(async_manager_get_loaded_string(id), "fresh");
  EXPECT_EQ(disk.sync_reads, 0);
}

TEST_F(Loading, AMissingFileGivesNothing) {
  EXPECT_EQ(async_manager_load("Game/none.json"), Value(-1));
  EXPECT_EQ(async_manager_load_sync("Game/none.json", true), Value(""));
  EXPECT_EQ(async_manager_load_sync("Game/none.json"), Value(-1));
  EXPECT_EQ(rec("Game/none.json"), nullptr);
  EXPECT_EQ(ds_map_size(m().operations_lookup), 0);
  EXPECT_EQ(async_manager_load("../secret.txt"), Value(-1));  // refused: as if missing
}

TEST_F(Loading, BothDiskNames) {
  // The storage name of a name without a folder.
  disk.disk["default/settings.json"] = bytes("new");
  EXPECT_TRUE(async_manager_file_exists("settings.json"));
  EXPECT_EQ(async_manager_load_sync("settings.json", true), Value("new"));
  // Only the bare name: read, then moved to the storage name.
  disk.disk["legacy.json"] = bytes("old");
  EXPECT_TRUE(async_manager_file_exists("legacy.json"));
  const Value id = async_manager_load("legacy.json", true);  // read at once, though asked async
  EXPECT_TRUE(async_manager_succeeded(id));
  EXPECT_EQ(async_manager_get_loaded_string(id), "old");
  EXPECT_EQ(on_disk("default/legacy.json"), "old");
  EXPECT_EQ(on_disk("legacy.json"), "<none>");
  // Both: the storage name wins, the other is never read.
  disk.disk["both.json"] = bytes("stale");
  disk.disk["default/both.json"] = bytes("current");
  EXPECT_EQ(async_manager_load_sync("both.json", true), Value("current"));
  // An included file under a bare name is read where it is and never moved.
  disk.disk["credits.json"] = bytes("credits");
  disk.included.insert("credits.json");
  EXPECT_EQ(async_manager_load_sync("credits.json", true), Value("credits"));
  EXPECT_EQ(on_disk("default/credits.json"), "<none>");
  EXPECT_EQ(on_disk("credits.json"), "credits");
}

// Without a copy asked for, a reader gets the cache's own buffer, the same handle on every call
// and no second copy of the bytes; a copy is made only on request, a new one each time.
TEST_F(Loading, TheCacheServesItsOwnBufferAndCopiesOnRequest) {
  disk.disk["Game/a.bin"] = bytes("bytes");
  const Value id = async_manager_load("Game/a.bin", false, true);
  const double before = buffer_create(1, buffer_fixed, 1);
  const Value own = async_manager_get_loaded_buffer(id);
  EXPECT_EQ(own, rec("Game/a.bin")->buffer_contents);
  EXPECT_EQ(contents_of(own), "bytes");
  EXPECT_EQ(async_manager_get_loaded_buffer(id), own);
  EXPECT_EQ(async_manager_get_buffer_from_ram("Game/a.bin", false), own);
  const double after = buffer_create(1, buffer_fixed, 1);
  int made = 0;
  for (double b = before + 1; b < after; ++b) made += buffer_exists(b) ? 1 : 0;
  EXPECT_EQ(made, 0);
  const Value copy1 = async_manager_load_sync("Game/a.bin");
  const Value copy2 = async_manager_get_buffer_from_ram("Game/a.bin");
  EXPECT_NE(copy1, copy2);
  EXPECT_NE(copy1, own);
  EXPECT_NE(copy2, own);
  EXPECT_EQ(contents_of(copy1), "bytes");
  EXPECT_EQ(contents_of(copy2), "bytes");
  for (const Value& b : {copy1, copy2}) buffer_delete(real(b));
  buffer_delete(before);
  buffer_delete(after);
  EXPECT_EQ(contents_of(async_manager_get_loaded_buffer(id)), "bytes");
  EXPECT_EQ(async_manager_get_string_from_ram("Game/a.bin"), "bytes");
}

TEST_F(Loading, ASynchronousLoadLeavesOnlyTheCachesCopy) {
  disk.disk["Game/a.bin"] = bytes("abc");
  const double before = buffer_create(1, buffer_fixed, 1);
  async_manager_load("Game/a.bin", false, true);
  const double after = buffer_create(1, buffer_fixed, 1);
  int alive = 0;
  for (double b = before + 1; b < after; ++b) alive += buffer_exists(b) ? 1 : 0;
  EXPECT_EQ(alive, 1);
  EXPECT_TRUE(buffer_exists(real(rec("Game/a.bin")->buffer_contents)));
  buffer_delete(before);
  buffer_delete(after);
}

TEST_F(Loading, QuestionsAboutRam) {
  EXPECT_FALSE(async_manager_file_in_ram("Game/x.json"));
  EXPECT_EQ(rec("Game/x.json"), nullptr);
  EXPECT_EQ(async_manager_get_string_from_ram("Game/x.json"), "");
  ASSERT_NE(rec("Game/x.json"), nullptr);
  EXPECT_TRUE(inactive("Game/x.json"));
  EXPECT_EQ(async_manager_get_buffer_from_ram("Game/x.json"), Value(-1));
  // The same file cached under its other name is found in RAM too.
  async_manager_save_string("ram", "default/s.json");
  EXPECT_TRUE(async_manager_file_exists("s.json"));
  EXPECT_EQ(async_manager_load_sync("s.json", true), Value("ram"));
}

TEST_F(Loading, AnUnreadableFileFailsItsLoad) {
  disk.disk["Game/a.json"] = bytes("A");
  disk.fail_reads.insert("Game/a.json");
  const Value id = async_manager_load("Game/a.json", true, true);
  EXPECT_TRUE(async_manager_failed(id));
  EXPECT_EQ(async_manager_load_sync("Game/a.json", true), Value(""));
}

}  // namespace
