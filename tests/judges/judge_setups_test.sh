#!/usr/bin/env bash
# The example set-ups of examples/judges/, as an organiser copies them from the installed package:
# every file that each judging system needs is there (executable where the system runs it), and
# the set-up, run the way that system runs it, judges the example tests as it must. ROOT is where
# the package's files are installed (ROOT/usr/bin, ROOT/usr/share/doc/checker); the set-ups name
# the programs under /usr/bin, which their copies here name under ROOT instead. With SOURCE, a git
# work tree, the modes committed for the set-ups' scripts are checked too.
# Zip archives are made and read with CMake's ($CMAKE, or cmake on the PATH).
#   judge_setups_test.sh ROOT [SOURCE]
set -uo pipefail
export LC_ALL=C
root=$(cd "$1" && pwd)
source_tree=${2:-}
bin=$root/usr/bin
judges=$root/usr/share/doc/checker/examples/judges
cmake=${CMAKE:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }
# expect WHAT EXPECTED ACTUAL
expect() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected $(printf %q "$2"), got $(printf %q "$3")"; fi
}
# expect_bytes WHAT EXPECTED FILE: the file holds exactly these bytes.
expect_bytes() {
  if printf '%s' "$2" | cmp -s - "$3"; then
    pass "$1"
  else
    fail "$1: expected $(printf %q "$2"), got $(printf %q "$(cat "$3"; echo .)" | sed 's/.$//')"
  fi
}
expect_file() { [ -f "$2" ] && pass "$1: $(basename "$2")" || fail "$1: no file $2"; }
expect_executable() { [ -f "$2" ] && [ -x "$2" ] && pass "$1: $2 is executable" || fail "$1: $2 is missing or not executable"; }

# copy_setup NAME: a copy of the installed set-up in the scratch folder, $copy, its names of
# installed programs under ROOT. Each program it names must be installed.
copy_setup() {
  local file program
  copy=$work/$1
  rm -rf "$copy"
  cp -a "$judges/$1" "$copy"
  for file in $(grep -rl '/usr/bin/checker' "$copy"); do
    for program in $(grep -o '/usr/bin/checker[a-z-]*' "$file" | sort -u); do
      [ -x "$root$program" ] || fail "$1: ${file#"$copy"/} names $program, which the package does not install"
    done
    sed -i "s|/usr/bin/checker|$bin/checker|g" "$file"
  done
}

# The checker's 23-character form of a double, for the small answers of the example tests: a sign
# place, 16 digits and a three-digit exponent.
standard_form() {
  printf ' %.15E' "$1" | sed 's/E\([+-]\)\([0-9][0-9]\)$/E\10\2/'
}
one=$(standard_form 1)
# The checker's wrong-answer line for the answer 1.5 and the correct length in that form.
verdict_wrong() { echo "Vale vastus $(standard_form 1.5), peaks olema $1"; }

# --- Kattis problemtools: a problem package, legacy or 2023-07 -------------------------------------

# build_program NAME FOLDER: what problemtools does with a program folder that holds an executable
# build script: copies the folder, runs ./build in the copy, and then needs an executable run. The
# copy is $program.
build_program() {
  local name=$1 folder=$2
  program=$(mktemp -d "$work/program.XXXXXX")
  if [ ! -x "$folder/build" ]; then
    fail "$name: $folder has no executable build script, so problemtools does not see a program"
    return
  fi
  cp -a "$folder/." "$program"
  (cd "$program" && ./build >/dev/null 2>&1) && pass "$name: build ran" || fail "$name: build failed"
  expect_executable "$name: after build" "$program/run"
}

# run_output_validator VALIDATOR TEST OUTPUT: the call problemtools makes, with absolute paths and
# a feedback folder ending in a slash; prints the exit status and leaves the feedback in
# $work/feedback.
run_output_validator() {
  local validator=$1 test=$2 output=$3 status=0
  rm -rf "$work/feedback"
  mkdir "$work/feedback"
  "$validator/run" "$test.in" "$test.ans" "$work/feedback/" <"$output" >/dev/null 2>&1 || status=$?
  echo "$status"
}

