#!/usr/bin/env python3
"""Runs the test programs CTest lists and prints what each costs, longest first.

Usage: testtimes.py TESTS.json JOBS
TESTS.json is what `ctest --show-only=json-v1` prints. Each program runs under
its own environment and working folder, JOBS at once, and its processor time
(its children's included: the sweeps fork) is measured beside its wall time.
The processor time is what a machine with fewer cores pays; the wall time is
what this machine took with the others running beside it.
"""
import json
import os
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor


def run(test):
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    for entry in props.get("ENVIRONMENT", []):
        key, _, value = entry.partition("=")
        env[key] = value
    timeout = float(props.get("TIMEOUT", 900))
    start = time.monotonic()
    proc = subprocess.Popen(test["command"], cwd=props.get("WORKING_DIRECTORY"), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    timed_out = False
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() - start > timeout:
            # The whole group: a wrapper's X server and the program it runs
            # would otherwise outlive it and load the runs after it.
            os.killpg(proc.pid, signal.SIGKILL)
            pid, status, usage = os.wait4(proc.pid, 0)
            timed_out = True
            break
        time.sleep(0.05)
    proc.returncode = 0  # reaped here; keep Popen from waiting again
    wall = time.monotonic() - start
    cpu = usage.ru_utime + usage.ru_stime
    if timed_out:
        outcome = "timed out"
    else:
        code = os.waitstatus_to_exitcode(status)
        skip = props.get("SKIP_RETURN_CODE")
        if code == 0:
            outcome = "passed"
        elif skip is not None and code == int(skip):
            outcome = "skipped"
        else:
            outcome = f"failed ({code})"
    return test["name"], wall, cpu, outcome


def main():
    tests = json.load(open(sys.argv[1]))["tests"]
    jobs = int(sys.argv[2])
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        rows = list(pool.map(run, tests))
    elapsed = time.monotonic() - started
    rows.sort(key=lambda r: -r[2])
    total = sum(r[2] for r in rows)
    print(f"{'cpu s':>8} {'wall s':>8} {'share':>6}  test")
    for name, wall, cpu, outcome in rows:
        mark = "" if outcome == "passed" else f"  ({outcome})"
        print(f"{cpu:8.1f} {wall:8.1f} {100 * cpu / total if total else 0:5.1f}%  {name}{mark}")
    print(f"{total:8.1f} {elapsed:8.1f} 100.0%  {len(rows)} programs, {jobs} at once: "
          f"{total / 60:.1f} processor minutes ({total / 120:.1f} min on 2 cores at best)")
    return 0 if all(r[3] in ("passed", "skipped") for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
