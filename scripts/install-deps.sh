#!/usr/bin/env bash
# Installs on Debian, when any of it is missing, what building and running the programs need
# ("install-deps.sh run", for the run command), or that and what testing and developing need
# (no argument: the test command and CI), or that and clang with libFuzzer ("install-deps.sh
# fuzz", for scripts/fuzz.sh).
set -euo pipefail
run_packages=(cmake g++ make libncurses-dev libansilove-dev libgd-dev)
test_packages=(clang ccache libgtest-dev libgmock-dev libbenchmark-dev python3-pyte python3-png python3-pil
               ansilove asciinema tmux clang-format groff-base man-db)
packages=("${run_packages[@]}")
[ "${1:-}" = run ] || packages+=("${test_packages[@]}")
[ "${1:-}" = fuzz ] && packages+=(libclang-rt-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
