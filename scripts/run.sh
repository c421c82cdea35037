#!/usr/bin/env bash
# Sets up, builds and starts the calendar; arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "${CALENDAR_BUILD_DIR:-$top/build}/orvessa-calendar" "$@"
