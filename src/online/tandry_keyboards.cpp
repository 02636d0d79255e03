#include "src/online/tandry_keyboards.h"
#include "src/assets/sounds.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/online/tandry_client.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

using Layout = std::initializer_list<const char*>;

Value layouts(std::initializer_list<Layout> sets) {
  const Value out = array_create(0);
  for (const Layout& rows : sets) {
    const Value layout = array_create(0);
    for (const char* row : rows) array_push(layout, row);
    array_push(out, layout);
  }
  return out;
}

// The first four rows of the plain and shifted English sets.
#define SKD_EN_PLAIN "1234567890-=~b", "qwertyuiop[]", "~casdfghjkl;'", "~szxcvbnm,./~s"
#define SKD_EN_SHIFT "!@#$%^&*()_+~b", "QWERTYUIOP{}", "~cASDFGHJKL:\"", "~sZXCVBNM<>?~s"

}  // namespace

Value tandry_keyboard_email_layouts() {
  return layouts({{SKD_EN_PLAIN, "@ ~d"}, {SKD_EN_SHIFT, "@ ~d"}});
}

Value tandry_keyboard_language_layouts(const Value& language) {
  const std::string code = language.is_string() ? string(language) : std::string();
  if (code == "pl") {
    return layouts({
        {"1234567890-=~b", "~tqwertyuiop[]", "~casdfghjkl;'", "~szxcvbnm,./~s", "~f ~f"},
        {"!@#$%^&*()_+~b", "~tQWERTYUIOP{}", "~cASDFGHJKL:\"", "~sZXCVBNM<>?~s", "~f ~f"},
        {"1234567890-=~b", "~tqwęrtyuióp[]", "~cąśdfghjkł;'", "~sżźćvbńm,./~s", "~f ~f"},
        {"!@#$%^&*()_+~b", "~tQWĘRTYUIÓP{}", "~cĄŚDFGHJKŁ:\"", "~sŻŹĆVBŃM<>?~s", "~f ~f"},
    });
  }
  if (code == "ru") {
    return layouts({
        {"1234567890-=~b", "~tйцукенгшщзхъ/", "~cфывапролджэ", "~sячсмитьбю.~s", "~f ~f"},
        {"!\"№;%:?*()_+~b", "~tЙЦУКЕНГШЩЗХЪ/", "~cФЫВАПРОЛДЖЭ", "~sЯЧСМИТЬБЮ,~s", "~f ~f"},
        {"@#№$₽&•£₸€[]~b", "~tйцукенгшщзхъ/", "~cфывапролджэ", "~sячсмитьбю.~s",
         "~f ~f"},
        {"!\"№;%:?*(){}~b", "~tЙЦУКЕНГШЩЗХЪ/", "~cФЫВАПРОЛДЖЭ", "~sЯЧСМИТЬБЮ,~s", "~f ~f"},
    });
  }
  if (code == "cs") {
    return layouts({
        {";+ěščřžýáíé=~b", "~tqwertzuiopú)'", "~casdfghjklů§", "~syxcvbnm,.-~s", "~f ~f"},
        {";1234567890%~b", "~tQWERTZUIOP/('", "~cASDFGHJKL\"!", "~sYXCVBNM?:_~s", "~f ~f"},
        {";+ěščřžýáíé=~b", "~tqwertzuiopú)'", "~casd[]hjkl$§", "~sy#&@{}m<>*~s", "~f ~f"},
        {";+ĚŠČŘŽÝÁÍÉ=~b", "~tQWERTZUIOPÚ)'", "~cASDFGHJKLŮ§", "~sYXCVBNM,.-~s", "~f ~f"},
    });
  }
  if (code == "es") {
    return layouts({
        {"1234567890'¡~b", "~tqwertyuiop`+ç", "~casdfghjklñ", "~szxcvbnm,.-~s", "~f ~f"},
        {"!\"·$%&/()=?¿~b", "~tQWERTYUIOP^*Ç", "~cASDFGHJKLÑ", "~sZXCVBNM;:_~s", "~f ~f"},
        {"@ª$€*+<>[]{}~b", "~tqwertyuiop`+ç", "~casdfghjklñ", "~szxcvbnm,.-~s", "~f ~f"},
    });
  }
  if (code == "fr") {
    return layouts({
        {"&é\"'(-è_çà)=~b", "~tazertyuiop^$", "~cqsdfghjklmù*", "~s<wxcvbn,;:!~s", "~f ~f"},
        {"1234567890°+~b", "~tAZERTYUIOP¨£", "~cQSDFGHJKLM%µ", "~s>WXCVBN?./§~s", "~f ~f"},
        {"&é#'{[è_^@]}~b", "~tazertyuiop^$", "~cqsdfghjklmù*", "~s<wxcvbn,;:!~s", "~f ~f"},
    });
  }
  if (code == "de") {
    return layouts({
        {"1234567890ß~b", "~tqwertzuiopü+#", "~casdfghjklöä", "~syxcvbnm,.-~s", "~f ~f"},
        {"!\"§$%&/()=?~b", "~tQWERTZUIOPÜ*'", "~cASDFGHJKLÖÄ", "~sYXCVBNM;:_~s", "~f ~f"},
        {"@€¥£¢<>[]{}~b", "~tqwertzuiopü+#", "~casdfghjklöä", "~syxcvbnm,.-~s", "~f ~f"},
    });
  }
  return layouts({{SKD_EN_PLAIN, " "}, {SKD_EN_SHIFT, " "}});
}

Value tandry_spawn_keyboard(const Value& keys, const Value& height, const Value& max_length,
                            const Value& invalid_chars) {
  const Value args[] = {keys,
                        invalid_chars.is_undefined() ? Value("") : invalid_chars,
                        height,
                        GUIWIDTH - 100,
                        asset_get_index(KEYBOARD_KEY_SOUND),
                        FONT_REGULAR,
                        16777215,
                        0,
                        16776960,
                        -1,
                        0,
                        TANDRY_BUTTON_BACKDROP_ALPHA,
                        5574349,
                        -1,
                        max_length};
  return spawn_generic_keyboard(Args(args, 15));
}

Value tandry_spawn_email_keyboard() {
  return tandry_spawn_keyboard(tandry_keyboard_email_layouts(), GUIHEIGHT * 0.4, 140, "|");
}

Value tandry_spawn_keyboard_lang(const Value& language, const Value& height) {
  const Value keyboard =
      tandry_spawn_keyboard(tandry_keyboard_language_layouts(language), height, 140, "|");
  if (o_generic_keyboard* k = instance_get<o_generic_keyboard>(keyboard)) {
    k->only_allow_current_keys = false;
  }
  return keyboard;
}

}  // namespace skirmada
