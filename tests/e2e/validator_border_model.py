#!/usr/bin/env python3
"""Writes validator_border_cases.txt: task files near the border of the validator's rule (the
checker's length within 0.1% of the true length) at every scale from 1e-165 to 1e80, and beyond
the scales at which the checker's computation succeeds.

The checker's reading and geometry are followed step by step in exact rational arithmetic, each
operation rounded to the 64-bit significand of the extended real (to nearest, ties to even) and
each stored value to double, as the checker does it. The true length comes from the exact roots
(true_length_model.py in tests/validation). For each task the line holds:

  the seven numbers as written in the task file,
  valid or invalid,
  the checker's length (the shortest text that reads back as it) or "fails" (run-time error 205),
  the exact length rounded to double, as checker-validate --answer writes it ("beyond" when it
  rounds past the largest double),
  a tag: the scale and the side of the border.

A case whose finding lies within 1e-12 of the border, relatively, is passed over: the table keeps
only cases whose finding its arithmetic settles beyond doubt. Below about 1e-80 the checker's
discriminant (of the fourth power of the scale) falls among the subnormal doubles or to zero, and
no task of these shapes comes near the border: the nearest found is kept, tagged "nearest". Run it from this folder; the output
is deterministic.
"""
import math
import multiprocessing
import os
import random
import sys
from fractions import Fraction

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'validation'))
sys.path.insert(0, os.path.join(here, '..', 'textio'))
import real_formatting_model  # noqa: E402
import true_length_model  # noqa: E402


class Overflow(Exception):
    """A stored value beyond the largest double: run-time error 205."""


def extended(x):
    """x rounded to the 64-bit significand, to nearest with ties to even."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    exponent = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** exponent > x:
        exponent -= 1
    # x = m * 2^(exponent - 63) with 2^63 <= m < 2^64.
    scaled = x / Fraction(2) ** (exponent - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m & 1):
        m += 1
    return sign * m * Fraction(2) ** (exponent - 63)


def store(x):
    """x stored into a double: rounded to nearest; beyond the range the overflow fault."""
    try:
        value = float(x)
    except OverflowError:
        raise Overflow()
    if math.isinf(value):
        raise Overflow()
    return Fraction(value)


def root(x):
    """The square root rounded to the 64-bit significand."""
    if x == 0:
        return Fraction(0)
    shift = 0
    while x * Fraction(4) ** shift < Fraction(2) ** 130:
        shift += 8
    while x * Fraction(4) ** shift >= Fraction(2) ** 140:
        shift -= 1
    scaled = x * Fraction(4) ** shift
    whole = scaled.numerator // scaled.denominator
    s = math.isqrt(whole)
    exact = s * s == whole and scaled.denominator == 1
    # s has 65 to 70 bits: keep 64 and round with the rest, and with whether anything is left.
    extra = s.bit_length() - 64
    top, rest = s >> extra, s & ((1 << extra) - 1)
    half = 1 << (extra - 1)
    if rest > half or (rest == half and (not exact or top & 1)):
        top += 1
    return Fraction(top) * Fraction(2) ** extra / Fraction(2) ** shift


R = extended


def parse_real(text):
    """The checker's conversion of a number's text (as real_formatting_model.py in tests/textio
    follows it), then stored."""
    m, e = real_formatting_model.read_number(text)
    return store(Fraction(m) * Fraction(2) ** e)


def distance(a, b):
    dx, dy = R(b[0] - a[0]), R(b[1] - a[1])
    return store(root(R(R(dx * dx) + R(dy * dy))))


def checker_length(x1, y1, x2, y2, cx, cy, r):
    """The checker's ExpectedLength for the task's doubles, or Overflow."""
    dx, dy = R(x2 - x1), R(y2 - y1)
    ax, ay = R(x1 - cx), R(y1 - cy)
    A = store(R(R(dx * dx) + R(dy * dy)))
    B = store(R(R(R(dx * 2) * ax) + R(R(dy * 2) * ay)))
    C = store(R(R(R(ax * ax) + R(ay * ay)) - R(r * r)))
    if A == 0:
        return Fraction(0)
    D = store(R(R(B * B) - R(R(A * 4) * C)))
    if D < 0:
        return Fraction(0)
    w = root(D)
    t1 = store(R(R(-B - w) / (A * 2)))
    t2 = store(R(R(-B + w) / (A * 2)))

    def on_line(t):
        from_p1 = R(1 - t)
        return (store(R(R(from_p1 * x1) + R(t * x2))), store(R(R(from_p1 * y1) + R(t * y2))))

    q1, q2 = on_line(t1), on_line(t2)
    centre = (cx, cy)
    p1, p2 = (x1, y1), (x2, y2)

    def nearer(end):
        return q1 if distance(end, q2) > distance(end, q1) else q2

    new_p1 = p1 if distance(p1, centre) <= r else nearer(p1)
    new_p2 = p2 if distance(p2, centre) <= r else nearer(p2)
    return distance(new_p1, new_p2)


def finding(literals):
    """(valid, checker length or None, rounded true length or None, margin)."""
    values = [parse_real(t) for t in literals]
    kind, exact = true_length_model.exact_length(*values)
    rounded, _ = true_length_model.rounded(kind, exact)
    if values[6] < 0:
        return False, None, rounded, 1
    try:
        checker = checker_length(*values)
    except Overflow:
        return False, None, rounded, 1
    # Within: 999 * true <= 1000 * checker <= 1001 * true. The margin is how far the nearer
    # border lies, relatively.
    if kind == 'square':
        true = true_length_model.to_decimal(exact).sqrt() if exact else 0
    else:
        true = exact
    checker_decimal = true_length_model.to_decimal(checker)
    if true == 0:
        return checker == 0, checker, rounded, 1
    low, high = true * true_length_model.Decimal('0.999'), true * true_length_model.Decimal('1.001')
    margin = min(abs(checker_decimal - low), abs(checker_decimal - high)) / true
    return low <= checker_decimal <= high, checker, rounded, margin


def literal(x):
    return repr(float(x))


def border_tasks(generator, scale):
    """Tasks at the scale whose checker's length lies off the true one by about 0.1%."""
    # A small circle on a long segment: the checker's C loses the radius's digits. Near the tiny
    # scales, a segment whose A has only a few hundred units of the smallest double.
    for _ in range(250):
        shape = generator.random()
        if shape < 0.2:
            # A chord whose D = 16 s² r² holds a few hundred units of the smallest double.
            units = 10 ** generator.uniform(2, 3.5)
            radius = math.sqrt(units * 5e-324 / 16) / scale
            if radius >= scale:
                continue
            angle = generator.uniform(0, 2 * math.pi)
            ux, uy = math.cos(angle), math.sin(angle)
            task = (-scale * ux, -scale * uy, scale * ux, scale * uy, 0.0, 0.0, radius)
        elif shape < 0.6:
            ratio = 10 ** generator.uniform(-7.4, -6.4)
            angle = generator.uniform(0, 2 * math.pi)
            cx, cy = generator.uniform(-scale, scale), generator.uniform(-scale, scale)
            half = scale * generator.uniform(0.5, 1)
            offset = generator.uniform(-0.9, 0.9) * ratio * half
            ux, uy = math.cos(angle), math.sin(angle)
            task = (cx - half * ux - offset * uy, cy - half * uy + offset * ux,
                    cx + half * ux - offset * uy, cy + half * uy + offset * ux, cx, cy, ratio * half)
        else:
            radius = scale * generator.uniform(0.5, 2)
            angle = generator.uniform(0, 2 * math.pi)
            inside = radius * generator.uniform(0, 0.9)
            outside = radius * generator.uniform(1.1, 3)
            turn = generator.uniform(-0.5, 0.5)
            task = (inside * math.cos(angle), inside * math.sin(angle),
                    outside * math.cos(angle + turn), outside * math.sin(angle + turn), 0.0, 0.0,
                    radius)
        if not all(math.isfinite(v) for v in task):
            continue
        yield tuple(literal(v) for v in task)


