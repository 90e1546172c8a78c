# The Windows release: a zip to unpack anywhere and an NSIS installer, both
# made from one staged folder. Source after common.sh and windows.sh.

VELMORA_MINGW_STRIP=x86_64-w64-mingw32-strip

# package_windows BUILD OUT: stages the release from the Windows build BUILD
# into OUT, zips it and builds the installer; prints the zip's and the
# installer's paths.
package_windows() {
  local build="$1" out="$2" version stage name gui cli
  cli="$build/src/cli/velmora-cli.exe"
  if [ ! -f "$cli" ]; then
    echo "scripts/package: $build holds no velmora-cli.exe (not a Windows build?)" >&2
    return 2
  fi
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  [ -n "$version" ] || { echo "scripts/package: no version in $build/CMakeCache.txt" >&2; return 2; }
  # The window program is built only where its sources are part of the
  # tree; the release takes it when the build has it.
  gui=$(find "$build/src" -name velmora.exe -type f | head -n 1)

  name="velmora-$version-windows-x64"
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  stage="$out/$name"
  rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
  mkdir -p "$stage/docs" "$stage/practice/js" "$stage/res/pictures"
  log "stage $stage"
  # Debugging information is for the build folder, not for downloads.
  "$VELMORA_MINGW_STRIP" -o "$stage/velmora-cli.exe" "$cli"
  if [ -n "$gui" ]; then "$VELMORA_MINGW_STRIP" -o "$stage/velmora.exe" "$gui"; fi
  cp res/Tarnwick.wav "$stage/"
  cp docs/manual.md docs/safety.md "$stage/docs/"
  cp practice/index.html practice/README.md "$stage/practice/"
  cp practice/js/*.js "$stage/practice/js/"
  cp res/pictures/*.bmp "$stage/res/pictures/"
  windows_readme "$version" "$gui" >"$stage/README.txt"

  log "zip $out/$name.zip"
  (cd "$out" && zip -q -X -r "$name.zip" "$name")

  log "installer $out/$name-setup.exe"
  nsis_file_lists "$stage" >"$out/files.nsh"
  local defines=(-DVERSION="$version" -DSTAGE="$stage" -DFILES="$out/files.nsh"
    -DOUTFILE="$out/$name-setup.exe")
  if [ -n "$gui" ]; then defines+=(-DWITH_GUI); fi
  makensis -V2 -NOCD "${defines[@]}" "$VELMORA_ROOT/dist/windows/velmora.nsi" >&2
  rm -f "$out/files.nsh"
  echo "$out/$name.zip"
  echo "$out/$name-setup.exe"
}

# The read-me with Windows line ends, saying what the release holds.
windows_readme() {
  local version="$1" gui="$2" contents=""
  if [ -n "$gui" ]; then
    contents='  velmora.exe           Velmora itself: start it, then open the game in your
                        browser'
  else
    contents='  (This build has no velmora.exe, the window program: only the companion.)'
  fi
  CONTENTS="$contents" VERSION="$version" python3 - "$VELMORA_ROOT/dist/windows/README.txt" <<'PY'
import os, sys
text = open(sys.argv[1], encoding="utf-8").read()
text = text.replace("@VERSION@", os.environ["VERSION"]).replace("@CONTENTS@", os.environ["CONTENTS"])
sys.stdout.buffer.write(text.replace("\n", "\r\n").encode("utf-8"))
PY
}

# nsis_file_lists STAGE: the macros InstallFiles and RemoveFiles for every
# file below STAGE, so that the uninstaller removes exactly what the
# installer put there.
nsis_file_lists() {
  local stage="$1" dir file rel
  echo '!macro InstallFiles'
  while IFS= read -r dir; do
    rel="${dir#.}"
    echo "  SetOutPath \"\$INSTDIR${rel//\//\\}\""
    while IFS= read -r file; do
      echo "  File \"$stage/${file#./}\""
    done < <(cd "$stage" && find "$dir" -maxdepth 1 -type f | LC_ALL=C sort)
  done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
  echo '!macroend'
  echo '!macro RemoveFiles'
  while IFS= read -r file; do
    rel="${file#.}"
    echo "  Delete \"\$INSTDIR${rel//\//\\}\""
  done < <(cd "$stage" && find . -type f | LC_ALL=C sort)
  # Deepest first, each only when empty.
  while IFS= read -r dir; do
    rel="${dir#.}"
    echo "  RMDir \"\$INSTDIR${rel//\//\\}\""
  done < <(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
  echo '!macroend'
}
