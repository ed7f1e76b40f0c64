#!/usr/bin/env bash
# Installs what is missing, then checks what players run: the whole suite under the sanitizers
# (dev preset), the whole suite again in the optimised build players get (release preset, whose
# allocator and optimiser find other faults), an install into a temporary prefix played from
# there, the .deb built, checked as a distribution would, installed with apt-get, played and
# removed (scripts/package.sh --install), and a short run of every fuzz target.
#
#   FUZZ_SECONDS=N   seconds per fuzz target (default 30; 0 skips fuzzing)
#   JOBS=N           parallel build and test jobs (default: one per CPU)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_AUDIODRIVER=dummy
jobs="${JOBS:-$(nproc)}"
start=$SECONDS
stamp() { echo "== $1 ($((SECONDS - start)) s)"; }

stamp "sanitizer build"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
stamp "sanitizer suite"
ctest --preset dev -j "$jobs"

stamp "release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
stamp "release suite"
ctest --preset release -j "$jobs"

stamp "install check"
scripts/install-check.sh

stamp "package: built, checked, installed, played and removed"
scripts/package.sh --install

fuzz_seconds="${FUZZ_SECONDS:-30}"
if [ "$fuzz_seconds" -gt 0 ]; then
    stamp "fuzzing, ${fuzz_seconds} s per target"
    scripts/fuzz.sh "$fuzz_seconds"
fi
stamp "all passed"
