#!/usr/bin/env bash
# Times a 200-failure lot through its whole path in the headless runner:
# entry, the failure-time report with its pauses, the four chart screens,
# save, load, the review (answered "parametric"), the Weibull report and its
# chart, then "Abandon program". Usage: bench/full_path_200.sh [BUILD_DIR]
set -eu
build_dir=$(realpath "${1:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

spaces() { printf "%${1}s" ''; }
{
  # Title, main menu to "Rulare program...", run menu to "Executa".
  printf ' <down><enter><down><down><enter>'
  printf '200<enter>np200<enter>'
  # Times of a Weibull lot (shape 2, scale 1000) at the mean ranks, so the
  # fit is accepted and the whole Weibull report runs.
  awk 'BEGIN { for (i = 1; i <= 200; i++) printf "%d<enter>", 1000 * sqrt(-log(1 - i / 201)) }'
  # Nine table pauses, R, the closing key, four chart pictures.
  spaces 9; printf '0.5<enter>'; spaces 5
  # Run menu opens on "Executa": up to "Salveaza".
  printf '<enter><up><enter>BIG<enter>'
  # Run menu opens on "Salveaza": up to "Incarca".
  printf '<enter><up><enter>BIG<enter>p'
  # Nine listing pauses and the final wait, R, the report's key, the chart.
  spaces 10; printf '0.9<enter>'; spaces 2
  printf '<esc><enter>'
} >"$scratch/path.keys"

cd "$scratch"
start_ns=$(date +%s%N)
code=0
"$build_dir/fiabilitate-headless" --out out --keys path.keys || code=$?
end_ns=$(date +%s%N)
echo "full path of a 200-failure lot: exit code $code," \
  "$(grep -c '^key ' out/events.log) key codes, $(((end_ns - start_ns) / 1000000)) ms"
grep -q 'Distributia este de tip Weibull' out/console.txt ||
  { echo "the Weibull fit was not accepted"; exit 1; }
[ "$code" -eq 0 ]
