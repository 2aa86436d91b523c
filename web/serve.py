#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1, sending the gzip copy of a file (NAME.gz,
made by the build) to browsers that accept it.

Files whose names carry their content's hash (game.1a2b3c4d5e6f.wasm) never change
under that name: browsers may keep them for a year without asking again. Every
other file (the page itself, the service worker, favicon.ico) must be asked for
each time, but carries a validator (ETag, Last-Modified), so that an unchanged one
comes back as "304 Not Modified" with no body.

Usage: serve.py FOLDER [PORT]   (PORT 0: any free port; the address is printed)
Environment: WEB_LOG=1 logs each request to stderr; WEB_ACCESS_LOG=FILE appends
"METHOD PATH STATUS BODY_BYTES" for each request to FILE (the tests count what a
visit transfers).
"""
import email.utils
import functools
import hashlib
import http.server
import os
import re
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".ico": "image/x-icon"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
KEPT_A_YEAR = "public, max-age=31536000, immutable"

_etags = {}
_etags_lock = threading.Lock()


def etag_of(path, stat):
    """A strong validator from the file's content, worked out once per version of the file."""
    key = (path, stat.st_mtime_ns, stat.st_size)
    with _etags_lock:
        tag = _etags.get(key)
    if tag is None:
        digest = hashlib.sha256()
        with open(path, "rb") as stream:
            for block in iter(lambda: stream.read(1 << 20), b""):
                digest.update(block)
        tag = '"' + digest.hexdigest()[:20] + '"'
        with _etags_lock:
            _etags[key] = tag
    return tag


class Handler(http.server.SimpleHTTPRequestHandler):
    body_bytes = 0

    def send_head(self):
        self.body_bytes = 0
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # the 404 (or a folder's redirect)
        packed = path + ".gz"
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed)
        sent = packed if gzipped else path
        try:
            stream = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(stream.fileno())
        etag = etag_of(sent, stat)
        modified = email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)
        cache = KEPT_A_YEAR if HASHED.search(os.path.basename(path)) else "no-cache"
        # If-None-Match wins over If-Modified-Since when both come.
        asked = self.headers.get("If-None-Match")
        unchanged = (etag in [t.strip() for t in asked.split(",")] or asked.strip() == "*") if asked else \
            self.headers.get("If-Modified-Since") == modified
        self.body_bytes = 0 if unchanged else stat.st_size  # logged as the response starts
        self.send_response(304 if unchanged else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1]) or self.guess_type(path))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", cache)
        self.send_header("Vary", "Accept-Encoding")
        if unchanged:
            stream.close()
            self.end_headers()
            return None
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        return stream

    def end_headers(self):
        if not self._headers_buffer or b"Cache-Control" not in b"".join(self._headers_buffer):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_request(self, code="-", size="-"):
        log = os.environ.get("WEB_ACCESS_LOG")
        if log:
            status = code.value if hasattr(code, "value") else code
            body = self.body_bytes if str(status) == "200" else 0
            with open(log, "a", encoding="utf-8") as out:
                out.write(f"{self.command} {self.path} {status} {body}\n")
        super().log_request(code, size)

    def log_message(self, format, *args):
        if os.environ.get("WEB_LOG"):
            super().log_message(format, *args)


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8018
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
