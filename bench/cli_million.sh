#!/usr/bin/env bash
# Times `fiabilitate-cli analyze --json` as a whole process on a CSV of 10^6
# units (Weibull, shape 1.5, scale 1000, 20 % suspended) and of 10^5, side by
# side in one run with SciPy's weibull_min.fit(data, floc=0) on the same 10^6
# times taken as complete data, and with a NumPy Newton fit of the profile
# likelihood on the censored data (Debian's python3, /usr/bin/python3, with
# its numpy and scipy). Reports wall times, the ratios and the
# companion's peak resident memory. Usage: bench/cli_million.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
tools/install_packages.sh python3-numpy python3-scipy time
build_dir=$(realpath "${1:-build}")
cli="$build_dir/fiabilitate-cli"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build_dir)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

/usr/bin/python3 - "$cli" "$scratch" <<'PY'
import resource, subprocess, sys, time
import numpy as np
from scipy.stats import weibull_min

cli, scratch = sys.argv[1], sys.argv[2]
rng = np.random.default_rng(20261223)

def write_csv(path, times, suspended):
    states = np.where(suspended, "S", "F")
    with open(path, "w") as out:
        out.write("time,state\n")
        out.write("\n".join(f"{t:.6f},{s}" for t, s in zip(times, states)))
        out.write("\n")

def sample(n):
    times = 1000.0 * rng.weibull(1.5, n)
    suspended = rng.random(n) < 0.20
    return times, suspended

def run_cli(path):
    """Wall time of one whole companion process (started directly, so that
    no measuring tool's own start is counted)."""
    before = time.perf_counter()
    done = subprocess.run([cli, "analyze", path, "--json"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - before
    if done.returncode != 0:
        sys.exit(f"fiabilitate-cli failed: {done.stderr}")
    return elapsed

def peak_rss_kb(path):
    """Peak resident memory of one companion process, by /usr/bin/time."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M", cli, "analyze", path, "--json"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"fiabilitate-cli failed: {done.stderr}")
    return int(done.stderr.strip().splitlines()[-1])

def numpy_profile_newton(times, failed):
    """Weibull MLE with right censoring: Newton on the profile equation for beta."""
    log_t = np.log(times)
    shift = log_t.max()
    x = log_t - shift          # t^beta scaled so no power overflows
    mean_fail_log = log_t[failed].mean()
    r = failed.sum()
    beta = 1.0
    for _ in range(100):
        w = np.exp(beta * x)
        s0, s1, s2 = w.sum(), (w * log_t).sum(), (w * log_t * log_t).sum()
        g = s1 / s0 - 1.0 / beta - mean_fail_log
        dg = (s2 * s0 - s1 * s1) / (s0 * s0) + 1.0 / (beta * beta)
        step = g / dg
        beta -= step
        if abs(step) < 1e-12 * beta:
            break
    eta = np.exp(shift) * (np.exp(beta * x).sum() / r) ** (1.0 / beta)
    return beta, eta

def best_of(runs, work):
    return min(work() for _ in range(runs))

def timed(work):
    def once():
        before = time.perf_counter()
        work()
        return time.perf_counter() - before
    return once

small_t, small_s = sample(100_000)
big_t, big_s = sample(1_000_000)
small_csv, big_csv = f"{scratch}/small.csv", f"{scratch}/big.csv"
write_csv(small_csv, small_t, small_s)
write_csv(big_csv, big_t, big_s)

cli_small = min(run_cli(small_csv) for _ in range(5))
cli_big = min(run_cli(big_csv) for _ in range(5))
peak_kb = max(peak_rss_kb(big_csv) for _ in range(3))
scipy_time = best_of(5, timed(lambda: weibull_min.fit(big_t, floc=0)))
numpy_time = best_of(5, timed(lambda: numpy_profile_newton(big_t, ~big_s)))

print(f"fiabilitate-cli analyze --json, 10^5 units : {cli_small:8.3f} s")
print(f"fiabilitate-cli analyze --json, 10^6 units : {cli_big:8.3f} s  peak RSS {peak_kb / 1024:.1f} MB")
print(f"SciPy weibull_min.fit(floc=0), complete    : {scipy_time:8.3f} s")
print(f"NumPy profile-likelihood Newton, censored  : {numpy_time:8.3f} s")
print(f"companion / SciPy  : 1/{scipy_time / cli_big:.1f}   (target at most 1/30)")
print(f"companion / NumPy  : 1/{numpy_time / cli_big:.2f}   (target at most 1/3)")
print(f"10^6 / 10^5 time   : {cli_big / cli_small:.2f}     (target at most 14)")
print(f"peak RSS           : {peak_kb / 1024:.1f} MB  (target at most 64 MB)")
PY
