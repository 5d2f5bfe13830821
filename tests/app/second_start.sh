#!/bin/sh
# A second start on the same data folder makes no picture again: the sprite cache's size list and
# rasters kept by the first start are read, none is written again, and the frames look the same.
#   second_start.sh <game binary> <scratch folder>
game="$1"
dir="$2"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cache="$dir/data/sprite-cache"
"$game" --headless --frames 30 --data-dir "$dir/data" --screenshot "$dir/first.png" >/dev/null 2>&1 ||
    { echo "the first start failed"; exit 1; }
test -s "$cache/sizes.txt" || { echo "no size list after the first start"; exit 1; }
ls "$cache"/*.raster >/dev/null 2>&1 || { echo "no raster kept after the first start"; exit 1; }
# A file written again gets a new inode (written through a temporary file and a rename).
before=$(cd "$cache" && stat -c '%n %i' * | sort)
sizes=$(stat -c '%i %Y' "$cache/sizes.txt")
"$game" --headless --frames 30 --data-dir "$dir/data" --screenshot "$dir/second.png" >/dev/null 2>&1 ||
    { echo "the second start failed"; exit 1; }
after=$(cd "$cache" && stat -c '%n %i' * | sort)
test "$before" = "$after" || { echo "the second start changed the cache:"; echo "$before" > "$dir/before";
    echo "$after" > "$dir/after"; diff "$dir/before" "$dir/after"; exit 1; }
test "$sizes" = "$(stat -c '%i %Y' "$cache/sizes.txt")" || { echo "the size list was written again"; exit 1; }
cmp -s "$dir/first.png" "$dir/second.png" || { echo "the second start's frame differs from the first's"; exit 1; }
rm -rf "$dir"
