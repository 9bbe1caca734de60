#pragma once

namespace tralumex {

/// The standard streams that were closed when the program started.
struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

/// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null, so that no file the
/// program opens later takes the place of a standard stream. False when one stays closed.
bool open_closed_streams(ClosedStreams& closed);

}  // namespace tralumex
