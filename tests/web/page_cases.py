"""The page as a person meets it: a phone's touch screen, the keyboard's
focus walk, the picture's scaling on screenshots, waits that sleep, and the
end of the program."""

import base64
import os
import subprocess
import time

import browser
import key_events
from page_checks import (LIMIT_S, TO_ENTRY, TO_MENU, CaseFailed, compare_canvas, file_list,
                         open_page, put_file, run_checkpoints, settle)

PHONE = dict(width=390, height=844, deviceScaleFactor=3, mobile=True)
DESKTOP = dict(width=1280, height=800, deviceScaleFactor=1, mobile=False)


def emulate(page, metrics, touch):
    page.call("Emulation.setDeviceMetricsOverride", **metrics)
    page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
    page.call("Emulation.setEmitTouchEventsForMouse", enabled=touch)


def box_of(page, selector):
    return page.evaluate("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                         " return [r.x, r.y, r.width, r.height]; })()" % selector)


def tap(page, selector):
    x, y, width, height = box_of(page, selector)
    point = [{"x": x + width / 2, "y": y + height / 2}]
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def screenshot_rgb(page, scratch_dir, name, selector="#view"):
    """The part of a screenshot under selector, in device pixels:
    (width, height, RGB bytes), also kept as a PNG to look at."""
    x, y, width, height = box_of(page, selector)
    shot = page.call("Page.captureScreenshot", format="png",
                     clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
    png = os.path.join(scratch_dir, name + ".png")
    with open(png, "wb") as file:
        file.write(base64.b64decode(shot["data"]))
    ppm = subprocess.run(["convert", png, "ppm:-"], check=True, capture_output=True).stdout
    fields = ppm.split(b"\n", 3)
    shot_width, shot_height = map(int, fields[1].split())
    return shot_width, shot_height, fields[3]


def phone_taps_through_the_program(page, url, references, failures_dir, scratch_dir):
    """At 390x844 with touch: the picture takes the full width; a tap on the
    title is its "any key"; the on-screen keys type a lot's count and the
    phone's text field types letters; each picture is the runner's."""
    emulate(page, PHONE, touch=True)
    try:
        open_page(page, url)
        _, _, width, _ = box_of(page, "#view")
        if width < 389:
            raise CaseFailed("the picture is %.0f CSS px wide of 390" % width)
        tap(page, "#view")
        settle(page)
        _, picture, indices = references.run(TO_MENU)
        compare_canvas(page, "a tap on the title", picture, indices, failures_dir)
        for key in ["ArrowDown", "Enter", "ArrowDown", "ArrowDown", "Enter", "1", "0",
                    "Enter"]:
            tap(page, '#touch-keys button[data-key="%s"]' % key)
        settle(page)
        _, picture, indices = references.run(TO_ENTRY + "10<enter>")
        compare_canvas(page, "on-screen keys", picture, indices, failures_dir)
        # The phone's own keyboard types into the field; the field passes on
        # each character and Backspace.
        tap(page, "#typing")
        page.call("Input.insertText", text="nq")
        page.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Backspace", code="Backspace",
                  windowsVirtualKeyCode=8)
        page.call("Input.dispatchKeyEvent", type="keyUp", key="Backspace", code="Backspace",
                  windowsVirtualKeyCode=8)
        page.call("Input.insertText", text="p")
        settle(page)
        _, picture, indices = references.run(TO_ENTRY + "10<enter>nqp")
        compare_canvas(page, "the phone's keyboard", picture, indices, failures_dir)
        screenshot_rgb(page, scratch_dir, "phone")
    finally:
        emulate(page, DESKTOP, touch=False)


def focus_path(page, presses):
    """The element that has the focus after each press of Tab (or Shift+Tab
    with a minus sign before it)."""
    reached = []
    for press in presses:
        backwards = press.startswith("-")
        modifiers = 8 if backwards else 0
        for kind in ("rawKeyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", type=kind, key="Tab", code="Tab",
                      windowsVirtualKeyCode=9, modifiers=modifiers)
        reached.append(page.evaluate("document.activeElement.id"))
    return reached


