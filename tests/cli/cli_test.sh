#!/bin/sh
# End-to-end checks of the folha commands on a fresh demo database: outputs and exit codes.
# Usage: cli_test.sh PATH_TO_FOLHA
set -u
FOLHA=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/demo.fdb"
failures=0

# expect CODE PATTERN ARGS...: runs folha ARGS, checks the exit code and that the output holds PATTERN.
expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        echo "FALHOU: folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

expect 0 "Banco de dados criado" init "$WORK/vazio.fdb"
expect 2 "já existe" init "$WORK/vazio.fdb"
expect 0 "Salário mínimo" demo --banco "$DB"
expect 0 "^170.5$" formula "150 + 20.5"
expect 2 "Nome desconhecido: salmes" formula "salmes * 2"
expect 2 "Erro de sintaxe" formula "(1 +"
expect 0 "ValINSS     313.41" tabelas inss --competencia 202501 --base 3500.00 --banco "$DB"
expect 0 '"ValINSS": 988.09' tabelas inss --competencia 202601 --base 9000.00 --json --banco "$DB"
expect 0 '"ValIR": 332.97' tabelas irrf --competencia 202601 --base 6000.00 --inss 641.51 --dependentes 1 --json --banco "$DB"
expect 0 "1518.00" tabelas salmin --competencia 202501 --banco "$DB"
expect 0 ": 130.00" tabelas salfam --competencia 202501 --base 1800.00 --dependentes 2 --banco "$DB"
expect 2 "Não há tabela de INSS" tabelas inss --competencia 201801 --base 100.00 --banco "$DB"
expect 2 "negativo" tabelas inss --competencia 202501 --base -5 --banco "$DB"
expect 2 "" tabelas inss --competencia 202501 --base 12,50x --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