check_kattis() {
  local name=$1 format=$2 package validators stale
  copy_setup "$name"
  package=$copy
  if [ "$format" = legacy ]; then
    validators=output_validators stale=output_validator
    expect "$name: problem.yaml asks for the custom output validator" "validation: custom" \
      "$(grep -x 'validation: custom' "$package/problem.yaml")"
  else
    validators=output_validator stale=output_validators
    expect "$name: problem.yaml's format" "problem_format_version: 2023-07-draft" \
      "$(grep '^problem_format_version:' "$package/problem.yaml")"
    grep -q '^uuid: [0-9a-f-]\{36\}$' "$package/problem.yaml" && pass "$name: problem.yaml has a uuid" ||
      fail "$name: problem.yaml has no uuid"
  fi
  # problemtools warns about the other format's folder and the deprecated input validators' one.
  for folder in "$stale" input_format_validators; do
    [ -e "$package/$folder" ] && fail "$name: holds $folder/, which this format ignores" ||
      pass "$name: no $folder/"
  done
  expect "$name: the program folders of $validators/" checker "$(ls "$package/$validators")"
  expect "$name: the program folders of input_validators/" checker "$(ls "$package/input_validators")"

  local tests=() test
  for test in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    [ -f "$test" ] || continue
    tests+=("${test%.in}")
    expect_file "$name: the answer file of $(basename "$test")" "${test%.in}.ans"
  done
  [ -f "$package/data/sample/$(basename "${tests[0]}").in" ] && [ "${#tests[@]}" -gt 1 ] &&
    pass "$name: ${#tests[@]} tests, sample and secret" || fail "$name: sample and secret tests missing"

  local output_validator input_validator status
  build_program "$name: output validator" "$package/$validators/checker"
  output_validator=$program
  build_program "$name: input validator" "$package/input_validators/checker"
  input_validator=$program
  for test in "${tests[@]}"; do
    status=0
    "$input_validator/run" <"$test.in" >/dev/null 2>&1 || status=$?
    expect "$name: input validator on $(basename "$test").in" 42 "$status"
  done
  status=0
  printf '0 0\n3 x\n0 0 1\n' | "$input_validator/run" >/dev/null 2>&1 || status=$?
  expect "$name: input validator on a malformed task file" 43 "$status"

  local submission verdicts
  for submission in "$package"/submissions/accepted/*.cpp "$package"/submissions/wrong_answer/*.cpp; do
    program=$work/$(basename "$submission" .cpp)
    if ! g++ -O2 -o "$program" "$submission"; then
      fail "$name: $(basename "$submission") does not compile"
      continue
    fi
    verdicts=""
    for test in "${tests[@]}"; do
      "$program" <"$test.in" >"$work/output" 2>/dev/null
      status=$(run_output_validator "$output_validator" "$test" "$work/output")
      verdicts+=" $status"
      if [ "$status" = 42 ]; then
        expect_bytes "$name: judge message of $(basename "$submission") on $(basename "$test")" \
          $'Korras\n' "$work/feedback/judgemessage.txt"
      fi
    done
    case $submission in
    */accepted/*)
      expect "$name: $(basename "$submission") accepted on every test" \
        "$(printf ' 42%.0s' "${tests[@]}")" "$verdicts" ;;
    *)
      # problemtools wants a wrong answer on some test, and no other verdict on any.
      [[ " $verdicts " == *" 43 "* ]] && [ -z "$(tr ' ' '\n' <<<"$verdicts" | grep -vx '4[23]' | grep .)" ] &&
        pass "$name: $(basename "$submission") rejected:$verdicts" ||
        fail "$name: $(basename "$submission") must get 43 on a test and 42 or 43 on each:$verdicts" ;;
    esac
  done
}

# --- DOMjudge: the compare script as an executable, and problem packages as it imports them ----

# zip_folder FOLDER ZIP: the files of FOLDER, with their paths under it, in a zip archive.
zip_folder() {
  rm -f "$2"
  (cd "$1" && "$cmake" -E tar cf "$2" --format=zip .)
}

# unpack_like_domjudge ZIP FOLDER: the zip's files, flattened into FOLDER (DOMjudge keeps each
# file's base name), build and run executable.
unpack_like_domjudge() {
  local unpacked=$2.unpacked file
  rm -rf "$2" "$unpacked"
  mkdir -p "$2" "$unpacked"
  (cd "$unpacked" && "$cmake" -E tar xf "$1")
  find "$unpacked" -type f -exec mv {} "$2/" \;
  for file in build run; do [ -f "$2/$file" ] && chmod 755 "$2/$file"; done
}

# judge_like_domjudge EXECUTABLE TEST OUTPUT: the judgehost's call of a compare script, in the
# test's own folder with relative names; prints the exit status.
judge_like_domjudge() {
  local executable=$1 test=$2 output=$3 folder=$work/domjudge-testcase status=0
  rm -rf "$folder"
  mkdir -p "$folder/feedback"
  cp "$test.in" "$folder/testdata.in"
  cp "$test.ans" "$folder/testdata.out"
  cp "$output" "$folder/program.out"
  (cd "$folder" && "$executable/run" testdata.in testdata.out feedback/ <program.out >/dev/null 2>&1) ||
    status=$?
  echo "$status"
}

check_domjudge() {
  local name=domjudge setup package test status executable
  copy_setup "$name"
  setup=$copy
  expect_executable "$name: the compare script" "$setup/compare/run"
  expect "$name: the executable's type" "type = compare" "$(grep '^type' "$setup/compare/domjudge-executable.ini")"
  grep -Eq '^execid = [a-z0-9_-]+$' "$setup/compare/domjudge-executable.ini" &&
    pass "$name: the executable's id" || fail "$name: the executable's id is missing or not of [a-z0-9_-]"
  zip_folder "$setup/compare" "$work/compare.zip"
  executable=$work/domjudge-compare
  unpack_like_domjudge "$work/compare.zip" "$executable"
  [ -e "$executable/build" ] && fail "$name: the zip has a build script, which DOMjudge runs in its chroot" ||
    pass "$name: run without build, used as it is"

  copy_setup kattis-legacy
  package=$copy
  test=$package/data/sample/1
  printf '1.005\n' >"$work/output"
  expect "$name: compare script on a correct answer" 42 "$(judge_like_domjudge "$executable" "$test" "$work/output")"
  expect_bytes "$name: judge message" $'Korras\n' "$work/domjudge-testcase/feedback/judgemessage.txt"
  printf '1.5\n' >"$work/output"
  expect "$name: compare script on a wrong answer" 43 "$(judge_like_domjudge "$executable" "$test" "$work/output")"
  expect_bytes "$name: judge message" "$(verdict_wrong "$one")"$'\n' \
    "$work/domjudge-testcase/feedback/judgemessage.txt"

  # A problem package's output validator, as DOMjudge's import zips it and its judgehost builds it.
  local format validators
  for format in kattis-legacy:output_validators kattis-2023-07:output_validator; do
    copy_setup "${format%%:*}"
    validators=$copy/${format#*:}
    zip_folder "$validators" "$work/imported.zip"
    unpack_like_domjudge "$work/imported.zip" "$work/imported"
    (cd "$work/imported" && ./build >/dev/null 2>&1) && pass "$name: ${format%%:*}'s validator builds" ||
      fail "$name: ${format%%:*}'s validator does not build"
    printf '1\n' >"$work/output"
    expect "$name: ${format%%:*}'s validator as imported" 42 \
      "$(judge_like_domjudge "$work/imported" "$test" "$work/output")"
  done

  # DOMjudge runs no input validator: the script checks the task files before the import.
  local findings
  status=0
  findings=$("$setup/validate-tests.sh" "$package" 2>&1) || status=$?
  expect "$name: validate-tests.sh on the example package" "0:" "$status:$findings"
  printf '0 0\n3 x\n0 0 1\n' >"$package/data/secret/5-broken.in"
  status=0
  findings=$("$setup/validate-tests.sh" "$package" 2>&1) || status=$?
  expect "$name: validate-tests.sh on a broken task file" \
    "1:$package/data/secret/5-broken.in: invalid: line 2, column 3: expected a number, found \"x\"" \
    "$status:$findings"
}

# --- CMS: an italy_yaml task folder ----------------------------------------------------------------

check_cms() {
  local name=cms task key count index status
  copy_setup cms
  task=$copy/segment
  for key in name title n_input time_limit memory_limit; do
    grep -q "^$key: " "$task/task.yaml" && pass "$name: task.yaml has $key" || fail "$name: task.yaml has no $key"
  done
  expect "$name: standard input and output" 'infile: "" outfile: ""' \
    "$(grep -E '^(infile|outfile):' "$task/task.yaml" | tr '\n' ' ' | sed 's/ $//')"
  count=$(sed -n 's/^n_input: \([0-9]*\)$/\1/p' "$task/task.yaml")
  expect "$name: n_input counts the input files" "$(ls "$task/input" | wc -l)" "$count"
  for ((index = 0; index < count; index++)); do
    expect_file "$name: test $index" "$task/input/input$index.txt"
    expect_file "$name: test $index" "$task/output/output$index.txt"
  done
  status=0
  "$task/put-checker.sh" || status=$?
  expect "$name: put-checker.sh" 0 "$status"
  expect_executable "$name: the checker" "$task/check/checker"
  cmp -s "$task/check/checker" "$bin/checker-cms" && pass "$name: check/checker is the installed checker-cms" ||
    fail "$name: check/checker is not the installed checker-cms"

  # CMS's checker step: the checker copied into a sandbox as ./checker, its files named there.
  local sandbox=$work/cms-sandbox answer expected
  for answer in correct wrong; do
    rm -rf "$sandbox"
    mkdir "$sandbox"
    cp "$task/check/checker" "$sandbox/checker"
    cp "$task/input/input0.txt" "$sandbox/input.txt"
    cp "$task/output/output0.txt" "$sandbox/correct_output.txt"
    if [ $answer = correct ]; then cp "$task/output/output0.txt" "$sandbox/output.txt"; else printf '1.5\n' >"$sandbox/output.txt"; fi
    status=0
    (cd "$sandbox" && ./checker input.txt correct_output.txt output.txt >stdout 2>stderr) || status=$?
    expect "$name: checker on the $answer answer: status" 0 "$status"
    if [ $answer = correct ]; then
      expect_bytes "$name: score of the correct answer" $'1.0\n' "$sandbox/stdout"
      expect_bytes "$name: message of the correct answer" $'translate:success\n' "$sandbox/stderr"
    else
      expect_bytes "$name: score of the wrong answer" $'0.0\n' "$sandbox/stdout"
      expected=$'translate:wrong\nADMIN_MESSAGE: answer  1.500000000000000E+000, expected  1.000000000000000E+000\n'
      expect_bytes "$name: message of the wrong answer" "$expected" "$sandbox/stderr"
    fi
  done
}

# --- ejudge: problem sections of serve.cfg ------------------------------------------------------

# The problem sections of a serve.cfg, one line each: check_cmd use_corr use_info use_tgz.
problem_sections() {
  awk '
    function flush() { if (section) print command, corr + 0, info + 0, tgz + 0 }
    /^\[/ { flush(); section = ($0 == "[problem]"); command = ""; corr = info = tgz = 0; next }
    !section { next }
    { gsub(/"/, "") }
    $1 == "check_cmd" { command = $3 }
    $1 == "use_corr" { corr = $3 }
    $1 == "use_info" { info = $3 }
    $1 == "use_tgz" { tgz = $3 }
    END { flush() }' "$1"
}

check_ejudge() {
  local name=ejudge setup command corr info tgz test expected status counts=""
  copy_setup ejudge
  setup=$copy
  while read -r command corr info tgz; do
    counts+=" $((2 + corr + info + 2 * tgz))"
    for test in "$setup"/tests/*.dat; do
      local arguments=("${test}" "$work/output")
      ((corr)) && arguments+=("${test%.dat}.ans")
      ((info)) && arguments+=("${test%.dat}.inf")
      ((tgz)) && arguments+=("$work" "$work")
      expected=$(standard_form "$(cat "${test%.dat}.ans")")
      for answer in correct wrong; do
        if [ $answer = correct ]; then cp "${test%.dat}.ans" "$work/output"; else printf '1.5\n' >"$work/output"; fi
        status=0
        "$command" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" || status=$?
        local what="$name: ${#arguments[@]} arguments, $(basename "$test"), $answer answer"
        if [ $answer = correct ]; then
          expect "$what: status" 0 "$status"
          expect_bytes "$what: message" $'Korras\n' "$work/stderr"
        else
          expect "$what: status" 5 "$status"
          expect_bytes "$what: message" "$(verdict_wrong "$expected")"$'\n' "$work/stderr"
        fi
      done
    done
  done < <(problem_sections "$setup/serve.cfg")
  expect "$name: the argument counts of the problem sections" " 2 3" "$counts"
}

# --- testlib-style judges ---------------------------------------------------------------------------

check_testlib() {
  local name=testlib setup check status outcome output word message code
  copy_setup testlib
  setup=$copy
  check=$setup/check
  expect_executable "$name: the checker" "$check"
  for outcome in ok wrong-answer presentation-error; do
    case $outcome in
    ok) output=$'1\n' word="ok" message="Korras" code=0 xml=accepted ;;
    wrong-answer) output=$'1.5\n' word="wrong answer" message=$(verdict_wrong "$one") code=1 xml=wrong-answer ;;
    presentation-error)
      output=$'1,5\n' word="wrong output format" code=2 xml=presentation-error
      message="the answer could not be read: run-time error 106" ;;
    esac
    printf '%s' "$output" >"$work/output"
    rm -f "$work/result"
    status=0
    "$check" "$setup/tests/01" "$work/output" "$setup/tests/01.ans" >"$work/stdout" 2>"$work/stderr" || status=$?
    expect "$name: $outcome without a result file: status" "$code" "$status"
    expect_bytes "$name: $outcome without a result file: standard error" "$word $message"$'\n' "$work/stderr"
    expect_bytes "$name: $outcome without a result file: standard output" "" "$work/stdout"
    status=0
    "$check" "$setup/tests/01" "$work/output" "$setup/tests/01.ans" "$work/result" >"$work/stdout" 2>"$work/stderr" ||
      status=$?
    expect "$name: $outcome with a result file: status" "$code" "$status"
    expect_bytes "$name: $outcome with a result file: the file" "$message" "$work/result"
    expect_bytes "$name: $outcome with a result file: standard error" $'\nSee file to check exit message\n' "$work/stderr"
    status=0
    "$check" "$setup/tests/01" "$work/output" "$setup/tests/01.ans" "$work/result" -appes \
      >"$work/stdout" 2>"$work/stderr" || status=$?
    expect "$name: $outcome with an XML result file: status" "$code" "$status"
    expect_bytes "$name: $outcome with an XML result file: the file" \
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"$xml\">$message</result>"$'\n' \
      "$work/result"
    expect_bytes "$name: $outcome with an XML result file: standard error" \
      $'\nSee file to check exit message\n' "$work/stderr"
  done
}

# --- every set-up -----------------------------------------------------------------------------------

[ -d "$judges" ] || { echo "no set-ups installed under $judges" >&2; exit 1; }
expect "the set-ups" "cms domjudge ejudge kattis-2023-07 kattis-legacy testlib" "$(ls "$judges" | grep -v README | tr '\n' ' ' | sed 's/ $//')"
for setup in "$judges"/*/; do
  expect_file "$(basename "$setup")" "$setup/README.md"
done
# Every script of a set-up is executable where it is installed, and committed so.
while read -r script; do
  expect_executable "installed script" "$script"
done < <(grep -rl '^#!' "$judges")
if [ -n "$source_tree" ] && git -C "$source_tree" rev-parse --git-dir >/dev/null 2>&1; then
  while read -r mode path; do
    expect "committed mode of $path" 100755 "$mode"
  done < <(cd "$source_tree" && git ls-files -s examples/judges | awk '{print $1, $4}' |
    while read -r mode path; do head -c 2 "$path" | grep -q '^#!' && echo "$mode $path"; done)
fi

check_kattis kattis-legacy legacy
check_kattis kattis-2023-07 2023-07
check_domjudge
check_cms
check_ejudge
check_testlib

echo
echo "judge set-ups: $passed passed, $failed failed"
((failed == 0))
