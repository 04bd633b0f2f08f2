#!/usr/bin/env bash
# Sets up, builds the optimised game and starts it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target redoubt
exec ./build/release/redoubt "$@"
