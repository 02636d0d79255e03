#include "src/screens/skd_ui_kit.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "src/screens/background_renderer.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

namespace {

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

}  // namespace

Value header_with_filigree_backing(const Value& text, const Value& /*width*/,
                                   const Value& filigree_color, const Value& text_color,
                                   const Value& shadow_color, const Value& backing_color,
                                   const Value& text_scale, const Value&, const Value&) {
  const Value strip = struct_create(
      {{"color", filigree_color}, {"points", pair(pair(0, 0.45), pair(1, 0.55))}, {"corners", 0}});
  const Value label = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", array_of({40, 10})},
       {"renderers", array_of({background_renderer(backing_color),
                               struct_create({
                                   {"text", text},
                                   {"color", text_color},
                                   {"shadow_color", shadow_color},
                                   {"shadow_offset", pair(4, 4)},
                                   {"scale", text_scale.is_undefined() ? Value(1) : text_scale},
                                   {"alignment", pair(1, 1)},
                               })})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_alignment", pair(1, 1)},
                        {"renderers", strip},
                        {"cells", array_of({label})}});
}

Value horizontal_filigree_frame(const Value& width, const Value& color) {
  return struct_create(
      {{"size", array_of({width, 8})},
       {"anchor", pair(0.5, 1)},
       {"origin", pair(0.5, 0.5)},
       {"renderers", struct_create({{"color", color.is_undefined() ? Value(0x21A0E4) : color},
                                    {"corners", 0}})}});
}

const StructType& SKDConfirmationButton::type_info() {
  static const StructType t(
      "SKDConfirmationButton", nullptr,
      {ENGINE_FIELD(SKDConfirmationButton, text), ENGINE_FIELD(SKDConfirmationButton, variables),
       ENGINE_FIELD(SKDConfirmationButton, action),
       ENGINE_FIELD(SKDConfirmationButton, input_action)},
      struct_factory<SKDConfirmationButton>);
  return t;
}

SKDConfirmationButton::SKDConfirmationButton(const Value& button_text,
                                             const Value& button_variables,
                                             const Value& button_action,
                                             const Value& button_input_action)
    : Struct(type_info()),
      text(button_text),
      variables(button_variables),
      action(button_action),
      input_action(button_input_action) {}

void spawn_skd_confirmation(const Value& header, const Value& body, const Value& properties,
                            const Value& buttons) {
  skd_confirmation_dismiss();
  constexpr double kFill = 0x414141, kBorder = 0x040404, kCream = 0xD3E9F8;
  const Value row = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(buttons)); ++i) {
    const Value b = buttons.at(i);
    const Value action = b["action"].is_undefined() ? function_value([](const Value&, Args) {
      skd_confirmation_dismiss();
      return Value();
    })
                                                    : b["action"];
    const Value format = struct_create({{"type", "button"},
                                        {"sound", "sfx_ui_click"},
                                        {"variables", b["variables"]},
                                        {"action", action}});
    if (!b["input_action"].is_undefined()) struct_set(format, "input_action", b["input_action"]);
    const Value button = struct_create(
        {{"id", Value("skd_confirmation_button_" + std::to_string(i))},
         {"size", array_of({500, 120})},
         {"format", format},
         {"renderers",
          array_of({button_background_renderer(),
                    struct_create(
                        {{"text", b["text"]}, {"color", kBorder}, {"alignment", pair(1, 1)}})})}});
    array_push(row, button);
  }
  const Value text = [&](const Value& t, double scale) {
    return struct_create(
        {{"size", array_of({1, -1})},
         {"renderers",
          struct_create(
              {{"text", t}, {"scale", scale}, {"color", kCream}, {"alignment", pair(1, 1)}})}});
  }(header, 1.2);
  tl_parse(struct_create(
      {{"id", "skd_confirmation_window"},
       {"interactive", true},
       {"priority", 10},
       {"position", pair(display_get_gui_width() / 2, display_get_gui_height() / 2)},
       {"properties", properties},
       {"size", array_of({1400, -1})},
       {"padding", 40},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"cells_alignment", pair(1, 1)},
       {"renderers", background_renderer(kFill, kBorder, true, false)},
       {"cells",
        array_of({text,
                  struct_create({{"size", array_of({1, -1})},
                                 {"renderers", struct_create({{"text", body},
                                                              {"scale", 0.8},
                                                              {"color", kCream},
                                                              {"alignment", pair(1, 1)}})}}),
                  struct_create({{"size", array_of({1, -1})},
                                 {"cells_gap", 40},
                                 {"cells_alignment", pair(1, 1)},
                                 {"cells", row}})})}}));
}

void skd_confirmation_dismiss() { tl_destroy("skd_confirmation_window"); }

}  // namespace skirmada
