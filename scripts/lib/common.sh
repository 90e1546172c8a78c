# Shared helpers for the project's scripts. Source it; do not run it.

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

log() { printf '\n== %s\n' "$*"; }

# Prints the usage part of the running script's opening comment, from its
# "#   scripts/NAME" line to the comment's end, and exits 2.
usage_from_header() {
  sed -n '/^#   scripts\//,/^[^#]/p' "$0" | sed -n 's/^# \{0,1\}//p' >&2
  exit 2
}

# need_number OPTION VALUE: exits 2, saying so, unless VALUE is a whole number.
need_number() {
  [[ "$2" =~ ^-?[0-9]+$ ]] || { echo "scripts/$(basename "$0"): $1 needs a number" >&2; exit 2; }
}

# Installs the Debian packages of a list (default scripts/packages.txt) that
# are missing.
install_packages() {
  local list="${1:-$VELMORA_ROOT/scripts/packages.txt}"
  local wanted missing=()
  wanted=$(grep -v '^\s*#' "$list" | grep -v '^\s*$')
  for p in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then return 0; fi
  log "installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# Starts Xvfb with openbox (and, if asked, a tray) on a free display number
# and exports DISPLAY. The processes are stopped by stop_x_session, which the
# caller arranges with a trap.
VELMORA_X_PIDS=()
start_x_session() {
  local with_tray="${1:-no}" n
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  # -noreset: the check below is the server's first client; when it leaves,
  # the server would reset, and refuse openbox if it connected just then.
  Xvfb ":$n" -noreset -screen 0 1600x1000x24 -nolisten tcp +extension MIT-SHM +extension XTEST \
    >/tmp/velmora-xvfb-$n.log 2>&1 &
  VELMORA_X_PIDS+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    if xdpyinfo >/dev/null 2>&1; then break; fi
    sleep 0.1
  done
  openbox --sm-disable >/tmp/velmora-openbox-$n.log 2>&1 &
  VELMORA_X_PIDS+=($!)
  if [ "$with_tray" = tray ]; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
      >/tmp/velmora-trayer-$n.log 2>&1 &
    VELMORA_X_PIDS+=($!)
  fi
  # Give the window manager a moment to take the screen.
  for _ in $(seq 1 50); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    sleep 0.1
  done
}

stop_x_session() {
  local pid
  for pid in "${VELMORA_X_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${VELMORA_X_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  VELMORA_X_PIDS=()
}