def keyboard_walks_the_page(page, url, references, failures_dir, scratch_dir):
    """Tab and Shift+Tab walk the page's controls and never reach the
    program; Esc in the list gives the keys back, even after a click on the
    item already chosen; the keys the program ignores are the browser's; the
    picture has a name and the page a key hint and an icon."""
    open_page(page, url)
    if page.evaluate("document.activeElement.id") != "view":
        raise CaseFailed("the picture does not have the focus at the start")
    walk = focus_path(page, ["+", "+", "+", "-", "-", "-"])
    if walk != ["put", "files", "download", "files", "put", "view"]:
        raise CaseFailed("Tab walks %s" % walk)
    _, picture, indices = references.run("")
    compare_canvas(page, "the title after the Tab walk", picture, indices, failures_dir)

    focus_path(page, ["+", "+"])
    page.evaluate("document.getElementById('files').value = 'LOTP'")
    x, y, width, _ = box_of(page, "#files")
    for kind in ("mousePressed", "mouseReleased"):  # on the item already chosen
        page.call("Input.dispatchMouseEvent", type=kind, x=x + width / 2, y=y + 8,
                  button="left", clickCount=1)
    key_events.press_keys(page, "<esc>")
    if page.evaluate("document.activeElement.id") != "view":
        raise CaseFailed("Esc in the list leaves the focus on %s" %
                         page.evaluate("document.activeElement.id"))
    run_checkpoints(page, references, "keys after the list", [TO_MENU], failures_dir)

    # Ctrl+R, Ctrl+F, F5 and the rest are the browser's: not cancelled.
    ignored = page.evaluate("""(() => {
        const keys = [['F5', false], ['r', true], ['l', true], ['f', true], ['c', true],
                      ['v', true], ['Tab', false], ['F1', false], ['Home', false]];
        return keys.filter(([key, ctrl]) => {
          const event = new KeyboardEvent('keydown', {key, ctrlKey: ctrl, bubbles: true,
                                                      cancelable: true});
          document.getElementById('view').dispatchEvent(event);
          return event.defaultPrevented;
        }).map(([key, ctrl]) => (ctrl ? 'Ctrl+' : '') + key);
      })()""")
    if ignored:
        raise CaseFailed("the page cancels %s" % ignored)
    _, picture, indices = references.run(TO_MENU)
    compare_canvas(page, "the menu after the browser's keys", picture, indices, failures_dir)

    named = page.evaluate("document.getElementById('view').getAttribute('aria-label') || ''")
    hint = page.evaluate("document.getElementById('key-hint').textContent")
    if "Fiabilitate" not in named or "Tab" not in hint:
        raise CaseFailed("no name on the picture (%r) or no key hint (%r)" % (named, hint))
    icon = page.evaluate("fetch('icon.svg').then(r => r.status)")
    if icon != 200:
        raise CaseFailed("the icon answers %s" % icon)


def shares_of(pixel, ground, first, second):
    """How much of colours first and second a pixel holds over the ground,
    by least squares over its three channels."""
    p = [pixel[i] - ground[i] for i in range(3)]
    u = [first[i] - ground[i] for i in range(3)]
    v = [second[i] - ground[i] for i in range(3)]
    uu, uv, vv = (sum(x * y for x, y in zip(a, b)) for a, b in ((u, u), (u, v), (v, v)))
    pu, pv = sum(x * y for x, y in zip(p, u)), sum(x * y for x, y in zip(p, v))
    determinant = uu * vv - uv * uv
    return (pu * vv - pv * uv) / determinant, (pv * uu - pu * uv) / determinant


def thin_strokes_keep_one_width(page, url, references, failures_dir, scratch_dir):
    """On screenshots at two window sizes, the title's frame: one-pixel
    strokes side by side at the picture's edges (colour 3 at x=0, 318 and
    y=0, 199; colour 2 at x=1, 317 and y=1, 198 of 320x200). Every stroke
    shows as wide as one pixel is shown (within a tenth), and sharp: at least
    the whole factor less one device pixels across it at its full colour."""
    for metrics in (DESKTOP, dict(DESKTOP, width=1200, height=700)):
        emulate(page, metrics, touch=False)
        open_page(page, url)
        scale = page.evaluate("FiabView.scaling()")
        width, height, rgb = screenshot_rgb(page, scratch_dir, "title_%d" % metrics["width"])
        if (width, height) != (scale["width"], scale["height"]):
            raise CaseFailed("screenshot %dx%d of a view painted %dx%d" % (
                width, height, scale["width"], scale["height"]))
        source_width, _, source = browser.canvas_picture(page)

        def colour(x, y):
            return source[(y * source_width + x) * 3:][:3]
        ground, outer, inner = colour(5, 100), colour(0, 100), colour(1, 100)
        for along, strokes, size, factor in (("x", ((0, 1), (318, 317)), 320, scale["xFactor"]),
                                             ("y", ((0, 1), (199, 198)), 200, scale["yFactor"])):
            shown = width if along == "x" else height
            # Across the side strokes mid-height; across the top and bottom
            # ones a quarter in, clear of the writing.
            line = height // 2 if along == "x" else width // 4
            one_px = shown / size
            for outer_at, inner_at in strokes:
                centre = (min(outer_at, inner_at) + 1) * one_px
                shares = []
                for i in range(max(0, int(centre - 4 * one_px)),
                               min(shown, int(centre + 4 * one_px) + 1)):
                    x, y = (i, line) if along == "x" else (line, i)
                    shares.append(shares_of(rgb[(y * width + x) * 3:][:3], ground, outer, inner))
                for which, name, at in ((0, "colour 3", outer_at), (1, "colour 2", inner_at)):
                    mass = sum(share[which] for share in shares)
                    sharp = sum(1 for share in shares if share[which] > 0.95)
                    where = "at %dx%d the %s stroke at %s=%d" % (
                        metrics["width"], metrics["height"], name, along, at)
                    if abs(mass - one_px) > 0.1 * one_px:
                        raise CaseFailed("%s shows %.2f px wide, not %.2f" % (where, mass, one_px))
                    if sharp < factor - 1:
                        raise CaseFailed("%s has %d sharp px, not %d" % (where, sharp, factor - 1))
    emulate(page, DESKTOP, touch=False)


