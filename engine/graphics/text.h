#pragma once
// Text: fonts loaded at run time from TrueType files, the draw font and alignment, drawing and
// measuring text.
//
// Fonts. font_add opens a TrueType (or TrueType collection) file at a point size; sizes are
// points at 96 dots per inch, so a 12-point font is 16 pixels to the em. Glyphs are rendered
// once, at that size, on first use (the character range only says which to expect first), and
// kept on glyph pages; text drawn at another scale is the same glyphs scaled. A glyph that the
// font lacks comes from the fallback faces (DejaVu Sans, then Noto Sans CJK), so every
// character of every language draws. With font_enable_sdf the pages are filtered smoothly when
// scaled; with the outline effect (font_enable_effects) every glyph is drawn first as an
// outline of the given distance and colour, then filled.
//
// Font files. The game asks for its own font files by name ("Fonts/MaidenOrange-Regular.ttf").
// A file that exists is used as it is; any other is looked up by its file name in one table of
// installed fonts (see text.cpp), then among the installed DejaVu files. A name that nothing
// installed stands for (a face whose package is missing, an unknown name), and a file that
// cannot be opened as a font, give -1: the game decides what stands in.
//
// Lines. Text breaks at "\n", "\r\n" and "\r". In the _ext forms a width w >= 0 wraps each line:
// words are separated by spaces, a line ends before the word that would take it past w (the
// spaces at the break are dropped), and a word wider than w on its own is broken between
// characters; w < 0 does not wrap. The separation is the distance from one line's top to the
// next one's; -1 selects the font's line height. Measuring and drawing follow the same rules:
// string_width is the widest line, string_height the number of lines times the separation.
//
// Alignment. Each line is placed by the horizontal alignment (fa_left: starts at x, fa_center:
// centred on x, fa_right: ends at x); the block of lines by the vertical one (fa_top, fa_middle,
// fa_bottom) about y. Transformed text is scaled and turned about (x, y). The four colours of
// the _colour forms are the block's top-left, top-right, bottom-right and bottom-left corners.

#include <string>

#include "engine/core/value.h"

namespace engine {

inline constexpr double fa_left = 0;
inline constexpr double fa_center = 1;
inline constexpr double fa_right = 2;
inline constexpr double fa_top = 0;
inline constexpr double fa_middle = 1;
inline constexpr double fa_bottom = 2;

// The size of the glyph pages of fonts added from now on (clamped to 256..4096).
inline double font_texture_page_size = 2048;

// A new font (a font asset), or -1 when the file cannot be opened.
Value font_add(StrArg name, double size, bool bold, bool italic, double first, double last);
bool font_exists(const Value& font);
void font_delete(const Value& font);
// The point size it was added with; -1 for no font.
double font_get_size(const Value& font);
std::string font_get_name(const Value& font);
// The file the font was opened from ("" for no font).
std::string font_get_fontname(const Value& font);
bool font_get_bold(const Value& font);
bool font_get_italic(const Value& font);
void font_enable_sdf(const Value& font, bool enable);
bool font_get_sdf_enabled(const Value& font);
// Effects: a struct whose outlineEnable, outlineDistance, outlineColour and outlineAlpha are
// honoured; other effects are accepted and not drawn.
void font_enable_effects(const Value& font, bool enable, const Value& params = Value());

// The draw font (-1: the engine's own, DejaVu Sans at 12 points) and alignment.
void draw_set_font(const Value& font);
Value draw_get_font();
void draw_set_halign(double halign);
void draw_set_valign(double valign);
double draw_get_halign();
double draw_get_valign();

// Measuring, unscaled, in the draw font.
double string_width(StrArg text);
double string_height(StrArg text);
double string_width_ext(StrArg text, double sep, double w);
double string_height_ext(StrArg text, double sep, double w);

// Drawing, in the draw colour and alpha where no colour is given.
void draw_text(double x, double y, StrArg text);
void draw_text_colour(double x, double y, StrArg text, double c1, double c2, double c3, double c4,
                      double alpha);
void draw_text_transformed(double x, double y, StrArg text, double xscale, double yscale,
                           double angle);
void draw_text_transformed_colour(double x, double y, StrArg text, double xscale, double yscale,
                                  double angle, double c1, double c2, double c3, double c4,
                                  double alpha);
void draw_text_ext(double x, double y, StrArg text, double sep, double w);
void draw_text_ext_colour(double x, double y, StrArg text, double sep, double w, double c1,
                          double c2, double c3, double c4, double alpha);
void draw_text_ext_transformed(double x, double y, StrArg text, double sep, double w, double xscale,
                               double yscale, double angle);
void draw_text_ext_transformed_colour(double x, double y, StrArg text, double sep, double w,
                                      double xscale, double yscale, double angle, double c1,
                                      double c2, double c3, double c4, double alpha);

inline void draw_text_color(double x, double y, StrArg text, double c1, double c2, double c3,
                            double c4, double alpha) {
  draw_text_colour(x, y, text.view(), c1, c2, c3, c4, alpha);
}
inline void draw_text_transformed_color(double x, double y, StrArg text, double xs, double ys,
                                        double angle, double c1, double c2, double c3, double c4,
                                        double alpha) {
  draw_text_transformed_colour(x, y, text.view(), xs, ys, angle, c1, c2, c3, c4, alpha);
}
inline void draw_text_ext_color(double x, double y, StrArg text, double sep, double w, double c1,
                                double c2, double c3, double c4, double alpha) {
  draw_text_ext_colour(x, y, text.view(), sep, w, c1, c2, c3, c4, alpha);
}
inline void draw_text_ext_transformed_color(double x, double y, StrArg text, double sep, double w,
                                            double xs, double ys, double angle, double c1,
                                            double c2, double c3, double c4, double alpha) {
  draw_text_ext_transformed_colour(x, y, text.view(), sep, w, xs, ys, angle, c1, c2, c3, c4, alpha);
}

namespace detail {
// The installed font file a game font file name stands for ("" when none is installed), and
// the face within it. Bold picks nothing: the bold flag of font_add asks the face to embolden.
std::string font_resolve(const std::string& requested, bool bold, int* face = nullptr);
// Forgets every added font and the draw font (tests).
void fonts_reset();
}  // namespace detail

}  // namespace engine
