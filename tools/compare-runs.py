#!/usr/bin/env python3
"""Whole runs of every program of two builds, compared byte for byte.

    tools/compare-runs.py OLD_BUILD NEW_BUILD [TASKS] [SEED]

Generates TASKS task files (300 unless told) with answers to each: well-formed and malformed
numbers, line ends, overflowing and long numbers, correct and wrong answers. Runs the checker,
every adapter in each of its call forms and the validator (with and without --svg) of both builds on
them, and the failures a judging system can meet: usage lines, missing files and directories, names
over 255 bytes, refused writes, a closed standard input. Standard output, standard error, the exit
status and every file a run writes are compared. Both builds' programs run from the same path, so
that the lines that name a program are the same; the code addresses of a failure report are
compared as the routines they lie in (a build that moves code moves its addresses). Prints the
number of runs and of mismatches, and the first mismatches in full; exits 1 when there are any.
"""

import bisect
import os
import random
import shutil
import subprocess
import sys

PROGRAMS = ["checker", "checker-cms", "checker-kattis", "checker-testlib", "checker-ejudge",
            "checker-validate"]
ROOT = "/tmp/compare-runs"
BIN = ROOT + "/bin"
WORK = ROOT + "/work"


def find_program(build, name):
    for folder in ("", "src/adapters", "src/validation", "src/programs"):
        path = os.path.join(build, folder, name)
        if os.path.isfile(path):
            return path
    sys.exit(f"{name} is not in {build}")


def routines(path):
    """The text symbols of the program, sorted by address; a routine by its name alone, so that a
    changed parameter list is the same routine."""
    out = subprocess.run(["nm", "-C", "--defined-only", path], capture_output=True, text=True,
                         check=True).stdout
    table = []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tTW":
            table.append((int(parts[0], 16), parts[2].split("(")[0]))
    table.sort()
    return [a for a, _ in table], [n for _, n in table]


def name_addresses(text, table):
    """Every 0x and eight hex digits as the routine that holds it (a return address less one)."""
    addresses, names = table
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i:i + 2] == b"0x" and len(text) >= i + 10 and all(
                chr(c) in "0123456789ABCDEF" for c in text[i + 2:i + 10]):
            value = int(text[i + 2:i + 10], 16)
            k = bisect.bisect_right(addresses, value - 1) - 1
            out += b"<" + (names[k].encode() if k >= 0 and value else b"?") + b">"
            i += 10
        else:
            out.append(text[i])
            i += 1
    return bytes(out)


def number(rng):
    kind = rng.random()
    if kind < 0.35:
        return str(rng.randint(-1000, 1000))
    if kind < 0.7:
        return f"{rng.uniform(-1000, 1000):.{rng.randint(0, 12)}f}"
    if kind < 0.85:
        return f"{rng.uniform(-10, 10):.{rng.randint(0, 8)}e}".replace("e", rng.choice("eE"))
    if kind < 0.9:
        return rng.choice(["1e400", "-1e400", "1e-400", "0", "-0", "+5", ".5", "5.", "1E4932",
                           "1e308", "1.8e308", "4.9e-324", "1" * 300, "0." + "3" * 5000])
    if kind < 0.95:
        return rng.choice(["abc", "1.2.3", "--1", "1e", "e5", "0x10", "1,5", "", "+", "-", "."])
    return str(rng.uniform(-1e6, 1e6))


def task_text(rng):
    values = [number(rng) for _ in range(7)]
    if rng.random() < 0.7:  # mostly readable tasks, so that the answers are judged
        values = [f"{rng.uniform(-100, 100):.{rng.randint(0, 6)}f}" for _ in range(6)]
        values.append(f"{rng.uniform(-5, 150):.{rng.randint(0, 6)}f}")
    gap = rng.choice([" ", "  ", "\t", " \t "])
    end = rng.choice(["\n", "\r\n", "\n", "\r", ""])
    lines = [gap.join(values[0:2]), gap.join(values[2:4]), gap.join(values[4:7])]
    text = end.join(lines) + (end if rng.random() < 0.9 else "")
    if rng.random() < 0.05:
        text = text[:rng.randint(0, len(text))]
    if rng.random() < 0.03:
        text += "extra line\n"
    return text.encode("latin-1")


