# Shared settings of the project's scripts; sourced, never run.
# Everything generated lives under build/: the CMake tree, the cross-built
# dependencies (build/deps) and the Wine prefix (build/wine).

LUMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LUMORA_BUILD=$LUMORA_ROOT/build
LUMORA_DEPS=$LUMORA_BUILD/deps
LUMORA_BIN=$LUMORA_BUILD/Lumora

export WINEPREFIX=$LUMORA_BUILD/wine
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Prints the elapsed time of a phase; used by setup, test and CI logs.
lumora_phase_start() { LUMORA_PHASE_T0=$(date +%s); }
lumora_phase_end() { echo "[time] $1: $(($(date +%s) - LUMORA_PHASE_T0)) s"; }
