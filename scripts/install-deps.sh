#!/usr/bin/env bash
# Installs the Debian packages that are missing: `run` what building and
# running the program needs, `windows` what cross-building the Windows
# program and making its release files need, `test` (the default) all of
# that and what the tests need. As root it runs apt-get; otherwise it
# prints the one command to run.
set -euo pipefail
purpose=${1:-test}

# Building and running the program.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev qt6-wayland libwayland-dev wayland-protocols
  libx11-dev libxinerama-dev libfontconfig-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
)

# The 32-bit Windows program's cross-build (with the build machine's own
# compiler for the icon tool) and its release files
# (packaging/windows/make-release.sh).
WINDOWS_PACKAGES=(
  build-essential cmake ninja-build g++-mingw-w64-i686 binutils-mingw-w64-i686
  msitools wixl zip osslsigncode openssl faketime python3 python3-olefile git
)

# The tests, the checks of the package and of the Markdown, the 64-bit
# twin of the Windows program, and the tests of both under Wine.
TEST_PACKAGES=(
  libgtest-dev googletest
  xvfb xauth xdotool x11-utils imagemagick libxfixes-dev libxdamage-dev libxtst-dev
  xserver-xephyr x11-xserver-utils x11-xkb-utils xkb-data
  openbox wmctrl weston sway wtype grim
  kwin-wayland gnome-shell pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools gstreamer1.0-plugins-good
  python3-dbus plasma-wayland-protocols wayland-utils
  at-spi2-core dbus-x11 python3-pyatspi gdb procps
  tint2 xfwm4 xfce4-panel metacity i3-wm i3status awesome fluxbox dbus-daemon lintian
  icewm jwm kwin-x11 mutter xmonad herbstluftwm marco mate-desktop-common mate-settings-daemon-common xterm
  lxqt-panel plank mate-panel xfce4-notifyd dunst libnotify-bin dbus-bin
  desktop-file-utils appstream file
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine64 fonts-wine icoutils locales python3-fonttools cmark
)

case $purpose in
run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
windows) PACKAGES=("${WINDOWS_PACKAGES[@]}") ;;
test) PACKAGES=("${RUN_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
*) echo "usage: $0 [run|windows|test]" >&2; exit 2 ;;
esac

# The shipped Windows program is 32-bit: its tests run it under Debian's
# 32-bit Wine (the tests skip it where the kernel runs no 32-bit code),
# with the X libraries its X11 driver loads when it finds them (colour
# cursors, screens, input).
if [ "$purpose" = test ]; then
  if [ "$(id -u)" -eq 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  PACKAGES+=(wine32:i386 libxcursor1:i386 libxrandr2:i386 libxi6:i386 libxinerama1:i386 libxcomposite1:i386
    libxrender1:i386 libxfixes3:i386 libxxf86vm1:i386)
fi

missing=()
declare -A listed
for p in "${PACKAGES[@]}"; do
  [ -n "${listed[$p]:-}" ] && continue
  listed[$p]=1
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
