# The Windows cross build and its tests under Wine. Source after common.sh.

VELMORA_WINE=/usr/lib/wine/wine64
VELMORA_WINESERVER=/usr/lib/wine/wineserver
VELMORA_WINE_PREFIX_ROOT=""

install_windows_packages() {
  install_packages "$VELMORA_ROOT/scripts/packages-windows.txt"
}

# windows_build DIR: configures DIR for 64-bit Windows (warnings as errors)
# and builds velmora-cli.exe and the platform-free test programs, two jobs at
# a time; ccache keeps rebuilds short.
windows_build() {
  local dir="$1" launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  log "configure $dir (Windows, mingw-w64)"
  cmake -S "$VELMORA_ROOT" -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$VELMORA_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON "${launcher[@]}" >/dev/null
  log "build $dir"
  cmake --build "$dir" -j 2
}

# Starts an Xvfb of its own and a fresh Wine prefix whose programs share one
# virtual desktop (without it Wine cannot bring a window to the front), and
# keeps one wineserver up for all test programs. stop_windows_session ends
# all of it.
start_windows_session() {
  start_x_session
  VELMORA_WINE_PREFIX_ROOT=$(mktemp -d /tmp/velmora-wine.XXXXXX)
  export WINEPREFIX="$VELMORA_WINE_PREFIX_ROOT/prefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko: nothing here uses .NET or HTML, and their installers
  # would ask on screen.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  log "Wine prefix $WINEPREFIX on $DISPLAY"
  mkdir -p "$WINEPREFIX"
  "$VELMORA_WINESERVER" -p
  "$VELMORA_WINE" wineboot --init >/dev/null 2>&1
  "$VELMORA_WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  # The desktop must lie within the X screen (start_x_session's 1600 x 1000):
  # Wine copies a screen capture that reaches past the X screen as black.
  "$VELMORA_WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x960 /f \
    >/dev/null
  # wineboot's desktop process (explorer) started before the virtual desktop
  # was set and lingers for a few seconds; a program started meanwhile joins
  # that desktop, where windows neither come to the front nor sit where Wine
  # says. Once it has gone, the first program to open a window brings up the
  # virtual desktop.
  local _
  for _ in $(seq 1 300); do
    windows_desktop_process_running || break
    sleep 0.1
  done
}

# Whether an explorer of this session's Wine prefix runs.
windows_desktop_process_running() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe'); do
    # The process may end meanwhile: its environment is then unreadable.
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      return 0
    fi
  done
  return 1
}

stop_windows_session() {
  if [ -n "$VELMORA_WINE_PREFIX_ROOT" ]; then
    "$VELMORA_WINESERVER" -k 2>/dev/null || true
    "$VELMORA_WINESERVER" -w 2>/dev/null || true
    rm -rf "$VELMORA_WINE_PREFIX_ROOT"
    VELMORA_WINE_PREFIX_ROOT=""
  fi
  stop_x_session
}

# windows_run_tests DIR: every test program of DIR once under Wine.
windows_run_tests() {
  local dir="$1"
  log "test $dir (under Wine)"
  (cd "$dir" && ctest --output-on-failure -j 2 --timeout 900)
}

# windows_run_bridge_test LINUX_DIR WINDOWS_DIR: the practice game in a real
# Chromium on an Xvfb of its own, brought to the fake browser under Wine by
# velmora-bridge (tests/e2e/wine_bridge.py), read by velmora-cli.exe as the
# Linux velmora-cli reads it from Chromium, and clicked through the Win32
# desktop; then played by velmora.exe (tests/e2e/wine_play_test.py, a few
# minutes). Runs in the Wine session of start_windows_session; LINUX_DIR is a
# Linux build with velmora-bridge and velmora-cli. It starts and stops its own
# X server, Chromium and bridge; a skip (a program missing) fails here, as
# the scripts install everything it needs.
windows_run_bridge_test() {
  local linux="$1" windows="$2"
  log "test the bridged Chromium under Wine ($linux, $windows)"
  python3 "$VELMORA_ROOT/tests/e2e/wine_bridge_test.py" \
    --bridge "$linux/tests/support/bridge/velmora-bridge" --cli "$linux/src/cli/velmora-cli" \
    --windows-build "$windows" --source "$VELMORA_ROOT"
  log "test velmora.exe against the bridged Chromium under Wine"
  python3 "$VELMORA_ROOT/tests/e2e/wine_play_test.py" \
    --bridge "$linux/tests/support/bridge/velmora-bridge" --windows-build "$windows" \
    --source "$VELMORA_ROOT"
}
