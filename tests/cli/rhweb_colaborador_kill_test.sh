#!/bin/sh
# A confirmed `folha rhweb importar` of many new employees killed at random moments: the contracts and
# their rows in the other employee tables are written all together or not at all (no contract without
# its month row, no registration row marked imported without its contract); a run left alone writes
# them all with consecutive codes.
# Usage: rhweb_colaborador_kill_test.sh PATH_TO_FOLHA [KILLS]
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }
KILLS=${2:-5}
N=300

DB="$WORK/kill.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
maior=$(sql "$DB" "select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0;")
python3 - "$N" >"$WORK/registros.sql" <<'EOF2'
import sys
n = int(sys.argv[1])
print("delete from QRH_ZUBRA_TREGISTRO;")
for r in range(1, n + 1):
    v = {1: "1", 3: "0", 4: "Kill %04d" % r, 21: "2", 28: "1990-01-15", 31: "2026-03-02", 37: "%011d" % r,
         59: "0", 60: "2000.00", 61: "220", 62: "44", 157: "101"}
    linha = ";".join(v.get(i, "") for i in range(192))
    print("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) "
          "values (1, 9100, %d, 3, 'K%d', '%s');" % (r, r, linha))
EOF2
run_sql "$DB" <"$WORK/registros.sql"

consistente() { # WHEN
    c=$(sql "$DB" "select count(*) from QRH_EMP_TCOLCON where BDNOMCOL starting with 'Kill';")
    ref=$(sql "$DB" "select count(*) from QRH_EMP_TCOLCON_REF where BDCODEMP = 1 and BDCODCOL > $maior;")
    fgts=$(sql "$DB" "select count(*) from QRHF_EMP_TCOLCON_FGTSGPS where BDCODEMP = 1 and BDCODCOL > $maior;")
    marcados=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDSTATUS = 2;")
    { [ "$c" = 0 ] || [ "$c" = "$N" ]; } || fail "$1: $c de $N contratos gravados"
    [ "$ref" = "$c" ] && [ "$fgts" = "$c" ] || fail "$1: $c contratos, $ref linhas do mês, $fgts do FGTS"
    [ "$marcados" = "$c" ] || fail "$1: $marcados registros marcados importados, $c contratos"
}

rhweb_importa_matando "$KILLS" 0.1 1.5 consistente \
    "select count(*) from QRH_EMP_TCOLCON where BDNOMCOL starting with 'Kill';"
is "códigos seguidos" "$(sql "$DB" "select min(BDCODCOL) || '-' || max(BDCODCOL) from QRH_EMP_TCOLCON where BDNOMCOL starting with 'Kill';")" \
    "$((maior + 1))-$((maior + N))"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
