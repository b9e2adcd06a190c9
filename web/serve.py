#!/usr/bin/env python3
"""Serves the browser build's folder on this machine only, as a phone's web server would: each
file compressed ahead (FILE.gz beside FILE) goes out gzipped to a browser that takes gzip, and
every answer is revalidated, so that the service worker sees a new build at once.

    serve.py [--port 8080] [--bind 127.0.0.1] FOLDER

Prints "serving http://HOST:PORT/" once it listens (a port of 0 takes a free one)."""
import argparse
import email.utils
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        # A copy the browser (or the service worker's first fill) already has is not sent again.
        modified = int(os.path.getmtime(path))
        since = self.headers.get("If-Modified-Since")
        try:
            unchanged = since and email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError):
            unchanged = False
        if unchanged:
            self.send_response(304)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        gz = path + ".gz"
        zipped = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz)
        try:
            body = open(gz if zipped else path, "rb")
        except OSError:
            self.send_error(404)
            return None
        self.send_response(200)
        self.send_header("Content-Type",
                         TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        return body

    def log_message(self, format, *args):  # one line a request is noise in a test's output
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.folder))
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"serving http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
