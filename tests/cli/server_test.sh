#!/bin/sh
# The commands against a database on a Firebird server: a private server on 127.0.0.1 and a free port,
# with its own configuration and security database in a temporary folder, stopped whatever happens.
# Skipped (exit 77) when the server package is not installed.
# Usage: server_test.sh PATH_TO_FOLHA
set -u
SERVER=/usr/sbin/firebird
FBLIB=/usr/lib/x86_64-linux-gnu/firebird/3.0
SYSDB=/var/lib/firebird/3.0/system/security3.fdb
if [ ! -x "$SERVER" ] || [ ! -f "$SYSDB" ] || ! command -v isql-fb >/dev/null; then
    echo "sem servidor Firebird (pacote firebird3.0-server): teste pulado"
    exit 77
fi
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
WORK=$(mktemp -d)
PID=""
stop_server() {
    if [ -n "$PID" ]; then
        kill "$PID" 2>/dev/null
        # The server may take a moment to close its databases; then it is stopped for good.
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$PID" 2>/dev/null || break; sleep 0.5; done
        kill -9 "$PID" 2>/dev/null
    fi
    rm -rf "$WORK"
}
trap stop_server EXIT
trap 'exit 1' INT TERM HUP
failures=0

# The server's own root: the packaged modules, our configuration and security database.
ROOT="$WORK/fb"
mkdir -p "$ROOT/lock" "$WORK/db"
for part in intl plugins UDF lib firebird.msg plugins.conf; do ln -s "$FBLIB/$part" "$ROOT/$part"; done
cp "$SYSDB" "$ROOT/security3.fdb"
cat >"$ROOT/databases.conf" <<EOF
security.db = $ROOT/security3.fdb
{
    RemoteAccess = false
}
folha_teste = $WORK/db/alias.fdb
EOF

# write_conf PORT: the server's configuration (the security database is ours also for the embedded set-up).
write_conf() {
    cat >"$ROOT/firebird.conf" <<EOF
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $ROOT/security3.fdb
IpcName = folha_teste_$1
ServerMode = Super
EOF
}
write_conf 0

ADMIN_PASSWORD="adm$$$(date +%N)"
USER_PASSWORD="usr$$$(date +%N)"
# Users are made in the security database, opened directly (embedded) before the server starts.
FIREBIRD=$ROOT FIREBIRD_LOCK=$ROOT/lock isql-fb -q -user SYSDBA "$ROOT/security3.fdb" <<EOF >"$WORK/users.log" 2>&1
create or alter user SYSDBA password '$ADMIN_PASSWORD' using plugin Srp;
create or alter user FOLHA_TESTE password '$USER_PASSWORD' using plugin Srp;
create or alter user FOLHA_LEITOR password '$USER_PASSWORD' using plugin Srp;
grant create database to user FOLHA_TESTE;
commit;
EOF
if [ $? -ne 0 ] || grep -q "failed" "$WORK/users.log"; then
    echo "FALHOU: usuários do servidor de teste"
    cat "$WORK/users.log"
    exit 1
fi

# A port nobody listens on: a server that cannot bind it stops, and another port is tried.
for attempt in 1 2 3 4 5; do
    PORT=$((20000 + $(od -An -N2 -tu2 /dev/urandom) % 40000))
    write_conf "$PORT"
    FIREBIRD=$ROOT FIREBIRD_LOCK=$ROOT/lock "$SERVER" >"$WORK/server.log" 2>&1 &
    PID=$!
    ready=0
    for _ in $(seq 1 40); do
        kill -0 "$PID" 2>/dev/null || break
        if FIREBIRD=$ROOT fbsvcmgr "127.0.0.1/$PORT:service_mgr" -user SYSDBA -password "$ADMIN_PASSWORD" \
            -info_server_version >/dev/null 2>&1; then
            ready=1
            break
        fi
        sleep 0.25
    done
    [ "$ready" -eq 1 ] && break
    kill -9 "$PID" 2>/dev/null
    PID=""
done
if [ -z "$PID" ]; then
    echo "FALHOU: o servidor de teste não subiu"
    cat "$WORK/server.log"
    exit 1
fi

export FOLHA_DB_USER=FOLHA_TESTE FOLHA_DB_PASSWORD="$USER_PASSWORD"
SRV="127.0.0.1/$PORT"
DB="$SRV:$WORK/db/demo.fdb"

# expect CODE PATTERN ARGS...: runs folha ARGS, checks the exit code and that the output holds PATTERN;
# the password never appears in what folha prints.
expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        echo "FALHOU: folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
    if printf '%s' "$out" | grep -q -e "$USER_PASSWORD" -e "$ADMIN_PASSWORD" -e "${FOLHA_DB_PASSWORD:-$USER_PASSWORD}"; then
        echo "FALHOU: folha $* mostrou a senha"
        failures=$((failures + 1))
    fi
}

