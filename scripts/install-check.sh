#!/usr/bin/env bash
# Installs the release build into a temporary prefix and plays a headless scenario from there,
# away from the source tree, to prove the installed game finds its own data. Prints the size of
# the install. Uses build/release (configure and build it first, as scripts/test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$(mktemp -d)"
away="$(mktemp -d)"
trap 'rm -rf "$prefix" "$away"' EXIT

cmake --install build/release --prefix "$prefix" >/dev/null
for f in bin/ravelock share/ravelock/cars.json share/applications/ravelock.desktop \
    share/icons/hicolor/256x256/apps/ravelock.png; do
    [ -e "$prefix/$f" ] || { echo "install-check: $f was not installed" >&2; exit 1; }
done

# Played from an empty folder, with the source tree's data out of sight of the game: the game
# must find the data beside its install.
cp tests/scenarios/stunt_level_01.rvs "$away/play.rvs"
cd "$away"
if ! SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen XDG_STATE_HOME="$away/state" \
    "$prefix/bin/ravelock" --headless --verbose --seed 7 --store "$away/store.db" --script play.rvs \
    >"$away/out" 2>"$away/err"; then
    echo "install-check: the installed game failed the scenario:" >&2
    tail -20 "$away/err" >&2
    exit 1
fi
if ! grep -q "game data in $prefix/share/ravelock" "$away/err"; then
    echo "install-check: the installed game did not use its installed data:" >&2
    grep "game data" "$away/err" >&2 || true
    exit 1
fi
echo "install-check: installed and played from $prefix ($(du -sh "$prefix" | cut -f1), binary $(du -h "$prefix/bin/ravelock" | cut -f1))"
