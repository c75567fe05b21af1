# Shared settings of the project's scripts; sourced, never run.
# Everything generated lives under build/: the CMake trees (build/ and
# build/checked), the cross-built dependencies (build/deps), the Wine prefix
# (build/wine) and its copies for the test slots (build/slots).

LUMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LUMORA_BUILD=$LUMORA_ROOT/build
LUMORA_DEPS=$LUMORA_BUILD/deps
LUMORA_BIN=$LUMORA_BUILD/Lumora
# The tree of the Checked build type (see cmake/build_types.cmake).
LUMORA_CHECKED_BUILD=$LUMORA_BUILD/checked

export WINEPREFIX=$LUMORA_BUILD/wine
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Prints the elapsed time of a phase; used by setup, test and CI logs.
lumora_phase_start() { LUMORA_PHASE_T0=$(date +%s); }
lumora_phase_end() { echo "[time] $1: $(($(date +%s) - LUMORA_PHASE_T0)) s"; }

# The display slots of a test run (see scripts/test): d0 ... d(N-1), one for
# each core unless LUMORA_SLOTS says otherwise. Slot dK has its own Wine
# prefix, a copy of the project's that scripts/setup makes.
lumora_slots() {
  local n=${LUMORA_SLOTS:-$(nproc)} k
  for ((k = 0; k < n; k++)); do echo "d$k"; done
}
lumora_slot_prefix() { echo "$LUMORA_BUILD/slots/$1/wine"; }

# A test that holds a display slot (ctest names it in
# CTEST_RESOURCE_GROUP_0_DISPLAY as "id:dK,slots:1") runs on that slot's
# display, which scripts/test exports as LUMORA_DISPLAY_dK, and in its prefix.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAY:-}" ]; then
  LUMORA_SLOT=${CTEST_RESOURCE_GROUP_0_DISPLAY#id:}
  LUMORA_SLOT=${LUMORA_SLOT%%,*}
  lumora_slot_display=LUMORA_DISPLAY_$LUMORA_SLOT
  if [ -z "${!lumora_slot_display:-}" ]; then
    echo "no display for test slot $LUMORA_SLOT (run the tests through scripts/test)" >&2
    exit 1
  fi
  export DISPLAY=${!lumora_slot_display}
  WINEPREFIX=$(lumora_slot_prefix "$LUMORA_SLOT")
  export WINEPREFIX
fi
