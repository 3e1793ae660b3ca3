#!/usr/bin/env python3
"""What the game as played reaches: reads the gcov counters a coverage build
left after the end-to-end runs (`make reach`) and prints, per folder and per
file, the share of functions that ran, every function that never did, and
every component class that never ran beyond its registration.

A function or class may be accepted as never run, with its reason, in
scripts/reach-exceptions.txt (one a line: `file-or-class  function-or-*  reason`;
the function by its name or as Class::name, one overload as `name(first-argument-type`,
the lambdas written in a function as `name{lambda}`). Accepted ones are listed apart and
count as reached in the shares; each share says how many of its functions ran
and how many are accepted.

An exception must stay true: a function accepted as never run that did run,
or a class accepted whole that ran beyond its registration, is named and fails
the run, so that a stale reason cannot hide what the game now reaches.

Exit 0 when the shares were read (the goal is a figure to read, not a gate);
1 when there were no counters to read; 2 when an accepted function or class ran.
"""
import argparse
import json
import os
import re
import subprocess
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# The game's own folders the figure is about, bottom to top.
FOLDERS = ["platform", "zksdk", "game", "bridge", "player", "enemies", "screens", "modes"]
GOAL_FOLDERS = ["zksdk", "game", "bridge", "player", "enemies", "screens", "modes"]
GOAL = 85.0
# What a component runs for being registered, not for being used.
REGISTRATION = {"bind", "staticClass", "classInfo"}
GENERATED = {"staticClass", "classInfo"}
REGISTER = re.compile(r"ZK_REGISTER_COMPONENT\((\w+)\)")


def read_exceptions(path):
    rules = []
    if not os.path.exists(path):
        return rules
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 2)
            if len(parts) < 3:
                sys.exit(f"{path}:{number}: expected `where what reason`, got: {line}")
            rules.append((parts[0], parts[1], parts[2]))
    return rules


def accepted(rules, file, cls, function):
    for where, what, reason in rules:
        if where not in (file, cls):
            continue
        owner, method = simple_name(function)
        if what in ("*", function, method, owner + "::" + method) or names_one(what, owner, function):
            return reason
    return None


def names_one(what, owner, function):
    """A rule for one overload or for the lambdas of a function, where the name alone would also
    cover code that runs: `name(first-argument-type` (the overload whose arguments begin so) or
    `name{lambda}` (the lambdas written in it, not the function itself)."""
    plain = function.replace("std::__cxx11::", "std::").replace("(anonymous namespace)::", "")
    if what.endswith("{lambda}"):
        at = plain.find(owner + "::" + what[: -len("{lambda}")] + "(")
        return at >= 0 and "{lambda(" in plain[at:]
    if "(" in what:
        return plain.startswith(owner + "::" + what)
    return False


def gcov_report(build, report=None):
    if report:  # gcovr's JSON written before (a fixture, or a second look at one run)
        with open(report, encoding="utf-8") as f:
            return json.load(f)
    out = os.path.join(build, "reach.json")
    filters = [f"--filter={re.escape(ROOT + '/' + d + '/')}" for d in FOLDERS]
    cmd = ["gcovr", "--root", ROOT, *filters, "--json", out, "--gcov-ignore-parse-errors", build]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def simple_name(demangled):
    """`ns::Class::method(args) const` -> (`Class`, `method`). A lambda counts
    under the function or table it is written in, a function of an anonymous
    namespace under its own name; return types and template arguments go."""
    name = demangled.replace("(anonymous namespace)::", "")
    parts, part, depth = [], "", 0
    i = 0
    while i < len(name):
        ch = name[i]
        if ch in "<({[":
            if ch == "(" and depth == 0:
                break
            depth += 1
        elif ch in ">)}]":
            depth -= 1
        elif ch == ":" and depth == 0 and name.startswith("::", i):
            parts.append(part)
            part = ""
            i += 2
            continue
        if depth == 0 and ch == " ":
            part = ""  # a return type before the name
        else:
            part += ch
        i += 1
    parts.append(part)
    parts = [re.sub(r"<.*>", "", p) for p in parts]
    for k, p in enumerate(parts):
        if p.startswith("{lambda"):
            parts = parts[:k]
            break
    parts = [p for p in parts if p]
    if len(parts) >= 2:
        return parts[-2], parts[-1]
    return "", parts[-1] if parts else demangled


