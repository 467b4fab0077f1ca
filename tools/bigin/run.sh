#!/usr/bin/env bash
# Measures the large-input table: every case tools/bigin/make_inputs.py wrote
# into OUT, run through bigin_reader under /usr/bin/time -v, one Markdown row
# each (input, its size, wall time, peak memory, what the reader said).
#
#   tools/bigin/run.sh OUT [BUILD]      BUILD defaults to build-rel
#   tools/bigin/run.sh OUT BUILD CASE   one case only (e.g. start_cat1g)
set -u
out=${1:?usage: run.sh OUT [BUILD] [CASE]}
build=${2:-build-rel}
only=${3:-}
reader=$build/bench/bigin_reader
export QT_QPA_PLATFORM=offscreen

row() { # case kind path [group]
  local name=$1 kind=$2 path=$3 extra=${4:-}
  [ -n "$only" ] && [ "$only" != "$name" ] && return
  [ -e "$path" ] || return
  local size
  if [ -d "$path" ]; then size=$(du -sb "$path/data/result.xml" "$path/struct_main.txt" "$path/data/caption_det.txt" | awk '{s=s $1/1048576 " "} END {print s}')
  else size=$(stat -c %s "$path" | awk '{print $1/1048576}'); fi
  local log; log=$(mktemp)
  local said
  said=$(nice -n 10 timeout 900 /usr/bin/time -v "$reader" "$kind" "$path" $extra 2>"$log" | tail -1)
  local rc=$?
  local wall peak
  wall=$(grep "Elapsed (wall" "$log" | awk '{print $NF}')
  peak=$(grep "Maximum resident" "$log" | awk '{printf "%.0f", $NF/1024}')
  printf '| %s | %s MB | %s | %s MB | rc %s: %s |\n' "$name" "$size" "$wall" "$peak" "$rc" "$said"
  rm -f "$log"
}

echo "| case | input (result.xml, struct_main.txt, caption_det.txt or file) | wall | peak RSS | behaviour |"
echo "|---|---|---|---|---|"
row start_demo start "$out/start_demo" g1002
row start_nest500k start "$out/start_nest500k"
row start_xml_line start "$out/start_xml_line" g1002
row start_area_line start "$out/start_area_line" g1002
row start_caption_line start "$out/start_caption_line" g1002
row start_desc100k_untyped start "$out/start_desc100k_untyped"
row start_desc100k_labels start "$out/start_desc100k_labels"
row start_desc_line start "$out/start_desc_line"
for f in ini_value ini_noise; do row $f ini "$out/files/$f.txt"; done
for f in tree_line tree_deep; do row $f tree "$out/files/$f.txt"; done
row items_line items "$out/files/items_line.txt"
row caption_line caption "$out/files/caption_line.txt"
for f in page_line page_nested; do row $f html "$out/files/$f.htm"; done
for f in arc_size_2g arc_size_neg arc_offset_2g arc_dir_2g; do row $f archive "$out/files/$f.dat"; done
# A million entries of 2 GB each: reading every entry would copy the whole
# file a million times, so this one is unpacked, which stops at its size.
if [ -z "$only" ] || [ "$only" = arc_million ]; then
  log=$(mktemp); rm -rf "$out/unpacked"
  nice -n 10 timeout 900 /usr/bin/time -v "$build/datpack" unpack "$out/files/arc_million.dat" "$out/unpacked" >/dev/null 2>"$log"
  rc=$?
  printf '| arc_million | %s MB | %s | %s MB | rc %s: datpack unpack: %s |\n' \
    "$(stat -c %s "$out/files/arc_million.dat" | awk '{print $1/1048576}')" \
    "$(grep "Elapsed (wall" "$log" | awk '{print $NF}')" \
    "$(grep "Maximum resident" "$log" | awk '{printf "%.0f", $NF/1024}')" "$rc" "$(grep -v -e '^\s' -e '^Command' "$log" | tail -1)"
  rm -rf "$log" "$out/unpacked"
fi
for f in pic_huge.bmp pic_huge.png pic_huge.jpg; do row $f picture "$out/files/$f"; done
row start_cat1g start "$out/start_cat1g" g1
row find_cat1g find "$out/start_cat1g"
row start_empty256m start "$out/start_empty256m"
row start_empty512m start "$out/start_empty512m"
row start_empty1g start "$out/start_empty1g"
