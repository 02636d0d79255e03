/*
 * Makes the text renderer's fields reachable by name, reads its settings and draws its laid-out
 * lines. The constructor puts the definition's settings over the defaults, and drawing then works
 * from the cached_ fields, so it gives up until the layout has filled cached_text_lines. A draw
 * resolves the settings for the frame, places the text again if the visual changed, runs the
 * editing pass for an editable field and hands the lines to _draw_lines, first for the shadow and
 * then for the text. Some fields are made or bound when first read by name; the raw flags suspend
 * that during a collector walk and from disposal on.
 */
#include "src/ui/renderers/trellane_text_renderer.h"

#include <string>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "src/graphics/color_functions.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_shape_detail.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;
using tl_detail::pair_get;
using tl_detail::pair_set;

// ---------------------------------------------------------------------------------------------
// Line bounds

const StructType& TrellaneTextBounds::type_info() {
  using T = TrellaneTextBounds;
  // Built on the first call and shared by every line record. The list ties each name to its
  // member, so a member left out of it cannot be reached by name through this type.
  static const StructType t(
      "TrellaneTextBounds", nullptr,
      {ENGINE_FIELD(T, start_pos), ENGINE_FIELD(T, end_pos), ENGINE_FIELD(T, text),
       ENGINE_FIELD(T, length), ENGINE_FIELD(T, width), ENGINE_FIELD(T, xscale),
       ENGINE_FIELD(T, yscale), ENGINE_FIELD(T, left), ENGINE_FIELD(T, right), ENGINE_FIELD(T, top),
       ENGINE_FIELD(T, bottom)},
      struct_factory<T>);
  return t;
}

// Leaves every field undefined; struct_factory needs this form because it has no arguments to
// pass.
TrellaneTextBounds::TrellaneTextBounds() : Struct(type_info()) {}

// The height, the anchor and the alignment factors serve only to work out the four edges. Changing
// width or a scale afterwards does not move the edges, so a line that moves needs a new record or
// new edges.
TrellaneTextBounds::TrellaneTextBounds(const Value& start_pos_, const Value& end_pos_,
                                       const Value& text_, const Value& length_,
                                       const Value& width_, const Value& height,
                                       const Value& xscale_, const Value& yscale_, const Value& x,
                                       const Value& y, const Value& halign, const Value& valign)
    : Struct(type_info()),
      start_pos(start_pos_),
      end_pos(end_pos_),
      text(text_),
      length(length_),
      width(width_),
      xscale(xscale_),
      yscale(yscale_) {
  // The factor says what share of the width lies left of the anchor. With x 100, width 40 and
  // factor 0.5, left is 80 and right is 120; with factor 1 they are 60 and 100. The vertical edges
  // follow the same rule with the height.
  left = x.number() - width.number() * halign.number();
  right = left.number() + width.number();
  top = y.number() - height.number() * valign.number();
  bottom = top.number() + height.number();
}

// ---------------------------------------------------------------------------------------------
// The record

namespace {

// A typed field whose name differs from its member: the operations, whose names the member
// functions carry, each bound on its first read.
#define TTR_OP(name, member, fn)                                                                   \
  ::engine::FieldDef {                                                                             \
    name,                                                                                          \
        &tl_detail::lazy_method_field<TrellaneTextRenderer, &TrellaneTextRenderer::op_recalculate, \
                                      &TrellaneTextRenderer::member, &TrellaneTextRenderer::fn>,   \
        false                                                                                      \
  }
#define TTR_F(member) ENGINE_FIELD(TrellaneTextRenderer, member)
// For the ShownPair members. They are not Values, so a plain field entry cannot stand for them and
// shown_field gives the access instead.
#define TTR_SHOWN(member)                                                                          \
  FieldDef {                                                                                       \
#member, &tl_detail::shown_field < TrellaneTextRenderer, &TrellaneTextRenderer::member>, false \
  }

// The shared keyboard string, a field that every text renderer reads from one place.
Value& keyboard_string_base() {
  static Value v(" ");
  return v;
}
// The record passed in is ignored, so the field leads to the same Value whichever renderer it is
// read from. The reference is writable: an assignment through it changes what
// base_keyboard_string() returns for all renderers.
Value& shared_keyboard_string(Struct&) { return keyboard_string_base(); }

const Value& type_name() {
  static const Value v("text");
  return v;
}

}  // namespace

