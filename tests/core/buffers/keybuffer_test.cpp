/*
 * Puts the keybuffer container through writing, saving, loading and reading back, and checks the
 * saved bytes against layouts built by hand. A saved container is a little-endian row count, rows
 * of key and location, the data entries, and a check entry with an MD5 digest of the entries
 * before it. Locations count from the start of the data section, while bounds are compared with
 * the size of the whole input, and many expected numbers turn on that difference. The fixture
 * collects echoed lines and deletes the buffers handed to it; a loaded container has its own data
 * buffer, released with keybuffer_cleanup.
 */
#include "src/core/buffers/keybuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"

using namespace engine;
using namespace skirmada;

namespace {

using ByteList = std::vector<uint8_t>;

// Appends the low byte first, so 7 becomes 7, 0, 0, 0. The tests build tables with it by hand,
// independently of the container's own writer.
void put_u32(ByteList& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The caller must make sure that four bytes exist from at onward. The top byte is widened to
// unsigned before its shift, because a byte of 0x80 or more shifted by 24 as an int would reach
// the sign bit.
uint32_t get_u32(const ByteList& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Every echoed line, with echo on, for the length of a test.
class Keybuffers : public ::testing::Test {
 protected:
  void SetUp() override {
    ECHO_ENABLED = true;
    set_debug_message_sink([this](const std::string& line) { lines.push_back(line); });
  }
  // The sink captures this, so it has to be removed before the fixture goes away. Buffers are
  // deleted here rather than in the tests, which also covers a test that leaves early through a
  // failed ASSERT.
  void TearDown() override {
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    for (double b : owned) buffer_delete(b);
  }
  // Registers a buffer for deletion in TearDown and hands the same handle back, so it can wrap a
  // call inside a larger expression. A buffer passed here must not be deleted by the test as well.
  double own(double b) {
    owned.push_back(b);
    return b;
  }
  // A successful save also cleans the writer up, which leaves the test with just the saved buffer
  // and the loaded containers to release.
  Value writer() { return Value(struct_new<Keybuffer>()); }
  // Returns a copy, so a test can damage the bytes without touching the buffer they came from.
  ByteList bytes(double b) { return *buffer_data(b); }
  double from_bytes(const ByteList& b) { return own(buffer_create_from_bytes(b)); }
  // The input buffer belongs to the fixture, but the returned container does not: the test still
  // has to call keybuffer_cleanup on it.
  Value load(const ByteList& b) { return keybuffer_load_from_buffer(from_bytes(b)); }
  bool echoed(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Expects the call to stop with exactly this fatal message.
  template <class F>
  void expect_fatal(F&& f, const std::string& message) {
    // An error of another type is not caught here and fails the test through the framework. The
    // whole message is compared, so a changed wording counts as a failure.
    try {
      f();
      ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), message);
    }
  }
  std::vector<std::string> lines;
  std::vector<double> owned;
};

// The 20-key container of the round-trip case: key k holds a count, then count numbers from
// 10 * k.
std::vector<uint32_t> counts_for_twenty() {
  std::vector<uint32_t> counts;
  // Draws from the engine's generator, so the caller has to set the seed first to get the same
  // counts on each run. A count is at least 20, which gives each key a run of numbers long enough
  // to show a wrong bound.
  for (int k = 0; k < 20; ++k) counts.push_back(20 + static_cast<uint32_t>(irandom_range(0, 180)));
  return counts;
}

}  // namespace

// With no user keys the file is 4 bytes of count, one 8-byte row, and a check entry of 4 + 32 + 1
// bytes: 49 in all. The entry starts at byte 12, which is location 0 of the data section.
TEST_F(Keybuffers, EmptyContainerIsFortyNineBytes) {
  const Value kb = writer();
  const double saved = own(keybuffer_save_to_buffer(kb));
  const ByteList b = bytes(saved);
  ASSERT_EQ(b.size(), 49u);
  EXPECT_EQ(get_u32(b, 0), 1u);
  EXPECT_EQ(get_u32(b, 4), 2147483640u);
  EXPECT_EQ(get_u32(b, 8), 0u);
  EXPECT_EQ(get_u32(b, 12), 2147483640u);
  const std::string digest(b.begin() + 16, b.begin() + 48);
  EXPECT_EQ(digest, "d41d8cd98f00b204e9800998ecf8427e");  // MD5 of no bytes
  EXPECT_EQ(b[48], 0);
  EXPECT_EQ(kb["cleaned_up"], Value(true));
  // The save has already released the writer, so a second cleanup has nothing to do and reports
  // false.
  EXPECT_EQ(keybuffer_cleanup(kb), Value(false));
  const Value loaded = keybuffer_load_from_buffer(saved);
  EXPECT_TRUE(keybuffer_is_valid(loaded));
  // Loading jumps to the check key to compare the digest and leaves it selected. Key names are
  // held as text, hence the string.
  EXPECT_EQ(loaded["current_key"], Value("2147483640"));
  keybuffer_cleanup(loaded);
}

// Fixes the format byte by byte: 4 of count, two rows of 8, an 8-byte entry for key 7 and a
// 37-byte check entry make 65. An entry repeats its key number ahead of its values, which is what
// lets a jump confirm that it landed on the right key.
TEST_F(Keybuffers, OneKeyGoldenBytes) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  const ByteList b = bytes(own(keybuffer_save_to_buffer(kb)));
  ASSERT_EQ(b.size(), 65u);
  ByteList expected;
  put_u32(expected, 2);
  put_u32(expected, 7);
  put_u32(expected, 0);
  put_u32(expected, 2147483640);
  // The check entry begins right after key 7's entry, 4 bytes of key and 4 of value, so its
  // location is 8.
  put_u32(expected, 8);
  const ByteList data = {7, 0, 0, 0, 1, 0, 0, 0};
  expected.insert(expected.end(), data.begin(), data.end());
  put_u32(expected, 2147483640);
  // The digest covers the eight entry bytes alone; neither the table nor the check entry's own key
  // number goes into it.
  const std::string digest = md5_bytes(engine::Bytes(data));
  expected.insert(expected.end(), digest.begin(), digest.end());
  expected.push_back(0);
  EXPECT_EQ(b, expected);
}

