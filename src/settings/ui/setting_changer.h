#pragma once
// The setting rows of the settings screens and their widgets. A row shows one setting: its
// name, a display of its current value, the widget that changes it and its description. The
// row takes the setting id as its frame id, so whatever must know whether the row is selected
// asks the framework about that id. Every factory returns a frame definition and builds nothing.
//
// The widgets change the setting through the value operations, apply it at once with
// settings_interpret and click; with a gamepad active only the selected row answers the pad.

#include "engine/core/value.h"

namespace skirmada {

// The row of the setting; width in the framework's size codes (1, the parent's full width, when
// undefined).
engine::Value skd_settings_changer(const engine::Value& setting_id,
                                   const engine::Value& width = engine::undefined);
// Cream unless a gamepad is active and the row is not selected (then grey 200). True when
// undefined.
double wj_settings_changer_text_color(const engine::Value& selected = engine::undefined);

// Whether the setting's widget takes gamepad input now: a gamepad is active and its row is the
// selected frame.
bool settingui_changer_is_gamepad_interactable(const engine::Value& setting_id);
// The colour of the widgets' sprites: white.
double setting_changer_input_frame_color();
// The place of a gamepad input display on a row: switched off, nothing for every setting.
engine::Value settingui_gamepad_input_display(const engine::Value& setting_id);

// The on/off switch of a row ("Checkbox"). In enabled mode it switches the setting's enabled
// flag (the toggle beside a volume's slider); otherwise the value between its bounds.
engine::Value setting_changer_toggler(const engine::Value& variables,
                                      const engine::Value& enabled_mode = engine::undefined);
// The level slider of a row ("Slider"); paired, it shares the width with a toggle beside it.
engine::Value setting_changer_slider(const engine::Value& variables,
                                     const engine::Value& paired = engine::undefined);
// The line colour of the slider and of hovered cycler arrows: 13887992.
double setting_changer_slider_color();
// The two-arrow stepper of a row: by the setting's interval within its bounds for an INCREMENT
// setting ("Increment Cycler"), else through its list of values ("Increment Lookup Cycler").
engine::Value setting_changer_cycler(const engine::Value& variables);

}  // namespace skirmada
