// The module's entry, through which the engine hands over its interface record, and the three
// exports that need nothing else: the status probe, the Wine check and the keyboard layout.

#include "deskhook/deskhook.h"
#include "deskhook/runner.h"

namespace deskhook {

void YYExtensionInitialise(const YYRunnerInterface* record, uint64_t size) {
  runner_copy(record, record ? size : 0);
  if (size < runner_interface_size)
    console("ERROR : runner interface mismatch in extension DLL\n ");
  console("YYExtensionInitialise CONFIGURED \n ");
}

// The module is loaded once this runs, so the answer is always 1; the line needs the console.
void deskhook_get_init_status(RValue& result, CInstance*, CInstance*, int, RValue*) {
  console("Extension initialized successfully. \n");
  set_real(result, 1);
}

void deskhook_is_running_under_wine(RValue& result, CInstance*, CInstance*, int, RValue*) {
  set_real(result, 0);
  void* ntdll = system::module_handle("ntdll.dll");
  if (ntdll && system::module_export(ntdll, "wine_get_version")) set_real(result, 1);
}

void deskhook_get_current_keyboard_klid(RValue& result, CInstance*, CInstance*, int, RValue*) {
  const YYRunnerInterface* r = runner();
  if (!r || !r->YYCreateString) return;  // no text can be written
  char name[16] = {};
  if (system::keyboard_layout_name(name, sizeof name)) {
    r->YYCreateString(&result, name);
  } else {
    r->YYCreateString(&result, "");
  }
}

}  // namespace deskhook
