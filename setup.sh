#!/usr/bin/env bash
# Installs what is missing, builds Zelvo, then starts it (run), runs every test (test) or
# makes its Debian package (package).
#   ./setup.sh run [ARGS...]   build and start the program
#   ./setup.sh test            build and run the whole test suite
#   ./setup.sh package         build the program and make build/zelvo_<version>_<arch>.deb
# BUILD_DIR and CMAKE_ARGS in the environment choose another build (the CI uses them
# for its sanitizer pass).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
[ $# -gt 0 ] && shift

# To build and run: the compiler, Qt, its Turkish translations, libcurl (the HTTP client
# of the update; the -dev package brings the library with it) and the TLS certificates
# of the network update.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n libcurl4-openssl-dev
          ca-certificates libssl3)
if [ "$mode" = package ]; then
  # To package: dpkg-shlibdeps for the dependencies, file for CPack's look at the binaries.
  packages+=(dpkg-dev file)
elif [ "$mode" != run ]; then
  # To test: GoogleTest, Google Benchmark, GMP (the peer of the decimal tests), zlib (the
  # test server's compressed answers), clang with libFuzzer for the fuzz targets, and the
  # checkers and builders of the package (systemd for systemd-analyze, which verifies the
  # update timer).
  # The suite also runs in the locale of a Turkish desktop and in other time zones
  # (locales, tzdata).
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev zlib1g-dev clang-14
             libclang-rt-14-dev desktop-file-utils appstream lintian dpkg-dev file systemd
             locales tzdata)
fi
# As root, or through sudo when it asks for no password; nothing when neither works.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo "$@"
  else return 1
  fi
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # Another apt-get (an unattended upgrade) may hold the package lock for a while: wait
  # for it rather than fail at once.
  apt=(apt-get -o DPkg::Lock::Timeout=600)
  if ! as_root true; then
    echo "Missing packages. Install them, then run this command again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  as_root "${apt[@]}" update
  as_root env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y "${missing[@]}"
fi
build_dir=${BUILD_DIR:-build}
if [ "$mode" = test ] && ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
  # The Turkish locale the suite runs in once (.ci/run): for the system, or else, without
  # root, a private copy in the build folder that the tests find through LOCPATH.
  if ! as_root localedef -i tr_TR -c -f UTF-8 -A /usr/share/locale/locale.alias tr_TR.UTF-8; then
    mkdir -p "$build_dir/locale"
    if ! localedef -i tr_TR -c -f UTF-8 "$build_dir/locale/tr_TR.UTF-8"; then
      echo "The locale tr_TR.UTF-8 is missing. Make it, then run this command again:" >&2
      echo "  sudo localedef -i tr_TR -f UTF-8 tr_TR.UTF-8" >&2
      exit 1
    fi
    export LOCPATH="$PWD/$build_dir/locale"
  fi
fi
options=()
if [ "$mode" = test ]; then
  # A build folder first configured by `package` has the tests and benchmarks off.
  options+=(-DZELVO_BUILD_TESTS=ON -DZELVO_BUILD_BENCH=ON)
elif [ "$mode" = package ] && [ ! -f "$build_dir/CMakeCache.txt" ]; then
  # A fresh folder needs neither, nor the packages they build on.
  options+=(-DZELVO_BUILD_TESTS=OFF -DZELVO_BUILD_BENCH=OFF)
fi
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" "${options[@]}" ${CMAKE_ARGS:-}
case "$mode" in
  run)     cmake --build "$build_dir" -j2
           exec "$build_dir/app/zelvo" "$@" ;;
  test)    cmake --build "$build_dir" -j2
           ctest --test-dir "$build_dir" --output-on-failure -j2 --timeout 600 ;;
  # Only what the package holds is built; an existing test build is reused as it is.
  package) cmake --build "$build_dir" -j2 --target zelvo zelvo_window zelvo_documents
           (cd "$build_dir" && cpack -G DEB) ;;
  *)       echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac
