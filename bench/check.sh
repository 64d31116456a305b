#!/usr/bin/env bash
# Runs the benchmark programs and checks each figure against its target in bench/targets.tsv.
#   bench/check.sh BUILD_DIR [PROGRAM...]
# Each program (default: every bench/*_bench.cpp) runs KESTO_BENCH_RUNS times (default 3),
# pinned to KESTO_BENCH_CPUS when set (a taskset list, e.g. 10-13). A figure is a line the
# program prints as "<what>: ..., ratio N ..." (what it says in parentheses left out of
# <what>), or the real time of one of its benchmarks over another's where the table names
# the two. The best of the runs counts. Prints one row per figure and exits 1 when a figure
# is over its target, a figure is not in the table or did not come out, or a program
# printed no ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/check.sh BUILD_DIR [PROGRAM...]}
shift
table=$here/targets.tsv
runs=${KESTO_BENCH_RUNS:-3}
pin=()
[ -n "${KESTO_BENCH_CPUS:-}" ] && pin=(taskset -c "$KESTO_BENCH_CPUS")

if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for src in "$here"/*_bench.cpp; do
    programs+=("$(basename "$src" .cpp)")
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What every run gave, one "program<TAB>figure<TAB>ratio" line each.
figures=$work/figures.tsv
: > "$figures"
for program in "${programs[@]}"; do
  if awk -F'\t' -v p="$program" '$1 == p && $2 == "-" { found = 1 } END { exit !found }' "$table"; then
    continue # no bare side: nothing to check
  fi
  for run in $(seq "$runs"); do
    echo "$program: run $run of $runs" >&2
    out=$work/$program.$run
    # The run's files go in a folder of its own, removed after it.
    scratch=$(mktemp -d "$work/scratch.XXXXXX")
    status=0
    TMPDIR=$scratch "${pin[@]}" "$build/bench/$program" --benchmark_color=false > "$out" 2> "$out.err" || status=$?
    rm -rf "$scratch"
    if [ "$status" -ne 0 ]; then
      echo "$program: run $run failed (exit $status); its last lines:" >&2
      tail -n 5 "$out.err" >&2
    fi
    awk -F'\t' -v p="$program" '
      function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
      function unparenthesised(s) { while (gsub(/\([^()]*\)/, "", s)) {} return s }
      reading_table {
        # The table: pairs of benchmarks this program is read by.
        if ($1 == p && NF >= 5) { pair[$2] = $4 "\t" $5 }
        next
      }
      # A printed ratio line.
      /: .*ratio [0-9]/ {
        at = index($0, ": ")
        what = trim(unparenthesised(substr($0, 1, at - 1)))
        rest = unparenthesised(substr($0, at + 2))
        if (what != "" && match(rest, /ratio [0-9]+(\.[0-9]+)?/))
          print p "\t" what "\t" substr(rest, RSTART + 6, RLENGTH - 6)
        next
      }
      # A row of the benchmark table: name, real time, unit, CPU time, unit, iterations.
      $1 ~ /^BM_/ {
        split($0, f, /[ \t]+/)
        scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9
        if (f[3] in scale) {
          name = f[1]
          sub(/\/(real_time|manual_time)$/, "", name)
          sub(/\/iterations:[0-9]+$/, "", name)
          ns[name] = f[2] * scale[f[3]]
        }
      }
      END {
        for (what in pair) {
          split(pair[what], side, "\t")
          if ((side[1] in ns) && (side[2] in ns) && ns[side[2]] > 0)
            printf "%s\t%s\t%.2f\n", p, what, ns[side[1]] / ns[side[2]]
        }
      }
    ' reading_table=1 "$table" reading_table=0 "$out" >> "$figures"
  done
done

# One row per figure: the best of its runs against its target.
awk -F'\t' -v programs="${programs[*]}" '
  BEGIN {
    n = split(programs, list, " ")
    for (i = 1; i <= n; ++i) wanted[list[i]] = 1
    printf "| %-30s | %-52s | %6s | %6s | %-9s |\n", "program", "figure", "ratio", "target", ""
    printf "|%s|%s|%s|%s|%s|\n", "--------------------------------", \
      "------------------------------------------------------", "-------:", "-------:", "-----------"
  }
  FILENAME ~ /targets\.tsv$/ {
    if ($0 ~ /^#/ || NF < 3 || !($1 in wanted)) next
    key = $1 "\t" $2
    if (!(key in target)) order[++rows] = key
    target[key] = $3
    next
  }
  {
    key = $1 "\t" $2
    printed[$1] = 1
    if (!(key in best) || $3 + 0 < best[key] + 0) best[key] = $3
    if (!(key in target) && !(key in extra)) { extra[key] = 1; order[++rows] = key }
  }
  END {
    status = 0
    for (i = 1; i <= rows; ++i) {
      key = order[i]
      split(key, k, "\t")
      if (k[2] == "-") {
        printf "| %-30s | %-52s | %6s | %6s | %-9s |\n", k[1], "(no bare side)", "-", "-", "unchecked"
        continue
      }
      ratio = (key in best) ? best[key] : "-"
      goal = (key in target) ? target[key] : "-"
      if (ratio == "-") verdict = "missing"
      else if (goal == "-") verdict = (key in target) ? "shown" : "no target"
      else verdict = (ratio + 0 <= goal + 0) ? "within" : "over"
      if (verdict != "within" && verdict != "shown") status = 1
      printf "| %-30s | %-52s | %6s | %6s | %-9s |\n", k[1], k[2], ratio, goal, verdict
    }
    for (p in wanted) {
      skipped = 0
      for (key in target) { split(key, k, "\t"); if (k[1] == p && k[2] == "-") skipped = 1 }
      if (!skipped && !(p in printed)) {
        printf "| %-30s | %-52s | %6s | %6s | %-9s |\n", p, "(printed no ratio)", "-", "-", "no ratio"
        status = 1
      }
    }
    exit status
  }
' "$table" "$figures"
