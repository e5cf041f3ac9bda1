#!/usr/bin/env python3
"""case.py PROGRAM SAVETOOL CASE WORKDIR : one end-to-end case, a script and what its dumps must hold.

CASE names a pair, CASE.txt (the script, as --script reads it) and CASE.expect.json:

  {
    "what":  what the case shows, one line
    "args":  ["--seed", "7", "--now", "1798000000", ...],   the program's options besides the
             --headless, --data-dir, --script and --state the driver gives it
    "save":  {PATH: VALUE, ...},   optional: set in the save of a fresh data folder (which the
             program makes in 30 frames with the same --seed and --now) before the run
    "dumps": {"end.json": [[PATH, OP, VALUE, WHY], ...], ...},
    "log":   [[OP, TEXT], ...]                               optional: the run's output
  }

The run takes place in WORKDIR (@WORK@ in the script stands for it); its data folder is
WORKDIR/data and the state at the end of the run is end.json. A `state` line of the script writes
the other dumps. PATH is dotted ("save.document.level.3.star"); a number picks a list element
(negative from the end) or an object's key; WHY, optional, says what the check means and is
printed when it fails. OP is one of
  == !=           equal (any value), not equal
  < <= > >=       numbers; VALUE may be "DUMP:PATH", the value at PATH in another dump
  in              the value is one of the list VALUE
  has lacks       the list, text or object holds VALUE (as an element, part or key) or not
  startsWith endsWith   the list begins or ends with the list VALUE
  absent          PATH is not there (VALUE null or left out)
and for the log: has, lacks, once (exactly one occurrence). Every check is run and every
failure printed with the value found.
"""
import json
import os
import shutil
import subprocess
import sys

MISSING = object()


def at(doc, path):
    node = doc
    for part in path.split(".") if path else []:
        if isinstance(node, list):
            try:
                node = node[int(part)]
            except (ValueError, IndexError):
                return MISSING
        elif isinstance(node, dict) and part in node:
            node = node[part]
        else:
            return MISSING
    return node


def holds(op, found, want):
    if op == "absent":
        return found is MISSING
    if found is MISSING:
        return False
    if op == "==":
        return found == want
    if op == "!=":
        return found != want
    if op in ("<", "<=", ">", ">="):
        if not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in (found, want)):
            return False
        return {"<": found < want, "<=": found <= want, ">": found > want, ">=": found >= want}[op]
    if op == "in":
        return found in want
    if op in ("has", "lacks"):
        inside = want in found if isinstance(found, (list, str, dict)) else False
        return inside if op == "has" else not inside
    if op in ("startsWith", "endsWith"):
        if not isinstance(found, list) or not isinstance(want, list) or len(want) > len(found):
            return False
        part = found[: len(want)] if op == "startsWith" else found[len(found) - len(want):]
        return part == want
    raise SystemExit("unknown check '%s'" % op)


def run(cmd, log, cwd):
    with open(log, "w") as out:
        return subprocess.run(cmd, stdout=out, stderr=subprocess.STDOUT, cwd=cwd).returncode


def put(doc, path, value):
    *parents, last = path.split(".")
    for part in parents:
        if not isinstance(doc.get(part), dict):
            doc[part] = {}
        doc = doc[part]
    doc[last] = value


def main():
    game, savetool, case, work = sys.argv[1:5]
    name = os.path.basename(case)
    with open(case + ".expect.json") as f:
        expect = json.load(f)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    data = os.path.join(work, "data")
    args = expect.get("args", [])

    if "save" in expect:
        # A fresh player first, then the save edited as the case needs it.
        seed = [a for i, a in enumerate(args) if i and args[i - 1] in ("--seed", "--now")]
        fresh = [game, "--headless", "--frames", "30", "--data-dir", data]
        if len(seed) == 2:
            fresh += ["--seed", seed[0], "--now", seed[1]]
        if run(fresh, os.path.join(work, "fresh.log"), work) != 0:
            raise SystemExit(name + ": the fresh start failed")
        doc = json.loads(subprocess.run([savetool, "show", data], check=True, capture_output=True, text=True).stdout)
        for path, value in expect["save"].items():
            put(doc, path, value)
        subprocess.run([savetool, "put", data], input=json.dumps(doc), check=True, text=True)

    with open(case + ".txt") as f:
        script = f.read().replace("@WORK@", work)
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write(script)
    log = os.path.join(work, "run.log")
    cmd = [game, "--headless", "--data-dir", data, "--script", os.path.join(work, "script.txt"),
           "--state", os.path.join(work, "end.json")] + args
    code = run(cmd, log, work)
    if code != 0:
        with open(log) as f:
            print("".join(f.readlines()[-5:]))
        raise SystemExit("%s: the run ended with %d" % (name, code))

    dumps = {}

    def dump(file):
        if file not in dumps:
            try:
                with open(os.path.join(work, file)) as f:
                    dumps[file] = json.load(f)
            except (OSError, ValueError) as e:
                dumps[file] = MISSING
                fails.append("%s: cannot be read (%s)" % (file, e))
        return dumps[file]

    fails = []
    for file, checks in expect.get("dumps", {}).items():
        doc = dump(file)
        if doc is MISSING:
            continue
        for check in checks:
            path, op, want, why = (check + [None, None])[:4]
            if isinstance(want, str) and ":" in want and op in ("<", "<=", ">", ">="):
                other, other_path = want.split(":", 1)
                ref = dump(other)
                want = MISSING if ref is MISSING else at(ref, other_path)
            found = at(doc, path)
            if not holds(op, found, want):
                shown = "missing" if found is MISSING else json.dumps(found)
                fails.append("%s: %s %s %s, found %s%s" % (file, path, op, "?" if want is MISSING else json.dumps(want),
                                                         shown, " (%s)" % why if why else ""))
    with open(log) as f:
        output = f.read()
    for op, text in expect.get("log", []):
        n = output.count(text)
        if not {"has": n >= 1, "lacks": n == 0, "once": n == 1}[op]:
            fails.append("log: %s %r, found %d times" % (op, text, n))

    if fails:
        print("\n".join(fails))
        raise SystemExit("%s: %d check(s) failed" % (name, len(fails)))
    print(name + ": ok")


if __name__ == "__main__":
    main()
