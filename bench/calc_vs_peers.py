#!/usr/bin/env python3
"""Whole-process cost of `zelvo calc` beside `bc -l` and Python's decimal module.

Every program runs as a user would run it on a file: standard input is the file,
standard output /dev/null (no pipe read back by Python, which would add its own cost).
The runs alternate between the programs, round by round, and each ratio is the median
of the per-round ratios, so a machine busy with other work slows both sides of a ratio
alike. Times are the children's CPU time (user + system, from wait4) and wall time.

Each of the 10,000 lines has the shape A*R/S repeated four times, joined with "+" and
"-" (A with two decimals, R and S seven-digit numbers), evaluated strictly from left to
right. zelvo reads them as TRL amounts on standard input; the peers get the same
calculation in parenthesised left-to-right form, with division truncated to 17 fraction
digits as zelvo's. The three must agree on every value.

Usage: bench/calc_vs_peers.py [path/to/zelvo] [--lines N] [--runs N]   (a Release build)
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from decimal import ROUND_DOWN, Context, Decimal
from fractions import Fraction

PYTHON_PEER = r'''
import sys
from decimal import ROUND_DOWN, Context, Decimal
ctx = Context(prec=200, rounding=ROUND_DOWN)
step = Decimal(1).scaleb(-17)
def evaluate(text):
    acc = None
    op = None
    number = ""
    for ch in text + ")":
        if ch.isdigit() or ch == ".":
            number += ch
            continue
        if number:
            value = Decimal(number)
            number = ""
            if acc is None:
                acc = value
            elif op == "+":
                acc = ctx.add(acc, value)
            elif op == "-":
                acc = ctx.subtract(acc, value)
            elif op == "*":
                acc = ctx.multiply(acc, value)
            else:
                acc = ctx.divide(acc, value).quantize(step, rounding=ROUND_DOWN)
        if ch in "+-*/":
            op = ch
    return acc
out = sys.stdout
for line in sys.stdin:
    out.write(str(evaluate(line.strip())) + "\n")
'''


def make_lines(count, stream=1254):
    rng = random.Random(stream)
    lines = []
    while len(lines) < count:
        terms = []
        for _ in range(4):
            a = f"{rng.randint(100, 9999) // 100}.{rng.randint(0, 99):02d}"
            r = str(rng.randint(5_000_000, 9_999_999))
            s = str(rng.randint(1_000_000, 4_999_999))
            terms.append((a, r, s))
        ops = [rng.choice("+-") for _ in range(3)]
        # Keep every running value positive, with exact arithmetic.
        value, ok = None, True
        for i, (a, r, s) in enumerate(terms):
            if i == 0:
                value = Fraction(a)
            elif ops[i - 1] == "+":
                value += Fraction(a)
            else:
                value -= Fraction(a)
            ok = ok and value > 0
            value = value * int(r) / int(s)
        if ok:
            lines.append((terms, ops))
    return lines


def zelvo_form(terms, ops):
    text = ""
    for i, (a, r, s) in enumerate(terms):
        if i:
            text += ops[i - 1]
        text += f"{a}TRL*{r}TRL/{s}TRL"
    return text + "="


def parenthesised_form(terms, ops):
    text = ""
    for i, (a, r, s) in enumerate(terms):
        text = a if i == 0 else f"({text}{ops[i - 1]}{a})"
        text = f"(({text}*{r})/{s})"
    return text


def canonical(value):
    value = value.replace(",", "").replace("TRL", "").strip()
    if "." in value:
        value = value.rstrip("0").rstrip(".")
    return value or "0"


def run_on_file(command, input_path, output=subprocess.DEVNULL):
    """Runs command with the file as standard input; returns (cpu seconds, wall seconds)."""
    env = dict(os.environ, BC_LINE_LENGTH="0")
    with open(input_path, "rb") as stdin:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=output,
                                 stderr=subprocess.DEVNULL, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{command[0]} failed with status {child.returncode}")
    return usage.ru_utime + usage.ru_stime, wall


def alternate(programs, runs):
    """programs: name -> (command, input path). Returns name -> list of (cpu, wall)."""
    times = {name: [] for name in programs}
    names = list(programs)
    for round_ in range(runs):
        # A different program goes first in each round.
        for name in names[round_ % len(names):] + names[: round_ % len(names)]:
            times[name].append(run_on_file(*programs[name]))
    return times


def median_ratio(ours, theirs, which):
    return statistics.median(a[which] / b[which] for a, b in zip(ours, theirs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zelvo", nargs="?", default="build/app/zelvo")
    parser.add_argument("--lines", type=int, default=10_000)
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()

    lines = make_lines(args.lines)
    with tempfile.TemporaryDirectory() as workdir:
        zelvo_path = os.path.join(workdir, "zelvo.txt")
        peer_path = os.path.join(workdir, "peer.txt")
        bc_path = os.path.join(workdir, "bc.txt")
        one_path = os.path.join(workdir, "one.txt")
        with open(zelvo_path, "w") as f:
            f.write("".join(zelvo_form(t, o) + "\n" for t, o in lines))
        peer_input = "".join(parenthesised_form(t, o) + "\n" for t, o in lines)
        with open(peer_path, "w") as f:
            f.write(peer_input)
        with open(bc_path, "w") as f:
            f.write("scale=17\n" + peer_input)
        with open(one_path, "w") as f:
            f.write("1+1\n")

        zelvo = [args.zelvo, "calc", "--workdir", workdir]
        subprocess.run([args.zelvo, "rates", "--workdir", workdir], capture_output=True)
        programs = {
            "zelvo calc": (zelvo, zelvo_path),
            "bc -l": (["bc", "-l"], bc_path),
            "python decimal": ([sys.executable, "-c", PYTHON_PEER], peer_path),
        }

        # First the values, through files: all three must agree on every line.
        values = []
        for name, (command, path) in programs.items():
            out_path = os.path.join(workdir, "out.txt")
            with open(out_path, "w") as out:
                run_on_file(command, path, out)
            with open(out_path) as out:
                values.append(list(map(canonical, out.read().split("\n")[: len(lines)])))
        for i in range(len(lines)):
            if not values[0][i] == values[1][i] == values[2][i]:
                sys.exit(f"line {i + 1} differs: zelvo {values[0][i]}, bc {values[1][i]}, "
                         f"python {values[2][i]}\n  {zelvo_form(*lines[i])}")

        times = alternate(programs, args.runs)
        startup = alternate({"zelvo calc": (zelvo + ["1USD="], one_path),
                             "bc -l": (["bc", "-l"], one_path)}, max(args.runs, 11))

    n = len(lines)
    ours = times["zelvo calc"]
    print(f"{n} lines from a file to /dev/null, {args.runs} alternating rounds, medians; "
          f"all three agree on every value")
    print(f"{'program':<16}{'CPU ms':>9}{'CPU us/line':>13}{'wall ms':>9}"
          f"{'zelvo/peer CPU':>16}{'zelvo/peer wall':>17}")
    for name, runs in times.items():
        cpu = statistics.median(t[0] for t in runs)
        wall = statistics.median(t[1] for t in runs)
        print(f"{name:<16}{cpu * 1e3:>9.1f}{cpu / n * 1e6:>13.2f}{wall * 1e3:>9.1f}"
              f"{median_ratio(ours, runs, 0):>16.2f}{median_ratio(ours, runs, 1):>17.2f}")
    s_zelvo = statistics.median(t[1] for t in startup["zelvo calc"])
    s_bc = statistics.median(t[1] for t in startup["bc -l"])
    print(f"start-up for one text (wall): zelvo {s_zelvo * 1e3:.2f} ms, bc {s_bc * 1e3:.2f} ms, "
          f"ratio {median_ratio(startup['zelvo calc'], startup['bc -l'], 1):.2f}")


if __name__ == "__main__":
    main()
