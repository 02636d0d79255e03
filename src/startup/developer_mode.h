#pragma once
// The developer mode: only staff users of the online service may use the developer tools.

namespace skirmada {

// DEVELOPER_MODE = whether the current user holds the service's "staff" permission level. Runs
// at every room start and from the user transition.
void developer_mode_refresh();

}  // namespace skirmada
