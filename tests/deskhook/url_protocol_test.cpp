// URL-protocol registration: the two keys and three values written for the current user, and
// what a failure leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deskhook/deskhook.h"
#include "engine/io/file.h"
#include "tests/deskhook/deskhook_fixture.h"

using namespace engine;
using namespace deskhook;
using namespace deskhook::testing;

namespace {

using stand_in::RegistryValue;

// A REG_SZ value: the text in UTF-16, little-endian, with its terminator.
RegistryValue text_value(const std::u16string& text) {
  RegistryValue v{system::REG_SZ, {}};
  // The loop sees UTF-16 units, not letters: U+20AC gives the bytes AC 20, and a letter above
  // U+FFFF is already two units, so four bytes.
  for (char16_t c : text) {
    v.data.push_back(static_cast<uint8_t>(c & 0xFF));
    v.data.push_back(static_cast<uint8_t>(c >> 8));
  }
  // Empty text therefore gives just two zero bytes, not an empty value.
  v.data.insert(v.data.end(), {0, 0});
  return v;
}

class UrlProtocol : public DeskhookTest {
 protected:
  void SetUp() override {
    DeskhookTest::SetUp();
    stand_in::set_object_folder(engine::game_save_id() + "deskhook_objects");
    extension();
    // Drops what loading the extension wrote, so that the tests' checks for an empty console cover
    // only their own calls.
    take_console();
  }
  void TearDown() override {
    // The failure test moves this folder for each case, so it is put back before the base class
    // tears down.
    stand_in::set_object_folder(engine::game_save_id() + "deskhook_objects");
    DeskhookTest::TearDown();
  }
  // Takes Values rather than strings so that a case can pass a number or undefined.
  Value register_protocol(const Value& scheme, const Value& path) {
    return call("deskhook_register_url_protocol", {scheme, path});
  }
  // The value of the key under the current user ("" for its default value), if there is one.
  bool value(const std::u16string& key, const std::u16string& name, RegistryValue* out = nullptr) {
    return stand_in::registry_value(system::HKEY_CURRENT_USER, key, name, out);
  }
  bool key_exists(const std::u16string& key) {
    return stand_in::registry_key_exists(system::HKEY_CURRENT_USER, key);
  }
};

TEST_F(UrlProtocol, TheSchemeIsRegisteredForTheCurrentUser) {
  struct Case {
    const char* what;
    const char* scheme;
    const char* path;
    std::u16string key, handler, command;
  };
  const Case cases[] = {
      {"a plain scheme", "skirmada", "/opt/skirmada/skirmada", u"SOFTWARE\\Classes\\skirmada",
       u"skirmada Protocol Handler", u"\"/opt/skirmada/skirmada\" \"%1\""},
      {"a path with blanks, inside the quotes", "skirmada", "C:\\Program Files\\Skir Mada\\s.exe",
       u"SOFTWARE\\Classes\\skirmada", u"skirmada Protocol Handler",
       u"\"C:\\Program Files\\Skir Mada\\s.exe\" \"%1\""},
      {"letters beyond ASCII in UTF-16", "sk\xC3\xA4rm",
       "C:\\Spiele\\\xE2\x82\xAC\\\xF0\x9F\x8E\xB2.exe", u"SOFTWARE\\Classes\\sk\u00E4rm",
       u"sk\u00E4rm Protocol Handler", u"\"C:\\Spiele\\\u20AC\\\U0001F3B2.exe\" \"%1\""},
  };
  // The registry is not cleared between cases: the first two share a key, and the check after the
  // loop needs the second to be the last one written there.
  for (const Case& c : cases) {
    EXPECT_EQ(register_protocol(c.scheme, c.path), Value(1)) << c.what;
    RegistryValue v;
    // ASSERT rather than EXPECT: after a failed lookup, v could still hold the previous value and
    // mislead the comparison.
    ASSERT_TRUE(value(c.key, u"", &v)) << c.what;
    EXPECT_EQ(v, text_value(c.handler)) << c.what;
    ASSERT_TRUE(value(c.key, u"URL Protocol", &v)) << c.what;
    // The value must exist although its text is empty: Windows takes its presence as the mark of a
    // URL scheme.
    EXPECT_EQ(v, (RegistryValue{system::REG_SZ, {0, 0}})) << c.what;
    ASSERT_TRUE(value(c.key + u"\\shell\\open\\command", u"", &v)) << c.what;
    EXPECT_EQ(v, text_value(c.command)) << c.what;
    EXPECT_TRUE(key_exists(c.key + u"\\shell")) << c.what;
  }
  // Registering a scheme again rewrote its values in place (the path of the second case is the
  // one now), and nothing went to the console; every key opened was closed.
  RegistryValue v;
  // The key is spelled in other letter case on purpose, since registry key names ignore case.
  ASSERT_TRUE(value(u"software\\classes\\SKIRMADA\\shell\\open\\command", u"", &v));
  EXPECT_EQ(v, text_value(u"\"C:\\Program Files\\Skir Mada\\s.exe\" \"%1\""));
  EXPECT_TRUE(take_console().empty());
  EXPECT_EQ(stand_in::open_registry_keys(), 0);
}

TEST_F(UrlProtocol, AFailureLeavesWhatWasWrittenBefore) {
  // deny sets up the failure; scheme_key and scheme_values tell whether the scheme's key and its
  // two values are expected afterwards.
  struct Case {
    const char* what;
    Value scheme, path;
    void (*deny)();
    bool scheme_key, scheme_values;
  };
  // The denials follow the order of writing, so each later one leaves more behind: nothing, then
  // the bare scheme key, then the key with both values.
  const Case cases[] = {
      {"no scheme text", 7, "/bin/game", [] {}, false, false},
      {"no path text", "game", undefined, [] {}, false, false},
      {"the scheme key denied", "game", "/bin/game",
       [] { stand_in::deny_registry_key(u"SOFTWARE\\Classes\\game"); }, false, false},
      {"its values denied", "game", "/bin/game",
       [] { stand_in::deny_registry_values(u"SOFTWARE\\Classes\\game"); }, true, false},
      {"the command key denied", "game", "/bin/game",
       [] { stand_in::deny_registry_key(u"SOFTWARE\\Classes\\game\\shell\\open\\command"); }, true,
       true},
      {"a desktop without the registry", "game", "/bin/game",
       [] { stand_in::set_object_folder(""); }, false, false},
  };
  for (const Case& c : cases) {
    // A denial must not reach the next case: the third denies the scheme key that the fourth
    // expects to be created.
    stand_in::reset();
    // A folder for each case keeps keys left by one from being found in the next; the fifth leaves
    // the scheme key, the sixth expects none.
    stand_in::set_object_folder(engine::game_save_id() + "deskhook_objects/" + c.what);
    // Must follow the line above, because the last case replaces the folder with an empty one.
    c.deny();
    EXPECT_EQ(register_protocol(c.scheme, c.path), Value(0)) << c.what;
    // Undoes that replacement, so the checks below look into the case's own folder.
    stand_in::set_object_folder(engine::game_save_id() + "deskhook_objects/" + c.what);
    EXPECT_EQ(key_exists(u"SOFTWARE\\Classes\\game"), c.scheme_key) << c.what;
    EXPECT_EQ(value(u"SOFTWARE\\Classes\\game", u""), c.scheme_values) << c.what;
    EXPECT_EQ(value(u"SOFTWARE\\Classes\\game", u"URL Protocol"), c.scheme_values) << c.what;
    EXPECT_FALSE(key_exists(u"SOFTWARE\\Classes\\game\\shell\\open\\command")) << c.what;
    // Holds on the early exits too, such as a denied command key after the scheme key was written.
    EXPECT_EQ(stand_in::open_registry_keys(), 0) << c.what;
  }
  // Failures show only in the returned 0, with no console text.
  EXPECT_TRUE(take_console().empty());
}

}  // namespace
