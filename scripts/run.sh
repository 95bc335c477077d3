#!/usr/bin/env bash
# Builds tessed and opens a copy of the demo picture in a scratch folder, so editing, saving
# and journalling never touch the checkout.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j2 --target tessed
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessed.XXXXXX")"
cd "$scratch"
cp "$top/pictures/demo.8d" "$scratch/"
echo "Editing $scratch/demo.8d"
exec "$top/build/programs/tessed" demo
