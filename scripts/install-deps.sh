#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: does nothing when all packages are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-multimedia-dev
  # Qt's own dialogs and messages in Russian
  qt6-translations-l10n
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  # the media player's sound output, and gst-launch for the demo's media maker
  gstreamer1.0-alsa gstreamer1.0-tools
  libgl1-mesa-dev fonts-dejavu-core
  # tools for looking: screenshots of the program under a virtual display
  xvfb xdotool imagemagick
  # packaging: cpack's library dependency scan; validators of the desktop
  # entry and the AppStream metadata (the metadata test runs them)
  file appstream desktop-file-utils
  # the format test checks every source against .clang-format
  clang-format
)
# clang (with its libFuzzer) only for the fuzz targets (scripts/fuzz.sh)
if [ "${AUTOPARTS_FUZZ_DEPS:-0}" = 1 ]; then packages+=(clang); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
