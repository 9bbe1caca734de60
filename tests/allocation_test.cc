// Once its buffers have grown, the translator converts lines without allocating.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "driver/files/text_io.h"
#include "driver/passes/line_loop.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers come from the nothrow form, and go back through delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
// The replaced operator new takes its memory from malloc, so free is the matching release; the
// compiler cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace tralumex {
namespace {

constexpr std::string_view source =
    "; every kind of statement\n"
    "N       = 5\n"
    "R       equ [bp+4]\n"
    "_DATA   SEGMENT WORD PUBLIC 'DATA'\n"
    "msg     db 'Hello, World!',13,10,'$'\n"
    "tab     dw 2 dup (3 dup (1), ?), 0FFh, 101b\n"
    "buf     db 80 dup (?)\n"
    "        ASSUME cs:_TEXT, ds:_DATA\n"
    "main    PROC near\n"
    "start:  mov ax, [bx+si+N]    ; load\n"
    "        mov al, byte ptr es:[di+2]\n"
    "        lea si, [ebx*4+esi]\n"
    "        mov dx, offset msg\n"
    "        add ax, R\n"
    "        imul ax, bx, 5\n"
    "        rep movsb\n"
    "        jmp short start\n"
    "        cld\n"
    "        ret 2\n"
    "main    ENDP\n"
    "        END main\n"
    "        PUBLIC a,b ; a piece of lost text\n";

// The source is read twice in one conversion: the first copy grows the buffers, the second must
// not allocate at all, diagnostics included.
void expect_no_steady_allocation(bool same_lines) {
  const std::string twice = std::string(source) + std::string(source);
  LineLoop loop;
  loop.keep_line_count(same_lines);
  LineState& ls = loop.translator.line_state;
  std::string target;
  target.reserve(4 * twice.size());
  LineReader reader(twice);
  TextWriter writer(target);
  const long at_start = allocations.load();
  std::size_t lines = 0;
  long before_second_copy = 0;
  std::size_t first_copy_size = 0;
  constexpr std::size_t lines_per_copy = 22;
  // What each line of the first copy lost; the second copy loses the same.
  std::size_t lost[lines_per_copy] = {};
  std::size_t lost_in_all = 0;
  while (reader.next_line(ls.in_line)) {
    if (lines == lines_per_copy) {
      before_second_copy = allocations.load();
      first_copy_size = target.size();
    }
    loop.convert_line();
    const std::size_t count = loop.translator.lost_text.size();
    if (lines < lines_per_copy) {
      lost[lines] = count;
      lost_in_all += count;
    } else {
      ASSERT_EQ(count, lost[lines - lines_per_copy]);
    }
    ++lines;
    writer.write(ls.out_line);
  }
  ASSERT_EQ(lines, 2 * lines_per_copy);
  // END's entry point, the PUBLIC statement and the names no first pass defined are reported.
  EXPECT_EQ(lost[20], 1u);
  EXPECT_EQ(lost[21], 1u);
  EXPECT_GT(lost_in_all, 2u);
  // The counter sees the buffers grow on the first copy.
  EXPECT_GT(before_second_copy - at_start, 0);
  EXPECT_EQ(allocations.load() - before_second_copy, 0);
  EXPECT_EQ(target.substr(0, first_copy_size), target.substr(first_copy_size));
}

TEST(Allocation, SteadyStateLinesAllocateNothing) { expect_no_steady_allocation(false); }

// With one line for each line, the statements kept as written cost nothing either.
TEST(Allocation, SteadyStateLinesAllocateNothingInSameLines) { expect_no_steady_allocation(true); }

}  // namespace
}  // namespace tralumex
