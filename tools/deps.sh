#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, when they are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libsqlitecpp-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev
  libstb-dev libsdl2-dev libopenal-dev libgl-dev libegl-dev libgles-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
# What remakes the content's generated files and the test that they are up to date need: oggenc
# (tools/synth) and fontTools over Debian's DejaVu fonts (tools/fonts).
asset_packages=(vorbis-tools python3-fonttools)
# --web: the browser build (Emscripten, node for its tools and the static server, ccache);
# --test: what the tests that open a window need, and the browser build with the Chromium its tests
# drive; --bench: the window's packages, the browser build and Chromium, and the reference physics
# engine bench_physics compares with (optional: the benchmarks build without it); --tidy: the
# static checks of tools/tidy.sh and the formatter.
web_packages=(emscripten nodejs ccache)
# npm comes with some builds of nodejs; Debian's own nodejs needs Debian's npm beside it.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
case "${1:-}" in
  --web) packages+=("${web_packages[@]}") ;;
  --test) packages+=("${asset_packages[@]}" xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils "${web_packages[@]}" chromium) ;;
  --tidy) packages+=(clang-tidy clang-format) ;;
  --bench) packages+=(xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils libbox2d-dev "${web_packages[@]}" chromium) ;;
esac
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing missing Debian packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Please install these Debian packages as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