def answer_texts(rng, expected):
    answers = []
    if expected is not None:
        answers.append(expected + b"\n")
        answers.append(expected.strip() + b"\r\n")
    answers.append((number(rng) + rng.choice(["\n", "\r\n", "", " \n"])).encode("latin-1"))
    answers.append(rng.choice([b"", b"\n", b"1e400\n", b"garbage\n", b"  7  \n", b"1 2\n",
                               b"\x00\x01", b"-1e400", b"9" * 5000]))
    return answers


def expected_length(checker, task):
    """The length that the old checker expects, read from its wrong-answer line."""
    with open(WORK + "/task.txt", "wb") as f:
        f.write(task)
    with open(WORK + "/probe.txt", "wb") as f:
        f.write(b"-12345\n")
    out = subprocess.run([checker, WORK + "/task.txt", WORK + "/probe.txt"],
                         capture_output=True).stdout
    marker = b"peaks olema "
    if marker not in out:
        return None
    return out.split(marker, 1)[1].rstrip(b"\r\n")


def make_cases(checker, count, seed):
    rng = random.Random(seed)
    os.makedirs(WORK, exist_ok=True)
    cases = []
    for _ in range(count):
        task = task_text(rng)
        for answer in answer_texts(rng, expected_length(checker, task)):
            cases.append((task, answer))
    # A task whose answer is known exactly, and the answers around it.
    exact = b"0 0\n2 0\n1 0 10\n"
    for answer in [b"2\n", b"2.019\n", b"2.021\n", b"1.98\n", b"1.979\n", b"-2\n"]:
        cases.append((exact, answer))
    return cases


# Each call: the program, its arguments (TASK, ANSWER, OUT stand for the files), standard input.
def calls_for_case():
    return [
        ("checker", ["TASK", "ANSWER"], None),
        ("checker-cms", ["TASK", "/dev/null", "ANSWER"], None),
        ("checker-cms", ["TASK", "/dev/null", "ANSWER", "batch"], None),
        ("checker-kattis", ["TASK", "/dev/null", "OUT"], "ANSWER"),
        ("checker-kattis", ["TASK", "/dev/null", "OUT/", "case_sensitive"], "ANSWER"),
        ("checker-testlib", ["TASK", "ANSWER", "/dev/null"], None),
        ("checker-testlib", ["--testset", "x", "TASK", "ANSWER", "/dev/null", "OUT/result.txt"],
         None),
        ("checker-testlib", ["TASK", "--group", "g", "ANSWER", "/dev/null", "OUT/result.xml",
                             "-appes"], None),
        ("checker-ejudge", ["TASK", "ANSWER", "/dev/null"], None),
        ("checker-validate", [], "TASK"),
        ("checker-validate", ["--svg", "OUT/task.svg", "flag"], "TASK"),
    ]


LONG = "n" * 300


def special_calls():
    calls = []
    for program in PROGRAMS:
        calls += [(program, [], None), (program, ["TASK"], None), (program, ["TASK", "ANSWER"], None)]
        calls += [(program, ["MISSING", "ANSWER", "OUT"], "ANSWER"),
                  (program, ["TASK", "MISSING", "OUT"], "MISSING"),
                  (program, ["OUT", "ANSWER", "OUT"], "OUT"),
                  (program, [LONG, "ANSWER", "OUT"], "ANSWER"),
                  (program, ["TASK", LONG, "OUT"], "ANSWER"),
                  (program, ["TASK", "ANSWER", "MISSING/dir"], "ANSWER"),
                  (program, ["TASK", "/dev/null", "ANSWER"], "ANSWER"),
                  (program, ["TASK", "ANSWER", "/dev/null", "MISSING/result"], "ANSWER"),
                  (program, ["TASK", "ANSWER", "/dev/null", "OUT/" + LONG], "ANSWER"),
                  (program, ["TASK", "ANSWER", "/dev/null", "OUT/r", "-APPES"], "ANSWER"),
                  (program, ["TASK", "ANSWER", ""], "ANSWER"),
                  (program, ["TASK", "ANSWER", "OUT/" + "d" * 240], "ANSWER"),
                  (program, ["--svg"], "TASK"),
                  (program, ["--svg", "MISSING/p.svg"], "TASK"),
                  (program, ["--svg", LONG], "TASK"),
                  (program, ["TASK", "ANSWER", "OUT", "OUT"], "CLOSED"),
                  (program, ["TASK", "ANSWER", "OUT", "OUT"], "FULL_OUT"),
                  (program, ["TASK", "ANSWER", "OUT", "OUT"], "FULL_ERR")]
    return calls


