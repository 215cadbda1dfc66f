#!/usr/bin/env bash
# Installs every Debian package that building, testing and running need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang clang-format libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-l10n-tools
  libqt6svg6 qt6-qpa-plugins libgl-dev
  qtkeychain-qt6-dev
  libbenchmark-dev
  libcurl4-openssl-dev libzip-dev libjpeg-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gnugo python3 python3-pyftpdlib
  xvfb xauth xdotool valgrind
  fonts-noto-cjk fonts-noto-color-emoji breeze-icon-theme
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
