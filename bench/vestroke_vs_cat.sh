#!/usr/bin/env bash
# Converting a 4003-byte picture with vestroke against cat of the same file, both as whole
# processes with standard output to /dev/null, and the ratio of the two.
#   BUILD_DIR=build bash bench/vestroke_vs_cat.sh [runs]
# Runs without a controlling terminal (setsid), so the banner costs nothing and shows nowhere.
set -euo pipefail
build=${BUILD_DIR:-build}
vestroke=$(realpath "$build/programs/vestroke")
runs=${1:-500}
rounds=5

if [ -z "${VESTROKE_BENCH_DETACHED:-}" ]; then
  VESTROKE_BENCH_DETACHED=1 exec setsid -w bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
picture=$work/sample.8d
# Every character, a new attribute every seven cells, then the three colour bytes.
/usr/bin/python3 -c '
import random, sys
g = random.Random(8)
cells = bytearray()
for i in range(2000):
    if i % 7 == 0:
        a = g.randrange(256)
    cells += bytes((i % 256, a))
sys.stdout.buffer.write(bytes(cells) + b"\x07\x00\x00")' > "$picture"

# Microseconds per run of the command, over $runs runs.
per_run() {
  local start end i
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

# The best of several rounds, interleaved, so a busy moment spoils neither figure alone.
best_vestroke=999999999
best_cat=999999999
best_true=999999999
for ((round = 0; round < rounds; round++)); do
  v=$(per_run "$vestroke" "$picture")
  c=$(per_run cat "$picture")
  t=$(per_run /bin/true)
  ((v < best_vestroke)) && best_vestroke=$v
  ((c < best_cat)) && best_cat=$c
  ((t < best_true)) && best_true=$t
done

echo "runs per round: $runs, rounds: $rounds (best round shown)"
echo "vestroke picture > /dev/null: ${best_vestroke} us per process"
echo "cat picture > /dev/null:      ${best_cat} us per process"
echo "/bin/true (process start):    ${best_true} us per process"
awk -v v="$best_vestroke" -v c="$best_cat" -v t="$best_true" 'BEGIN {
  printf "ratio vestroke / cat: %.2f (target 1.50 or less)\n", v / c
  printf "beyond process start: vestroke %d us, cat %d us\n", v - t, c - t
}'
