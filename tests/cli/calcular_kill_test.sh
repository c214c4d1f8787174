#!/bin/sh
# Kills `folha calcular` with SIGKILL at random moments of a month's run, then checks what it left: every
# stored employee whole (header, items and accounting entries together, items as an uninterrupted run
# stores them), debits equal to credits for each, no item or link without its header; and a new run
# completes the month with the same stored payroll as an uninterrupted run. KIND is the payroll run:
# normal (January 2026), 13 (the 13th salary of 2025), intermitente (the convocations of January 2026),
# complementar (the differences of January 2026 paid on 30/03/2026 after a raise, on a database whose
# January is paid), complementar-intermitente (the same for the convocations of January 2026) or
# provisao-13 (the 13th-salary provision of 11/2025, the month the advance is paid, on a database whose
# earlier months of 2025 are provisioned), adiantamento-salarial (the salary advance of 02/2026 paid on
# 15/02/2026, February's payroll not yet stored) or avulsa (the profit sharing, one-off type 1, paid on
# 20/03/2026) or avulsa-posterior (the same on a database whose profit sharing of 20/08/2026 is stored: the
# run calculates August again for the employees it stores, as August deducts March's tax). The advance and the one-off payroll also write a write-off row per stored employee with net
# pay: it goes and comes with its header, and a new run stores the rows of the whole run.
# Usage: calcular_kill_test.sh PATH_TO_FOLHA [TRIALS] [PARALLEL] [KIND]
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TRIALS=${2:-20}
PARALLEL=${3:-4}
if ! command -v isql-fb >/dev/null || ! command -v jq >/dev/null; then
    echo "isql-fb ou jq ausente: teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
start=$(date +%s)
KIND=${4:-normal}
case $KIND in
normal) REF=202601 HDR=QRHF_EMP_TFOLHANORMAL ITEMS=QRHF_EMP_TVERBAFN REFCOL=BDREFFN SUF=FN ;;
13) REF=202512 HDR=QRHF_EMP_T13SAL ITEMS=QRHF_EMP_TVERBA13 REFCOL=BDREF13 SUF=13 ;;
intermitente) REF=202601 HDR=QRHF_EMP_TFOLHAINT ITEMS=QRHF_EMP_TVERBAINT REFCOL=BDREFFN SUF=INT ;;
complementar) REF=202601 HDR=QRHF_EMP_TFOLHACOMP ITEMS=QRHF_EMP_TVERBAFC REFCOL=BDREFFN SUF=FN_FC ;;
complementar-intermitente) REF=202601 HDR=QRHF_EMP_TFOLHACOMPINT ITEMS=QRHF_EMP_TVERBAFCINT REFCOL=BDREFFN ;;
provisao-13) REF=202511 HDR=QRHF_EMP_TPROVISAO13 ITEMS=QRHF_EMP_TPROVISAO13_DET REFCOL=BDREFP13 ;;
adiantamento-salarial) REF=202602 HDR=QRHF_EMP_TADSAL ITEMS=QRHF_EMP_TVERBAAD REFCOL=BDREFAD SUF=AD ;;
avulsa | avulsa-posterior) REF=202603 HDR=QRHF_EMP_TFOLHAAVULSA ITEMS=QRHF_EMP_TVERBAFA REFCOL=BDREF SUF=FA ;;
*)
    echo "folha desconhecida: $KIND"
    exit 2
    ;;
esac
# Small batches, so that a kill falls between many commits.
RUN="calcular --competencia $REF --folha $KIND --lote 3"
READ="holerite --competencia $REF --folha $KIND --json"
# The employees stored and, per posting key, its employee and month.
STORED="select count(*) from $HDR where $REFCOL = $REF;"
LINKS="select BDCHAVE, BDCODEMP, BDCODCOL, $REFCOL R from TOL_QRHF_EMP_TCALC_${SUF:-} union
 select BDCHAVE, BDCODEMP, BDCODCOL, $REFCOL R from TOL_QRHF_EMP_TVERBA_${SUF:-} union
 select BDCHAVE, BDCODEMP, BDCODCOL, $REFCOL R from TOL_QRHF_EMP_TFGTS_${SUF:-}"
