# Sourced by the run and test scripts: Qt wants XDG_RUNTIME_DIR, a private
# folder. Without one, a temporary folder is made and removed on exit.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 0700 "$XDG_RUNTIME_DIR"
  menu_runtime_dir=$XDG_RUNTIME_DIR
  trap 'rm -rf "$menu_runtime_dir"' EXIT
fi
