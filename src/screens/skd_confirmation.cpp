/*
 * Opens, closes and presses the buttons of a single confirmation dialog. spawn_skd_confirmation
 * closes any previous dialog, stores the button list in SKD_CONFIRMATION_BUTTONS and passes one
 * window definition to tl_parse. Clicks and skd_confirmation_press both end in run_button_action,
 * so a button behaves the same either way. Running an action does not close the dialog; the action
 * has to call skd_confirmation_dismiss itself, as the default one does.
 */
#include "src/screens/skd_confirmation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "src/graphics/resolution.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

namespace {

// Looked up by tl_exists and tl_destroy, and the prefix of the ids of the dialog's header, body
// and buttons.
constexpr const char* kWindow = "skd_confirmation_window";
// Colours, blue in the high byte: a dark red panel, cream texts and red buttons.
constexpr double kPanel = 0x0E0E2A, kText = 0xD3E9F8, kButton = 0x2C00C5;

// The dialog is laid out for the safe area's 3840 x 2160 GUI and scaled with the GUI.
double gui_scale() { return std::min(GUIWIDTH / 3840, GUIHEIGHT / 2160); }

Value text_renderer(const Value& text, double scale, bool multi_line = false) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", scale * gui_scale()},
                        {"color", kText},
                        {"multi_line", multi_line},
                        {"alignment", array_of({1, 1})}});
}

// An action that is not a method is ignored. Otherwise it is called without arguments, so what it
// needs must be on the button, for instance in variables.
Value run_button_action(const Value& button) {
  const Value action = button.get("action");
  if (action.is_method()) method_call_with(action, button, Args());
  return undefined;
}

}  // namespace

// The descriptor is a function-local static, built on the first call and shared by all buttons.
const StructType& SKDConfirmationButton::type_info() {
  static const StructType t(
      "SKDConfirmationButton", nullptr,
      {ENGINE_FIELD(SKDConfirmationButton, text), ENGINE_FIELD(SKDConfirmationButton, variables),
       ENGINE_FIELD(SKDConfirmationButton, action),
       ENGINE_FIELD(SKDConfirmationButton, input_action),
       ENGINE_FIELD(SKDConfirmationButton, sound)},
      struct_factory<SKDConfirmationButton>);
  return t;
}

// Delegating to the default constructor sets up the Struct base with the type descriptor and
// leaves sound at its default.
SKDConfirmationButton::SKDConfirmationButton(const Value& text_, const Value& variables_,
                                             const Value& action_, const Value& input)
    : SKDConfirmationButton() {
  text = text_;
  variables = variables_;
  action = action_.is_undefined() ? function_value([](const Value&, Args) {
    skd_confirmation_dismiss();
    return Value();
  })
                                  : action_;
  input_action = input;
}

void spawn_skd_confirmation(const Value& header, const Value& body, const Value& properties,
                            const Value& buttons) {
  // Has to come before the list is assigned, because dismissing empties SKD_CONFIRMATION_BUTTONS.
  skd_confirmation_dismiss();
  // On a 1920 x 1080 GUI k is 0.5, giving a 900 x 450 window with 300 x 75 buttons. The smaller of
  // the two ratios is used, so the layout fits on screens of other proportions.
  const double k = gui_scale();
  SKD_CONFIRMATION_BUTTONS = buttons.is_array() ? buttons : array_create(0);
  const Value row = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(SKD_CONFIRMATION_BUTTONS)); ++i) {
    const Value button = SKD_CONFIRMATION_BUTTONS.at(i);
    // The closure holds the button itself rather than its index, so a click does not depend on
    // what the global list contains by then.
    const Value format = struct_create({{"type", "button"},
                                        {"sound", button.get("sound")},
                                        {"action", function_value([button](const Value&, Args) {
                                           return run_button_action(button);
                                         })}});
    // The key is left out altogether when the button names no input action.
    if (!button.get("input_action").is_undefined()) {
      struct_set(format, "input_action", button.get("input_action"));
    }
    array_push(row, struct_create({{"id", std::string(kWindow) + "_button_" + std::to_string(i)},
                                   {"size", array_of({600 * k, 150 * k})},
                                   {"renderers",
                                    array_of({struct_create({{"color", kButton}, {"corners", 0.3}}),
                                              text_renderer(button.get("text"), 0.8)})},
                                   {"format", format}}));
  }
  // At k = 1 the padding, header, buttons and two gaps take 120 + 160 + 150 + 80 = 510 of the 900
  // height, which leaves 390 for the body.
  const Value window = struct_create(
      {{"id", kWindow},
       {"size", array_of({1800 * k, 900 * k})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"padding", 60 * k},
       {"takeover", true},  // modal: the frames behind it take no input while it is open
       {"priority", 10},    // drawn over the popups it may be asked from
       {"cells_type", "column"},
       {"cells_gap", 40 * k},
       {"renderers", struct_create({{"color", kPanel}, {"corners", 0.05}, {"box", "edge"}})},
       {"cells",
        array_of(
            {struct_create({{"id", std::string(kWindow) + "_header"},
                            {"size", array_of({1, 160 * k})},
                            {"renderers", text_renderer(string_upper(engine::string(header)), 2)}}),
             struct_create({{"id", std::string(kWindow) + "_body"},
                            {"size", array_of({1, 0})},
                            {"renderers", text_renderer(body, 1.1, true)}}),
             struct_create({{"id", std::string(kWindow) + "_buttons"},
                            {"size", array_of({-1, 150 * k})},
                            {"cells_gap", 80 * k},
                            {"cells", row}})})}});
  // Must be set before tl_parse, which receives the finished definition.
  if (properties.is_struct_value()) struct_set(window, "properties", properties);
  tl_parse(window);
}

// The list is emptied even when no dialog is open, so it can't outlast its window.
void skd_confirmation_dismiss() {
  if (tl_exists(kWindow)) tl_destroy(kWindow);
  SKD_CONFIRMATION_BUTTONS = array_create(0);
}

bool skd_confirmation_press(double index) {
  // With two buttons, 0 and 1 pass while -1 and 2 return false. A fraction is cut off by the cast
  // below, so 1.7 presses button 1.
  if (!tl_exists(kWindow) || index < 0 || index >= array_length(SKD_CONFIRMATION_BUTTONS)) {
    return false;
  }
  run_button_action(SKD_CONFIRMATION_BUTTONS.at(static_cast<int64_t>(index)));
  // True means that the button exists, even if its action was not a method and nothing ran.
  return true;
}

}  // namespace skirmada
