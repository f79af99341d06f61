#!/usr/bin/env bash
# Times `fiabilitate-cli analyze --json` as a whole process writing to a file,
# for every distribution with its bounds (--b 10 --at 500), on a CSV of 10^6
# right-censored units (Weibull, shape 1.5, scale 1000, 20 % suspended), and
# states each one's time as a multiple of the Weibull fit's (best of three
# runs each). Usage: bench/distributions_million.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cli="$build_dir/fiabilitate-cli"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build_dir)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

/usr/bin/python3 - "$cli" "$scratch" <<'PY'
import subprocess, sys, time
import numpy as np

cli, scratch = sys.argv[1], sys.argv[2]
rng = np.random.default_rng(20261224)
n = 10**6
times = 1000.0 * rng.weibull(1.5, n)
states = np.where(rng.random(n) < 0.20, "S", "F")
path = f"{scratch}/million.csv"
with open(path, "w") as out:
    out.write("time,state\n")
    out.write("\n".join(f"{t:.6f},{s}" for t, s in zip(times, states)))
    out.write("\n")

def best_time(distribution):
    best = None
    for _ in range(3):
        with open(f"{scratch}/out.json", "w") as sink:
            start = time.perf_counter()
            code = subprocess.run([cli, "analyze", path, "--json", "--distribution", distribution,
                                   "--b", "10", "--at", "500"], stdout=sink).returncode
            elapsed = time.perf_counter() - start
        if code != 0:
            return None
        best = elapsed if best is None else min(best, elapsed)
    return best

weibull = best_time("weibull")
print(f"{'distribution':<14}{'seconds':>10}{'x weibull':>11}")
for distribution in ["weibull", "weibull3", "exponential", "lognormal", "normal", "gamma",
                     "loglogistic", "gumbel", "all"]:
    seconds = best_time(distribution)
    if seconds is None:
        print(f"{distribution:<14}{'refused':>10}")
        continue
    print(f"{distribution:<14}{seconds:>10.3f}{seconds / weibull:>11.1f}")
PY
