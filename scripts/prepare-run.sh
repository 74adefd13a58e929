#!/usr/bin/env bash
# Places an empty database file and a database.ini naming it beside the program,
# the way an installation ships its empty database. An existing one is kept.
set -euo pipefail
build=${1:-build}
dir=$(cd "$build" && pwd)
if [ ! -f "$dir/database.ini" ]; then
  [ -f "$dir/tirvalo.db" ] || : > "$dir/tirvalo.db"
  printf '%s\r\n' "$dir/tirvalo.db" > "$dir/database.ini"
fi
