#!/usr/bin/env bash
# Sets up, builds the debug configuration (with sanitizers) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
# The fuzz targets build with clang only: compiling them here keeps them from breaking unseen.
./scripts/fuzz.sh --build-only
