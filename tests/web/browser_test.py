#!/usr/bin/python3
"""The web program in a real browser (headless Chromium), against the
headless runner: for each key script the page's canvas must equal the
runner's picture pixel for pixel, and saved lots must survive a reload and
download as the bytes the desktop program writes.

    browser_test.py --web build-web/page --build build --scratch DIR [--only TEXT]

Prints one line a case and a last line "web: N passed, M failed"; the exit
code is 0 only when every case passed."""

import argparse
import os
import shutil
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import analysis_cases  # noqa: E402
import browser  # noqa: E402
import key_events  # noqa: E402
import network_cases  # noqa: E402
import page_cases  # noqa: E402
import tab_cases  # noqa: E402
from page_checks import (  # noqa: E402
    FAILURE_TIME_LOT, LIMIT_S, SAVE_AS_WEBLOT, SOURCE_DIR, TO_ENTRY, TO_LOAD, TO_MENU, CaseFailed,
    References, compare_canvas, file_list, open_page, put_file, reload_page, run_checkpoints,
    settle)


# One row per case: its name and its checkpoints, each the keys pressed
# since the last one; at every checkpoint the canvas must equal the
# runner's picture after all the keys so far.
PICTURE_CASES = [
    ("title", [""]),
    ("main menu", [TO_MENU]),
    ("document page", [TO_MENU + "<enter>", "<down>"]),
    ("about box", [TO_MENU + "<down><down><enter>"]),
    ("failure-time lot: report and four chart screens",
     [TO_ENTRY + FAILURE_TIME_LOT, " ", " ", " ", " ", " "]),
    ("typing corrected with Backspace and Esc",
     [TO_ENTRY + "1x<bs>0<enter>nq", "<bs>p3<esc>4<enter>"]),
    # Past the largest double, below the smallest, and a subnormal one: the
    # first two are refused with the tone, the last is taken, as natively.
    ("real values at the edges of a double",
     [TO_ENTRY + "10<enter>np4<enter>100<enter>200<enter>300<enter>400<enter>"
      "1e400<enter>1e-400<enter>5e-310<enter>"]),
    ("Weibull lot: report, chart, menu", [TO_LOAD + "LOTW1<enter>p<enter>0.9<enter>", " ", " "]),
    ("grouped-interval lot: report after its pause, chart, menu",
     [TO_LOAD + "LOTI<enter>n0.5<enter>", "<enter>", " "]),
]



def picture_case(name, chunks):
    def case(page, url, references, failures_dir, scratch_dir):
        open_page(page, url)
        run_checkpoints(page, references, name, chunks, failures_dir)
    return case


def save_reload_load(page, url, references, failures_dir, scratch_dir):
    """A lot typed and saved in the page survives a reload, loads back as
    the runner loads the file it saved, and downloads as those bytes."""
    save_keys = TO_ENTRY + FAILURE_TIME_LOT + "     " + SAVE_AS_WEBLOT
    open_page(page, url)
    key_events.press_keys(page, save_keys)
    settle(page)
    saved_folder, picture, indices = references.run(save_keys)
    compare_canvas(page, "after the save", picture, indices, failures_dir)
    saved_lot = os.path.join(saved_folder, "WEBLOT")
    expected_bytes = open(saved_lot, "rb").read()
    if len(expected_bytes) != 1208:
        raise CaseFailed("the runner saved %d bytes, not a 1208-byte record" % len(expected_bytes))

    reload_page(page)
    load_chunks = [TO_LOAD + "WEBLOT<enter>n0.5<enter>", " "]
    run_checkpoints(page, references, "after the reload", load_chunks, failures_dir,
                    extra_files=[(saved_lot, "WEBLOT")])

    downloads = os.path.join(scratch_dir, "downloads")
    shutil.rmtree(downloads, ignore_errors=True)
    os.makedirs(downloads)
    page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    listed = file_list(page)
    if "WEBLOT" not in listed:
        raise CaseFailed("the file list shows %s, without WEBLOT" % listed)
    page.evaluate("document.getElementById('files').value = 'WEBLOT';"
                  "document.getElementById('download').click()")
    downloaded = os.path.join(downloads, "WEBLOT")
    browser.wait_until(lambda: os.path.exists(downloaded) and
                       os.path.getsize(downloaded) == len(expected_bytes), LIMIT_S, "the download")
    if open(downloaded, "rb").read() != expected_bytes:
        raise CaseFailed("the downloaded WEBLOT differs from the runner's")



