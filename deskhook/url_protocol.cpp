// URL-protocol registration: makes an executable the handler of a URL scheme for the current
// user, under the user's own registry classes. Opening a URL of the scheme then starts the
// executable with the whole URL as its first argument.

#include <string>

#include "deskhook/deskhook.h"
#include "deskhook/runner.h"

namespace deskhook {

namespace {

// UTF-16 of a UTF-8 text through the system's conversion (a call for the length, then one to
// convert; the terminator is not part of the text); false when it fails.
bool utf16_of(const char* text, std::u16string& out) {
  const int size = system::multi_byte_to_wide_char(system::CP_UTF8, text, -1, nullptr, 0);
  if (size <= 0) return false;
  out.assign(static_cast<size_t>(size), u'\0');
  if (system::multi_byte_to_wide_char(system::CP_UTF8, text, -1, out.data(), size) != size)
    return false;
  out.pop_back();
  return true;
}

// A REG_SZ value: the text's units with the terminator counted.
bool set_text(system::Key key, const char16_t* name, const std::u16string& text) {
  return system::reg_set_value_ex(
             key, name, system::REG_SZ, reinterpret_cast<const uint8_t*>(text.c_str()),
             static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t))) == system::ERROR_SUCCESS;
}

bool create_key(const std::u16string& path, system::Key* key) {
  return system::reg_create_key_ex(system::HKEY_CURRENT_USER, path.c_str(),
                                   system::REG_OPTION_NON_VOLATILE, system::KEY_WRITE,
                                   key) == system::ERROR_SUCCESS;
}

}  // namespace

void deskhook_register_url_protocol(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  set_real(result, 0);
  const YYRunnerInterface* r = runner();
  if (!r || !r->YYGetString) return;
  const char* protocol = r->YYGetString(args, 0);
  const char* executable = r->YYGetString(args, 1);
  if (!protocol || !executable) return;
  std::u16string scheme, path;
  if (!utf16_of(protocol, scheme) || !utf16_of(executable, path)) return;
  const std::u16string scheme_key = u"SOFTWARE\\Classes\\" + scheme;
  system::Key key = nullptr;
  if (!create_key(scheme_key, &key)) return;
  if (!set_text(key, nullptr, scheme + u" Protocol Handler") ||
      !set_text(key, u"URL Protocol", u"")) {
    system::reg_close_key(key);
    return;
  }
  system::reg_close_key(key);
  if (!create_key(scheme_key + u"\\shell\\open\\command", &key)) return;
  const bool written = set_text(key, nullptr, u"\"" + path + u"\" \"%1\"");
  system::reg_close_key(key);
  if (written) set_real(result, 1);
}

}  // namespace deskhook
