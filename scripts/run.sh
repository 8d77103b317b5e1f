#!/usr/bin/env bash
# Installs what is missing, builds, starts the POS simulator with the sample
# restaurant and the application in a 1024 x 768 window (through xvfb-run,
# in a virtual screen nobody sees, when there is no display), seeded as a
# fresh tablet pointed at the simulator.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
. "$top/scripts/runtime-dir.sh"
export APP_MENU_BUILD_DIR="$top/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display; the window runs inside a virtual screen (run from a desktop session to see it)" >&2
  xvfb-run -a -s "-screen 0 1024x768x24" "$top/tools/run-demo.sh" "$@"
else
  "$top/tools/run-demo.sh" "$@"
fi