if [ "$KIND" = complementar ] || [ "$KIND" = complementar-intermitente ]; then
    RUN="$RUN --pagamento 2026-03-30"
    READ="$READ --pagamento 2026-03-30"
fi
[ "$KIND" = complementar-intermitente ] &&
    LINKS="select BDCHAVE, BDCODEMP, BDCODCOL, $REFCOL R from TOL_QRHF_EMP_TCALC_FN_FC_INT union
 select BDCHAVE, BDCODEMP, BDCODCOL, $REFCOL R from TOL_QRHF_EMP_TVERBA_FCINT union
 select BDCHAVE, BDCODEMP, BDCODCOL, $REFCOL R from TOL_QRHF_EMP_TFGTS_FC_INT"
# The write-off rows (QRHF_EMP_TDADOSCALC_BAIXA) of the kinds that write them: their calculation type and
# the header's date column the row's date is.
BAIXA_TIPO=
if [ "$KIND" = adiantamento-salarial ]; then
    RUN="$RUN --pagamento 2026-02-15"
    BAIXA_TIPO=4 BAIXA_DATA=BDDATAAD
fi
# A second reading compared after the new run, for a kind whose run stores another payroll again.
READ2=
if [ "$KIND" = avulsa ] || [ "$KIND" = avulsa-posterior ]; then
    RUN="calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --lote 3"
    READ="holerite --folha avulsa --tipo 1 --pagamento 2026-03-20 --json"
    BAIXA_TIPO=15 BAIXA_DATA=BDDATAFA
fi
[ "$KIND" = avulsa-posterior ] && READ2="holerite --folha avulsa --tipo 1 --pagamento 2026-08-20 --json"
if [ "$KIND" = provisao-13 ]; then
    # A month's provision is one header row per line of the employee, its split lines and their entries.
    RUN="provisao --competencia $REF --tipo 13 --lote 3"
    READ="provisao --competencia $REF --tipo 13 --consulta --json"
    STORED="select count(distinct BDCODCOL) from $HDR where $REFCOL = $REF;"
    LINKS="select BDCHAVE, BDCODEMP, BDCODCOL, BDREFP13 R from TOL_QRHF_EMP_TPROV13_DET"
fi

# random_below N: a random whole number in [0, N).
random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}

# sql DB QUERY: the single value QUERY selects, read by Firebird's own isql.
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}

# rows DB QUERY: the rows QUERY selects, one a line, blanks dropped.
rows() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' ' | grep -v '^$'
}

# Per stored employee, "code:items" (for the provision, "code:line:items" per line of the employee).
PER_EMPLOYEE="select F.BDCODCOL || ':' || (select count(*) from $ITEMS V where V.BDCODEMP = F.BDCODEMP
 and V.BDCODCOL = F.BDCODCOL and V.$REFCOL = F.$REFCOL) from $HDR F where F.$REFCOL = $REF;"
# An intermittent worker has a payroll per convocation: "code:convocation:items".
{ [ "$KIND" = intermitente ] || [ "$KIND" = complementar-intermitente ]; } && STORED="select count(distinct BDCODCOL) from $HDR where $REFCOL = $REF;" &&
    PER_EMPLOYEE="select F.BDCODCOL || ':' || F.BDCODCONTTI || ':' || (select count(*) from $ITEMS V where
 V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.$REFCOL = F.$REFCOL and V.BDCODCONTTI = F.BDCODCONTTI)
 from $HDR F where F.$REFCOL = $REF;"
[ "$KIND" = provisao-13 ] && PER_EMPLOYEE="select F.BDCODCOL || ':' || F.BDLINHAP13 || ':' || (select count(*)
 from $ITEMS V where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.$REFCOL = F.$REFCOL and
 V.BDLINHAP13 = F.BDLINHAP13) from $HDR F where F.$REFCOL = $REF;"
