// The saves screen: its room object, its root frame and the body with the account panel and the
// save cards.

#include "src/online/saves_manager.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/io/debug.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Runs the saves screen from the room object's creation to the room's end. Creation builds the
// root frame with an empty body, and a second step fills that body by its id, so the root has to
// exist first. Filling clears the body beforehand and can therefore be repeated. What it shows
// follows from the sign-in state, the online state and the save files at that moment; the cards
// themselves come from _save_manager_save_slug. The sign-in and swap buttons both lead to the
// account room.
constexpr double kGold = 2203876;    // 0x21A0E4
constexpr double kCream = 13887992;  // 0xD3E9F8
constexpr double kAlert = 255;       // 0x0000FF

// Used for sizes, positions, padding and alignment; in sizes and positions the horizontal value
// comes first, as in the root's pair(GUIWIDTH, GUIHEIGHT).
Value pair(double a, double b) { return array_of({a, b}); }
// The theme colours are functions so that each use reads the mode afresh. Frames keep the colour
// they were built with, while the two draw callbacks below pick up a change at the next draw.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double panel() { return dark() ? 2565927 : 2624925; }
double inset() { return dark() ? 1513239 : 458873; }
double deep() { return dark() ? 263172 : 74; }
double band() { return dark() ? 4276545 : 2883781; }

double note_scale() { return real(TOOLTIP_TEXT_SCALE) * real(ZOOMED_TOOLTIP_SCALE); }

// The last colour is the same band() that body_band_draw paints behind the body, so the two have
// to change together.
Value section_header(const char* key) {
  return header_with_filigree_backing(loctext(key), 1, kGold, kCream, inset(), band());
}

// The filigree colour is passed in two places. Callers give as backing the colour of the column
// panel the header sits in: panel() when signed out, inset() when signed in.
Value panel_header(const char* key, double filigree, double backing) {
  return header_with_filigree_backing(loctext(key), 1, filigree, kCream, filigree, backing, 0.9,
                                      asset_get_index("sp_tandry_logo"), false);
}

Value note_box(double colour, const std::string& text, double scale, double text_colour) {
  return struct_create({{"size", pair(1, -1)},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(colour),
                                                struct_create({{"text", text},
                                                               {"font", FONT_HEADER},
                                                               {"scale", scale},
                                                               {"alignment", pair(1, 1)},
                                                               {"color", text_colour},
                                                               {"multi_line", true}})})}});
}

// Gives the room change the signature of a button callback; both arguments are ignored.
Value goto_account(const Value&, Args) {
  saves_manager_goto_account_room();
  return undefined;
}

// The cells may include default Values for parts that don't apply, as the My Save panel does with
// its notes.
Value column_panel(double colour, double gap, const Value& cells) {
  return struct_create({{"size", pair(1, -1)},
                        {"padding", 30},
                        {"renderers", array_of({background_renderer(colour)})},
                        {"cells_gap", gap},
                        {"cells_type", "column"},
                        {"cells", cells}});
}

Value sign_in_panel() {
  const Value explanation = struct_create(
      {{"size", pair(1, -1)},
       {"padding", 30},
       {"renderers",
        array_of({background_renderer(inset()),
                  struct_create({{"text", loctext("save_manager_tandry_signin_explanation")},
                                 {"font", FONT_HEADER},
                                 {"scale", note_scale()},
                                 {"alignment", pair(0, 1)},
                                 {"multi_line", true},
                                 {"color", kCream}})})}});
  return column_panel(
      panel(), 30,
      array_of({panel_header("save_manager_not_signed_in", inset(), panel()), explanation,
                button_with_filigree_backing(loctext("button_save_manager_sign_in"), inset(),
                                             function_value(&goto_account))}));
}

