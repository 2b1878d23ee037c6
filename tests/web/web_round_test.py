#!/usr/bin/env python3
"""The browser build plays a round in headless Chromium and keeps its save.

Serves build-web/ on 127.0.0.1, opens index.html?autopilot=1&seed=1&games=1,
and checks from the page's console that the field was built and the round
finished, that a picture of mid-round is not blank, and that after a reload
the level has gone up by one (the save survived in IndexedDB). With the
desktop binary given, the page's save file is also loaded by it: both builds
read and write the same bytes. Last, in a game without the autopilot, a
finger and then the mouse going down on the field bring the floating
joystick there.

usage: web_round_test.py [BUILD_WEB_DIR] [--desktop build/pellora] [--keep-screenshot FILE]
"""
import argparse
import base64
import json
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser, PageServer, colour_spread, png_pixels  # noqa: E402

ROUND_TIMEOUT_S = 240
START_TIMEOUT_S = 60


def event(text, name):
    """The event-log object of a console line, if it is a `name` event."""
    if not text.startswith("{"):
        return None
    try:
        record = json.loads(text)
    except ValueError:
        return None
    return record if record.get("event") == name else None


def desktop_level(binary, browser):
    """The level the desktop build's field shows with the page's save file as its own."""
    save = browser.evaluate("btoa(String.fromCharCode.apply(null, Module.FS.readFile('/persistent/where.bytes')))")
    with tempfile.TemporaryDirectory() as folder:
        (pathlib.Path(folder) / "where.bytes").write_bytes(base64.b64decode(save))
        run = subprocess.run([binary, "--headless", "--scene", "Game", "--frames", "600", "--data-dir", folder],
                             capture_output=True, text=True, timeout=120)
    for line in run.stdout.splitlines():
        record = event(line, "field_ready")
        if record:
            return record["level"]
    return None


def light_pixels(png, cx, cy, half=60):
    """Near-white pixels (the joystick's ring and knob) in the square of side 2 x half around (cx, cy)."""
    width, height, channels, rows = png_pixels(png)
    count = 0
    for y in range(max(0, cy - half), min(height, cy + half)):
        row = rows[y]
        for x in range(max(0, cx - half), min(width, cx + half)):
            if min(row[x * channels:x * channels + 3]) >= 200:
                count += 1
    return count


def check_floating_joystick(browser, server, check):
    """A finger, then the mouse, going down on the field brings the joystick there."""
    mark = len(browser.console)
    browser.navigate(server.url("index.html?scene=Game"))
    _, text = browser.wait_for_console(lambda t: event(t, "game_started") is not None, START_TIMEOUT_S, mark)
    if not check(text is not None, "a game without the autopilot starts"):
        return
    time.sleep(0.5)
    before = browser.screenshot()
    for kind, at in (("touch", (250, 300)), ("mouse", (100, 300))):
        x, y = at
        if kind == "touch":
            browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        else:
            browser.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        for step in range(1, 11):  # a short drag up and to the left
            if kind == "touch":
                browser.call("Input.dispatchTouchEvent", type="touchMove",
                             touchPoints=[{"x": x - 3 * step, "y": y - 3 * step}])
            else:
                browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x - 3 * step, y=y - 3 * step,
                             button="left", buttons=1)
            time.sleep(0.03)
        during = browser.screenshot()
        if kind == "touch":
            browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=x - 30, y=y - 30, button="left",
                         clickCount=1)
        time.sleep(0.3)
        was, now = light_pixels(before, x, y), light_pixels(during, x, y)
        check(now >= 600 and now >= 4 * was,
              f"the joystick floats to where the {kind} goes down ({was} -> {now} light pixels there)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default="build-web")
    parser.add_argument("--keep-screenshot", default="")
    parser.add_argument("--desktop", default="")
    args = parser.parse_args()
    site = pathlib.Path(args.site)
    if not (site / "index.html").exists():
        print(f"web test: {site}/index.html is missing; run `make web` first", file=sys.stderr)
        return 2

    failures, passes = [], []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        (passes if ok else failures).append(what)
        return ok

    server = PageServer(site)
    browser = Browser()
    try:
        started = time.monotonic()
        # A parameter that is no flag of the page (here one that would move the
        # save folder) is refused with a message; the game runs as if it were absent.
        browser.navigate(server.url("index.html?autopilot=1&seed=1&games=1&data-dir=%2Ftmp%2Felsewhere"))
        i, text = browser.wait_for_console(lambda t: t.startswith("pellora: first frame"), START_TIMEOUT_S)
        check(text is not None, f"the page shows its first frame ({text})")
        _, text = browser.wait_for_console(lambda t: 'URL parameter "data-dir"' in t and "ignored" in t, 5)
        check(text is not None, "a URL parameter that is not one of the page's flags is refused with a message")
        i, text = browser.wait_for_console(lambda t: event(t, "field_ready") is not None, START_TIMEOUT_S)
        if check(text is not None, "field_ready arrives on the console"):
            field = event(text, "field_ready")
            first_level = field["level"]
            i, text = browser.wait_for_console(lambda t: event(t, "game_started") is not None, START_TIMEOUT_S, i)
            if check(text is not None, "game_started arrives on the console"):
                # The countdown waits for the whole field, however slowly the page runs.
                check(event(text, "game_started")["count"] == field["count"],
                      "the round starts on the whole field, nothing cut before it")
            time.sleep(4.0)  # well into the round: mowers moving, tiles cut
            picture = browser.screenshot()
            if args.keep_screenshot:
                pathlib.Path(args.keep_screenshot).write_bytes(picture)
            colours, commonest = colour_spread(picture)
            check(colours >= 16 and commonest < 0.9,
                  f"the picture of mid-round is not blank ({colours} colours, commonest {commonest:.0%})")
            i, text = browser.wait_for_console(lambda t: event(t, "game_finished") is not None, ROUND_TIMEOUT_S, i)
            if check(text is not None, "game_finished arrives on the console"):
                check(event(text, "game_finished")["level"] == first_level, "game_finished names the level played")
            # After the last of --games rounds the app quits, which saves and syncs.
            i, text = browser.wait_for_console(lambda t: t.startswith("pellora: save stored in the browser"), 30, i)
            check(text is not None, "the save is stored in the browser after the round")
            round_s = time.monotonic() - started

            mark = len(browser.console)
            browser.reload()
            _, text = browser.wait_for_console(lambda t: event(t, "field_ready") is not None, START_TIMEOUT_S, mark)
            if check(text is not None, "field_ready arrives after the reload"):
                level = event(text, "field_ready")["level"]
                check(level == first_level + 1, f"after the reload the level has gone up by one ({first_level} -> {level})")
                if args.desktop:
                    check(desktop_level(args.desktop, browser) == first_level + 1,
                          "the desktop build reads the page's save file at the same level")
            check_floating_joystick(browser, server, check)
            print(f"web test: first load and round {round_s:.0f} s, whole test {time.monotonic() - started:.0f} s")
        check(not browser.exceptions, "no uncaught script errors" + (f": {browser.exceptions[:3]}" if browser.exceptions else ""))
    finally:
        if failures:
            print("--- console (last 40 lines) ---")
            for _, line in browser.console[-40:]:
                print("  " + line[:300])
        browser.close()
        server.close()
    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
