# The common start of the command-line tests, sourced by each with the folha executable as its first
# argument: FOLHA as an absolute path, a work folder WORK removed on exit, and the checks `fail` and
# `expect CODE PATTERN ARGS...` (runs folha ARGS, wants the exit code and the pattern in its output),
# which count the failures in `failures`. Skips the test (77) without isql-fb or jq.
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v isql-fb >/dev/null || ! command -v jq >/dev/null; then
    echo "isql-fb ou jq ausente: teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FALHOU: $*"
    failures=$((failures + 1))
}
expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" </dev/null 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        fail "folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
    fi
}
# sql DB QUERY: the single value QUERY selects, blanks and line breaks taken out.
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
# run_sql DB: runs the statements on stdin and commits them; a failure is counted with isql's words.
run_sql() {
    { cat; echo "commit;"; } | timeout 120 isql-fb -q -user SYSDBA "$1" >"$WORK/sql.log" 2>&1 ||
        fail "isql: $(cat "$WORK/sql.log")"
}
# json CMD...: the command's standard output, which must be one JSON object; exit code in $rc.
json() {
    out=$("$FOLHA" "$@" --json </dev/null 2>"$WORK/err"); rc=$?
    printf '%s' "$out" | jq -e type >/dev/null 2>&1 || fail "folha $* --json não deu um objeto: $out $(cat "$WORK/err")"
}
# item VERBA: "reference|value" of the item in the first employee of $out, empty when not paid.
item() {
    printf '%s' "$out" | jq -r --argjson v "$1" '[.colaboradores[0].itens[] | select(.verba == $v) |
        "\(.referencia)|\(.valor)"] | join(",")'
}
is() { # WHAT GOT WANTED
    [ "$2" = "$3" ] || fail "$1: $2, esperado $3"
}
# dois_tomadores DB [SQL...]: two works of a client company, cost centres 1.96 ("9.01", Obra Teste Norte)
# and 1.97 ("9.02", Obra Teste Sul), and Carlos (2) working for both in January 2026 (at the first from
# the 1st, at the second from the 20th), with the statements given after them; committed.
dois_tomadores() {
    db=$1; shift
    {
        echo "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 96, '9.01', 'Obra Teste Norte', 1);"
        echo "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 97, '9.02', 'Obra Teste Sul', 1);"
        tomador 2 1 2026-01-01 96
        tomador 2 2 2026-01-20 97
        for s in "$@"; do echo "$s"; done
    } | run_sql "$db"
}
# tomador COL ORDER DATE TPCC: the statement of a taker row of January 2026: the employee works from DATE
# for the taker of cost centre 1.TPCC, the ORDER-th of his month.
tomador() {
    echo "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, $1, 202601, $2, '$3', 1, $4);"
}
# contrato DB MODELO COD ADM SAL NOME CPF MATRICULA: the statements that add employee COD to company 1 as a
# copy of its contract MODELO, admitted on ADM (AAAA-MM-DD) with the salary (or hourly rate) SAL, a name,
# CPF and registration of his own, and no union, transport or meal vouchers, or simplified discount; with
# his cost centre and the first row of his salary history.
contrato() {
    [ -n "${CONTRATO_COLUNAS:-}" ] || CONTRATO_COLUNAS=$(printf '%s\n' "set heading off;" \
        "select trim(RDB\$FIELD_NAME) from RDB\$RELATION_FIELDS where RDB\$RELATION_NAME = 'QRH_EMP_TCOLCON' order by RDB\$FIELD_POSITION;" |
        timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | grep '^BD' | tr '\n' ' ')
    lista=""; sel=""
    for c in $CONTRATO_COLUNAS; do
        case $c in
        BDCODCOL) v=$3 ;;
        BDNOMCOL) v="'$6'" ;;
        BDCPFCOL) v="'$7'" ;;
        BDMATRICULA) v="'$8'" ;;
        BDDATAADMCOL) v="'$4'" ;;
        BDREFADMCOL) v=$(echo "$4" | cut -c1-4)$(echo "$4" | cut -c6-7) ;;
        BDSALCOL) v=$5 ;;
        BDSINDICALIZADOCOL | BDCALCVALETRANSP | BDCALCVALEREFEICAO | BDUTILIZADESCSIMPLIFICADO) v="'FALSE'" ;;
        *) v="T.$c" ;;
        esac
        lista="$lista${lista:+, }$c"; sel="$sel${sel:+, }$v"
    done
    echo "insert into QRH_EMP_TCOLCON ($lista) select $sel from QRH_EMP_TCOLCON T where T.BDCODEMP = 1 and T.BDCODCOL = $2;"
    echo "insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) values (1, $3, 1, '$4', 1, 2);"
    echo "insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) values (1, $3, '$4', '$4', $5, 1);"
}
# folha_mes DB REF COLS: the month's normal payroll of the employees COLS ("N,N,...") calculated and their
# stored payslips read back into $WORK/REF.json.
folha_mes() {
    "$FOLHA" calcular --competencia "$2" --colaborador "$3" --banco "$1" >"$WORK/calc$2.log" 2>&1 ||
        fail "calcular $2: $(cat "$WORK/calc$2.log")"
    "$FOLHA" holerite --competencia "$2" --colaborador "$3" --json --banco "$1" >"$WORK/$2.json" 2>"$WORK/hol$2.log" ||
        fail "holerite $2: $(cat "$WORK/hol$2.log")"
}
# mata_varias_vezes KILLS MIN MAX CONFERE ESCRITO -- ARGS...: KILLS times, folha ARGS (on $DB) in the background
# killed with SIGKILL after a random MIN to MAX seconds, then `CONFERE "morto na vez N"`; stops early once the
# query ESCRITO (empty: none) on $DB answers other than 0, the work having been written whole.
mata_varias_vezes() {
    kills=$1; min=$2; max=$3; confere=$4; escrito=$5; shift 6
    vez=0
    while [ $vez -lt "$kills" ]; do
        vez=$((vez + 1))
        "$FOLHA" "$@" >/dev/null 2>&1 &
        pid=$!
        sleep "$(python3 -c "import random; print(round(random.uniform($min, $max), 2))")"
        kill -9 $pid 2>/dev/null
        wait $pid 2>/dev/null
        "$confere" "morto na vez $vez"
        [ -z "$escrito" ] || [ "$(sql "$DB" "$escrito")" = 0 ] || break
    done
}
# rhweb_importa_matando KILLS MIN MAX CONFERE ESCRITO: the confirmed `folha rhweb importar` of the waiting rows of
# $DB killed as mata_varias_vezes does, then run whole (its JSON in $out) and checked by `CONFERE "sem interrupção"`.
rhweb_importa_matando() {
    mata_varias_vezes "$1" "$2" "$3" "$4" "$5" -- rhweb importar --sem-baixar --sim --banco "$DB"
    out=$("$FOLHA" rhweb importar --sem-baixar --sim --json --banco "$DB" 2>&1) || fail "importação sem interrupção: $out"
    "$4" "sem interrupção"
}