const StructType& TrellaneTextRenderer::type_info() {
  // The base type comes first, so its fields belong to this type as well. Three kinds of entry
  // differ from a plain member: operations bind on first read, pairs go through shown_field, and
  // font goes through _font_field so that its default can be bound late. Reading one of these
  // members directly in C++ skips that step.
  static const StructType t(
      "TrellaneTextRenderer", &TrellaneRendererBase::type_info(),
      {TTR_OP("recalculate", op_recalculate, recalculate),
       TTR_OP("_editing_history_set_action", op_editing_history_set_action,
              _editing_history_set_action),
       TTR_OP("_editing_history_save", op_editing_history_save, _editing_history_save),
       TTR_OP("_editing_history_navigate", op_editing_history_navigate, _editing_history_navigate),
       TTR_OP("_editing_key_check", op_editing_key_check, _editing_key_check),
       TTR_OP("editing_text_lock_in", op_editing_text_lock_in, editing_text_lock_in),
       TTR_OP("_editing_selection_set", op_editing_selection_set, _editing_selection_set),
       TTR_OP("_editing_selection_draw", op_editing_selection_draw, _editing_selection_draw),
       TTR_OP("_set_editing_text", op_set_editing_text, _set_editing_text),
       TTR_OP("_editing_set_cursor_pos", op_editing_set_cursor_pos, _editing_set_cursor_pos),
       TTR_OP("_editing_cursor_move_vertical", op_editing_cursor_move_vertical,
              _editing_cursor_move_vertical),
       TTR_OP("_editing_get_coords_pos", op_editing_get_coords_pos, _editing_get_coords_pos),
       TTR_OP("_editing_get_pos_coords", op_editing_get_pos_coords, _editing_get_pos_coords),
       TTR_OP("_line_bounds_refresh", op_line_bounds_refresh, _line_bounds_refresh),
       TTR_OP("_clear_keyboard_string", op_clear_keyboard_string, _clear_keyboard_string),
       TTR_OP("_editing_selection_delete", op_editing_selection_delete, _editing_selection_delete),
       TTR_OP("_editing_get_character_type", op_editing_get_character_type,
              _editing_get_character_type),
       TTR_OP("_editing_select_line", op_editing_select_line, _editing_select_line),
       TTR_OP("_editing_select_word_at_pos", op_editing_select_word_at_pos,
              _editing_select_word_at_pos),
       TTR_OP("_editing_set_click_timestamp", op_editing_set_click_timestamp,
              _editing_set_click_timestamp),
       TTR_OP("editing_begin_at_end", op_editing_begin_at_end, editing_begin_at_end),
       TTR_OP("draw", op_draw, draw),
       ::engine::FieldDef{"base_keyboard_string", shared_keyboard_string, false, true},
       TTR_F(text),
       ::engine::FieldDef{"font", &TrellaneTextRenderer::_font_field, false},
       TTR_SHOWN(alignment),
       TTR_F(scale),
       TTR_F(color),
       TTR_F(alpha),
       TTR_F(colorstring),
       TTR_SHOWN(offset),
       TTR_F(shadow_offset),
       TTR_F(shadow_color),
       TTR_F(box),
       TTR_F(multi_line),
       TTR_F(overflow),
       TTR_F(set_text),
       TTR_F(max_characters),
       TTR_F(active),
       TTR_F(num_characters),
       TTR_F(rebreakable),
       TTR_F(keyboard_type),
       TTR_F(cached_active),
       TTR_F(cached_value),
       TTR_F(cached_text),
       TTR_F(cached_text_lines),
       TTR_F(cached_colorstring_array),
       TTR_F(cached_colorstring_text),
       TTR_F(cached_colorstring_lines_visual),
       TTR_F(cached_text_visual),
       TTR_F(num_lines),
       TTR_F(cached_draw_scale),
       TTR_F(cached_scale),
       TTR_SHOWN(cached_box_pixels),
       TTR_SHOWN(cached_box_max_pixels),
       TTR_F(cached_font),
       TTR_F(cached_font_yoffset),
       TTR_F(cached_font_yoffset_top),
       TTR_SHOWN(draw_position),
       TTR_SHOWN(line_bounds_surface_offset),
       TTR_SHOWN(draw_scale),
       TTR_F(draw_spacing),
       TTR_F(drawing_multi_line),
       TTR_SHOWN(box_intended_pixels),
       TTR_F(needs_recalculation),
       TTR_F(visual_changed),
       TTR_F(line_bounds),
       TTR_F(editing_text),
       TTR_F(editing_history),
       TTR_F(editing_history_position),
       TTR_F(editing_text_action),
       TTR_F(editing_click_timestamp),
       TTR_F(editing_clicks),
       TTR_F(editing_click_pos),
       TTR_F(editing_click_began_in_frame),
       TTR_F(editing_selection),
       TTR_F(editing_cursor_pos),
       TTR_F(editing_cursor_timer),
       TTR_F(editing_text_length),
       TTR_F(editing_text_first_cursor_pos),
       TTR_F(editing_text_last_cursor_pos),
       TTR_F(editing_key_hold_timers),
       TTR_F(keyboard_string_prior)},
      struct_factory<TrellaneTextRenderer>);
  return t;
}

