#!/usr/bin/env python3
"""A model of the text form of reals, written from the description of its steps, with exact
rational arithmetic that rounds every operation to a 64-bit significand, to nearest, ties to
even, as the extended unit does. It writes the fixture that real_formatting_test.cpp compares
FormatReal against.

Regenerate the fixtures (deterministic, seed fixed):
    python3 -B tests/textio/real_formatting_model.py > tests/textio/real_formatting_cases.txt
    python3 -B tests/textio/real_formatting_model.py --answers > tests/e2e/writing_answers.txt

real_formatting_cases.txt, one case a line: kind, width, decimals, the value as 20 hexadecimal
digits (the 16-bit sign and exponent word, then the 64-bit significand) and the expected text in
double quotes.

writing_answers.txt, for whole runs of the checker: an answer as a contestant would print it
and the text of its double in the wrong-answer line, in double quotes. The first answers are
chosen so that reading them gives exactly one double whatever the rounding of the reading (at
most 19 significant digits and a power of ten of at most 10^27, so that one rounding of the
exact value leaves it unchanged); the others, printed with 15 to 20 digits over every decade and
among the subnormals, are read here the way the checker reads a number (digits gathered by
times ten plus the digit, one division by the fraction's power of ten, the exponent's power
built by repeated multiplication, each operation rounded) and stored to the nearest double.
"""

import random
import struct
import sys
from fractions import Fraction

DEFAULT_WIDTH = -32767


# An extended value is a pair (m, e) standing for m * 2^e; m is a signed integer. Every extended
# value is of this form, so the arithmetic below is exact before its one rounding.
SMALLEST_LSB = -16382 - 63  # the last place of the subnormal extended reals


def rounded(m, e, sticky=False):
    """m * 2^e (plus a nonzero amount below its last bit when sticky) rounded to a 64-bit
    significand, to nearest, ties to even; below the normal range the last place stays at
    2^SMALLEST_LSB, as the unit gives subnormal results when underflow is masked."""
    if m == 0:
        assert not sticky
        return (0, 0)
    sign = -1 if m < 0 else 1
    a = abs(m)
    shift = max(a.bit_length() - 64, SMALLEST_LSB - e)
    if shift <= 0:
        assert not sticky, "an inexact value kept too few bits"
        return (m, e)
    q = a >> shift
    rest = a & ((1 << shift) - 1)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and (sticky or q & 1)):
        q += 1
    assert (q.bit_length() + e + shift - 1) <= 16383, "overflow"
    return (sign * q, e + shift)


def common(x, y):
    e = min(x[1], y[1])
    return x[0] << (x[1] - e), y[0] << (y[1] - e), e


def add(x, y):
    a, b, e = common(x, y)
    return rounded(a + b, e)


def sub(x, y):
    a, b, e = common(x, y)
    return rounded(a - b, e)


def mul(x, y):
    return rounded(x[0] * y[0], x[1] + y[1])


def div(x, y):
    (ma, ea), (mb, eb) = x, y
    if ma == 0:
        return (0, 0)
    k = max(0, 67 + mb.bit_length() - ma.bit_length())
    q, r = divmod(abs(ma) << k, abs(mb))
    sign = -1 if (ma < 0) != (mb < 0) else 1
    return rounded(sign * q, ea - eb - k, r != 0)


def compare(x, y):
    a, b, _ = common(x, y)
    return (a > b) - (a < b)


def gt(x, y):
    return compare(x, y) > 0


def ge(x, y):
    return compare(x, y) >= 0


def lt(x, y):
    return compare(x, y) < 0


def int_part(x):  # toward zero, exact
    m, e = x
    if e >= 0:
        return x
    magnitude = abs(m) >> (-e)
    return (-magnitude if m < 0 else magnitude, 0)


def frac_part(x):  # exact
    a, b, e = common(x, int_part(x))
    return (a - b, e)


