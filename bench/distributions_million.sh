#!/usr/bin/env bash
# Times `fiabilitate-cli analyze --json` as a whole process writing to a file,
# for every distribution with its bounds (--b 10 --at 500), on a CSV of 10^6
# right-censored units (Weibull, shape 1.5, scale 1000, 20 % suspended), and
# states each one's time as a multiple of the Weibull fit's (best of three
# runs each) and its memory (the largest resident set of the runs), each
# against its aim: 3x the Weibull's time for one distribution, 10x for all,
# and 64 MB + 16 bytes a unit of memory.
# Usage: bench/distributions_million.sh [BUILD_DIR]
#
# Measured on the shared 15-core machine (other builds running, so the times
# vary by a fifth to a half between runs; before and after in README.md):
#   distribution     seconds  x weibull   aim  max RSS MB    aim
#   weibull            0.065        1.0    ok          52     ok
#   weibull3           0.164        2.5    ok          70     ok
#   exponential        0.078        1.2    ok          52     ok
#   lognormal          0.106        1.6    ok          52     ok
#   normal             0.102        1.6    ok          53     ok
#   gamma              0.277        4.3  over          52     ok
#   loglogistic        0.113        1.8    ok          52     ok
#   gumbel             0.096        1.5    ok          52     ok
#   weibull-mixture    0.360        5.6  over          57     ok
#   weibull-cr         0.189        2.9    ok          57     ok  (refused)
#   weibull-ds         0.102        1.6    ok          52     ok
#   all                1.272       19.7  over          71     ok
# (at a load average of 5)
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

memory_aim_mb = 64 + 16 * n / 2**20

def best_run(distribution):
    """The shortest wall time of three runs, the largest resident set (MB) and
    whether the fit was refused (exit 3: its search costs time in `all` too).

    The resident set is the one /usr/bin/time reads of the companion itself:
    a child forked from this process would count this process's pages too.
    """
    best, largest, refused = None, 0.0, False
    for _ in range(3):
        with open(f"{scratch}/out.json", "w") as sink, open(f"{scratch}/err", "w") as err:
            start = time.perf_counter()
            code = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", f"{scratch}/rss", cli,
                                   "analyze", path, "--json", "--distribution", distribution,
                                   "--b", "10", "--at", "500"], stdout=sink,
                                  stderr=err).returncode
            elapsed = time.perf_counter() - start
        if code not in (0, 3):
            sys.exit(f"{distribution}: exit {code}")
        refused = code == 3
        best = elapsed if best is None else min(best, elapsed)
        with open(f"{scratch}/rss") as rss:
            largest = max(largest, int(rss.read().split()[-1]) / 1024)  # kilobytes
    return best, largest, refused

runs = {"weibull": best_run("weibull")}
weibull = runs["weibull"][0]
print(f"{'distribution':<14}{'seconds':>10}{'x weibull':>11}{'aim':>6}"
      f"{'max RSS MB':>12}{'aim':>7}")
for distribution in ["weibull", "weibull3", "exponential", "lognormal", "normal", "gamma",
                     "loglogistic", "gumbel", "weibull-mixture", "weibull-cr", "weibull-ds", "all"]:
    seconds, memory, refused = runs[distribution] if distribution in runs else best_run(distribution)
    aim = 10 if distribution == "all" else 3
    ratio = seconds / weibull
    print(f"{distribution:<14}{seconds:>10.3f}{ratio:>11.1f}{'ok' if ratio <= aim else 'over':>6}"
          f"{memory:>12.0f}{'ok' if memory <= memory_aim_mb else 'over':>7}"
          f"{'  (refused)' if refused else ''}")
PY
