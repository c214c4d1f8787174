#!/bin/sh
# The stored salary advance of the demo company with employees of 3,000.00 a month added to it: the
# deletion of an advance date by groups of employees (ordinary always; terminated, away, on vacation
# when asked for), each taking the advance's items, accounting entries and write-off row with it; a
# batch whose postings do not balance, refused with both amounts; the advance of a commissioned employee;
# the salary of the advance date.
# Usage: adiantamento_salarial_gravacao_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/ad.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
{
    contrato "$DB" 1 911 2025-01-02 3000.00 "Adiantamento Comum" 11144477735 911
    contrato "$DB" 1 912 2025-01-02 3000.00 "Adiantamento Demitido" 52998224725 912
    contrato "$DB" 1 913 2025-01-02 3000.00 "Adiantamento Afastado" 39053344705 913
    contrato "$DB" 1 914 2025-01-02 3000.00 "Adiantamento Ferias" 16899535009 914
    contrato "$DB" 1 915 2025-01-02 3000.00 "Adiantamento Demitido Depois" 74682489000 915
} >"$WORK/contratos.sql"
run_sql "$DB" <"$WORK/contratos.sql"
COLS=911,912,913,914,915
AD="calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --valor 40 --banco $DB"
gravados() { sql "$DB" "select coalesce(cast(list(BDCODCOL, ',') as varchar(100)), '') from (select BDCODCOL from QRHF_EMP_TADSAL where BDCODCOL between 911 and 915 order by BDCODCOL);"; }
quantos() { [ -z "$1" ] && echo 0 || printf '%s\n' "$1" | awk -F, '{print NF}'; }
# The groups, written after the advances were stored (the calculation passes a terminated employee over):
# 912 dismissed on 10/02 (before the advance date, kind 11, a dismissal), 913 away from 20/01 with no
# end, 914 with a vacation in February, 915 dismissed on 20/02 (after the advance date: an ordinary
# employee on the 15th, and terminated by the month's end).
GRUPOS="insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values (1, 912, '2026-02-10', 202602, 11);
insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values (1, 915, '2026-02-20', 202602, 11);
insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 913, 1, '2026-01-20');
insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE) values (1, 914, '2025-01-02', 1, 202602, 10);"
SEM_GRUPOS="delete from QRH_EMP_TRESCISAO where BDCODCOL between 911 and 915;
delete from QRH_EMP_TSITCOL where BDCODCOL between 911 and 915;
delete from QRH_EMP_TFERIASREF where BDCODCOL between 911 and 915;"

# Flags | the advances left. Without flags only the ordinary go: 911, and 915 (terminated after the
# advance date); each flag takes its group too; all three leave nothing.
while IFS='|' read -r flags restam; do
    printf '%s\n' "$SEM_GRUPOS" | run_sql "$DB"
    json $AD --colaborador $COLS --recalcular
    is "adiantamentos gravados antes de excluir [$flags]" "$(gravados)" "911,912,913,914,915"
    printf '%s\n' "$GRUPOS" | run_sql "$DB"
    json excluir --folha adiantamento-salarial --pagamento 2026-02-15 --colaborador $COLS $flags --sim --banco "$DB"
    is "excluir [$flags]: código" "$rc" 0
    is "excluir [$flags]: mantidos" "$(gravados)" "$restam"
    is "excluir [$flags]: mantidos no JSON" "$(printf '%s' "$out" | jq -r '.mantidos')" \
        "$(quantos "$restam")"
    # The items and accounting entries of a deleted advance go with it; those of a kept one stay.
    is "excluir [$flags]: verbas dos excluídos" "$(sql "$DB" "select count(*) from QRHF_EMP_TVERBAAD V where V.BDCODCOL between 911 and 915 and not exists (select 1 from QRHF_EMP_TADSAL A where A.BDCODEMP = V.BDCODEMP and A.BDCODCOL = V.BDCODCOL and A.BDDATAAD = V.BDDATAAD);")" 0
    is "excluir [$flags]: lançamentos dos excluídos" "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCALC_AD T where T.BDCODCOL between 911 and 915 and not exists (select 1 from QRHF_EMP_TADSAL A where A.BDCODEMP = T.BDCODEMP and A.BDCODCOL = T.BDCODCOL and A.BDDATAAD = T.BDDATAAD);")" 0
    # One write-off row per kept advance, however often it was calculated again; none for those deleted.
    is "excluir [$flags]: baixas" "$(sql "$DB" "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL between 911 and 915 and BDTIPOCALC = 4;")" \
        "$(quantos "$restam")"
    is "excluir [$flags]: lançamentos dos mantidos" "$(sql "$DB" "select count(distinct A.BDCODCOL) from QRHF_EMP_TADSAL A where A.BDCODCOL between 911 and 915 and exists (select 1 from TOL_QRHF_EMP_TCALC_AD T where T.BDCODEMP = A.BDCODEMP and T.BDCODCOL = A.BDCODCOL and T.BDDATAAD = A.BDDATAAD);")" \
        "$(quantos "$restam")"
