// Throughput of the translator on typical source text, without file input and output.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "driver/command/run.h"

namespace {

// Measures how fast translate_text turns source held in memory into target text. Each benchmark
// builds its source from its registered argument before the timed loop starts, then passes it to
// translate_repeatedly, which times the calls and reports throughput. One source repeats a block
// of ordinary lines; the other two are a single very long line.
constexpr std::string_view sample_lines =
    "; a comment line that is copied unchanged\n"
    "CR      equ 13\n"
    "start:  mov ax, [bx+si+4]       ; load\n"
    "        add word ptr es:[di], 0FFh\n"
    "        mov dx, offset msg\n"
    "        cmp al, ','\n"
    "        jne start\n"
    "        rep movsb\n"
    "        lea si, table[bx]\n"
    "        shl ax, 1\n"
    "msg     db 'Hello, World!',CR,10,'$'\n"
    "table   dw 4 dup (1, 2 dup (?)), 5\n"
    "        int 21h\n";

std::string make_source(std::size_t copies) {
  std::string source;
  for (std::size_t i = 0; i < copies; ++i) source += sample_lines;
  return source;
}

void translate_repeatedly(benchmark::State& state, const std::string& source) {
  for (auto _ : state) benchmark::DoNotOptimize(tralumex::translate_text(source));
  // Throughput counts the bytes of source read, not those of the target written.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void BM_TypicalSource(benchmark::State& state) {
  const std::string source = make_source(static_cast<std::size_t>(state.range(0)));
  translate_repeatedly(state, source);
}
BENCHMARK(BM_TypicalSource)->Arg(1)->Arg(1000);

void BM_LongOperand(benchmark::State& state) {
  std::string source = "\tmov ax, ";
  // An argument of 3 gives the operand a+a+a+1; the final 1 completes the last sum.
  for (int i = 0; i < state.range(0); ++i) source += "a+";
  source += "1\n";
  translate_repeatedly(state, source);
}
BENCHMARK(BM_LongOperand)->Arg(100000);

void BM_LongDataList(benchmark::State& state) {
  std::string source = "\tdb 1";
  // Each pass adds two items, so 100000 passes give a list of 200001 items.
  for (int i = 0; i < state.range(0); ++i) source += ",'x',0FFh";
  source += "\n";
  translate_repeatedly(state, source);
}
BENCHMARK(BM_LongDataList)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
