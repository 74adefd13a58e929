#!/usr/bin/env bash
# Places an empty database file and a database.ini naming it beside the program,
# the way an installation ships its empty database. An existing one is kept.
# The server kind keeps its data on the server and needs neither.
set -euo pipefail
build=${1:-build}
kind=${2:-file}
[ "$kind" = server ] && exit 0
dir=$(cd "$build" && pwd)
if [ ! -f "$dir/database.ini" ]; then
  [ -f "$dir/tirvalo.db" ] || : > "$dir/tirvalo.db"
  printf '%s\r\n' "$dir/tirvalo.db" > "$dir/database.ini"
fi
