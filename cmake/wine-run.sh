#!/bin/sh
# Runs a Windows program under Wine for the build and the tests: a Wine
# prefix of its own below the build folder, created once (under a lock, since
# several tests start together), no display and no Wine diagnostics.
set -e
prefix=${QX_WINEPREFIX:?QX_WINEPREFIX names the Wine prefix}
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# Wine has a built-in WNASPI32.DLL of its own; the one beside the program
# must be the one that is loaded.
export WINEDLLOVERRIDES="wnaspi32=n;mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$prefix"
(
  flock 9
  if [ ! -f "$prefix/.ready" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$prefix/.ready"
  fi
  # One Wine server for all the programs of a test run, started by one of
  # them while the others wait: several starting at once race for it, and
  # the loser fails. It stays 5 minutes after its last program ends, so it
  # is not shutting down just as the next program of a build or test run
  # starts. Wine's own background processes are started with it, by a
  # program whose output goes nowhere: started by a test they would hold
  # its output open and keep the test from ending.
  if wineserver -p300 >/dev/null 2>&1 9>&-; then
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"
exec wine "$@"
