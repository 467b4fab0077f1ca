#!/usr/bin/env bash
# Makes the demo's media files (committed under demo/data/controls):
#   clip.ogv   a 4-second video (a bouncing ball, Theora, with a Vorbis tone)
#   tone.wav   a 1.2-second tone
#   wheel.gif  a turning wheel, 12 frames
#   engine.swf a movie for the movie player, made by moviegen
# Needs gst-launch-1.0 (Debian: gstreamer1.0-tools, plugins base),
# ImageMagick's convert and a built moviegen.
#   bash tools/media/make_demo_media.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
build=${1:?BUILD_DIR with moviegen}
out=${2:-$(dirname "$0")/../../demo/data/controls}
mkdir -p "$out"
gst-launch-1.0 -q videotestsrc pattern=ball num-buffers=60 \
  ! video/x-raw,width=320,height=180,framerate=15/1 ! videoconvert ! theoraenc bitrate=96 \
  ! oggmux name=mux ! filesink location="$out/clip.ogv" \
  audiotestsrc wave=sine freq=330 num-buffers=40 samplesperbuffer=1102 \
  ! audio/x-raw,rate=11025,channels=1 ! audioconvert ! vorbisenc quality=0.1 ! mux.
gst-launch-1.0 -q audiotestsrc wave=sine freq=660 volume=0.5 num-buffers=12 samplesperbuffer=1102 \
  ! audio/x-raw,rate=11025,channels=1,format=S16LE ! wavenc ! filesink location="$out/tone.wav"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
frames=()
for i in $(seq 0 11); do
  a=$((i * 5))
  convert -size 80x80 xc:'#F3F5F8' -fill '#1F3A5C' -draw "circle 40,40 40,6" \
    -fill '#F3F5F8' -draw "circle 40,40 40,14" -fill '#8A9BB0' -draw "circle 40,40 40,18" \
    -stroke '#F2A53A' -strokewidth 5 \
    -draw "translate 40,40 rotate $a line -20,0 20,0" \
    -draw "translate 40,40 rotate $((a + 60)) line -20,0 20,0" \
    -draw "translate 40,40 rotate $((a + 120)) line -20,0 20,0" \
    -fill '#1F3A5C' -stroke none -draw "circle 40,40 40,33" "$tmp/f$i.gif"
  frames+=("$tmp/f$i.gif")
done
convert -delay 6 -loop 0 "${frames[@]}" -layers Optimize "$out/wheel.gif"
"$build/moviegen" "$out/engine.swf" --size 320x180 --rate 12 --frames 48 --compressed
ls -l "$out/clip.ogv" "$out/tone.wav" "$out/wheel.gif" "$out/engine.swf"