TEST_F(Keybuffers, TwentyKeysRoundTripInAnyOrder) {
  random_set_seed(2024);
  const std::vector<uint32_t> counts = counts_for_twenty();
  const Value kb = writer();
  for (int k = 0; k < 20; ++k) {
    keybuffer_write_key(kb, k);
    keybuffer_write(kb, buffer_u32, counts[k]);
    for (uint32_t i = 0; i < counts[k]; ++i) keybuffer_write(kb, buffer_u32, 10 * k + i);
  }
  const double saved = own(keybuffer_save_to_buffer(kb));
  // Moves the input off its start to show that loading reads from the beginning regardless and
  // that the caller finds the position unchanged.
  buffer_seek(saved, buffer_seek_start, 13);
  const Value loaded = keybuffer_load_from_buffer(saved);
  EXPECT_EQ(buffer_tell(saved), 13);
  ASSERT_TRUE(keybuffer_is_valid(loaded));
  std::vector<std::string> keys;
  const Value names = keybuffer_get_keys_array(loaded);
  for (const Value& k : array_items(names)) keys.push_back(string(k));
  // The 20 user keys plus the check key, which is listed like any other.
  EXPECT_EQ(keys.size(), 21u);
  for (int k = 0; k < 20; ++k) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::to_string(k)), keys.end());
  }
  EXPECT_NE(std::find(keys.begin(), keys.end(), "2147483640"), keys.end());
  std::vector<int> order(20);
  for (int k = 0; k < 20; ++k) order[k] = k;
  // Reading in shuffled order shows that a jump depends on the table and not on where the previous
  // read stopped.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (int k : order) {
    ASSERT_TRUE(keybuffer_go_to_key(loaded, k));
    EXPECT_EQ(keybuffer_read(loaded, buffer_u32), Value::int64(counts[k]));
    for (uint32_t i = 0; i < counts[k]; ++i) {
      ASSERT_EQ(keybuffer_read(loaded, buffer_u32), Value::int64(10 * k + i)) << k << " " << i;
    }
    // The entry's end: the default, and the position stays.
    EXPECT_TRUE(keybuffer_read(loaded, buffer_u32).is_undefined());
    EXPECT_EQ(keybuffer_read(loaded, buffer_u32, -5), Value(-5));
  }
  // A key may be given as a number or as its text; both reach the same entry.
  EXPECT_EQ(keybuffer_read_key_single(loaded, 3, buffer_u32, -1), Value::int64(counts[3]));
  EXPECT_EQ(keybuffer_read_key_single(loaded, "3", buffer_u32, -1), Value::int64(counts[3]));
  EXPECT_TRUE(lines.empty());
  keybuffer_cleanup(loaded);
  EXPECT_EQ(keybuffer_cleanup(loaded), Value(false));
}

