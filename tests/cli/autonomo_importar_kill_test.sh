#!/bin/sh
# Kills `folha autonomo --importar` with SIGKILL at random moments of the import of a file of 150 services
# of 30 self-employed workers (five each in February 2026, crossing the INSS ceiling), then checks what it
# left: no line stored by halves, calculations only in whole commits of eleven services (or the whole
# file), each with its postings balanced; and the same file run again finishes the rest, with every
# service's INSS and IRRF as an uninterrupted run stores them.
# Usage: autonomo_importar_kill_test.sh PATH_TO_FOLHA [TRIALS]
set -u
. "$(dirname "$0")/lib.sh"
TRIALS=${2:-6}

TEMPLATE="$WORK/modelo.fdb"
"$FOLHA" init --demo "$TEMPLATE" >/dev/null 2>&1 || fail "init --demo falhou"
{
    t=3000
    while [ $t -lt 3030 ]; do
        echo "insert into TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) values ($t, 'Autônomo $t', '900.30.$t-0');"
        echo "insert into TTERCEIRO_RH (BDCODTER, BDCODCLA) values ($t, 1180);"
        echo "insert into QRH_BASE_TTERC_RPA (BDCODTER, BDCATEGORIACOL) values ($t, 13);"
        t=$((t + 1))
    done
} | run_sql "$TEMPLATE"
CSV="$WORK/servicos.csv"
t=3000
while [ $t -lt 3030 ]; do
    for d in 1 2 3 4 5; do
        printf '1;%d;%d%d;%02d022026;%02d022026;;%d,%02d;\n' $t $t $d $((d * 4)) $((d * 4 + 1)) $((1500 + t % 7 * 400 + d * 300)) $((t % 100))
    done
    t=$((t + 1))
done >"$CSV"
TOTAL=150

# servicos DB: each service of the file with its stored INSS and IRRF, in a fixed order.
servicos() {
    printf '%s\n' "set heading off;" "select s.BDCODTER || '/' || s.BDNRDOC || '=' || c.BDVALORINSS || ',' || c.BDVALORIR from QRH_BASE_TSERVTERC s join QRHF_BASE_CALC_TERC c on c.BDCODEMP = s.BDCODEMP and c.BDCODTER = s.BDCODTER and c.BDCODSERV = s.BDCODSERV where s.BDCODTER between 3000 and 3029;" |
        timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' ' | grep . | sort | tr '\n' ';'
}
calculados() {
    sql "$1" "select count(*) from QRHF_BASE_CALC_TERC where BDCODTER between 3000 and 3029;"
}

mkdir -p "$WORK/inteiro/lock"
FIREBIRD_LOCK="$WORK/inteiro/lock"
export FIREBIRD_LOCK
cp "$TEMPLATE" "$WORK/inteiro/banco.fdb"
t0=$(date +%s%N)
"$FOLHA" autonomo --importar --arquivo "$CSV" --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/log" 2>&1 ||
    fail "importação inteira: $(tail -5 "$WORK/inteiro/log")"
full=$((($(date +%s%N) - t0) / 1000000))
echo "importação inteira: $TOTAL linhas em $full ms ($((TOTAL * 1000 / (full > 0 ? full : 1))) linhas por segundo)"
is "importação inteira" "$(calculados "$WORK/inteiro/banco.fdb")" "$TOTAL"
REF=$(servicos "$WORK/inteiro/banco.fdb")

n=1
while [ $n -le "$TRIALS" ]; do
    dir="$WORK/t$n"
    mkdir -p "$dir/lock"
    FIREBIRD_LOCK="$dir/lock"
    export FIREBIRD_LOCK
    db="$dir/banco.fdb"
    cp "$TEMPLATE" "$db"
    "$FOLHA" autonomo --importar --arquivo "$CSV" --banco "$db" >/dev/null 2>&1 &
    pid=$!
    ms=$(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % (full > 0 ? full : 1)))
    sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    feitos=$(calculados "$db")
    gravados=$(sql "$db" "select count(*) from QRH_BASE_TSERVTERC where BDCODTER between 3000 and 3029;")
    echo "tentativa $n: morta em $ms ms com $gravados linha(s) gravada(s) e $feitos serviço(s) calculado(s)"
    # Each stored line is a whole service; each commit of the calculation eleven services, or the rest.
    if [ "$feitos" -ne "$TOTAL" ] && [ $((feitos % 11)) -ne 0 ]; then
        fail "tentativa $n (morta em $ms ms): $feitos serviços calculados, fora de um lote inteiro de 11"
    fi
    [ "$feitos" -le "$gravados" ] || fail "tentativa $n: $feitos calculados de $gravados gravados"
    is "tentativa $n: linhas gravadas inteiras" "$(sql "$db" "select count(*) from QRH_BASE_TSERVTERC where BDCODTER between 3000 and 3029 and (BDVALORSERV is null or BDDATAPAGSERV is null or BDLOTEIMPORTACAO is null);")" "0"
    is "tentativa $n: lançamentos sem cálculo" "$(sql "$db" "select count(*) from TOL_QRHF_EMP_TCALC_AUT t where t.BDCODTER between 3000 and 3029 and not exists (select 1 from QRHF_BASE_CALC_TERC c where c.BDCODEMP = t.BDCODEMP and c.BDCODTER = t.BDCODTER and c.BDCODSERV = t.BDCODSERV);")" "0"
    "$FOLHA" autonomo --importar --arquivo "$CSV" --banco "$db" >"$dir/log" 2>&1 || fail "tentativa $n: nova importação: $(tail -5 "$dir/log")"
    is "tentativa $n (morta em $ms ms com $gravados gravados e $feitos calculados): de novo" "$(servicos "$db")" "$REF"
    n=$((n + 1))
done

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "autonomo_importar_kill: ok"
