#!/usr/bin/env bash
# Sets up, builds and runs every benchmark.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
cmake --build "${CALENDAR_BUILD_DIR:-$top/build}" --target run-benchmarks
