#!/usr/bin/env bash
# Builds the benchmark, generates synthetic system databases of 100,000 and 1,000,000 records in
# <build>/bench-data (once; delete the folder to regenerate) and prints the figures as tables: the
# searches and listings beside the sqlite3 shell, the whole listing through query window 1, the
# merge of 500 user records into a copy of the 1,000,000-record file beside the shell, the upgrade
# of 500 records through the merge window with its progress bar and the report box of 250
# duplicates, then the first lookup of a non-ASCII model after start.
#
#   bash bench/run.sh [--runs N] [build-folder]     (default: 1 run, build)
#
# With --runs N the whole bench runs N times over, each run printing its tables; then one table
# gives each figure's median over the runs with its range. Every run's figures are kept in
# <build>/bench-data/runs.tsv (`quarvel_bench --summary <file>` prints that table again).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs=1
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
    --runs=*) runs="${1#--runs=}"; shift ;;
    *) build="$1"; shift ;;
  esac
done
case "$runs" in
  ''|*[!0-9]*|0) echo "--runs takes a whole number from 1 up, not \"$runs\"" >&2; exit 2 ;;
esac
data="$build/bench-data"

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j4 --target quarvel_bench quarvel_benchgen quarvel_upgradebench
command -v sqlite3 >/dev/null || { echo "the sqlite3 shell is needed (apt-get install sqlite3)" >&2; exit 1; }

mkdir -p "$data"
for rows in 100000 1000000; do
  file="$data/data-$rows.pvq"
  if [ ! -f "$file" ]; then
    echo "generating $file ..." >&2
    "$build/bench/quarvel_benchgen" "$file" "$rows"
  fi
done

export QUARVEL_BENCH_RESULTS="$data/runs.tsv"
rm -f "$QUARVEL_BENCH_RESULTS"
bench="$build/bench/quarvel_bench"

for run in $(seq 1 "$runs"); do
  echo
  echo "## Run $run of $runs ($(uptime | sed 's/.*load average/load average/'))"
  echo
  QT_QPA_PLATFORM=offscreen "$bench" "$data/data-100000.pvq" "$data/data-1000000.pvq"

  # The whole listing through the program's own query window 1, maximised (on a real display, run
  # it with QT_QPA_PLATFORM=xcb instead).
  QT_QPA_PLATFORM=offscreen "$bench" --query-window "$data/data-1000000.pvq"

  # The merge writes into its system database: it works on a copy, and takes back what it added.
  cp "$data/data-1000000.pvq" "$data/merge-system.pvq"
  echo
  QT_QPA_PLATFORM=offscreen "$bench" --merge "$data/merge-system.pvq" "$data"
  rm -f "$data/merge-system.pvq"

  # The upgrade through the merge window, painting its progress bar, beside the merge of the same
  # records; it works on copies of the shipped files.
  echo
  QT_QPA_PLATFORM=offscreen "$build/bench/quarvel_upgradebench"

  # The first lookup of a model that is not plain ASCII, each in a fresh process.
  QT_QPA_PLATFORM=offscreen "$bench" --first-lookup
done

if [ "$runs" -gt 1 ]; then
  echo
  echo "## Over the $runs runs ($(uptime | sed 's/.*load average/load average/'))"
  QT_QPA_PLATFORM=offscreen "$bench" --summary "$QUARVEL_BENCH_RESULTS"
fi
