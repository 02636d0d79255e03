// The dude trainer's popups: his offer with a training cell per offered type, and the return of
// the trained dudes with a claim button per type.

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/core/data/struct_fields.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/run/save_progress.h"
#include "src/screens/flyer_kit.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kRegularDude = "basic";
// Shared by the spawn, which attaches the popup under this id, and by the claim, which animates
// and destroys it by the same id.
constexpr const char* kReturnPopup = "dude_trainer_returning_zuvov_popup";
// The value of LOCTEXT's current_language that makes trainer_dude_counter_frame swap its number
// and label.
constexpr int kFrench = 2;

// Turns a colour written as 0xRRGGBB into the packed form the renderers take, with red in the
// lowest byte. For 0x790007 that is 0x79 + 256 * 0 + 65536 * 7 = 121 + 458752 = 458873.
constexpr double rgb(int hex) {
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// Chooses when called: a colour passed as a plain number is settled while the frame is built,
// whereas one computed inside a renderer function follows DARK_UI_MODE at each call.
double pair(int light, int dim) { return rgb(dark() ? dim : light); }
// The callbacks below receive their frame as the first argument; without arguments this gives
// undefined.
Value frame_of(Args args) { return args.size() > 0 ? args[0] : Value(); }
// The struct given as "variables" in a button's format is found again here, under the properties
// of the finished button frame. That is how the button callbacks learn their dude type without
// capturing it.
Value variables_of(const Value& frame) { return frame["properties"]["variables"]; }

Value text_renderer(const Value& text, double scale, const Value& color) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

// --- The training offer cell ---

bool requirements_met_of(const Value& frame) {
  // Reads "dude_type" from the frame's own properties, so each frame whose colour depends on this
  // test has to carry that property itself; the cost box and the price inside it both do.
  return dude_training_requirements_met(frame["properties"]["dude_type"]);
}

Value cost_display_color(const Value&, Args args) {
  return requirements_met_of(frame_of(args)) ? pair(0x9D0D28, 0x272727) : rgb(0x796769);
}

Value price_color(const Value&, Args args) {
  return requirements_met_of(frame_of(args)) ? rgb(0xF8E9D3) : rgb(0xB7A69D);
}

// A cost of 50 reads "$50+". The plus sign leads over to the Regular Dude icon placed right after
// the price, because a training costs the cash and one Regular Dude.
Value price_text(const Value&, Args args) {
  const double cost = dude_training_get_cost(frame_of(args)["properties"]["dude_type"]);
  return Value("$" + engine::string(Value(cost)) + "+");
}

Value train_label_color(const Value&, Args args) {
  const Value frame = frame_of(args);
  // The test is taken from the button itself instead of being repeated here, so the label's colour
  // cannot disagree with whether the button works. A button without a test counts as usable.
  const Value usable = frame["properties"]["button_usable_function"];
  const bool ok =
      usable.is_method() ? static_cast<bool>(method_call(usable, Args(&frame, 1))) : true;
  return ok ? pair(0x790007, 0x171717) : rgb(0xB7A69D);
}

Value train_usable(const Value&, Args args) {
  return dude_training_requirements_met(variables_of(frame_of(args))["dude_type"]);
}

// Makes no test of its own and relies on train_usable having admitted the press. Payment and
// sending are separate steps because dude_send_for_training takes no cash; leaving out either
// would give a free training or a payment for nothing.
Value train_action(const Value&, Args args) {
  const Value type = variables_of(frame_of(args))["dude_type"];
  // Looked up once more at the press, so the amount spent comes from the same function as the
  // amount displayed and tested.
  const double price = dude_training_get_cost(type);
  cash_spend(price, true, "dude_whisperer_spending");
  dude_send_for_training(type);
  return Value();
}

// Tells the player why TRAIN! did nothing. The roster is looked at first, so with neither a
// Regular Dude nor enough cash only the missing dude is reported. If neither reason holds, no
// message appears.
Value train_refused(const Value&, Args args) {
  const Value type = variables_of(frame_of(args))["dude_type"];
  if (roster_get_num_zuvov_of_type(kRegularDude) <= 0) {
    skd_infostream_spawn(Value(loctext("dude_whisperer_no_regular_zuvov")));
  } else if (CASH < Value(dude_training_get_cost(type))) {
    skd_infostream_spawn(Value(loctext("dude_whisperer_not_enough_cash")));
  }
  return Value();
}

// The label beside the icon: hidden while none of the type is in training, else the count.
Value training_count_update(const Value& frame, Args) {
  // This callback receives the label's frame as its self value and not as an argument, unlike the
  // renderer and button functions. The property it needs is named "dude_type_id" here, against
  // "dude_type" in the cost frames.
  const double n = get_num_zuvov_training_of_type(frame["properties"]["dude_type_id"]);
  if (n == 0) {
    tl_set_active(frame["id"], false);
    return Value();
  }
  // With two dudes of the type in training the label is switched on and reads "2". The text is
  // written into renderer 0, so the number must stay in the label's first renderer.
  tl_set_active(frame["id"], true);
  struct_set(frame["renderers"].at(0), "text", engine::string(Value(n)));
  return Value();
}

// --- The offer popup ---

Value dismiss_offer(const Value&, Args) {
  // The flag is cleared and the popup destroyed before the run is saved, and the event goes out
  // last, so its listeners find the popup already dismissed.
  RANCH_POPUP_SHOWING = false;
  sonavel_play(sound_fallback("sfx_ui_dude_whisperer_dismiss", "sfx_ui_merchant_hide"));
  tl_destroy("dude_trainer_ui");
  save_progress();
  tl_event_emit("ranch_popup_dismiss");
  return Value();
}

// Shared shape of the three paragraphs of the trainer's pitch; they differ in text and colour
// only. The text is multi-line because the sentences are longer than a single row of the panel is
// meant for.
Value paragraph(const Value& text, double color) {
  return struct_create(
      {{"size", array_of({0, -1})},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                              {"color", color},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})}})})}});
}

