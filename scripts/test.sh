#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite in parallel on a private
# session bus; extra arguments go to ctest (for example -L model).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build="${CALENDAR_BUILD_DIR:-$top/build}"
rm -rf "$build/test-data"
export QT_QPA_PLATFORM=offscreen
exec dbus-run-session -- ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
