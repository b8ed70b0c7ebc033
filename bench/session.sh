#!/usr/bin/env bash
# A user's session in a fresh process per document size, beside xmllint on the same XML, run
# alternately; the documents come from velDocGen, outside the measured processes:
#   bench/session.sh BUILD_DIR [SIZES] [RUNS]
# e.g. bench/session.sh build-release "10000 30000 100000 300000" 2
# Prints one CSV line per run: size, what, then its figures (seconds, MiB).
set -euo pipefail
build=$(cd "$1" && pwd)
sizes=${2:-"10000 30000 100000"}
runs=${3:-1}
docgen=${VEL_DOCGEN:-$build/tools/bin/velDocGen} # another build's generator may stand in
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
year=$(date +%Y)
echo "size,what,wall_s,cpu_s,peak_mib,xml_mib,peak_x_xml,first_save_s,first_save_cpu_s,later_save_s,later_save_cpu_s,open_s,open_cpu_s"
for size in $sizes; do
    "$docgen" --seed 17 --entries "$size" --year "$year" "$work/doc-$size.kadu"
    "$docgen" --seed 17 --entries "$size" --year "$year" "$work/doc-$size.xml"
    xml_mib=$(awk -v b="$(stat -c %s "$work/doc-$size.xml")" 'BEGIN { printf "%.1f", b / 1048576 }')
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %U %S %M" -o "$work/time" xmllint --noout "$work/doc-$size.xml"
        read -r wall user sys peak < "$work/time"
        awk -v s="$size" -v w="$wall" -v u="$user" -v y="$sys" -v p="$peak" -v x="$xml_mib" \
            'BEGIN { printf "%s,xmllint,%s,%.2f,%.0f,%s,%.1f\n", s, w, u + y, p / 1024, x, p / 1024 / x }'
        VEL_SESSION_DOCUMENT="$work/doc-$size.kadu" WEBKIT_DISABLE_COMPOSITING_MODE=1 \
            xvfb-run -a -s "-screen 0 1366x768x24 -noreset" \
            "$build/bench/velGuiBench" --benchmark_filter="^BM_SessionOpenEditTwoSaves/${size}/" \
            --benchmark_format=json 2>/dev/null > "$work/session.json" || true
        python3 - "$size" "$work/session.json" <<'PY'
import json, sys
size, path = sys.argv[1], sys.argv[2]
try:
    runs = json.load(open(path))["benchmarks"]
except Exception:
    print(f"{size},session,failed"); sys.exit(0)
for r in runs:
    if r.get("error_occurred"):
        print(f"{size},session,error {r.get('error_message')}"); continue
    f = lambda k: r.get(k, float("nan"))
    print(f"{size},session,{f('real_time')/1000:.2f},,{f('peak_mib'):.0f},{f('xml_mib'):.1f},"
          f"{f('peak_x_xml'):.1f},{f('first_save_s'):.2f},{f('first_save_cpu_s'):.2f},"
          f"{f('later_save_s'):.2f},{f('later_save_cpu_s'):.2f},{f('open_s'):.2f},{f('open_cpu_s'):.2f}")
PY
    done
done
