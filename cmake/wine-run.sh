#!/bin/sh
# Runs a Windows program under Wine for the build and the tests, in a Wine
# prefix of its own below the build folder, with no display and no Wine
# diagnostics. The prefix is created once, under a lock, since several
# programs start together.
#
#   wine-run.sh PROGRAM [ARG...]  runs the program; a non-zero end is named
#                                 on standard error, so a failure that
#                                 printed nothing still says what ended how
#   wine-run.sh --up              the test run's Wine: a server that stays
#                                 until --down, and Wine's background
#                                 processes, started before any test
#   wine-run.sh --down            ends that server and those processes
prefix=${QX_WINEPREFIX:?QX_WINEPREFIX names the Wine prefix}
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# Wine has a built-in WNASPI32.DLL of its own; the one beside the program
# must be the one that is loaded.
export WINEDLLOVERRIDES="wnaspi32=n;mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

say() {
  echo "wine-run: $*" >&2
}

# Wine's background processes, started by a program whose output goes
# nowhere: started by a test they would hold its output open and keep the
# test from ending.
start_background() {
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
}

# Under the prefix lock: the prefix made once, then what the mode asks.
prepare() {
  mode=$1
  mkdir -p "$prefix" || { say "cannot make the Wine prefix $prefix"; return 1; }
  (
    flock 9 || { say "cannot lock $prefix.lock"; exit 1; }
    if [ ! -f "$prefix/.ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w || true
      touch "$prefix/.ready" || { say "cannot mark $prefix as made"; exit 1; }
    fi
    # Windows the programs open (the window's tests) are drawn by Wine's null
    # graphics driver: they work without a display, and nothing shows.
    if [ ! -f "$prefix/.null-graphics" ]; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 9>&- ||
        { say "cannot choose the null graphics driver in $prefix"; exit 1; }
      wineserver -w || true
      touch "$prefix/.null-graphics" || { say "cannot mark $prefix as made"; exit 1; }
    fi
    case $mode in
      up)
        # Whatever server an earlier program left (the build's, or the one
        # that listed the suites) ends on a timer of its own: it goes, and
        # the tests get one that stays until --down, so no test ever starts
        # a server or meets one that is shutting down.
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        wineserver -p >/dev/null 2>&1 9>&- || { say "cannot start the Wine server"; exit 1; }
        start_background
        ;;
      down)
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        ;;
      run)
        # Outside a test run (the build, a script): one server for the
        # programs that run close together, started by one of them while the
        # others wait, since several starting at once race for it and the
        # loser fails. It stays 5 minutes after its last program ends.
        if wineserver -p300 >/dev/null 2>&1 9>&-; then
          start_background
        fi
        ;;
    esac
  ) 9>"$prefix.lock"
}

case ${1:-} in
  --up)
    prepare up
    exit
    ;;
  --down)
    prepare down
    exit
    ;;
  "")
    say "no program to run"
    exit 2
    ;;
esac

prepare run || exit 1
status=0
wine "$@" || status=$?
[ "$status" -eq 0 ] || say "$(basename "$1") ended with status $status under Wine"
exit "$status"
