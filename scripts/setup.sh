#!/usr/bin/env bash
# Installs what building, running and testing the game need, and nothing that is already there.
# Debian packages come through apt-get (with sudo when not root); npm packages from the pinned lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build and tests
  cmake g++ make pkg-config git googletest libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-private-dev qt6-charts-dev libxcb1-dev libqt6opengl6-dev libgl-dev zlib1g-dev libisal-dev libmpg123-dev libsdl2-dev
  # the data container builder
  python3 python3-fonttools python3-brotli python3-pil sox libsox-fmt-mp3 lame espeak-ng
  fonts-lxgw-wenkai fonts-noto-cjk nodejs npm
  opencc
  # looking at the game headless; the record campaign destroys its window and kills its display
  xvfb xauth xdotool
  # the Debian package (`make package`) and the checks of the package and its desktop metadata
  dpkg-dev file librsvg2-bin lintian appstream desktop-file-utils man-db groff-base
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Node.js may come from elsewhere than Debian; a working node and npm are enough.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
  echo "Installing missing Debian packages: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages for the container builder, exactly as the lock file pins them.
if [[ -f tools/container/package-lock.json ]]; then
  stamp=tools/container/node_modules/.lock-stamp
  if [[ ! -f $stamp || tools/container/package-lock.json -nt $stamp ]]; then
    (cd tools/container && npm ci --no-audit --no-fund --loglevel=error)
    touch "$stamp"
  fi
fi
