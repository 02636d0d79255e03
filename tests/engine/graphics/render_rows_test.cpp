// The quick rows against the one-pixel-at-a-time ones. The blenders: random texels and pixels
// (clear and opaque texels among them, in runs and alone), rows of every length up to a few
// vectors (so that each ends part-way through one), read forwards and mirrored, untinted with
// both alpha factors and tinted and faded. The linear stretch: random texels at every weight
// down, mixed across by taps that grow, shrink and hold at the ends, at every weight across. The
// span of a row's texels that are not clear: clear texels (their colours not black) at either
// end or both, or all of the row, across the ends of vectors.

#include "engine/graphics/render_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace engine::detail;

namespace {

// Texels whose alphas are clear, opaque or between, in runs of a few, so that whole vectors of
// each kind come up as well as mixed ones.
std::vector<uint32_t> texels(std::mt19937& rng, int n) {
  std::vector<uint32_t> out(static_cast<size_t>(n));
  uint32_t kind = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 4 == 0 || rng() % 3 == 0) kind = rng() % 4;
    const uint32_t rgb = rng() & 0x00FFFFFFu;
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() & 255u;
    out[static_cast<size_t>(i)] = (a << 24) | rgb;
  }
  return out;
}

TEST(QuickBlenders, GiveTheOneByOnePixels) {
  std::mt19937 rng(7);
  struct Tint {
    uint32_t r, g, b, a;
  };
  const Tint tints[] = {{255, 255, 255, 200}, {66, 7, 0, 102}, {200, 150, 90, 153},
                        {255, 255, 255, 255}, {0, 0, 0, 0},    {255, 0, 128, 255}};
  for (int n = 0; n <= 37; ++n) {
    for (int round = 0; round < 6; ++round) {
      const std::vector<uint32_t> src = texels(rng, n + 1);
      std::vector<uint32_t> under(static_cast<size_t>(n) + 1);
      for (uint32_t& p : under) p = static_cast<uint32_t>(rng());
      for (const bool reversed : {false, true}) {
        // Mirrored, texel i is src[-i]: the row starts at its far end.
        const uint32_t* from = reversed ? src.data() + n : src.data();
        for (const uint32_t factor : {255u, 256u}) {
          std::vector<uint32_t> quick = under, slow = under;
          blend_row_plain(quick.data(), from, n, factor, reversed);
          blend_row_plain_one_by_one(slow.data(), from, n, factor, reversed);
          ASSERT_EQ(quick, slow) << "plain, n " << n << ", factor " << factor << ", reversed "
                                 << reversed;
        }
        for (const Tint& t : tints) {
          std::vector<uint32_t> quick = under, slow = under;
          blend_row_tinted(quick.data(), from, n, t.r, t.g, t.b, t.a, reversed);
          blend_row_tinted_one_by_one(slow.data(), from, n, t.r, t.g, t.b, t.a, reversed);
          ASSERT_EQ(quick, slow) << "tinted " << t.r << "," << t.g << "," << t.b << "," << t.a
                                 << ", n " << n << ", reversed " << reversed;
        }
      }
    }
  }
}

TEST(InkedSpan, SkipsTheClearTexelsAtEachEnd) {
  std::mt19937 rng(5);
  for (int n = 0; n <= 37; ++n) {
    for (int left = 0; left <= n; ++left) {
      for (int right = 0; left + right <= n; right += 3) {
        std::vector<uint32_t> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
          const bool clear = i < left || i >= n - right || rng() % 4 == 0;
          row[static_cast<size_t>(i)] =
              (static_cast<uint32_t>(rng()) & 0x00FFFFFFu) | (clear ? 0u : 0x01000000u);
        }
        int want_l = 0, want_r = n;
        while (want_l < want_r && (row[static_cast<size_t>(want_l)] >> 24) == 0) ++want_l;
        while (want_r > want_l && (row[static_cast<size_t>(want_r - 1)] >> 24) == 0) --want_r;
        int l = 0, r = n;
        inked_span(row.data(), l, r);
        ASSERT_EQ(r - l == 0 ? 0 : l, want_r - want_l == 0 ? 0 : want_l)
            << "n " << n << ", left " << left << ", right " << right;
        ASSERT_EQ(r - l, want_r - want_l) << "n " << n << ", left " << left << ", right " << right;
      }
    }
  }
}

// Texels clear but coloured count as filled; a single channel set is enough.
TEST(FilledSpan, SkipsTheTransparentBlackTexelsAtEachEnd) {
  std::mt19937 rng(7);
  for (int n = 0; n <= 37; ++n) {
    for (int left = 0; left <= n; ++left) {
      for (int right = 0; left + right <= n; right += 3) {
        std::vector<uint32_t> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
          const bool zero = i < left || i >= n - right || rng() % 4 == 0;
          row[static_cast<size_t>(i)] = zero ? 0u : 1u << (rng() % 32);
        }
        int want_l = 0, want_r = n;
        while (want_l < want_r && row[static_cast<size_t>(want_l)] == 0) ++want_l;
        while (want_r > want_l && row[static_cast<size_t>(want_r - 1)] == 0) --want_r;
        int l = 0, r = n;
        filled_span(row.data(), l, r);
        ASSERT_EQ(r - l == 0 ? 0 : l, want_r - want_l == 0 ? 0 : want_l)
            << "n " << n << ", left " << left << ", right " << right;
        ASSERT_EQ(r - l, want_r - want_l) << "n " << n << ", left " << left << ", right " << right;
      }
    }
  }
}

TEST(QuickStretch, GivesTheOneByOnePixels) {
  std::mt19937 rng(11);
  for (int n = 1; n <= 37; ++n) {
    std::vector<uint32_t> top(static_cast<size_t>(n)), bottom(static_cast<size_t>(n));
    for (size_t i = 0; i < top.size(); ++i) {
      // Whole channels now and then, where a product could overflow its lane.
      top[i] = i % 3 == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
      bottom[i] = i % 5 == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
    }
    for (uint32_t fy = 0; fy < 128; ++fy) {
      std::vector<uint64_t> quick(top.size()), slow(top.size());
      stretch_down(top.data(), bottom.data(), n, fy, quick.data());
      stretch_down_one_by_one(top.data(), bottom.data(), n, fy, slow.data());
      ASSERT_EQ(quick, slow) << "down, n " << n << ", fy " << fy;
    }
    std::vector<uint64_t> mixed(top.size());
    stretch_down_one_by_one(top.data(), bottom.data(), n, static_cast<uint32_t>(n % 128),
                            mixed.data());
    // Taps over the n texels, as many pixels as texels, fewer and more; every weight comes up.
    for (const int pixels : {n, std::max(1, n / 3), 3 * n + 2}) {
      std::vector<StretchTap> taps(static_cast<size_t>(pixels));
      for (int x = 0; x < pixels; ++x) {
        const int lo = x * n / pixels, hi = std::min(lo + 1, n - 1);
        taps[static_cast<size_t>(x)] =
            StretchTap{lo, hi, hi == lo ? 0 : static_cast<int>((x * 37 + n) % 128)};
      }
      std::vector<uint32_t> quick(static_cast<size_t>(pixels)), slow(quick.size());
      stretch_across(mixed.data(), taps.data(), pixels, quick.data());
      stretch_across_one_by_one(mixed.data(), taps.data(), pixels, slow.data());
      ASSERT_EQ(quick, slow) << "across, n " << n << ", pixels " << pixels;
    }
  }
}

}  // namespace
