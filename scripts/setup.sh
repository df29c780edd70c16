#!/usr/bin/env bash
# Installs every Debian package the desk needs to build, run and test. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-tools-dev qt6-svg-dev libqt6opengl6-dev libqt6svg6 qt6-qpa-plugins
  qt6-translations-l10n
  libmariadb-dev mariadb-server mariadb-client
  libcurl4-openssl-dev libssl-dev openssl ca-certificates
  libcpp-httplib-dev zlib1g-dev libbrotli-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  poppler-utils xvfb xauth imagemagick x11-utils
  cups-daemon cups-client libcups2-dev
  fonts-arphic-uming fonts-wqy-microhei fontconfig
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
