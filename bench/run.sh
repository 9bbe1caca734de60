#!/usr/bin/env bash
# Whole-program benchmarks, in one run:
#   1. builds the translator and the benchmark programs in Release into build-release;
#   2. installs hyperfine, GNU time and intel2gas from Debian's packages when they are missing;
#   3. makes, on a RAM-backed file system, a 50 MB generated source, 50 MB of the golden files
#      and examples repeated, a 1 MB generated source that intel2gas can read, and an empty file;
#   4. times with hyperfine the translator against the line-copy floor on both 50 MB sources,
#      with and without a vocabulary file of 50 rows on the generated one, against intel2gas
#      on the 1 MB source and against cat on the empty file, measures the peak resident memory
#      of each command, and prints a table;
#   5. measures processor time (user + system) where threads do not hide it: on one core
#      (taskset -c 0) against the floor for the generated source and for a code base built like
#      real code (2,000 files below 64 KiB, most of their bytes comments and equates, each
#      including a shared file), all cores against one, the same code base with an -I folder of
#      100 files against without, and 1,000 small files translated one by one against cp.
#
# Usage: bench/run.sh          (from any folder; BENCH_RUNS=N sets the number of timed runs)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly build=build-release
readonly big_bytes=50000000
readonly peer_bytes=1000000
readonly runs=${BENCH_RUNS:-10}

# shellcheck source=bench/lib.sh
source bench/lib.sh