UNBALANCED="select count(*) from (select K.BDCODCOL from QSUC_EMPRESAS_TLAN L join ($LINKS) K on (K.BDCHAVE = L.BDCHAVE)
 where K.R = $REF group by K.BDCODEMP, K.BDCODCOL having sum(L.BDDEBITO) <> sum(L.BDCREDITO));"
ORPHANS="select (select count(*) from $ITEMS V where V.$REFCOL = $REF and not exists (select 1 from
 $HDR F where F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.$REFCOL = V.$REFCOL))
 + (select count(*) from ($LINKS) K where K.R = $REF and not exists (select 1 from $HDR F
 where F.BDCODEMP = K.BDCODEMP and F.BDCODCOL = K.BDCODCOL and F.$REFCOL = K.R))
 + (select count(*) from ($LINKS) K where K.R = $REF and not exists (select 1 from QSUC_EMPRESAS_TLAN L
 where L.BDCHAVE = K.BDCHAVE)) from rdb\$database;"
# Per write-off row of the month, "code:date:net"; and the stored employees with net pay without exactly one
# row, with the rows without their header.
BAIXAS="select B.BDCODCOL || ':' || B.BDDATA || ':' || B.BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA B
 where B.BDTIPOCALC = ${BAIXA_TIPO:-0} and B.BDREFERENCIA = $REF order by B.BDCODCOL, B.BDDATA;"
BAIXAS_SOLTAS="select (select count(*) from QRHF_EMP_TDADOSCALC_BAIXA B where B.BDTIPOCALC = ${BAIXA_TIPO:-0}
 and B.BDREFERENCIA = $REF and not exists (select 1 from $HDR F where F.BDCODEMP = B.BDCODEMP and
 F.BDCODCOL = B.BDCODCOL and F.${BAIXA_DATA:-BDCODCOL} = B.BDDATA)) + (select count(*) from $HDR F where
 F.$REFCOL = $REF and F.BDLIQUIDO <> 0 and (select count(*) from QRHF_EMP_TDADOSCALC_BAIXA B where
 B.BDTIPOCALC = ${BAIXA_TIPO:-0} and B.BDCODEMP = F.BDCODEMP and B.BDCODCOL = F.BDCODCOL and
 B.BDDATA = F.${BAIXA_DATA:-BDCODCOL}) <> 1) from rdb\$database;"

# The demo database, made once and copied for each trial (a closed Firebird file copies whole).
mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1
if [ "$KIND" = provisao-13 ]; then
    # The months before: the advance paid in November, the provision of January to October.
    FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" calcular --competencia 202511 --folha adiantamento-13 \
        --banco "$WORK/base/banco.fdb" >"$WORK/base/saida" 2>&1 ||
        { echo "FALHOU: o adiantamento de 11/2025: $(head -c 400 "$WORK/base/saida")"; exit 1; }
    for m in 01 02 03 04 05 06 07 08 09 10; do
        FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" provisao --competencia 2025$m --tipo 13 \
            --banco "$WORK/base/banco.fdb" >"$WORK/base/saida" 2>&1
        [ $? -le 1 ] || { echo "FALHOU: a provisão de $m/2025: $(head -c 400 "$WORK/base/saida")"; exit 1; }
    done
fi
if [ "$KIND" = complementar ] || [ "$KIND" = complementar-intermitente ]; then
    # January paid, then a raise in force from January.
    paga=normal
    [ "$KIND" = complementar-intermitente ] && paga=intermitente
    FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" calcular --competencia 202601 --folha $paga --banco "$WORK/base/banco.fdb" \
        >"$WORK/base/saida" 2>&1
    [ $? -le 1 ] || { echo "FALHOU: a folha de 01/2026: $(head -c 400 "$WORK/base/saida")"; exit 1; }
    printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where
 BDDATAEFEITOHAUM = '2026-01-01';" "commit;" | FIREBIRD_LOCK="$WORK/base/lock" isql-fb -q -user SYSDBA \
        "$WORK/base/banco.fdb" >/dev/null 2>&1 || { echo "FALHOU: o aumento"; exit 1; }
