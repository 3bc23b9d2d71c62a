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

# To build and run: the compiler, Qt, its Turkish translations and the TLS certificates
# of the network update.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n ca-certificates
          libssl3)
if [ "$mode" = package ]; then
  # To package: dpkg-shlibdeps for the dependencies, file for CPack's look at the binaries.
  packages+=(dpkg-dev file)
elif [ "$mode" != run ]; then
  # To test: GoogleTest, Google Benchmark, GMP (the peer of the decimal tests), zlib (the
  # test server's compressed answers), clang with libFuzzer for the fuzz targets, and the
  # checkers and builders of the package (systemd for systemd-analyze, which verifies the
  # update timer).
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev zlib1g-dev clang-14
             libclang-rt-14-dev desktop-file-utils appstream lintian dpkg-dev file systemd)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "Missing packages. Install them, then run this command again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir=${BUILD_DIR:-build}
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
