#!/usr/bin/python3
"""Serves the web page's folder (build-web/page) on 127.0.0.1, as a static
web server should: a file's gzip-compressed twin (NAME.gz, made by
tools/build_web.sh) is sent in its place to a browser that takes gzip, and
every answer says to check back before reusing it (the file names carry no
version; the browser revalidates with Last-Modified).

    serve_web.py FOLDER PORT
"""

import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    })

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        compressed = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        self.compressed_type = None
        if takes_gzip and os.path.isfile(compressed) and os.path.isfile(path):
            self.compressed_type = self.guess_type(path)
            self.path = self.path.split("?", 1)[0].split("#", 1)[0]
            if self.path.endswith("/"):
                self.path += "index.html"
            self.path += ".gz"
        return super().send_head()

    def guess_type(self, path):
        if getattr(self, "compressed_type", None) and path.endswith(".gz"):
            return self.compressed_type
        return super().guess_type(path)

    def end_headers(self):
        if getattr(self, "compressed_type", None):
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # a quiet server: the page's own console tells what went wrong


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
