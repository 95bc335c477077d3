#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (cmake -DTESSED_FUZZ=ON) for a bounded time each,
# from its seed corpus in fuzz/corpus/<name> (the target's name without "fuzz_"), and fails on
# any finding, which stays in the findings folder to become a regression test.
# Usage: scripts/fuzz.sh [seconds per target, default 30] [build folder, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=$(realpath "${2:-build-fuzz}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/fuzz-findings"
mkdir -p "$findings"
passed=0
failed=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  name=$(basename "$target")
  seeds="$PWD/fuzz/corpus/${name#fuzz_}"
  corpus="$work/$name"
  mkdir -p "$corpus"
  echo "== $name: $seconds s from $seeds"
  if "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$findings/$name-" "$corpus" "$seeds" >"$work/$name.log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    tail -n 60 "$work/$name.log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)|^fuzz_keys:' "$work/$name.log" || true
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
