#!/usr/bin/env bash
# Turns a scripted run's report (redoubt --headless ... --autoplay --report FILE) into a PNG:
# money, wave, Redoubt level and prestige medals over the run's game time, each fall of the
# Redoubt (a prestige) marked by a dashed line. Installs gnuplot (Debian gnuplot-nox) when it is
# missing.
#
#   tools/plot_report.sh REPORT.csv OUT.png
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: tools/plot_report.sh REPORT.csv OUT.png" >&2
  exit 2
fi
report=$1
out=$2
if [ ! -s "$report" ]; then
  echo "tools/plot_report.sh: the report $report is missing or empty" >&2
  exit 1
fi

if ! command -v gnuplot >/dev/null 2>&1; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq </dev/null
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox </dev/null
fi

# The column of each series by its header name; 0 when the report has no such column.
header=$(head -n 1 "$report")
column() {
  local name=$1 i=1
  IFS=',' read -r -a names <<<"$header"
  for n in "${names[@]}"; do
    [ "$n" = "$name" ] && { echo "$i"; return; }
    i=$((i + 1))
  done
  echo 0
}
time_col=$(column time)
money_col=$(column money)
wave_col=$(column wave)
level_col=$(column redoubtLevel)
medals_col=$(column medals)
prestiges_col=$(column prestiges)
if [ "$time_col" -eq 0 ] || [ "$wave_col" -eq 0 ] || [ "$money_col" -eq 0 ]; then
  echo "tools/plot_report.sh: $report has no time, wave or money column" >&2
  exit 1
fi

# The minutes at which the number of prestiges went up (from the prestiges column, else where
# the wave fell back).
marks=$(mktemp)
trap 'rm -f "$marks"' EXIT
if [ "$prestiges_col" -ne 0 ]; then
  awk -F, -v t="$time_col" -v p="$prestiges_col" 'NR > 2 && $p > last { print $t / 60 } NR > 1 { last = $p }' "$report" >"$marks"
else
  awk -F, -v t="$time_col" -v w="$wave_col" 'NR > 2 && $w < last { print $t / 60 } NR > 1 { last = $w }' "$report" >"$marks"
fi
last_minute=$(awk -F, -v t="$time_col" 'NR > 1 { m = $t / 60 } END { print (m > 0 ? m : 1) }' "$report")
arrows=""
while read -r minute; do
  arrows+="set arrow from ${minute}, graph 0 to ${minute}, graph 1 nohead dt 2 lc rgb '#c04040'; "
done <"$marks"

panel() {  # column, title
  local col=$1 title=$2
  if [ "$col" -eq 0 ]; then
    echo "set title '${title} (not in this report)'; set yrange [0:1]; plot 2 notitle; set autoscale y"
  else
    echo "set title '${title}'; plot '${report}' using (\$${time_col}/60):${col} with lines lw 2 notitle"
  fi
}

gnuplot <<GNUPLOT
set terminal pngcairo size 1000,900 font ',10'
set output '${out}'
set datafile separator ','
set key off
set grid
set xlabel 'game minutes'
set xrange [0:${last_minute}]
set multiplot layout 4,1 title 'Scripted run: ${report##*/} (dashed: the Redoubt fell, a prestige)'
${arrows}
$(panel "$money_col" "Money")
$(panel "$wave_col" "Wave")
$(panel "$level_col" "Redoubt level")
$(panel "$medals_col" "Prestige medals")
unset multiplot
GNUPLOT
echo "tools/plot_report.sh: wrote $out"
