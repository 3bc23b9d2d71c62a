#!/usr/bin/env bash
# Installs what is missing, builds Zelvo, then starts it (run) or runs every test (test).
#   ./setup.sh run [ARGS...]   build and start the program
#   ./setup.sh test            build and run the whole test suite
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
if [ "$mode" != run ]; then
  # To test: GoogleTest, Google Benchmark and GMP (the peer of the decimal tests), clang
  # with libFuzzer for the fuzz targets, and the checkers and builders of the package.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev clang-14
             libclang-rt-14-dev desktop-file-utils appstream lintian dpkg-dev file)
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
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" ${CMAKE_ARGS:-}
cmake --build "$build_dir" -j2

case "$mode" in
  run)  exec "$build_dir/app/zelvo" "$@" ;;
  test) ctest --test-dir "$build_dir" --output-on-failure -j2 --timeout 600 ;;
  *)    echo "usage: $0 run|test" >&2; exit 2 ;;
esac
