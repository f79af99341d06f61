"""The page and its network: a first load over a slow link shows its
progress and comes compressed; after it the page opens with the server
stopped; it can be installed (a manifest) and asks to keep its files."""

import json
import time

import browser
import key_events
from page_checks import (FAILURE_TIME_LOT, LIMIT_S, TO_ENTRY, TO_LOAD, CaseFailed, compare_canvas,
                         open_page, reload_page, run_checkpoints, settle)

# A slow link: 150 ms each way, 1.6 Mbit/s.
SLOW_LINK = dict(offline=False, latency=150, downloadThroughput=200000, uploadThroughput=200000)
SAVE_AS_OFFLINE = "     <enter><up><enter>OFFLINE<enter>"


def responses(page):
    """The page's responses seen so far: url -> headers (lower-case names)."""
    seen = {}
    for event in page.events:
        if event.get("method") == "Network.responseReceived":
            response = event["params"]["response"]
            seen[response["url"]] = {k.lower(): v for k, v in response["headers"].items()}
    return seen


def first_load_over_a_slow_link(page, url, references, failures_dir, scratch_dir):
    """Over a slow link the picture's box shows a progress bar that moves
    from 0 to the whole, the program's files come gzip-compressed, the title
    is the runner's once it is done, and the bar is gone."""
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", **SLOW_LINK)
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    try:
        page.events.clear()
        page.call("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")
        page.evaluate("window.fiabLeft = true")
        page.call("Page.navigate", url=url + "index.html")
        seen = set()

        def progress():
            state = page.evaluate("document.body && [document.body.dataset.state, "
                                  "getComputedStyle(document.getElementById('loading')).display,"
                                  " document.getElementById('loading-progress').value]")
            if state and state[0] == "loading" and state[1] != "none":
                seen.add(round(state[2], 2))
            return state and state[0] == "running"
        browser.wait_until(progress, LIMIT_S, "the program over the slow link")
        if len([part for part in seen if 0 < part < 1]) < 2:
            raise CaseFailed("the progress bar showed only %s" % sorted(seen))
        settle(page)
        if page.evaluate("getComputedStyle(document.getElementById('loading')).display") != "none":
            raise CaseFailed("the progress bar stays over the program")
        _, picture, indices = references.run("")
        compare_canvas(page, "the title after a slow load", picture, indices, failures_dir)
        headers = responses(page)
        for name in ("index.wasm", "index.js", "index.data", "index.html"):
            answer = headers.get(url + name, {})
            if answer.get("content-encoding") != "gzip":
                raise CaseFailed("%s came with %s" % (name, json.dumps(answer)))
            if "no-cache" not in answer.get("cache-control", ""):
                raise CaseFailed("%s came with no caching rule" % name)
    finally:
        page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
        page.call("Network.setCacheDisabled", cacheDisabled=False)
        page.call("Network.disable")


def offline_cases(server):
    def works_with_the_server_stopped(page, url, references, failures_dir, scratch_dir):
        """After one visit the page opens with its server stopped: the title,
        a lot typed and saved, and loaded back after another reload, each
        the runner's picture. The page has a manifest, asked to keep its
        files, and names its installable icon."""
        open_page(page, url)
        ready = page.evaluate("navigator.serviceWorker.ready.then(r => !!r.active)")
        if not ready:
            raise CaseFailed("no service worker became active")
        manifest = page.evaluate("fetch(document.querySelector('link[rel=manifest]').href)"
                                 ".then(r => r.json())")
        if not manifest.get("icons") or manifest.get("start_url") is None:
            raise CaseFailed("the manifest is %s" % manifest)
        asked = page.evaluate("navigator.storage.persisted()")
        if asked is not True and page.evaluate("navigator.storage.persist()") is not True:
            # Headless Chromium grants what a page asks; the page must have asked.
            raise CaseFailed("persistent storage was not granted")
        server.stop()
        try:
            reload_page(page)
            _, picture, indices = references.run("")
            compare_canvas(page, "the title offline", picture, indices, failures_dir)
            save_keys = TO_ENTRY + FAILURE_TIME_LOT + SAVE_AS_OFFLINE
            key_events.press_keys(page, save_keys)
            settle(page)
            saved_folder, picture, indices = references.run(save_keys)
            compare_canvas(page, "a lot saved offline", picture, indices, failures_dir)
            reload_page(page)
            run_checkpoints(page, references, "loaded offline after a reload",
                            [TO_LOAD + "OFFLINE<enter>n0.5<enter>"], failures_dir,
                            extra_files=[(saved_folder + "/OFFLINE", "OFFLINE")])
            errors = page.evaluate("performance.getEntriesByType('resource')"
                                   ".filter(e => e.responseStatus >= 400).map(e => e.name)")
            if errors:
                raise CaseFailed("offline, these failed: %s" % errors)
        finally:
            server.start()
            time.sleep(0.1)
    return [("offline after the first visit: title, save and load with the server stopped",
             works_with_the_server_stopped)]


CASES = [("a first load over a slow link shows progress and comes compressed",
          first_load_over_a_slow_link)]
