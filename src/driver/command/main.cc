#include <malloc.h>

#include <iostream>

#include "driver/command/run.h"

int main(int argc, char** argv) {
  // The buffers of one source are freed just before the next source's take them again: handing
  // their pages back to the system in between costs a page fault for each, on every thread of a
  // batch, and the system a TLB shootdown each time. A mebibyte kept is a small price; larger
  // blocks, such as a very long line's, still go back at once.
  ::mallopt(M_TRIM_THRESHOLD, 1 << 20);
  ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
  const int status = tralumex::run(argc, argv, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
