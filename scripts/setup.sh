#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any are missing.
# As root it runs apt-get itself; otherwise it prints the one command to run.
# `setup.sh reach` adds gcovr for the coverage report of `make reach`;
# `setup.sh fuzz` adds what the fuzz build needs (clang, its libFuzzer and
# sanitizer runtimes, the symbolizer for readable reports).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache
  libglm-dev libbullet-dev librecast-dev libpugixml-dev nlohmann-json3-dev
  libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev fonts-dejavu-core xvfb xauth xdotool libgl1-mesa-dri libglx-mesa0
  python3-pil
)
if [ "${1:-}" = "reach" ]; then
  PACKAGES+=(gcovr)
fi
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
