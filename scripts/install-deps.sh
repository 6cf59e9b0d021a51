#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tessarin Zudi needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    clang libclang-rt-14-dev libomp-14-dev
    qt6-base-dev libqt6svg6 qt6-qpa-plugins
    libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev libexif-dev
    libtiff-dev libgif-dev libwebp-dev
    liblemon-dev
    libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
    fonts-dejavu-core
    python3
    librsvg2-bin man-db dpkg-dev desktop-file-utils appstream
    chromium
    xvfb xauth imagemagick
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