fi
if [ "$KIND" = avulsa-posterior ]; then
    # August's profit sharing stored first: 10,000.00 alone, then March's run makes it deduct March's.
    FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" calcular --folha avulsa --tipo 1 --pagamento 2026-08-20 \
        --banco "$WORK/base/banco.fdb" >"$WORK/base/saida" 2>&1 ||
        { echo "FALHOU: a PLR de 20/08/2026: $(head -c 400 "$WORK/base/saida")"; exit 1; }
fi
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
t0=$(date +%s%N)
"$FOLHA" $RUN --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1
full_rc=$?
full=$((($(date +%s%N) - t0) / 1000000))
"$FOLHA" $READ --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/folha.json" 2>&1
rows "$WORK/inteiro/banco.fdb" "$PER_EMPLOYEE" >"$WORK/inteiro/itens"
[ -n "$READ2" ] && "$FOLHA" $READ2 --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/outra.json" 2>&1
if [ -n "$BAIXA_TIPO" ]; then
    rows "$WORK/inteiro/banco.fdb" "$BAIXAS" >"$WORK/inteiro/baixas"
    n=$(sql "$WORK/inteiro/banco.fdb" "$BAIXAS_SOLTAS")
    if [ ! -s "$WORK/inteiro/baixas" ] || [ "$n" != 0 ]; then
        echo "FALHOU: a execução inteira gravou $(wc -l <"$WORK/inteiro/baixas") baixa(s), $n sem par"
        exit 1
    fi
fi
if [ "$full_rc" -gt 1 ]; then
    echo "FALHOU: a execução inteira saiu com $full_rc: $(head -c 400 "$WORK/inteiro/saida")"
    exit 1
fi
unset FIREBIRD_LOCK

