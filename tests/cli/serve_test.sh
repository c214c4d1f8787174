#!/bin/sh
# `folha serve` from the command line on a fresh demo database: a missing database, a bad option and a
# busy port refused with exit code 2 and the reason; the ready line; the snapshot of a 01/2026 screen by
# curl with the bearer token; SIGTERM closing it; and a store killed by SIGKILL inside its transaction
# leaving the stored month as it was before.
# Usage: serve_test.sh PATH_TO_FOLHA
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v curl >/dev/null || ! command -v jq >/dev/null; then
    echo "curl ou jq ausente: teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
PIDS=""
trap 'for p in $PIDS; do kill -9 "$p" 2>/dev/null; done; rm -rf "$WORK"' EXIT
DB="$WORK/demo.fdb"
failures=0
falha() {
    echo "FALHOU: $*"
    failures=$((failures + 1))
}

expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" 2>&1 </dev/null); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        falha "folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
    fi
}

"$FOLHA" init --demo "$DB" >/dev/null || exit 1

expect 2 "não existe" serve --banco "$WORK/nenhum.fdb" --json
expect 2 "--porta" serve --banco "$DB" --porta abc
expect 2 "--porta" serve --banco "$DB" --porta 70000
expect 2 "argumento não esperado: --nada" serve --banco "$DB" --nada

# start NAME [ENV...]: a server on DB; sets PORTA, TOKEN and PID_SERVIDOR from its ready line.
start() {
    nome=$1; shift
    mkfifo "$WORK/$nome.in"
    env "$@" "$FOLHA" serve --banco "$DB" --porta 0 --json --vigiar-stdin <"$WORK/$nome.in" >"$WORK/$nome.out" \
        2>"$WORK/$nome.err" &
    exec 9>"$WORK/$nome.in" # held open: the server stops when it closes
    for _ in $(seq 300); do
        [ -s "$WORK/$nome.out" ] && break
        sleep 0.1
    done
    PORTA=$(head -1 "$WORK/$nome.out" | jq -r .porta)
    TOKEN=$(head -1 "$WORK/$nome.out" | jq -r .token)
    PID_SERVIDOR=$(head -1 "$WORK/$nome.out" | jq -r .pid)
    PIDS="$PIDS $PID_SERVIDOR"
}
api() { # METHOD PATH [BODY]
    if [ $# -ge 3 ]; then
        curl -s -X "$1" -H "Authorization: Bearer $TOKEN" -H "Content-Type: application/json" -d "$3" \
            "http://127.0.0.1:$PORTA$2"
    else
        curl -s -X "$1" -H "Authorization: Bearer $TOKEN" "http://127.0.0.1:$PORTA$2"
    fi
}
# The screen of demo employee 4 in 01/2026: its id, and the version of its last answer.
abre() {
    TELA_JSON=$(api POST /api/telas '{"classe":"TfrCalculoIndividualFolhaNormal","parametros":{"colaborador":4,"referencia":202601}}')
    TELA=$(printf '%s' "$TELA_JSON" | jq .id)
}
comando() { # CONTROL EVENT ARGS: the answer {execucao, tela}, polled until the command stops
    versao=$(api GET "/api/telas/$TELA" | jq .versao)
    RESP=$(api POST "/api/telas/$TELA/c/$1/$2" "{\"versao\":$versao,\"args\":$3}")
    [ "${SEM_ESPERA:-}" ] && return
    e=$(printf '%s' "$RESP" | jq .execucao.id)
    for _ in $(seq 400); do
        [ "$(printf '%s' "$RESP" | jq -r .execucao.estado)" != executando ] && break
        sleep 0.05
        RESP=$(api GET "/api/telas/$TELA/execucoes/$e?desde=0")
    done
}
# The salary frozen at 4,000.00 through its question.
congela() {
    comando sgVerbas tecla '{"tecla":13,"linha":1,"coluna":5}'
    e=$(printf '%s' "$RESP" | jq .execucao.id)
    p=$(printf '%s' "$RESP" | jq .execucao.pergunta.id)
    api POST "/api/telas/$TELA/execucoes/$e/resposta" "{\"pergunta\":$p,\"resultado\":6}" >/dev/null
    for _ in $(seq 400); do
        [ "$(api GET "/api/telas/$TELA/execucoes/$e" | jq -r .execucao.estado)" != executando ] && break
        sleep 0.05
    done
    comando sgVerbas editor '{"texto":"4.000,00","tecla":13}'
}
holerite() { "$FOLHA" holerite --banco "$DB" --competencia 202601 --colaborador 4 --json 2>&1; }

start um
[ -n "$PORTA" ] && [ "$PORTA" != null ] || falha "sem linha de pronto: $(cat "$WORK/um.err")"
head -1 "$WORK/um.out" | jq -e '(.url | test("^http://127.0.0.1:[0-9]+/\\?token=[0-9a-f]{64}$")) and .pid > 0' >/dev/null ||
    falha "linha de pronto: $(head -1 "$WORK/um.out")"
expect 2 "ocupada" serve --banco "$DB" --porta "$PORTA"
[ "$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$PORTA/api/classes")" = 401 ] || falha "API sem token"
abre
printf '%s' "$TELA_JSON" | jq -e 'has("id") and has("classe") and has("titulo") and has("versao") and has("habilitada")
    and has("foco") and has("status") and has("controles") and has("inconsistencias") and has("filhas")
    and .controles.sgVerbas.tipo == "grade" and .controles.sgVerbas.linhas[0].chave == "v1"
    and .controles.sgVerbas.linhas[0].celulas[5].texto == "3.143,90"' >/dev/null || falha "snapshot: $TELA_JSON"
# The month stored once as calculated: what a killed store must leave.
comando spOK clicar '{}'
[ "$(printf '%s' "$RESP" | jq -r .tela.status)" = Gravado ] || falha "gravação: $RESP"
kill -TERM "$PID_SERVIDOR"
for _ in $(seq 100); do kill -0 "$PID_SERVIDOR" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PID_SERVIDOR" 2>/dev/null && falha "SIGTERM não encerrou o servidor"
exec 9>&-
# The server owns the embedded file while it runs: the month is read once it stopped.
antes=$(holerite)
printf '%s' "$antes" | grep -q '"valor":3143.90' || falha "holerite gravado: $antes"

# A store under way, inside its transaction, killed: the month is the one stored before.
start dois FOLHA_PAUSA_GRAVACAO_MS=30000
abre
congela
[ "$(printf '%s' "$RESP" | jq -r '.tela.controles.sgVerbas.linhas[0].celulas[5].texto')" = "4.000,00" ] ||
    falha "congelamento: $RESP"
SEM_ESPERA=1 comando spOK clicar '{}'
e=$(printf '%s' "$RESP" | jq .execucao.id)
for _ in $(seq 200); do
    api GET "/api/telas/$TELA/execucoes/$e?desde=0" | jq -e '.execucao.eventos[-1].tipo == "progresso"
        and .execucao.eventos[-1].atual > 0' >/dev/null && break
    sleep 0.05
done
kill -KILL "$PID_SERVIDOR"
wait "$PID_SERVIDOR" 2>/dev/null
exec 9>&-
depois=$(holerite)
[ "$depois" = "$antes" ] || { falha "o mês mudou depois do kill"; printf '%s\n%s\n' "$antes" "$depois" | sed 's/^/    /'; }

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "serve: tudo certo"
