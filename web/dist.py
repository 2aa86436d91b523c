#!/usr/bin/env python3
"""Writes the page a browser downloads into DIST.

Every file but the page itself (index.html), its service worker (sw.js) and
favicon.ico carries the first 12 hex digits of its content's SHA-256 in its name
(game.1a2b3c4d5e6f.wasm): a changed file gets a new name, so a browser may keep an
unchanged one for good and a second visit downloads nothing new. The page names
them all; the service worker keeps the files of this one version for playing
offline. Files are rewritten only when their content changed (their dates are
the server's Last-Modified), each beside a gzip copy (NAME.gz) where that is
smaller (zopfli's, a few per cent smaller than gzip's own, where it is installed),
and files of older versions are removed. The icons go in a palette (pngquant) too.

Usage: dist.py ROOT OUT DIST
  ROOT  the source tree (web/index.html, web/page.js, web/sw.js)
  OUT   build-web: game/game.js, game/game.wasm, data.js, game.data
  DIST  the folder to fill
The last line printed gives the first visit's download, raw and as sent.
"""
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ICON = "physics-game-collection.png"
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ICON_SIZES = (32, 192, 512)


def hashed_name(name, content):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:12]}.{ext}"


def favicon(png16, png32):
    """An .ico holding PNG images, as browsers that ask for /favicon.ico read it."""
    images = [(16, png16), (32, png32)]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def packed_copy(content, kept):
    """The gzip stream sent for content; kept, a copy made earlier for the same bytes, is reused."""
    if kept is not None:
        return kept
    if shutil.which("zopfli") and len(content) > 16384:
        with tempfile.NamedTemporaryFile() as source:
            source.write(content)
            source.flush()
            made = subprocess.run(["zopfli", "--i5", "-c", source.name], capture_output=True)
        if made.returncode == 0 and made.stdout:
            return made.stdout
    return gzip.compress(content, compresslevel=9, mtime=0)


def in_palette(png):
    """The icon in a palette of up to 256 colours where pngquant keeps its look; as it was otherwise."""
    if not shutil.which("pngquant"):
        return png
    made = subprocess.run(["pngquant", "--quality", "90-100", "--strip", "-"], input=png, capture_output=True)
    return made.stdout if made.returncode == 0 and 0 < len(made.stdout) < len(png) else png


def write_if_changed(path, content):
    if path.is_file() and path.read_bytes() == content:
        return
    temporary = path.with_name(path.name + ".new")
    temporary.write_bytes(content)
    os.replace(temporary, path)


def main():
    root, out, dist = (pathlib.Path(a) for a in sys.argv[1:4])
    icons = pathlib.Path(os.environ.get("GAME_ICONS", root / "build" / "icons" / "hicolor"))
    dist.mkdir(parents=True, exist_ok=True)

    files = {}  # name in the page -> content
    def add(name, content):
        files[hashed_name(name, content)] = content
        return hashed_name(name, content)

    wasm = (out / "game" / "game.wasm").read_bytes()
    data = (out / "game.data").read_bytes()
    names = {
        "PAGE_JS": add("page.js", (root / "web" / "page.js").read_bytes()),
        "GAME_JS": add("game.js", (out / "game" / "game.js").read_bytes()),
        "GAME_WASM": add("game.wasm", wasm),
        "DATA_JS": add("data.js", (out / "data.js").read_bytes()),
        "GAME_DATA": add("game.data", data),
        "WASM_BYTES": str(len(wasm)),
        "DATA_BYTES": str(len(data)),
    }
    icon_files = {size: in_palette((icons / f"{size}x{size}" / "apps" / ICON).read_bytes())
                  for size in (16,) + ICON_SIZES}
    for size in ICON_SIZES:
        names[f"ICON_{size}"] = add(f"icon-{size}.png", icon_files[size])
    page = (root / "web" / "index.html").read_text(encoding="utf-8")
    title = page.split("<title>", 1)[1].split("</title>", 1)[0]
    manifest = {
        "name": title,
        "short_name": "ズモルゲーム",
        "lang": "ja",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": [{"src": names[f"ICON_{size}"], "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any"} for size in ICON_SIZES],
    }
    names["MANIFEST"] = add("manifest.webmanifest",
                            json.dumps(manifest, ensure_ascii=False, indent=1).encode("utf-8"))
    for key, value in names.items():
        page = page.replace(f"@{key}@", value)
    if re.search(r"@[A-Z0-9_]+@", page):
        sys.exit("dist.py: index.html names a file the build does not make")
    fixed = {"index.html": page.encode("utf-8"), "favicon.ico": favicon(icon_files[16], icon_files[32])}
    # The worker's version is the set of files it keeps: a new build of any file is a new version.
    kept = sorted(files)
    version = hashlib.sha256("\n".join(kept).encode()).hexdigest()[:12]
    worker = (root / "web" / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + kept))
    fixed["sw.js"] = worker.encode("utf-8")

    everything = {**files, **fixed}
    for name, content in everything.items():
        # A file named by its hash has the same bytes as before: so has its packed copy.
        old = dist / (name + ".gz")
        earlier = old.read_bytes() if HASHED.search(name) and old.is_file() and (dist / name).is_file() else None
        write_if_changed(dist / name, content)
        packed = packed_copy(content, earlier)
        if len(packed) < len(content) * 0.95:
            write_if_changed(dist / (name + ".gz"), packed)
        elif (dist / (name + ".gz")).exists():
            (dist / (name + ".gz")).unlink()
    wanted = set(everything) | {name + ".gz" for name in everything}
    for stale in dist.iterdir():
        if stale.is_file() and stale.name not in wanted:
            stale.unlink()

    def sent(name):
        packed = dist / (name + ".gz")
        return (packed if packed.exists() else dist / name).stat().st_size
    first_visit = ["index.html", "sw.js"] + kept
    raw = sum(len(everything[n]) for n in first_visit)
    packed = sum(sent(n) for n in first_visit)
    parts = ", ".join(f"{label} {sent(names[key]) // 1024} KiB" for label, key in
                      (("wasm", "GAME_WASM"), ("data", "GAME_DATA"), ("game.js", "GAME_JS")))
    print(f"Web build ready: {raw // 1024} KiB, {packed // 1024} KiB sent gzip-compressed "
          f"on a first visit ({parts})")


if __name__ == "__main__":
    main()
