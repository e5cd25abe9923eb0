#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets: a few sound files and a few broken ones.
Run from the repository root; the corpora are checked in, so this is only needed to change them."""
import os

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    folder = os.path.join(root, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


def record(name=b"Seed", max_x=3, max_y=2, grid=None):
    head = b"QN2C:" + bytes([0, 1, max_x, max_y]) + name + b"\xff"
    head += bytes([1, 1, 2, 2, 3, 1, 2, 1]) + bytes([0, 0, 1] * 2 + [9, 9, 9] + [1, 2, 8] * 6)
    if grid is None:
        grid = [0xFF, 0xFE, 2, 5, 0, 6, 7, 2, 0xFE, 2, 3]
    return head + bytes(grid) + b"\x00"


with open(os.path.join(os.path.dirname(root), "..", "tests", "fixtures", "default_record.bin"), "rb") as f:
    default = f.read()

# cave records
write("fuzz_cave_record", "default", default)
write("fuzz_cave_record", "small", record())
write("fuzz_cave_record", "one_cell", record(b"", 0, 0, [0xFF, 0]))
write("fuzz_cave_record", "surplus", record(b"wrap", 0, 3, [0xFF, 0xFE, 7, 200, 0xFE, 6, 100]))
write("fuzz_cave_record", "bad_magic", b"QN2X:" + record()[5:])
write("fuzz_cave_record", "short_header", record()[:30])
write("fuzz_cave_record", "long_name", record(b"n" * 60))

# cave sets
def cave_set(records, count=None):
    out = b"QNCS" + bytes([len(records) if count is None else count])
    for r in records:
        out += bytes([len(r) & 0xFF, len(r) >> 8]) + r
    return out

write("fuzz_cave_set", "two", cave_set([record(), record(b"Second", 5, 5)]))
write("fuzz_cave_set", "default", cave_set([default]))
write("fuzz_cave_set", "cut", cave_set([record(), record()])[:-4])
write("fuzz_cave_set", "none", b"QNCS\x00")
write("fuzz_cave_set", "too_many", cave_set([record()], 255))
write("fuzz_cave_set", "trailing", cave_set([record()]) + b"extra")

# version-1 caves
def v1(head=b"1B", name=b"Old", rows=36, cols=38, grid=b""):
    return head + bytes([37]) + name + b"\r\n" + bytes([rows, cols]) + b"120010020030007008" + \
        bytes([33, 33, 36, 34, 34, 33, 35, 34]) + b"\n" + grid

write("fuzz_version1", "plain", v1(grid=bytes([254, 34, 37, 38, 39, 46, 54, 255, 0])))
write("fuzz_version1", "wide", v1(cols=32, rows=33, grid=bytes([254, 33, 250] * 3)))
write("fuzz_version1", "no_grid", v1())
write("fuzz_version1", "cut_name", b"0A%Broken name")
write("fuzz_version1", "wrong_head", v1(head=b"2A"))

# cavetool's commands: cave files of each kind for validate, check, diff and fairness
import json
slips = record(b"Slips", 3, 2, [0xFF, 22, 22, 20, 35, 6, 2, 0xFE, 21, 6])
for target in ("validate", "check", "diff", "fairness"):
    target = "fuzz_cavetool_" + target
    write(target, "two", cave_set([record(), record(b"Second", 5, 5)]))
    write(target, "default", default)
    write(target, "plain", v1(grid=bytes([254, 34, 37, 38, 39, 46, 54, 255, 0])))
    # player and exit tiles doubled, a wall without its switch, a cave twice and one renamed
    write(target, "slips", cave_set([slips, record(), slips, record(b"Renamed")]))
write("fuzz_cavetool_validate", "cut", cave_set([record(), record()])[:-4])
write("fuzz_cavetool_validate", "bad_magic", b"QN2X:" + record()[5:])

# the JSON that build reads
small = {"Name": "Seed", "MaxX": 3, "MaxY": 2, "CounterMode": 0, "CaveKind": 1,
         "P1StartX": 1, "P1StartY": 1, "P1EndX": 2, "P1EndY": 2,
         "P2StartX": 3, "P2StartY": 1, "P2EndX": 2, "P2EndY": 1,
         "P1ReqDias": 1, "P2ReqDias": 1, "CaveTime": 999, "GrowTime": 128, "Stoning": 128,
         "Delayer": 128, "ScorePerGem": 128, "LavaGrow": 128, "LavaEnd": 128,
         "Cells": [[2, 2, 2, 2], [2, 0, 6, 7], [2, 2, 2, 2]]}
write("fuzz_cavetool_json", "small.json", json.dumps({"caves": [small]}).encode())
write("fuzz_cavetool_json", "bad.json", b'{"caves": [{"Name": "x", "MaxX": 300}]}')
# numbers beyond a double, which once ended cavetool build with an uncaught exception
write("fuzz_cavetool_json", "overflow.json", b'{"caves":[{"Name":"x","MaxX":1e3333}]}')
write("fuzz_cavetool_json", "overflow_negative.json", b'{"caves":[{"Name":"x","MaxX":-1e400}]}')

# the options of fairness and fill, one a line: fairness --mirror and --block, then fill's
# --cave, --base, --seed, --rect, --mirror and its --tile values
def options(*lines):
    return "\n".join(lines).encode()

write("fuzz_cavetool_options", "block_codes", options("point", "2,3,7"))
write("fuzz_cavetool_options", "block_codes_spaced", options("left-right", " 6, 006,255"))
write("fuzz_cavetool_options", "fill", options("top-bottom", "", "0", "2", "4294967295", "1,1,3,2",
                                                 "point", "6:250", "7:100", "0:500"))
write("fuzz_cavetool_options", "fill_plain", options("off", "256", "1", "0", "17"))
write("fuzz_cavetool_options", "fill_wrong", options("", ",", "-1", "46", "4294967296",
                                                       "1,2,3", "sideways", "6"))
