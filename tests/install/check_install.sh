#!/bin/sh
# Installs the build into a temporary prefix and checks what lands where:
# the program, the archive tool, the demo, the desktop entry, the icons and
# the AppStream metadata; the installed program answers --version and
# refuses a folder without a catalogue; the installed demo lints clean.
set -eu
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
cmake --install "$build" --prefix "$dest/usr" >/dev/null
for f in bin/autoparts bin/datpack share/autoparts/demo/interface.dat \
         share/applications/ru.autoparts.Autoparts.desktop \
         share/metainfo/ru.autoparts.Autoparts.metainfo.xml \
         share/autoparts/screenshots/group-page.png \
         share/icons/hicolor/scalable/apps/autoparts.svg \
         share/icons/hicolor/16x16/apps/autoparts.png share/icons/hicolor/256x256/apps/autoparts.png \
         share/doc/autoparts/tutorial.md share/doc/autoparts/reference/keys.md; do
  test -f "$dest/usr/$f" || { echo "not installed: $f"; exit 1; }
done
"$dest/usr/bin/autoparts" --version | grep -q '^autoparts [0-9]'
"$dest/usr/bin/autoparts" --help | grep -q 'ПАПКА_КАТАЛОГА'
# Without a display the refusal goes to the terminal only (with one, it is
# shown in a window as well, which would wait for a click).
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$dest/usr/bin/autoparts" "$dest" 2>/dev/null; then echo "a folder without a catalogue was accepted"; exit 1; fi
"$dest/usr/bin/datpack" lint "$dest/usr/share/autoparts/demo/interface.dat"
echo "install layout ok"
