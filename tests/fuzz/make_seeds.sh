#!/usr/bin/env bash
# make_seeds.sh SAMPLE_TOOL WORK
# Writes a SPAT4 and a D-net sample folder and sorts their files into one seed
# folder per fuzz target.
set -euo pipefail
tool=$1 work=$2
rm -rf "$work/seeds" "$work/samples"
mkdir -p "$work/seeds"/{guideline,zo,uo,uo_jo,de,wide_odds,profile,code_page}
for layout in spat4 dnet; do
    "$tool" --layout "$layout" --out "$work/samples/$layout" --meetings 2 --races 3 --seed 7 >/dev/null
    for f in "$work/samples/$layout"/*; do
        base=$(basename "$f")
        kind=$(printf '%s' "${base:0:2}" | tr 'a-z' 'A-Z')
        case $kind in
            UY) cp "$f" "$work/seeds/guideline/$layout-$base"; cp "$f" "$work/seeds/code_page/$layout-$base" ;;
            ZO) cp "$f" "$work/seeds/zo/$layout-$base" ;;
            UO) cp "$f" "$work/seeds/uo/$layout-$base"
                jo="$work/samples/$layout/JO${base:2}"
                if [ -f "$jo" ]; then
                    # Two bytes of UO length, the UO file, then its JO file.
                    size=$(stat -c %s "$f")
                    { printf "\\x$(printf %02x $((size >> 8)))\\x$(printf %02x $((size & 255)))"
                      cat "$f" "$jo"; } > "$work/seeds/uo_jo/$base"
                fi ;;
            JO) cp "$f" "$work/seeds/wide_odds/$layout-$base" ;;
            DE) cp "$f" "$work/seeds/de/$layout-$base"; cp "$f" "$work/seeds/code_page/$layout-de-$base" ;;
        esac
    done
done
printf '[FOLDER]\r\nSpatPath=C:\\SPAT4\r\nSpatConv=\r\n; comment\r\n[OPTION]\r\nProcess= 2 \r\n' \
    > "$work/seeds/profile/qb57.ini"
printf '[\x8a\x4a\x8d\xc3\x8f\xee\x95\xf1]\r\n26=\x96\xbc\x8c\xc3\x89\xae\r\n61="\x91\xe5\x88\xe4"\r\n' \
    > "$work/seeds/profile/kaisai.inf"
# The same files as Notepad's "Unicode" (UTF-16 with a byte order mark, both
# byte orders) and with a UTF-8 byte order mark.
for f in qb57.ini kaisai.inf; do
    { printf '\xff\xfe'; iconv -f CP932 -t UTF-16LE "$work/seeds/profile/$f"; } >"$work/seeds/profile/utf16le-$f"
    { printf '\xfe\xff'; iconv -f CP932 -t UTF-16BE "$work/seeds/profile/$f"; } >"$work/seeds/profile/utf16be-$f"
    { printf '\xef\xbb\xbf'; cat "$work/seeds/profile/$f"; } >"$work/seeds/profile/utf8bom-$f"
done
