#!/usr/bin/env bash
# Runs one libFuzzer target from its seed corpus for a bounded time. Any
# crash, sanitizer report, hang (10 s for one input) or non-number on the
# console (the target aborts) fails the run; the finding is kept in
# build-asan/fuzz-findings/ for the regression test it calls for. Further
# arguments go to libFuzzer as they are (-max_len=..., -dict=...).
# Usage: tools/run_fuzzer.sh FUZZER SEED_DIR SECONDS [LIBFUZZER_OPTION...]
set -uo pipefail
fuzzer=$1
seeds=$2
seconds=$3
shift 3

name=$(basename "$fuzzer")
findings=$(dirname "$fuzzer")/fuzz-findings
# The corpus libFuzzer grows and the log live apart, so the log is never
# read back as an input.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings" "$scratch/corpus"

echo "fuzz: $name for ${seconds} s"
if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/$name-" -print_final_stats=1 "$@" \
  "$scratch/corpus" "$seeds" >"$scratch/log" 2>&1; then
  grep -E '^#[0-9]+[[:space:]]+DONE' "$scratch/log"
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$scratch/log"
  echo "fuzz: $name passed"
else
  tail -n 60 "$scratch/log"
  echo "fuzz: $name FAILED (input kept in $findings)"
  exit 1
fi
