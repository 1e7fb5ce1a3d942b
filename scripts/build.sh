#!/usr/bin/env bash
# Configures and builds Quarvel into build/; the program folder is build/quarvel/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR="${QUARVEL_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
