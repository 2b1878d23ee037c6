#!/usr/bin/env python3
"""Finishes the browser build's page once pellora.js, .wasm and .data are
linked: copies the manifest and icons beside them, names the build after the
contents of all its files, writes index.html with that version in its file
addresses, and writes the service worker (sw.js) with the version and the
SHA-256 of every file it keeps for offline play.

usage: web-page.py WEB_SOURCE_DIR PAGE_DIR
"""
import hashlib
import json
import os
import pathlib
import shutil
import sys

PLACEHOLDER = "@PELLORA_VERSION@"
LINKED = ["pellora.js", "pellora.wasm", "pellora.data", "VL-Gothic-COPYRIGHT.txt"]
COPIED = ["manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
          "icons/favicon-48.png"]


def write(path, data):
    """Replaces `path` in one step, so a server never hands out half a file."""
    temp = path.with_name(path.name + ".part")
    temp.write_bytes(data)
    os.replace(temp, path)


def main():
    source, page = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    for name in COPIED:
        (page / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source / name, page / name)

    template = (source / "index.html").read_bytes()
    worker = (source / "sw.js").read_text()
    build = hashlib.sha256()
    for name in LINKED + COPIED:
        build.update(name.encode() + b"\0" + hashlib.sha256((page / name).read_bytes()).digest())
    build.update(template + worker.encode())
    version = build.hexdigest()[:16]

    write(page / "index.html", template.replace(PLACEHOLDER.encode(), version.encode()))
    files = {name: hashlib.sha256((page / name).read_bytes()).hexdigest()
             for name in ["index.html"] + LINKED + COPIED}
    worker = worker.replace("'" + PLACEHOLDER + "'", json.dumps(version))
    worker = worker.replace("@PELLORA_FILES@", json.dumps(files, indent=2))
    write(page / "sw.js", worker.encode())
    print(f"web page: build {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
