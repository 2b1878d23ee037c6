#!/usr/bin/env python3
"""Measures the browser build against its budgets and prints them:
  - pellora.wasm + pellora.js gzipped        <= 3 MB
  - pellora.data (scene data and font)       <= 5 MB
  - first frame after the page starts loading, headless Chromium, cold profile  <= 3 s
  - frame work on the largest level (engine frame and draw calls, mean)   <= 16 ms
    (also shown: the 50th/95th percentiles and largest frame, the time between
    frames, and the work with glFinish after each frame: SwiftShader draws on
    the CPU, so on a busy machine the page's frame rate follows the machine's load)
The largest level is found by a headless desktop run (build/pellora), which
also writes the save of that level; the page gets that very file in its
IndexedDB folder, so this run shows that a desktop save loads in the browser.
Exits non-zero when a budget is exceeded.

usage: web_budget.py [BUILD_WEB_DIR] [DESKTOP_BINARY]
"""
import base64
import gzip
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser, PageServer  # noqa: E402

MB = 1024 * 1024
CODE_BUDGET = 3 * MB
DATA_BUDGET = 5 * MB
FIRST_FRAME_BUDGET_MS = 3000
FRAME_BUDGET_MS = 16.0
COLD_LOADS = 3
MEASURE_S = 20


def events(text, name):
    out = []
    for line in text.splitlines():
        if line.startswith("{"):
            try:
                record = json.loads(line)
            except ValueError:
                continue
            if record.get("event") == name:
                out.append(record)
    return out


def largest_level_save(binary):
    """(level, tiles, bytes of a save file at that level) from headless desktop runs."""
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([binary, "--headless", "--scene", "Game", "--games", "6", "--seed", "1",
                              "--data-dir", folder], capture_output=True, text=True, check=True)
        fields = events(run.stdout, "field_ready")
    best = max(fields, key=lambda f: f["count"])
    with tempfile.TemporaryDirectory() as folder:
        if best["level"] > 0:
            subprocess.run([binary, "--headless", "--scene", "Game", "--games", str(best["level"]), "--seed", "1",
                            "--data-dir", folder], capture_output=True, check=True)
        else:
            subprocess.run([binary, "--headless", "--scene", "Game", "--frames", "1", "--data-dir", folder],
                           capture_output=True, check=True)
        save = (pathlib.Path(folder) / "where.bytes").read_bytes()
    return best["level"], best["count"], save


def main():
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    binary = sys.argv[2] if len(sys.argv) > 2 else "build/pellora"
    rows, over = [], []

    def row(what, value, budget, ok):
        rows.append((what, value, budget, "ok" if ok else "OVER"))
        if not ok:
            over.append(what)

    code = sum(len(gzip.compress((site / f).read_bytes(), 9)) for f in ("pellora.wasm", "pellora.js"))
    row("pellora.wasm + pellora.js, gzipped", f"{code / MB:.2f} MB", "3 MB", code <= CODE_BUDGET)
    data = (site / "pellora.data").stat().st_size
    row("pellora.data", f"{data / MB:.2f} MB", "5 MB", data <= DATA_BUDGET)

    server = PageServer(site)
    try:
        firsts = []
        for _ in range(COLD_LOADS):
            browser = Browser()
            try:
                browser.navigate(server.url("index.html"))
                _, text = browser.wait_for_console(lambda t: t.startswith("pellora: first frame at"), 60)
                firsts.append(float(text.split()[-2]) if text else float("inf"))
            finally:
                browser.close()
        worst = max(firsts)
        row(f"first frame, {COLD_LOADS} cold loads (worst)", f"{worst:.0f} ms ({', '.join(f'{f:.0f}' for f in firsts)})",
            "3000 ms", worst <= FIRST_FRAME_BUDGET_MS)

        level, tiles, save = largest_level_save(binary)
        browser = Browser()
        try:
            browser.navigate(server.url("index.html?frames=1"))
            browser.wait_for_console(lambda t: "run is over" in t, 60)
            time.sleep(1.0)  # its own last save syncs first
            written = browser.evaluate(
                "new Promise(function (done) {"
                f" Module.FS.writeFile('/persistent/where.bytes', Uint8Array.from(atob('{base64.b64encode(save).decode()}'), c => c.charCodeAt(0)));"
                " Module.FS.syncfs(false, function (e) { done(e ? String(e) : 'ok'); }); })")
            if written != "ok":
                raise RuntimeError(f"the save could not be put into the page: {written}")
            mark = len(browser.console)
            browser.navigate(server.url("index.html?autopilot=1&seed=1&games=1"))
            _, text = browser.wait_for_console(lambda t: '"field_ready"' in t, 120, mark)
            shown = json.loads(text) if text else {}
            browser.wait_for_console(lambda t: '"game_started"' in t, 60, mark)
            # Our own work first, then the same with the GPU's work waited for
            # (SwiftShader renders on the CPU, in Chromium's GPU process).
            browser.evaluate("Module.pelloraFrameStatsReset(false)")
            time.sleep(MEASURE_S / 2)
            stats = browser.evaluate("Module.pelloraFrameStats()")
            browser.evaluate("Module.pelloraFrameStatsReset(true)")
            time.sleep(MEASURE_S / 2)
            gpu = browser.evaluate("Module.pelloraFrameStats()")
        finally:
            browser.close()
        where = f"level {shown.get('level')} ({shown.get('count')} tiles; desktop save of level {level})"
        row(f"frame work, {where}",
            f"mean {stats['mean_ms']:.1f} ms (p50 {stats['p50_ms']:.1f}, p95 {stats['p95_ms']:.1f}, "
            f"max {stats['max_ms']:.1f}; a frame every {stats['interval_ms']:.1f} ms)", "16 ms",
            shown.get("level") == level and stats["mean_ms"] <= FRAME_BUDGET_MS)
        rows.append(("  the same with glFinish after each frame",
                     f"mean {gpu['mean_ms']:.1f} ms (p50 {gpu['p50_ms']:.1f}, p95 {gpu['p95_ms']:.1f}, "
                     f"max {gpu['max_ms']:.1f}; a frame every {gpu['interval_ms']:.1f} ms)", "-", "shown"))
    finally:
        server.close()

    with open("/proc/loadavg") as f:
        print(f"machine load (1, 5, 15 min): {' '.join(f.read().split()[:3])} on {os.cpu_count()} cores")
    width = max(len(r[0]) for r in rows)
    for what, value, budget, verdict in rows:
        print(f"{what:<{width}}  {value:<60}  budget {budget:<8} {verdict}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
