"""Serves the web edition in the folder it is in over HTTP, each file
gzip-compressed to a browser that takes it so: the page then comes as under
a third of its size, and a phone's first visit shows it that much sooner.

    python3 serve.py [PORT [ADDRESS]]

PORT is 8000 unless told (0 takes a free one). Without an ADDRESS it listens
on every network of the computer (the classroom's too); 127.0.0.1 keeps it
to the computer itself.

It serves the files that the edition's service worker names, and the page
as the folder's index: nothing else in the folder, no listing, no link out
of it. A connection waits without a thread until its request comes, and is
closed once idle for a while; requests are answered by a few threads.
"""
import collections
import email.utils
import gzip
import http.server
import json
import mimetypes
import os
import re
import selectors
import socket
import stat
import sys
import time
import urllib.parse
from concurrent.futures import ThreadPoolExecutor

FOLDER = os.path.dirname(os.path.abspath(__file__))
WORKER = "service-worker.js"
IDLE_SECONDS = 10
THREADS = 8
TYPES = {".webmanifest": "application/manifest+json", ".js": "text/javascript", ".html": "text/html"}


def edition_files():
    """The names the worker's list holds (its own among them), read anew
    whenever the worker changes (a new version copied into the folder)."""
    try:
        with open(os.path.join(FOLDER, WORKER), encoding="utf-8") as file:
            source = file.read()
        listed = re.search(r"^const files = (\{.*?\});$", source, re.MULTILINE | re.DOTALL)
        return set(json.loads(listed.group(1))) if listed else set()
    except (OSError, ValueError):
        return set()


def accepts_gzip(header):
    """Whether Accept-Encoding takes gzip: named, or by "*", with q above 0."""
    weights = {}
    for part in header.split(","):
        coding, _, parameters = part.partition(";")
        weight = 1.0
        for parameter in parameters.split(";"):
            name, _, value = parameter.strip().partition("=")
            if name == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[coding.strip().lower()] = weight
    return weights.get("gzip", weights.get("*", 0.0)) > 0


class EditionHandler(http.server.BaseHTTPRequestHandler):
    # A client that stalls in the middle of its request is let go.
    timeout = IDLE_SECONDS
    # Each file's compressed bytes, made once for its size and time.
    compressed = {}

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.file_path()
        if path is None:
            return self.send_error(404)
        with open(path, "rb") as file:
            status = os.fstat(file.fileno())
            body = file.read()
        modified = email.utils.formatdate(int(status.st_mtime), usegmt=True)
        gzipped = accepts_gzip(self.headers.get("Accept-Encoding", ""))
        if gzipped:
            key = (path, status.st_size, status.st_mtime_ns)
            if self.compressed.get(path, (None,))[0] != key:
                self.compressed[path] = (key, gzip.compress(body, mtime=0))
            body = self.compressed[path][1]
        unchanged = self.not_modified_since(int(status.st_mtime))
        self.send_response(304 if unchanged else 200)
        extension = os.path.splitext(path)[1]
        self.send_header("Content-Type", TYPES.get(extension) or mimetypes.guess_type(path)[0] or "application/octet-stream")
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        if not unchanged:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body and not unchanged:
            self.wfile.write(body)

    def file_path(self):
        """The file asked for, if the edition has it as a plain file here."""
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path.lstrip("/")) or "index.html"
        if name not in edition_files() | {"index.html"}:
            return None
        path = os.path.join(FOLDER, name)
        try:
            if not stat.S_ISREG(os.lstat(path).st_mode):
                return None
        except OSError:
            return None
        return path

    def not_modified_since(self, modified):
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            return modified <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, OverflowError):
            return False


class EditionServer(http.server.HTTPServer):
    """Connections wait in one selector, without a thread, until their
    request comes or they have been idle for IDLE_SECONDS; then a thread of
    a few answers it (one request a connection, as HTTP/1.0 has it)."""

    # A class connecting at once is let in, not made to try again.
    request_queue_size = 1024

    def __init__(self, address):
        super().__init__(address, EditionHandler)
        self.threads = ThreadPoolExecutor(THREADS)
        self.waiting = collections.OrderedDict()
        self.most_waiting = max(64, raise_file_limit() - 64)

    def serve_forever(self, poll_interval=None):
        with selectors.DefaultSelector() as selector:
            self.socket.setblocking(False)
            selector.register(self.socket, selectors.EVENT_READ)
            while True:
                deadline = next(iter(self.waiting.values()), None)
                wait = None if deadline is None else max(0, deadline - time.monotonic())
                for key, _ in selector.select(wait):
                    if key.fileobj is self.socket:
                        self.accept_waiting(selector)
                    else:
                        selector.unregister(key.fileobj)
                        del self.waiting[key.fileobj]
                        self.threads.submit(self.answer, key.fileobj, key.data)
                self.close_idle(selector)

    def accept_waiting(self, selector):
        while True:
            try:
                connection, client = self.socket.accept()
            except (BlockingIOError, InterruptedError):
                return
            except OSError:
                return  # out of descriptors: the next accept tries again
            connection.setblocking(True)
            if len(self.waiting) >= self.most_waiting:
                self.close_waiting(selector, next(iter(self.waiting)))
            self.waiting[connection] = time.monotonic() + IDLE_SECONDS
            selector.register(connection, selectors.EVENT_READ, client)

    def close_idle(self, selector):
        now = time.monotonic()
        while self.waiting and next(iter(self.waiting.values())) <= now:
            self.close_waiting(selector, next(iter(self.waiting)))

    def close_waiting(self, selector, connection):
        selector.unregister(connection)
        del self.waiting[connection]
        connection.close()

    def answer(self, connection, client):
        try:
            self.finish_request(connection, client)
        except Exception:
            self.handle_error(connection, client)
        finally:
            self.shutdown_request(connection)


def raise_file_limit():
    """As many descriptors as the system lets this process have; that number."""
    try:
        import resource
    except ImportError:
        return 512  # Windows: its select() takes no more
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = hard if hard != resource.RLIM_INFINITY else max(soft, 65536)
    try:
        resource.setrlimit(resource.RLIMIT_NOFILE, (wanted, hard))
        return wanted
    except (ValueError, OSError):
        return soft


if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    address = sys.argv[2] if len(sys.argv) > 2 else ""
    if ":" in address:
        EditionServer.address_family = socket.AF_INET6
    with EditionServer((address, port)) as server:
        port = server.server_address[1]
        where = address or "every network of this computer"
        print(f"Serving {FOLDER} on port {port}, {where} (http://localhost:{port}/)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