// --- The return popup ---

// The figure of a returning type: swaying and bobbing over its disc, its third picture once the
// type is claimed.
Value returning_figure_draw(const Value& self, Args args) {
  // Two sources feed the drawing: the frame names the type, while self is the renderer struct with
  // the sprite, direction and timer offset chosen when the cell was built. Those choices must live
  // there, as drawing them again at each call would make the figure jump.
  const Value frame = frame_of(args);
  // Looks up the count at every draw, so the picture changes from 0 to 2 as soon as the claim has
  // removed the type's entry, without an event or a rebuild.
  const double picture =
      get_num_zuvov_training_of_type(frame["properties"]["dude_type_id"]) == 0 ? 2 : 0;
  popup_dude_figure_draw(frame, self["dude_sprite"], picture, real(self["dude_xscale"]),
                         real(self["timer_offset"]), pair(0x4A0000, 0x040404));
  return Value();
}

// Turns false by itself after a claim, since the claim removes the type's entry. This blocks a
// second press and also swaps the button's label for the done mark.
Value claim_usable(const Value&, Args args) {
  return get_num_zuvov_training_of_type(variables_of(frame_of(args))["dude_type_id"]) >= 1;
}

// Moves all the dudes of one type from training to the roster in a single press. The count must be
// read before the entry is removed, and the removal must come before the emptiness test that
// closes the popup.
Value claim(const Value&, Args args) {
  const Value frame = frame_of(args);
  const Value type = variables_of(frame)["dude_type_id"];
  const double count = get_num_zuvov_training_of_type(type);
  // Nothing is generated, announced or saved when the type has no dude in training.
  if (!(count > 0)) return Value();
  // Taken before the loop adds to the roster; afterwards it could no longer tell whether the type
  // is new there.
  const double before = roster_get_num_zuvov_of_type(type);
  // With three dudes in training this runs three times and makes three new dudes. They are
  // generated from the type alone, because ZUVOV_TRAINING keeps a number and nothing about the
  // dudes that were sent.
  for (int i = 0; i < static_cast<int>(count); ++i) dude_generate(type);
  // The entry is removed and not set to 0, because the emptiness tests here and in
  // returning_dude_trainer_can_spawn look at the struct's entries.
  struct_remove(ZUVOV_TRAINING, engine::string(type));
  sonavel_play(dude_type_get(type)["recruit_sound"]);
  // Sent once per claim, not once per dude, as is the sound; the number that returned travels in
  // the event that follows.
  gameplay_callback_recruit_emit(type);
  gameplay_callback_emit("on_whisperer_training_finish",
                         struct_create({{"number", count}, {"frame", frame}}));
  // Only the claim that leaves no type in training closes the popup. With two types waiting, the
  // first claim leaves it open for the second.
  if (struct_is_empty(ZUVOV_TRAINING)) {
    const Value id = frame["id"];
    tl_delayed_method(id, 0.5, function_value([](const Value&, Args) -> Value {
                        tl_play_animator(kReturnPopup, "despawn");
                        return Value();
                      }),
                      undefined, false, false, false);
    // The despawn animation starts at 0.5 and lasts 0.1, so it would end at 0.6; destroying the
    // popup at 0.59 takes it away just before that, when it has almost shrunk to its final size. A
    // change to either delay or to the animation's length has to keep the three in step.
    tl_delayed_method(id, 0.59, function_value([](const Value&, Args) -> Value {
                        tl_destroy(kReturnPopup);
                        return Value();
                      }),
                      undefined, false, false, false);
  }
  // Needed only when the roster held no dude of this type before the claim. Going from 0 to 2
  // repopulates the ranch, going from 1 to 3 does not.
  if (before == 0) ranch_roster_repopulate_zuvov();
  // Saved after the entry is gone and the dudes exist. A save between those steps would hold the
  // dudes twice or not at all.
  save_progress();
  return Value();
}

