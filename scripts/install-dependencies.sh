#!/usr/bin/env bash
# Installs the Debian packages (Debian 12 or 13) that building, running, testing and
# packaging Veltrano need, and only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  # build
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-qpa-plugins
  # saving figures as SVG drawings (Qt Print Support comes with qt6-base-dev)
  qt6-svg-dev
  libqt6opengl6-dev libxkbcommon-dev libgl-dev libglu1-mesa-dev libfontconfig-dev
  # the CIE 1931 colour-matching table the Doppler screen's colours are built from
  colord-data
  # tests: an X server with software OpenGL, a font with Greek letters,
  # and a decimal-comma locale to prove the number formats ignore the locale
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core locales-all
  # the accessibility test reads every screen as a screen reader does: an AT-SPI bus in
  # its own D-Bus session, the pyatspi client, and xdotool to click the menu entries
  at-spi2-core python3-pyatspi dbus-daemon xdotool
  # the window manager test runs the program under openbox and reads where its windows
  # are (xprop, xwininfo)
  openbox x11-utils
  # the theory's saved PDF read back as text
  poppler-utils
  # validators of the installed menu entry and AppStream data
  desktop-file-utils appstream
  # the Debian package: CPack's generator reads the binaries' dependencies with file and
  # dpkg-shlibdeps; lintian checks the result, xdg-mime that its menu entry handles links
  file dpkg-dev lintian xdg-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
