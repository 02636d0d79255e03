/*
 * Measures UTF-8 text and draws it as textured quads, with glyph images from SDL_ttf. A call takes
 * the current font, or a built-in one when none is set, has the text decoded and split into lines,
 * and adds up per-glyph advances with kerning; drawing then renders glyphs not yet on a page and
 * submits one batch of geometry per page. Measuring and drawing share the same layout and advance
 * code, so their widths agree. Fonts, the current font and the alignment live in one program-wide
 * record. A draw must check the font's pages for lost textures before it builds quads, because
 * that check discards page indexes.
 */
#include "engine/graphics/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"

namespace engine {

namespace {

// Pixels are points times 96 / 72: a font of size 18 has 24 pixels to the em.
constexpr unsigned kDpi = 96;
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kPtSansNarrowBold = "/usr/share/fonts/truetype/paratype/PTN77F.ttf";
const char* const kPtSansNarrow = "/usr/share/fonts/truetype/paratype/PTN57F.ttf";
const char* const kNotoCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
const char* const kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The game's font files and the installed fonts that stand for them, best first. Maiden Orange
// (a narrow, heavy display face) has no packaged copy: the narrow bold PT Sans is nearest.
struct FontFile {
  // Written in lower case, because font_resolve lowers the asked name before it compares.
  const char* requested;
  const char* file;
  // The index of the face inside the file: a .ttc collection holds several, a .ttf here uses 0.
  int face;
};
// A name may have several rows, and the first whose file is installed wins, so the order of rows
// is the order of preference.
const FontFile kFontTable[] = {
    {"maidenorange-regular.ttf", kPtSansNarrowBold, 0},
    {"maidenorange-regular.ttf", kDejaVuBold, 0},
    {"maiden-orange-regular-credits.ttf", kPtSansNarrowBold, 0},
    {"ptsansnarrow-bold.ttf", kPtSansNarrowBold, 0},
    {"pt-sans-narrow-bold-credits.ttf", kPtSansNarrowBold, 0},
    {"ptsansnarrow-regular.ttf", kPtSansNarrow, 0},
    {"notosansjp-semibold.ttf", kNotoCjkBold, 0},
    {"notosanskr-semibold.ttf", kNotoCjkBold, 1},
    {"notosanssc-semibold.ttf", kNotoCjkBold, 2},
    {"notosanstc-semibold.ttf", kNotoCjkBold, 3},
    {"noto-sans-jp-semibold-credits.ttf", kNotoCjkBold, 0},
    {"noto-sans-kr-semibold-credits.ttf", kNotoCjkBold, 1},
    {"noto-sans-sc-semibold-credits.ttf", kNotoCjkBold, 2},
    {"notosansjp-regular.ttf", kNotoCjk, 0},
    {"notosanskr-regular.ttf", kNotoCjk, 1},
    {"notosanssc-regular.ttf", kNotoCjk, 2},
    {"notosanstc-regular.ttf", kNotoCjk, 3},
};

// Faces that glyphs a font lacks come from, in order.
const FontFile kFallbacks[] = {
    {"", kDejaVu, 0},
    {"", kNotoCjk, 0},
};

bool file_there(const std::string& p) {
  std::error_code ec;
  // The error_code overload reports a bad or unreadable path as false instead of throwing.
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ttf_init() {
  if (!TTF_WasInit()) TTF_Init();
}

// Filled in two steps: glyph_metrics sets face and advance, which is enough for measuring, and
// glyph_rendered adds the place on a page when the glyph is first drawn.
struct Glyph {
  // Rendering was tried, not that it worked: true with page -1 means there is nothing to draw, and
  // no new try is made until the pages are lost.
  bool rendered = false;
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;  // on the page
  int face = 0;                    // 0: the font itself, k: fallback k - 1
  // In pixels, without kerning, which depends on the character before.
  int advance = 0;
};

// A glyph page: glyphs packed in rows, uploaded one by one (no copy stays on the CPU).
struct Page {
  std::unique_ptr<Texture> tex;
  uint64_t losses = 0;  // the texture's losses when its first glyph went up
  // The next free spot and the height of the tallest glyph in the current row. Starting at 1 and
  // stepping one pixel past each glyph leaves a gap, so smooth filtering does not pick up a
  // neighbour.
  int x = 1, y = 1, row = 0;
};

// One opened font with its glyph caches. It owns its TTF_Font handles and closes them when
// destroyed, so it cannot be copied: two copies would close the same handles twice.
struct FontRec {
  std::string name;  // the asset's name
  std::string requested;
  std::string file;
  int face = 0;
  double size = 12;
  bool bold = false, italic = false;
  bool sdf = false;
  bool outline = false;
  // In pixels; 0 while the outline effect is off.
  int outline_dist = 0;
  double outline_colour = 0;
  double outline_alpha = 1;
  int page_size = 2048;
  std::vector<TTF_Font*> faces;  // the font, then the fallbacks (nullptr: not there)
  // Indexed like faces. These are separate handles because the outline is a setting of the handle
  // and would otherwise change the fill glyphs too.
  std::vector<TTF_Font*> outline_faces;
  // Keyed by code point. Callers hold references to entries while others are inserted, which
  // unordered_map allows: rehashing does not move its elements.
  std::unordered_map<uint32_t, Glyph> fill, outline_glyphs;
  std::vector<Page> pages;
  // The main face's line height in pixels, used when no separation is given.
  int height = 0;
  FontRec() = default;
  FontRec(const FontRec&) = delete;
  FontRec& operator=(const FontRec&) = delete;
  ~FontRec() {
    for (TTF_Font* f : faces) {
      if (f) TTF_CloseFont(f);
    }
    for (TTF_Font* f : outline_faces) {
      if (f) TTF_CloseFont(f);
    }
  }
};

// Added fonts are keyed by asset index. The built-in font is kept outside that map, so no font
// value refers to it and font_delete cannot reach it.
struct Fonts {
  std::map<int64_t, std::unique_ptr<FontRec>> live;
  int64_t counter = 0;
  // -1 matches no live font, which makes draw_font turn to the built-in one.
  Value current = Value(-1);
  double halign = 0, valign = 0;
  std::unique_ptr<FontRec> builtin;
};

Fonts& fs() {
  // It is never destroyed, so static destruction at exit closes no fonts after SDL_ttf may have
  // shut down.
  static Fonts* f = new Fonts();  // lives as long as the program
  return *f;
}

TTF_Font* open_face(const std::string& file, int face, double size) {
  // Sizes are rounded to whole points and are at least 1: 11.5 opens at 12 and 0.2 at 1.
  // FontRec::size keeps the number asked for.
  int pt = std::max(1, static_cast<int>(std::lround(size)));
  return TTF_OpenFontIndexDPI(file.c_str(), pt, face, kDpi, kDpi);
}

// Gives nullptr when no file stands for the name or the file does not open as a font. Only the
// main face is opened here; the fallbacks wait until a character needs them.
std::unique_ptr<FontRec> open_font(const std::string& requested, double size, bool bold,
                                   bool italic) {
  ttf_init();
  int face = 0;
  std::string file = detail::font_resolve(requested, bold, &face);
  if (file.empty()) return nullptr;
  TTF_Font* main = open_face(file, face, size);
  if (!main) return nullptr;
  auto f = std::make_unique<FontRec>();
  f->requested = requested;
  f->file = file;
  f->face = face;
  f->size = size;
  f->bold = bold;
  f->italic = italic;
  // The bold style thickens the strokes artificially, so it is left out when the path already says
  // "Bold": DejaVuSans.ttf gets it, DejaVuSans-Bold.ttf does not.
  int style = (bold && file.find("Bold") == std::string::npos ? TTF_STYLE_BOLD : 0) |
              (italic ? TTF_STYLE_ITALIC : 0);
  TTF_SetFontStyle(main, style);
  TTF_SetFontHinting(main, TTF_HINTING_LIGHT);
  f->faces.push_back(main);
  // One empty slot per fallback, so that slot k always belongs to kFallbacks[k - 1].
  f->faces.resize(1 + std::size(kFallbacks), nullptr);
  f->height = TTF_FontHeight(main);
  f->page_size = std::clamp(static_cast<int>(font_texture_page_size), 256, 4096);
  return f;
}

// Opens fallback k on first use. Face 0 is open for as long as the record lives; a fallback can be
// nullptr, so callers must test it.
TTF_Font* face_at(FontRec& f, int k) {
  if (k == 0) return f.faces[0];
  if (!f.faces[static_cast<size_t>(k)]) {
    const FontFile& fb = kFallbacks[k - 1];
    if (file_there(fb.file)) {
      f.faces[static_cast<size_t>(k)] = open_face(fb.file, fb.face, f.size);
    }
  }
  return f.faces[static_cast<size_t>(k)];
}

TTF_Font* outline_face_at(FontRec& f, int k) {
  // The sizes differ before the first outline and after font_enable_effects has cleared the list;
  // this makes the slots parallel to faces again.
  if (f.outline_faces.size() != f.faces.size()) {
    for (TTF_Font* o : f.outline_faces) {
      if (o) TTF_CloseFont(o);
    }
    f.outline_faces.assign(f.faces.size(), nullptr);
  }
  if (!f.outline_faces[static_cast<size_t>(k)]) {
    // The same file and face are opened a second time, so the outline setting stays off the handle
    // used for fills.
    std::string file = k == 0 ? f.file : kFallbacks[k - 1].file;
    int face = k == 0 ? f.face : kFallbacks[k - 1].face;
    TTF_Font* o = open_face(file, face, f.size);
    if (o) {
      TTF_SetFontStyle(o, TTF_GetFontStyle(f.faces[0]));
      TTF_SetFontOutline(o, f.outline_dist);
    }
    f.outline_faces[static_cast<size_t>(k)] = o;
  }
  return f.outline_faces[static_cast<size_t>(k)];
}

// The glyph's face and advance (without rendering it).
Glyph& glyph_metrics(FontRec& f, uint32_t cp) {
  auto it = f.fill.find(cp);
  if (it != f.fill.end()) return it->second;
  Glyph g;
  int faces = static_cast<int>(f.faces.size());
  // Stays 0 when no face has the character, so the font itself then supplies whatever it shows for
  // a missing glyph.
  g.face = 0;
  for (int k = 0; k < faces; ++k) {
    TTF_Font* t = face_at(f, k);
    if (t && TTF_GlyphIsProvided32(t, cp)) {
      g.face = k;
      break;
    }
  }
  int minx, maxx, miny, maxy, adv = 0;
  // When the metrics cannot be read the advance stays 0, and the character takes no room.
  if (TTF_GlyphMetrics32(face_at(f, g.face), cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
    g.advance = adv;
  }
  return f.fill.emplace(cp, g).first->second;
}

// With a limit of 2048 the pages of a font are 256, 512, 1024, 2048 and then 2048 again, unless a
// large glyph needs a bigger one sooner.
constexpr int kFirstPageSize = 256;

// Puts a rendered glyph on a page; false when it cannot be placed. Pages start small and each
// new one is twice the size of the last, up to the font's page size, so that a font holds about
// as much texture as its glyphs take.
bool place(FontRec& f, SDL_Surface* img, Glyph& g) {
  int w = img->w, h = img->h;
  // The 2 is the one-pixel border on both sides: a page of 2048 takes glyphs up to 2046 pixels
  // wide or high.
  if (w + 2 > f.page_size || h + 2 > f.page_size) return false;
  // Only the newest page takes glyphs; space left on earlier ones is not searched.
  Page* p = f.pages.empty() ? nullptr : &f.pages.back();
  // The row is full, so the next starts under its tallest glyph. On a 256-pixel page with x = 240,
  // a glyph 20 wide would need 261; with y = 1 and row = 18 it goes to x = 1, y = 20.
  if (p && p->x + w + 1 > p->tex->width()) {
    p->x = 1;
    p->y += p->row + 1;
    p->row = 0;
  }
  if (!p || p->y + h + 1 > p->tex->height()) {
    // Doubled until the glyph fits, then cut to the limit: a first glyph 300 wide gets a page of
    // 512. The cut cannot make the page too small, as the glyph was checked against the limit
    // above.
    int size = p ? p->tex->width() * 2 : kFirstPageSize;
    while (size < std::max(w, h) + 2) size *= 2;
    size = std::min(size, f.page_size);
    f.pages.emplace_back();
    p = &f.pages.back();
    p->tex = std::make_unique<Texture>(size, size, Texture::Kind::Page);
    if (!p->tex->sdl()) return false;
    // check_pages compares this with the later count to tell whether the texture has lost its
    // pixels since.
    p->losses = p->tex->losses();
  }
  // Pages hold white glyphs: colour comes from the vertices.
  for (int y = 0; y < h; ++y) {
    // Needs ARGB8888 pixels, with alpha in the top byte. Rows are stepped by pitch, since a
    // surface may pad them.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(img->pixels) + y * img->pitch);
    for (int x = 0; x < w; ++x) row[x] = (row[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
  // On failure the cursor has not moved yet, so the next glyph reuses this spot.
  if (!p->tex->upload(p->x, p->y, img)) return false;
  g.page = static_cast<int>(f.pages.size()) - 1;
  g.x = p->x;
  g.y = p->y;
  g.w = w;
  g.h = h;
  p->x += w + 1;
  p->row = std::max(p->row, h);
  return true;
}

// Forgets the font's pages when any of them lost its pixels (a device loss or a new renderer):
// the glyphs are rendered again as they are drawn.
void check_pages(FontRec& f) {
  bool lost = false;
  // Each page is compared with its own recorded count, since pages are created at different times.
  for (const Page& p : f.pages) lost = lost || p.tex->losses() != p.losses;
  if (!lost) return;
  // All pages go together, because a glyph names its page by index and removing one would shift
  // the others. Faces and advances do not depend on textures, so they stay.
  f.pages.clear();
  for (auto* glyphs : {&f.fill, &f.outline_glyphs}) {
    for (auto& [cp, g] : *glyphs) {
      g.rendered = false;
      g.page = -1;
    }
  }
}

// Returns nullptr for a glyph with no image (a space, a tab, a failed rendering); the caller still
// moves the pen by its advance.
Glyph* glyph_rendered(FontRec& f, uint32_t cp, bool outline) {
  Glyph& m = glyph_metrics(f, cp);
  // The outline has its own entry and place, but takes face and advance from the fill entry, so
  // both passes line up.
  Glyph& g = outline ? f.outline_glyphs[cp] : m;
  if (g.rendered) return g.page >= 0 ? &g : nullptr;
  // Set before the work, so that a failure below is remembered and not repeated at every draw.
  g.rendered = true;
  g.face = m.face;
  g.advance = m.advance;
  TTF_Font* t = outline ? outline_face_at(f, m.face) : face_at(f, m.face);
  if (!t || cp == ' ' || cp == '\t') return nullptr;
  SDL_Surface* img = TTF_RenderGlyph32_Blended(t, cp, SDL_Color{255, 255, 255, 255});
  if (!img) return nullptr;
  SDL_Surface* argb = img;
  // place edits the pixels as 32-bit ARGB, so other formats are converted first. Whichever surface
  // is left is freed after the upload.
  if (img->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    if (!argb) return nullptr;
  }
  bool ok = place(f, argb, g);
  SDL_FreeSurface(argb);
  if (!ok) g.page = -1;
  return g.page >= 0 ? &g : nullptr;
}

// Accepts a font reference or a plain number holding the index. Gives nullptr for anything else
// and for deleted fonts; the pointer holds only until the font is deleted.
FontRec* font_of(const Value& font) {
  Fonts& s = fs();
  if (font.is_ref() && font.ref_type() == RefType::Font) {
    auto it = s.live.find(font.integer());
    return it == s.live.end() ? nullptr : it->second.get();
  }
  if (font.is_real() || font.is_int32() || font.is_int64()) {
    double d = font.number();
    // Negative and fractional numbers name no font: -1 and 2.5 both give nullptr. NaN also fails
    // here, as it differs from itself.
    if (d < 0 || d != std::floor(d)) return nullptr;
    auto it = s.live.find(static_cast<int64_t>(d));
    return it == s.live.end() ? nullptr : it->second.get();
  }
  return nullptr;
}

FontRec* draw_font() {
  FontRec* f = font_of(fs().current);
  if (f) return f;
  Fonts& s = fs();
  // Opened on first need and then kept. It can still be nullptr when the file is not installed,
  // which is why every user of draw_font tests the result.
  if (!s.builtin) s.builtin = open_font("DejaVuSans.ttf", 12, false, false);
  return s.builtin.get();
}

// --- Layout --------------------------------------------------------------------------------

std::u32string decode(std::string_view s) {
  std::u32string out;
  // Enough room for any input, since each byte gives at most one character.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t n;
    // The top bits of the first byte tell the length, and its low bits start the value. For C3 A9:
    // C3 & 1F = 3, then (3 << 6) | 29 = E9, the letter é.
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c >> 3) == 30) {
      cp = c & 0x07;
      n = 4;
    } else {
      // A continuation byte with no start, or a byte that cannot start a character, becomes one
      // replacement mark.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text gives one mark, and its remaining bytes are
    // dropped.
    if (i + n > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the first byte is skipped, so a good character after a broken one survives: C3 41
      // gives a mark and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The pen's movement for cp after prev, kerning included; prev is 0 at the start of a line.
double advance_of(FontRec& f, char32_t prev, char32_t cp) {
  Glyph& g = glyph_metrics(f, cp);
  double a = g.advance;
  if (prev) {
    Glyph& p = glyph_metrics(f, prev);
    // Kerning pairs exist only within one font, so characters from different faces get none.
    if (p.face == g.face) {
      TTF_Font* t = face_at(f, g.face);
      if (t) a += TTF_GetFontKerningSizeGlyphs32(t, prev, cp);
    }
  }
  return a;
}

double width_of(FontRec& f, const std::u32string& line) {
  double w = 0;
  char32_t prev = 0;
  for (char32_t c : line) {
    w += advance_of(f, prev, c);
    prev = c;
  }
  return w;
}

// width_of(text) for a text whose first `from` characters measure `w` and end in `prev`.
double extend_width(FontRec& f, double w, char32_t prev, const std::u32string& text, size_t from) {
  // Starting from the known width avoids measuring the whole line again for each added word. The
  // kerning between prev and the first new character is counted too.
  for (size_t k = from; k < text.size(); ++k) {
    w += advance_of(f, prev, text[k]);
    prev = text[k];
  }
  return w;
}

// Returns at least one line, even for empty text, and an empty line for each empty paragraph. So
// string_height of an empty string is one line, not 0.
std::vector<std::u32string> layout(FontRec& f, std::string_view text, double wrap) {
  std::u32string all = decode(text);
  std::vector<std::u32string> paragraphs(1);
  for (size_t i = 0; i < all.size(); ++i) {
    char32_t c = all[i];
    if (c == '\r' || c == '\n') {
      // The pair "\r\n" is one break; without this skip it would add an empty line.
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
      paragraphs.emplace_back();
    } else {
      paragraphs.back().push_back(c);
    }
  }
  if (wrap < 0) return paragraphs;
  std::vector<std::u32string> lines;
  for (const std::u32string& para : paragraphs) {
    std::u32string line;
    double line_w = 0;  // width_of(line)
    bool first = true;  // leading spaces count only at the start of a paragraph
    size_t i = 0;
    while (i < para.size()) {
      // Each round takes a run of spaces and the word after it; either may be empty, but not both.
      size_t s = i;
      while (i < para.size() && para[i] == ' ') ++i;
      size_t word_start = i;
      while (i < para.size() && para[i] != ' ') ++i;
      std::u32string spaces = para.substr(s, word_start - s);
      std::u32string word = para.substr(word_start, i - word_start);
      const bool fresh = line.empty() && !first;
      std::u32string candidate = fresh ? word : line + spaces + word;
      // The candidate's width continues the line's, as width_of would add it up again.
      double candidate_w =
          fresh ? width_of(f, word)
                : extend_width(f, line_w, line.empty() ? 0 : line.back(), candidate, line.size());
      // With 10-pixel characters and wrap 60, "ab cd ef" keeps "ab cd" (50), while adding " ef"
      // makes 80, so "ef" starts the next line.
      if (candidate_w <= wrap) {
        line = std::move(candidate);
        line_w = candidate_w;
        first = false;
        continue;
      }
      if (!line.empty()) {
        // The spaces at the break are dropped.
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line.clear();
      }
      first = false;
      // A word too wide for a line of its own breaks between characters.
      while (word.size() > 1 && width_of(f, word) > wrap) {
        // At least one character goes on each line, so the loop ends even when wrap is 0. With
        // 10-pixel characters and wrap 35, a word of 8 is cut into 3, 3 and 2.
        size_t n = 1;
        while (n < word.size() && width_of(f, word.substr(0, n + 1)) <= wrap) ++n;
        lines.push_back(word.substr(0, n));
        word.erase(0, n);
      }
      // The word, or what is left of it, opens the next line, and later words may still join it.
      line = word;
      line_w = width_of(f, line);
    }
    lines.push_back(line);
  }
  return lines;
}

// Every negative value selects the font's height; 0 is kept, which puts all lines at the same
// place.
double line_sep(FontRec& f, double sep) { return sep < 0 ? f.height : sep; }

// The geometry for one page: four vertices and six indices per glyph. One texture per batch means
// one render_geometry call per page.
struct Quads {
  std::vector<RenderVertex> v;
  std::vector<int> idx;
};

// Builds all the quads before submitting any, because rendering a glyph can add pages as it goes.
// Batches are keyed by page index, not by pointer, since a growing page vector moves its elements.
void draw_text_impl(double x, double y, std::string_view text, double sep, double wrap, double xs,
                    double ys, double angle, const double cols[4], double alpha) {
  if (!render_active()) return;
  FontRec* fp = draw_font();
  if (!fp) return;
  FontRec& f = *fp;
  // Must come before any glyph is looked up, or quads would point into pages that have lost their
  // pixels.
  check_pages(f);
  std::vector<std::u32string> lines = layout(f, text, wrap);
  double lh = line_sep(f, sep);
  double block_h = lh * static_cast<double>(lines.size());
  double block_w = 0;
  std::vector<double> widths;
  widths.reserve(lines.size());
  for (const auto& l : lines) {
    widths.push_back(width_of(f, l));
    block_w = std::max(block_w, widths.back());
  }
  Fonts& s = fs();
  // Three lines of 20 pixels start at 0, -30 or -60 for top, middle and bottom. Values other than
  // 1 and 2 act as top.
  double top = s.valign == 1 ? -block_h / 2 : (s.valign == 2 ? -block_h : 0);
  // Degrees to radians. With y growing downwards, positive angles turn anticlockwise: the point
  // (10, 0) turned by 90 lands at (x, y - 10).
  double rad = angle * 3.14159265358979323846 / 180, cs = std::cos(rad), sn = std::sin(rad);
  // Local (block) coordinates to drawing coordinates.
  auto to_draw = [&](double lx, double ly, double& ox, double& oy) {
    // Scaling comes before turning, so xs and ys stretch along the text's own axes.
    double px = lx * xs, py = ly * ys;
    ox = x + px * cs + py * sn;
    oy = y - px * sn + py * cs;
  };
  // The corner colours over the block.
  uint8_t cc[4][4];
  for (int k = 0; k < 4; ++k)
    render_colour_bytes(cols[k], alpha, cc[k][0], cc[k][1], cc[k][2], cc[k][3]);
  // The left end of the widest line, where the colour gradient starts: centred lines of 100 and 40
  // pixels give -50.
  double left_edge = 0;
  for (double w : widths) {
    double l = s.halign == 1 ? -w / 2 : (s.halign == 2 ? -w : 0);
    left_edge = std::min(left_edge, l);
  }
  auto colour_at = [&](double lx, double ly, RenderVertex& v, const uint8_t* tint, double a) {
    // The position across the block from 0 to 1, and t the same downwards. The clamp covers
    // outlines that reach past the block, and the test avoids dividing by zero for empty text.
    double u = block_w > 0 ? std::clamp((lx - left_edge) / block_w, 0.0, 1.0) : 0;
    double t = block_h > 0 ? std::clamp((ly - top) / block_h, 0.0, 1.0) : 0;
    // Mixes along the top and bottom edges, then between them. The bytes are written through &v.r,
    // so r, g and b must stay next to each other, in that order, in RenderVertex.
    for (int ch = 0; ch < 3; ++ch) {
      double topc = cc[0][ch] + (cc[1][ch] - cc[0][ch]) * u;
      double botc = cc[3][ch] + (cc[2][ch] - cc[3][ch]) * u;
      double val = topc + (botc - topc) * t;
      // An outline has one flat colour and ignores the gradient; its alpha still follows the
      // corners.
      if (tint) val = tint[ch];
      (&v.r)[ch] = static_cast<uint8_t>(std::clamp(val, 0.0, 255.0));
    }
    double topa = cc[0][3] + (cc[1][3] - cc[0][3]) * u;
    double bota = cc[3][3] + (cc[2][3] - cc[3][3]) * u;
    // The text's alpha times the outline's: corners of 200 with outline alpha 0.5 give 100.
    v.a = static_cast<uint8_t>(std::clamp((topa + (bota - topa) * t) * a, 0.0, 255.0));
  };
  // Kept apart so that all outlines can be submitted before any fill.
  std::map<int, Quads> outline_quads, fill_quads;
  uint8_t ot[4];
  render_colour_bytes(f.outline_colour, 1, ot[0], ot[1], ot[2], ot[3]);
  // Pass 0 builds outlines and pass 1 fills; without the effect pass 0 is skipped.
  for (int pass = f.outline ? 0 : 1; pass < 2; ++pass) {
    bool outline = pass == 0;
    auto& batches = outline ? outline_quads : fill_quads;
    for (size_t li = 0; li < lines.size(); ++li) {
      double w = widths[li];
      double pen = s.halign == 1 ? -w / 2 : (s.halign == 2 ? -w : 0);
      double ly = top + lh * static_cast<double>(li);
      char32_t prev = 0;
      for (char32_t c : lines[li]) {
        double adv = advance_of(f, prev, c);
        // Gets the kerning back out of the total. It must shift the glyph itself: with -2 the
        // image is drawn at pen - 2, not just followed by a shorter step.
        double kern = adv - glyph_metrics(f, c).advance;
        prev = c;
        Glyph* g = glyph_rendered(f, c, outline);
        if (g) {
          // Taken after glyph_rendered, which may have moved the vector by adding a page.
          Page& page = f.pages[static_cast<size_t>(g->page)];
          // The outlined image is larger by outline_dist on each side, so it starts that much
          // further left and up to stay centred behind the fill.
          double gx = pen + kern - (outline ? f.outline_dist : 0);
          double gy = ly - (outline ? f.outline_dist : 0);
          // Glyphs of a fallback face sit on the font's own baseline.
          if (g->face != 0) {
            TTF_Font* t = face_at(f, g->face);
            // An ascent of 15 against a fallback's 19 lifts the glyph by 4 pixels, so the
            // baselines meet.
            if (t) gy += TTF_FontAscent(f.faces[0]) - TTF_FontAscent(t);
          }
          // Pages are square, so the width serves for both u and v.
          double ps = page.tex->width();
          float u0 = static_cast<float>(g->x / ps), v0 = static_cast<float>(g->y / ps);
          float u1 = static_cast<float>((g->x + g->w) / ps);
          float v1 = static_cast<float>((g->y + g->h) / ps);
          double lx[4] = {gx, gx + g->w, gx + g->w, gx};
          double lyy[4] = {gy, gy, gy + g->h, gy + g->h};
          float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
          Quads& q = batches[g->page];
          auto base = static_cast<int>(q.v.size());
          for (int k = 0; k < 4; ++k) {
            RenderVertex rv;
            double ox, oy;
            to_draw(lx[k], lyy[k], ox, oy);
            rv.x = static_cast<float>(ox);
            rv.y = static_cast<float>(oy);
            rv.u = us[k];
            rv.v = vs[k];
            colour_at(lx[k], lyy[k], rv, outline ? ot : nullptr, outline ? f.outline_alpha : 1.0);
            q.v.push_back(rv);
          }
          // Two triangles sharing the diagonal from top left to bottom right. The second glyph of
          // a batch has base 4 and adds 4, 5, 6 and 4, 6, 7.
          q.idx.insert(q.idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        pen += adv;
      }
    }
  }
  // Outlines go first across all pages, so no outline covers the fill of a neighbouring letter.
  for (auto* batches : {&outline_quads, &fill_quads}) {
    for (auto& [page, q] : *batches) {
      Texture* t = f.pages[static_cast<size_t>(page)].tex.get();
      // Set at each draw, so font_enable_sdf also takes effect on pages that are already filled.
      t->filter = f.sdf ? 1 : -1;
      render_geometry(t, q.v.data(), static_cast<int>(q.v.size()), q.idx.data(),
                      static_cast<int>(q.idx.size()));
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fonts

namespace detail {

// Tries the path as given, then the table by file name without its directory, then the DejaVu
// directory. The table ignores case; the DejaVu lookup keeps it.
std::string font_resolve(const std::string& requested, bool, int* face) {
  // Cleared first, so face is defined on every way out, including failure.
  if (face) *face = 0;
  if (file_there(requested)) return requested;
  std::string base = lower(std::filesystem::path(requested).filename().string());
  for (const FontFile& e : kFontTable) {
    if (base == e.requested && file_there(e.file)) {
      if (face) *face = e.face;
      return e.file;
    }
  }
  // A name of an installed DejaVu file.
  std::string dejavu = std::string("/usr/share/fonts/truetype/dejavu/") +
                       std::filesystem::path(requested).filename().string();
  if (file_there(dejavu)) return dejavu;
  return std::string();
}

// The built-in font stays open and the name counter runs on, so names given before a reset are not
// given again.
void fonts_reset() {
  Fonts& s = fs();
  s.live.clear();
  s.current = Value(-1);
  s.halign = s.valign = 0;
}

}  // namespace detail

Value font_add(StrArg name, double size, bool bold, bool italic, double, double) {
  // Opened before anything is registered, so a failure leaves no asset behind.
  auto f = open_font(std::string(name.view()), size, bold, italic);
  if (!f) return Value(-1);
  Fonts& s = fs();
  // The counter only grows, so a deleted font's name is not reused.
  f->name = "__newfont" + std::to_string(s.counter++);
  int64_t index = asset_register(asset_font, f->name);
  s.live[index] = std::move(f);
  return Value::ref(RefType::Font, index);
}

bool font_exists(const Value& font) { return font_of(font) != nullptr; }

void font_delete(const Value& font) {
  FontRec* f = font_of(font);
  if (!f) return;
  Fonts& s = fs();
  // Compares records, not values, because the same font can be selected by reference or by number.
  // It runs before the erase, while both still lead to the record.
  if (font_of(s.current) == f) s.current = Value(-1);
  for (auto it = s.live.begin(); it != s.live.end(); ++it) {
    if (it->second.get() == f) {
      // Destroys the record, which closes its faces and frees its pages; pointers from font_of are
      // invalid after this.
      s.live.erase(it);
      break;
    }
  }
}

double font_get_size(const Value& font) {
  FontRec* f = font_of(font);
  return f ? f->size : -1;
}

std::string font_get_name(const Value& font) {
  FontRec* f = font_of(font);
  return f ? f->name : std::string("<undefined>");
}

std::string font_get_fontname(const Value& font) {
  FontRec* f = font_of(font);
  return f ? f->file : std::string();
}

bool font_get_bold(const Value& font) {
  FontRec* f = font_of(font);
  // The flag passed to font_add, not a property of the file: a bold file opened without it gives
  // false.
  return f && f->bold;
}

bool font_get_italic(const Value& font) {
  FontRec* f = font_of(font);
  return f && f->italic;
}

void font_enable_sdf(const Value& font, bool enable) {
  FontRec* f = font_of(font);
  if (f) f->sdf = enable;
}

bool font_get_sdf_enabled(const Value& font) {
  FontRec* f = font_of(font);
  return f && f->sdf;
}

void font_enable_effects(const Value& font, bool enable, const Value& params) {
  FontRec* f = font_of(font);
  if (!f) return;
  // These defaults stand when enable is false or params is not a struct, which turns the outline
  // off. They also fill in for fields that are missing or not numbers.
  bool outline = false;
  int dist = 1;
  double colour = 0, alpha = 1;
  if (enable && params.is_struct_value()) {
    outline = static_cast<bool>(params["outlineEnable"]);
    Value d = params["outlineDistance"];
    // Rounded and held to 1..64: 0.3 becomes 1 and 100 becomes 64.
    if (d.is_numeric()) dist = std::clamp(static_cast<int>(std::lround(d.number())), 1, 64);
    Value c = params["outlineColour"];
    // Either spelling works; outlineColour wins when both are given.
    if (c.is_undefined()) c = params["outlineColor"];
    if (c.is_numeric()) colour = c.number();
    Value a = params["outlineAlpha"];
    if (a.is_numeric()) alpha = std::clamp(a.number(), 0.0, 1.0);
  }
  // Outline handles and glyphs carry the old distance, so they are dropped and made again when
  // drawn. Colour and alpha are applied to the vertices, so changing just those on an active
  // outline keeps the glyphs.
  if (outline != f->outline || dist != f->outline_dist) {
    for (TTF_Font* o : f->outline_faces) {
      if (o) TTF_CloseFont(o);
    }
    f->outline_faces.clear();
    f->outline_glyphs.clear();
  }
  f->outline = outline;
  f->outline_dist = outline ? dist : 0;
  f->outline_colour = colour;
  f->outline_alpha = alpha;
}

// A value that names no live font is stored as -1, so draw_get_font does not return it.
void draw_set_font(const Value& font) { fs().current = font_of(font) ? font : Value(-1); }
Value draw_get_font() { return fs().current; }
void draw_set_halign(double halign) { fs().halign = halign; }
void draw_set_valign(double valign) { fs().valign = valign; }
double draw_get_halign() { return fs().halign; }
double draw_get_valign() { return fs().valign; }

// ---------------------------------------------------------------------------------------------
// Measuring and drawing

double string_width_ext(StrArg text, double, double w) {
  FontRec* f = draw_font();
  if (!f) return 0;
  double best = 0;
  // Uses the unscaled widths that drawing aligns by; the separation has no part in it.
  for (const auto& l : layout(*f, text.view(), w)) best = std::max(best, width_of(*f, l));
  return best;
}

double string_height_ext(StrArg text, double sep, double w) {
  FontRec* f = draw_font();
  if (!f) return 0;
  return line_sep(*f, sep) * static_cast<double>(layout(*f, text.view(), w).size());
}

double string_width(StrArg text) { return string_width_ext(text.view(), -1, -1); }
double string_height(StrArg text) { return string_height_ext(text.view(), -1, -1); }

// The simplest of the drawing forms, which all end in draw_text_impl: the font's own line height,
// no wrapping, scale 1, angle 0. One colour on all four corners makes the gradient flat.
void draw_text(double x, double y, StrArg text) {
  double c = draw_get_colour();
  const double cols[4] = {c, c, c, c};
  draw_text_impl(x, y, text.view(), -1, -1, 1, 1, 0, cols, draw_get_alpha());
}

// The given alpha replaces the draw alpha; the two are not multiplied.
void draw_text_colour(double x, double y, StrArg text, double c1, double c2, double c3, double c4,
                      double alpha) {
  const double cols[4] = {c1, c2, c3, c4};
  draw_text_impl(x, y, text.view(), -1, -1, 1, 1, 0, cols, alpha);
}

void draw_text_transformed(double x, double y, StrArg text, double xscale, double yscale,
                           double angle) {
  double c = draw_get_colour();
  const double cols[4] = {c, c, c, c};
  draw_text_impl(x, y, text.view(), -1, -1, xscale, yscale, angle, cols, draw_get_alpha());
}

void draw_text_transformed_colour(double x, double y, StrArg text, double xscale, double yscale,
                                  double angle, double c1, double c2, double c3, double c4,
                                  double alpha) {
  const double cols[4] = {c1, c2, c3, c4};
  draw_text_impl(x, y, text.view(), -1, -1, xscale, yscale, angle, cols, alpha);
}

// A sep of -1 keeps the font's line height while w still wraps.
void draw_text_ext(double x, double y, StrArg text, double sep, double w) {
  double c = draw_get_colour();
  const double cols[4] = {c, c, c, c};
  draw_text_impl(x, y, text.view(), sep, w, 1, 1, 0, cols, draw_get_alpha());
}

void draw_text_ext_colour(double x, double y, StrArg text, double sep, double w, double c1,
                          double c2, double c3, double c4, double alpha) {
  const double cols[4] = {c1, c2, c3, c4};
  draw_text_impl(x, y, text.view(), sep, w, 1, 1, 0, cols, alpha);
}

// sep and w are measured before scaling: with w = 100 and xscale = 2 a line can reach 200 pixels
// on screen.
void draw_text_ext_transformed(double x, double y, StrArg text, double sep, double w, double xscale,
                               double yscale, double angle) {
  double c = draw_get_colour();
  const double cols[4] = {c, c, c, c};
  draw_text_impl(x, y, text.view(), sep, w, xscale, yscale, angle, cols, draw_get_alpha());
}

// The full form: the other drawing functions pass fixed values or the draw state for what they
// leave out.
void draw_text_ext_transformed_colour(double x, double y, StrArg text, double sep, double w,
                                      double xscale, double yscale, double angle, double c1,
                                      double c2, double c3, double c4, double alpha) {
  const double cols[4] = {c1, c2, c3, c4};
  draw_text_impl(x, y, text.view(), sep, w, xscale, yscale, angle, cols, alpha);
}

}  // namespace engine
