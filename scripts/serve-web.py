#!/usr/bin/env python3
"""`make serve-web` and `make serve-web-https`: serves the browser build to this
machine and the local network, with the file types the page needs (.wasm,
.webmanifest) and no caching of the files that name a build (the page, the
service worker, the manifest), so a phone sees a new build at its next start.

usage: serve-web.py PAGE_DIR [--port N] [--https CERT_DIR]

Plain HTTP is enough for this machine (localhost) and for a phone whose
localhost reaches this port over USB (adb reverse); any other address needs
HTTPS for the service worker, and so for installing and offline play:
--https serves with CERT_DIR/server.crt and server.key (scripts/web-cert.sh).
"""
import argparse
import functools
import http.server
import pathlib
import socket
import ssl
import subprocess
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".html": "text/html"}
ALWAYS_ASK = {"/", "/index.html", "/sw.js", "/manifest.webmanifest"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        if self.path.split("?")[0] in ALWAYS_ASK:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def addresses():
    """This machine's addresses on its networks, as `hostname -I` lists them."""
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout.split()
    except (OSError, subprocess.SubprocessError):
        out = []
    return [a for a in out if ":" not in a] or [socket.gethostbyname(socket.gethostname())]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--https", metavar="CERT_DIR", default="")
    args = parser.parse_args()
    site = pathlib.Path(args.site)
    if not (site / "index.html").exists():
        print(f"serve-web: {site}/index.html is missing; run `make web` first", file=sys.stderr)
        return 2
    server = http.server.ThreadingHTTPServer(("0.0.0.0", args.port), functools.partial(Handler, directory=str(site)))
    scheme = "http"
    if args.https:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(pathlib.Path(args.https) / "server.crt", pathlib.Path(args.https) / "server.key")
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    print(f"serve-web: {site} on {scheme}://localhost:{args.port}/", flush=True)
    for address in addresses():
        print(f"           and {scheme}://{address}:{args.port}/"
              + ("" if args.https else " (plays there, but installs and plays offline only over HTTPS)"), flush=True)
    print("           Ctrl-C stops", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
