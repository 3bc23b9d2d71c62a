#!/usr/bin/env python3
"""Whole-process cost of `zelvo calc` beside `bc -l` and Python's decimal module.

Each of the 10,000 lines has the shape A*R/S repeated four times, joined with "+" and
"-" (A with two decimals, R and S seven-digit numbers), evaluated strictly from left to
right. zelvo reads them as TRL amounts on standard input; the peers get the same
calculation in parenthesised left-to-right form, with division truncated to 17 fraction
digits as zelvo's. The three must agree on every value.

Usage: bench/calc_vs_peers.py [path/to/zelvo] [--lines N] [--runs N]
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


def timed(command, input_text, runs):
    times, output = [], None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, input=input_text, capture_output=True, text=True,
                              env=dict(os.environ, BC_LINE_LENGTH="0"))
        times.append(time.perf_counter() - start)
        if done.returncode != 0:
            sys.exit(f"{command[0]} failed: {done.stderr[:500]}")
        output = done.stdout
    return statistics.median(times), output


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zelvo", nargs="?", default="build/app/zelvo")
    parser.add_argument("--lines", type=int, default=10_000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    lines = make_lines(args.lines)
    zelvo_input = "".join(zelvo_form(t, o) + "\n" for t, o in lines)
    peer_input = "".join(parenthesised_form(t, o) + "\n" for t, o in lines)

    with tempfile.TemporaryDirectory() as workdir:
        zelvo = [args.zelvo, "calc", "--workdir", workdir]
        subprocess.run([args.zelvo, "rates", "--workdir", workdir], capture_output=True)
        t_zelvo, out_zelvo = timed(zelvo, zelvo_input, args.runs)
        t_bc, out_bc = timed(["bc", "-l"], "scale=17\n" + peer_input, args.runs)
        t_py, out_py = timed([sys.executable, "-c", PYTHON_PEER], peer_input, args.runs)

        values = [list(map(canonical, out.split("\n")[: len(lines)]))
                  for out in (out_zelvo, out_bc, out_py)]
        for i in range(len(lines)):
            if not values[0][i] == values[1][i] == values[2][i]:
                sys.exit(f"line {i + 1} differs: zelvo {values[0][i]}, bc {values[1][i]}, "
                         f"python {values[2][i]}\n  {zelvo_form(*lines[i])}")

        one = [sys.executable, "-c", "1"]  # warm the file cache for all three
        subprocess.run(one)
        s_zelvo, _ = timed(zelvo + ["1USD="], "", max(args.runs, 11))
        s_bc, _ = timed(["bc", "-l"], "1+1\n", max(args.runs, 11))

    n = len(lines)
    print(f"{n} lines, medians of {args.runs} runs; all three agree on every value")
    print(f"{'program':<16}{'total ms':>10}{'us/line':>10}{'zelvo ratio':>13}")
    for name, t in (("zelvo calc", t_zelvo), ("bc -l", t_bc), ("python decimal", t_py)):
        print(f"{name:<16}{t * 1e3:>10.1f}{t / n * 1e6:>10.2f}{t_zelvo / t:>13.2f}")
    print(f"start-up for one text: zelvo {s_zelvo * 1e3:.2f} ms, bc {s_bc * 1e3:.2f} ms, "
          f"ratio {s_zelvo / s_bc:.2f}")


if __name__ == "__main__":
    main()
