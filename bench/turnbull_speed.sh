#!/usr/bin/env bash
# Turnbull's estimate on 10^4 interval observations, as a whole process:
# `fiabilitate-cli survival --json` from its start to its exit, the JSON
# written to a file. Two data sets of Weibull(beta 1.8, eta 1000) lives, both
# with 10^4 rows of one unit each: inspections at every unit's own random
# times (each unit seen in (a, b] with a, b two of its 6 inspections, so
# nearly every row is an innermost interval of its own: the hardest case),
# and a common grid of 50 inspection times (few innermost intervals, many
# units each). Each time is the median of RUNS runs (default 7); states the
# target (under 1 s) and whether it is met. A benchmark, not a test.
# Usage: [RUNS=n] bench/turnbull_speed.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cli="$build_dir/fiabilitate-cli"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build_dir)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 - "$cli" "$scratch" "${RUNS:-7}" <<'PY'
import json, random, statistics, subprocess, sys, time

cli, scratch, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = random.Random(20260121)
rows = 10_000

def life():
    return rng.weibullvariate(1000, 1.8)

def own_inspections():
    out = []
    for _ in range(rows):
        t = life()
        looks = sorted(rng.uniform(0, 2500) for _ in range(6))
        before = [x for x in looks if x < t]
        after = [x for x in looks if x >= t]
        start = before[-1] if before else 0
        out.append(f"{start:.4f},{after[0]:.4f},1" if after else f"{start:.4f},,1")
    return out

def common_grid():
    grid = [50 * (k + 1) for k in range(50)]
    out = []
    for _ in range(rows):
        t = life()
        end = next((g for g in grid if g >= t), None)
        start = max([g for g in grid if g < t], default=0)
        out.append(f"{start},{end},1" if end else f"{start},,1")
    return out

ok = True
for name, lines in (("own inspection times", own_inspections()), ("common grid of 50", common_grid())):
    csv = f"{scratch}/{name.replace(' ', '_')}.csv"
    with open(csv, "w") as f:
        f.write("start,end,count\n" + "\n".join(lines) + "\n")
    times = []
    for _ in range(runs):
        with open(f"{scratch}/out.json", "w") as out:
            begin = time.perf_counter()
            subprocess.run([cli, "survival", csv, "--json"], stdout=out, check=True)
            times.append(time.perf_counter() - begin)
    result = json.load(open(f"{scratch}/out.json"))
    median = statistics.median(times)
    met = median < 1.0
    ok &= met
    print(f"Turnbull, {rows} rows, {name}: {len(result['rows'])} innermost intervals, "
          f"median {median:.3f} s of {runs} runs; target under 1 s: {'met' if met else 'NOT met'}")
sys.exit(0)
PY
