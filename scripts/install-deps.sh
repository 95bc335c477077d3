#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian, when any of it is missing.
set -euo pipefail
packages=(cmake g++ make ccache libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev
          python3-pyte tmux clang-format)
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
