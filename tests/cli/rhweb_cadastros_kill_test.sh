#!/bin/sh
# A confirmed `folha rhweb importar` of many preliminary admissions and dependants killed at random
# moments: the admissions, their contracts with the month rows, and the dependants with theirs are
# written all together or not at all (no admission without its contract, no registration row marked
# imported without its rows); a run left alone writes them all, the new contracts and the new
# dependants with consecutive codes of their counters.
# Usage: rhweb_cadastros_kill_test.sh PATH_TO_FOLHA [KILLS]
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }
KILLS=${2:-5}
N=200

DB="$WORK/kill.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
maior=$(sql "$DB" "select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0;")
dep=$(sql "$DB" "select max(BDCODDPN) from QRH_EMP_TDEP where BDCODEMP = 1 and BDCODCOL = 11;")
python3 - "$N" >"$WORK/registros.sql" <<'EOF2'
import sys
n = int(sys.argv[1])
print("delete from QRH_ZUBRA_TREGISTRO;")
for r in range(1, n + 1):
    adm = ('{"empresaId":1,"id":%d,"nome":"Kill %04d","nascimentoData":"1990-01-15","admissaoData":"2025-12-01",'
           '"cpf":"%011d","categoriaESocial":101,"salarioBase":"2000.00"}' % (70000 + r, r, r))
    print("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDJSON, "
          "BDJSONVALUE) values (1, 9100, %d, 30, 'K%d', 'TRUE', '%s');" % (r, r, adm))
    dep = "5;1;;11;%d;;;Kill Dep %04d;2015-01-01;;;;2025-12-01;;;3;;0;;;1;1;1;12/2025;" % (80000 + r, r)
    print("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) "
          "values (1, 9101, %d, 5, 'D%d', '%s');" % (r, r, dep))
EOF2
run_sql "$DB" <"$WORK/registros.sql"

consistente() { # WHEN
    a=$(sql "$DB" "select count(*) from QRH_EMP_TCOL_ADMPREL where BDNOMCOL starting with 'Kill';")
    c=$(sql "$DB" "select count(*) from QRH_EMP_TCOLCON where BDNOMCOL starting with 'Kill' and BDADMPRELIDZUBRA > 70000;")
    ref=$(sql "$DB" "select count(*) from QRH_EMP_TCOLCON_REF where BDCODEMP = 1 and BDCODCOL > $maior;")
    d=$(sql "$DB" "select count(*) from QRH_EMP_TDEP where BDNOMEDPN starting with 'Kill';")
    dr=$(sql "$DB" "select count(*) from QRH_EMP_TDEP_REF where BDCODEMP = 1 and BDCODCOL = 11 and BDCODDPN > $dep;")
    marcados=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDSTATUS = 2;")
    { [ "$a" = 0 ] || [ "$a" = "$N" ]; } || fail "$1: $a de $N admissões gravadas"
    [ "$c" = "$a" ] && [ "$ref" = "$a" ] && [ "$d" = "$a" ] && [ "$dr" = "$a" ] ||
        fail "$1: $a admissões, $c contratos, $ref linhas do mês, $d dependentes, $dr meses de dependentes"
    [ "$marcados" = "$((a + d))" ] || fail "$1: $marcados registros marcados importados, $a admissões e $d dependentes"
}

rhweb_importa_matando "$KILLS" 0.1 1.5 consistente \
    "select count(*) from QRH_EMP_TCOL_ADMPREL where BDNOMCOL starting with 'Kill';"
is "códigos seguidos dos contratos" "$(sql "$DB" "select min(BDCODCOL) || '-' || max(BDCODCOL) from QRH_EMP_TCOLCON where BDNOMCOL starting with 'Kill';")" \
    "$((maior + 1))-$((maior + N))"
is "códigos seguidos dos dependentes" "$(sql "$DB" "select min(BDCODDPN) || '-' || max(BDCODDPN) from QRH_EMP_TDEP where BDNOMEDPN starting with 'Kill';")" \
    "$((dep + 1))-$((dep + N))"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
