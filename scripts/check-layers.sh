#!/usr/bin/env bash
# What the build cannot say of the layers: where one subsystem may use another's code
# (its library is linked), it uses only the other's store or printouts, never a window.
# Windows of other subsystems are reached through the registry and the shell.
set -euo pipefail
cd "$(dirname "$0")/../src"
subsystems='admin|attendance|circulation|import|labels|master|money|reports'
bad=$(grep -rnE "#include \"($subsystems)/" $(echo "$subsystems" | tr '|' ' ') |
  awk -F: '{ split($1, from, "/"); match($3, /"[a-z]+\//); to = substr($3, RSTART + 1, RLENGTH - 2);
             if (from[1] != to) print }' |
  grep -vE '#include "[a-z]+/[A-Za-z]*(Store|Printouts?)\.h"' || true)
if [ -n "$bad" ]; then
  echo "A subsystem includes another's window instead of going through the registry:"
  echo "$bad"
  exit 1
fi
echo "layers: every include across subsystems is a store or a printout"