#undef TTR_OP
#undef TTR_F
#undef TTR_SHOWN

// Walking the fields goes through the same accessors as a read by name, which would create methods
// and arrays in the middle of a collection. While shown_raw is set, _font_field also returns font
// as it stands and leaves default_font_due set, so the default can still be bound by a later read.
void TrellaneTextRenderer::gc_traverse(GcVisitor& visit) noexcept {
  // The collector sees the operations as they are, bound or not.
  lazy_methods.raw = shown_raw = true;
  TrellaneRendererBase::gc_traverse(visit);
  lazy_methods.raw = shown_raw = false;
}

void TrellaneTextRenderer::dispose() noexcept {
  lazy_methods.raw = shown_raw = true;  // a renderer given up binds nothing more
  TrellaneRendererBase::dispose();
  // With nothing due any more, a later read of font finds the plain member and does not bind a
  // method to a disposed renderer.
  default_font_due = false;
  // All eight ShownPair members are listed from here on. A pair added to the class needs its own
  // call here.
  cached_box_pixels.dropped();
  cached_box_max_pixels.dropped();
  draw_position.dropped();
  line_bounds_surface_offset.dropped();
  draw_scale.dropped();
  box_intended_pixels.dropped();
  alignment.dropped();
  offset.dropped();
}

const TrellaneTextRenderer::Hashes& TrellaneTextRenderer::hashes() {
  // The values fill the struct by position, so their order must match the declaration of Hashes
  // exactly. All members are int32_t: two swapped entries would still compile and would send one
  // setting's value to another.
  static const Hashes h{variable_get_hash("text"),           variable_get_hash("font"),
                        variable_get_hash("alignment"),      variable_get_hash("scale"),
                        variable_get_hash("color"),          variable_get_hash("alpha"),
                        variable_get_hash("offset"),         variable_get_hash("shadow_offset"),
                        variable_get_hash("shadow_color"),   variable_get_hash("box"),
                        variable_get_hash("multi_line"),     variable_get_hash("overflow"),
                        variable_get_hash("set_text"),       variable_get_hash("active"),
                        variable_get_hash("num_characters"), variable_get_hash("max_characters"),
                        variable_get_hash("colorstring"),    variable_get_hash("rebreakable"),
                        variable_get_hash("keyboard_type")};
  return h;
}