done <<'CASOS'
|912,913,914
--demitidos|913,914
--afastados|912,914
--em-ferias|912,913
--demitidos --afastados --em-ferias|
CASOS
expect 2 "são da exclusão do adiantamento salarial" excluir --competencia 202602 --demitidos --sim --banco "$DB"

# Postings that do not balance: the launched discount's accounts lose their credit side, and 912's
# launch of 100.00 posts a debit alone. 912's batch: 40 % of 3,000.00 = 1,200.00 (debit and credit),
# net 1,200.00 - 100.00 = 1,100.00 (debit and credit), the discount 100.00 (debit only): debit
# 1,200.00 + 1,100.00 + 100.00 = 2,400.00, credit 1,200.00 + 1,100.00 = 2,300.00. Nothing of 912 is
# written (advance, entries, write-off row); 911 of the same run, balanced, is.
printf '%s\n' "$SEM_GRUPOS" "update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = null where BDCODPLANOONLINE = 1 and BDCHAVECONFIG = '02.004.000000001.2.001.2.0';" | run_sql "$DB"
expect 0 "gravado" lancamento --folha adiantamento-salarial --colaborador 912 --verba 123 --data 2026-02-10 --valor 100 --banco "$DB"
json $AD --colaborador 911,912
is "lote que não confere: código" "$rc" 1
is "lote que não confere: mensagem" "$(printf '%s' "$out" | jq -r '.inconsistencias[] | select(.colaborador == 912) | .mensagem' | grep -v Informativo)" \
    "$(printf 'Empresa: 1, Colaborador: 912 - Adiantamento Demitido: O valor para contabilização não confere.\nDébito: 2400.00\nCrédito: 2300.00')"
is "lote que não confere: gravados" "$(gravados)" 911
is "lote que não confere: lançamentos" "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCALC_AD where BDCODCOL = 912;")" 0
is "lote que não confere: baixa" "$(sql "$DB" "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 912;")" 0
is "baixa do outro, com a data do adiantamento" "$(sql "$DB" "select BDDATA || '|' || BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 911;")" "2026-02-15|1200.0000"

# A commissioned employee (pay type 3) has no salary item for the advance to mirror: the advance item of
# the configuration is his all the same (2.001 without IR, 2.002 when the company pays the advance with
# IR), with the amount its formula gives: a value of 500.00 is 500.00 (under the 2026 IR exemption, no
# IR: 500.00 < 2,428.80); his fixed advance of 800.00 replaces the percentage, 800.00.
printf '%s\n' "update QRH_EMP_TCOLCON set BDTIPOCOL = 3 where BDCODEMP = 1 and BDCODCOL = 913;" | run_sql "$DB"
while IFS='|' read -r pagemp argumentos esperado; do
    printf '%s\n' "update QRHF_BASE_TEMPCALC set BDPAGEMP = $pagemp where BDCODEMP = 1;" | run_sql "$DB"
    json calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --banco "$DB" --colaborador 913 --recalcular $argumentos
    is "comissionado [BDPAGEMP $pagemp $argumentos]" "$(sql "$DB" "select cast(list(BDCODVER || '=' || cast(BDVALVAD as numeric(18,2)), ',') as varchar(200)) from QRHF_EMP_TVERBAAD where BDCODCOL = 913;")" "$esperado"
done <<'CASOS'
2|--forma valor --valor 500|120=500.00
0|--forma valor --valor 500|121=500.00
CASOS
printf '%s\n' "update QRHF_BASE_TEMPCALC set BDPAGEMP = 2 where BDCODEMP = 1;" | run_sql "$DB"
expect 0 "800.00" adiantamento-fixo --colaborador 913 --desde 202601 --valor 800 --banco "$DB"
json $AD --colaborador 913 --recalcular
is "comissionado com adiantamento fixo" "$(sql "$DB" "select BDCODVER || '=' || cast(BDVALVAD as numeric(18,2)) from QRHF_EMP_TVERBAAD where BDCODCOL = 913;")" "120=800.00"
is "comissionado: líquido gravado" "$(sql "$DB" "select cast(BDLIQUIDO as numeric(18,2)) from QRHF_EMP_TADSAL where BDCODCOL = 913;")" "800.00"

# The salary of the advance date: a raise to 3,500.00 in effect from 20/02 is not in force on 15/02, and
# the advance is 3,000.00 x 40 / 100 = 1,200.00; one in effect from 10/02 is: 3,500.00 x 40 / 100 =
# 1,400.00.
while IFS='|' read -r efeito esperado; do
    printf '%s\n' "delete from QRH_EMP_THIST_AUM where BDCODCOL = 915 and BDDATAEFEITOHAUM > '2026-01-01';" \
        "insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) values (1, 915, '$efeito', '$efeito', 3500, 1);" | run_sql "$DB"
    json $AD --colaborador 915 --recalcular
    is "aumento em vigor desde $efeito" "$(item 120)" "40|$esperado"
done <<'CASOS'
2026-02-20|1200
2026-02-10|1400
CASOS

[ "$failures" -eq 0 ] || exit 1
echo "ok"
