#!/usr/bin/env bash
# The packages as an organiser gets them, built from the committed tree: the Debian package of the
# release build (its metadata and files, the installed programs run from a scratch root on the
# bundled example, the judges' set-ups run there as each judging system runs them, every manual
# page rendered, lintian), the arm64 package of the aarch64 preset when that preset exists (its
# programs run under qemu-user), and the Windows zip (its files, its line ends, the stripped
# programs, and the example of its README.txt run from it in a clean Wine prefix). As root on a
# Debian machine it installs what is missing first.
#   tools/package-suite.sh [deb|zip|all]
# A tree that is exactly its commit (nothing changed, nothing untracked; CI's fresh clone is one)
# makes the packages from its own build directories (build/, build-aarch64/, build-win32/), built
# and configured first where they are not; any other tree is cloned into build-package/ first,
# so that only committed files reach a package.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/suite-steps.sh
export LC_ALL=C
parts=${1:-all}

wanted=(cmake make g++ binutils git file lintian man-db groff-base unzip)
[ "$parts" = deb ] || wanted+=(g++-mingw-w64-i686 wine wine32:i386)
grep -q '"name": "aarch64"' CMakePresets.json && wanted+=(g++-aarch64-linux-gnu qemu-user-static)
install_missing "${wanted[@]}"

work=$PWD/build-package
rm -rf "$work"
mkdir -p "$work"
if [ -z "$(git status --porcelain)" ]; then
  source=$PWD
  echo "the tree is its commit $(git rev-parse --short HEAD): packages from its own builds"
else
  git clone --quiet --no-hardlinks . "$work/source"
  source=$work/source
  echo "the tree has changes that are not committed: packages from a fresh clone in $source"
fi

# package_of PRESET FOLDER [CMAKE OPTION...]: builds the package target of the preset's build
# directory FOLDER in the source tree, configuring the preset (with the options) first where that
# folder holds no build yet.
package_of() {
  local preset=$1 folder=$2
  shift 2
  (
    cd "$source"
    [ -f "$folder/CMakeCache.txt" ] || cmake --preset "$preset" "$@" >/dev/null
    cmake --build "$folder" -j"$jobs" >/dev/null
    cmake --build "$folder" --target package
  )
}
failures=0

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# expect WHAT EXPECTED ACTUAL
expect() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected $(printf %q "$2"), got $(printf %q "$3")"; fi
}

