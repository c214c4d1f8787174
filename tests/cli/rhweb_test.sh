#!/bin/sh
# `folha rhweb` on demo databases: the download from a local server serving a recorded answer stores its
# rows, an unreachable server ends with code 1 and the table as it was, bad input gets code 2 and changes
# nothing; the walk of the demo's downloaded rows lists them with their error lines; the import formulas
# give the web HR's dates, codes and months; the collaborator JSON layout lists its fields.
# Usage: rhweb_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }
unset FOLHA_RHWEB_URL

DB="$WORK/rhweb.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
pendentes=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO;")

# Bad input: code 2, nothing stored.
expect 2 "não configurado" rhweb baixar --banco "$DB"
expect 2 "inválido" rhweb baixar --url "ftp://x/y" --banco "$DB"
expect 2 "Empresa 77 não cadastrada" rhweb importar --empresa 77 --previa --sem-baixar --banco "$DB"
expect 2 "previa" rhweb importar --sem-baixar --banco "$DB"
expect 2 "Nome desconhecido" rhweb formula "GetNadaDisso(1)" --banco "$DB"
expect 2 "" rhweb formula "GetRefData(" --banco "$DB"
is "registros depois da entrada ruim" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO;")" "$pendentes"

# A server that cannot be reached: code 1, the cause in words, the table as it was.
expect 1 "Não foi possível baixar" rhweb baixar --url "http://127.0.0.1:9/baixar" --banco "$DB"
is "registros depois do servidor fora" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO;")" "$pendentes"

# The recorded answer of a local server: three rows and their progress.
mkdir -p "$WORK/www"
cat >"$WORK/www/baixar" <<'EOF2'
{"3": 1}
{"BDCODEMP": 1, "BDCODARQ": 4001, "BDCODREG": 1, "BDCODTIPO": 107, "BDCHAVEARQIND": "B-1", "BDLINHA": "1;2;2026-03-10"}
{"BDCODEMP": 1, "BDCODARQ": 4001, "BDCODREG": 2, "BDCODTIPO": 110, "BDLINHA": "1;3;2026-03-11"}
{"BDCODEMP": 1, "BDCODARQ": 4002, "BDCODREG": 1, "BDCODTIPOIMPORTACAO": 257, "BDCODTIPO": 3, "BDJSON": true, "BDJSONVALUE": {"nome": "Rita Lopes"}}
{"fim": 3}
EOF2
PORTA=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
(cd "$WORK/www" && exec python3 -m http.server "$PORTA" --bind 127.0.0.1 >/dev/null 2>&1) &
SERVIDOR=$!
trap 'kill $SERVIDOR 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in 1 2 3 4 5 6 7 8 9 10; do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORTA/baixar')" 2>/dev/null && break
    sleep 0.5
done
json rhweb baixar --url "http://127.0.0.1:$PORTA/baixar" --empresa 1 --banco "$DB"
is "baixar: código" "$rc" 0
is "baixar: baixados" "$(printf '%s' "$out" | jq -c '[.baixados, .empresas]')" "[3,[1]]"
is "baixar: linhas gravadas" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ in (4001, 4002);")" 3

# The walk: every row listed, the collaborator JSON row marked failed, nothing written.
json rhweb importar --sem-baixar --previa --banco "$DB"
is "importar: código" "$rc" 0
is "importar: registros" "$(printf '%s' "$out" | jq '.registros')" $((pendentes + 3))
is "importar: gravado" "$(printf '%s' "$out" | jq '.gravado')" false
is "importar: erro do JSON" "$(printf '%s' "$out" | jq -r '.erros[] | select(.registro == "1.4002.1") | .mensagem')" \
    'Erro ao importar arquivo JSON. Verificar dados do colaborador: Rita Lopes: Empresa não informada: a tag "empresaId" é obrigatória'
is "importar: erro da linha" "$(printf '%s' "$out" | jq -r '.erros[] | select(.registro == "1.4001.1") | .mensagem')" \
    ": Erro ao criar classe: B-1"
is "importar: status do JSON" "$(sql "$DB" "select BDSTATUS from QRH_ZUBRA_TREGISTRO where BDCODARQ = 4002;")" 1

# The import formulas.
formula() { # FORMULA EXPECTED
    json rhweb formula "$1" --competencia 202603 --banco "$DB"
    is "formula $1" "$(printf '%s' "$out" | jq -r '.valor')" "$2"
}
formula "GetRefData('2026-03-15')" 202603
formula "GetDataVazia('15032026')" 15/03/2026
formula "ConverteCamposComboBox(8, '4')" 6
formula "GetQdeDiasPeriodo('01/03/2026', '31/03/2026')" 31
formula "GetCodCidIBGE('4209102')" 9001
formula "GetRefAtual" 202603

# The collaborator JSON layout, which needs no database: its 195 fields in order, texts kept with their
# carets in JSON and rendered on the terminal.
json rhweb leiaute
is "leiaute: código" "$rc" 0
is "leiaute: campos" "$(printf '%s' "$out" | jq '[.registros[].campos[]] | length')" 195
is "leiaute: chaves" "$(printf '%s' "$out" | jq -r '.registros[0].campos | [.[0].campo, .[51].campo, .[175].campo, .[194].campo] | join(" ")')" \
    "^tipo estrangeiroComFilhoBrasileiro vbancoModoPagamento ^qualificacaoOrientacao"
expect 0 "5. nome — Nome" rhweb leiaute

[ "$failures" -eq 0 ] || exit 1
echo "ok"
