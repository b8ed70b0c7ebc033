#!/usr/bin/env bash
# A document's memory, one fresh process per figure (bench/velDocumentMemory.cpp): an empty
# document, a one-entry document padded with blanks between its elements, and generated books,
# each opened OPENS times in its process and closed; the documents are made by processes of
# their own beforehand.
#   bench/memory.sh BUILD_DIR [PADDED_MIB] [SIZES] [OPENS] [RUNS]
# e.g. bench/memory.sh build-release 200 "30000 100000" 2 3
# Prints one CSV line per open, then the figures beside the goals: the padded document's peak
# at most the empty one's peak plus 1.5 times its XML; after a close, at most 10 % of what the
# open took stays resident. For each generated book, what it holds while open, per entry.
set -euo pipefail
build=$(cd "$1" && pwd)
padded=${2:-200}
sizes=${3:-"30000 100000"}
opens=${4:-2}
runs=${5:-1}
tool="$build/bench/velDocumentMemory"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" make "$work/empty.kadu" 0
"$tool" make "$work/padded-$padded.kadu" 1 "$padded"
for size in $sizes; do
    "$tool" make "$work/doc-$size.kadu" "$size"
done

echo "document,open,rss_before_mib,peak_mib,rss_after_mib,xml_mib,seconds,rss_open_mib,rss_open_floor_mib"
for _ in $(seq "$runs"); do
    for name in empty "padded-$padded" $(for size in $sizes; do echo "doc-$size"; done); do
        "$tool" open "$work/$name.kadu" "$opens" | awk -v d="$name" 'NR > 1 { print d "," $0 }'
    done
done | tee "$work/figures.csv"

awk -F, -v padded="padded-$padded" '
    $1 == "empty" && ($4 > empty || empty == "") { empty = $4 }
    { taken = $4 - $3; kept = $5 - $3
      printf "%s, open %s: kept %.1f MiB of %.1f MiB taken (%.1f %%, goal at most 10 %%)\n",
             $1, $2, kept, taken, (taken > 0 ? 100 * kept / taken : 0) }
    $1 == padded { peak[++n] = $4; xml = $6 }
    $1 ~ /^doc-/ { entries = substr($1, 5)
                   printf "%s, open %s: %.1f MiB held open (%.1f at the least), %.2f KiB per entry\n",
                          $1, $2, $8 - $3, $9 - $3, ($8 - $3) * 1024 / entries }
    END {
        for (i = 1; i <= n; ++i)
            printf "%s: peak %.1f MiB, goal at most %.1f MiB (the empty one %.1f + 1.5 x %.1f)\n",
                   padded, peak[i], empty + 1.5 * xml, empty, xml
    }' "$work/figures.csv"
