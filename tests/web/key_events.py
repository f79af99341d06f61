"""The headless runner's key scripts as the browser's key events: each key
becomes the DevTools protocol's keyDown and keyUp, as a person's key press."""

import re

# The runner's special key names: the browser's key name and Windows key code.
SPECIAL_KEYS = {
    "enter": ("Enter", 13), "esc": ("Escape", 27), "bs": ("Backspace", 8), "tab": ("Tab", 9),
    "up": ("ArrowUp", 38), "down": ("ArrowDown", 40), "left": ("ArrowLeft", 37),
    "right": ("ArrowRight", 39), "home": ("Home", 36), "end": ("End", 35),
    "pgup": ("PageUp", 33), "pgdn": ("PageDown", 34), "ins": ("Insert", 45),
    "del": ("Delete", 46),
}
SPECIAL_KEYS.update({"f%d" % n: ("F%d" % n, 111 + n) for n in range(1, 11)})

TOKEN = re.compile(r"<([a-z0-9]+)>|(.)", re.DOTALL)


def key_presses(script):
    """The script's keys, in order, as DevTools keyDown parameters."""
    presses = []
    for match in TOKEN.finditer(script):
        name, character = match.groups()
        if name == "lt":
            character = "<"
        elif name is not None:
            if name not in SPECIAL_KEYS:
                raise ValueError("no browser key for <%s>" % name)
            key, code = SPECIAL_KEYS[name]
            presses.append({"type": "rawKeyDown", "key": key, "code": key,
                            "windowsVirtualKeyCode": code})
            continue
        if character in "\r\n":
            continue  # line ends are no keys, as in the runner's scripts
        presses.append({"type": "keyDown", "key": character, "text": character,
                        "unmodifiedText": character})
    return presses


def press_keys(page, script):
    for press in key_presses(script):
        page.call("Input.dispatchKeyEvent", **press)
        page.call("Input.dispatchKeyEvent", type="keyUp", key=press["key"])
