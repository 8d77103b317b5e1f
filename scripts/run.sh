#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application in a
# 1024 x 768 window (through xvfb-run when there is no display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
app="$top/build/src/app_menu"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$app" "$@"
fi
exec "$app" "$@"