const Value& TrellaneTextRenderer::base_keyboard_string() { return keyboard_string_base(); }

TrellaneTextRenderer::TrellaneTextRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), type_name()) {
  // The settings start at their defaults; each that the definition gives (not undefined) takes
  // its place. Strings are immutable and shared: the defaults are made once.
  static const Value empty(""), canvas("canvas");
  // Settings not assigned here stay undefined, and that has a meaning: no shadow offset, not
  // editable, no character limit, or, for font and shadow_color, a default worked out further
  // down.
  text = empty;
  scale = 1.0;
  color = 16777215.0;
  alpha = 1.0;
  colorstring = false;
  box = canvas;
  multi_line = false;
  overflow = false;
  active = true;
  rebreakable = true;
  keyboard_type = 0.0;
  const Hashes& h = hashes();
  using T = TrellaneTextRenderer;
  // Pairs a key's hash with the member it fills, so both ways of reading the definition can share
  // one table. Alignment and offset are missing from the table because they are pairs, not Value
  // members; take handles them by name.
  struct Setting {
    int32_t hash;
    Value T::*member;
  };
  static const Setting settings[] = {{h.text_hash, &T::text},
                                     {h.font_hash, &T::font},
                                     {h.scale_hash, &T::scale},
                                     {h.color_hash, &T::color},
                                     {h.alpha_hash, &T::alpha},
                                     {h.colorstring_hash, &T::colorstring},
                                     {h.shadow_offset_hash, &T::shadow_offset},
                                     {h.shadow_color_hash, &T::shadow_color},
                                     {h.box_hash, &T::box},
                                     {h.multi_line_hash, &T::multi_line},
                                     {h.overflow_hash, &T::overflow},
                                     {h.set_text_hash, &T::set_text},
                                     {h.max_characters_hash, &T::max_characters},
                                     {h.active_hash, &T::active},
                                     {h.num_characters_hash, &T::num_characters},
                                     {h.rebreakable_hash, &T::rebreakable},
                                     {h.keyboard_type_hash, &T::keyboard_type}};
  // Stores one setting. A key that is present but undefined counts as not given and keeps the
  // default, and a key that matches no setting is passed over silently.
  const auto take = [this, &h](int32_t hash, const Value& v) {
    if (v.is_undefined()) return;
    if (hash == h.alignment_hash) {
      alignment.given(v);
    } else if (hash == h.offset_hash) {
      offset.given(v);
    } else {
      for (const Setting& s : settings) {
        if (s.hash == hash) {
          this->*s.member = v;
          return;
        }
      }
    }
  };
  if (definition.is_struct_value() && !definition.struct_obj()->struct_type()) {
    // A plain struct (no record type, so no weak reference either): its own fields, each once.
    std::as_const(*definition.struct_obj()).for_each(take);
  } else {
    // Any other definition is asked for each known key, 19 lookups in all, instead of being
    // walked. A new setting therefore has to be in Hashes and in the table, or neither way will
    // find it.
    for (const Setting& s : settings) take(s.hash, struct_get_from_hash(definition, s.hash));
    take(h.alignment_hash, struct_get_from_hash(definition, h.alignment_hash));
    take(h.offset_hash, struct_get_from_hash(definition, h.offset_hash));
  }
  // Must come after the definition has been read. A font given as undefined also ends up with the
  // default.
  default_font_due = font.is_undefined();
  // Without a shadow colour, the default follows the colour and the shadow offset.
  if (shadow_color.is_undefined()) {
    // color may be a method, which has no number to darken at this point, so the shadow is then
    // black. The result is worked out once: a later change to color does not change shadow_color.
    const bool plain_number = color.is_real() || color.is_int32() || color.is_int64();
    shadow_color =
        plain_number && !shadow_offset.is_undefined() ? color_change(color.number(), 0.25) : 0.0;
  }

  // The cached layout and the editing state start as the members say.
  drawing_multi_line = multi_line;
}

