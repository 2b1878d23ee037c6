#!/usr/bin/env python3
"""The browser build plays in headless Chromium as a phone's installed app.

Serves build-web/ on 127.0.0.1 and checks, from the pages' consoles, their
screens and the DevTools protocol:
  - an autopilot round: the field is built, the round starts on the whole
    field, a picture of mid-round is not blank, the round finishes; an address
    parameter that is not the page's is refused with a message on the page;
  - the app can be installed (no installability errors, icons of 192 and
    512 px) and its service worker keeps it for offline play;
  - a second tab of the page says the game is open elsewhere and does not
    play; closing the first lets it go on; so it does without Web Locks;
  - progress that a closed tab cannot lose: the save is stored in the browser
    right after the round (no quit, no hidden page), the tab closed 1 s after
    the ranking appears, and the next tab goes on from the next level; a
    reload 1 s after the next ranking does too, and so does a tab opened
    after that one was closed; the desktop build reads the page's save file;
  - with the server gone, a reload still starts a round;
  - unusable address values show a message naming the parameter, and the game
    starts without them; a run cut short by frames=1 says so on the page;
  - turned sideways, the page asks for the phone upright and the game waits;
  - one buzz per vibration call, a favicon (no failed load), the review
    prompt's line says what the browser does, no uncaught script error;
  - the floating joystick comes to a finger and to the mouse.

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
# How long after the ranking appears the page is closed or reloaded.
CLOSE_AFTER_RANKING_S = 1.0

# Every call of the page's vibration, with its time.
RECORD_BUZZES = """
window.pelloraBuzzes = [];
if (navigator.vibrate) {
  const vibrate = navigator.vibrate.bind(navigator);
  navigator.vibrate = function (pattern) {
    window.pelloraBuzzes.push([performance.now(), pattern]);
    return vibrate(pattern);
  };
}
"""


def event(text, name):
    """The event-log object of a console line, if it is a `name` event."""
    if not text or not text.startswith("{"):
        return None
    try:
        record = json.loads(text)
    except ValueError:
        return None
    return record if record.get("event") == name else None


def is_event(name):
    return lambda t: event(t, name) is not None


def shown(tab, element):
    """Whether the page's element of that id is on screen, and its text."""
    return tab.evaluate(f"(function () {{ var e = document.getElementById('{element}');"
                        " return e ? [!e.hidden, e.innerText] : [false, '']; })()")


def desktop_level(binary, tab):
    """The level the desktop build's field shows with the page's save file as its own."""
    save = tab.evaluate("btoa(String.fromCharCode.apply(null, Module.FS.readFile('/persistent/where.bytes')))")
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


def finish_and_leave(tab, check, leave, what):
    """Waits for the tab's round to finish, checks that its save reached the browser at once, and
    `leave`s the tab 1 s after the ranking appeared. The level played, or None."""
    i, text = tab.wait_for_console(is_event("game_finished"), ROUND_TIMEOUT_S)
    if not check(text is not None, f"{what}: game_finished arrives on the console"):
        return None
    finished_at = tab.console[i][0]
    level = event(text, "game_finished")["level"]
    _, stored = tab.wait_for_console(lambda t: t.startswith("pellora: save stored in the browser"),
                                     CLOSE_AFTER_RANKING_S, i)
    check(stored is not None, f"{what}: the new level is stored in the browser within 1 s of the ranking, "
                              "with no quit and no hidden page")
    time.sleep(max(0.0, finished_at + CLOSE_AFTER_RANKING_S - tab.console[-1][0]))
    leave()
    return level