// Asks the button's own test, with the button frame as its single argument. The label and the done
// mark both call it, one of them negated, so exactly one of the two is shown.
Value button_usable_of(const Value& frame) {
  const Value usable = frame["properties"]["button_usable_function"];
  if (!usable.is_method()) return true;
  return static_cast<bool>(method_call(usable, Args(&frame, 1)));
}

}  // namespace

// --- The training offer cell ---

Value dude_trainer_dude_training_cell(const Value& dude_type_id) {
  const Value t = dude_type_id;
  // Starts inactive and without text; training_count_update fills it and shows it once the type
  // has a dude in training. Its right edge is tied to the icon's left edge and shifted by -20, so
  // it stands beside the icon without moving it.
  const Value count_label = struct_create(
      {{"name", "Number Sent for Training"},
       {"size", array_of({-1, -1})},
       {"origin", array_of({1, 0.5})},
       {"anchor", array_of({0, 0.5})},
       {"offset", array_of({-20, 0})},
       {"properties", struct_create({{"dude_type_id", t}})},
       {"active", false},
       {"callbacks", struct_create({{"event", "dude_training_update"},
                                    {"refresh", true},
                                    {"persistent", true},
                                    {"callback", function_value(&training_count_update)}})},
       {"renderers", struct_create({{"text", ""},
                                    {"font", FONT_HEADER},
                                    {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                    {"color", rgb(0xF8E9D3)}})}});
  const Value type_icon =
      struct_create({{"size", array_of({-1, 0})},
                     {"renderers", struct_create({{"sprite", dude_type_get_icon(t)}})},
                     {"attachments", array_of({count_label})}});
  // The collectible badge is an attachment in the lower left corner, not a cell, so it lies over
  // the box and the icon stays centred.
  const Value icon_box = struct_create(
      {{"name", "Dude Type Icon"},
       {"size", array_of({0, 0})},
       {"padding", 10},
       {"renderers", array_of({background_renderer(pair(0x9D0D28, 0x272727))})},
       {"attachments",
        array_of({struct_create({{"anchor", array_of({0, 1})},
                                 {"origin", array_of({0, 1})},
                                 {"template", collectibles_item_status_frame(t, 0.65)}})})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({type_icon})}});
  const Value name =
      struct_create({{"name", "Dude Type Name"},
                     {"size", array_of({0, -1})},
                     {"renderers", struct_create({{"alignment", array_of({1, 1})},
                                                  {"text", Value(dude_type_get_name(t))},
                                                  {"font", FONT_HEADER},
                                                  {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                                  {"color", dude_type_get(t)["color"]}})}});
  const Value left =
      struct_create({{"size", array_of({0, 0})},
                     {"padding", 10},
                     {"renderers", array_of({background_renderer(pair(0x4A0000, 0x040404))})},
                     {"cells_gap", 10},
                     {"cells_type", "column"},
                     {"cells", array_of({icon_box, name})}});
  // Carries the type under "dude_type" because price_text and price_color read it from this frame.
  // Both are functions, so the colour changes when cash or Regular Zarav run out while the popup
  // is open.
  const Value price =
      struct_create({{"size", array_of({-1, 1})},
                     {"properties", struct_create({{"dude_type", t}})},
                     {"renderers", struct_create({{"font", FONT_HEADER},
                                                  {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                                  {"text", function_value(&price_text)},
                                                  {"color", function_value(&price_color)},
                                                  {"alignment", array_of({1, 1})}})}});
  const Value regular_icon =
      struct_create({{"size", array_of({-1, 0.9})},
                     {"renderers", struct_create({{"sprite", dude_type_get_icon(kRegularDude)}})}});
  // Has the property a second time, as cost_display_color is handed this frame and not the price
  // inside it.
  const Value cost = struct_create(
      {{"name", "Cost Display"},
       {"padding", array_of({15, 10})},
       {"size", array_of({1, 0})},
       {"properties", struct_create({{"dude_type", t}})},
       {"renderers", array_of({background_renderer(function_value(&cost_display_color))})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({price, regular_icon})}});
  // A press goes to train_action when train_usable holds and to train_refused otherwise, with a
  // different sound for each. The type travels in "variables", where all three functions look for
  // it. The cooldown keeps quick presses from sending several dudes at once.
  const Value train = struct_create(
      {{"name", "Train Button"},
       {"padding", array_of({15, 10})},
       {"size", array_of({1, 0})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_purchase"},
                                 {"fail_sound", "sfx_ui_click_small"},
                                 {"cooldown", 1},
                                 {"variables", struct_create({{"dude_type", t}})},
                                 {"usable", function_value(&train_usable)},
                                 {"fail_action", function_value(&train_refused)},
                                 {"action", function_value(&train_action)}})},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                 {"text", Value(loctext("dude_whisperer_button_train"))},
                                 {"color", function_value(&train_label_color)},
                                 {"alignment", array_of({1, 1})}})})}});
  // Stacks the price over the button in a column that takes 0.4 of the width, beside the type's
  // picture and name.
  const Value container = struct_create({{"name", "Train Button Container"},
                                         {"priority", 1},
                                         {"size", array_of({0.4, 1})},
                                         {"cells_type", "column"},
                                         {"cells_gap", 10},
                                         {"cells", array_of({cost, train})}});
  return struct_create({{"name", "Dude Training Cell for " + engine::string(t)},
                        {"size", array_of({0, 0})},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(pair(0x790007, 0x171717))})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", array_of({left, container})}});
}

