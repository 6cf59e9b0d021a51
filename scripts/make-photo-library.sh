#!/usr/bin/env bash
# Makes the tile library and the source picture of the README's screenshots from photographs that
# Debian ships under free licences, and writes their credits:
#   docs/screenshots/photos/Debian Photos.tlc   the library (72-pixel tiles, the builder's defaults)
#   docs/screenshots/photos/source.jpg          the source picture
#   docs/screenshots/photos/CREDITS.md          every photograph: package, path, author, licence
# Needs the Debian package archive (apt-get download, after apt-get update), ImageMagick
# (convert, identify) and a built tzmosaic (build/bin, or TZMOSAIC=...). Run it only to change
# the photographs: the screenshots are retaken from the files it wrote, which are kept in the
# repository.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tzmosaic=${TZMOSAIC:-$root/build/bin/tzmosaic}
out=$root/docs/screenshots/photos
library_name="Debian Photos"

# package | path in the package | author | licence (as the package's copyright file, or the
# file's own metadata, gives it). The first line is the source picture; it is not in the library.
photos=$(
    cat <<'EOF'
python3-skimage|usr/lib/python3/dist-packages/skimage/data/chelsea.png|Stefan van der Walt|CC0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
mate-backgrounds|usr/share/backgrounds/mate/nature/Garden.jpg|Charles Barbin|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/Aqua.jpg|Charles Barbin|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/Blinds.jpg|Lennart Poettering, Andrea Cimitan|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/Dune.jpg|Marco Cogoni, Hylke Bons|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/FreshFlower.jpg|Jens Ansorg|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/GreenMeadow.jpg|Timothy Schellhase, Lapo Calamandrei|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/LadyBird.jpg|Charles Barbin|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/RainDrops.jpg|"blackcombwhistler07"|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/Storm.jpg|Sergey Nazarov|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/TwoWings.jpg|Charles Barbin, Hylke Bons|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/Wood.jpg|Jean-François Fortin Tam|GPL-2+
mate-backgrounds|usr/share/backgrounds/mate/nature/YellowFlower.jpg|Charles Barbin|GPL-2+
lomiri-wallpapers-16.04|usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg|Sander Klootwijk|CC-BY-SA-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/Dragonfly_by_Bolly.jpg|"Bolly"|CC-BY-SA-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/free_by_Peter_Nerlich.jpg|Peter Nerlich|CC-BY-SA-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/greentock_by_Peter_Nerlich.jpg|Peter Nerlich|CC-BY-SA-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/life_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/Picture_0B_by_freespace.jpg|Trevor "Freespace"|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/Picture_1A_by_freespace.jpg|Trevor "Freespace"|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg|Clemens Engelhardt|CC0-1.0
lomiri-wallpapers-16.04|usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0
lomiri-wallpapers-16.04|usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg|Jakub Mede|CC-BY-4.0
lomiri-wallpapers-20.04|usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg|Lukas Baubkus|CC-BY-SA-3.0
plasma-workspace-wallpapers|usr/share/wallpapers/BytheWater/contents/images/1920x1200.jpg|Maciej Wiklo|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/ColdRipple/contents/images/1920x1200.jpg|Risto Saukonpää|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/ColorfulCups/contents/images/2560x1600.jpg|Dmitri Popov|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/DarkestHour/contents/images/1920x1200.jpg|Risto Saukonpää|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/EveningGlow/contents/images/1920x1200.jpg|Ian Hex|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/FallenLeaf/contents/images/1920x1200.jpg|Martin Klapetek|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/Grey/contents/images/1920x1200.jpg|Sigi Sagi|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/OneStandsOut/contents/images/1920x1200.jpg|Risto Saukonpää|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/Path/contents/images/1920x1200.jpg|Risto Saukonpää|LGPL-3 (metadata.json; the copyright file: GPL-2+)
plasma-workspace-wallpapers|usr/share/wallpapers/summer_1am/contents/images/1920x1200.jpg|Risto Saukonpää|LGPL-3 (metadata.json; the copyright file: GPL-2+)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/astronaut.png|NASA|public domain (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/coffee.png|Rachel Michetti|CC0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/rocket.jpg|SpaceX|public domain (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/hubble_deep_field.jpg|NASA|public domain (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/retina.jpg|Mikael Häggström|CC0-1.0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/camera.png|Lav Varshney|CC0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/grass.png|CC0Textures|CC0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/gravel.png|CC0Textures|CC0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
python3-skimage|usr/lib/python3/dist-packages/skimage/data/brick.png|CC0Textures|CC0 (skimage/data/_fetchers.py; the copyright file: BSD-3-Clause)
EOF
)

for tool in apt-get dpkg-deb convert identify; do
    command -v "$tool" >/dev/null || { echo "make-photo-library: $tool is missing" >&2; exit 1; }
done
[ -x "$tzmosaic" ] || { echo "make-photo-library: no $tzmosaic (build tzmosaic first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debs" "$work/tiles" "$out"

packages=$(cut -d'|' -f1 <<<"$photos" | sort -u)
(cd "$work/debs" && apt-get download -q $packages >/dev/null)
for deb in "$work"/debs/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -x "$deb" "$work/root-$package"
    echo "$package $(dpkg-deb -f "$deb" Version)" >>"$work/versions"
done

# Square crops at three scales: the whole picture's middle, then squares of a half and a third
# of the short side laid across it, so one photograph gives tiles of several colours.
crop_photo() {
    local file=$1 stem=$2 w h short side cols rows c r x y n=0
    convert "$file" -auto-orient -colorspace sRGB -type TrueColor -resize '720x720^' "$work/scaled.png"
    read -r w h < <(identify -format '%w %h' "$work/scaled.png")
    short=$((w < h ? w : h))
    for parts in 1 2 3; do
        side=$((short / parts))
        cols=$((w / side)) rows=$((h / side))
        for ((r = 0; r < rows; r++)); do
            for ((c = 0; c < cols; c++)); do
                x=$(((w - cols * side) / 2 + c * side)) y=$(((h - rows * side) / 2 + r * side))
                n=$((n + 1))
                convert "$work/scaled.png" -crop "${side}x${side}+${x}+${y}" +repage \
                    -resize 144x144 -quality 92 "$work/tiles/${stem}_$(printf %02d $n).jpg"
            done
        done
    done
    echo "$n"
}

credits=$work/credits
first=1
while IFS='|' read -r package path author licence; do
    file="$work/root-$package/$path"
    [ -f "$file" ] || { echo "make-photo-library: $package has no $path" >&2; exit 1; }
    if [ $first = 1 ]; then
        convert "$file" -resize '1000x1000>' -quality 90 "$work/source.jpg"
        use="the source picture"
        first=0
    else
        stem=$(basename "${path%.*}")
        [ "$package" = plasma-workspace-wallpapers ] && stem=$(cut -d/ -f4 <<<"$path")
        use="$(crop_photo "$file" "$stem") crops"
    fi
    version=$(awk -v p="$package" '$1 == p { print $2 }' "$work/versions")
    echo "| \`/$path\` | $package $version | $author | $licence | $use |" >>"$credits"
done <<<"$photos"

"$tzmosaic" library build --folder "$work/tiles" --name "$library_name" --out "$work" >/dev/null
crops=$(find "$work/tiles" -name '*.jpg' | wc -l)
count=$("$tzmosaic" library info "$work/$library_name.tlc" | sed -n 's/^count=//p')

{
    cat <<EOF
# Photographs of the screenshots

The README's screenshots show \`source.jpg\` made into a mosaic with the library
\`$library_name.tlc\` ($count tiles of 72 pixels, the library builder's defaults). Every picture
is a real photograph from a Debian package, used under the licence that the package's
\`/usr/share/doc/PACKAGE/copyright\` (or, where named, the file's own notes) gives it; all of
these licences allow copying, changing and passing on the pictures.

\`scripts/make-photo-library.sh\` made both files: it takes the first photograph below as the
source picture (scaled down to 1000 pixels where larger) and cuts each of the others into square
crops (the whole picture's middle, then squares of a half and of a third of its short side laid
across it) that \`tzmosaic library build\` turns into tiles. The tiles are therefore crops of
the photographs, not whole photographs. The last column says how many crops each one gave; of
all $crops crops the builder keeps the first $count (in name order), the most that fill its
square grid, as it does with any folder.

| file in the package | Debian package | author | licence | used as |
| --- | --- | --- | --- | --- |
EOF
    cat "$credits"
    cat <<'EOF'

The library is a collection of these crops: each tile stays under the licence of its
photograph, and so does its part of the mosaics in the screenshots. The changes made to the
photographs are cropping, scaling and JPEG compression. Licence texts: GPL-2+ and LGPL-3 in
`/usr/share/common-licenses/` of any Debian system; CC-BY-4.0, CC-BY-SA-3.0, CC-BY-SA-4.0 and
CC0-1.0 at creativecommons.org. The attribution licences ask that the authors above be named
with their pictures, which this file does.
EOF
} >"$work/CREDITS.md"

# Each file whole or not at all: copied beside its place, then renamed over it.
for file in "$library_name.tlc" source.jpg CREDITS.md; do
    cp "$work/$file" "$out/.$file.new"
    mv -f "$out/.$file.new" "$out/$file"
done
echo "make-photo-library: $count tiles in $out/$library_name.tlc"
