#pragma once

// Starts the platform's accessibility bridge, which looks for the user's
// session bus once, when the first widget reports to it. Where no bus is
// running (no address set, nothing listening at $XDG_RUNTIME_DIR/bus) the
// bus library would start dbus-launch to find or make one; the bridge is
// started so that it finds none instead. A running bus is found as before.
// Programs started later get the environment unchanged.
void qeltStartAccessibility();
