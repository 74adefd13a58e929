#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need,
# skipping those that are installed already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev
  libqt6sql6-sqlite libqt6sql6-mysql libqt6opengl6-dev
  libgl-dev
  libxlsxwriter-dev libminizip-dev libexpat1-dev zlib1g-dev libsodium-dev
  mold
  mariadb-server mariadb-client libmariadb-dev
  fonts-liberation fonts-dejavu-core fonts-wine
  sqlite3 libsqlite3-dev
  libxcb1-dev
  libcups2-dev
  libwmf-bin fonts-urw-base35 emf2svg libqt6svg6
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
