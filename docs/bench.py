#!/usr/bin/env python3
"""make bench: the export of a large municipality measured against the cost of reading its data.

Builds once (cached in BUILD/bench/demo100) the demo workspace at --scale 100, then, in one
run and alternating, times the full export (--files all) of January, March and December for
the city hall and the read floor (sagres-export read-floor: SELECT COUNT(*) of every table
the export reads, through the same client library). Prints, per month, the medians of the
export time, the floor, their ratio, each item's time and the peak memory, and writes the
table between the bench markers of docs/performance.md.
"""
import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

MONTHS = ["01", "03", "12"]


def timed(cmd, env=None):
    """Runs cmd under /usr/bin/time -v: (wall seconds, cpu seconds, peak MB, stdout)."""
    start = time.monotonic()
    proc = subprocess.run(["/usr/bin/time", "-v"] + cmd, capture_output=True, text=True, env=env)
    wall = time.monotonic() - start
    stats = {}
    for line in proc.stderr.splitlines():
        if ":" in line:
            key, _, value = line.strip().rpartition(":")
            stats[key.strip()] = value.strip()
    if proc.returncode not in (0, 1):
        sys.stderr.write(proc.stderr)
        raise SystemExit("failed: " + " ".join(cmd))
    cpu = float(stats.get("User time (seconds)", 0)) + float(stats.get("System time (seconds)", 0))
    peak = int(stats.get("Maximum resident set size (kbytes)", 0)) / 1024
    return wall, cpu, peak, proc.stdout


def ensure_demo(exe, bench):
    demo = os.path.join(bench, "demo100")
    stamp = os.path.join(demo, ".complete")
    if os.path.exists(stamp):
        with open(stamp) as f:
            return demo, f.read().strip()
    shutil.rmtree(demo, ignore_errors=True)
    print("Building the demo at --scale 100 in", demo, "(once)...", flush=True)
    wall, cpu, peak, _ = timed([exe, "demo", demo, "--scale", "100"])
    note = "generated in %.0f s (cpu %.0f s, peak %.0f MB)" % (wall, cpu, peak)
    with open(stamp, "w") as f:
        f.write(note + "\n")
    return demo, note


def load():
    try:
        return "load average %.1f / %.1f / %.1f on %d cores" % (os.getloadavg() + (os.cpu_count(),))
    except OSError:
        return "load unknown"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--doc", default=os.path.join(os.path.dirname(__file__), "performance.md"))
    args = ap.parse_args()

    exe = os.path.abspath(os.path.join(args.build, "sagres-export"))
    bench = os.path.abspath(os.path.join(args.build, "bench"))
    os.makedirs(bench, exist_ok=True)
    demo, generated = ensure_demo(exe, bench)
    out = os.path.join(bench, "out")
    trace = os.path.join(bench, "trace-01.tsv")

    # Untimed: January once with the SQL trace (the tables the floor reads; January
    # exports every item) and with the January-only writes done, the cache warm.
    print("Warm-up: January with --trace-sql", flush=True)
    timed([exe, "--ini", demo, "run", "--month", "01", "--entity", "1", "--out", out + "-01", "--files", "all",
           "--json", "--trace-sql", trace])

    loads = [load()]
    samples = {m: {"export": [], "cpu": [], "floor": [], "floorcpu": [], "peak": [], "items": {}, "verif": []}
               for m in MONTHS}
    for r in range(args.runs):
        for m in MONTHS:
            wall, cpu, peak, stdout = timed([exe, "--ini", demo, "run", "--month", m, "--entity", "1", "--out",
                                             out + "-" + m, "--files", "all", "--json"])
            report = json.loads(stdout)
            fwall, fcpu, _, _ = timed([exe, "--ini", demo, "read-floor", "--trace", trace, "--json"])
            s = samples[m]
            s["export"].append(wall)
            s["cpu"].append(cpu)
            s["floor"].append(fwall)
            s["floorcpu"].append(fcpu)
            s["peak"].append(peak)
            s["verif"].append(report.get("verificationMs", -1) / 1000)
            for f in report["files"]:
                s["items"].setdefault(f["item"], []).append(f.get("durationMs", -1) / 1000)
            print("run %d month %s: export %.1f s (cpu %.1f s), floor %.1f s (cpu %.1f s), ratio %.2f, peak %.0f MB"
                  % (r + 1, m, wall, cpu, fwall, fcpu, wall / fwall, peak), flush=True)
        loads.append(load())

    med = statistics.median
    lines = []
    lines.append("Measured by `make bench` (%d run(s), medians) on %s, %s; demo %s." % (
        args.runs, platform.node() or "this machine", time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), generated))
    lines.append("Machine load while measuring: " + "; ".join(loads) + ".")
    lines.append("")
    lines.append("| Month | Export (s) | Floor (s) | Ratio | Export CPU (s) | Floor CPU (s) | CPU ratio | Verification (s) | Peak memory (MB) |")
    lines.append("|---|---|---|---|---|---|---|---|---|")
    for m in MONTHS:
        s = samples[m]
        lines.append("| %s | %.1f | %.1f | **%.2f** | %.1f | %.1f | %.2f | %.1f | %.0f |" % (
            m, med(s["export"]), med(s["floor"]), med(s["export"]) / med(s["floor"]), med(s["cpu"]),
            med(s["floorcpu"]), med(s["cpu"]) / med(s["floorcpu"]), med(s["verif"]), max(s["peak"])))
    lines.append("")
    lines.append("Time of each item (s, median):")
    lines.append("")
    items = sorted({i for m in MONTHS for i in samples[m]["items"]})
    lines.append("| Item | " + " | ".join(MONTHS) + " |")
    lines.append("|---|" + "---|" * len(MONTHS))
    for i in items:
        cells = []
        for m in MONTHS:
            v = samples[m]["items"].get(i)
            cells.append("%.2f" % med(v) if v else "")
        lines.append("| %d | %s |" % (i, " | ".join(cells)))
    table = "\n".join(lines)
    print()
    print(table)

    begin, end = "<!-- bench:begin -->", "<!-- bench:end -->"
    doc = open(args.doc).read() if os.path.exists(args.doc) else "# Performance\n\n%s\n%s\n" % (begin, end)
    if begin not in doc:
        doc += "\n%s\n%s\n" % (begin, end)
    head, _, rest = doc.partition(begin)
    _, _, tail = rest.partition(end)
    with open(args.doc, "w") as f:
        f.write(head + begin + "\n" + table + "\n" + end + tail)
    print("\nWritten to", args.doc)


if __name__ == "__main__":
    main()
