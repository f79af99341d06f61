"""What the browser cases share: the runner's reference pictures, the
comparison of the page's canvas with them, and the waits on the page."""

import os
import shutil
import subprocess
import time

import browser
import key_events

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CARRIED_FILES = ["LOTP", "LOTI", "LOTW1", "LOTW2", "teod.txt", "helpd.txt"]
LIMIT_S = 30  # for any one wait on the page

TO_MENU = " "
TO_ENTRY = " <down><enter><down><down><enter>"
TO_LOAD = " <down><enter><enter>"
FAILURE_TIME_LOT = "10<enter>np4<enter>100<enter>200<enter>300<enter>400<enter>0.5<enter>"
# From the main menu after a computation: the run menu, "Salveaza", a name.
SAVE_AS_WEBLOT = "<enter><up><enter>WEBLOT<enter>"


class CaseFailed(Exception):
    pass


def read_netpbm(path):
    """(kind, width, height, pixel bytes) of a binary PGM or PPM."""
    data = open(path, "rb").read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        fields.append(data[start:position])
    return fields[0].decode(), int(fields[1]), int(fields[2]), data[position + 1:]


class References:
    """The runner's pictures, each from a fresh copy of the workspace."""

    def __init__(self, build_dir, scratch_dir):
        self.headless = os.path.join(build_dir, "fiabilitate-headless")
        self.reference = os.path.join(build_dir, "fiabilitate-web-reference")
        self.scratch_dir = scratch_dir
        self.runs = 0

    def fresh_folder(self, extra_files=()):
        self.runs += 1
        folder = os.path.join(self.scratch_dir, "run%03d" % self.runs)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name in CARRIED_FILES:
            shutil.copy(os.path.join(SOURCE_DIR, "workspace", name), folder)
        for source, name in extra_files:
            shutil.copy(source, os.path.join(folder, name))
        return folder

    def run(self, keys, extra_files=()):
        """Runs the keys in a fresh folder: (folder, picture, graphics indices or None)."""
        folder = self.fresh_folder(extra_files)
        keys_file = os.path.join(folder, "keys.txt")
        with open(keys_file, "w", encoding="utf-8") as file:
            file.write(keys)
        out_dir = os.path.join(folder, "out")
        runner = subprocess.run([self.headless, "--out", out_dir, "--keys", keys_file],
                                cwd=folder, timeout=60)
        if runner.returncode != 3:
            raise CaseFailed("the runner ended with %d, not waiting for a key" % runner.returncode)
        os.remove(keys_file)  # the run saw it; the reference run below sees the same folder
        shutil.copy2(os.path.join(out_dir, "events.log"), folder + ".events.log")
        picture_file = os.path.join(self.scratch_dir, "run%03d.ppm" % self.runs)
        keys_copy = os.path.join(self.scratch_dir, "run%03d.keys" % self.runs)
        with open(keys_copy, "w", encoding="utf-8") as file:
            file.write(keys)
        reference_folder = self.fresh_folder(extra_files)
        subprocess.run([self.reference, keys_copy, picture_file], cwd=reference_folder,
                       check=True, timeout=60)
        pgm = os.path.join(out_dir, "graphics.pgm")
        indices = read_netpbm(pgm) if os.path.exists(pgm) else None
        return folder, read_netpbm(picture_file), indices


def write_ppm(path, width, height, rgb):
    with open(path, "wb") as file:
        file.write(b"P6\n%d %d\n255\n" % (width, height) + rgb)