expect 0 "Banco de dados criado" init "$SRV:$WORK/db/vazio.fdb"
expect 2 "já existe" init "$SRV:$WORK/db/vazio.fdb"
expect 2 "não é um banco de demonstração" demo --banco "$SRV:$WORK/db/vazio.fdb"
expect 2 "folha init vem vazio" demo --sim --banco "$SRV:$WORK/db/vazio.fdb"
expect 2 "não existe" tabelas salmin --competencia 202501 --banco "$SRV:$WORK/db/nenhum.fdb"
expect 0 "Salário mínimo" demo --banco "$DB"
expect 0 "Salário mínimo" demo --banco "$DB"
expect 0 "ValINSS     313.41" tabelas inss --competencia 202501 --base 3500.00 --banco "$DB"
expect 0 '"ValIR":332.97' tabelas irrf --competencia 202601 --base 6000.00 --inss 641.51 --dependentes 1 --json --banco "$DB"
expect 0 "1518.00" tabelas salmin --competencia 202501 --banco "$DB"
expect 0 "Banco de dados criado" init "$SRV:folha_teste"
expect 2 "não tem as tabelas legais" demo --sim --banco "$SRV:folha_teste"
# An interrupted creation on the server (the mark's table made, the mark never written) is made again by
# init --refazer; a complete database and a database of somebody else's tables are never deleted by it.
isql_user() { isql-fb -q -user FOLHA_TESTE -password "$USER_PASSWORD" >/dev/null 2>&1; }
printf "create database '%s' user FOLHA_TESTE password '%s';\n%s\ncommit;\n" "$SRV:$WORK/db/interrompido.fdb" \
    "$USER_PASSWORD" "$(cat "$(dirname "$0")/../../db/schema/000_folha_banco.sql")" | isql_user
printf "create database '%s' user FOLHA_TESTE password '%s';\ncreate table CLIENTES (ID integer);\ncommit;\n" \
    "$SRV:$WORK/db/outro.fdb" "$USER_PASSWORD" | isql_user
expect 2 "init --refazer" tabelas salmin --competencia 202501 --banco "$SRV:$WORK/db/interrompido.fdb"
expect 2 "já existe" init "$SRV:$WORK/db/interrompido.fdb"
expect 0 "Banco de dados criado" init --demo --refazer "$SRV:$WORK/db/interrompido.fdb"
expect 0 "1518.00" tabelas salmin --competencia 202501 --banco "$SRV:$WORK/db/interrompido.fdb"
expect 2 "está completo" init --refazer "$SRV:$WORK/db/interrompido.fdb"
expect 2 "não foi apagado" init --refazer "$SRV:$WORK/db/outro.fdb"
expect 0 "Banco de dados criado" init --refazer "$SRV:$WORK/db/novo.fdb"

# A database made on this machine and copied into the server's folder belongs to SYSDBA: the folha user
# is told why it cannot read it, and the README's backup and restore by that user makes it usable.
env -u FOLHA_DB_USER -u FOLHA_DB_PASSWORD "$FOLHA" init --demo "$WORK/local.fdb" >/dev/null 2>&1
cp "$WORK/local.fdb" "$WORK/db/copiado.fdb"
expect 2 "não tem acesso" tabelas salmin --competencia 202501 --banco "$SRV:$WORK/db/copiado.fdb"
FIREBIRD=$ROOT FIREBIRD_LOCK=$ROOT/lock gbak -b -user SYSDBA "$WORK/local.fdb" "$WORK/local.fbk" >/dev/null 2>&1
gbak -c -user FOLHA_TESTE -password "$USER_PASSWORD" "$WORK/local.fbk" "$SRV:$WORK/db/restaurado.fdb" >/dev/null 2>&1
expect 0 "1518.00" tabelas salmin --competencia 202501 --banco "$SRV:$WORK/db/restaurado.fdb"

# Nobody listens on port 1: the refusal is told plainly.
out=$("$FOLHA" tabelas salmin --competencia 202501 --banco "127.0.0.1/1:$WORK/db/demo.fdb" 2>&1); rc=$?
if [ "$rc" -ne 1 ] || ! printf '%s' "$out" | grep -q "não respondeu"; then
    echo "FALHOU: conexão recusada (saída $rc): $out"
    failures=$((failures + 1))
fi

