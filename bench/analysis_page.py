#!/usr/bin/python3
"""The analysis page (analysis.html) in headless Chromium on large files: the
time from setting a CSV of 10^5 and of 10^6 units in its file picker to the
result shown (the first frame after it), the same after changing a control
(the chart kind, then the confidence), and how long the page's own thread
went without a frame meanwhile (the longest gap between requestAnimationFrame
callbacks, and between the beats of a 10 ms timer); then the page's weight.
The units are those of bench/cli_million.sh: Weibull times (shape 1.5, scale
1000), 20 % of them suspended. A benchmark, not a test: it fails only when
the page gives no result.

    bench/analysis_page.py [WEB_DIR]   (default build-web/page, from tools/build_web.sh)
    RUNS=n (default 5 for 10^5, 3 for 10^6)
"""

import os
import re
import statistics
import sys
import tempfile
import time

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser  # noqa: E402

LIMIT_S = 300
SIZES = {"10^5": 100_000, "10^6": 1_000_000}

# Counts frames and timer beats from now on and keeps the longest gap of
# each, with the time of the first frame after every finished analysis.
WATCH = """(() => {
  const watch = window.fiabBench = {frameGap: 0, beatGap: 0, shownAt: [], lastDone: fiabAnalysis.done};
  let lastFrame = performance.now(), lastBeat = performance.now();
  const frame = (now) => {
    watch.frameGap = Math.max(watch.frameGap, now - lastFrame);
    lastFrame = now;
    if (fiabAnalysis.done !== watch.lastDone) {
      watch.lastDone = fiabAnalysis.done;
      watch.shownAt.push(performance.now());
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const beat = () => {
    const now = performance.now();
    watch.beatGap = Math.max(watch.beatGap, now - lastBeat);
    lastBeat = now;
    setTimeout(beat, 10);
  };
  setTimeout(beat, 10);
})()"""

# The moment the picker's file arrives: the first listener of its change.
MARK_PICK = """document.getElementById('pick').addEventListener('change',
  () => { fiabBench.startedAt = performance.now(); }, {capture: true})"""


def write_csvs(folder):
    rng = np.random.default_rng(20261223)
    paths = {}
    for size, n in SIZES.items():
        times = 1000.0 * rng.weibull(1.5, n)
        states = np.where(rng.random(n) < 0.20, "S", "F")
        paths[size] = os.path.join(folder, "weibull-%s.csv" % size.replace("^", ""))
        with open(paths[size], "w") as out:
            out.write("time,state\n")
            out.write("\n".join(f"{t:.6f},{s}" for t, s in zip(times, states)))
            out.write("\n")
    return paths


def open_page(page, url):
    page.call("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")
    page.call("Page.navigate", url=url + "analysis.html")
    browser.wait_until(lambda: page.evaluate("!!(window.fiabAnalysis && fiabAnalysis.ready)"),
                       60, "the analysis page")


def wait_shown(page, count):
    browser.wait_until(lambda: page.evaluate("fiabBench.shownAt.length") >= count, LIMIT_S,
                       "the result")
    reply = page.evaluate("fiabAnalysis.reply.message || ''")
    if reply:
        sys.exit("analysis page: refused: " + reply)


def reset_gaps(page):
    page.evaluate("fiabBench.frameGap = 0; fiabBench.beatGap = 0")


def one_run(page, url, path):
    """ms from the file set to its result shown, then after two control
    changes; each with the longest frame and beat gaps meanwhile."""
    open_page(page, url)
    page.evaluate(WATCH)
    page.evaluate(MARK_PICK)
    time.sleep(0.3)  # the first frames, before anything is measured
    reset_gaps(page)
    document = page.call("DOM.getDocument")
    node = page.call("DOM.querySelector", nodeId=document["root"]["nodeId"], selector="#pick")
    page.call("DOM.setFileInputFiles", files=[path], nodeId=node["nodeId"])
    wait_shown(page, 1)
    figures = [page.evaluate("[fiabBench.shownAt[0] - fiabBench.startedAt, "
                             "fiabBench.frameGap, fiabBench.beatGap]")]
    for number, (control, value, event) in enumerate(
            [("kind", "F", "change"), ("confidence", "0.95", "input")], start=2):
        time.sleep(0.3)
        reset_gaps(page)
        # A typed field waits 250 ms for more typing; that wait is counted.
        page.evaluate("""(() => {
            const control = document.getElementById('%s');
            control.value = '%s';
            fiabBench.startedAt = performance.now();
            control.dispatchEvent(new Event('%s'));
          })()""" % (control, value, event))
        wait_shown(page, number)
        figures.append(page.evaluate("[fiabBench.shownAt[%d] - fiabBench.startedAt, "
                                     "fiabBench.frameGap, fiabBench.beatGap]" % (number - 1)))
    return figures


def page_weight(web_dir):
    """The files analysis.html loads: its scripts and style, the worker and
    the scripts and module it loads."""
    with open(os.path.join(web_dir, "analysis.html")) as html:
        names = re.findall(r'(?:src|href)="([\w.]+\.(?:js|css))"', html.read())
    with open(os.path.join(web_dir, "analysis_worker.js")) as worker:
        imported = re.search(r"importScripts\(([^)]*)\)", worker.read()).group(1)
    names += ["analysis_worker.js"] + re.findall(r"'([\w.]+)'", imported) + ["analysis.wasm"]
    plain = sum(os.path.getsize(os.path.join(web_dir, name)) for name in names)
    packed = sum(os.path.getsize(os.path.join(web_dir, name + ".gz")) for name in names)
    return plain, packed, names


def main():
    web_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "page"))
    plain, packed, names = page_weight(web_dir)
    print("analysis page: weight %d bytes, %d with gzip (%s)" % (plain, packed, ", ".join(names)))
    with tempfile.TemporaryDirectory() as scratch, browser.page_server(web_dir) as server, \
            browser.chromium() as (page, _profile):
        paths = write_csvs(scratch)
        page.call("Page.enable")
        print("%-6s %-22s %10s %14s %14s" % ("units", "step", "shown ms", "frame gap ms",
                                             "timer gap ms"))
        for size, path in paths.items():
            runs = int(os.environ.get("RUNS", 5 if size == "10^5" else 3))
            samples = [one_run(page, server.url, path) for _ in range(runs)]
            for step, what in enumerate(["file set", "kind changed", "confidence typed"]):
                shown, frame, beat = (statistics.median(s[step][i] for s in samples) for i in range(3))
                worst_frame = max(s[step][1] for s in samples)
                print("%-6s %-22s %10.0f %14s %14.0f" % (
                    size, what, shown, "%.0f (max %.0f)" % (frame, worst_frame), beat))
        print("(medians of RUNS runs; a frame gap near 17 ms is a page that never stopped drawing)")


if __name__ == "__main__":
    main()