# The one version number, and the places that show it.
version=$(sed -n 's/^project(checker VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
step "version $version"
expect "README's version" "$version" "$(sed -n 's/^Version \([0-9.]*\)\.$/\1/p' "$source/README.md")"
expect "versions in the README's package names" "$version" \
  "$(grep -o -E 'checker[_-][0-9]+\.[0-9]+\.[0-9]+' "$source/README.md" | sed 's/^checker.//' | sort -u)"
expect "change log's latest version" "$version" \
  "$(sed -n '1s/^checker (\([^)]*\)).*/\1/p' "$source/packaging/changelog")"

# The programs the build makes, each with the one call that the suite makes of it.
programs_in() { (cd "$1" && ls) | sort | tr '\n' ' '; }

# built_programs BUILD: the names of the programs that the build makes, as its list
# (programs.txt) gives them; a program the list names and the build does not have is reported
# when it runs, and one left in the directory by an older build is not counted.
built_programs() {
  sort "$1/programs.txt" | tr '\n' ' '
}

# check_installed_programs ROOT RUN...: runs each program under ROOT/usr/bin (through RUN, the
# emulator for a foreign build, or nothing) on the bundled example installed beside it.
check_installed_programs() {
  local root=$1
  shift
  local bin=$root/usr/bin examples=$root/usr/share/doc/checker/examples run=$work/run
  mkdir -p "$run/feedback"
  local program status
  for program in $(programs_in "$bin"); do
    rm -f "$run"/* "$run"/feedback/* 2>/dev/null || true
    status=0
    case $program in
    checker)
      "$@" "$bin/checker" "$examples/task.txt" "$examples/answer.txt" >"$run/out" 2>"$run/err" ||
        status=$?
      expect "checker: status" 0 "$status"
      expect "checker: standard output" "$(printf 'Korras\r\n.')" "$(cat "$run/out"; echo .)"
      ;;
    checker-cms)
      "$@" "$bin/$program" "$examples/task.txt" /dev/null "$examples/answer.txt" \
        >"$run/out" 2>"$run/err" || status=$?
      expect "$program: status" 0 "$status"
      expect "$program: score" 1.0 "$(head -n 1 "$run/out")"
      expect "$program: message" translate:success "$(head -n 1 "$run/err")"
      ;;
    checker-kattis)
      "$@" "$bin/$program" "$examples/task.txt" /dev/null "$run/feedback" \
        <"$examples/answer.txt" >"$run/out" 2>"$run/err" || status=$?
      expect "$program: status" 42 "$status"
      expect "$program: judge message" Korras "$(head -c 6 "$run/feedback/judgemessage.txt")"
      ;;
    checker-testlib)
      "$@" "$bin/$program" "$examples/task.txt" "$examples/answer.txt" /dev/null \
        >"$run/out" 2>"$run/err" || status=$?
      expect "$program: status" 0 "$status"
      expect "$program: message" "ok Korras" "$(head -c 9 "$run/err")"
      ;;
    checker-ejudge)
      "$@" "$bin/$program" "$examples/task.txt" "$examples/answer.txt" /dev/null \
        >"$run/out" 2>"$run/err" || status=$?
      expect "$program: status" 0 "$status"
      expect "$program: message" Korras "$(head -c 6 "$run/err")"
      ;;
    checker-validate)
      "$@" "$bin/$program" <"$examples/task.txt" >"$run/out" 2>"$run/err" || status=$?
      expect "$program: status" 42 "$status"
      expect "$program: finding" "valid: " "$(head -c 7 "$run/out")"
      ;;
    checker-gallery)
      "$@" "$bin/$program" --output "$run/gallery.html" "$examples/gallery" >"$run/out" \
        2>"$run/err" || status=$?
      expect "$program: status" 1 "$status"
      expect "$program: summary" "$run/gallery.html: 7 tests, 2 not valid" "$(head -n 1 "$run/out")"
      expect "$program: pictures" 7 "$(find "$run/gallery-pictures" -name '*.svg' | wc -l)"
      ;;
    *)
      fail "$program: the suite has no call for this program"
      ;;
    esac
  done
}

# check_examples ROOT PAGE: runs the commands of the page's EXAMPLES with the programs under ROOT,
# in a scratch home folder, and compares what they write with what the page shows. The page's
# paths under /usr/share/doc/checker are taken under ROOT; code addresses differ between builds.
check_examples() {
  local root=$1 page=$2 name
  name=$(basename "$page" .1.gz)
  local home=$work/examples/$name
  rm -rf "$home"
  mkdir -p "$home"
  # The lines between .EX and .EE of the EXAMPLES section, with the page's escapes undone: a
  # line that starts with "$ " is a command (continued after a trailing backslash), the others
  # are what the commands write.
  zcat "$page" | sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g' |
    awk -v script="$home.sh" -v shown="$home.shown" -v root="$root" '
    /^\.SH/ { section = /^\.SH EXAMPLES/; next }
    section && /^\.EX/ { example = 1; next }
    section && /^\.EE/ { example = 0; next }
    !example { next }
    continued || /^\$ / {
      line = continued ? $0 : substr($0, 3)
      gsub("/usr/share/doc/checker", root "/usr/share/doc/checker", line)
      print line > script
      continued = /\\$/
      next
    }
    { print > shown }'
  [ -s "$home.sh" ] || { fail "$name: the manual page shows no example"; return; }
  local ran
  ran=$(cd "$home" && HOME=$home PATH=$root/usr/bin:$PATH bash "$home.sh" 2>&1 | tr -d '\r') || true
  local address='s/0x[0-9A-F]\{8\}/0xADDRESS/g'
  if [ "$(sed "$address" <<<"$ran")" = "$(sed "$address" "$home.shown")" ]; then
    echo "ok: $name: the examples write what the page shows"
  else
    fail "$name: the examples write something else than the page shows:"
    diff <(sed "$address" "$home.shown") <(sed "$address" <<<"$ran") || true
  fi
}

# check_dpkg_install DEB: dpkg installs the package into a scratch root with a database of its own
# (as apt does on a judge host, without touching this machine's), the installed checker judges the
# bundled example, and removing and purging the package leaves no file behind.
check_dpkg_install() {
  local deb=$1 root=$work/dpkg-root
  rm -rf "$root"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  local dpkg=(dpkg --root="$root" --force-not-root --force-bad-path --log=/dev/null)
  "${dpkg[@]}" --install "$deb" >/dev/null || { fail "dpkg could not install $(basename "$deb")"; return; }
  expect "dpkg's state after the install" "install ok installed" \
    "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' checker)"
  local examples=$root/usr/share/doc/checker/examples
  expect "the checker installed by dpkg" "$(printf 'Korras\r\n.')" \
    "$("$root/usr/bin/checker" "$examples/task.txt" "$examples/answer.txt"; echo .)"
  "${dpkg[@]}" --purge checker >/dev/null || fail "dpkg could not purge the package"
  expect "files left after the purge" "" "$(find "$root" -path "$root/var" -prune -o -type f -print)"
}

# check_run_scripts ROOT FILE...: each "exec /PATH" line of the files (the run scripts that the
# README, its documents and the pages give for problem packages) starts a program that the package
# installs.
check_run_scripts() {
  local root=$1 file line path
  shift
  for file in "$@"; do
    while read -r line; do
      path=$(sed -n 's/^exec \(\/[^ ]*\) .*/\1/p' <<<"$line" | sed 's/\\-/-/g')
      [ -x "$root$path" ] && echo "ok: $(basename "$file"): $path is installed" ||
        fail "$(basename "$file") starts $path, which the package does not install"
    done < <(zcat -f "$file" | grep '^exec /')
  done
}

# check_lintian DEB: Debian's package checker finds no error and no warning.
check_lintian() {
  lintian --info --fail-on error,warning "$1" 2>&1 | grep -v 'running with root privileges' || true
  lintian --fail-on error,warning "$1" >/dev/null 2>&1 && echo "ok: lintian $(basename "$1")" ||
    fail "lintian reports errors or warnings in $(basename "$1")"
}

# check_readme_links FOLDER: every relative link of the README in FOLDER (a picture, say) names a
# file installed beside it.
check_readme_links() {
  local folder=$1 link
  for link in $(grep -o '](\([^)#:]*\))' "$folder/README.md" | sed 's/^](\(.*\))$/\1/'); do
    [ -f "$folder/$link" ] && echo "ok: the README's link $link is installed" ||
      fail "the README links $link, which is not installed beside it"
  done
}

# check_deb DEB ARCHITECTURE BUILD: the package's metadata and files, against the build's programs.
check_deb() {
  local deb=$1 architecture=$2 build=$3
  [ -f "$deb" ] || { fail "no package $deb"; return; }
  dpkg-deb --info "$deb"
  dpkg-deb --contents "$deb"
  field() { dpkg-deb --field "$deb" "$1"; }
  expect "Package" checker "$(field Package)"
  expect "Version" "$version" "$(field Version)"
  expect "Architecture" "$architecture" "$(field Architecture)"
  expect "Maintainer" "checker maintainers <maintainers@users.noreply.c-seed-b9377a45.example>" \
    "$(field Maintainer)"
  expect "Section" utils "$(field Section)"
  expect "Depends" "" "$(field Depends)"
  expect "Description's first line" "answer checker of the segment-and-circle contest task" \
    "$(field Description | head -n 1)"
  [ "$(field Description | wc -l)" -gt 5 ] || fail "Description has no long description"

  local programs program
  programs=$(built_programs "$build")
  local root=$work/root-$architecture
  rm -rf "$root"
  dpkg -x "$deb" "$root"
  expect "programs under /usr/bin" "$programs" "$(programs_in "$root/usr/bin")"
  local pages
  pages=$(cd "$root/usr/share/man/man1" && ls | sed 's/\.1\.gz$//' | sort | tr '\n' ' ')
  expect "a manual page in section 1 for each program" "$programs" "$pages"
  expect "documentation files" "README.md changelog.gz copyright docs examples " \
    "$(programs_in "$root/usr/share/doc/checker")"
  cmp -s "$root/usr/share/doc/checker/README.md" "$source/README.md" ||
    fail "the installed README differs from the source's"
  local folder
  for folder in examples docs; do
    diff -r "$root/usr/share/doc/checker/$folder" "$source/$folder" >/dev/null ||
      fail "the installed $folder/ differs from the source's"
  done
  check_readme_links "$root/usr/share/doc/checker"
  for program in $programs; do
    file "$root/usr/bin/$program" | grep -q 'statically linked' ||
      fail "$program is not statically linked"
  done
}

if [ "$parts" != zip ]; then
  step "Debian package of the release build"
  package_of release build
  native=$(dpkg --print-architecture)
  deb=$source/build/checker_${version}_${native}.deb
  check_deb "$deb" "$native" "$source/build"

  step "installed programs on the bundled example"
  check_installed_programs "$work/root-$native"
  check_run_scripts "$work/root-$native" "$work/root-$native/usr/share/doc/checker/README.md" \
    "$work/root-$native"/usr/share/doc/checker/docs/*.md "$work/root-$native"/usr/share/man/man1/*.1.gz

  step "the judges' set-ups of examples/judges, with the installed programs"
  bash "$source/tests/judges/judge_setups_test.sh" "$work/root-$native" "$source" ||
    fail "the judges' set-ups (above)"

  step "installed and purged with dpkg"
  check_dpkg_install "$deb"

  step "a failure report of the installed checker, resolved in the build"
  report=$("$work/root-$native/usr/bin/checker" "$work/no-task.txt" "$work/no-answer.txt" || true)
  address=$(sed -n '1s/^Runtime error 2 at 0x\([0-9A-F]\{8\}\)\r$/\1/p' <<<"$report")
  expect "the routine of the missing task file's report" ReadTaskInput \
    "$(addr2line -f -C -e "$source/build/checker" "0x$address" | head -n 1 | sed 's/(.*//')"

  step "manual pages"
  for page in "$work/root-$native"/usr/share/man/man1/*.1.gz; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    warnings+=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] && echo "ok: $(basename "$page") renders without warnings" ||
      fail "$(basename "$page"): $warnings"
    check_examples "$work/root-$native" "$page"
  done

  step "lintian"
  check_lintian "$deb"

  if grep -q '"name": "aarch64"' "$source/CMakePresets.json"; then
    step "arm64 package of the aarch64 build"
    package_of aarch64 build-aarch64 -DBUILD_TESTING=OFF
    check_deb "$source/build-aarch64/checker_${version}_arm64.deb" arm64 "$source/build-aarch64"
    check_installed_programs "$work/root-arm64" qemu-aarch64-static
    check_lintian "$source/build-aarch64/checker_${version}_arm64.deb"
  else
    echo "no aarch64 preset: no arm64 package"
  fi
fi

if [ "$parts" != deb ]; then
  step "Windows zip"
  package_of win32 build-win32
  zip=$source/build-win32/checker-$version-win32.zip
  unzip -l "$zip"
  top=checker-$version-win32
  entries=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
  expected=("$top/README.txt" "$top/README.md" "$top/copyright.txt")
  for example in $(cd "$source" && git ls-files examples docs); do
    expected+=("$top/$example")
  done
  programs=$(built_programs "$source/build-win32")
  for program in $programs; do
    expected+=("$top/bin/$program.exe" "$top/man/$program.txt")
  done
  expect "the zip's files" "$(printf '%s\n' "${expected[@]}" | sort | tr '\n' ' ')" "$entries"

  # Unpacked into the C: drive of a Wine prefix made for this run alone.
  export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all
  wine wineboot --init </dev/null >/dev/null 2>&1
  folder=$WINEPREFIX/drive_c/$top
  unzip -q "$zip" -d "$WINEPREFIX/drive_c"
  check_readme_links "$folder"

  for program in $programs; do
    if i686-w64-mingw32-objdump -h "$folder/bin/$program.exe" | grep -q ' \.debug_' ||
      [ -n "$(i686-w64-mingw32-nm "$folder/bin/$program.exe" 2>/dev/null)" ]; then
      fail "$program.exe is not stripped"
    else
      echo "ok: $program.exe is stripped ($(stat -c %s "$folder/bin/$program.exe") bytes)"
    fi
    grep -q -F "bin\\$program.exe" "$folder/README.txt" || fail "README.txt does not name $program.exe"
  done
  # Text files for Windows: every line ends in CR LF, the last one too.
  for text in README.txt copyright.txt $(cd "$folder" && ls man/*.txt); do
    if [ -s "$folder/$text" ] && ! grep -q $'[^\r]$\|^$' "$folder/$text" &&
      [ "$(tail -c 2 "$folder/$text" | od -An -c | tr -d ' ')" = '\r\n' ]; then
      echo "ok: $text has CR LF line ends"
    else
      fail "$text has a line without CR LF"
    fi
  done
  # README.txt names each file it points at: its bin\ and man\ names and the folders are there.
  for name in $(grep -o -E '(bin|man|docs|examples)\\[A-Za-z0-9_.*-]*|README\.md' "$folder/README.txt" |
                sed 's/\\/\//g; s/\*\.txt$//' | sort -u); do
    compgen -G "$folder/$name*" >/dev/null && echo "ok: README.txt names $name, which is there" ||
      fail "README.txt names $name, which the zip does not hold"
  done

  # The example of README.txt, run from the unpacked folder by cmd.exe: the lines "    > COMMAND"
  # are its commands, the indented lines after each what it writes.
  awk '/^    > / { example = 1; sub(/^    > /, ""); print > "/dev/stderr"; next }
       example && /^$/ { exit }
       example { sub(/^    /, ""); print }' <(tr -d '\r' <"$folder/README.txt") \
    >"$work/example.shown" 2>"$work/example.commands"
  [ -s "$work/example.commands" ] || fail "README.txt shows no example"
  { echo "@echo off"; cat "$work/example.commands"; } | sed 's/$/\r/' >"$folder/example.bat"
  # The batch file ends with the status of its last command, which the example shows itself.
  (cd "$folder" && wine cmd /c example.bat </dev/null >"$work/example.out" 2>&1) || true
  wineserver -k 2>/dev/null || true
  rm "$folder/example.bat"
  if diff <(tr -d '\r' <"$work/example.out") "$work/example.shown" >"$work/example.diff"; then
    echo "ok: README.txt's example writes what it shows:"
    sed 's/^/  /' "$work/example.out" | tr -d '\r'
  else
    fail "README.txt's example writes something else than it shows:"
    cat "$work/example.diff"
  fi
fi

echo
if ((failures)); then
  echo "$failures checks failed"
  exit 1
fi
echo "all package checks passed"
