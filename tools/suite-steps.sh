# The steps that .ci/run and the suite scripts share, written once; each script sources this file
# from the repository's root:
#
#   . tools/suite-steps.sh
#   install_missing cmake g++ wine32:i386 ...   # as root on Debian: only what is not installed
#   preset_suite sanitize                       # configure, build and test one preset
#
# The builds use $jobs jobs (the processors this process may run on, by default), which overrides
# the presets' own counts, so that a small machine is not oversubscribed.

jobs=${jobs:-$(nproc)}

# step TITLE: the title of the next step, with the seconds since the script started.
step() {
  echo
  echo "=== $* (at ${SECONDS} s)"
}

# install_missing PACKAGE...: installs the Debian packages that are not installed yet, with one
# update of the package lists; a package of another architecture (wine32:i386) adds that
# architecture first.
install_missing() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  for package in "${missing[@]}"; do
    if [[ $package == *:* ]] &&
      ! dpkg --print-foreign-architectures | grep -qx "${package#*:}"; then
      dpkg --add-architecture "${package#*:}"
    fi
  done
  echo "installing ${missing[*]}"
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
}

# preset_build PRESET: configures and builds the preset, and sets preset_folder to its build
# directory; the build's output goes to build.log there, and only its end is shown when it fails.
preset_build() {
  local preset=$1 configured
  configured=$(cmake --preset "$preset") || { echo "$configured" >&2; return 1; }
  preset_folder=$(sed -n 's/^-- Build files have been written to: //p' <<<"$configured")
  if ! cmake --build --preset "$preset" -j"$jobs" >"$preset_folder/build.log" 2>&1; then
    tail -n 60 "$preset_folder/build.log" >&2
    echo "the $preset build failed: $preset_folder/build.log" >&2
    return 1
  fi
}

# preset_test PRESET [CTEST OPTION...]: runs the tests of the preset built last by preset_build,
# their output into ctest.log in its build directory; prints the test count, or the end of the log
# when a test failed.
preset_test() {
  local preset=$1
  shift
  if ! ctest --preset "$preset" -j"$jobs" "$@" >"$preset_folder/ctest.log" 2>&1; then
    tail -n 60 "$preset_folder/ctest.log" >&2
    echo "the $preset suite failed: $preset_folder/ctest.log" >&2
    return 1
  fi
  grep -E 'tests passed|tests failed' "$preset_folder/ctest.log"
}

# preset_suite PRESET [CTEST OPTION...]: configures, builds and tests the preset.
preset_suite() {
  preset_build "$1"
  preset_test "$@"
}