def check_install_and_offline_copy(tab, check):
    _, text = tab.wait_for_console(lambda t: "kept for offline play" in t, 60)
    check(text is not None, "the service worker keeps the game for offline play")
    errors = tab.call("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"the browser finds nothing against installing the app ({errors})")
    manifest = json.loads(tab.call("Page.getAppManifest").get("data") or "{}")
    sizes = {icon.get("sizes") for icon in manifest.get("icons", [])}
    check({"192x192", "512x512"} <= sizes and manifest.get("display") in ("standalone", "fullscreen")
          and manifest.get("orientation") == "portrait",
          f"the manifest has icons of 192 and 512 px, a standalone or fullscreen display, portrait ({sizes})")


def check_bad_values(tab, server, check):
    """Unusable values are named on the page with what they take; the game starts without them."""
    bad = {"scene": "Nope", "seed": "9999999999", "frames": "0", "games": "two", "autopilot": "2",
           "safe-area": "1,2"}
    for query in ("scene=Nope", "&".join(f"{k}={v}" for k, v in bad.items())):
        mark = len(tab.console)
        tab.navigate(server.url("index.html?" + query))
        _, text = tab.wait_for_console(is_event("field_ready"), START_TIMEOUT_S, mark)
        check(text is not None, f"?{query}: the game starts as if the parameters were absent")
        _, notices = shown(tab, "notices")
        for name, value in bad.items():
            if name + "=" in query:
                check(f'URL parameter "{name}" takes' in notices and f'"{value}"' in notices,
                      f"?{query}: the page says what {name} takes and that \"{value}\" is not it")
    mark = len(tab.console)
    tab.navigate(server.url("index.html?frames=1"))
    _, text = tab.wait_for_console(lambda t: "The game stopped after 1 frame" in t, START_TIMEOUT_S, mark)
    _, notices = shown(tab, "notices")
    loading_gone = tab.evaluate("document.getElementById('loading').classList.contains('done')")
    check(text is not None and "frames=1" in notices and loading_gone,
          "?frames=1: the page says the game stopped after that one frame, as the address asked")


def check_sideways(tab, check):
    """Held sideways, the page asks for the phone upright and no frame runs; upright again, the game goes on."""
    frames = "Module.pelloraFrameStats().frames"
    tab.call("Emulation.setDeviceMetricsOverride", width=640, height=360, deviceScaleFactor=1, mobile=True)
    time.sleep(1.0)
    on, text = shown(tab, "upright")
    before = tab.evaluate(frames)
    time.sleep(1.5)
    after = tab.evaluate(frames)
    check(on and "upright" in text and before == after,
          f"turned sideways the page asks for the phone upright ({text!r}) and the game waits "
          f"({before} -> {after} frames)")
    tab.call("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=1, mobile=True)
    time.sleep(1.5)
    on, _ = shown(tab, "upright")
    check(not on and tab.evaluate(frames) > after, "upright again, the screen goes and the game goes on")


def check_buzzes(buzzes, check):
    """Each vibration call of the game is one buzz of 20 ms, and calls never come together: the game asks
    at most once per 0.1 s of play (measured here in the page's time, which a slow frame stretches)."""
    if not check(len(buzzes) > 0, f"the player's cuts made the page vibrate ({len(buzzes)} calls)"):
        return
    patterns = {json.dumps(b[1]) for b in buzzes}
    gaps = [later[0] - earlier[0] for earlier, later in zip(buzzes, buzzes[1:])]
    check(patterns == {"20"} and (not gaps or min(gaps) >= 50.0),
          f"every vibration call is one buzz of 20 ms, and two never come together "
          f"({patterns}, shortest gap {min(gaps) if gaps else 0:.0f} ms)")


def check_tabs_without_web_locks(browser, server, check, tabs):
    """Where a page has no Web Locks (plain http from another machine), the tabs' handshake refuses a
    second tab just the same, and lets it go on when the first closes."""
    pages = []
    for _ in range(2):
        tab = browser.open_tab()
        tabs.append(tab)
        tab.call("Page.addScriptToEvaluateOnNewDocument",
                 source="Object.defineProperty(Navigator.prototype, 'locks', { get: function () {} });")
        tab.navigate(server.url("index.html?scene=Game"))
        pages.append(tab)
        if len(pages) == 1:
            tab.wait_for_console(lambda t: t.startswith("pellora: first frame"), START_TIMEOUT_S)
    first, second = pages
    time.sleep(3.0)
    on, _ = shown(second, "elsewhere")
    _, played = second.wait_for_console(lambda t: t.startswith("pellora: first frame"), 0.1)
    _, first_played = first.wait_for_console(lambda t: t.startswith("pellora: first frame"), 0.1)
    check(first_played is not None and on and played is None,
          "without Web Locks a second tab refuses too (the tabs' handshake)")
    first.close()
    _, played = second.wait_for_console(lambda t: t.startswith("pellora: first frame"), 10)
    check(played is not None, "without Web Locks the second tab goes on once the first is closed")
    second.close()


def report_syncs(tabs):
    """How long the page's IndexedDB syncs took (they run after the frame): those of the saves at the end
    of a round, and the others (the first save after a page starts opens the database first)."""
    at_round_end, others = [], []
    for tab in tabs:
        after_round = False
        for _, text in tab.console:
            if event(text, "game_finished"):
                after_round = True
            elif text.startswith("pellora: save stored in the browser ("):
                (at_round_end if after_round else others).append(float(text.split("(")[1].split(" ms")[0]))
                after_round = False
    for what, times in (("at the end of a round", at_round_end), ("otherwise", others)):
        if times:
            print(f"web test: IndexedDB syncs {what}: {', '.join(f'{t:.1f}' for t in sorted(times))} ms")


def check_floating_joystick(tab, server, check):
    """A finger, then the mouse, going down on the field brings the joystick there."""
    mark = len(tab.console)
    tab.navigate(server.url("index.html?scene=Game"))
    _, text = tab.wait_for_console(is_event("game_started"), START_TIMEOUT_S, mark)
    if not check(text is not None, "a game without the autopilot starts"):
        return
    time.sleep(0.5)
    before = tab.screenshot()
    for kind, at in (("touch", (250, 300)), ("mouse", (100, 300))):
        x, y = at
        if kind == "touch":
            tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        else:
            tab.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        for step in range(1, 11):  # a short drag up and to the left
            if kind == "touch":
                tab.call("Input.dispatchTouchEvent", type="touchMove",
                         touchPoints=[{"x": x - 3 * step, "y": y - 3 * step}])
            else:
                tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=x - 3 * step, y=y - 3 * step,
                         button="left", buttons=1)
            time.sleep(0.03)
        during = tab.screenshot()
        if kind == "touch":
            tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            tab.call("Input.dispatchMouseEvent", type="mouseReleased", x=x - 30, y=y - 30, button="left",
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
    tabs = [browser.tab]
    buzzes = []
    started = time.monotonic()
    try:
        first = browser.tab
        first.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_BUZZES)
        # A parameter that is no flag of the page (here one that would move the
        # save folder) is refused with a message; the game runs as if it were absent.
        first.navigate(server.url("index.html?autopilot=1&seed=1&data-dir=%2Ftmp%2Felsewhere"))
        _, text = first.wait_for_console(lambda t: t.startswith("pellora: first frame"), START_TIMEOUT_S)
        check(text is not None, f"the page shows its first frame ({text})")
        _, notices = shown(first, "notices")
        check('URL parameter "data-dir" is not one of' in notices,
              "a URL parameter that is not one of the page's is refused with a message on the page")
        # A tap puts the message away, and counts as the player's first touch, which the
        # browser wants before it vibrates.
        x, y = first.evaluate("(function () { var r = document.querySelector('#notices .notice')"
                              ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        first.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        first.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.3)
        check(not shown(first, "notices")[1], "a tap on the message puts it away")
        i, text = first.wait_for_console(is_event("field_ready"), START_TIMEOUT_S)
        if not check(text is not None, "field_ready arrives on the console"):
            return 1
        field = event(text, "field_ready")
        level = field["level"]
        i, text = first.wait_for_console(is_event("game_started"), START_TIMEOUT_S, i)
        if check(text is not None, "game_started arrives on the console"):
            # The countdown waits for the whole field, however slowly the page runs.
            check(event(text, "game_started")["count"] == field["count"],
                  "the round starts on the whole field, nothing cut before it")
        check_install_and_offline_copy(first, check)

        second = browser.open_tab(server.url("index.html?autopilot=1&seed=1"))
        tabs.append(second)
        time.sleep(3.0)  # well into the round: mowers moving, tiles cut
        picture = first.screenshot()
        if args.keep_screenshot:
            pathlib.Path(args.keep_screenshot).write_bytes(picture)
        colours, commonest = colour_spread(picture)
        check(colours >= 16 and commonest < 0.9,
              f"the picture of mid-round is not blank ({colours} colours, commonest {commonest:.0%})")
        on, text = shown(second, "elsewhere")
        _, played = second.wait_for_console(lambda t: t.startswith("pellora: first frame"), 0.1)
        check(on and "another tab" in text and played is None,
              "a second tab says the game is open in another tab, and does not play")

        def close_first():
            buzzes.extend(first.evaluate("window.pelloraBuzzes") or [])
            first.close()

        played = finish_and_leave(first, check, close_first, "first tab")
        check(any("store review: a browser page has no store" in t for _, t in first.console) and
              not any("store review (desktop)" in t for _, t in first.console),
              "the review prompt's line says what the browser does")
        _, text = second.wait_for_console(is_event("field_ready"), START_TIMEOUT_S)
        check(text is not None and not shown(second, "elsewhere")[0],
              "with the first tab closed, the second goes on")
        if played is not None and text is not None:
            level = event(text, "field_ready")["level"]
            check(level == played + 1,
                  f"the first tab, closed 1 s after its ranking, kept its level ({played} -> {level})")

        # The next round, reloaded 1 s after its ranking.
        mark = len(second.console)
        played = finish_and_leave(second, check, second.reload, "after a reload")
        _, text = second.wait_for_console(is_event("field_ready"), START_TIMEOUT_S, mark)
        if played is not None and check(text is not None, "field_ready arrives after the reload"):
            level = event(text, "field_ready")["level"]
            check(level == played + 1, f"a reload 1 s after the ranking keeps the new level ({played} -> {level})")

        # A tab opened after the last one was closed.
        second.close()
        third = browser.open_tab(server.url("index.html?scene=Game"))
        tabs.append(third)
        _, text = third.wait_for_console(is_event("field_ready"), START_TIMEOUT_S)
        check(text is not None and event(text, "field_ready")["level"] == level,
              f"a tab opened after closing the last one goes on at level {level}")
        if args.desktop:
            check(desktop_level(args.desktop, third) == level,
                  "the desktop build reads the page's save file at the same level")

        server.stop()
        mark = len(third.console)
        third.reload()
        _, text = third.wait_for_console(is_event("game_started"), START_TIMEOUT_S, mark)
        check(text is not None, "with the network cut, a reload still starts a round")
        server.start()

        check_bad_values(third, server, check)
        mark = len(third.console)
        third.navigate(server.url("index.html?scene=Game"))
        third.wait_for_console(is_event("game_started"), START_TIMEOUT_S, mark)
        check_sideways(third, check)
        check_buzzes(buzzes, check)
        check_floating_joystick(third, server, check)
        third.close()
        check_tabs_without_web_locks(browser, server, check, tabs)

        complaints = [t for tab in tabs for _, t in tab.console if t.startswith("browser error")]
        check(not complaints, "the browser reports no error about the pages (a missing favicon, a refused call)" +
              (f": {complaints[:3]}" if complaints else ""))
        uncaught = [e for tab in tabs for e in tab.exceptions]
        check(not uncaught, "no uncaught script errors" + (f": {uncaught[:3]}" if uncaught else ""))
        report_syncs(tabs)
        print(f"web test: {time.monotonic() - started:.0f} s")
    finally:
        if failures:
            for n, tab in enumerate(tabs):
                print(f"--- console of tab {n + 1} (last 30 lines) ---")
                for _, line in tab.console[-30:]:
                    print("  " + line[:300])
        browser.close()
        server.close()
    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
