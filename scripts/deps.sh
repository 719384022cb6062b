#!/usr/bin/env bash
# Installs the build dependencies on Debian.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS="cmake ninja-build g++ ccache qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite"
# Workbooks: the writer, the zip library it and the reader share, and the
# independent reader the tests use.
PKGS="$PKGS libxlsxwriter-dev libminizip-dev python3-openpyxl"
# The real-window test: an X server, its tools and screen pixels.
PKGS="$PKGS xvfb xauth x11-utils xdotool imagemagick"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
