#!/usr/bin/env python3
"""Prints the folder include graph and checks that it runs one way.

    tools/layers.py [ROOT]          the graph: folders, arrows (with how many include lines), cycles
    tools/layers.py --check [ROOT]  exits 1 when a cycle, an arrow up the layer order, a rules
                                    file including the engine beyond base and math, or a game
                                    file storing the save other than through SaveChanges is found

A node is a second-level folder of engine/, game/, host/ and tools/ (game/level, engine/nodes).
"""
import os
import re
import sys

TREES = ("engine", "game", "host", "tools")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

# The layers inside game/, lowest first: a folder may include only folders of a lower layer, so
# the folders of one layer never include each other. The screens are one layer: they open each
# other's dialogs and tours through ui's opener, whose builders app registers, and the level page
# is composed of the board's view beneath them.
GAME_LAYERS = [
    ["core"],
    ["bridge", "data"],
    ["rules"],
    ["ui"],
    ["board"],
    ["guide", "shop", "daily", "level", "map"],
    ["app"],
]
# The engine folders the rules may use.
RULES_ENGINE = {"engine/base", "engine/math"}
# Between trees: engine knows nothing of the rest; game knows the engine; host and tools know both.
TREE_RANK = {"engine": 0, "game": 1, "host": 2, "tools": 2}


def node_of(path):
    parts = path.split("/")
    if len(parts) < 3 or parts[0] not in TREES:
        return None
    return parts[0] + "/" + parts[1]


def scan(root):
    edges = {}   # (from, to) -> number of include lines
    nodes = set()
    files = {}   # node -> [(file, included path)]
    for tree in TREES:
        for dirpath, _dirs, names in os.walk(os.path.join(root, tree)):
            for name in names:
                if not name.endswith((".h", ".cpp", ".hpp", ".cc")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                src = node_of(rel)
                if src is None:
                    continue
                nodes.add(src)
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for inc in INCLUDE.findall(text):
                    target = inc
                    if not os.path.exists(os.path.join(root, inc)):
                        # a path relative to the including file
                        local = os.path.normpath(os.path.join(os.path.dirname(rel), inc))
                        if os.path.exists(os.path.join(root, local)):
                            target = local.replace(os.sep, "/")
                    dst = node_of(target)
                    if dst is None or dst == src:
                        continue
                    nodes.add(dst)
                    edges[(src, dst)] = edges.get((src, dst), 0) + 1
                    files.setdefault(src, []).append((rel, target))
    return nodes, edges, files


def cycles(nodes, edges):
    """The strongly connected components with more than one folder (Tarjan)."""
    succ = {n: [] for n in nodes}
    for a, b in edges:
        succ[a].append(b)
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(succ[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return sorted(out)


def game_rank(node):
    name = node.split("/", 1)[1]
    for i, layer in enumerate(GAME_LAYERS):
        if name in layer:
            return i
    return None


# The one place outside the documents that stores the save: every change is a rule's SaveChange.
SAVE_STORE = re.compile(r"\b(storeSave|saveDataToDisk)\s*\(")
SAVE_APPLIER = "game/ui/SaveChanges.cpp"


def save_writers(root):
    found = []
    for base, _, names in os.walk(os.path.join(root, "game")):
        for name in sorted(names):
            path = os.path.join(base, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if not name.endswith((".cpp", ".h")) or rel.startswith("game/data/") or rel == SAVE_APPLIER:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if SAVE_STORE.search(line.split("//", 1)[0]):
                        found.append(f"{rel}:{number}")
    return found


def problems(nodes, edges, files, root=None):
    bad = []
    for comp in cycles(nodes, edges):
        bad.append("cycle: " + " ".join(comp))
    for (a, b), n in sorted(edges.items()):
        ta, tb = a.split("/")[0], b.split("/")[0]
        if TREE_RANK[tb] > TREE_RANK[ta]:
            bad.append(f"up between trees: {a} -> {b} ({n})")
        if ta == "game" and tb == "game":
            ra, rb = game_rank(a), game_rank(b)
            if ra is None or rb is None:
                bad.append(f"folder outside the layer list: {a if ra is None else b}")
            elif rb >= ra:
                bad.append(f"not down the layers: {a} -> {b} ({n})")
    for rel, target in files.get("game/rules", []):
        if target.startswith("engine/") and node_of(target) not in RULES_ENGINE:
            bad.append(f"rules use more of the engine than base and math: {rel} includes {target}")
    for name in {n.split("/", 1)[1] for n in nodes if n.startswith("game/")}:
        if game_rank("game/" + name) is None:
            bad.append(f"folder outside the layer list: game/{name}")
    if root:
        for where in save_writers(root):
            bad.append(f"the save stored without a rule's SaveChange: {where}")
    return sorted(set(bad))


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    nodes, edges, files = scan(root)
    if check:
        bad = problems(nodes, edges, files, root)
        for line in bad:
            print(line)
        if bad:
            return 1
        print(f"ok: {len(nodes)} folders, {len(edges)} arrows, no cycle, every arrow down the layers")
        return 0
    print(f"folders ({len(nodes)}):")
    for n in sorted(nodes):
        print("  " + n)
    print(f"arrows ({len(edges)}), include lines in brackets:")
    for (a, b), n in sorted(edges.items()):
        print(f"  {a} -> {b} ({n})")
    comps = cycles(nodes, edges)
    both = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    print(f"cycles ({len(comps)}):")
    for comp in comps:
        print("  " + " ".join(comp))
    print(f"pairs including each other ({len(both)}):")
    for a, b in both:
        print(f"  {a} <-> {b}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
