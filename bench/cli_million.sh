#!/usr/bin/env bash
# What a user of `fiabilitate-cli analyze --json` meets on large data: the
# whole process, from its start to its exit, with the JSON and all its plot
# points written to a file (not /dev/null, where 32-47 MB cost nothing), for
# 10^5 and 10^6 units of both kinds of data: complete (every unit a failure)
# and censored (the same times, 20 % of the units suspended). Beside it, on
# the same 10^6 times already in memory, SciPy's weibull_min.fit(data,
# floc=0) (complete) and a NumPy Newton fit of the profile likelihood
# (censored), with Debian's python3 (/usr/bin/python3) and its numpy and
# scipy. Each time is the median of RUNS runs (default 7); the companion's
# peak resident memory is the largest of as many runs under /usr/bin/time
# (a process started by this large one would inherit its peak). States the four
# targets with the measured value and whether each is met. A benchmark, not
# a test: it fails only when the companion does.
# Usage: [RUNS=n] bench/cli_million.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
tools/install_packages.sh python3 python3-numpy python3-scipy time
build_dir=$(realpath "${1:-build}")
cli="$build_dir/fiabilitate-cli"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build_dir)"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

/usr/bin/python3 - "$cli" "$scratch" "${RUNS:-7}" <<'PY'
import json, os, statistics, subprocess, sys, time
import numpy as np
from scipy.stats import weibull_min

cli, scratch, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = np.random.default_rng(20261223)

def write_csv(path, times, suspended):
    states = np.where(suspended, "S", "F")
    with open(path, "w") as out:
        out.write("time,state\n")
        out.write("\n".join(f"{t:.6f},{s}" for t, s in zip(times, states)))
        out.write("\n")

def run_cli(csv, json_path):
    """One whole companion process, started directly (no shell or measuring
    tool of its own start counted), its standard output a new file as after
    `> json_path`. Returns the wall time in s."""
    if os.path.exists(json_path):
        os.remove(json_path)  # a new file each run, never an old one cut short
    err_path = json_path + ".err"
    actions = [(os.POSIX_SPAWN_OPEN, 1, json_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
               (os.POSIX_SPAWN_OPEN, 2, err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
    before = time.perf_counter()
    pid = os.posix_spawn(cli, [cli, "analyze", csv, "--json"], os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - before
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"fiabilitate-cli failed on {csv}: {open(err_path).read()}")
    return elapsed

def peak_rss_kb(csv, json_path):
    """Peak resident memory in KB of one companion process, by /usr/bin/time."""
    with open(json_path, "w") as out:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", cli, "analyze", csv, "--json"],
                              stdout=out, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"fiabilitate-cli failed on {csv}: {done.stderr}")
    return int(done.stderr.strip().splitlines()[-1])

def check_json(json_path, failures):
    """The output is one JSON object with a point for every failure."""
    with open(json_path) as text:
        points = len(json.load(text)["points"])
    if points != failures:
        sys.exit(f"{json_path}: {points} points for {failures} failures")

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

def median_time(work, count):
    times = []
    for _ in range(count):
        before = time.perf_counter()
        work()
        times.append(time.perf_counter() - before)
    return statistics.median(times)

sizes = {"10^5": 100_000, "10^6": 1_000_000}
kinds = ("complete", "censored")
data, csvs = {}, {}
for size, n in sizes.items():
    times = 1000.0 * rng.weibull(1.5, n)
    suspended = rng.random(n) < 0.20
    data[size] = (times, suspended)
    for kind in kinds:
        states = suspended if kind == "censored" else np.zeros(n, dtype=bool)
        csvs[size, kind] = (f"{scratch}/{kind}-{size}.csv", n - int(states.sum()))
        write_csv(csvs[size, kind][0], times, states)

# One run of each first, checked, then the timed runs, the cases taking
# turns so that a change of the machine's load falls on all of them.
for (size, kind), (csv, failures) in csvs.items():
    run_cli(csv, f"{scratch}/out.json")
    check_json(f"{scratch}/out.json", failures)
samples = {case: [] for case in csvs}
peaks = {case: [] for case in csvs}
for _ in range(runs):
    for case, (csv, _) in csvs.items():
        samples[case].append(run_cli(csv, f"{scratch}/out.json"))
        peaks[case].append(peak_rss_kb(csv, f"{scratch}/out.json"))
wall = {case: statistics.median(times) for case, times in samples.items()}
peak_mb = {case: max(kb) / 1024 for case, kb in peaks.items()}
out_mb = {}
for case, (csv, _) in csvs.items():
    run_cli(csv, f"{scratch}/out.json")
    out_mb[case] = os.path.getsize(f"{scratch}/out.json") / 1e6

big_t, big_s = data["10^6"]
scipy_time = median_time(lambda: weibull_min.fit(big_t, floc=0), max(3, runs // 2))
numpy_time = median_time(lambda: numpy_profile_newton(big_t, ~big_s), runs)

print(f"fiabilitate-cli analyze --json > file, median of {runs} runs, "
      f"{len(os.sched_getaffinity(0))} threads, load {os.getloadavg()[0]:.1f} at the end")
print(f"{'units':>6} {'data':>9} {'time s':>8} {'peak MB':>8} {'JSON MB':>8}")
for (size, kind) in csvs:
    print(f"{size:>6} {kind:>9} {wall[size, kind]:8.3f} {peak_mb[size, kind]:8.1f} "
          f"{out_mb[size, kind]:8.1f}")
print(f"SciPy weibull_min.fit(floc=0), 10^6 complete, in memory : {scipy_time:8.3f} s")
print(f"NumPy profile-likelihood Newton, 10^6 censored, in memory: {numpy_time:8.3f} s")

def target(name, value, limit, met):
    print(f"{name:<44} {value:<28} target {limit:<12} {'met' if met else 'NOT met'}")

complete_share = wall["10^6", "complete"] / scipy_time
censored_ratio = wall["10^6", "censored"] / numpy_time
peak = max(peak_mb["10^6", kind] for kind in kinds)
growth = {kind: wall["10^6", kind] / wall["10^5", kind] for kind in kinds}
print()
target("complete 10^6 / SciPy", f"1/{1 / complete_share:.1f}", "<= 1/15", complete_share <= 1 / 15)
target("censored 10^6 / NumPy profile Newton", f"{censored_ratio:.2f}", "<= 2", censored_ratio <= 2)
target("peak resident memory, 10^6 (larger kind)", f"{peak:.1f} MB", "<= 64 MB", peak <= 64)
target("10^6 / 10^5 time (complete, censored)",
       f"{growth['complete']:.2f}, {growth['censored']:.2f}", "<= 14",
       max(growth.values()) <= 14)
PY