install_missing_tools() {
  local missing=()
  command -v hyperfine >/dev/null || missing+=(hyperfine)
  [[ -x /usr/bin/time ]] || missing+=(time)
  command -v intel2gas >/dev/null || missing+=(intel2gas)
  # The Release build includes the Google Benchmark target, which needs its headers.
  [[ -e /usr/include/benchmark/benchmark.h || -e /usr/local/include/benchmark/benchmark.h ]] ||
    missing+=(libbenchmark-dev)
  if ((${#missing[@]} > 0)); then
    echo "installing ${missing[*]}"
    apt-get update -q && apt-get install -y -q "${missing[@]}"
  fi
}

build_release() {
  echo "building $build"
  quiet cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRALUMEX_BENCH=ON -DTRALUMEX_TESTS=OFF
  quiet cmake --build "$build" -j "$(nproc)"
}

make_work_dir() {
  # Sources and targets in memory, so that the disk does not time itself.
  if [[ -d /dev/shm && -w /dev/shm ]]; then
    work=$(mktemp -d /dev/shm/tralumex-bench.XXXXXX)
  else
    work=$(mktemp -d)
  fi
  trap 'rm -rf "$work"' EXIT
}

size_of() { stat -c %s "$1"; }

# Writes copies of UNIT to OUT until it holds at least BYTES bytes, through a block of 100
# copies so that a small unit does not need thousands of cat calls.
repeat_to_size() {
  local unit=$1 bytes=$2 out=$3 block="$work/block" i
  for ((i = 0; i < 100; i++)); do cat "$unit"; done >"$block"
  local count=$(((bytes + $(size_of "$block") - 1) / $(size_of "$block")))
  for ((i = 0; i < count; i++)); do cat "$block"; done >"$out"
  rm -f "$block"
}

# A code base as real ones are: many files below 64 KiB, each a header of comments, equates
# and an INCLUDE of a shared file, then a module of code; and 1,000 small files.
make_code_base() {
  local i k
  mkdir -p "$work/base" "$work/incdir" "$work/small"
  {
    echo "; common definitions of the code base"
    for ((i = 0; i < 200; i++)); do echo "COMMON_$i equ $i"; done
  } >"$work/base/common.inc"
  for ((i = 0; i < 100; i++)); do echo "OTHER_$i = $i" >"$work/incdir/other$i.inc"; done
  for ((i = 0; i < 2000; i++)); do
    {
      for ((k = 0; k < 4; k++)); do
        echo ";-----------------------------------------------------------------------"
        echo "; module $i, part $k: what it does, who calls it, the registers it keeps"
        echo ";   and the flags it sets; see the notes at the top of the code base."
      done
      echo "        include common.inc"
      for ((k = 0; k < 30; k++)); do echo "M${i}_CONST_$k    equ     ${k}h          ; a constant"; done
      "$build/tralumex_gen_source" --bytes 12000 --seed "$((i + 7))"
    } >"$work/base/m$i.asm"
  done
  cat "$work/base"/m*.asm >"$work/base.cat"
  for ((i = 0; i < 1000; i++)); do cp "$work/base/m$i.asm" "$work/small/s$i.asm"; done
  # With the file they include beside them, as in a code base: a missing one would have each run
  # list the whole folder for another spelling of its name.
  cp "$work/base/common.inc" "$work/small/"
  # The scripts of the one-by-one runs: the same shell loop, the translator or cp in it.
  printf 'for f in %s/small/*.asm; do %s -q -w "$f" "$f.s"; done\n' "$work" "$build/tralumex" \
    >"$work/one_by_one.sh"
  printf 'for f in %s/small/*.asm; do cp "$f" "$f.copy"; done\n' "$work" >"$work/cp_each.sh"
}

make_sources() {
  echo "making the sources in $work"
  "$build/tralumex_gen_source" --bytes "$big_bytes" >"$work/generated.asm"
  # A Ctrl-Z or an END would end the source early, so none may stand between the copies: each
  # END becomes a comment line.
  cat tests/golden/*.asm examples/*.asm | tr -d '\032' |
    sed -E 's/^([[:space:]]*)(end)([[:space:];]|$)/\1;\2\3/I' >"$work/unit.asm"
  repeat_to_size "$work/unit.asm" "$big_bytes" "$work/golden.asm"
  # intel2gas hangs or crashes on some constructs; this source has none of them.
  "$build/tralumex_gen_source" --bytes "$peer_bytes" --no-double-quotes --no-segment-writes \
    >"$work/peer.asm"
  : >"$work/empty.asm"
  # The example vocabulary, filled up with rows for macros to 50 rows.
  local rows i
  rows=$(grep -cv '^[[:space:]]*\(;\|$\)' examples/dos-system.kw)
  {
    cat examples/dos-system.kw
    for ((i = rows; i < 50; i++)); do echo "MACRO_CALL_$i m$i plain"; done
  } >"$work/fifty.kw"
}

translator() { echo "$build/tralumex $work/$1.asm $work/$1.s"; }
keywords() { echo "$build/tralumex -k $work/fifty.kw $work/$1.asm $work/$1.kw.s"; }
floor() { echo "$build/tralumex_line_copy $work/$1.asm $work/$1.copy"; }
peer() { echo "intel2gas -m -t -o $work/$1.gas $work/$1.asm"; }

# Times the named commands: GROUP NAME COMMAND [NAME COMMAND]...; the results go to GROUP.json.
time_group() {
  local group=$1 args=()
  shift
  while (($# > 0)); do
    args+=(--command-name "$1" "$2")
    shift 2
  done
  echo "timing $group"
  # No shell between hyperfine and the programs: its start-up would swamp the empty-file case.
  quiet hyperfine --shell=none --warmup 2 --min-runs "$runs" \
    --export-json "$work/$group.json" "${args[@]}"
}

# Appends "GROUP NAME BYTES PEAK_KB" to rss.tsv for one command.
measure_rss() {
  local group=$1 name=$2 bytes=$3 command=$4
  # shellcheck disable=SC2086 # the command is a list of words without blanks inside
  /usr/bin/time -v -o "$work/time.txt" $command >/dev/null 2>&1
  local kb
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  printf '%s\t%s\t%s\t%s\n' "$group" "$name" "$bytes" "$kb" >>"$work/rss.tsv"
}

base_files() { printf '%s ' "$work"/base/m*.asm; }

# Processor time, where the threads do not hide the cost.
run_cpu_benchmarks() {
  local one="taskset -c 0"
  time_group cpu_generated translator "$one $(translator generated)" \
    floor "$one $(floor generated)" all_cores "$(translator generated)"
  time_group cpu_base translator "$one $build/tralumex -q -w -o $work/out $(base_files)" \
    floor "$one $build/tralumex_line_copy $work/base.cat $work/base.copy" \
    with_dir "$one $build/tralumex -q -w -I $work/incdir -o $work/out $(base_files)"
  time_group cpu_small translator "bash $work/one_by_one.sh" cp "bash $work/cp_each.sh"
  measure_rss cpu_base translator "$(size_of "$work/base.cat")" \
    "$build/tralumex -q -w -o $work/out $(base_files)"
}

run_benchmarks() {
  : >"$work/rss.tsv"
  local source
  for source in generated golden; do
    local with_keywords=()
    [[ $source == generated ]] && with_keywords=(keywords "$(keywords "$source")")
    time_group "$source" translator "$(translator "$source")" floor "$(floor "$source")" \
      "${with_keywords[@]}"
    measure_rss "$source" translator "$(size_of "$work/$source.asm")" "$(translator "$source")"
    measure_rss "$source" floor "$(size_of "$work/$source.asm")" "$(floor "$source")"
  done
  measure_rss generated keywords "$(size_of "$work/generated.asm")" "$(keywords generated)"
  time_group peer translator "$(translator peer)" intel2gas "$(peer peer)"
  measure_rss peer translator "$(size_of "$work/peer.asm")" "$(translator peer)"
  measure_rss peer intel2gas "$(size_of "$work/peer.asm")" "$(peer peer)"
  time_group empty translator "$(translator empty)" cat "cat $work/empty.asm"
  measure_rss empty translator 0 "$(translator empty)"
  measure_rss empty cat 0 "cat $work/empty.asm"
}

print_report() {
  python3 - "$work" <<'EOF'
import json, sys

work = sys.argv[1]
mean = {}
cpu = {}
for group in ("generated", "golden", "peer", "empty", "cpu_generated", "cpu_base", "cpu_small"):
    for result in json.load(open(f"{work}/{group}.json"))["results"]:
        mean[group, result["command"]] = result["mean"]
        cpu[group, result["command"]] = result["user"] + result["system"]

print(f"\n{'source':<10} {'program':<11} {'mean ms':>9} {'MB/s':>8} {'peak RSS MB':>12}")
for line in open(f"{work}/rss.tsv"):
    group, name, size, kb = line.split()
    seconds = mean[group, name]
    rate = f"{int(size) / 1e6 / seconds:8.1f}" if int(size) > 0 else f"{'-':>8}"
    print(f"{group:<10} {name:<11} {seconds * 1e3:9.2f} {rate} {int(kb) / 1024:12.1f}")

def ratio(label, a, b):
    print(f"{label:<40} {mean[a] / mean[b]:6.2f}")

print()
ratio("translator / floor, generated 50 MB", ("generated", "translator"), ("generated", "floor"))
ratio("50 keyword rows / none, generated 50 MB", ("generated", "keywords"), ("generated", "translator"))
ratio("translator / floor, golden 50 MB", ("golden", "translator"), ("golden", "floor"))
ratio("intel2gas / translator, generated 1 MB", ("peer", "intel2gas"), ("peer", "translator"))
ratio("translator / cat, empty file", ("empty", "translator"), ("empty", "cat"))

def cpu_ratio(label, a, b):
    print(f"{label:<52} {cpu[a] * 1e3:8.1f} ms / {cpu[b] * 1e3:8.1f} ms = {cpu[a] / cpu[b]:5.2f}")

print("\nprocessor time (user + system)")
cpu_ratio("one core, translator / floor, generated 50 MB",
          ("cpu_generated", "translator"), ("cpu_generated", "floor"))
cpu_ratio("one core, translator / floor, code base of 2,000 files",
          ("cpu_base", "translator"), ("cpu_base", "floor"))
cpu_ratio("all cores / one core, generated 50 MB",
          ("cpu_generated", "all_cores"), ("cpu_generated", "translator"))
cpu_ratio("with an -I folder / without, code base",
          ("cpu_base", "with_dir"), ("cpu_base", "translator"))
cpu_ratio("1,000 small files one by one, translator / cp",
          ("cpu_small", "translator"), ("cpu_small", "cp"))
EOF
}

install_missing_tools
build_release
make_work_dir
make_sources
make_code_base
run_benchmarks
run_cpu_benchmarks
print_report
