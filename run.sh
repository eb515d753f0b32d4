#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarvik from build/bin.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
exec build/bin/Tarvik "$@"