def answer_text(rounded):
    return 'beyond' if rounded is None else repr(rounded)


def scale_lines(exponent):
    """The tasks nearest the border on either side at the scale 10^exponent; where none comes
    within 2e-4 of it, the nearest one found, tagged so."""
    generator = random.Random(26000 + exponent)
    scale = 10.0 ** exponent
    best = {}
    for literals in border_tasks(generator, scale):
        valid, checker, rounded, margin = finding(literals)
        if checker is None or margin < 1e-12:
            continue
        side = 'within' if valid else 'beyond'
        if side not in best or margin < best[side][0]:
            best[side] = (margin, literals, valid, checker, rounded)
    lines = []
    for side in ('within', 'beyond'):
        if side in best:
            margin, literals, valid, checker, rounded = best[side]
            tag = side if margin < 2e-4 else 'nearest-' + side
            lines.append((literals, valid, literal(checker), answer_text(rounded),
                          f'1e{exponent}:{tag}'))
    return lines


def main():
    with multiprocessing.Pool(4) as pool:
        per_scale = pool.map(scale_lines, range(-165, 81, 5))
    lines = [line for group in per_scale for line in group]
    # Beyond the scales of the checker: its computation overflows (205), or A rounds to zero.
    for exponent in (77, 100, 154, 200, 300):
        literals = tuple(literal(v * 10.0 ** exponent) for v in (-1, 0.5, 1, 0.25, 0.1, 0, 0.7))
        valid, checker, rounded, _ = finding(literals)
        lines.append((literals, valid, 'fails' if checker is None else literal(checker),
                      answer_text(rounded), f'1e{exponent}:fails'))
    for exponent in (-163, -200, -300, -320):
        literals = tuple(literal(v * 10.0 ** exponent) for v in (-1, 0.5, 1, 0.25, 0.1, 0, 0.7))
        valid, checker, rounded, _ = finding(literals)
        lines.append((literals, valid, literal(checker), answer_text(rounded),
                      f'1e{exponent}:vanishes'))
    with open('validator_border_cases.txt', 'w') as out:
        for literals, valid, checker, answer, tag in lines:
            out.write(' '.join(literals) + f" {'valid' if valid else 'invalid'} {checker} "
                      f'{answer} {tag}\n')


if __name__ == '__main__':
    main()