TEST_F(Keybuffers, EveryDataTypeComesBackAsTheEngineReadsIt) {
  const Value kb = writer();
  keybuffer_write_key(kb, 1);
  // The two lists run in parallel. The values suit their types: 4000000000 needs the unsigned
  // 32-bit range, and 1.5 and 0.25 are exact in the short float formats, so plain equality holds
  // after the round trip. Text comes last because it carries no terminator, and anything written
  // after it would be read as part of it.
  const double types[] = {buffer_u8,     buffer_s8,  buffer_u16, buffer_s16, buffer_u32,
                          buffer_s32,    buffer_f16, buffer_f32, buffer_f64, buffer_bool,
                          buffer_string, buffer_u64, buffer_text};
  const Value values[] = {200,  -100,    60000, -30000,        4000000000.0,    -2000000000, 1.5,
                          0.25, 1.0 / 3, true,  "z\xC3\xA9ro", Value::int64(1), "tail"};
  for (int i = 0; i < 13; ++i) keybuffer_write(kb, types[i], values[i]);
  const Value loaded = keybuffer_load_from_buffer(own(keybuffer_save_to_buffer(kb)));
  ASSERT_TRUE(keybuffer_is_valid(loaded));
  ASSERT_TRUE(keybuffer_go_to_key(loaded, 1));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(keybuffer_read(loaded, types[i]), values[i]) << i;
  }
  // Untagged plain text runs to the next zero byte: here the check entry's key number.
  EXPECT_EQ(string(keybuffer_read(loaded, buffer_text)).substr(0, 4), "tail");
  keybuffer_cleanup(loaded);
}

TEST_F(Keybuffers, TamperingMakesItInvalidSilently) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  keybuffer_write_key_single(kb, 9, buffer_u32, 2);
  const ByteList good = bytes(own(keybuffer_save_to_buffer(kb)));
  // The count and three rows take 28 bytes. The two user entries fill bytes 28 to 43, the check
  // entry's key number 44 to 47 and the digest 48 to 79; the loop stops short of the closing zero
  // at 80.
  const size_t data_start = 4 + 8 * 3;
  for (size_t at = data_start; at < good.size() - 1; ++at) {
    ByteList bad = good;
    bad[at] ^= (at < data_start + 16) ? 0x01 : 0x02;  // a data byte or a digest digit
    const Value loaded = load(bad);
    EXPECT_FALSE(keybuffer_is_valid(loaded)) << at;
    keybuffer_cleanup(loaded);
  }
  // Damage to a key number in the data echoes the failed jump; digits only clear the flag.
  EXPECT_TRUE(echoed("Keybuffer attempted to jump to a key that doesn't exist."));
  lines.clear();
  ByteList digit = good;
  // Five bytes from the end is well inside the 32 digits, and the choice between a and b
  // guarantees a different character whatever the digest was.
  digit[good.size() - 5] = digit[good.size() - 5] == 'a' ? 'b' : 'a';
  keybuffer_cleanup(load(digit));
  EXPECT_TRUE(lines.empty());
}

