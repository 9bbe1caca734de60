#!/usr/bin/env bash
# Checks that the current tree translates exactly as an earlier commit does: builds BASE_COMMIT
# in a temporary git worktree and the current tree in build-release, both in Release, translates
# a 50 MB generated source with LF and with CR LF line ends with each, and compares the targets
# byte for byte. Prints "identical", or which variant differs and where; exits 0 only when all
# targets are identical. Everything it writes, except build-release, stays in a temporary folder.
#
# Usage: bench/differential.sh BASE_COMMIT     (from any folder)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly bytes=50000000
readonly build=build-release

if (($# != 1)); then
  echo "usage: bench/differential.sh BASE_COMMIT" >&2
  exit 2
fi
base=$(git rev-parse --verify --quiet "$1^{commit}") || {
  echo "not a commit: $1" >&2
  exit 2
}

# shellcheck source=bench/lib.sh
source bench/lib.sh

make_work_dir() {
  if [[ -d /dev/shm && -w /dev/shm ]]; then
    work=$(mktemp -d /dev/shm/tralumex-diff.XXXXXX)
  else
    work=$(mktemp -d)
  fi
  trap cleanup EXIT
}

# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
  if [[ -d "$work/base" ]]; then git worktree remove --force "$work/base" || true; fi
  rm -rf "$work"
}

build_both() {
  echo "building $base in a worktree"
  quiet git worktree add --detach "$work/base" "$base"
  quiet cmake -S "$work/base" -B "$work/base-build" -DCMAKE_BUILD_TYPE=Release \
    -DTRALUMEX_TESTS=OFF
  quiet cmake --build "$work/base-build" -j "$(nproc)" --target tralumex
  echo "building the current tree in $build"
  quiet cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRALUMEX_BENCH=ON -DTRALUMEX_TESTS=OFF
  quiet cmake --build "$build" -j "$(nproc)" --target tralumex tralumex_gen_source
}

# Shows the first differing line of two targets, with two lines of context from each.
show_difference() {
  local base_target=$1 current_target=$2 line
  line=$(cmp "$base_target" "$current_target" | sed -n 's/.*line \([0-9]*\).*/\1/p' || true)
  if [[ -z "$line" ]]; then
    # cmp reports an end of file instead when one target is a prefix of the other.
    cmp "$base_target" "$current_target" || true
    return
  fi
  local from=$((line > 2 ? line - 2 : 1)) to=$((line + 2))
  echo "  first difference at target line $line; base:"
  sed -n "${from},${to}p" "$base_target" | cat -A | sed 's/^/    /'
  echo "  current:"
  sed -n "${from},${to}p" "$current_target" | cat -A | sed 's/^/    /'
}

# Makes one variant of the source (VARIANT GENERATOR_OPTIONS...) and translates it with both
# programs.
translate_variant() {
  local variant=$1 source="$work/$1.asm"
  shift
  "$build/tralumex_gen_source" --bytes "$bytes" "$@" >"$source"
  quiet "$work/base-build/tralumex" "$source" "$work/$variant.base.s"
  quiet "$build/tralumex" "$source" "$work/$variant.current.s"
}

# True when both targets of a variant are the same; shows where they part otherwise.
compare_variant() {
  local variant=$1
  if cmp -s "$work/$variant.base.s" "$work/$variant.current.s"; then
    echo "$variant: identical"
    return 0
  fi
  echo "$variant: differs"
  show_difference "$work/$variant.base.s" "$work/$variant.current.s"
  return 1
}

make_work_dir
build_both
translate_variant lf
translate_variant crlf --crlf
status=0
compare_variant lf || status=1
compare_variant crlf || status=1
if ((status == 0)); then echo "identical"; fi
exit "$status"