// The user id is put into the text when the panel is built, so after a change of user the body has
// to be filled again to show the new one.
Value account_panel() {
  const Value id_text = struct_create(
      {{"size", pair(0, -1)},
       {"renderers",
        array_of({background_renderer(deep()),
                  struct_create(
                      {{"text", loctext_fill("save_manager_your_tandry_id",
                                             struct_create({{"tandry_id", TANDRY_CURRENT_USER}}))},
                       {"font", FONT_HEADER},
                       {"scale", real(FONT_HEADER_BASE_SCALE) * 0.8},
                       {"alignment", pair(0, 1)},
                       {"color", kCream}})})}});
  const Value row = struct_create(
      {{"size", pair(1, -1)},
       {"padding", 30},
       {"renderers", array_of({background_renderer(deep())})},
       {"cells_gap", 20},
       {"cells", array_of({id_text, button_with_text(loctext("button_save_manager_swap_profile"),
                                                     function_value(&goto_account), undefined,
                                                     undefined, 0)})}});
  return column_panel(inset(), 20,
                      array_of({panel_header("save_manager_signed_in", deep(), inset()), row}));
}

// The body band: the full height of the GUI between the left and right of the body's edge,
// whatever the body scrolls to.
Value body_band_draw(const Value&, Args args) {
  // Without a frame as first argument, or with another type there, nothing is drawn.
  const Trellane* f = args.empty() ? nullptr : struct_cast<Trellane>(args[0]);
  if (!f) return undefined;
  const TrellaneBox* e = nullptr;
  // The edge of the frame's visual is preferred; the frame's own edge is used only when there is
  // no visual or it has no box. With neither, the band is skipped.
  if (const TrellaneVisual* v = struct_cast<TrellaneVisual>(f->visual)) {
    e = struct_cast<TrellaneBox>(v->edge);
  }
  if (!e) e = struct_cast<TrellaneBox>(f->edge);
  if (!e) return undefined;
  const double c = band();
  // Only left and right come from the edge. The 5 extra units above and below carry the band past
  // the GUI: at a height of 1080 it runs from -5 to 1085.
  draw_rectangle_colour(real(e->left), -5, real(e->right), GUIHEIGHT + 5, c, c, c, c, false);
  return undefined;
}

// The root is built with the GUI's size and centre as plain numbers, so both must be set again
// when the resolution changes. The callback is registered as persistent because that can happen
// more than once.
Value resize_root(const Value&, Args) {
  tl_set_size("saves_manager_ui", GUIWIDTH, GUIHEIGHT);
  tl_set_position("saves_manager_ui", GUI_XCENTER, GUI_YCENTER);
  return undefined;
}

}  // namespace

Value o_saves_manager_register() { return object_register<o_saves_manager>("o_saves_manager"); }
Value o_saves_manager_object() { return object_of<o_saves_manager>(); }

void o_saves_manager::on_create() {
  spawn_colorfade(0, 1, 0, 0.5);
  skd_cursor_spawn();
  saves_manager_ui_spawn();
}

// The frames are destroyed before the collection is asked for, so that what they held can already
// be freed by it.
void o_saves_manager::on_room_end() {
  saves_manager_ui_despawn();
  gc_collect();
}

Value room_saves_manager() { return room_get_index("rm_saves_manager"); }

// Leaving the saves room also runs on_room_end, which takes the screen down, so callers need not
// do it.
void saves_manager_goto_account_room() { room_goto(room_get_index("rm_tandry_login")); }