def run(program, arguments, stdin, files):
    if os.path.exists(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK + "/OUT")
    names = {"TASK": WORK + "/task.txt", "ANSWER": WORK + "/answer.txt", "OUT": WORK + "/OUT",
             "MISSING": WORK + "/missing"}
    with open(names["TASK"], "wb") as f:
        f.write(files[0])
    with open(names["ANSWER"], "wb") as f:
        f.write(files[1])

    def real(argument):
        for key, path in names.items():
            if argument == key or argument.startswith(key + "/"):
                return path + argument[len(key):]
        return argument

    argv = [BIN + "/" + program] + [real(a) for a in arguments]
    stdout, stderr = subprocess.PIPE, subprocess.PIPE
    given = subprocess.DEVNULL
    if stdin == "CLOSED":
        given = None
    elif stdin == "FULL_OUT":
        stdout = open("/dev/full", "wb")
    elif stdin == "FULL_ERR":
        stderr = open("/dev/full", "wb")
    elif stdin is not None:
        given = os.open(real(stdin), os.O_RDONLY) if os.path.exists(real(stdin)) else given
    if stdin == "CLOSED":
        result = subprocess.run(["sh", "-c", 'exec "$@" <&-', "sh"] + argv, stdout=stdout,
                                stderr=stderr, cwd=WORK, timeout=20)
    else:
        result = subprocess.run(argv, stdin=given, stdout=stdout, stderr=stderr, cwd=WORK,
                                timeout=20)
    if isinstance(given, int) and given >= 0:
        os.close(given)
    written = {}
    for folder, _, entries in os.walk(WORK + "/OUT"):
        for entry in sorted(entries):
            path = os.path.join(folder, entry)
            with open(path, "rb") as f:
                written[os.path.relpath(path, WORK)] = f.read()
    return result.returncode, result.stdout or b"", result.stderr or b"", written


def all_runs(build, cases):
    if os.path.exists(BIN):
        shutil.rmtree(BIN)
    os.makedirs(BIN)
    tables = {}
    for program in PROGRAMS:
        shutil.copy2(find_program(build, program), BIN + "/" + program)
        tables[program] = routines(BIN + "/" + program)
    runs = []
    for files in cases:
        for program, arguments, stdin in calls_for_case():
            runs.append(((program, arguments, stdin, files), run(program, arguments, stdin, files)))
    for program, arguments, stdin in special_calls():
        files = cases[0]
        runs.append(((program, arguments, stdin, files), run(program, arguments, stdin, files)))
    named = []
    for call, (status, out, err, written) in runs:
        table = tables[call[0]]
        named.append((call, (status, name_addresses(out, table), name_addresses(err, table),
                             {k: name_addresses(v, table) for k, v in written.items()})))
    return named


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 24
    cases = make_cases(find_program(old, "checker"), count, seed)
    before = all_runs(old, cases)
    after = all_runs(new, cases)
    mismatches = [(b, a) for b, a in zip(before, after) if b[1] != a[1]]
    failed = sum(1 for _, (status, _, _, _) in before if status != 0)
    print(f"{len(cases)} task and answer pairs, {len(before)} runs ({failed} with a nonzero "
          f"status), {len(mismatches)} mismatches")
    by_call = {}
    for b, _ in mismatches:
        key = b[0][0] + " " + " ".join(b[0][1])[:60] + (f" <{b[0][2]}" if b[0][2] else "")
        by_call[key] = by_call.get(key, 0) + 1
    for key, count in sorted(by_call.items()):
        print(f"  {count} mismatches: {key}")
    for b, a in mismatches[:5]:
        print("call:", b[0][0], b[0][1], b[0][2], "task", b[0][3][0][:80], "answer",
              b[0][3][1][:80])
        print("  old:", b[1])
        print("  new:", a[1])
    sys.exit(1 if mismatches else 0)


if __name__ == "__main__":
    main()
