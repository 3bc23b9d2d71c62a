#!/usr/bin/env python3
"""Start-up of the main window beside a plain Qt dialog of the same size.

Both run offscreen and end right after their first paint: zelvo with
--exit-after-paint (terms accepted, rates already stored), bench/startup/startup_floor
with a menu bar and about 70 widgets and nothing else. Runs alternate; the figures are
medians of wall time to exit and of peak resident memory.

Usage: bench/startup.py [build-dir] [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def run_once(command, env):
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command[0]} ended with {os.waitstatus_to_exitcode(status)}")
    return elapsed, usage.ru_maxrss  # seconds, KiB


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as home:
        config = os.path.join(home, "config")
        os.makedirs(os.path.join(config, "Brelix"))
        with open(os.path.join(config, "Brelix", "Zelvo 1.07b+.ini"), "w") as terms:
            terms.write("[General]\nKabul=1\n")
        workdir = os.path.join(home, "work")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=config,
                   XDG_RUNTIME_DIR=home)
        zelvo = [os.path.join(args.build, "app", "zelvo"), "--workdir", workdir, "--exit-after-paint"]
        floor = [os.path.join(args.build, "bench", "startup", "startup_floor")]
        subprocess.run([zelvo[0], "rates", "--workdir", workdir], capture_output=True, check=True)
        for command in (zelvo, floor):  # warm the file cache
            run_once(command, env)
        samples = {"zelvo": [], "floor": []}
        for _ in range(args.runs):
            samples["zelvo"].append(run_once(zelvo, env))
            samples["floor"].append(run_once(floor, env))

    med = {name: (statistics.median(t for t, _ in runs), statistics.median(m for _, m in runs))
           for name, runs in samples.items()}
    print(f"medians of {args.runs} runs, offscreen, to the first painted window")
    print(f"{'program':<16}{'ms':>9}{'peak MiB':>10}")
    for name in ("zelvo", "floor"):
        print(f"{name:<16}{med[name][0] * 1e3:>9.1f}{med[name][1] / 1024:>10.1f}")
    print(f"ratio zelvo/floor: time {med['zelvo'][0] / med['floor'][0]:.2f}, "
          f"memory {med['zelvo'][1] / med['floor'][1]:.2f}")


if __name__ == "__main__":
    main()
