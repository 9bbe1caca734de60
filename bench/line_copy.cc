// The floor for the whole-program timings: copies a source to a target line by line through the
// translator's own reading and writing, translating nothing, so that the time left over when the
// translator is measured against it is the translation's.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "driver/files/text_io.h"

namespace tralumex {
namespace {

bool copy_lines(int source, int target) {
  LineReader reader(source);
  TextWriter writer(target);
  std::string_view line;
  bool first = true;
  while (reader.next_line(line)) {
    // The source's first line end decides the target's, as in the translator.
    if (first) writer.set_crlf(reader.crlf_line_ends());
    first = false;
    writer.write(line);
  }
  return !reader.failed() && writer.flush();
}

}  // namespace
}  // namespace tralumex

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: line_copy SOURCE TARGET\n");
    return 2;
  }
  const int source = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    std::perror(argv[1]);
    return 1;
  }
  const int target = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (target < 0) {
    std::perror(argv[2]);
    ::close(source);
    return 1;
  }
  bool copied = tralumex::copy_lines(source, target);
  ::close(source);
  if (::close(target) != 0) copied = false;
  if (!copied) std::fprintf(stderr, "line_copy: cannot copy %s to %s\n", argv[1], argv[2]);
  return copied ? 0 : 1;
}
