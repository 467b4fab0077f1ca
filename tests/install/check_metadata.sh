#!/bin/sh
# The desktop entry and the AppStream metadata pass their validators
# offline (appstreamcli fails on any issue above the pedantic level), and
# the screenshot the metadata names is the committed one, of the size it
# states.
set -eu
build=$1
src=$2
metainfo=$build/dist/ru.autoparts.Autoparts.metainfo.xml
appstreamcli validate --no-net --strict --pedantic "$metainfo"
desktop-file-validate "$src/dist/ru.autoparts.Autoparts.desktop"
image=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ -n "$image" ] || { echo "no screenshot image in $metainfo"; exit 1; }
set -- $image
shot=$src/dist/screenshots/${3##*/screenshots/}
[ -f "$shot" ] || { echo "the screenshot $3 is not in dist/screenshots"; exit 1; }
file "$shot" | grep -q "PNG image data, $1 x $2," || { echo "$shot is not a $1x$2 PNG: $(file -b "$shot")"; exit 1; }
echo "metadata ok"
