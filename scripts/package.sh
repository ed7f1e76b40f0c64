#!/usr/bin/env bash
# Builds the .deb from the release build with CPack (configure and build the release preset
# first, as scripts/test.sh does) and runs on it the checks a distribution would: the desktop
# entry (desktop-file-validate), the metainfo (appstreamcli validate --no-net) and the package
# (lintian: an error fails, warnings are printed). Checks the files the package holds, not the
# ones in dist/. Prints the package's path last.
#
#   scripts/package.sh            build/package/ravelock_<version>_<arch>.deb, checked
#   scripts/package.sh --install  then installs it with apt-get (root, or sudo), plays a headless
#                                 scenario with the installed `ravelock` from an empty folder,
#                                 and removes it again
set -euo pipefail
cd "$(dirname "$0")/.."
install=0
case "${1:-}" in
'') ;;
--install) install=1 ;;
*) echo "usage: scripts/package.sh [--install]" >&2 && exit 2 ;;
esac
for tool in cpack dpkg-shlibdeps desktop-file-validate appstreamcli lintian help2man; do
    command -v "$tool" >/dev/null ||
        { echo "package: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -f build/release/CPackConfig.cmake ] ||
    { echo "package: configure and build the release preset first" >&2; exit 1; }
# The man page is made by the build once help2man is there: a build configured before that
# needs configuring again.
cmake --preset release >/dev/null
cmake --build --preset release --target ravelock ravelock_docs >/dev/null

out="$PWD/build/package"
rm -rf "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config build/release/CPackConfig.cmake -B "$out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "package: cpack failed" >&2; exit 1; }
debs=("$out"/ravelock_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "package: cpack made no single ravelock_*.deb in $out" >&2
    exit 1
fi
deb="${debs[0]}"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/games/ravelock usr/share/ravelock/cars.json usr/share/applications/ravelock.desktop \
    usr/share/metainfo/io.github.ravelock.Ravelock.metainfo.xml usr/share/man/man6/ravelock.6.gz \
    usr/share/doc/ravelock/copyright usr/share/doc/ravelock/changelog.gz \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/ravelock.png; do
    [ -e "$root/$f" ] || { echo "package: the package holds no /$f" >&2; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/ravelock.desktop"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/io.github.ravelock.Ravelock.metainfo.xml"
# The newest release the software centres show is the version being packaged.
version="$(dpkg-deb -f "$deb" Version)"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.ravelock.Ravelock.metainfo.xml" ||
    { echo "package: the metainfo has no <release> of version $version" >&2; exit 1; }
lintian_rc=0
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || lintian_rc=$?
grep -v "running with root privileges" "$work/lintian" | sed "s/^/lintian: /" || true
[ "$lintian_rc" -eq 0 ] || { echo "package: lintian found errors" >&2; exit 1; }
echo "package: $(dpkg-deb -f "$deb" Depends)" | fold -s -w 100
echo "package: $deb ($(du -h "$deb" | cut -f1))"
[ "$install" -eq 1 ] || exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if dpkg-query -W -f='${Status}' ravelock 2>/dev/null | grep -q "install ok installed"; then
    echo "package: replacing the installed ravelock $(dpkg-query -W -f='${Version}' ravelock); it is removed at the end"
fi
remove() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 remove --purge -y -qq ravelock >/dev/null; }
trap 'remove || true; rm -rf "$work"' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
    --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; echo "package: apt-get could not install $deb" >&2; exit 1; }

# Played as a player would start it, by name from the PATH (Debian's includes /usr/games for
# users; root's does not), from an empty folder away from the source tree.
away="$work/away"
mkdir -p "$away"
cp tests/scenarios/menu_stunt_loop.rvs "$away/play.rvs"
game="$(cd "$away" && PATH="$PATH:/usr/games" command -v ravelock)"
[ "$game" = /usr/games/ravelock ] || { echo "package: ravelock on the PATH is $game" >&2; exit 1; }
if ! (cd "$away" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen XDG_STATE_HOME="$away/state" \
    PATH="$PATH:/usr/games" ravelock --headless --verbose --seed 7 --store "$away/store.db" \
    --script play.rvs >"$away/out" 2>"$away/err"); then
    tail -20 "$away/err" >&2
    echo "package: the installed game failed the scenario" >&2
    exit 1
fi
grep -q "game data in /usr/share/ravelock$" "$away/err" || {
    grep "game data" "$away/err" >&2 || true
    echo "package: the installed game did not use the installed data" >&2
    exit 1
}
# And in a window (offscreen): the first picture, with the menu's text in the fonts the package
# links to Debian's.
if ! (cd "$away" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen XDG_STATE_HOME="$away/state" \
    /usr/games/ravelock --verbose --seed 7 --store "$away/window.db" --frames 60 --width 640 \
    --height 360 --screenshot "$away/menu.png" >"$away/out" 2>"$away/err") || [ ! -s "$away/menu.png" ]; then
    tail -20 "$away/err" >&2
    echo "package: the installed game drew no picture in a window" >&2
    exit 1
fi
if grep "refused" "$away/err" >&2; then
    echo "package: the installed game refused some of its data" >&2
    exit 1
fi
remove
trap 'rm -rf "$work"' EXIT
if [ -e /usr/games/ravelock ] || [ -e /usr/share/ravelock ]; then
    echo "package: removing the package left its files behind" >&2
    exit 1
fi
echo "package: installed, played from an empty folder and removed"