def waits_sleep(page, url, references, failures_dir, scratch_dir):
    """Waiting for any key (the title, "Apasati o tasta") the program wakes
    for no timer, and the audio context is suspended while no tone plays."""
    open_page(page, url)
    page.evaluate("""(() => {
        window.fiabWakeUps = 0;
        const original = window.setTimeout;
        window.setTimeout = (...rest) => { window.fiabWakeUps++; return original(...rest); };
      })()""")
    for keys, screen in (("", "the title"), (TO_ENTRY + "10<enter>np4<enter>100<enter>200<enter>"
                                             "300<enter>400<enter>0.5<enter>", "the report")):
        key_events.press_keys(page, keys)
        settle(page)
        before = page.evaluate("window.fiabWakeUps")
        time.sleep(0.5)
        woken = page.evaluate("window.fiabWakeUps") - before
        if woken > 0:
            raise CaseFailed("at %s the program woke %d times in 0.5 s" % (screen, woken))
        if not page.evaluate("Module._fiab_web_waiting_for_any_key() === 1"):
            raise CaseFailed("at %s the program is not waiting for any key" % screen)
    state = page.evaluate("Module.fiabPage.audioState()")
    if state not in ("suspended", "none"):
        raise CaseFailed("with no tone the audio context is %s" % state)
    _, picture, indices = references.run(TO_ENTRY + "10<enter>np4<enter>100<enter>200<enter>"
                                         "300<enter>400<enter>0.5<enter>")
    compare_canvas(page, "the report after the sleeps", picture, indices, failures_dir)


def nothing_works_after_the_end(page, url, references, failures_dir, scratch_dir):
    """After "Abandon program" a storm of keys operates nothing (no download,
    no focus moved to a control), and the page says a reload starts again."""
    open_page(page, url)
    downloads = os.path.join(scratch_dir, "end-downloads")
    os.makedirs(downloads, exist_ok=True)
    page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    key_events.press_keys(page, TO_MENU + "<esc><enter>")
    browser.wait_until(lambda: page.evaluate("document.body.dataset.state") == "ended", LIMIT_S,
                       "the program's end")
    key_events.press_keys(page, "<enter> <down><enter>x<esc><enter>" * 20)
    time.sleep(0.5)
    if os.listdir(downloads):
        raise CaseFailed("keys after the end downloaded %s" % os.listdir(downloads))
    hint = page.evaluate("document.getElementById('status').textContent")
    if "Reincarcati pagina" not in hint or page.evaluate(
            "document.getElementById('restart').hidden"):
        raise CaseFailed("no word of a reload on the page: %r" % hint)


def unreadable_upload_is_told(page, url, references, failures_dir, scratch_dir):
    """A file the browser cannot read (a directory given as one) is told on
    the page, and the folder is left as it was."""
    open_page(page, url)
    before = file_list(page)
    source = os.path.join(scratch_dir, "PIERDUT")
    os.makedirs(source, exist_ok=True)
    put_file(page, source)
    browser.wait_until(lambda: "nu poate fi citit" in page.evaluate(
        "document.getElementById('status').textContent"), LIMIT_S, "the word on the page")
    if file_list(page) != before:
        raise CaseFailed("the folder changed to %s" % file_list(page))


CASES = [
    ("a phone: full width, a tap for any key, on-screen keys and the phone's keyboard",
     phone_taps_through_the_program),
    ("the keyboard walks the page; the browser keeps the keys the program ignores",
     keyboard_walks_the_page),
    ("one-pixel strokes keep one width on the screenshots", thin_strokes_keep_one_width),
    ("waits for any key sleep; no audio while silent", waits_sleep),
    ("after the end keys operate nothing and a reload is offered", nothing_works_after_the_end),
    ("an upload the browser cannot read is told", unreadable_upload_is_told),
]
