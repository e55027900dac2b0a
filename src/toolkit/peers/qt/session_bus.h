#pragma once
// A desktop without a session bus: Qt (its accessibility bridge) would
// have D-Bus launch one for the program, whose daemons outlive it (and a
// screen reader, which finds its bus through the session's own, would
// never see it).

namespace toolkit::qt {

// Where the environment names no session bus and none listens at the
// runtime folder's "bus", tells D-Bus there is none to launch. Call it
// before Qt starts.
void launchNoSessionBus();

} // namespace toolkit::qt
