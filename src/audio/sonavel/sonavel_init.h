#pragma once
// The Sonavel library's start-up, run once by the common start-up before any sound plays: the
// registries and settings, the default group tree ("sonavel_master" with "sonavel_sounds",
// "sonavel_music" at base gain 0.25 and "sonavel_ambience" under it, falloff cascaded from 400
// and 1200), every project sound, and last the driver instance.

namespace skirmada {

void sonavel_init();

}  // namespace skirmada
