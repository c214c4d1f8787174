#!/bin/sh
# `folha rhweb importar` of the web HR's schedules on the demo and `folha rhweb agendados`: a vacation of
# 31 days over the 30 of right is asked about (without a terminal --previa answers no and the review
# reports it; --sim answers yes), the rows reach the staging tables with their acquisition period, each
# kind is listed by --tipo (one company with --empresa), an import not confirmed leaves the staged rows
# of the last confirmed one, and an unknown kind is refused with code 2.
# Usage: rhweb_agendados_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/agendados.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
reg=0
registro() { # TIPO LINHA
    reg=$((reg + 1))
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) values (1, 8100, %s, %s, 'G%s', '%s');\n" "$reg" "$1" "$reg" "$2"
}
{
    echo "delete from QRH_ZUBRA_TREGISTRO;"
    registro 55 ";1;;1;;2026-07-01;2026-07-31;;FALSE"   # 31 days: one more than the period gives
    registro 56 ";1;;1;;;11/2026;3;50"
    registro 57 ";1;;1;;;12/2026;1;100"
    registro 51 ";1;;1;;2026-03-01;5;0;0;Reajuste de teste;"
    registro 52 ";1;;1;2026-03-01;Reajuste de teste;999"
    registro 53 ";1;;1;2026-03-01;Reajuste de teste;1;1;1;2;2"
} | run_sql "$DB"

json rhweb importar --sem-baixar --previa --banco "$DB"
is "prévia não grava" "$(printf '%s' "$out" | jq -r '.gravado')" "false"
is "a pergunta respondida não" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 55) | .linhas[0].inconsistencias[].mensagem] | join(",")')" \
    "Colaborador não possuí saldo suficiente para lançamento das férias."
is "a função que não existe" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 52) | .inconsistencias[].mensagem] | join(",")')" \
    "Plano e função informada não existem!"
is "nada na tabela" "$(sql "$DB" "select count(*) from QRHF_EMP_ZUBRA_PERIODO_FERIAS;")" "0"

json rhweb importar --sem-baixar --sim --banco "$DB"
is "gravado" "$(printf '%s' "$out" | jq -r '.gravado')" "true"
is "--sim responde sim" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 55) | .linhas[0].inconsistente] | join(",")')" "false"
is "códigos das classes" "$(printf '%s' "$out" | jq -r '[.classes[].codigo] | join(",")')" "55,56,57,51,52,53"

json rhweb agendados --tipo ferias --banco "$DB"
# 01/07 to 31/07 is 31 days (last day minus first day plus 1)
is "férias" "$(printf '%s' "$out" | jq -r '.tipo + ":" + ([.linhas[] | "\(.empresa).\(.colaborador):\(.inicio):\(.dias):\(.inconsistente)"] | join(","))')" \
    "ferias:1.1:2026-07-01:31:false"
is "período aquisitivo" "$(printf '%s' "$out" | jq -r '.linhas[0] | (.aquisitivo_inicio | length | tostring) + ":" + (.saldo | tostring)')" "10:30"
json rhweb agendados --tipo adiantamento-13 --empresa 1 --banco "$DB"
is "adiantamento: proporção 3 vira 2" "$(printf '%s' "$out" | jq -r '[.linhas[] | "\(.competencia):\(.proporcao):\(.percentual)"] | join(",")')" "202611:2:50"
json rhweb agendados --tipo 13 --banco "$DB"
is "13º" "$(printf '%s' "$out" | jq -r '[.linhas[] | "\(.competencia):\(.proporcao)"] | join(",")')" "202612:1"
json rhweb agendados --tipo aumento --banco "$DB"
is "aumento com motivo novo" "$(printf '%s' "$out" | jq -r '[.linhas[] | "\(.percentual):\(.motivo):\(.codigo_motivo > 0)"] | join(",")')" \
    "5:Reajuste de teste:true"
is "motivo registrado uma vez" "$(sql "$DB" "select count(*) from QRH_BASE_TMOTAUMSAL where BDDESCMAS = 'Reajuste de teste';")" "1"
json rhweb agendados --tipo funcao --empresa 2 --banco "$DB"
is "outra empresa" "$(printf '%s' "$out" | jq -r '.linhas | length')" "0"
json rhweb agendados --tipo horario --banco "$DB"
is "horário" "$(printf '%s' "$out" | jq -r '.linhas | length')" "1"

# On a terminal the question is asked: answered "s", the row is not reported; the import is not written.
if command -v script >/dev/null; then
    reg=20 # the first rows were numbered in a subshell
    registro 55 ";1;;2;;2026-08-03;2026-09-02;;FALSE" | run_sql "$DB" # 31 days
    tela=$(printf 's\nn\n' | script -qec "'$FOLHA' rhweb importar --sem-baixar --banco '$DB'" /dev/null 2>&1 | tr -d '\r')
    printf '%s' "$tela" | grep -q "Os dias de gozo informados 31 são superiores aos dias de direito" ||
        fail "a pergunta no terminal: $tela"
    printf '%s' "$tela" | grep -q "saldo suficiente" && fail "respondida sim, relatada: $tela"
    printf '%s' "$tela" | grep -q "Nada foi gravado" || fail "não gravar: $tela"
fi

expect 2 "use ferias, 13, adiantamento-13, aumento, funcao, horario" rhweb agendados --tipo salario --banco "$DB"
# the imports not confirmed (--previa before, the terminal's "n" above) leave the last confirmed rows
expect 0 "1 agendamento(s) de ferias" rhweb agendados --tipo ferias --banco "$DB"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