def trunc(x):
    m, e = x
    if e >= 0:
        return m << e
    magnitude = abs(m) >> (-e)
    return -magnitude if m < 0 else magnitude


def number(n):
    return (n, 0)


def from_words(word, significand):
    exponent = word & 0x7FFF
    m = -significand if word & 0x8000 else significand
    return (m, (exponent if exponent else 1) - 16383 - 63)


# kind: L, M, X, c as exponent word and significand
KINDS = {
    0: (16, 8, 4, (0x3FE1, 0x89705F4136B4A58C)),
    1: (23, 9, 5, (0x3FCD, 0x901D7CF73AB0ACCA)),
    2: (25, 10, 6, (0x3FC9, 0xE69594BEC44DE13E)),
    3: (23, 10, 6, (0x3FD0, 0xB424DC35095CD7FF)),
    4: (16, 8, 4, (0x3FE1, 0x89705F4136B4A58C)),
    5: (16, 8, 4, (0x3FE1, 0x89705F4136B4A58C)),
}
TEN = number(10)
HALF = (1, -1)
FIVE = number(5)
TENTH = from_words(0x3FFB, 0xCCCCCCCCCCCCCCCD)


def format_real(width, decimals, word, significand, kind):
    L, M, X, c_words = KINDS[kind]
    c = from_words(*c_words)
    one_c = sub(number(1), c)
    tenth_c = sub(TENTH, c)
    five_c = sub(FIVE, c)
    # 1
    if width == DEFAULT_WIDTH:
        width = L
    # 2
    if word & 0x7FFF == 0x7FFF:
        if significand & ((1 << 63) - 1) == 0:
            t = "-Inf" if word & 0x8000 else "Inf"
        else:
            t = "NaN"
        return pad(t, width)
    # 3
    negative = bool(word & 0x8000)
    v = from_words(word & 0x7FFF, significand)
    # 4
    D = L - X - 2
    if decimals > D:
        decimals = D
    if decimals < 0:
        if 0 <= width < M:
            width = M
        if 0 < width < L:
            D = width - X - 2
    # 5: T[0] is unused so that positions count from 1; bytes as integers
    T = [None, ord(" "), ord("0")]
    p = 2
    E = 0

    def carry(k):
        T[k] += 1
        while T[k] > ord("9"):
            assert k > 2, "carry beyond the guard digit"
            T[k] = ord("0")
            k -= 1
            T[k] += 1

    def put_digit(d):
        nonlocal p
        p += 1
        T.append(ord("0") + d)
        assert len(T) == p + 1
        if T[p] > ord("9"):
            T[p] -= 10
            carry(p - 1)

    # 6: integer digits
    x = v
    i = 0
    n = 0
    wrapped = False
    slot = [None] * 19
    while gt(x, one_c):
        i += 1
        n += 1
        if i > 18:
            i = 1
            wrapped = True
        slot[i] = x
        x = div(x, TEN)
    if n > 0:
        first = 1 if i + 1 == 19 else i + 1
        prev = number(0)
        E = n - 1
        while True:
            if D > 0:
                D -= 1
                put_digit(trunc(sub(slot[i], prev)))
            prev = mul(int_part(slot[i]), TEN)
            i = 18 if i - 1 == 0 else i - 1
            if (wrapped and i == first) or (not wrapped and i == 18) or D == 0:
                break
        if not (not wrapped and i == 18):
            nxt = trunc(sub(slot[i], prev))
            if gt(number(nxt), five_c):
                carry(p)
    # 7
    if gt(v, one_c):
        v = frac_part(v)
    # 8
    if decimals >= 0 and D > decimals:
        D = decimals
    # 9
    if p == 2 and v[0] != 0:
        while lt(v, tenth_c):
            v = mul(v, TEN)
            E -= 1
            if decimals >= 0:
                D -= 1
        E -= 1
    # 10
    if D >= 0:
        r = HALF
        for _ in range(D):
            r = div(r, TEN)
        if ge(v, r):
            v = add(v, r)
        if compare(int_part(v), number(1)) == 0:
            carry(p)
            v = frac_part(v)
        for _ in range(D):
            if gt(v, one_c):
                v = mul(frac_part(v), TEN)
            else:
                v = mul(v, TEN)
            put_digit(trunc(v))
    # 11
    s = "".join(chr(b) for b in T[1 : p + 1])
    # 12
    if s[1] == "0":
        s = s[0] + s[2:]
    else:
        E += 1
    # 13
    if negative:
        s = "-" + s[1:]
    if decimals < 0 or E > 35:
        # 14
        s = s[:2] + "." + s[2:]
        digits = str(abs(E))
        if len(digits) < X - 2:
            digits = "0" * (X - 2 - len(digits)) + digits
        s += "E" + ("-" if E < 0 else "+") + digits
    else:
        # 15
        if not negative:
            s = s[1:]
            q = 2
        else:
            q = 3
        if E >= 0:
            if len(s) < q + E + decimals - 1:
                s += "0" * (q + E + decimals - len(s))
            point = q + E  # 1-based place of the point
            s = s[: point - 1] + "." + s[point - 1 :]
        else:
            s = s[: q - 2] + "0" * (-E) + s[q - 2 :]
            point = q
            s = s[: point - 1] + "." + s[point - 1 :]
        if decimals > 0:
            s = s[: point + decimals]
        else:
            s = s[: point - 1]
    # 16
    return pad(s, width)


