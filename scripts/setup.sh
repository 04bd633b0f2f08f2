#!/usr/bin/env bash
# Installs the Debian packages Redoubt needs to build, test and benchmark.
# Quick when everything is present: apt-get runs only for what is missing.
set -euo pipefail

# clang (clang++) and libclang-rt-dev (its libclang_rt.fuzzer) build the fuzz targets, which the
# test suite compiles so they keep building; the game itself builds with g++.
packages=(cmake make g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libbox2d-dev librecast-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
          clang libclang-rt-dev)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
