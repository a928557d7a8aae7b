"""Serves the folder it is in over HTTP, as "python3 -m http.server" does,
but sends each file gzip-compressed to a browser that takes it so: the page
then comes as under a third of its size, and a phone's first visit shows it
that much sooner.

    python3 serve.py [PORT]    (8000 unless told; 0 takes a free one)
"""
import functools
import gzip
import http.server
import os
import sys


class CompressingHandler(http.server.SimpleHTTPRequestHandler):
    # Each file's compressed bytes, made once for its size and time.
    compressed = {}

    def do_GET(self):
        path = self.translate_path(self.path)
        if self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        if "gzip" not in accepted or not os.path.isfile(path):
            return super().do_GET()
        status = os.stat(path)
        key = (path, status.st_size, status.st_mtime_ns)
        if key not in self.compressed:
            with open(path, "rb") as file:
                self.compressed[key] = gzip.compress(file.read(), mtime=0)
        body = self.compressed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(body)


if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    folder = os.path.dirname(os.path.abspath(__file__))
    handler = functools.partial(CompressingHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("", port), handler) as server:
        port = server.server_address[1]
        print(f"Serving {folder} on port {port} (http://localhost:{port}/)", flush=True)
        server.serve_forever()
