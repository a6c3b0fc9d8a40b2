#!/usr/bin/env bash
# Runs one test binary as CTest asks. LeakSanitizer's exit-time check stops every thread with
# ptrace; when a thread of a system library (the software GL driver, the audio thread) is still
# being torn down at that moment, the sanitizer's own tracer can crash ("Tracer caught signal")
# and the test fails without any report about our code. Only that crash of the tool is run again,
# once, and said; a leak, a sanitizer report or a failed assertion fails as it always does.
set -uo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [[ $rc -ne 0 ]] && grep -q "Tracer caught signal" "$log" &&
  ! grep -qE "ERROR: (LeakSanitizer: detected|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error:|\[  FAILED  \]" "$log"; then
  echo "run-test.sh: the leak checker's tracer crashed at exit (no report about the test); running it once more"
  "$@"
  exit $?
fi
exit "$rc"
