#!/usr/bin/env python3
"""Writes true_length_cases.txt: tasks and the exact length of the part of each segment inside its
circle (a closed disc), worked out in rational arithmetic with the square roots to 120 digits.

Each line: x1 y1 x2 y2 cx cy r high low, the seven task numbers as doubles (shortest round-trip
text) and the exact length as the sum of two doubles, high the nearest double and low the nearest
double to the rest. Run it from this folder; the output is deterministic.
"""
import math
import random
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 120


def sqrt_fraction(value):
    return Decimal(value.numerator).sqrt() / Decimal(value.denominator).sqrt()


def exact_length(x1, y1, x2, y2, cx, cy, r):
    x1, y1, x2, y2, cx, cy, r = (Fraction(v) for v in (x1, y1, x2, y2, cx, cy, r))
    ax, ay = x1 - cx, y1 - cy
    dx, dy = x2 - x1, y2 - y1
    squared_length = dx * dx + dy * dy
    if squared_length == 0 or r < 0:
        return Decimal(0)
    # |a + t d|^2 = r^2 in t, t = 0 at P1 and t = 1 at P2.
    half_b = ax * dx + ay * dy
    c = ax * ax + ay * ay - r * r
    discriminant = half_b * half_b - squared_length * c
    if discriminant < 0:
        return Decimal(0)
    root = sqrt_fraction(discriminant)
    to_decimal = lambda f: Decimal(f.numerator) / Decimal(f.denominator)
    t_low = (-to_decimal(half_b) - root) / to_decimal(squared_length)
    t_high = (-to_decimal(half_b) + root) / to_decimal(squared_length)
    inside = min(Decimal(1), t_high) - max(Decimal(0), t_low)
    return max(Decimal(0), inside) * sqrt_fraction(squared_length)


def as_two_doubles(value):
    high = float(value)
    low = float(value - Decimal(high))
    return high, low


def cases():
    fixed = [
        (0, 0, 3, 0, 0, 0, 1),
        (-3, 0, 3, 0, 0, 0, 1),
        (2, 0, 3, 0, 0, 0, 1),
        (-1, 1, 1, 1, 0, 0, 1),
        (1, 1, 1, 1, 0, 0, 5),
        (-5, 0, 5, 0, 0, 0, 5),
        (0, 0, 3, 0, 0, 0, -1),
        (-1e8, 0, 1e8, 0, 0, 0, 1),
        (-1e8, 0, 1e8, 0, 0, 0, 5e7),
        (333118225, 751912389, 782372394, -172110017, 725692114, -55530467, 1),
        (0.1, 0.2, 0.7, -0.3, 0.25, 0.05, 0.3),
        (1e300, -1e300, -1e300, 1e300, 1e299, 1e299, 5e299),
        (1e-300, 0, 3e-300, 1e-300, 2e-300, 0, 1e-300),
        (0, 0, 1e-200, 0, 0, 0, 1),
        (123456.789, -98765.4321, -123456.789, 98765.4321, 0.5, -0.25, 7.125),
        (10, 10, 20, 20, 0, 0, 1),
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
        # Lines that nearly touch the circle, at any angle: the half-chord is the square root of
        # a difference that cancels almost entirely.
        angle = generator.uniform(0, 2 * math.pi)
        inwards = 10.0 ** generator.uniform(-17, -9)
        radius = 10.0 ** generator.randint(-3, 6)
        half = radius * 10.0 ** generator.uniform(0, 3)
        touch_x = math.cos(angle) * radius * (1 - inwards)
        touch_y = math.sin(angle) * radius * (1 - inwards)
        along_x, along_y = -math.sin(angle), math.cos(angle)
        yield (touch_x - half * along_x, touch_y - half * along_y, touch_x + half * along_x,
               touch_y + half * along_y, 0.0, 0.0, radius)


def main():
    with open("true_length_cases.txt", "w") as out:
        for case in cases():
            high, low = as_two_doubles(exact_length(*case))
            out.write(" ".join(repr(float(v)) for v in case) + f" {high!r} {low!r}\n")


if __name__ == "__main__":
    main()
