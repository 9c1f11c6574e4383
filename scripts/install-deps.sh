#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, skipping those
# already present. Safe to run repeatedly; runs apt-get only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev libgl-dev libegl-dev libgif-dev zlib1g-dev libedit-dev nlohmann-json3-dev
  libgtest-dev
  xvfb xauth fonts-ipafont-gothic fonts-liberation2
  qt6-translations-l10n  # the toolkit's own buttons and dialogs in Japanese
)
# The benchmark programs link these; they are never linked into the product, and the sanitizer
# build of the tests leaves the benchmarks out.
bench_libraries=(libbenchmark-dev libmuparser-dev)
# Peers that only running the benchmarks calls.
bench_peers=(python3-contourpy gnuplot-nox python3-matplotlib python3-skimage)
# Fuzzing needs clang's libFuzzer runtime; without it the fuzz step is skipped.
optional_packages=(clang libclang-rt-dev)
# The end-to-end test of quvex types and clicks through real X input.
test_tools=(xdotool)
# scripts/screenshots.sh drives quvex the same way and takes its pictures with ImageMagick.
screenshot_tools=(xdotool imagemagick)

want=("${packages[@]}")
if [[ "${1:-}" == "--bench" ]]; then want+=("${bench_libraries[@]}" "${bench_peers[@]}"); fi
if [[ "${1:-}" == "--screenshots" ]]; then want+=("${screenshot_tools[@]}"); fi
if [[ "${1:-}" == "--test" ]]; then want+=("${optional_packages[@]}" "${test_tools[@]}"); fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
