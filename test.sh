#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Widget tests use the offscreen platform; tests labelled gl draw on Mesa under Xvfb.
set -uo pipefail
cd "$(dirname "$0")"
scripts/install-deps || exit 1
# TARVIK_BUILD_TARGETS names the only targets to build (the tests a run picks and what they need).
scripts/build ${TARVIK_BUILD_TARGETS:-} || exit 1

export LC_ALL=C.UTF-8
sanitize=${TARVIK_SANITIZE:-}
# A run with no test, or without a test TARVIK_REQUIRED_TESTS names, fails (scripts/run-ctest).
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  "$PWD/scripts/run-ctest" "${TARVIK_BUILD_DIR:-build${sanitize:+-${sanitize//,/-}}}" "$@"