// Reads FONT_REGULAR at each call, not when it is bound, which is how the default follows a change
// of the regular font.
Value TrellaneTextRenderer::_default_font(const Value&) { return FONT_REGULAR; }

// Clears the flag before binding, so the default is bound at most once. A caller that assigns
// through the returned reference replaces the default, and no later read puts it back.
Value& TrellaneTextRenderer::_font_field(Struct& s) {
  auto& r = static_cast<TrellaneTextRenderer&>(s);
  if (r.default_font_due && !r.shown_raw) {
    r.default_font_due = false;
    r.font = bind_method<&TrellaneTextRenderer::_default_font>(&r);
  }
  return r.font;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

// Measures a colour line, an array that mixes strings with colour numbers. Only the strings take
// up room: for "ab", 255, "cd" the result is the width of "ab" plus that of "cd", unscaled and in
// the current font. Anything but an array measures 0.
double string_parts_width(const Value& line) {
  double w = 0;
  if (!line.is_array()) return w;
  for (const Value& part : line.array_obj()->items) {
    if (part.is_string()) w += string_width(part.str());
  }
  return w;
}

}  // namespace

// Draws one pass of the lines downwards from y0, each spacing below the last. Colour markup and
// plain text take separate paths, and the font must be set beforehand because widths are measured
// here.
void TrellaneTextRenderer::_draw_lines(bool colour, const Value& lines, double x, double y0,
                                       double xscale, double yscale, double spacing,
                                       double colour_value, double alpha_value, const Value& limit,
                                       bool shadow) {
  const auto* items = tl_detail::items_of(lines);
  if (!items) return;
  // The smaller of num_lines and the array's size decides how many lines are drawn, so a num_lines
  // that is too high cannot read past the array.
  const double count = num_lines.number();
  const double h = alignment.get(0);
  double y = y0;
  if (colour) {
    // Colour lines are drawn piece by piece from their left edge; the current colour carries over
    // from line to line. The character limit does not apply. A centred line is placed by the
    // width of its markup-free text (the plain line of the same text when it is wrapped, trailing
    // space included), as the same words without markup are; a right-aligned one by its own
    // drawn width.
    if (!tl_detail::feq(h, 0)) draw_set_halign(fa_left);
    const bool centred = tl_detail::feq(h, 1);
    const auto* visual_lines = static_cast<bool>(drawing_multi_line)
                                   ? tl_detail::items_of(cached_colorstring_lines_visual)
                                   : nullptr;
    // Declared outside the loop so that a colour set in one line still holds in the next. Each
    // call starts again from the base colour.
    double current = colour_value;
    for (size_t i = 0; i < items->size() && static_cast<double>(i) < count; ++i) {
      const Value& line = (*items)[i];
      if (line.is_array()) {
        double width = string_parts_width(line);
        if (centred && !static_cast<bool>(drawing_multi_line) && cached_text_visual.is_string()) {
          width = string_width(cached_text_visual.str());
        } else if (centred && visual_lines && i < visual_lines->size() &&
                   (*visual_lines)[i].is_string()) {
          width = string_width((*visual_lines)[i].str());
        }
        // h is 0, 1 or 2, so h * 0.5 is the share of the line that lies left of x. With x 200,
        // width 80 and xscale 0.5, the line starts at 200 for left, 180 for centred and 160 for
        // right.
        double lx = x - width * xscale * h * 0.5;
        for (const Value& part : line.array_obj()->items) {
          if (part.is_string()) {
            // The shadow pass ignores the markup's colours, which keeps the whole shadow in one
            // colour.
            const double c = shadow ? colour_value : current;
            draw_text_transformed_color(lx, y, part.str(), xscale, yscale, 0, c, c, c, c,
                                        alpha_value);
            // The width is measured unscaled, so it has to be scaled here for the next piece to
            // start where this one ends.
            lx += string_width(part.str()) * xscale;
          } else if (part.is_numeric()) {
            // In the markup -1 means back to the base colour; any other number is the colour of
            // the pieces that follow.
            current = part.number() == -1 ? colour_value : part.number();
          }
        }
      }
      // Also runs for a line that is not an array, so such a line leaves an empty row and those
      // below keep their places.
      y += spacing;
    }
    return;
  }
  double remaining = limit.is_undefined() ? 0 : limit.number();
  for (size_t i = 0; i < items->size() && static_cast<double>(i) < count; ++i) {
    const Value& line = (*items)[i];
    if (!limit.is_undefined()) {
      // Once the limit is used up nothing further is drawn, which ends the whole pass and not just
      // this line.
      if (!tl_detail::fgt(remaining, 0)) return;
      // The limit counts characters across lines. With lines of 5, 4 and 3 characters and a limit
      // of 7, the first is drawn whole and leaves 2, the second shows its first 2 characters and
      // leaves -2, and the third ends the pass at the test above.
      const double len = string_length(line);
      if (len > remaining) {
        draw_text_transformed_color(x, y, string_copy(line, 1, remaining), xscale, yscale, 0,
                                    colour_value, colour_value, colour_value, colour_value,
                                    alpha_value);
        remaining -= len;
        y += spacing;
        continue;
      }
      remaining -= len;
    }
    draw_text_transformed_color(x, y, line, xscale, yscale, 0, colour_value, colour_value,
                                colour_value, colour_value, alpha_value);
    y += spacing;
  }
}

