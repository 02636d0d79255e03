#!/usr/bin/env python3
"""Runs every benchmark program of a build folder, one benchmark at a time.

Each benchmark runs with its baseline (the benchmark of the same name with "_Baseline" appended,
which its ratio is taken against) in a process of its own, with an empty game folder of its own
as SKIRMADA_HOME, so that no benchmark sees what another left behind and none writes into the
user's game folder. The output of each run goes to the console as it comes; at the end one table
lists every ratio (a benchmark's "ratio" counter, else its time over its baseline's) and the
benchmarks that failed are named. The exit status is 1 when any failed.

usage: run_all.py BUILD_BENCH_DIR [benchmark arguments...]
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def family(name):
    """The benchmark a run name belongs to: its first segment without "_Baseline"."""
    head = name.split("/", 1)[0]
    return head[: -len("_Baseline")] if head.endswith("_Baseline") else head


def baseline_of(name):
    """The names a benchmark's baseline may carry."""
    head, sep, rest = name.partition("/")
    return [name + "_Baseline", head + "_Baseline" + sep + rest]


def run_family(program, fam, args):
    """Runs one family in a fresh game folder; returns (ok, runs, note)."""
    home = tempfile.mkdtemp(prefix="skirmada-bench-home-")
    out = tempfile.NamedTemporaryFile(prefix="skirmada-bench-", suffix=".json", delete=False)
    out.close()
    env = dict(os.environ, SKIRMADA_HOME=home)
    pattern = "^(%s|%s_Baseline)(/|$)" % (re.escape(fam), re.escape(fam))
    cmd = [program, "--benchmark_filter=" + pattern, "--benchmark_out=" + out.name,
           "--benchmark_out_format=json"] + args
    try:
        code = subprocess.call(cmd, env=env)
        runs = []
        try:
            with open(out.name) as f:
                runs = json.load(f).get("benchmarks", [])
        except (OSError, ValueError):
            pass
        errors = [r["name"] for r in runs if r.get("error_occurred")]
        if code != 0:
            return False, runs, "exit status %d" % code if code > 0 else "signal %d" % -code
        if errors:
            return False, runs, "error in " + ", ".join(errors)
        if not runs:
            return False, runs, "no result"
        return True, runs, ""
    finally:
        shutil.rmtree(home, ignore_errors=True)
        os.unlink(out.name)


def ratios(runs):
    """(name, ratio, what) for each run that has a ratio."""
    by_name = {r.get("run_name", r["name"]): r for r in runs
               if r.get("run_type", "iteration") == "iteration"}
    rows = []
    for name, r in by_name.items():
        if name.split("/", 1)[0].endswith("_Baseline"):
            continue
        counters = [k for k in r if k == "ratio" or k.startswith("ratio_")]
        if counters:
            for k in sorted(counters):
                rows.append((name, float(r[k]), "counter " + k))
            continue
        for b in baseline_of(name):
            base = by_name.get(b)
            if base and base.get("cpu_time", 0) > 0:
                rows.append((name, r["cpu_time"] / base["cpu_time"], "cpu time over " + b))
                break
    return rows


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder, args = sys.argv[1], sys.argv[2:]
    user_filter = [a for a in args if a.startswith("--benchmark_filter=")]
    args = [a for a in args if not a.startswith("--benchmark_filter=")]
    programs = sorted(os.path.join(folder, p) for p in os.listdir(folder)
                      if p.startswith("bench_") and os.access(os.path.join(folder, p), os.X_OK)
                      and os.path.isfile(os.path.join(folder, p)))
    table, failed = [], []
    for program in programs:
        short = os.path.basename(program)
        home = tempfile.mkdtemp(prefix="skirmada-bench-home-")
        try:
            listing = subprocess.run([program, "--benchmark_list_tests"] + user_filter,
                                     env=dict(os.environ, SKIRMADA_HOME=home),
                                     capture_output=True, text=True)
        finally:
            shutil.rmtree(home, ignore_errors=True)
        if listing.returncode != 0:
            failed.append((short, "listing failed: " + listing.stderr.strip()[-200:]))
            continue
        families = []
        for line in listing.stdout.split():
            fam = family(line)
            if fam not in families:
                families.append(fam)
        for fam in families:
            print("=== %s %s" % (short, fam), flush=True)
            ok, runs, note = run_family(program, fam, args)
            table += [(short, n, v, w) for n, v, w in ratios(runs)]
            if not ok:
                failed.append((short + " " + fam, note))
    print()
    print("Ratios (the game's time over its plain baseline's, measured in the same run)")
    width = max([len(n) for _, n, _, _ in table] + [10])
    for program, name, value, what in table:
        print("%-*s %10.2fx  %s (%s)" % (width, name, value, program, what))
    if failed:
        print()
        print("FAILED:")
        for name, note in failed:
            print("  %s: %s" % (name, note))
        return 1
    print()
    print("All benchmarks ran to the end.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
