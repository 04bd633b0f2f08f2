#!/usr/bin/env bash
# Sets up, builds the debug configuration (with sanitizers) and runs the whole test suite, then
# runs it again shuffled.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
# Each test program once more as one process, in shuffled orders: order dependence fails here.
./scripts/test-shuffled.sh build/debug
# The fuzz targets build with clang only: compiling them here keeps them from breaking unseen.
./scripts/fuzz.sh --build-only