# The payroll on the server: calculated, stored and read back; then two processes at once on disjoint
# employees of one month, recalculated after one process ran the whole of it.
expect 0 "colaborador(es) calculado(s) e gravado(s)" calcular --competencia 202601 --recalcular --trabalhadores 2 --banco "$DB"
expect 0 '"competencia":202601,"empresa":1,' holerite --competencia 202601 --json --banco "$DB"
codes=$("$FOLHA" holerite --competencia 202601 --json --banco "$DB" 2>/dev/null | grep -o '"codcol":[0-9]*' | cut -d: -f2)
odd=$(printf '%s\n' $codes | awk 'NR % 2 == 1' | paste -sd, -)
even=$(printf '%s\n' $codes | awk 'NR % 2 == 0' | paste -sd, -)
t0=$(date +%s%N)
"$FOLHA" calcular --competencia 202602 --banco "$DB" >"$WORK/um.txt" 2>&1
one=$((($(date +%s%N) - t0) / 1000000))
"$FOLHA" holerite --competencia 202602 --json --banco "$DB" >"$WORK/um.json" 2>&1
t0=$(date +%s%N)
"$FOLHA" calcular --competencia 202602 --recalcular --colaborador "$odd" --banco "$DB" >"$WORK/impares.txt" 2>&1 &
A=$!
"$FOLHA" calcular --competencia 202602 --recalcular --colaborador "$even" --banco "$DB" >"$WORK/pares.txt" 2>&1 &
B=$!
wait $A; rc_a=$?
wait $B; rc_b=$?
two=$((($(date +%s%N) - t0) / 1000000))
if [ "$rc_a" -gt 1 ] || [ "$rc_b" -gt 1 ]; then
    echo "FALHOU: dois processos no servidor (saídas $rc_a e $rc_b)"
    cat "$WORK/impares.txt" "$WORK/pares.txt" | sed 's/^/    /'
    failures=$((failures + 1))
fi
"$FOLHA" holerite --competencia 202602 --json --banco "$DB" >"$WORK/dois.json" 2>&1
stored=$(grep -o '"codcol":[0-9]*' "$WORK/dois.json" | sort | uniq | wc -l)
total=$(grep -o '"codcol":[0-9]*' "$WORK/dois.json" | wc -l)
one_count=$(grep -o '"codcol":[0-9]*' "$WORK/um.json" | wc -l)
balance=$(grep -o '"contabilizacao":{"debito":[-0-9.]*,"credito":[-0-9.]*}' "$WORK/dois.json" |
    sed 's/.*"debito":\([-0-9.]*\),"credito":\([-0-9.]*\)}/\1 \2/')
if [ "$stored" -ne "$total" ] || [ "$total" -ne "$one_count" ] || [ "$total" -eq 0 ] ||
    [ "$(echo "$balance" | cut -d' ' -f1)" != "$(echo "$balance" | cut -d' ' -f2)" ]; then
    echo "FALHOU: dois processos gravaram $total colaborador(es) ($stored distintos; um processo: $one_count), contabilização $balance"
    failures=$((failures + 1))
fi
echo "servidor: $one_count colaboradores, um processo ${one} ms, dois processos em colaboradores disjuntos ${two} ms"

# hold_open FIFO LOG SQL: an isql session that runs SQL and keeps its transaction open until
# "commit;" or "rollback;" is written to the FIFO (file descriptor 3).
hold_open() {
    rm -f "$1"
    mkfifo "$1"
    FIREBIRD=$ROOT isql-fb -q -user FOLHA_TESTE -password "$USER_PASSWORD" "$DB" <"$1" >"$2" 2>&1 &
    ISQL=$!
    exec 3>"$1"
    printf '%s\n' "set autoddl off;" "$3" "select 'segurando' from rdb\$database;" >&3
    for _ in $(seq 1 40); do grep -q segurando "$2" && return 0; sleep 0.25; done
    echo "FALHOU: a sessão isql não segurou a linha: $(cat "$2")"
    failures=$((failures + 1))
}
# release WORD: ends the held transaction with "commit" or "rollback" and the session.
release() {
    printf '%s\n' "$1;" "exit;" >&3
    exec 3>&-
    wait "$ISQL"
}
first=$(printf '%s\n' $codes | sed -n 1p)
second=$(printf '%s\n' $codes | sed -n 2p)
third=$(printf '%s\n' $codes | sed -n 3p)
# The lock checks hold a row of the normal payroll's own table: the demo's employees who work at the
# client's sites (their taker time rows) are stored per taker instead, so those rows leave first.
printf '%s\n' "delete from QRHF_EMP_TPREPFN;" "commit;" |
    FIREBIRD=$ROOT isql-fb -q -bail -user FOLHA_TESTE -password "$USER_PASSWORD" "$DB" >"$WORK/tomadores.log" 2>&1 ||
    { echo "FALHOU: as linhas de tomador não saíram: $(cat "$WORK/tomadores.log")"; failures=$((failures + 1)); }
