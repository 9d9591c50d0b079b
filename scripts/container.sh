#!/usr/bin/env bash
# Makes sure the data container exists at the path given ($1).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/data0.qvl}
mkdir -p "$(dirname "$out")"
if [[ -x tools/container/build_container.py ]]; then
  exec /usr/bin/python3 tools/container/build_container.py --out "$out"
fi
if [[ ! -f $out ]]; then
  echo "The data container $out is missing. It will be built by tools/container/ from the HSK lists," >&2
  echo "the recorded voice in ../shared/voice and Debian's fonts; until then the game cannot start." >&2
fi