TEST_F(Keybuffers, TheTableIsNotCoveredByTheDigest) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  keybuffer_write_key_single(kb, 9, buffer_u32, 2);
  ByteList b = bytes(own(keybuffer_save_to_buffer(kb)));
  // Point key 9's row at key 7's entry.
  for (size_t row = 0; row < 3; ++row) {
    // Rows are searched because their order is not assumed. Key 9's entry is at location 8, so
    // clearing the low byte of the location is enough to make it 0.
    if (get_u32(b, 4 + 8 * row) == 9) b[8 + 8 * row] = 0;
  }
  const Value loaded = load(b);
  // The data bytes are unchanged, so the digest still matches. The jump is what notices the wrong
  // row: the number stored at location 0 is 7, not 9.
  EXPECT_TRUE(keybuffer_is_valid(loaded));
  EXPECT_FALSE(keybuffer_go_to_key(loaded, 9));
  EXPECT_TRUE(echoed("Keybuffer attempted to jump to a key that doesn't exist."));
  EXPECT_TRUE(keybuffer_go_to_key(loaded, 7));
  keybuffer_cleanup(loaded);
}

// A table with no row for the check key loads as valid, so validity here means that no mismatch
// was found and not that a digest was compared.
TEST_F(Keybuffers, NoCheckRowMeansNoCheck) {
  ByteList b;
  put_u32(b, 1);
  put_u32(b, 5);
  put_u32(b, 0);
  put_u32(b, 5);
  put_u32(b, 42);
  const Value loaded = load(b);
  EXPECT_TRUE(keybuffer_is_valid(loaded));
  EXPECT_EQ(keybuffer_read_key_single(loaded, 5, buffer_u32), Value::int64(42));
  keybuffer_cleanup(loaded);
}

TEST_F(Keybuffers, OutOfRangeLocationsAndTruncation) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  const ByteList good = bytes(own(keybuffer_save_to_buffer(kb)));
  ASSERT_EQ(good.size(), 65u);
  const size_t row7 = get_u32(good, 4) == 7 ? 8 : 16;  // the location field of key 7's row
  // Only a location past the whole input (table included) is out of bounds; one past the data
  // section but within the input is a row the digest does not cover.
  struct Case {
    uint32_t location;
    bool out_of_bounds;
  };
  // The data section is 45 bytes and the whole input 65. Location 45 is the first past the data,
  // 65 equals the input size and still passes, and 66 is the first to be reported.
  const Case cases[] = {{45, false}, {64, false}, {65, false}, {66, true}, {255, true}};
  for (const Case& c : cases) {
    lines.clear();
    ByteList far = good;
    for (int i = 0; i < 4; ++i) far[row7 + i] = static_cast<uint8_t>(c.location >> (8 * i));
    const Value a = load(far);
    EXPECT_EQ(keybuffer_is_valid(a), !c.out_of_bounds) << c.location;
    EXPECT_EQ(echoed("Keybuffer has a key that is out of bounds."), c.out_of_bounds) << c.location;
    EXPECT_FALSE(keybuffer_go_to_key(a, 7)) << c.location;
    // Key 7 now has the greatest location in the table, so its entry would end at the size of the
    // whole input, 65, although the jump to it fails.
    EXPECT_EQ(a["current_bound"], Value(65)) << c.location;
    keybuffer_cleanup(a);
  }
  // Cut anywhere: never valid, never a read outside the data.
  for (size_t len = 0; len < good.size(); ++len) {
    // The longest cut, 64 bytes, loses just the digest's closing zero and is still invalid. The
    // two reads below have no expected value; they are there to run over the damaged container
    // without raising an error.
    const Value cut = load(ByteList(good.begin(), good.begin() + len));
    EXPECT_FALSE(keybuffer_is_valid(cut)) << len;
    keybuffer_read_key_single(cut, 7, buffer_u32);
    keybuffer_read_key_single(cut, KEYBUFFER_HASH_KEY, buffer_string);
    keybuffer_cleanup(cut);
  }
}

