#!/usr/bin/env bash
# Runs the application against the POS simulator with the sample restaurant,
# as on a freshly installed tablet whose settings point at the simulator.
#
#   tools/run-demo.sh [app arguments...]
#
# Environment:
#   APP_MENU_BUILD_DIR  build folder (default: ./build)
#   APP_MENU_DEMO_ROOT  folder of the demo's documents, caches, secure store
#                       and settings (default: ~/.local/share/app_menu-demo);
#                       it is emptied at every start, as a fresh install
#   APP_MENU_DEMO_KEEP  set to 1 to keep what an earlier demo left there
#
# The simulator is stopped when the application exits.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${APP_MENU_BUILD_DIR:-$top/build}
sim=$build/tools/pos-sim/pos-sim
app=$build/src/app_menu
root=${APP_MENU_DEMO_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/app_menu-demo}

for program in "$sim" "$app"; do
  if [ ! -x "$program" ]; then
    echo "run-demo: $program is missing; build first (scripts/build.sh)" >&2
    exit 1
  fi
done

if [ "${APP_MENU_DEMO_KEEP:-0}" != 1 ]; then
  rm -rf "$root"
fi
mkdir -p "$root/config"

# The simulator serves the sample restaurant as the build draws it: the
# GB 18030 base-data file, the dish pictures and the picture list.
data=$build/tools/pos-sim/gen/restaurant
if [ ! -f "$data/基础数据.txt" ]; then
  echo "run-demo: $data has no base data; build the sample_restaurant target first" >&2
  exit 1
fi

pids=()
stop_simulators() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_simulators EXIT

# The POS server on a free port of 127.0.0.1; the port is read from its first line.
sim_log=$root/pos-sim.log
"$sim" --port 0 --data-dir "$data" > "$sim_log" 2>&1 &
pids+=($!)
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^pos-sim listening on 127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$sim_log" | head -n 1)
  [ -n "$port" ] && break
  if ! kill -0 "${pids[0]}" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run-demo: the simulator did not start:" >&2
  cat "$sim_log" >&2
  exit 1
fi
echo "run-demo: POS simulator on 127.0.0.1:$port (log: $sim_log)"

# The feedback service of the log upload listens on port 9002 of the same
# host; a second simulator answers there when that port is free.
"$sim" --port 9002 --data-dir "$data" > "$root/feedback-sim.log" 2>&1 &
pids+=($!)

# Settings of a fresh install ("SysInit" and the defaults of the device
# settings record), pointed at the simulator as device "001", with the
# page-mode menu switched on so that the cover's start button opens the
# guest's menu (the settings screen switches it off). A kept demo
# keeps its settings and only follows the simulator's new port.
ini=$root/config/app_menu.ini
if [ "${APP_MENU_DEMO_KEEP:-0}" = 1 ] && [ -f "$ini" ]; then
  sed -i -e "s/^SYS_IP=.*/SYS_IP=127.0.0.1/" -e "s/^SYS_PORT=.*/SYS_PORT=$port/" "$ini"
else
cat > "$ini" <<EOF
[General]
SysInit=true
SYS_IP=127.0.0.1
SYS_PORT=$port
SYS_FIXTAB=
SYS_PAYFIRST=false
SYS_WAITERLOGIN=true
SYS_USE_MONEY=true
SYS_USE_WX=true
SYS_USE_ZFB=true
SYS_DATA_TYPE=1
SYS_WAITER_CODE=
SYS_DEVNO=001
SYS_AUTO_KT=false
MenuMode=true
EOF
fi

echo "run-demo: application folders and settings in $root"
status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24" "$app" --root "$root" "$@" || status=$?
else
  "$app" --root "$root" "$@" || status=$?
fi
exit "$status"