held_header="insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, $second, 202604);"

# Another program stalled in its write of an employee: the batch that meets it waits FOLHA_LOCK_TIMEOUT
# seconds, names its employees, the program and the cause once, without SQL; the other batches are stored.
hold_open "$WORK/isql.in" "$WORK/isql.log" "$held_header"
out=$(FOLHA_LOCK_TIMEOUT=2 "$FOLHA" calcular --competencia 202604 --lote 3 --banco "$DB" 2>&1); rc=$?
lote_msg="Lote não gravado (colaboradores $first, $second, $third): outro programa (isql-fb, processo $ISQL, usuário FOLHA_TESTE"
if [ "$rc" -ne 1 ] || [ "$(printf '%s\n' "$out" | grep -c -F "$lote_msg")" -ne 1 ] ||
    ! printf '%s' "$out" | grep -q "espera de 2 s (FOLHA_LOCK_TIMEOUT) acabou" ||
    printf '%s' "$out" | grep -q -i -e "insert into" -e "colaborador $second:"; then
    echo "FALHOU: calcular diante de uma linha bloqueada (saída $rc):"
    printf '%s\n' "$out" | sed 's/^/    /'
    failures=$((failures + 1))
fi
said=$(printf '%s' "$out" | sed -n 's/.*: \([0-9]*\) colaborador(es) calculado(s) e gravado(s).*/\1/p')
"$FOLHA" holerite --competencia 202604 --json --banco "$DB" >"$WORK/bloqueado.json" 2>/dev/null
stored=$(grep -o '"codcol":[0-9]*' "$WORK/bloqueado.json" | cut -d: -f2)
# The summary adds up the batches stored, not the one refused.
summed=$(printf '%s\n' "$out" | sed -n 's/^  \([0-9]*\) colaborador(es) com a folha gravada$/\1/p')
earned=$(printf '%s\n' "$out" | sed -n 's/^  Proventos *\([-0-9.]*\) .*/\1/p')
if [ "${summed:-x}" != "${said:-y}" ] || [ "${earned:-x}" != "$(sed -n 's/.*"totais":{"proventos":\([-0-9.]*\),.*/\1/p' "$WORK/bloqueado.json")" ]; then
    echo "FALHOU: o resumo com um lote recusado contou $summed colaborador(es) e proventos $earned:"
    printf '%s\n' "$out" | sed 's/^/    /'
    failures=$((failures + 1))
fi
if [ "$(printf '%s\n' $stored | wc -l)" -ne "${said:-0}" ] || [ "${said:-0}" -eq 0 ] ||
    printf '%s\n' $stored | grep -q -x -e "$first" -e "$second" -e "$third"; then
    echo "FALHOU: com um lote bloqueado ficaram gravados $(printf '%s\n' $stored | paste -sd, -) (calcular disse $said)"
    failures=$((failures + 1))
fi
# A reading that fails half way (here: a user who may read the payslips' headers but not their items)
# prints the error object alone on stdout, never a cut object.
printf '%s\n' "set term ^;" "execute block as declare r varchar(63); begin
 for select trim(rdb\$relation_name) from rdb\$relations where rdb\$system_flag = 0 and rdb\$relation_name <> 'QRHF_EMP_TVERBAFN'
 into :r do execute statement 'grant select on ' || r || ' to user FOLHA_LEITOR'; end^" "set term ;^" "commit;" |
    FIREBIRD=$ROOT isql-fb -q -user FOLHA_TESTE -password "$USER_PASSWORD" "$DB" >"$WORK/grant.log" 2>&1
FOLHA_DB_USER=FOLHA_LEITOR "$FOLHA" holerite --competencia 202604 --json --banco "$DB" >"$WORK/cortado.json" 2>"$WORK/cortado.err"; rc=$?
if [ "$rc" -eq 0 ] || [ "$(wc -l <"$WORK/cortado.json")" -ne 1 ] || ! grep -q '^{"erro":.*"codigo":[0-9]*}$' "$WORK/cortado.json"; then
    echo "FALHOU: holerite --json que falha no meio (saída $rc): $(head -c 300 "$WORK/cortado.json") $(cat "$WORK/grant.log")"
    failures=$((failures + 1))