def within(rgb, width, region):
    """The picture with everything outside region (left, top, right, bottom
    pixels, the last two excluded) black."""
    left, top, right, bottom = region
    rows = [rgb[y * width * 3:(y + 1) * width * 3] for y in range(len(rgb) // (width * 3))]
    return b"".join(row[left * 3:right * 3].rjust(right * 3, b"\0").ljust(len(row), b"\0")
                    if top <= y < bottom else bytes(len(row)) for y, row in enumerate(rows))


def compare_canvas(page, name, picture, indices, failures_dir, region=None):
    """Fails unless the canvas equals the reference picture, and, on a graphics
    screen, shows the runner's colour indices with one colour each. With a
    region, only the pixels inside it are compared (the console's file
    listings show the times files were made, which the two differ in)."""
    width, height, rgb = browser.canvas_picture(page)
    _, picture_width, picture_height, picture_rgb = picture
    if region is not None and width == picture_width:
        rgb = within(rgb, width, region)
        picture_rgb = within(picture_rgb, width, region)
    problems = []
    if (width, height) != (picture_width, picture_height):
        problems.append("canvas %dx%d, picture %dx%d" % (width, height, picture_width,
                                                        picture_height))
    elif rgb != picture_rgb:
        differing = [i // 3 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != picture_rgb[i:i + 3]]
        first = differing[0]
        problems.append("%d pixels differ, the first at x=%d y=%d" % (len(differing),
                                                                     first % width, first // width))
    if indices is not None and not problems:
        _, index_width, index_height, index_bytes = indices
        if (index_width, index_height) != (width, height):
            problems.append("graphics screen %dx%d, canvas %dx%d" % (index_width, index_height,
                                                                    width, height))
        else:
            colour_of = {}
            for pixel, index in enumerate(index_bytes):
                colour = rgb[pixel * 3:pixel * 3 + 3]
                if colour_of.setdefault(index, colour) != colour:
                    problems.append("colour index %d shows as two colours" % index)
                    break
            if len(set(colour_of.values())) != len(colour_of):
                problems.append("two colour indices show as one colour")
    if problems:
        os.makedirs(failures_dir, exist_ok=True)
        stem = os.path.join(failures_dir, "".join(c if c.isalnum() else "_" for c in name))
        write_ppm(stem + ".canvas.ppm", width, height, rgb)
        write_ppm(stem + ".expected.ppm", picture_width, picture_height, picture_rgb)
        raise CaseFailed(name + ": " + "; ".join(problems) + " (pictures in %s)" % failures_dir)


def idle_for_key(page):
    # A page left for a reload carries a mark, so its last state is never taken
    # for the new page's.
    return page.evaluate("!window.fiabLeft && document.body !== null && "
                         "document.body.dataset.state === 'running' && "
                         "Module._fiab_web_idle_for_key() === 1")


def reload_page(page):
    page.evaluate("window.fiabLeft = true")
    page.call("Page.reload")
    settle(page)


def settle(page):
    """Waits until the program has taken every key and waits for the next."""
    def settled():
        if not idle_for_key(page):
            return False
        time.sleep(0.1)
        return idle_for_key(page)
    browser.wait_until(settled, LIMIT_S, "the program to wait for a key")


def open_page(page, url, keep_storage=False):
    if not keep_storage:
        page.call("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")
    page.evaluate("window.fiabLeft = true")
    page.call("Page.navigate", url=url + "index.html")
    settle(page)


def run_checkpoints(page, references, name, chunks, failures_dir, extra_files=(),
                    keys_before="", region=None):
    """Presses each chunk of keys and compares the canvas with the runner's
    picture after keys_before (what this page was given already) and every
    chunk so far."""
    keys = keys_before
    for number, chunk in enumerate(chunks, 1):
        key_events.press_keys(page, chunk)
        keys += chunk
        settle(page)
        _, picture, indices = references.run(keys, extra_files)
        compare_canvas(page, "%s, checkpoint %d" % (name, number), picture, indices,
                       failures_dir, region)


def file_list(page):
    return page.evaluate("[...document.getElementById('files').options].map(o => o.value)")


def put_file(page, path):
    """Chooses `path` in the page's file dialogue of "Incarca un fisier"."""
    document = page.call("DOM.getDocument")
    node = page.call("DOM.querySelector", nodeId=document["root"]["nodeId"], selector="#upload")
    page.call("DOM.setFileInputFiles", files=[path], nodeId=node["nodeId"])