TEST_F(Keybuffers, ADamagedRowCountIsBoundedByTheBuffer) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  const ByteList saved = bytes(own(keybuffer_save_to_buffer(kb)));
  // A saved container claiming two billion rows, and all-ones counts over random bytes: every
  // row the buffer holds is read once and the answer is invalid at once (sorting the locations,
  // not comparing every row with every other).
  struct Case {
    size_t random_bytes;  // 0: the saved container
    uint8_t last_count_byte;
  };
  const Case cases[] = {{0, 0x7F},    {0, 0xFF},          {1, 0xFF},          {12, 0xFF},
                        {4096, 0xFF}, {256 * 1024, 0xFF}, {1024 * 1024, 0xFF}};
  std::mt19937 bits(99);
  for (const Case& c : cases) {
    ByteList b = saved;
    if (c.random_bytes > 0) {
      // One random byte is too short for a row, 12 hold one row and 4 bytes of data, and 4096 hold
      // 512 rows and no data.
      b.assign(4 + c.random_bytes, 0);
      for (size_t i = 4; i < b.size(); ++i) b[i] = static_cast<uint8_t>(bits());
    }
    b[0] = b[1] = b[2] = 0xFF;
    b[3] = c.last_count_byte;
    const Value loaded = load(b);
    EXPECT_FALSE(keybuffer_is_valid(loaded)) << c.random_bytes;
    // Division rounds down to whole rows. The saved container has 61 bytes after its count, so 7
    // rows are read and 5 bytes are left as data.
    const size_t rows = (b.size() - 4) / 8;
    // An upper limit and not an equality, since rows that repeat a key collapse into one entry.
    EXPECT_LE(struct_names_count(loaded["key_locations"]), rows) << c.random_bytes;
    EXPECT_EQ(buffer_get_size(loaded["data"].number()),
              static_cast<double>(b.size() - 4 - 8 * rows));
    keybuffer_cleanup(loaded);
  }
}

TEST_F(Keybuffers, EachEntryEndsAtTheNextGreaterLocationOrTheWholeInput) {
  // Rows out of order, two keys sharing a location, and a later row replacing key 2's.
  ByteList b;
  put_u32(b, 5);
  // The second row for key 2 replaces location 0 with 4, leaving 1 at 8, 2 at 4, 3 at 8 and 4 at
  // 20. Keys 1 and 3 skip past each other, because a bound must be strictly greater than the
  // entry's own location, and both end at 20.
  for (const auto& [key, location] :
       std::vector<std::pair<uint32_t, uint32_t>>{{1, 8}, {2, 0}, {3, 8}, {4, 20}, {2, 4}}) {
    put_u32(b, key);
    put_u32(b, location);
  }
  b.resize(b.size() + 24, 0);
  ASSERT_EQ(b.size(), 68u);
  const Value loaded = load(b);
  const Value bounds = loaded["key_bounds"];
  EXPECT_EQ(struct_names_count(bounds), 4);
  EXPECT_EQ(struct_get(loaded["key_locations"], "2"), Value(4));
  EXPECT_EQ(struct_get(bounds, "1"), Value(20));
  EXPECT_EQ(struct_get(bounds, "2"), Value(8));
  EXPECT_EQ(struct_get(bounds, "3"), Value(20));
  EXPECT_EQ(struct_get(bounds, "4"), Value(68));  // the whole input, not the 24 data bytes
  keybuffer_cleanup(loaded);
}

TEST_F(Keybuffers, ReadingOnAfterTheDigestGivesZero) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  const Value loaded = keybuffer_load_from_buffer(own(keybuffer_save_to_buffer(kb)));
  ASSERT_TRUE(keybuffer_is_valid(loaded));
  // The check key stays selected, bounded by the whole input: past the data every read gives 0,
  // never the default.
  EXPECT_EQ(loaded["current_bound"], Value(65));
  // The digest check leaves the position at 45, the end of the data but below the bound of 65. The
  // bound test therefore does not yield the default, and even the string types come back as the
  // number 0.
  const double types[] = {buffer_string, buffer_text, buffer_u32, buffer_u8, buffer_f64};
  for (double type : types) {
    const Value v = keybuffer_read(loaded, type, "default");
    EXPECT_TRUE(v.is_numeric()) << type;
    EXPECT_EQ(v, Value(0)) << type;
  }
  EXPECT_EQ(buffer_tell(loaded["data"].number()), 45);
  // A user key's entry still ends at the next entry.
  ASSERT_TRUE(keybuffer_go_to_key(loaded, 7));
  EXPECT_EQ(keybuffer_read(loaded, buffer_u32), Value::int64(1));
  // Key 7's bound is 8, where the check entry starts. One 32-bit read after the key number ends
  // exactly there, so the next read gives the default.
  EXPECT_EQ(keybuffer_read(loaded, buffer_u32, "default"), Value("default"));
  keybuffer_cleanup(loaded);
}

