#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Widget tests use the offscreen platform; tests labelled gl draw on Mesa under Xvfb.
set -uo pipefail
cd "$(dirname "$0")"
scripts/install-deps || exit 1
# TARVIK_BUILD_TARGETS names the only targets to build (the tests a run picks and what they need).
scripts/build ${TARVIK_BUILD_TARGETS:-} || exit 1

export LC_ALL=C.UTF-8
log=$(mktemp)
sanitize=${TARVIK_SANITIZE:-}
cd "${TARVIK_BUILD_DIR:-build${sanitize:+-${sanitize//,/-}}}"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  ctest -j"$(nproc)" --test-load "$(( $(nproc) * 2 ))" --output-on-failure --timeout 600 "$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
summary=$(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)
rm -f "$log"
echo
echo "${summary:-ctest printed no summary}"
[[ -n "$summary" ]] || rc=1
exit "$rc"