Value TrellaneTextRenderer::draw(const Value& frame, const Value& in_surface_arg) {
  const bool in_surface = !in_surface_arg.is_undefined() && static_cast<bool>(in_surface_arg);
  // Tests the cached result, not the active setting itself, so a change to active shows once
  // cached_active has been brought up to date.
  if (!static_cast<bool>(cached_active)) return false;
  if (cached_text_lines.is_undefined() || !cached_text_lines.is_array() ||
      array_length(cached_text_lines) == 0) {
    return false;
  }
  // Resolved before any drawing state is touched, so invisible text costs little and also skips
  // the editing pass.
  const double alpha_value = _tlr_renderer_get(alpha, frame).number();
  if (tlr_detail::invisible(Value(alpha_value))) return false;
  // Holds a reference to the renderer until draw returns, because settings that are methods run
  // during the draw and could let go of the last other one.
  const Value hold = Value(this);
  // Has to come before the editing pass and the lines, since text is measured and drawn in the
  // font that is current.
  font_set(cached_font, alignment.value(0), alignment.value(1));
  // The placement is kept between draws and worked out again only while this flag is set. Changing
  // offset or alignment alone does not move the text.
  if (static_cast<bool>(visual_changed)) {
    const Value visual = frame["visual"];
    const TrellaneBox* b = struct_cast<TrellaneBox>(visual.get(string(box)));
    for (size_t a = 0; a < 2; ++a) {
      // Halving the alignment turns 0, 1, 2 into the factors 0, 0.5, 1 along the box. If the
      // visual has no box of that name the position falls back to 0, and the offsets below are
      // still added.
      draw_position.set(
          a, b ? b->_get_relative_position(static_cast<double>(a), alignment.get(a) * 0.5) : 0.0);
    }
    const double visual_scale = pair_get(visual["scale"], 0);
    // Both axes use the visual's first scale component, so the text is never stretched. A cached
    // scale of 0.5 in a visual at scale 2 draws at 1.
    const double ds = cached_draw_scale.number() * visual_scale;
    draw_scale.set(0, ds);
    draw_scale.set(1, ds);
    draw_spacing = FONT_SPACING.number() * ds;
    const double valign = alignment.get(1);
    double y = draw_position.get(1);
    // Moves the first line up so that the block as a whole sits on the anchor. For 3 lines with a
    // spacing of 20, top alignment moves nothing, middle moves up 20 so the second line is on the
    // anchor, and bottom moves up 40 so the third is.
    y -= valign * 0.5 * draw_spacing.number() * (num_lines.number() - 1);
    // The font's own vertical correction is in unscaled font units, hence the factor; top-aligned
    // text has a separate value.
    y += (tl_detail::feq(valign, 0) ? cached_font_yoffset_top : cached_font_yoffset).number() * ds;
    // Added last and without ds, so offset stays in plain pixels whatever the text's scale.
    draw_position.set(0, draw_position.get(0) + offset.get(0));
    draw_position.set(1, y + offset.get(1));
    if (in_surface) {
      // A typed visual is read through its members; any other struct is read by field name. Both
      // give the same pair.
      if (const TrellaneVisual* v = struct_cast<TrellaneVisual>(visual)) {
        line_bounds_surface_offset.set(0, v->surface_draw_position.get(0));
        line_bounds_surface_offset.set(1, v->surface_draw_position.get(1));
      } else {
        const Value sdp = visual["surface_draw_position"];
        line_bounds_surface_offset.set(0, pair_get(sdp, 0));
        line_bounds_surface_offset.set(1, pair_get(sdp, 1));
      }
    } else {
      // Cleared explicitly, or the offset of an earlier draw into a surface would remain.
      line_bounds_surface_offset.set(0, 0.0);
      line_bounds_surface_offset.set(1, 0.0);
    }
    visual_changed = false;
  }
  const double x = draw_position.get(0);
  const double y0 = draw_position.get(1);
  const double xscale = draw_scale.get(0);
  const double yscale = draw_scale.get(1);
  const double spacing = draw_spacing.number();
  const double text_colour = _tlr_renderer_get(color, frame).number();
  // Stays undefined, meaning no limit, when num_characters is unset or its method returns
  // undefined for this frame.
  const Value limit =
      num_characters.is_undefined() ? Value() : _tlr_renderer_get(num_characters, frame);
  // Runs before the shadow and the text so that the selection highlight and the caret lie beneath
  // them. It needs the position and scale worked out above.
  if (!set_text.is_undefined()) _editing_pass(frame, x, y0, xscale, yscale, text_colour);
  // Paired with the end call after the text. There is no return between the two; an early exit
  // added there would leave the premultiplied state switched on.
  if (in_surface) tl_premultiply_start();
  const bool colour = static_cast<bool>(colorstring);
  if (!shadow_offset.is_undefined()) {
    const Value so = _tlr_renderer_get(shadow_offset, frame);
    // A shadow_offset method can return undefined to leave out the shadow for this frame.
    if (!so.is_undefined()) {
      const Value sc = _tlr_renderer_get(shadow_color, frame);
      // An undefined or null colour gives black, as number() is not called on either.
      const double shadow_colour = sc.is_undefined() || sc.same(pointer_null) ? 0 : sc.number();
      // Drawn before the text so that the text covers it, with the same alpha and limit so that
      // both are revealed together. With an offset of 2, 3 and text at 50, 80, the shadow is at
      // 52, 83.
      _draw_lines(colour, cached_text_lines, x + pair_get(so, 0), y0 + pair_get(so, 1), xscale,
                  yscale, spacing, shadow_colour, alpha_value, limit, true);
    }
  }
  _draw_lines(colour, cached_text_lines, x, y0, xscale, yscale, spacing, text_colour, alpha_value,
              limit, false);
  if (in_surface) tl_premultiply_end();
  return Value();
}

}  // namespace skirmada
