#!/bin/sh
# `folha rhweb baixar` killed at random moments while a slow local server sends its answer: the
# registration table holds the download whole or not at all, never a part of it; a run left alone
# stores every row.
# Usage: rhweb_kill_test.sh PATH_TO_FOLHA [KILLS]
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }
KILLS=${2:-5}
N=120

DB="$WORK/kill.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
antes=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO;")

cat >"$WORK/servidor.py" <<EOF2
import http.server, json, sys, time
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/x-ndjson")
        self.end_headers()
        try:
            self.envia()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client was killed
    def envia(self):
        for r in range(1, $N + 1):
            self.wfile.write((json.dumps({"BDCODEMP": 1, "BDCODARQ": 7000, "BDCODREG": r, "BDCODTIPO": 54,
                                          "BDLINHA": "1;2;2026-03-10"}) + "\n").encode())
            self.wfile.write((json.dumps({str($N): r}) + "\n").encode())
            self.wfile.flush()
            time.sleep(0.01)
        self.wfile.write((json.dumps({"fim": $N}) + "\n").encode())
http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), H).serve_forever()
EOF2
PORTA=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 "$WORK/servidor.py" "$PORTA" &
SERVIDOR=$!
trap 'kill $SERVIDOR 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1
URL="http://127.0.0.1:$PORTA/baixar"

baixa_inteira() { # WHEN
    n=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = 7000;")
    [ "$n" = 0 ] || [ "$n" = "$N" ] || fail "$1: $n de $N registros gravados"
}
mata_varias_vezes "$KILLS" 0.3 2.0 baixa_inteira "" -- rhweb baixar --url "$URL" --banco "$DB"

out=$("$FOLHA" rhweb baixar --url "$URL" --json --banco "$DB" 2>&1) || fail "baixa sem interrupção: $out"
is "baixa inteira" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = 7000;")" "$N"
is "os registros de antes" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ <> 7000;")" "$antes"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