# trial N: starts the run on a copy, kills it after a random time within the whole run's span, checks.
# Trials run a few at a time, each slower than the lone whole run: the span is twice that run.
trial() {
    dir="$WORK/t$1"
    mkdir -p "$dir/lock"
    # Each trial keeps Firebird's lock files to itself (a killed process may leave its table locked).
    FIREBIRD_LOCK="$dir/lock"
    export FIREBIRD_LOCK
    db="$dir/banco.fdb"
    cp "$WORK/base/banco.fdb" "$db"
    # Every third trial is killed outright; the others get SIGTERM or SIGINT, which stop the run after
    # its open batch with code 1 or 130 and a word on how many employees it stored.
    case $(($1 % 3)) in
    0) signal=KILL stopped=137 ;;
    1) signal=TERM stopped=1 ;;
    *) signal=INT stopped=130 ;;
    esac
    "$FOLHA" $RUN --banco "$db" >"$dir/parada" 2>&1 &
    pid=$!
    sleep "$(awk -v ms="$(random_below $((2 * full)))" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -$signal "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    stop_rc=$?
    # The killed program shared this lock directory with nobody: a kill at the wrong moment can leave the
    # embedded engine's user-mapping mutex in it held for good, and the next attach would hang. Emptied.
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    stored=$(sql "$db" "$STORED")
    result="ok $stored"
    if grep -q "^Cálculo interrompido" "$dir/parada"; then
        said=$(sed -n 's/^Cálculo interrompido .*: \([0-9]*\) colaborador(es) gravado(s) nesta execução.*/\1/p' "$dir/parada")
        [ "$stop_rc" -eq "$stopped" ] && [ "$said" = "$stored" ] ||
            result="FALHOU: t$1 $signal parou com $stop_rc dizendo '$said' gravados, há $stored"
    elif [ "$stop_rc" -ne "$stopped" ] && [ "$stop_rc" -ne "$full_rc" ] && [ "$stop_rc" -ne 143 ]; then
        # Only a run that ended before the signal, or one killed before it started (143), ends otherwise.
        result="FALHOU: t$1 $signal saiu com $stop_rc: $(tail -c 300 "$dir/parada")"
    fi
    # Each employee stored has the items of the whole run ("1:7" in both lists).
    for pair in $(rows "$db" "$PER_EMPLOYEE"); do
        grep -qx "$pair" "$WORK/inteiro/itens" || result="FALHOU: t$1 colaborador:itens $pair pela metade"
    done
    n=$(sql "$db" "$UNBALANCED")
    [ "$n" = 0 ] || result="FALHOU: t$1 $n colaborador(es) com débito diferente do crédito ($n)"
    n=$(sql "$db" "$ORPHANS")
    [ "$n" = 0 ] || result="FALHOU: t$1 $n item(ns) ou vínculo(s) sem o cabeçalho ou o lançamento ($n)"
    if [ -n "$BAIXA_TIPO" ]; then
        n=$(sql "$db" "$BAIXAS_SOLTAS")
        [ "$n" = 0 ] || result="FALHOU: t$1 $n baixa(s) sem o cabeçalho ou cabeçalho(s) sem a sua baixa ($n)"
    fi
    # A new run completes the month: the same stored payroll as the whole run.
    timeout 300 "$FOLHA" $RUN --banco "$db" >"$dir/saida" 2>&1
    rc=$?
    # (A run that finds every employee stored already reports nothing: code 0 whatever the whole run's.)
    [ "$rc" -eq "$full_rc" ] || [ "$rc" -eq 0 ] || result="FALHOU: t$1 a nova execução saiu com $rc (a inteira com $full_rc): $(head -c 300 "$dir/saida")"
    "$FOLHA" $READ --banco "$db" >"$dir/folha.json" 2>&1
    cmp -s "$dir/folha.json" "$WORK/inteiro/folha.json" ||
        result="FALHOU: t$1 a nova execução não completou o mês como a inteira: $(diff "$dir/folha.json" "$WORK/inteiro/folha.json" | head -c 300)"
    if [ -n "$READ2" ]; then
        "$FOLHA" $READ2 --banco "$db" >"$dir/outra.json" 2>&1
        cmp -s "$dir/outra.json" "$WORK/inteiro/outra.json" ||
            result="FALHOU: t$1 a nova execução não refez a outra folha como a inteira: $(diff "$dir/outra.json" "$WORK/inteiro/outra.json" | head -c 300)"
    fi
    if [ -n "$BAIXA_TIPO" ]; then
        rows "$db" "$BAIXAS" >"$dir/baixas"
        cmp -s "$dir/baixas" "$WORK/inteiro/baixas" ||
            result="FALHOU: t$1 a nova execução não gravou as baixas da inteira: $(diff "$dir/baixas" "$WORK/inteiro/baixas" | head -c 300)"
    fi
    echo "$result" >"$dir/resultado"
}

n=1
while [ $n -le "$TRIALS" ]; do
    for slot in $(seq 1 "$PARALLEL"); do
        [ $n -le "$TRIALS" ] || break
        trial $n &
        n=$((n + 1))
    done
    wait
done

failures=$(cat "$WORK"/t*/resultado | grep -c FALHOU)
cat "$WORK"/t*/resultado | grep FALHOU
echo "execução inteira: $(jq '.colaboradores | length' "$WORK/inteiro/folha.json") colaboradores em ${full} ms"
echo "$TRIALS tentativas; colaboradores gravados quando o processo morreu: $(cat "$WORK"/t*/resultado | grep '^ok' |
    cut -d' ' -f2 | sort -n | tr '\n' ' ')"
echo "duração: $(($(date +%s) - start)) s"
if [ "$failures" -ne 0 ]; then
    echo "$failures tentativa(s) deixaram a folha pela metade"
    exit 1
fi
echo "nenhum lote pela metade; cada nova execução completou o mês"