def uploaded_lot_loads(page, url, references, failures_dir, scratch_dir):
    """A lot file put into the folder with "Incarca un fisier" loads in the
    program as the same file does in the runner's folder."""
    open_page(page, url)
    source = os.path.join(scratch_dir, "ADUS")
    shutil.copy(os.path.join(SOURCE_DIR, "workspace", "LOTW2"), source)
    put_file(page, source)
    browser.wait_until(lambda: "ADUS" in file_list(page), LIMIT_S, "the uploaded file in the list")
    run_checkpoints(page, references, "uploaded lot", [TO_LOAD + "ADUS<enter>p<enter>0.9<enter>"],
                    failures_dir, extra_files=[(source, "ADUS")])


def upload_with_untypable_name(page, url, references, failures_dir, scratch_dir):
    """A file whose name no key can type is refused with a word, and the
    folder is left as it was."""
    open_page(page, url)
    before = file_list(page)
    source = os.path.join(scratch_dir, "LOT\u20ac")  # the euro sign is outside Latin-1
    shutil.copy(os.path.join(SOURCE_DIR, "workspace", "LOTW2"), source)
    put_file(page, source)
    browser.wait_until(lambda: "nu poate fi tastat" in page.evaluate(
        "document.getElementById('status').textContent"), LIMIT_S, "the refusal")
    if file_list(page) != before:
        raise CaseFailed("the folder changed to %s" % file_list(page))


def closing_screen(page, url, references, failures_dir, scratch_dir):
    """"Abandon program" leaves the closing words on the console picture, and
    a reload starts the program again."""
    open_page(page, url)
    key_events.press_keys(page, TO_MENU + "<esc><enter>")
    browser.wait_until(lambda: page.evaluate("document.body.dataset.state") == "ended", LIMIT_S,
                       "the program's end")
    width, height, rgb = browser.canvas_picture(page)
    if (width, height) != (640, 400):
        raise CaseFailed("closing screen %dx%d, not the console's 640x400" % (width, height))
    text = "Programul s-a incheiat"
    first_column = (80 - len(text)) // 2  # from 0
    rows_with_ink = set()
    for pixel in range(width * height):
        if rgb[pixel * 3:pixel * 3 + 3] != b"\0\0\0":
            x, y = pixel % width, pixel // width
            rows_with_ink.add(y // 16)
            if not first_column * 8 <= x < (first_column + len(text) + 1) * 8:
                raise CaseFailed("ink outside the closing words at x=%d y=%d" % (x, y))
    if rows_with_ink != {11}:
        raise CaseFailed("ink on console rows %s, not only row 12" % sorted(r + 1 for r in rows_with_ink))
    reload_page(page)
    _, picture, indices = references.run("")
    compare_canvas(page, "title after the reload", picture, indices, failures_dir)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True, help="the built page's folder (build-web)")
    parser.add_argument("--build", required=True, help="the native build with the runner")
    parser.add_argument("--scratch", required=True, help="a folder for runs and failures")
    parser.add_argument("--only", default="", help="run only the cases whose names hold this")
    arguments = parser.parse_args()
    scratch_dir = os.path.abspath(arguments.scratch)
    shutil.rmtree(scratch_dir, ignore_errors=True)
    os.makedirs(scratch_dir)
    failures_dir = os.path.join(scratch_dir, "failures")
    references = References(os.path.abspath(arguments.build), os.path.join(scratch_dir, "runs"))
    os.makedirs(references.scratch_dir)

    analysis_cases.BUILD_DIR = os.path.abspath(arguments.build)
    cases = list(tab_cases.CASES) + page_cases.CASES + analysis_cases.CASES
    cases += [(name, picture_case(name, chunks)) for name, chunks in PICTURE_CASES]
    cases += [("a saved lot survives a reload and downloads as saved", save_reload_load),
              ("an uploaded lot file loads", uploaded_lot_loads),
              ("an upload with a name no key can type is refused", upload_with_untypable_name),
              ("closing screen, then a reload starts again", closing_screen)]
    passed = failed = 0
    with browser.page_server(os.path.abspath(arguments.web)) as server, \
            browser.chromium() as (page, _profile):
        url = server.url
        cases += network_cases.CASES + network_cases.offline_cases(server)
        cases += analysis_cases.offline_case(server)
        page.call("Page.enable")
        for name, case in cases:
            if arguments.only not in name:
                continue
            try:
                case(page, url, references, failures_dir, scratch_dir)
                print("web: passed  " + name, flush=True)
                passed += 1
            except Exception as error:  # one case's failure must not stop the others
                detail = str(error) if isinstance(error, CaseFailed) else traceback.format_exc()
                print("web: FAILED  %s: %s" % (name, detail), flush=True)
                failed += 1
    print("web: %d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
