#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# As root it runs apt-get; otherwise it prints the one command to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgtest-dev googletest
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth xdotool x11-utils imagemagick libxfixes-dev libxdamage-dev libx11-dev libxinerama-dev
  xserver-xephyr x11-xserver-utils
  libxtst-dev x11-xkb-utils xkb-data openbox wmctrl weston qt6-wayland
  desktop-file-utils appstream file
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine64 fonts-wine icoutils locales msitools wixl zip python3-fonttools
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -q
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
