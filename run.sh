#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarvik from build/bin.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
# First run: name the interface language, so that its catalogues and alarm sounds are found
# whatever the system locale is called.
if [[ ! -e build/bin/config.ini ]]; then
  (umask 077 && printf '[Local]\nlanguage=English\n' > build/bin/config.ini)
fi
exec build/bin/Tarvik "$@"
