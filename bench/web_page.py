#!/usr/bin/python3
"""The web page in headless Chromium: its size, the time from loading it to
the title screen, and the processor use of the whole browser while the
program waits for a key at a few screens.

    bench/web_page.py [WEB_DIR]      (default build-web/page, from tools/build_web.sh)
"""

import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser  # noqa: E402
import key_events  # noqa: E402

LOADS = 5
IDLE_S = 5.0
# Where to measure the waits: the keys from the start of the program.
WAIT_SCREENS = [
    ("title screen", ""),
    ("main menu", " "),
    ("about box", "<down><down><enter>"),
    ("entry dialogue, typing N", "<esc><down><down><enter><down><enter><down><down><enter>"),
]


def browser_cpu_s(profile):
    """Processor seconds used so far by every process of this Chromium."""
    ticks = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as file:
                if profile.encode() not in file.read():
                    continue
            with open("/proc/%s/stat" % pid) as file:
                fields = file.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            continue
    return ticks / os.sysconf("SC_CLK_TCK")


def idle(page):
    return page.evaluate("!window.fiabLeft && document.body !== null && "
                         "document.body.dataset.state === 'running' && "
                         "Module._fiab_web_idle_for_key() === 1")


def main():
    web_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "page"))
    names = sorted(name for name in os.listdir(web_dir) if not name.endswith(".gz"))
    sizes = {name: os.path.getsize(os.path.join(web_dir, name)) for name in names}
    compressed = sum(os.path.getsize(os.path.join(web_dir, name + ".gz")) for name in names
                     if os.path.exists(os.path.join(web_dir, name + ".gz")))
    print("web: page size %d bytes, %d gzip-compressed (%s)" % (
        sum(sizes.values()), compressed, ", ".join("%s %d" % item for item in sizes.items())))
    with browser.page_server(web_dir) as server, browser.chromium() as (page, profile):
        url = server.url
        page.call("Page.enable")
        time.sleep(1)
        before = browser_cpu_s(profile)
        time.sleep(IDLE_S)
        print("web: the browser alone on a blank page uses %.1f%% of one core" %
              (100 * (browser_cpu_s(profile) - before) / IDLE_S))
        load_ms = []
        for _ in range(LOADS):
            page.call("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")
            page.evaluate("window.fiabLeft = true")
            start = time.monotonic()
            page.call("Page.navigate", url=url + "index.html")
            browser.wait_until(lambda: idle(page), 30, "the title")
            load_ms.append((time.monotonic() - start) * 1000)
        print("web: load to title %.0f ms (median of %d, from a local server, empty storage)"
              % (statistics.median(load_ms), LOADS))
        for name, keys in WAIT_SCREENS:
            key_events.press_keys(page, keys)
            browser.wait_until(lambda: idle(page), 30, name)
            time.sleep(0.5)
            page.evaluate("""(() => {
                window.fiabWakeUps = 0;
                const original = window.fiabOriginalTimeout || window.setTimeout;
                window.fiabOriginalTimeout = original;
                window.setTimeout = (...rest) => { window.fiabWakeUps++; return original(...rest); };
              })()""")
            before = browser_cpu_s(profile)
            time.sleep(IDLE_S)
            used = browser_cpu_s(profile) - before
            print("web: waiting at the %s: browser uses %.1f%% of one core, %d timer wake-ups" %
                  (name, 100 * used / IDLE_S, page.evaluate("window.fiabWakeUps")))


if __name__ == "__main__":
    main()
