#!/usr/bin/env bash
# Builds tessed and vestroke and edits the demo picture in my-pictures/ of the checkout: a copy
# made from the shipped demo on the first run and kept, so that every later run goes on with it
# and the checkout's own pictures are never touched.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-deps.sh" run
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j2 --target tessed vestroke
folder="$top/my-pictures"
mkdir -p "$folder"
if [ ! -e "$folder/demo.8d" ]; then
  cp "$top/pictures/demo.8d" "$folder/demo.8d"
  echo "Copied the demo picture to $folder/demo.8d"
fi
echo "Editing $folder/demo.8d (F1 help, Alt-S saves, Alt-X ends)"
echo "The programs are in $top/build/programs"
cd "$folder"
# The editor takes the whole screen, so where the picture is is said again once it ends.
status=0
"$top/build/programs/tessed" demo || status=$?
echo "Your picture: $folder/demo.8d (every key of the run in demo.8j beside it)"
exit "$status"
