#!/usr/bin/env python3
"""Packs the web assets for the page: packs.py --assets DIR --start LIST --session LIST
--font SRC=DST --wasm FILE --out SITE [--dense DIR]

Three packs, each the files' bytes one after another, and packs.json naming every file's place:
  start  what the logo and the title use (LIST of the first screens' run) and the labels' font:
         the page loads it before the game starts;
  play   what the rest of a first session uses (check-in, map, level 1 and its result): loaded
         right after the first frame;
  rest   everything else, loaded after that;
  dense  the dense set (DIR/hd/..., the pictures at twice the design size), fetched only by screens
         that draw above design size, after the others; no page waits for it.
Names in the lists that are not in DIR (the music, fetched on its own) are left out. packs.json
also gives the size of the game's code, so the loading bar can count all it waits for."""
import argparse
import json
import os
import sys


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def files_of(folder):
    found = []
    for root, _, names in os.walk(folder):
        for n in names:
            found.append(os.path.relpath(os.path.join(root, n), folder).replace(os.sep, "/"))
    return sorted(set(found))


def main():
    p = argparse.ArgumentParser()
    for name in ("--assets", "--start", "--session", "--font", "--wasm", "--out"):
        p.add_argument(name, required=True)
    p.add_argument("--dense")
    a = p.parse_args()

    everything = files_of(a.assets)
    present = set(everything)
    start = [n for n in read_list(a.start) if n in present]
    taken = set(start)
    play = [n for n in read_list(a.session) if n in present and n not in taken]
    taken.update(play)
    rest = [n for n in everything if n not in taken]

    font_src, font_dst = a.font.split("=", 1)
    packs = [
        ("start", [(os.path.join(a.assets, n), "/assets/" + n) for n in start] + [(font_src, font_dst)]),
        ("play", [(os.path.join(a.assets, n), "/assets/" + n) for n in play]),
        ("rest", [(os.path.join(a.assets, n), "/assets/" + n) for n in rest]),
    ]
    # Empty without a dense set (the asset tool's --no-dense): the page then fetches nothing.
    dense = files_of(a.dense) if a.dense and os.path.isdir(a.dense) else []
    packs.append(("dense", [(os.path.join(a.dense, n), "/assets/" + n) for n in dense]))
    index = {"wasmBytes": os.path.getsize(a.wasm), "packs": []}
    for name, files in packs:
        entries = []
        at = 0
        path = os.path.join(a.out, name + ".data")
        with open(path + ".tmp", "wb") as out:
            for src, dst in files:
                with open(src, "rb") as f:
                    data = f.read()
                out.write(data)
                entries.append([dst, at, at + len(data)])
                at += len(data)
        os.replace(path + ".tmp", path)
        index["packs"].append({"name": name, "file": name + ".data", "bytes": at, "files": entries})
        print(f"packs: {name:5} {len(files):4} files {at:9} bytes")
    with open(os.path.join(a.out, "packs.json.tmp"), "w", encoding="utf-8") as f:
        json.dump(index, f, separators=(",", ":"))
    os.replace(os.path.join(a.out, "packs.json.tmp"), os.path.join(a.out, "packs.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