def registered_classes():
    found = {}
    for d in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, d)):
            for name in files:
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for cls in REGISTER.findall(f.read()):
                        found[cls] = os.path.relpath(path, ROOT)
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build-reach")
    ap.add_argument("--exceptions", default=os.path.join(HERE, "reach-exceptions.txt"))
    ap.add_argument("--unreached", type=int, default=400, help="never-run functions listed at most")
    ap.add_argument("--report", help="read this gcovr JSON report instead of running gcovr on --build")
    args = ap.parse_args()

    rules = read_exceptions(args.exceptions)
    report = gcov_report(args.build, args.report)
    # Per folder and file: functions reached (run or accepted), of them accepted, and all.
    per_folder = defaultdict(lambda: [0, 0, 0])
    per_file = {}
    never = []
    excused = []
    ran_excused = []  # accepted as never run, yet run
    ran_by_class = defaultdict(bool)
    for entry in report.get("files", []):
        file = entry["file"]
        folder = file.split("/", 1)[0]
        if folder not in FOLDERS:
            continue
        seen = set()
        total = ran = excused_here = 0
        for fn in entry.get("functions", []):
            name = fn.get("demangled_name") or fn.get("name", "")
            key = (name, fn.get("lineno"))
            if key in seen:
                continue
            seen.add(key)
            cls, method = simple_name(name)
            # A static's reset runs between games of one process (the tests'
            # own set-up), which no end-to-end run does: not counted.
            if cls.startswith("ZkProcessState_"):
                continue
            count = fn.get("execution_count", 0)
            # The class table's accessors come from the ZK_COMPONENT macro, not from the
            # game's own code, so they are not counted as functions. The instance's
            # accessor, though, runs only on a live instance (a lookup or a message
            # dispatched to it): a class whose behaviour all lives in its base (the
            # table-driven ones) shows by it that it acted in a run.
            if method in GENERATED:
                if count and method == "classInfo":
                    ran_by_class[cls] = True
                continue
            if count and method not in REGISTRATION:
                ran_by_class[cls] = True
            total += 1
            reason = accepted(rules, file, cls, name)
            if count:
                ran += 1
                if reason and method not in REGISTRATION:
                    ran_excused.append((file, fn.get("lineno", 0), name, reason))
                continue
            if reason:
                ran += 1
                excused_here += 1
                excused.append((file, name, reason))
            else:
                never.append((file, fn.get("lineno", 0), name))
        if total:
            per_file[file] = (ran, total)
            per_folder[folder][0] += ran
            per_folder[folder][1] += excused_here
            per_folder[folder][2] += total
    if not per_file:
        print(f"reach: no coverage counters under {args.build} (run `make reach`)", file=sys.stderr)
        return 1

    def line(label, reached, excused_count, total):
        return (f"  {label:10} {100.0 * reached / total:5.1f}%  ({reached} of {total}: "
                f"{reached - excused_count} run, {excused_count} accepted)")

    print("Functions reached by the end-to-end tests (run, or accepted as never run), per folder:")
    goal = [0, 0, 0]
    for d in FOLDERS:
        reached, excused_count, total = per_folder.get(d, (0, 0, 0))
        if not total:
            continue
        if d in GOAL_FOLDERS:
            goal = [goal[0] + reached, goal[1] + excused_count, goal[2] + total]
        print(line(d + "/", reached, excused_count, total))
    if goal[2]:
        print(line("together", *goal))
    print(f"  goal {GOAL:.0f}% together, of {', '.join(f + '/' for f in GOAL_FOLDERS)}")

    print("\nPer file (lowest first):")
    for file, (ran, total) in sorted(per_file.items(), key=lambda kv: (kv[1][0] / kv[1][1], kv[0])):
        if ran < total:
            print(f"  {100.0 * ran / total:5.1f}%  {ran:3}/{total:<3} {file}")

    classes = registered_classes()
    unplaced = sorted(c for c in classes if not ran_by_class.get(c)
                      and not accepted(rules, classes[c], c, c + "::*"))
    # A class accepted whole whose functions are all its registration: that it ran
    # shows by its instance's accessor alone (the table-driven classes).
    for c in sorted(classes):
        reason = accepted(rules, classes[c], c, c + "::*")
        if reason and ran_by_class.get(c) and not any(simple_name(n)[0] == c for _, _, n, _ in ran_excused):
            ran_excused.append((classes[c], 0, c + " (ran beyond its registration)", reason))
    print(f"\nComponent classes that never ran beyond their registration ({len(unplaced)}):")
    for c in unplaced:
        print(f"  {c:28} {classes[c]}")

    print(f"\nFunctions never run ({len(never)}; the first {min(len(never), args.unreached)}):")
    for file, line, name in sorted(never)[: args.unreached]:
        print(f"  {file}:{line}  {name}")
    if excused:
        print(f"\nAccepted as never run ({len(excused)}), with their reasons:")
        for file, name, reason in sorted(excused):
            print(f"  {file}  {name}: {reason}")
    if ran_excused:
        print(f"\nAccepted as never run, yet run ({len(ran_excused)}): correct their exceptions", file=sys.stderr)
        for file, line, name, reason in sorted(ran_excused):
            where = f"{file}:{line}" if line else file
            print(f"  {where}  {name}: {reason}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
