#!/bin/sh
# The payroll of a seeded set of employees' years checked against the reference of the law, figure by
# figure (tests/law/gerador.py); skipped (77) without python3 or isql-fb.
# Usage: lei_referencia.sh PATH_TO_FOLHA [--n N] [--seed S] [--trabalho DIR] [--todas]
if ! command -v python3 >/dev/null || ! command -v isql-fb >/dev/null; then
    echo "python3 ou isql-fb ausente: teste pulado"
    exit 77
fi
FOLHA=$1
shift
exec python3 "$(dirname "$0")/gerador.py" --folha "$FOLHA" "$@"