// --- The offer popup ---

void dude_trainer_spawn() {
  // The test stands ahead of the sound and the building, so a call in a round without a visit or
  // offers has no effect at all.
  if (!dude_trainer_can_spawn()) return;
  // Two sections, the gap of 40 between them and a padding of 40 on either side. With a section
  // width of 600 that makes 1200 + 40 + 80 = 1320. The gap of the body and the paddings given to
  // popup_dude_frame have to change together with this sum.
  const double width = 2 * real(RANCH_SHOP_SECTION_WIDTH) + 1 * 40 + 2 * 40;
  // Both panels and the body take this one height, so the left and right sides end level whatever
  // number of offers there is.
  const double height = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50;
  sonavel_play(sound_fallback("sfx_ui_dude_whisperer_show", "sfx_ui_merchant_show"));
  const double panel = pair(0x9D0D28, 0x272727);
  const Value portrait =
      struct_create({{"name", "Dude Trainer Portrait"},
                     {"size", 200},
                     {"anchor", array_of({0, 0})},
                     {"origin", array_of({0.4, 0.4})},
                     {"renderers", struct_create({{"sprite", ranch_dude_trainer_portrait()}})}});
  const Value top_row = struct_create(
      {{"name", "Trainer Top Row"},
       {"size", array_of({0, -1})},
       {"cells_gap", 40},
       {"cells", array_of({struct_create(
                     {{"size", array_of({0, -1})},
                      {"template", header_frame(Value(loctext("dude_whisperer_header")))}})})}});
  const Value left = struct_create({{"id", "trainer_left_panel"},
                                    {"size", array_of({0, height})},
                                    {"padding", 20},
                                    {"renderers", array_of({background_renderer(panel)})},
                                    {"selection_group", true},
                                    {"cells_type", "column"},
                                    {"cells_gap", 10},
                                    {"cells_alignment", array_of({1, 1})},
                                    {"cells", trainer_left_cells()}});
  // The offers are read while the popup is built. A later change of DUDE_TRAINING_TYPES_AVAILABLE
  // would not show until it is opened again, whereas counts and colours update by themselves.
  const Value right = struct_create({{"id", "trainer_right_panel"},
                                     {"size", array_of({0, height})},
                                     {"padding", 20},
                                     {"renderers", array_of({background_renderer(panel)})},
                                     {"cells_type", "column"},
                                     {"cells_gap", 10},
                                     {"cells_alignment", array_of({1, 0})},
                                     {"cells", trainer_right_cells()}});
  const Value body = struct_create({{"name", "Trainer Main Body"},
                                    {"size", array_of({1, height})},
                                    {"cells_gap", 40},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left, right})}});
  tl_attach("ranch_main_area", popup_dude_frame("dude_trainer_ui", array_of({width, -1}), 40, 80,
                                                40, portrait, array_of({top_row, body})));
}

