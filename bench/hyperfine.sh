#!/usr/bin/env bash
# Times the whole program on a large generated source (about 50 MB), file reading and writing
# included. Needs hyperfine (apt-get install hyperfine) and a built ./build/tralumex.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-./build/tralumex}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 2000); do cat examples/hello.asm; done > "$work/one.asm"
for _ in $(seq 25); do cat "$work/one.asm"; done > "$work/big.asm"
ls -l "$work/big.asm"
hyperfine --warmup 1 "$program $work/big.asm $work/big.s"
