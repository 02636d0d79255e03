#pragma once
// The service-styled drawn keyboards: the generic on-screen keyboard in the service's colours,
// font, width and key sound, with the e-mail layout or the layouts of six languages.

#include "engine/core/value.h"

namespace skirmada {

// Opens a service-styled keyboard with the layouts (a list of layouts, each a list of row
// strings), the height, the most characters accepted and the refused characters ("" when not
// given). Answers the keyboard's id.
engine::Value tandry_spawn_keyboard(const engine::Value& keys, const engine::Value& height,
                                    const engine::Value& max_length,
                                    const engine::Value& invalid_chars = engine::undefined);
// The e-mail keyboard: GUIHEIGHT * 0.4 tall, 140 characters, no "|"; characters on none of its
// keys are refused.
engine::Value tandry_spawn_email_keyboard();
// The keyboard of the language code ("pl", "ru", "cs", "es", "fr", "de"; any other the default
// English one), 140 characters, no "|", any other typed character accepted.
engine::Value tandry_spawn_keyboard_lang(const engine::Value& language,
                                         const engine::Value& height);
// The layouts those two open, built afresh.
engine::Value tandry_keyboard_email_layouts();
engine::Value tandry_keyboard_language_layouts(const engine::Value& language);

}  // namespace skirmada
