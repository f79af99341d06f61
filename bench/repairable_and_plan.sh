#!/usr/bin/env bash
# Times `fiabilitate-cli repairable --json` as a whole process on 10^4
# systems of a power-law process (beta 1.3) with 10^6 failures in all,
# output written to a file, and `fiabilitate-cli plan` for demonstrations
# that need from tens to 10^6 units, each the median of five runs, with the
# companion's peak resident memory. Usage: bench/repairable_and_plan.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
tools/install_packages.sh python3-numpy time
build_dir=$(realpath "${1:-build}")
cli="$build_dir/fiabilitate-cli"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build_dir)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

/usr/bin/python3 - "$cli" "$scratch" <<'PY'
import statistics, subprocess, sys, time
import numpy as np

cli, scratch = sys.argv[1], sys.argv[2]
rng = np.random.default_rng(20261225)

def fleet_csv(path, systems, failures_each, beta):
    """Systems observed over spans of 500 to 1500 hours, each with about
    `failures_each` failures of a power-law process, and an E row."""
    with open(path, "w") as out:
        out.write("system,time,event\n")
        for s in range(systems):
            end = rng.uniform(500, 1500)
            count = rng.poisson(failures_each * (end / 1000) ** beta)
            times = np.sort(end * rng.random(count) ** (1 / beta))
            out.write("".join(f"S{s},{t:.4f},F\n" for t in times))
            out.write(f"S{s},{end:.4f},E\n")

def median_time(args, runs=5):
    times = []
    for _ in range(runs):
        with open(f"{scratch}/out", "w") as out:
            before = time.perf_counter()
            done = subprocess.run([cli] + args, stdout=out, stderr=subprocess.PIPE, text=True)
            times.append(time.perf_counter() - before)
        if done.returncode != 0:
            sys.exit(f"fiabilitate-cli failed: {done.stderr}")
    return statistics.median(times)

def peak_rss_mb(args):
    done = subprocess.run(["/usr/bin/time", "-f", "%M", cli] + args,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(done.stderr.strip().splitlines()[-1]) / 1024

fleet = f"{scratch}/fleet.csv"
fleet_csv(fleet, 10_000, 100, 1.3)
events = sum(1 for _ in open(fleet)) - 1
args = ["repairable", fleet, "--json"]
seconds = median_time(args)
print(f"repairable: 10^4 systems, {events} rows: {seconds:.3f} s "
      f"(target 0.5 s: {'met' if seconds < 0.5 else 'NOT met'}), "
      f"peak {peak_rss_mb(args):.1f} MB")

plans = [
    ["plan", "--R", "0.9", "--at", "100", "--confidence", "0.9"],
    ["plan", "--R", "0.999", "--at", "100", "--confidence", "0.95", "--failures", "20"],
    ["plan", "--R", "0.99999", "--at", "100", "--confidence", "0.9", "--failures", "5"],
    ["plan", "--R", "0.9", "--at", "100", "--confidence", "0.9", "--beta", "2",
     "--units", "1000000", "--failures", "1000"],
]
for plan in plans:
    with open(f"{scratch}/out", "w") as out:
        subprocess.run([cli] + plan + ["--json"], stdout=out, check=True)
    answer = open(f"{scratch}/out").read().strip()
    seconds = median_time(plan + ["--json"])
    print(f"{' '.join(plan[1:])}: {seconds * 1000:.1f} ms "
          f"(target 10 ms: {'met' if seconds < 0.010 else 'NOT met'}): {answer}")
PY
