#!/usr/bin/env bash
# Installs the Debian packages Ravelock builds and tests with. Safe to run again:
# it installs only what is missing and says nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libepoxy-dev
  libbullet-dev libsqlitecpp-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libtweeny-dev libcli11-dev libspdlog-dev libfmt-dev libgtest-dev libgmock-dev
  libbenchmark-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libgl1 libegl1
  default-jdk-headless
  clang libclang-rt-dev sqlite3
  dpkg-dev desktop-file-utils appstream lintian help2man
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
  --no-install-recommends "${missing[@]}" >/dev/null