fi
# --detalhes keeps the database's own words and the statement.
out=$(FOLHA_LOCK_TIMEOUT=1 "$FOLHA" calcular --competencia 202604 --lote 1 --detalhes --banco "$DB" 2>&1)
printf '%s' "$out" | grep -q "^Detalhes: .*insert into QRHF_EMP_TFOLHANORMAL" &&
    printf '%s' "$out" | grep -q "PK_QRHF_EMP_TFOLHANORMAL" ||
    { echo "FALHOU: --detalhes não mostrou a mensagem do banco: $out"; failures=$((failures + 1)); }
release rollback
expect 0 " 1 colaborador(es) calculado(s) e gravado(s)" calcular --competencia 202604 --banco "$DB"
out=$(FOLHA_LOCK_TIMEOUT=x "$FOLHA" calcular --competencia 202604 --banco "$DB" 2>&1); rc=$?
[ "$rc" -eq 2 ] && printf '%s' "$out" | grep -q "FOLHA_LOCK_TIMEOUT deve ser um número de segundos" ||
    { echo "FALHOU: FOLHA_LOCK_TIMEOUT=x (saída $rc): $out"; failures=$((failures + 1)); }

# The other program stores the employee while the run waits for it: the run keeps what it stored,
# calculates the rest of the batch again and ends well.
hold_open "$WORK/isql.in" "$WORK/isql.log" "$(printf '%s' "$held_header" | sed 's/202604/202605/')"
FOLHA_LOCK_TIMEOUT=60 "$FOLHA" calcular --competencia 202605 --lote 3 --json --banco "$DB" >"$WORK/espera.json" 2>"$WORK/espera.err" &
RUN=$!
sleep 3
release commit
wait "$RUN"; rc=$?
calculated=$(grep -o '"codcol":[0-9]*' "$WORK/espera.json" | cut -d: -f2 | paste -sd, -)
if [ "$rc" -ne 0 ] || ! grep -q "^1 colaborador(es) já calculado(s)" "$WORK/espera.err" ||
    printf ',%s,' "$calculated" | grep -q ",$second," ||
    [ "$("$FOLHA" holerite --competencia 202605 --json --banco "$DB" 2>/dev/null | grep -o '"codcol":[0-9]*' | wc -l)" -ne \
        $(($(printf '%s\n' "$calculated" | tr , '\n' | wc -l) + 1)) ]; then
    echo "FALHOU: o colaborador gravado por outro programa durante a espera (saída $rc): $calculated"
    sed 's/^/    /' "$WORK/espera.err"
    failures=$((failures + 1))
fi

# Two runs on the same employees, without --recalcular, one employee a batch: each employee is stored
# by one of them, the other leaves him untouched.
"$FOLHA" calcular --competencia 202606 --lote 1 --json --banco "$DB" >"$WORK/corrida1.json" 2>"$WORK/corrida1.err" &
A=$!
"$FOLHA" calcular --competencia 202606 --lote 1 --json --banco "$DB" >"$WORK/corrida2.json" 2>"$WORK/corrida2.err" &
B=$!
wait $A; rc_a=$?
wait $B; rc_b=$?
both=$(cat "$WORK/corrida1.json" "$WORK/corrida2.json" | grep -o '"codcol":[0-9]*' | sort | uniq -d | wc -l)
all=$(cat "$WORK/corrida1.json" "$WORK/corrida2.json" | grep -o '"codcol":[0-9]*' | sort -u | wc -l)
"$FOLHA" holerite --competencia 202606 --json --banco "$DB" >"$WORK/corrida.json" 2>&1
stored=$(grep -o '"codcol":[0-9]*' "$WORK/corrida.json" | wc -l)
if [ "$rc_a" -ne 0 ] || [ "$rc_b" -ne 0 ] || [ "$both" -ne 0 ] || [ "$all" -eq 0 ] || [ "$stored" -ne "$all" ]; then
    echo "FALHOU: duas execuções nos mesmos colaboradores (saídas $rc_a e $rc_b): $both gravado(s) pelas duas, $all por alguma, $stored no mês"
    cat "$WORK/corrida1.err" "$WORK/corrida2.err" | sed 's/^/    /'
    cat "$WORK/corrida1.json" "$WORK/corrida2.json" | grep -o '"inconsistencias":\[[^]]*' | sed 's/^/    /'
    failures=$((failures + 1))
fi

