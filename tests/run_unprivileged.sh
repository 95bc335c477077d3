#!/bin/sh
# Runs a test program as the user nobody when started as root; ends with 77 (skipped) otherwise,
# for then the program's own run was unprivileged already. The program is copied to a folder
# that nobody can reach, wherever the build tree lies.
set -eu
[ "$(id -u)" -eq 0 ] || exit 77
program=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/"
chmod 755 "$folder" "$folder/$(basename "$program")"
cd "$folder"
runuser -u nobody -- "$folder/$(basename "$program")" "$@"
