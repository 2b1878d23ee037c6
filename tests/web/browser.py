"""A headless Chromium driven over the DevTools protocol on a pipe, and a
local web server for the page, with the Python standard library only.

Chromium reads protocol messages (JSON, each ended by a NUL byte) from its
file descriptor 3 and writes replies and events to descriptor 4
(--remote-debugging-pipe). WebGL2 runs on SwiftShader, so no GPU or display
is needed.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

CHROMIUM_CANDIDATES = ("chromium", "chromium-browser", "google-chrome")


def find_chromium():
    for name in CHROMIUM_CANDIDATES:
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium found; install it with scripts/install-deps.sh --web")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class PageServer:
    """Serves a folder on 127.0.0.1 at a free port, in a thread. stop() cuts the network as far as
    the page can tell (nothing listens there any more); start() serves again at the same address."""

    def __init__(self, folder):
        self.handler = functools.partial(QuietHandler, directory=str(folder))
        self.port = 0
        self.httpd = None
        self.start()

    def start(self):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), self.handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        self.stop()


class Tab:
    """One page of the browser: its console lines (with their arrival time; the browser's own
    messages about the page start with "browser ") and its protocol session."""

    def __init__(self, browser, target_id, width, height):
        self.browser = browser
        self.target_id = target_id
        self.console = []  # (seconds since the browser started, text)
        self.exceptions = []
        self.session = browser._send("Target.attachToTarget", None, {"targetId": target_id, "flatten": True})[
            "sessionId"]
        browser._tabs[self.session] = self
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Log.enable")  # the browser's own messages: failed loads, refused requests
        # A phone held upright that reports touches, as the game is made for.
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def call(self, method, timeout=60, **params):
        return self.browser._send(method, self.session, params, timeout)

    def wait_for_console(self, predicate, timeout, start=0):
        """The first console line from index `start` on for which predicate(text) holds: (index, text);
        (start, None) when none arrives within `timeout` seconds."""
        return self.browser._wait_for(self.console, predicate, timeout, start)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError(f"{expression[:80]}: {details.get('exception', {}).get('description') or details}")
        return result.get("result", {}).get("value")

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def close(self):
        """Closes the page as a player closes its tab."""
        self.browser._send("Target.closeTarget", None, {"targetId": self.target_id})


class Browser:
    """One headless Chromium; its first page is the default tab, which the methods below act on."""

    def __init__(self, width=360, height=640, profile=None, extra_args=()):
        self.profile = profile or tempfile.mkdtemp(prefix="pellora-chromium-")
        self.width, self.height = width, height
        to_chrome_r, self._to_chrome = os.pipe()
        self._from_chrome, from_chrome_w = os.pipe()
        args = [find_chromium(), "--headless", "--remote-debugging-pipe", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", f"--window-size={width},{height}",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required", *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start its sandbox as root

        def give_pipes():
            # Via high numbers first, so that neither pipe end is already 3 or 4.
            a, b = os.dup(to_chrome_r), os.dup(from_chrome_w)
            high_a, high_b = os.dup2(a, 100), os.dup2(b, 101)
            os.dup2(high_a, 3)
            os.dup2(high_b, 4)

        self.process = subprocess.Popen(args, preexec_fn=give_pipes, close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._next_id = 0
        self._replies = {}
        self._tabs = {}  # session id -> Tab
        self._lock = threading.Condition()
        self._started = time.monotonic()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        targets = self._send("Target.getTargets", None, {})["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.tab = Tab(self, page["targetId"], width, height)

    def open_tab(self, url="about:blank"):
        """A new page of the same browser (and so of the same profile and storage)."""
        # A window of its own: a tab behind another would be hidden, and a hidden page draws no frames.
        target = self._send("Target.createTarget", None, {"url": "about:blank", "newWindow": True})["targetId"]
        tab = Tab(self, target, self.width, self.height)
        if url != "about:blank":
            tab.navigate(url)
        return tab

    # The default tab's methods, for a test of one page.
    @property
    def console(self):
        return self.tab.console

    @property
    def exceptions(self):
        return self.tab.exceptions

    def call(self, method, timeout=60, **params):
        return self.tab.call(method, timeout, **params)

    def wait_for_console(self, predicate, timeout, start=0):
        return self.tab.wait_for_console(predicate, timeout, start)

    def navigate(self, url):
        self.tab.navigate(url)

    def reload(self):
        self.tab.reload()

    def evaluate(self, expression):
        return self.tab.evaluate(expression)

    def screenshot(self):
        return self.tab.screenshot()

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._from_chrome, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._replies[None] = True  # the browser has gone
                    self._lock.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._replies[message["id"]] = message
                        self._lock.notify_all()
                else:
                    self._event(message)

    def _event(self, message):
        method, params = message.get("method"), message.get("params", {})
        tab = self._tabs.get(message.get("sessionId"))
        if tab is None:
            return
        now = time.monotonic() - self._started
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            with self._lock:
                tab.console.append((now, text))
                self._lock.notify_all()
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            with self._lock:
                tab.console.append((now, f"browser {entry.get('level')}: {entry.get('text')} {entry.get('url', '')}"))
                self._lock.notify_all()
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            with self._lock:
                tab.exceptions.append(text)
                tab.console.append((now, "uncaught: " + text))
                self._lock.notify_all()

    def _send(self, method, session, params, timeout=60):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_chrome, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies:
                if None in self._replies:
                    raise RuntimeError(f"chromium exited during {method}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no reply to {method} in {timeout} s")
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def _wait_for(self, lines, predicate, timeout, start):
        deadline = time.monotonic() + timeout
        with self._lock:
            i = start
            while True:
                while i < len(lines):
                    if predicate(lines[i][1]):
                        return i, lines[i][1]
                    i += 1
                left = deadline - time.monotonic()
                if left <= 0 or None in self._replies:
                    return start, None
                self._lock.wait(min(left, 1.0))

    def close(self):
        try:
            self._send("Browser.close", None, {}, timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_chrome, self._from_chrome):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)


def png_pixels(png):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB(A) PNGs"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colour_spread(png):
    """(distinct colours at 4 bits per channel, share of the commonest one) of a PNG picture."""
    width, height, channels, rows = png_pixels(png)
    counts = {}
    for row in rows:
        for x in range(0, width * channels, channels):
            key = (row[x] >> 4, row[x + 1] >> 4, row[x + 2] >> 4)
            counts[key] = counts.get(key, 0) + 1
    return len(counts), max(counts.values()) / float(width * height)
