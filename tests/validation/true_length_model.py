#!/usr/bin/env python3
"""Writes true_length_cases.txt: tasks and the exact length of the part of each segment inside its
circle (a closed disc), from rational arithmetic.

Each line: x1 y1 x2 y2 cx cy r rounded side, the seven task numbers as doubles (shortest round-trip
text), the exact length rounded to the nearest double (ties to even; "beyond" when it rounds past
the largest double), and the sign of exact − rounded (-1, 0 or 1). The length is exact wherever it
is a square root of a rational (the whole segment, or a chord); elsewhere it is taken to 1,500
digits (the bits of seven doubles span about 640 decimal places), and a case whose rounding
those digits cannot settle is refused. Run it from this folder; the output is deterministic.
"""
import math
import random
import struct
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 1500


def to_decimal(f):
    return Decimal(f.numerator) / Decimal(f.denominator)


def sqrt_decimal(f):
    return to_decimal(f).sqrt()


def exact_length(x1, y1, x2, y2, cx, cy, r):
    """The length as ('square', Fraction) when it is the root of a rational, else ('decimal', v)."""
    x1, y1, x2, y2, cx, cy, r = (Fraction(v) for v in (x1, y1, x2, y2, cx, cy, r))
    if r < 0:
        return 'square', Fraction(0)
    ax, ay = x1 - cx, y1 - cy
    dx, dy = x2 - x1, y2 - y1
    a = dx * dx + dy * dy
    if a == 0:
        return 'square', Fraction(0)
    h = ax * dx + ay * dy
    c = ax * ax + ay * ay - r * r
    disc = h * h - a * c
    if disc <= 0:
        return 'square', Fraction(0)
    root = sqrt_decimal(disc)
    # t = (-h ± root) / a; the part inside is [max(0, t-), min(1, t+)]. A clip decided by the
    # exact signs: t- < 0 when -h < root, t+ > 1 when root > a + h.
    below = h > 0 or c < 0
    beyond = (a + h) < 0 or (c + 2 * h + a) < 0
    if below and beyond:
        return 'square', a
    if not below and not beyond:
        return 'square', 4 * disc / a
    exact_root = rational_root(disc)
    if exact_root is not None:
        # S is rational, and so is the square of the length.
        low = Fraction(0) if below else (-h - exact_root)
        high = a if beyond else (-h + exact_root)
        span = max(Fraction(0), high - low)
        return 'square', span * span / a
    # Otherwise the span is S + k with k = -h or a + h: with k = 0 the length is S / √a, the root
    # of a rational; with k not 0 it is irrational.
    if (h if below else a + h) == 0:
        return 'square', disc / a
    low = Decimal(0) if below else (-to_decimal(h) - root)
    high = to_decimal(a) if beyond else (-to_decimal(h) + root)
    span = high - low
    if span <= 0:
        return 'square', Fraction(0)
    return 'decimal', span / sqrt_decimal(a)


def rational_root(f):
    n, d = math.isqrt(f.numerator), math.isqrt(f.denominator)
    return Fraction(n, d) if n * n == f.numerator and d * d == f.denominator else None


def compare_with(kind, value, q):
    """The sign of length - q, for a Fraction q >= 0."""
    if kind == 'square':
        return (value > q * q) - (value < q * q)
    difference = value - to_decimal(q)
    if abs(difference) <= value * Decimal(10) ** -1480:
        raise ValueError('too close to settle')
    return 1 if difference > 0 else -1


def neighbours(x):
    return math.nextafter(x, -math.inf), math.nextafter(x, math.inf)


def odd(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0] & 1


def rounded(kind, value):
    """The length rounded to double (None beyond the largest), and the sign of length - rounded."""
    if kind == 'square' and value == 0:
        return 0.0, 0
    guess = float(sqrt_decimal(value) if kind == 'square' else value)
    guess = min(max(guess, 5e-324), sys.float_info.max)
    # Step from the guess while the length lies beyond a midpoint, ties to even.
    while True:
        down, up = neighbours(guess)
        upper = (Fraction(guess) + (Fraction(2) ** 1024 if up == math.inf else Fraction(up))) / 2
        side = compare_with(kind, value, upper)
        if side > 0 or (side == 0 and odd(guess)):
            if up == math.inf:
                return None, 1
            guess = up
            continue
        if guess > 0:
            side = compare_with(kind, value, (Fraction(down) + Fraction(guess)) / 2)
            if side < 0 or (side == 0 and odd(guess)):
                guess = down
                continue
        return guess, compare_with(kind, value, Fraction(guess))