def pad(s, width):
    if len(s) < width:
        s = " " * (width - len(s)) + s
    return s[:255]


def double_words(bits):
    """The extended words of a double given by its 64 bits (the widening is exact)."""
    sign = (bits >> 63) << 15
    exponent = (bits >> 52) & 0x7FF
    fraction = bits & ((1 << 52) - 1)
    if exponent == 0x7FF:
        return sign | 0x7FFF, (1 << 63) | (fraction << 11)
    if exponent == 0:
        if fraction == 0:
            return sign, 0
        shift = 64 - fraction.bit_length()
        return sign | (16383 - 1022 - (shift - 11)), fraction << shift
    return sign | (exponent - 1023 + 16383), (1 << 63) | (fraction << 11)


def double_bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def double_samples(rng):
    samples = []
    # Random doubles over all exponents, subnormals included, both signs.
    for _ in range(4000):
        exponent = rng.randrange(0, 2047)
        samples.append((rng.randrange(2) << 63) | (exponent << 52) | rng.getrandbits(52))
    for _ in range(300):
        samples.append(rng.getrandbits(52) | (rng.randrange(2) << 63))  # subnormal
    samples += [0, 1 << 63, 1, 2, 0x000FFFFFFFFFFFFF, 0x0010000000000000, 0x7FEFFFFFFFFFFFFF]
    # Powers of ten, their neighbours, and the doubles just below them.
    for k in range(-323, 309):
        b = double_bits(float("1e%d" % k))
        for step in (-2, -1, 0, 1, 2):
            if b + step >= 0:
                samples.append(b + step)
        for step in rng.sample(range(3, 120), 6):
            if step <= b:
                samples.append(b - step)
    # Exact ties: 17 significant digits ending in 5, so the 16-digit text rounds half a unit.
    ties = 0
    while ties < 1500:
        j = rng.randrange(1, 23)
        low = max(1, -(-(10**16) // 5**j))
        high = min(1 << 53, 10**17 // 5**j)
        if low >= high:
            continue
        n = rng.randrange(low, high) | 1
        value = Fraction(n, 2**j)
        text = str(value.numerator * 10**j // value.denominator)
        if len(text.lstrip("0")) != 17 or not text.endswith("5"):
            continue
        samples.append(double_bits(float(value)))
        ties += 1
    # Near ties: decimal texts of 17 digits ending in 5, read to the nearest double.
    for _ in range(1000):
        digits = str(rng.randrange(10**15, 10**16)) + "5"
        samples.append(double_bits(float(digits[0] + "." + digits[1:] + "e%d" % rng.randrange(-300, 300))))
    # Small integers and simple fractions, which contestants print most.
    for _ in range(500):
        samples.append(double_bits(rng.randrange(1, 10**6) / rng.choice((1, 2, 3, 4, 7, 8, 10, 100, 1000))))
    return samples


def extended_samples():
    return [
        (0x7FFE, 0xFFFFFFFFFFFFFFFF),  # largest extended
        (0x0001, 0x8000000000000000),  # smallest normal extended
        (0x0000, 0x0000000000000001),  # smallest subnormal extended
        (0x404F, 0xFFFFFFFFFFFFFFFF),  # just below 2^80: 25 integer digits, the ring wraps
        (0x4050, 0xD8D726B7177A8000),  # 10^24 + something, exact integer
        (0xC0E8, 0x9F4F2726179A2245),
        (0x3FFE, 0xFFFFFFFFFFFFFFFF),  # largest extended below one
        (0x3FFB, 0xCCCCCCCCCCCCCCCC),  # just below a tenth
    ]


def exact_decimal(bits):
    """The exact decimal value of a finite double: (negative, digits without trailing zeros,
    power of ten of the last digit)."""
    sign, exponent, fraction = bits >> 63, (bits >> 52) & 0x7FF, bits & ((1 << 52) - 1)
    m = fraction | (1 << 52) if exponent else fraction
    e = (exponent if exponent else 1) - 1075
    if e >= 0:
        n, t = m << e, 0
    else:
        n, t = m * 5 ** (-e), e
    while n and n % 10 == 0:
        n //= 10
        t += 1
    return bool(sign), str(n), t


def answer_text(bits, rng):
    """A text that reads as exactly this double, or None when the reading would round."""
    negative, digits, t = exact_decimal(bits)
    if int(digits) >= 2**64 or digits == "0":
        return None
    sign = "-" if negative else ""
    if t >= 0:
        if t > 27:
            return None
        if int(digits) * 10**t < 2**64 and rng.random() < 0.5:
            return sign + digits + "0" * t
        return sign + digits + rng.choice(("e", "E", "e+")) + str(t)
    if -t > 27:
        return None
    if rng.random() < 0.3:
        return sign + digits + "e-" + str(-t)
    digits = digits.rjust(-t + 1, "0")
    return sign + digits[:t] + "." + digits[t:]


def read_number(text):
    """The extended value of a number's text, read digit by digit as the checker reads it."""
    position = 0
    negative = text.startswith("-")
    if text[0] in "+-":
        position = 1
    value = number(0)
    while position < len(text) and text[position].isdigit():
        value = add(mul(value, TEN), number(int(text[position])))
        position += 1
    if position < len(text) and text[position] == ".":
        position += 1
        divisor = number(1)
        while position < len(text) and text[position].isdigit():
            value = add(mul(value, TEN), number(int(text[position])))
            divisor = mul(divisor, TEN)
            position += 1
        value = div(value, divisor)
    exponent, exponent_negative = 0, False
    if position < len(text) and text[position] in "eE":
        position += 1
        if text[position] in "+-":
            exponent_negative = text[position] == "-"
            position += 1
        exponent = int(text[position:])
        position = len(text)
    assert position == len(text), text
    power = number(1)
    for _ in range(exponent):
        power = mul(power, TEN)
    value = div(value, power) if exponent_negative else mul(value, power)
    return (-value[0], value[1]) if negative else value


def store_double(x):
    """The bits of x rounded to the nearest double, ties to even; None beyond the double range."""
    m, e = x
    sign = 1 << 63 if m < 0 else 0
    a = abs(m)
    if a == 0:
        return sign
    shift = max(a.bit_length() - 53, -1074 - e)
    if shift > 0:
        q, rest, half = a >> shift, a & ((1 << shift) - 1), 1 << (shift - 1)
        if rest > half or (rest == half and q & 1):
            q += 1
        a, e = q, e + shift
    elif shift < 0:
        a, e = a << -shift, e + shift
    # now the value is a * 2^e with a below 2^54 and e at least -1074
    if a.bit_length() > 53:
        a, e = a >> 1, e + 1
    if e + a.bit_length() - 1 > 1023:
        return None
    if a.bit_length() < 53:  # subnormal: the last place is 2^-1074
        assert e == -1074
        return sign | a
    return sign | ((e + 1075) << 52) | (a & ((1 << 52) - 1))


def printed(bits, rng):
    """The double as a contestant's program might print it, in at most 255 characters."""
    x = struct.unpack("<d", struct.pack("<Q", bits))[0]
    form = rng.choice(("%.17g", "%.16e", "%.15e", "%.20e", "%.17E", "repr", "%.20f"))
    if form == "%.20f" and not 1e-3 <= abs(x) < 1e30:
        form = "%.17g"
    text = repr(x) if form == "repr" else form % x
    if "e" not in text.lower() and "." not in text:
        text += ".0"
    return text


def answers():
    """Answers far from 1 (the task's length) with the texts of their doubles."""
    rng = random.Random(20261223)
    lines = []
    seen = set()
    for bits in double_samples(random.Random(20261222)):
        if (bits >> 52) & 0x7FF == 0x7FF or bits in seen:
            continue
        text = answer_text(bits, rng)
        value = struct.unpack("<d", struct.pack("<Q", bits))[0]
        if text is None or 0.98 <= value <= 1.02:
            continue
        seen.add(bits)
        words = double_words(bits)
        lines.append('%s "%s"' % (text, format_real(DEFAULT_WIDTH, -1, words[0], words[1], 1)))
    pool = [b for b in double_samples(random.Random(20261224)) if (b >> 52) & 0x7FF != 0x7FF]
    for bits in rng.sample(pool, 2500):
        text = printed(bits, rng)
        read = store_double(read_number(text))
        if read is None:
            continue  # beyond the double range: the run fails instead
        value = struct.unpack("<d", struct.pack("<Q", read))[0]
        if 0.98 <= value <= 1.02:
            continue
        words = double_words(read)
        lines.append('%s "%s"' % (text, format_real(DEFAULT_WIDTH, -1, words[0], words[1], 1)))
    sys.stdout.write("\n".join(lines) + "\n")


def main():
    if sys.argv[1:] == ["--answers"]:
        answers()
        return
    rng = random.Random(20261222)
    lines = []
    seen = set()

    def emit(kind, width, decimals, words):
        key = (kind, width, decimals, words)
        if key in seen:
            return
        seen.add(key)
        text = format_real(width, decimals, words[0], words[1], kind)
        lines.append('%d %d %d %04X%016X "%s"' % (kind, width, decimals, words[0], words[1], text))

    doubles = double_samples(rng)
    for bits in doubles:
        emit(1, DEFAULT_WIDTH, -1, double_words(bits))
    for words in extended_samples():
        emit(1, DEFAULT_WIDTH, -1, words)
    # Other kinds, widths and decimals on a share of the same values.
    pool = rng.sample(doubles, 2500)
    for bits in pool:
        kind = rng.randrange(6)
        if rng.random() < 0.5:
            width, decimals = rng.randrange(-2, 32), -1
        else:
            width, decimals = rng.randrange(-1, 12), rng.randrange(0, 20)
        exponent = (bits >> 52) & 0x7FF
        if decimals >= 0 and exponent != 0x7FF and rng.random() < 0.8:
            # Values whose fixed form is not too long to read: below 10^40.
            bits = (bits & ~(0x7FF << 52)) | (rng.randrange(900, 1150) << 52)
        emit(kind, width, decimals, double_words(bits))
    for words in extended_samples():
        for kind in range(6):
            emit(kind, DEFAULT_WIDTH, -1, words)
            emit(kind, 0, 3, words)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