TEST_F(Keybuffers, MissingKeysAndUndefinedContainers) {
  const Value kb = writer();
  keybuffer_write_key_single(kb, 7, buffer_u32, 1);
  const Value loaded = keybuffer_load_from_buffer(own(keybuffer_save_to_buffer(kb)));
  ASSERT_TRUE(keybuffer_go_to_key(loaded, 7));
  const double pos = buffer_tell(loaded["data"].number());
  // Neither 8 nor 1.5 has a row, so the jump fails before anything moves, and the earlier
  // selection of key 7 stays usable.
  EXPECT_FALSE(keybuffer_go_to_key(loaded, 8));
  EXPECT_FALSE(keybuffer_go_to_key(loaded, 1.5));
  EXPECT_EQ(loaded["current_key"], Value("7"));
  EXPECT_EQ(buffer_tell(loaded["data"].number()), pos);
  EXPECT_EQ(keybuffer_read_key_single(loaded, 8, buffer_u32, "none"), Value("none"));
  EXPECT_EQ(keybuffer_read(undefined, buffer_u32, 3), Value(3));
  EXPECT_FALSE(keybuffer_is_valid(writer()));
  keybuffer_cleanup(loaded);
}

TEST_F(Keybuffers, MisuseIsFatal) {
  {
    const Value kb = writer();
    keybuffer_write_key(kb, 1);
    expect_fatal([&] { keybuffer_write_key(kb, 1); },
                 "Cannot register the same key in a keybuffer twice.");
    keybuffer_cleanup(kb);
  }
  {
    const Value kb = writer();
    expect_fatal([&] { keybuffer_write(kb, buffer_u8, 1); },
                 "Cannot write to a keybuffer until a key has been written into it using "
                 "keybuffer_write_key");
    expect_fatal([&] { keybuffer_go_to_key(kb, 1); },
                 "Cannot jump to a key on a keybuffer that is being written.");
    expect_fatal([&] { keybuffer_read(kb, buffer_u8); },
                 "Cannot read from a keybuffer that is being written.");
    // Writing the reserved check key is accepted at first. The clash appears when saving adds the
    // check entry itself, so the fatal error comes from the save.
    keybuffer_write_key(kb, KEYBUFFER_HASH_KEY);
    expect_fatal([&] { keybuffer_save_to_buffer(kb); },
                 "Cannot register the same key in a keybuffer twice.");
    keybuffer_cleanup(kb);
  }
  {
    const Value loaded = keybuffer_load_from_buffer(own(keybuffer_save_to_buffer(writer())));
    expect_fatal([&] { keybuffer_write_key(loaded, 3); }, "Cannot write in a loaded keybuffer.");
    expect_fatal([&] { keybuffer_save_to_buffer(loaded); }, "Cannot write in a loaded keybuffer.");
    keybuffer_cleanup(loaded);
  }
  {
    // A table that disagrees with the registered keys.
    const Value kb = writer();
    keybuffer_write_key(kb, 1);
    // Adds a row behind the container's back. Key 1, the extra 99 and the check key make three
    // rows, so the table is sized at 4 + 3 * 8 = 28 bytes and the final size does not add up.
    struct_set(kb["key_locations"], "99", 0);
    expect_fatal([&] { keybuffer_save_to_buffer(kb); },
                 "Final buffer is the wrong number of bytes.");
    EXPECT_TRUE(echoed("Created size of table of contents: 28 "));
    keybuffer_cleanup(kb);
  }
  // Keys are stored as unsigned 32-bit numbers; these are the nearest whole numbers outside that
  // range on either side.
  EXPECT_THROW(keybuffer_write_key(writer(), -1), EngineError);
  EXPECT_THROW(keybuffer_write_key(writer(), 4294967296.0), EngineError);
}