def cases():
    fixed = [
        (0, 0, 3, 0, 0, 0, 1),
        (-3, 0, 3, 0, 0, 0, 1),
        (2, 0, 3, 0, 0, 0, 1),
        (-1, 1, 1, 1, 0, 0, 1),
        (1, 1, 1, 1, 0, 0, 5),
        (-5, 0, 5, 0, 0, 0, 5),
        (0, 0, 3, 0, 0, 0, -1),
        (0, 0, 3, 0, 0, 0, 0),
        (-1, 0, 1, 0, 0, 0, 0),
        (-1e8, 0, 1e8, 0, 0, 0, 1),
        (-1e8, 0, 1e8, 0, 0, 0, 5e7),
        (333118225, 751912389, 782372394, -172110017, 725692114, -55530467, 1),
        (0.1, 0.2, 0.7, -0.3, 0.25, 0.05, 0.3),
        (1e300, -1e300, -1e300, 1e300, 1e299, 1e299, 5e299),
        (1e-300, 0, 3e-300, 1e-300, 2e-300, 0, 1e-300),
        (0, 0, 1e-200, 0, 0, 0, 1),
        (123456.789, -98765.4321, -123456.789, 98765.4321, 0.5, -0.25, 7.125),
        (10, 10, 20, 20, 0, 0, 1),
        # The tasks of the validator's report: a tiny circle on a long segment, and a circle of
        # radius 1e300 through the origin, crossed there by a segment 2e-9 long.
        (-1e-2, 0, 1e-2, 0, 0, 0, 1e-10),
        (-1e-9, 1e-9, 1e-9, 1e-9, 1e300, 0, 1e300),
        # Ties between two doubles: 2^53 + 1 goes down to even, 2^53 + 3 up.
        (0, 0, 2.0 ** 53 + 2, 0, 0, 0, 2.0 ** 60),
        (-1, 0, 2.0 ** 53, 0, 0, 0, 2.0 ** 60),
        (-3, 0, 2.0 ** 53, 0, 0, 0, 2.0 ** 60),
        # Lengths among the subnormal doubles, and beyond the largest double.
        (0, 0, 3e-320, 4e-320, 0, 0, 1),
        (0, 0, 3 * 5e-324, 4 * 5e-324, 0, 0, 1),
        (-1e-310, 0, 1e-310, 0, 0, 0, 5e-324),
        (-1.7e308, 0, 1.7e308, 0, 0, 0, 1.7e308),
        (-1.7e308, 0, 1.7e308, 0, 0, 0, 1.79e308),
        (-1e308, 0, 1e308, 0, 0, 0, 1e308),
        # The widest spread of bits: the smallest and the largest doubles in one task.
        (5e-324, 0, 1.7976931348623157e308, 5e-324, 0, 1e-300, 1e308),
        (-1.7976931348623157e308, 5e-324, 1.7976931348623157e308, -5e-324, 5e-324, 0,
         1.7976931348623157e308),
        (1e308, 1e308, -1e308, 5e-324, 1e308, 1e308, 2.5e-320),
        (0.5, 5e-324, 1e300, 0, 0, 0, 0.5000000000000001),
    ]
    yield from fixed
    generator = random.Random(14)
    for _ in range(60):
        scale = 10.0 ** generator.randint(-5, 9)
        values = [round(generator.uniform(-scale, scale), generator.randint(0, 6)) for _ in range(6)]
        radius = abs(round(generator.uniform(0, 2 * scale), generator.randint(0, 6)))
        yield (*values, radius)
    for _ in range(20):
        # Long segments through small circles, far from the origin.
        far = 10.0 ** generator.randint(6, 12)
        cx, cy = generator.uniform(-far, far), generator.uniform(-far, far)
        angle_x, angle_y = generator.uniform(-1, 1), generator.uniform(-1, 1)
        offset = generator.uniform(-2, 2)
        yield (cx - far * angle_x, cy - far * angle_y + offset, cx + far * angle_x,
               cy + far * angle_y, cx, cy, generator.uniform(1, 3))
    for _ in range(20):
        # Lines that nearly touch the circle, at any angle.
        angle = generator.uniform(0, 2 * math.pi)
        inwards = 10.0 ** generator.uniform(-17, -9)
        radius = 10.0 ** generator.randint(-3, 6)
        half = radius * 10.0 ** generator.uniform(0, 3)
        touch_x = math.cos(angle) * radius * (1 - inwards)
        touch_y = math.sin(angle) * radius * (1 - inwards)
        along_x, along_y = -math.sin(angle), math.cos(angle)
        yield (touch_x - half * along_x, touch_y - half * along_y, touch_x + half * along_x,
               touch_y + half * along_y, 0.0, 0.0, radius)
    for _ in range(30):
        # One end just inside or just outside, at every scale: the length has both forms there.
        scale = 10.0 ** generator.randint(-150, 150)
        radius = scale * generator.uniform(0.5, 2)
        angle = generator.uniform(0, 2 * math.pi)
        edge = radius * (1 + generator.choice([-1, 1]) * 10.0 ** generator.uniform(-16, -1))
        far = radius * generator.uniform(0.1, 3)
        yield (math.cos(angle) * edge, math.sin(angle) * edge, far * generator.uniform(-1, 1),
               far * generator.uniform(-1, 1), 0.0, 0.0, radius)


def main():
    with open("true_length_cases.txt", "w") as out:
        for case in cases():
            kind, value = exact_length(*case)
            result, side = rounded(kind, value)
            text = "beyond" if result is None else repr(result)
            out.write(" ".join(repr(float(v)) for v in case) + f" {text} {side}\n")


if __name__ == "__main__":
    main()