# Two provisions of one month at once, one employee a batch, for each kind: each employee's provision is
# stored by one of them and claimed by that one only, the other keeps it (no raw SQL, no error), and
# together they stored every employee the month has.
for tipo in 13 ferias; do
    "$FOLHA" provisao --competencia 202602 --tipo $tipo --lote 1 --json --banco "$DB" >"$WORK/prov1.json" 2>"$WORK/prov1.err" &
    A=$!
    "$FOLHA" provisao --competencia 202602 --tipo $tipo --lote 1 --json --banco "$DB" >"$WORK/prov2.json" 2>"$WORK/prov2.err" &
    B=$!
    wait $A; rc_a=$?
    wait $B; rc_b=$?
    both=$(cat "$WORK/prov1.json" "$WORK/prov2.json" | grep -o '"codcol":[0-9]*' | sort | uniq -d | wc -l)
    all=$(cat "$WORK/prov1.json" "$WORK/prov2.json" | grep -o '"codcol":[0-9]*' | sort -u | wc -l)
    claimed=$(($(sed -n 's/.*"calculados":\([0-9]*\),.*/\1/p' "$WORK/prov1.json") + $(sed -n 's/.*"calculados":\([0-9]*\),.*/\1/p' "$WORK/prov2.json")))
    kept=$(cat "$WORK/prov1.err" "$WORK/prov2.err" | sed -n 's/^\([0-9]*\) colaborador(es) com a provisão do mês já gravada mantido(s).*/\1/p' | awk '{s += $1} END {print s + 0}')
    "$FOLHA" provisao --competencia 202602 --tipo $tipo --json --banco "$DB" >"$WORK/prov3.json" 2>"$WORK/prov3.err"
    stored=$(sed -n 's/^\([0-9]*\) colaborador(es) com a provisão do mês já gravada mantido(s).*/\1/p' "$WORK/prov3.err")
    if [ "$rc_a" -ne 0 ] || [ "$rc_b" -ne 0 ] || [ "$both" -ne 0 ] || [ "$all" -eq 0 ] || [ "$claimed" -ne "$all" ] ||
        [ "$((all + 0))" -ne "${stored:-0}" ] || [ "$((all + kept))" -ne "$((2 * ${stored:-0}))" ] ||
        cat "$WORK/prov1.json" "$WORK/prov2.json" "$WORK/prov1.err" "$WORK/prov2.err" |
        grep -q -i -e "insert into" -e "Erro no comando" -e "violation" -e "Lote não gravado"; then
        echo "FALHOU: duas provisões $tipo ao mesmo tempo (saídas $rc_a e $rc_b): $both gravado(s) pelas duas, $all por alguma ($claimed ditos calculados, $kept mantidos), ${stored:-?} no mês"
        cat "$WORK/prov1.err" "$WORK/prov2.err" | sed 's/^/    /'
        cat "$WORK/prov1.json" "$WORK/prov2.json" | grep -o '"inconsistencias":\[[^]]*' | head -c 1500 | sed 's/^/    /'
        failures=$((failures + 1))
    fi
    echo "servidor: duas provisões $tipo ao mesmo tempo: $all gravada(s), $kept mantida(s)"
done
# Two lists of the same vacations at once: each vacation is stored by one of them and claimed by that one
# only; the other keeps it and says so (code 1), with no raw SQL.
FERIAS_LISTA="1,2,3,4,5,6,7,8,9"
"$FOLHA" ferias --colaborador "$FERIAS_LISTA" --inicio 2026-08-03 --dias 20 --json --banco "$DB" >"$WORK/fer1.json" 2>"$WORK/fer1.err" &
A=$!
"$FOLHA" ferias --colaborador "$FERIAS_LISTA" --inicio 2026-08-03 --dias 20 --json --banco "$DB" >"$WORK/fer2.json" 2>"$WORK/fer2.err" &
B=$!
wait $A; rc_a=$?
wait $B; rc_b=$?
both=$(cat "$WORK/fer1.json" "$WORK/fer2.json" | grep -o '"codcol":[0-9]*' | sort | uniq -d | wc -l)
all=$(cat "$WORK/fer1.json" "$WORK/fer2.json" | grep -o '"codcol":[0-9]*' | sort -u | wc -l)
# Each stored by one is named, with why it was not stored, by the other.
kept=0
for um in 1 2; do
    outro=$((3 - um))
    for c in $(jq '.colaboradores[].codcol' "$WORK/fer$um.json" 2>/dev/null); do
        jq -e --argjson c "$c" 'any(.inconsistencias[]; .colaborador == $c and (.mensagem | test("já estão gravadas|Já há férias gravadas")))' \
            "$WORK/fer$outro.json" >/dev/null 2>&1 && kept=$((kept + 1))
    done
done
stored=$(printf '%s\n' "set heading off;" "select count(*) from QRH_EMP_TFERIAS where BDINIPERGOZOFE = '2026-08-03';" |
    FIREBIRD=$ROOT isql-fb -q -user FOLHA_TESTE -password "$USER_PASSWORD" "$DB" 2>&1 | tr -d ' \n')
