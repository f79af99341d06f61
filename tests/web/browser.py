"""A headless Chromium driven through its DevTools protocol, and the page's
own local HTTP server: enough to load the web program, press keys, read the
canvas back and catch a download."""

import base64
import contextlib
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(condition, limit_s, what):
    """Polls `condition` until it gives a true value; fails after limit_s."""
    deadline = time.monotonic() + limit_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("gave up waiting for " + what)
        time.sleep(0.02)


SERVE_WEB = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "tools", "serve_web.py")


class PageServer:
    """The page's own server (tools/serve_web.py) on a free port, which a
    case may stop and start again."""

    def __init__(self, folder):
        self.folder = folder
        self.port = free_port()
        self.url = "http://127.0.0.1:%d/" % self.port
        self.process = None

    def answers(self):
        try:
            urllib.request.urlopen(self.url, timeout=1).read()
            return True
        except OSError:
            return False

    def start(self):
        self.process = subprocess.Popen([sys.executable, SERVE_WEB, self.folder, str(self.port)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self.answers, 10, "the page server")

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait()
            self.process = None


@contextlib.contextmanager
def page_server(folder):
    server = PageServer(folder)
    server.start()
    try:
        yield server
    finally:
        server.stop()


class Page:
    """One browser tab, spoken to through the DevTools protocol."""

    def __init__(self, socket_url, devtools_port):
        self.socket = websocket.create_connection(socket_url, timeout=30, suppress_origin=True)
        self.devtools_port = devtools_port
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(method + ": " + json.dumps(message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: " + json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def close(self):
        self.socket.close()


def page_targets(devtools_port):
    with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % devtools_port) as answer:
        return [t for t in json.load(answer) if t.get("type") == "page"]


@contextlib.contextmanager
def another_tab(page):
    """A second tab of the same browser (the same profile and storage)."""
    target = page.call("Target.createTarget", url="about:blank")["targetId"]

    def socket_url():
        found = [t for t in page_targets(page.devtools_port) if t.get("id") == target]
        return found[0]["webSocketDebuggerUrl"] if found else None

    tab = Page(wait_until(socket_url, 30, "the new tab"), page.devtools_port)
    try:
        tab.call("Page.enable")
        yield tab
    finally:
        tab.close()
        page.call("Target.closeTarget", targetId=target)


@contextlib.contextmanager
def chromium():
    """A fresh headless Chromium with an empty profile; yields (Page, profile dir)."""
    profile = tempfile.mkdtemp(prefix="fiab-chromium-")
    flags = CHROMIUM_FLAGS + ["--user-data-dir=" + profile, "--remote-debugging-port=0"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox
    browser = subprocess.Popen(["chromium"] + flags + ["about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    page = None
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        wait_until(lambda: os.path.exists(port_file) and open(port_file).read().count("\n") >= 1,
                   30, "Chromium's DevTools port")
        port = int(open(port_file).read().split("\n")[0])

        def page_target():
            targets = page_targets(port)
            return targets[0]["webSocketDebuggerUrl"] if targets else None

        page = Page(wait_until(page_target, 30, "Chromium's page"), port)
        yield page, profile
    finally:
        if page is not None:
            page.close()
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
            browser.wait()
        shutil.rmtree(profile, ignore_errors=True)


def canvas_picture(page):
    """The canvas's pixels: (width, height, RGB bytes)."""
    value = page.evaluate("""(() => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const rgb = new Uint8Array(canvas.width * canvas.height * 3);
        for (let i = 0, j = 0; i < data.length; i += 4) {
          rgb[j++] = data[i]; rgb[j++] = data[i + 1]; rgb[j++] = data[i + 2];
        }
        let text = '';
        for (let i = 0; i < rgb.length; i += 0x8000) {
          text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
        }
        return [canvas.width, canvas.height, btoa(text)];
      })()""")
    return value[0], value[1], base64.b64decode(value[2])