Value trainer_left_cells() {
  const Value heading = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(pair(0x790007, 0x171717)),
                               text_renderer(Value(loctext("dude_whisperer_short_desc")), 0.6,
                                             rgb(0xF8E9D3))})}});
  // Only the description has no fixed height of its own, so it takes what the heading and the
  // dismiss row leave.
  return array_of({heading, trainer_description_frame(), dude_trainer_dismiss_frame()});
}

Value trainer_description_frame() {
  // The number of rounds comes from the round schedule's function, so the promise in the text
  // follows the schedule without a change to the wording.
  const Value rounds =
      Value(loctext_fill("dude_whisperer_rounds_desc",
                         struct_create({{"num_rounds", dude_trainer_get_num_rounds()}})));
  return struct_create(
      {{"name", "Trainer Description Frame"},
       {"size", array_of({0, 0})},
       {"padding", 30},
       {"renderers", array_of({background_renderer(pair(0x4A0000, 0x040404))})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({0, 0})},
       {"cells", array_of({paragraph(Value(loctext("dude_whisperer_intro")), rgb(0xE4A021)),
                           paragraph(rounds, rgb(0xF8E9D3)),
                           paragraph(Value(loctext("dude_whisperer_academy")), rgb(0xE4A021))})}});
}

Value trainer_dude_counter_frame() {
  const Value icon =
      struct_create({{"size", 100},
                     {"renderers", struct_create({{"sprite", dude_type_get_icon(kRegularDude)}})}});
  const Value count = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", text_renderer(function_value([](const Value&, Args) -> Value {
                                     // Number and label are functions, so both follow the roster
                                     // after each training while the popup stays open.
                                     return Value(engine::string(
                                         Value(roster_get_num_zuvov_of_type(kRegularDude))));
                                   }),
                                   0.8, rgb(0xE4A021))}});
  const Value label = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", text_renderer(function_value([](const Value&, Args) -> Value {
                                     const double n = roster_get_num_zuvov_of_type(kRegularDude);
                                     // The same count picks the name's form and is shown beside
                                     // it, which keeps the two matching: when it drops from 2 to
                                     // 1, the number and the name change together.
                                     return Value(loctext_fill(
                                         "dude_whisperer_regular_zuvov_count",
                                         struct_create({{"regular_zuvov",
                                                         dude_type_get_name(kRegularDude, n)}})));
                                   }),
                                   0.7, rgb(0xF8E9D3))}});
  // The usual order is icon, number, label; here the label goes before the number. The language is
  // read while the frame is built, so an open popup keeps its order if the language changes.
  const bool french = LOCTEXT->current_language == Value(kFrench);
  return struct_create(
      {{"name", "Regular Dude Counter Frame"},
       {"size", array_of({0, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(pair(0x4A0000, 0x040404))})},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells", french ? array_of({icon, label, count}) : array_of({icon, count, label})}});
}

Value trainer_right_cells() {
  // The counter comes first and the offers follow in the order they were drawn, so the panel holds
  // between one and four cells, the upper end being the three offers of a full draw.
  const Value cells = array_of({trainer_dude_counter_frame()});
  for (const Value& type : array_items(DUDE_TRAINING_TYPES_AVAILABLE)) {
    array_push(cells, dude_trainer_dude_training_cell(type));
  }
  return cells;
}

Value dude_trainer_dismiss_frame() {
  const double ink = pair(0x790007, 0x171717);
  // Dismissing has no "usable" test, so the player can leave at any time, with or without a
  // training.
  const Value button = struct_create(
      {{"name", "Dismiss Button"},
       {"priority", 1},
       {"size", array_of({0.5, 100})},
       {"padding", array_of({20, 10})},
       {"renderers", array_of({button_background_renderer(),
                               text_renderer(Value(loctext("button_dismiss")), 0.7, ink)})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.5},
                                 {"action", function_value(&dismiss_offer)}})}});
  return struct_create({{"name", "Dude Trainer Dismiss Button"},
                        {"size", array_of({1, -1})},
                        {"padding", array_of({0, array_of({10, 0})})},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({1, 1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, ink)})},
                        {"cells", array_of({button})}});
}