void saves_manager_ui_spawn() {
  // The flag is raised before saving so that the save written here already includes it; later
  // visits skip the write. This is also what stops user_needs_to_view_cloud_ui from being true.
  if (!static_cast<bool>(SAVES_MANAGER_VIEWED)) {
    SAVES_MANAGER_VIEWED = true;
    save_global_progress();
  }
  const Value left = struct_create({{"name", "Left Section"},
                                    {"size", pair(0, 1)},
                                    {"cells_alignment", pair(0, 0)},
                                    {"padding", pair(20, 40)},
                                    {"cells", array_of({button_skd_back()})}});
  // Starts without cells. The id is the one saves_manager_populate_body looks for, so the two
  // strings must stay equal. With a safe width of 1920 the body is 1248 wide.
  const Value body = struct_create(
      {{"name", "Saves Manager Body"},
       {"id", "saves_manager_body"},
       {"size", pair(real(RESOLUTION_SAFE_WIDTH) * 0.65, 1)},
       {"cells_type", "column"},
       {"padding", 60},
       {"cells_gap", 50},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"renderers", array_of({ui_kit_custom_renderer(struct_create(), &body_band_draw)})},
       {"cells", array_create(0)}});
  // Has no cells; it mirrors the size of the left section, so the body stands between two columns
  // of the same kind.
  const Value right =
      struct_create({{"name", "Right Section"}, {"padding", 20}, {"size", pair(0, 1)}});
  tl_parse(struct_create(
      {{"id", "saves_manager_ui"},
       {"size", pair(GUIWIDTH, GUIHEIGHT)},
       {"position", pair(GUI_XCENTER, GUI_YCENTER)},
       {"padding", pair(real(IPHONEX_INSET) + 20, 0)},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"callback", function_value(&resize_root)}})})},
       {"renderers", array_of({ui_kit_custom_renderer(struct_create(),
                                                      [](const Value&, Args) {
                                                        // The mode is read inside the callback, at each
                                                        // draw, not once when the root is built.
                                                        draw_fullscreen_color(
                                                            1, dark() ? 263172 : 74, true);
                                                        return Value();
                                                      })})},
       {"cells", array_of({left, body, right})}}));
  // Has to come after tl_parse, which creates the body frame that is filled here.
  saves_manager_populate_body();
}

void saves_manager_ui_despawn() { tl_destroy("saves_manager_ui"); }

void saves_manager_populate_body() {
  const Value body = "saves_manager_body";
  // Clearing first keeps a second call from adding everything twice. Only the cells go; the body
  // keeps its scroller and its band.
  tl_destroy_cells(body);
  tl_add_cell(body, section_header("save_manager_header"));
  // Asked once and reused, so that the panel, the notes and the list of other saves agree with
  // each other.
  const bool signed_in = tandry_is_logged_in();
  tl_add_cell(body, signed_in ? account_panel() : sign_in_panel());
  tl_add_cell(body, section_header("save_manager_my_save_header"));
  const Value sync_note =
      signed_in ? note_box(inset(), loctext("save_manager_sync_frequency_explanation"),
                           note_scale(), kCream)
                : Value();
  // Shown only to a signed-in user who is offline; a signed-out one already sees the sign-in
  // panel. It stands above the card, in the alert colour and 1.1 times the size of the other note.
  const Value offline_note =
      !is_online() && signed_in
          ? note_box(deep(), loctext("save_manager_offline"), note_scale() * 1.1, kAlert)
          : Value();
  // The card goes in unchecked because the current profile gets one even without a save file.
  tl_add_cell(
      body, column_panel(
                panel(), 20,
                array_of({offline_note, _save_manager_save_slug(TANDRY_CURRENT_USER), sync_note})));
  const Value others = array_create(0);
  if (signed_in) {
    // Looked up only while signed in, and pushed before the sorted ids so that the guest stays
    // first whatever the others are called. Without a usable save there is no guest card.
    const Value guest = _save_manager_save_slug("");
    if (!guest.is_undefined()) array_push(others, guest);
  }
  const Value ids = tandry_get_logged_in_userids();
  // Sorted ascending for a steady order: with the ids "mo", "al" and "cy", where "cy" is the
  // current user, the cards are "al" and then "mo".
  array_sort(ids, true);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value id = ids.at(i);
    // The current user is among the logged-in ids but already has the card under My Save.
    if (id == TANDRY_CURRENT_USER) continue;
    const Value card = _save_manager_save_slug(id);
    if (!card.is_undefined()) array_push(others, card);
  }
  // With no other usable save, the heading and its panel are both left out instead of showing an
  // empty box.
  if (array_length(others) == 0) return;
  tl_add_cell(body, section_header("save_manager_other_saves_header"));
  tl_add_cell(body, column_panel(panel(), 20, others));
}

}  // namespace skirmada
