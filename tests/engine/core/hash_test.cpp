#include "engine/core/hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Digests {
  std::string input;
  const char* md5;
  const char* sha1;
};

}  // namespace

TEST(Hash, KnownDigests) {
  // Published vectors, and lengths either side of the one- and two-block padding boundaries.
  const std::vector<Digests> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "8215ef0796a20bcaaae116d3876c664a", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65",
       "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218",
       "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5",
       "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367",
       "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613",
       "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537",
       "f34c1488385346a55709ba056ddd08280dd4c6d6"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
       "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const Digests& c : cases) {
    SCOPED_TRACE(c.input.size());
    EXPECT_EQ(md5_string_utf8(c.input), c.md5);
    EXPECT_EQ(sha1_string_utf8(c.input), c.sha1);
    EXPECT_EQ(md5_bytes(text_bytes(c.input)), c.md5);
    EXPECT_EQ(sha1_bytes(text_bytes(c.input)), c.sha1);
  }
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(md5_bytes(all), "e2c865db4162bed963bfaa9ef6ac18f0");
}

TEST(Hash, UnicodeDigestsUseSixteenBitUnits) {
  EXPECT_EQ(text_unicode_units("ab"), (std::vector<uint8_t>{'a', 0, 'b', 0}));
  // U+20AC is one unit; U+1F600 is its low 16 bits, then the code point shifted right by 16
  // (not a surrogate pair).
  EXPECT_EQ(text_unicode_units("\xe2\x82\xac\xf0\x9f\x98\x80"),
            (std::vector<uint8_t>{0xac, 0x20, 0x00, 0xf6, 0x01, 0x00}));
  // A byte that starts no valid sequence stands for itself.
  EXPECT_EQ(text_unicode_units("\xff"
                               "a"),
            (std::vector<uint8_t>{0xff, 0, 'a', 0}));
  EXPECT_EQ(text_unicode_units("\xc3"), (std::vector<uint8_t>{0xc3, 0}));

  EXPECT_EQ(md5_string_unicode("abc"), "ce1473cf80c6b3fda8e3dfc006adc315");
  EXPECT_EQ(sha1_string_unicode("abc"), "9f04f41a848514162050e3d68c1a7abb441dc2b5");
  const char* mixed = "h\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  EXPECT_EQ(md5_string_unicode(mixed), "b18d3fc5e89487ddeb9b65e7172adb06");
  EXPECT_EQ(sha1_string_unicode(mixed), "22ed3d2130e21ce3c747ea6df089444c6a6c6bd3");
  EXPECT_EQ(md5_string_utf8(mixed), "d0c8028dc1ea664817dc280ffbd0780a");
  EXPECT_EQ(md5_string_unicode(""), "d41d8cd98f00b204e9800998ecf8427e");
  // Values other than strings are digested in their text form.
  EXPECT_EQ(md5_string_utf8(Value(12)), md5_string_utf8("12"));
}

TEST(Hash, Base64FollowsTheStandard) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(base64_encode(plain), encoded);
    EXPECT_EQ(base64_decode(encoded), plain);
    EXPECT_EQ(base64_decoded_size(encoded), plain.size());
  }
  std::vector<uint8_t> high = {0xfb, 0xff, 0xbf};
  EXPECT_EQ(base64_encode_bytes(high), "+/+/");
  EXPECT_EQ(base64_decode_bytes("+/+/"), high);
  // Decoding stops at the first "=" or character outside the alphabet.
  EXPECT_EQ(base64_decode("Zm9v=YmFy"), "foo");
  EXPECT_EQ(base64_decode("Zm9v YmFy"), "foo");
  EXPECT_EQ(base64_decode("Zm9vYmFy\n"), "foobar");
  EXPECT_EQ(base64_decode("Zm9vY"), "foo");  // a lone final character carries no whole byte
  EXPECT_EQ(base64_decoded_size("Zm9vY"), 3u);
  EXPECT_EQ(base64_decode("-_"), "");
}

TEST(Hash, Crc32) {
  EXPECT_EQ(crc32_bytes(text_bytes("123456789")), 0xcbf43926u);
  EXPECT_EQ(crc32_bytes({}), 0u);
}

TEST(Hash, ZlibRoundTripAndGuards) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i % 13) + "\n";
  std::vector<uint8_t> z = zlib_compress(text_bytes(text));
  ASSERT_GE(z.size(), 6u);
  EXPECT_EQ((z[0] << 8 | z[1]) % 31, 0);  // a valid zlib header
  EXPECT_LT(z.size(), text.size() / 10);
  auto back = zlib_decompress(z);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(std::string(back->begin(), back->end()), text);

  // Exactly at the limit is fine; one byte over is refused.
  EXPECT_TRUE(zlib_decompress(z, text.size()).has_value());
  EXPECT_FALSE(zlib_decompress(z, text.size() - 1).has_value());

  // A small stream that inflates hugely is stopped at the limit.
  std::vector<uint8_t> zeros(8 << 20);
  std::vector<uint8_t> bomb = zlib_compress(zeros);
  EXPECT_LT(bomb.size(), 20000u);
  EXPECT_FALSE(zlib_decompress(bomb, 1 << 20).has_value());

  auto empty = zlib_decompress(zlib_compress({}));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  // Raw deflate without the zlib wrapper is not accepted.
  std::vector<uint8_t> raw(z.begin() + 2, z.end());
  EXPECT_FALSE(zlib_decompress(raw).has_value());
  EXPECT_FALSE(zlib_decompress({}).has_value());
}
