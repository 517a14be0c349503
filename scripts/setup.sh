#!/usr/bin/env bash
# Installs every Debian package the program and its tests use. Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6sql6-sqlite libsqlite3-dev qt6-serialport-dev
  qtkeychain-qt6-dev
  libxlsxwriter-dev libfreexl-dev libzip-dev zlib1g-dev libexpat1-dev
  mdbtools mdbtools-dev pxlib-dev libshp-dev libseccomp-dev
  libreoffice-calc-nogui
  fonts-nanum fonts-nanum-coding fonts-ocr-b
  xvfb xauth
  poppler-utils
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
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
