#pragma once
// The engine's published interface for extension libraries: the values an extension function
// receives and answers, the instance it is handed, and the record of engine functions that
// the engine hands each extension once, through its initialiser, before it calls any of its
// functions.
//
// This header is the whole contract: it includes nothing of the engine, and an extension needs
// nothing else of it (it links against nothing of the engine). The layout is fixed: members
// only ever join at the end of the record, and an extension built against a shorter record
// still finds every member it knows where it expects it.
//
// An extension exports, under these plain names (C linkage):
//   void YYExtensionInitialise(const YYRunnerInterface* record, uint64_t size);
// and each of its functions in the extension-function form, ExtensionFunction below.

#include <cstddef>
#include <cstdint>

namespace engine {

// The kinds of an RValue.
enum class RValueKind : uint32_t {
  real = 0,       // the payload is `real`
  string = 1,     // the payload is `text`, UTF-8, null-terminated
  pointer = 2,    // the payload is `ptr`
  int32 = 3,      // the payload is `v64`, within the 32-bit range
  int64 = 4,      // the payload is `v64`
  boolean = 5,    // the payload is `v64`, 0 or 1
  undefined = 6,  // no payload
};

// RValue::flags: the text belongs to the value (YYCreateString made it); the engine frees it.
inline constexpr uint32_t rvalue_owns_text = 1;

// One engine value as an extension sees it. The engine hands arguments as RValues that live for
// the call; a result starts undefined and is written in place: a number by setting the kind
// and the payload, a text only through YYCreateString.
struct RValue {
  union {
    double real;
    int64_t v64;
    void* ptr;
    const char* text;
  };
  uint32_t flags;
  RValueKind kind;
};
static_assert(sizeof(RValue) == 16);

// The instance an extension function is called by (and the other one): opaque to extensions.
struct CInstance;

// The extension-function form: the result, the calling instance, the other instance, the
// number of arguments and the arguments.
using ExtensionFunction = void (*)(RValue& result, CInstance* self, CInstance* other, int argc,
                                   RValue* args);

// The engine functions an extension may call, at fixed positions: 98 pointer-sized members,
// every one not named here reserved (null in this engine). The engine hands the record with its
// size; an extension copies what it knows of it.
struct YYRunnerInterface {
  // 0: writes the text to the engine's debug console as it stands (no format, no line feed
  // added).
  void (*DebugConsoleOutput)(const char* text);
  void* reserved_1_7[7];
  // 8-10: argument `index` of `args` read as a real (0 for a value that is no number), as a
  // pointer (null for a value that is no pointer), as a UTF-8 text (null for a value that is
  // no text; valid while the call runs).
  double (*YYGetReal)(const RValue* args, int index);
  void* (*YYGetPtr)(const RValue* args, int index);
  const char* (*YYGetString)(const RValue* args, int index);
  void* reserved_11_19[9];
  // 20: sets the value to a copy of the UTF-8 text (null reads as "").
  void (*YYCreateString)(RValue* value, const char* text);
  void* reserved_21_39[19];
  // 40-42: creates an empty key-value map and gives its number; adds a real or a text under a
  // key not yet in the map (false when the map is unknown or the key is taken). Safe from any
  // thread.
  int (*CreateDsMap)();
  bool (*DsMapAddDouble)(int map, const char* key, double value);
  bool (*DsMapAddString)(int map, const char* key, const char* value);
  void* reserved_43_47[5];
  // 48: queues an asynchronous event of that number (70: social, 75: system, ...) carrying the
  // map's entries, for every instance; from then on the map belongs to the engine, which frees
  // it once the event is delivered. Safe from any thread.
  void (*CreateAsyncEventWithDSMap)(int map, int event_type);
  void* reserved_49_97[49];
};
static_assert(sizeof(YYRunnerInterface) == 98 * sizeof(void*));
static_assert(offsetof(YYRunnerInterface, YYGetReal) == 8 * sizeof(void*));
static_assert(offsetof(YYRunnerInterface, YYCreateString) == 20 * sizeof(void*));
static_assert(offsetof(YYRunnerInterface, CreateDsMap) == 40 * sizeof(void*));
static_assert(offsetof(YYRunnerInterface, CreateAsyncEventWithDSMap) == 48 * sizeof(void*));

// The extension's initialiser, exported as "YYExtensionInitialise".
using ExtensionInitialiser = void (*)(const YYRunnerInterface* record, uint64_t size);

}  // namespace engine
