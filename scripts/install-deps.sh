#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config clang-14 libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libegl-dev libgles-dev libgl-dev libgl1-mesa-dri
  libglm-dev libstb-dev libfreetype-dev fonts-dejavu-core libbullet-dev libssl-dev openssl
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libnotify-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
