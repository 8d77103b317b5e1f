#!/usr/bin/env bash
# Configures (Ninja) and builds with all cores into ./build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja "$@"
cmake --build "$top/build" --parallel "$(nproc)"