if [ "$rc_a" -gt 1 ] || [ "$rc_b" -gt 1 ] || [ "$both" -ne 0 ] || [ "$all" -eq 0 ] || [ "$all" != "$stored" ] ||
    [ "$kept" -ne "$all" ] ||
    cat "$WORK/fer1.json" "$WORK/fer2.json" "$WORK/fer1.err" "$WORK/fer2.err" |
    grep -q -i -e "insert into" -e "Erro no comando" -e "violation"; then
    echo "FALHOU: duas listas de férias ao mesmo tempo (saídas $rc_a e $rc_b): $both gravada(s) pelas duas, $all por alguma, $kept mantida(s), $stored no banco"
    cat "$WORK/fer1.err" "$WORK/fer2.err" | sed 's/^/    /'
    cat "$WORK/fer1.json" "$WORK/fer2.json" | grep -o '"inconsistencias":\[[^]]*' | head -c 1500 | sed 's/^/    /'
    failures=$((failures + 1))
fi
echo "servidor: duas listas de férias ao mesmo tempo: $all gravada(s), $kept mantida(s)"
# Two identical runs at once of every kind that stores in batches, one employee a batch: each row of the
# month is stored by one of them, once (a trigger notes each row's storing transaction: one per row), the
# other keeps what it finds and says so, nothing is lost (the month holds as many rows as one run
# stored), no raw SQL. The intermittent kinds store a row per convocation: the two runs may share an
# employee's convocations, each convocation stored once.
srv_sql() { FIREBIRD=$ROOT isql-fb -q -user FOLHA_TESTE -password "$USER_PASSWORD" "$DB" 2>&1; }
{
    echo "create table TESTE_GRAVACOES (TABELA varchar(31), COL integer, CONV integer, TRANS bigint);"
    echo "set term ^;"
    for t in QRHF_EMP_TFOLHANORMAL QRHF_EMP_TFOLHATOMADOR QRHF_EMP_TA13SAL QRHF_EMP_T13SAL QRHF_EMP_TC13SAL \
        QRHF_EMP_TFOLHACOMP QRHF_EMP_TFOLTOMCOMP QRHF_EMP_TFOLHAINT QRHF_EMP_TFOLHATOMINT QRHF_EMP_TFOLHACOMPINT \
        QRHF_EMP_TFOLTOMCOMPINT; do
        case $t in *INT) conv="new.BDCODCONTTI" ;; *) conv="0" ;; esac
        echo "create trigger TESTE_G_$t for $t after insert as begin insert into TESTE_GRAVACOES values ('$t', new.BDCODCOL, $conv, current_transaction); end^"
    done
    echo "set term ;^"
    echo "commit;"
} | srv_sql >"$WORK/gatilhos.log"
grep -q -i "error\|failed" "$WORK/gatilhos.log" && { echo "FALHOU: gatilhos de teste: $(cat "$WORK/gatilhos.log")"; failures=$((failures + 1)); }
# rows KIND ARGS...: the rows of the kind's month stored now (employee and convocation, one a line).
rows() {
    shift
    "$FOLHA" holerite "$@" --json --banco "$DB" 2>/dev/null | jq -r '.colaboradores[] | "\(.codcol) \(.convocacao.codigo // 0)"' 2>/dev/null | sort
}
# delete ARGS...: deletes the kind's month (ARGS name it) when something of it is stored.
delete() {
    [ -z "$(rows x "$@")" ] && return
    "$FOLHA" excluir "$@" --sim --banco "$DB" >"$WORK/exc.txt" 2>&1 ||
        { echo "FALHOU: excluir $*: $(head -c 400 "$WORK/exc.txt")"; failures=$((failures + 1)); }
}
# two_at_once ONE_ROW_EACH ARGS...: the kind's month (ARGS name it) calculated by one run, deleted, then
# calculated by two at once, and checked.
two_at_once() {
    one_row=$1; shift
    delete "$@"
    "$FOLHA" calcular "$@" --banco "$DB" >/dev/null 2>&1
    before=$(rows x "$@")
    delete "$@"
    printf '%s\n' "delete from TESTE_GRAVACOES;" "commit;" | srv_sql >/dev/null
    "$FOLHA" calcular "$@" --lote 1 --json --banco "$DB" >"$WORK/par1.json" 2>"$WORK/par1.err" &
    A=$!
    "$FOLHA" calcular "$@" --lote 1 --json --banco "$DB" >"$WORK/par2.json" 2>"$WORK/par2.err" &
    B=$!
    wait $A; rc_a=$?
    wait $B; rc_b=$?
    after=$(rows x "$@")
    run1=$(jq -r '.colaboradores[].codcol' "$WORK/par1.json" 2>/dev/null | sort -u)
    run2=$(jq -r '.colaboradores[].codcol' "$WORK/par2.json" 2>/dev/null | sort -u)
    both=$(printf '%s\n%s\n' "$run1" "$run2" | grep . | sort | uniq -d | wc -l)
    all=$(printf '%s\n%s\n' "$run1" "$run2" | grep . | sort -u | paste -sd, -)
    stored=$(printf '%s\n' "$after" | cut -d' ' -f1 | sort -u | paste -sd, -)
    kept=$(cat "$WORK/par1.err" "$WORK/par2.err" | sed -n 's/^\([0-9]*\) colaborador(es) já calculado(s).*/\1/p' | awk '{s += $1} END {print s + 0}')
    twice=$(printf '%s\n' "set heading off;" "select count(*) from (select TABELA, COL, CONV from TESTE_GRAVACOES group by 1, 2, 3 having count(distinct TRANS) > 1);" |
        srv_sql | tr -d ' \n')
    n_all=$(printf '%s' "$all" | tr , '\n' | grep -c .)
    if [ "$rc_a" -ne 0 ] || [ "$rc_b" -ne 0 ] || [ "$twice" != "0" ] || [ -z "$after" ] || [ "$after" != "$before" ] ||
        [ "$all" != "$stored" ] || { [ "$one_row" = 1 ] && { [ "$both" -ne 0 ] || [ "$((n_all + kept))" -ne "$((2 * n_all))" ]; }; } ||
        cat "$WORK/par1.json" "$WORK/par2.json" "$WORK/par1.err" "$WORK/par2.err" |
        grep -q -i -e "insert into" -e "Erro no comando" -e "violation" -e "Lote não gravado"; then
        echo "FALHOU: duas execuções de calcular $* ao mesmo tempo (saídas $rc_a e $rc_b): $twice linha(s) gravada(s) por duas transações, $both colaborador(es) dito(s) calculado(s) pelas duas, calculados $all, gravados $stored, $kept mantido(s); linhas antes $(printf '%s' "$before" | grep -c .), depois $(printf '%s' "$after" | grep -c .)"
        cat "$WORK/par1.err" "$WORK/par2.err" | sed 's/^/    /'
        cat "$WORK/par1.json" "$WORK/par2.json" | grep -o '"inconsistencias":\[[^]]*' | head -c 1500 | sed 's/^/    /'
        failures=$((failures + 1))
    fi
    echo "servidor: duas execuções de calcular $* ao mesmo tempo: $(printf '%s' "$after" | grep -c .) linha(s) gravada(s), $twice por duas transações, $n_all colaborador(es), $kept mantido(s)"
}
two_at_once 1 --competencia 202512 --folha complemento-13
# The advance goes after the 13th salary that discounts it, and the 13th after the advance.
delete --competencia 202512 --folha complemento-13
delete --competencia 202512 --folha 13
two_at_once 1 --competencia 202511 --folha adiantamento-13
two_at_once 1 --competencia 202512 --folha 13
two_at_once 0 --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30
delete --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30
two_at_once 0 --competencia 202601 --folha intermitente
# The complementary payroll of 06/2026 after a raise of the salaries in force in June.
printf '%s\n' "update QRH_EMP_THIST_AUM H set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = (select max(G.BDDATAEFEITOHAUM) from QRH_EMP_THIST_AUM G where G.BDCODEMP = H.BDCODEMP and G.BDCODCOL = H.BDCODCOL and G.BDDATAEFEITOHAUM <= '2026-06-30');" "commit;" | srv_sql >/dev/null
two_at_once 1 --competencia 202606 --folha complementar --pagamento 2026-07-30
# The batches' claims leave with their commits.
claims=$(printf '%s\n' "set heading off;" "select count(*) from QRH_RESERVA_GRAVACAO;" |
    FIREBIRD=$ROOT isql-fb -q -user FOLHA_TESTE -password "$USER_PASSWORD" "$DB" 2>&1 | tr -d ' \n')
[ "$claims" = "0" ] || { echo "FALHOU: reservas de lote ficaram no banco: $claims"; failures=$((failures + 1)); }

FOLHA_DB_PASSWORD=errada
expect 2 "usuário ou a senha" tabelas salmin --competencia 202501 --banco "$DB"
FOLHA_DB_PASSWORD=$USER_PASSWORD FOLHA_DB_USER=NINGUEM
expect 2 "usuário ou a senha" tabelas salmin --competencia 202501 --banco "$DB"
FOLHA_DB_USER=FOLHA_TESTE

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "servidor: todas as verificações passaram"
