#!/bin/sh
# The kill test of `folha calcular` with more trials than the test suite runs (200 by default).
# Usage: bench/calcular_kill.sh PATH_TO_FOLHA [TRIALS] [PARALLEL]
ROOT=$(cd "$(dirname "$0")/.." && pwd)
exec "$ROOT/tests/cli/calcular_kill_test.sh" "$1" "${2:-200}" "${3:-4}"
