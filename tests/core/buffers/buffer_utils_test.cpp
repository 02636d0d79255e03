#include "src/core/buffers/buffer_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"

using namespace engine;
using namespace skirmada;

namespace {

// Deletes a buffer at the end of a test.
struct Owned {
  double id;
  explicit Owned(double b) : id(b) {}
  ~Owned() { buffer_delete(id); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  operator double() const { return id; }
};

}  // namespace

TEST(BufferToText, ReadsEverythingAndKeepsThePosition) {
  Owned b(buffer_create(16, buffer_grow, 1));
  buffer_write(b, buffer_text, Value("hello, world"));
  buffer_seek(b, buffer_seek_start, 5);
  // A grow buffer keeps its zero tail; the text stops at the first zero byte.
  EXPECT_EQ(buffer_to_text(b.id), "hello, world");
  EXPECT_EQ(buffer_tell(b), 5);
}

TEST(BufferToText, EmptyAndMissingBuffersGiveEmptyText) {
  Owned empty(string_to_buffer(""));
  EXPECT_EQ(buffer_get_size(empty), 0);
  EXPECT_EQ(buffer_to_text(empty.id), "");
  double gone = buffer_create(4, buffer_fixed, 1);
  buffer_delete(gone);
  EXPECT_EQ(buffer_to_text(gone), "");
}

TEST(StringToBuffer, HoldsTheUtf8BytesExactly) {
  Owned b(string_to_buffer("\xC3\xA9"));  // one two-byte character
  EXPECT_EQ(buffer_get_size(b), 2);
  EXPECT_EQ(buffer_tell(b), 0);
  EXPECT_EQ(buffer_get_type(b), buffer_fixed);
  EXPECT_EQ(buffer_get_alignment(b), 1);
  EXPECT_EQ(buffer_to_text(b.id), "\xC3\xA9");
  // A digest over the whole buffer is the digest of the text's bytes.
  Owned t(string_to_buffer("The quick brown fox"));
  EXPECT_EQ(buffer_md5(t, 0, buffer_get_size(t)), md5_string_utf8("The quick brown fox"));
}

TEST(BufferDuplicate, CopiesBytesAsAFixedBufferAtPositionZero) {
  Owned src(buffer_create(4, buffer_grow, 4));
  for (int i = 0; i < 10; ++i) buffer_write(src, buffer_u8, Value(i * 3));
  buffer_seek(src, buffer_seek_start, 7);
  Owned copy(buffer_duplicate(src.id));
  EXPECT_EQ(buffer_tell(src), 7);
  EXPECT_EQ(buffer_tell(copy), 0);
  EXPECT_EQ(buffer_get_type(copy), buffer_fixed);
  EXPECT_EQ(buffer_get_alignment(copy), 1);
  ASSERT_EQ(buffer_get_size(copy), buffer_get_size(src));
  EXPECT_EQ(*buffer_data(copy), *buffer_data(src));
  // The copy is independent of its source.
  buffer_poke(copy, 0, buffer_u8, Value(99));
  EXPECT_EQ(buffer_peek(src, 0, buffer_u8), Value(0));
}

TEST(BufferDuplicate, MissingSourceIsFatal) {
  double gone = buffer_create(4, buffer_fixed, 1);
  buffer_delete(gone);
  try {
    buffer_duplicate(gone);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "Attempted to duplicate a buffer that doesn't exist.");
  }
}

TEST(BufferCreateRandom, FillsEveryByteFromTheEngineGenerator) {
  Owned none(buffer_create_random(0));
  EXPECT_EQ(buffer_get_size(none), 0);

  random_set_seed(12345);
  Owned a(buffer_create_random(4096));
  EXPECT_EQ(buffer_get_size(a), 4096);
  EXPECT_EQ(buffer_tell(a), 0);
  // Every value from 0 to 255 turns up in 4096 uniform draws, 255 included.
  bool seen[256] = {};
  for (uint8_t byte : *buffer_data(a)) seen[byte] = true;
  for (int v = 0; v < 256; ++v) EXPECT_TRUE(seen[v]) << v;
  // The same seed gives the same bytes.
  random_set_seed(12345);
  Owned b(buffer_create_random(4096));
  EXPECT_EQ(*buffer_data(a), *buffer_data(b));
}