// --- The return popup ---

void dude_trainer_returning_zuvov_spawn() {
  // Guards the whole popup: it has no dismiss button, so opened without a dude to claim it could
  // not be closed by a press.
  if (!returning_dude_trainer_can_spawn()) return;
  sonavel_play("sfx_ui_dude_whisperer_show");
  // Only declared here; it runs when the last claim plays the animator by the id "despawn", so the
  // two names have to match. The popup shrinks from full size to a tenth.
  const Value despawn = struct_create({{"id", "despawn"},
                                       {"fields", "scale"},
                                       {"start_value", 1},
                                       {"end_value", 0.1},
                                       {"type", "ease_linear"},
                                       {"seconds", 0.1}});
  const Value portrait =
      struct_create({{"name", "Trainer Sprite"},
                     {"size", 160},
                     {"attachment_box", "edge"},
                     {"anchor", array_of({0.5, 0})},
                     {"origin", array_of({0.5, 0.8})},
                     {"renderers", struct_create({{"sprite", ranch_dude_trainer_portrait()}})}});
  const Value header =
      header_frame(Value(loctext("dude_whisperer_zuvov_return")), undefined, undefined, 0.9);
  // The header's size is replaced after it is made so that it fits its text; the limit of 1500
  // keeps a long translation from widening the popup, and the height stays unlimited.
  struct_set(header, "size", array_of({-1, -1}));
  struct_set(header, "size_max", array_of({1500, std::numeric_limits<double>::infinity()}));
  const Value top = struct_create({{"name", "Returning Zarav Top Row"},
                                   {"size", array_of({-1, -1})},
                                   {"cells_gap", 40},
                                   {"cells", array_of({header})}});
  const Value body = struct_create({{"name", "Returning Zarav Main Body"},
                                    {"size", array_of({-1, -1})},
                                    {"cells_gap", 20},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", dude_trainer_returning_dude_cells()}});
  // The animator is handed to the popup's root frame, so the whole popup shrinks and not just its
  // body.
  tl_attach("ranch_main_area",
            popup_dude_frame(kReturnPopup, array_of({-1, -1}), 40, 100, 40, portrait,
                             array_of({top, body}), array_of({despawn})));
}

Value dude_trainer_returning_dude_cells() {
  const Value cells = array_create(0);
  const int64_t n = static_cast<int64_t>(array_length(FLYERS_POSTED));
  // The index is the flyer's position, not the cell's, and becomes the label variant. Positions 0,
  // 1 and 2 give "NICE!", "DUDE!" and "SWEET!", and later ones fall back to "NICE!". If only the
  // flyers at 0 and 3 have dudes returning, both buttons say "NICE!".
  for (int64_t i = 0; i < n; ++i) {
    const Value type = FLYERS_POSTED.at(i);
    if (get_num_zuvov_training_of_type(type) > 0) {
      array_push(cells, dude_trainer_returning_dude_cell(type, Value(i)));
    }
  }
  return cells;
}

Value dude_trainer_returning_dude_cell(const Value& dude_type_id, const Value& label_variant) {
  const Value variant = label_variant.is_undefined() ? Value(0) : label_variant;
  // Fixed when the cell is built, so the badge and the name still tell how many came back after
  // the claim has emptied the entry.
  const double count = get_num_zuvov_training_of_type(dude_type_id);
  const Value name = header_with_filigree_backing(
      Value(dude_type_get_name(dude_type_id, count)), 1, pair(0x790007, 0x171717), rgb(0xF8E9D3),
      pair(0x790007, 0x171717), pair(0x9D0D28, 0x272727), 0.8);
  // Direction and timer offset are drawn at random for each cell, so that figures side by side do
  // not face and move alike. Opening this popup therefore uses up random numbers.
  const Value figure =
      ui_kit_custom_renderer(struct_create({{"dude_sprite", dude_type_get(dude_type_id)["sprite"]},
                                            {"dude_xscale", irandom(1) == 0 ? -1 : 1},
                                            {"timer_offset", random(20)}}),
                             &returning_figure_draw);
  const Value badge = struct_create(
      {{"name", "Number Returning Badge"},
       {"size", array_of({-1, -1})},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"padding", array_of({30, 10})},
       {"renderers", array_of({background_renderer(pair(0x4A0000, 0x040404)),
                               struct_create({{"text", "x" + engine::string(Value(count))},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                              {"color", rgb(0xE4A021)}})})}});
  // The property belongs on this frame, because the figure's draw function is handed the frame it
  // is drawn in and looks up the type there.
  const Value sprite_frame = struct_create(
      {{"name", "Dude Sprite"},
       {"size", array_of({1, 0})},
       {"priority", 1},
       {"padding", 20},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"renderers", array_of({background_renderer(pair(0x790007, 0x171717)), figure})},
       {"attachments", array_of({badge})}});
  return struct_create(
      {{"name", "Returning Trained Dude Cell"},
       {"size", array_of({700, 900})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(pair(0x9D0D28, 0x272727),
                                                   pair(0x4A0000, 0x040404), undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells",
        array_of({name, sprite_frame, button_claim_trained_dude(dude_type_id, variant)})}});
}

// --- The claim ---

Value button_claim_trained_dude(const Value& dude_type_id, const Value& label_variant) {
  // An explicit undefined is treated like the default 0, so both lead to "NICE!".
  const Value variant = label_variant.is_undefined() ? Value(0) : label_variant;
  const char* key = variant == Value(1)   ? "button_dude"
                    : variant == Value(2) ? "button_sweet"
                                          : "button_nice";
  // Hidden through "active" once claim_usable turns false; the done mark below uses the opposite
  // test and takes its place inside the same button.
  const Value label =
      struct_create({{"font", FONT_HEADER},
                     {"scale", FONT_HEADER_BASE_SCALE},
                     {"color", pair(0x4A0000, 0x040404)},
                     {"alignment", array_of({1, 1})},
                     {"text", Value(loctext(key))},
                     {"active", function_value([](const Value&, Args args) -> Value {
                        return button_usable_of(frame_of(args));
                      })}});
  const Value done = struct_create({{"sprite", asset_get_index("sp_ui_done_mark")},
                                    {"active", function_value([](const Value&, Args args) -> Value {
                                       return !static_cast<bool>(button_usable_of(frame_of(args)));
                                     })}});
  // The button remains after its claim instead of being removed, so the cells keep their places
  // while other types are still waiting. Having no "fail_action", a press on a claimed one brings
  // no message.
  const Value button = struct_create(
      {{"name", "Claim Dude Button"},
       {"priority", 1},
       {"size", array_of({-1, 120})},
       {"padding", array_of({60, 20})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"dude_type_id", dude_type_id}})},
                                 {"usable", function_value(&claim_usable)},
                                 {"action", function_value(&claim)}})},
       {"renderers", array_of({button_background_renderer(), label, done})}});
  return struct_create(
      {{"name", "Dude Claim Button Container"},
       {"size", array_of({1, -1})},
       {"cells_alignment", array_of({1, 1})},
       {"attachments", array_of({horizontal_filigree_frame(1, pair(0x790007, 0x171717))})},
       {"cells", array_of({button})}});
}

}  // namespace skirmada
