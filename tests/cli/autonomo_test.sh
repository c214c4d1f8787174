#!/bin/sh
# `folha autonomo` on a demo database: refusals with exit 2 and nothing written; the month's five services
# of January 2026 (JSON, one object per service); a new service of the consultant registered and paid with
# the month's shared ceiling and the IRRF of the month's sum less what was withheld; the tax-book rows of
# every stored service; --consulta reads them back.
# Usage: autonomo_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/autonomo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
run_sql "$DB" <<'EOF2'
insert into TTERCEIRO (BDCODTER, BDNOMTER) values (1189, 'Sem CPF');
EOF2

expect 2 "competencia" autonomo --banco "$DB"
expect 2 "não é uma data" autonomo --terceiro 1180 --servico-data 2026-02-30 --pagamento 2026-03-01 --valor 100 --banco "$DB"
expect 2 "Valor negativo" autonomo --terceiro 1180 --servico-data 2026-01-10 --pagamento 2026-01-12 --valor -5 --banco "$DB"
expect 2 "maior que zero" autonomo --terceiro 1180 --servico-data 2026-01-10 --pagamento 2026-01-12 --valor 0 --banco "$DB"
expect 2 "anterior à data do serviço" autonomo --terceiro 1180 --servico-data 2026-01-10 --pagamento 2026-01-09 --valor 100 --banco "$DB"
expect 2 "não está cadastrado" autonomo --terceiro 9999 --servico-data 2026-01-10 --pagamento 2026-01-12 --valor 100 --banco "$DB"
expect 2 "falta o CPF" autonomo --terceiro 1189 --servico-data 2026-01-10 --pagamento 2026-01-12 --valor 100 --banco "$DB"
expect 2 "não está cadastrado" autonomo --competencia 202601 --terceiro 9999 --banco "$DB"
is "serviços depois das recusas" "$(sql "$DB" "select count(*) from QRH_BASE_TSERVTERC where BDCODTER >= 1180;")" "5"
out=$("$FOLHA" autonomo --terceiro 9999 --servico-data 2026-01-10 --pagamento 2026-01-12 --valor 100 --json --banco "$DB" 2>/dev/null)
is "erro em JSON" "$(printf '%s' "$out" | jq -r '.codigo')" "2"

# The month: five services, one object each, then the run's summary.
out=$("$FOLHA" autonomo --competencia 202601 --json --banco "$DB" 2>&1) || fail "autonomo 202601: $out"
s() { printf '%s\n' "$out" | jq -r "select(.terceiro == $1 and .servico == $2) | $3"; }
is "linhas" "$(printf '%s\n' "$out" | grep -c '"servico"')" "5"
# Marcos (1180): the other link's base of 6,000.00 leaves 2,475.55 of the ceiling of 8,475.55 for the first
# service (× 11 % = 272.31) and nothing for the second; its IRRF is on the month's 7,500.00 less the
# simplified discount of 607.20, larger than the 272.31 of INSS (Lei 9.250/1995 art. 4 §2; IN RFB
# 2.141/2023): 6,892.80 × 27.5 % − 908.73 = 986.79; net 3,500.00 − 986.79 = 2,513.21.
is "serviço 1 de 1180" "$(s 1180 1 '"\(.base_inss)|\(.inss)|\(.irrf)|\(.iss)|\(.liquido)"')" "2475.55|272.31|0|80|3647.69"
is "serviço 2 de 1180" "$(s 1180 2 '"\(.base_inss)|\(.inss)|\(.inss_outros_vinculos)|\(.irrf)|\(.liquido)"')" "0|0|913.82|986.79|2513.21"
is "livro fiscal de 1180/1" "$(s 1180 1 '.livro_fiscal.natureza')" "1933000"
# José (1181), carrier: 20 % of 5,003.30 = 1,000.66; SEST of the month 2,601.32 × 1.5 % = 39.01 − 24.00 = 15.01.
is "serviço 2 de 1181" "$(s 1181 2 '"\(.base_inss)|\(.inss)|\(.sest)|\(.senat)"')" "1000.66|110.07|15.01|10.01"
is "natureza de 1181/2 (RJ)" "$(s 1181 2 '.livro_fiscal.natureza')" "2933000"
# John (1182): foreigner with agreement, no INSS, IR 25 %.
is "serviço de 1182" "$(s 1182 1 '"\(.inss)|\(.irrf)|\(.iss)|\(.liquido)"')" "0|2500|500|7000"
is "resumo" "$(printf '%s\n' "$out" | jq -r 'select(.calculados != null) | "\(.calculados)|\(.erros)"')" "5|0"

# The same third service simulated first (--simular): calculated before it is registered, with the figures
# below, and nothing stored; the statements its store would write (its commit script, between the origin of
# the calculation and 201, its entries included) carry "<getChaveCodServ>" for its key.
contagens() {
    printf '%s|%s|%s|%s|%s' "$(sql "$DB" "select count(*) from QRH_BASE_TSERVTERC;")" "$(sql "$DB" "select count(*) from QRHF_BASE_CALC_TERC;")" \
        "$(sql "$DB" "select count(*) from QRHF_EMP_MV_AUT_CALC;")" "$(sql "$DB" "select count(*) from QEF_EMP_TMOVSER;")" \
        "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")"
}
servicos=$(contagens)
out=$("$FOLHA" autonomo --terceiro 1180 --servico-data 2026-01-29 --pagamento 2026-01-30 --valor 1000.00 --documento 103 --simular --json --banco "$DB" 2>&1) ||
    fail "simulação: $out"
is "simulação" "$(printf '%s' "$out" | jq -r '"\(.simulado)|\(.servico)|\(.inss)|\(.base_irrf)|\(.irrf)|\(.liquido)"')" "true|0|0|1000|275|725"
is "chave do serviço na gravação simulada" "$(printf '%s' "$out" | jq -r '[.gravacao[] | select(test("QRHF_BASE_CALC_TERC|QRHF_BASE_ITEMS_CALCTERC|QRHF_EMP_MV_AUT_CALC")) | test("<getChaveCodServ>")] | all')" "true"
is "origem na gravação simulada" "$(printf '%s' "$out" | jq -r '"\(.gravacao[0])|\(.gravacao[-1])"')" "execute procedure SP_QRH_SETA_ORIGEM_CALC(201)|execute procedure SP_QRH_SETA_ORIGEM_CALC(201)"
is "lançamentos na gravação simulada" "$(printf '%s' "$out" | jq -r '[.gravacao[] | select(test("TOL_QRHF_EMP_TCALC_AUT|QRHF_EMP_TDADOSCALC_BAIXA")) | test("<getChaveCodServ>")] | "\(length)|\(all)"')" "3|true"
is "nada gravado pela simulação" "$(contagens)" "$servicos"
expect 2 "--simular vale para um serviço" autonomo --competencia 202601 --simular --banco "$DB"

# A third service of Marcos on 29/01 paid 30/01, 1,000.00: no ceiling left; IRRF of the month's 8,500.00
# less 607.20 = 7,892.80 × 27.5 % − 908.73 = 1,261.79, less the 986.79 already withheld = 275.00.
out=$("$FOLHA" autonomo --terceiro 1180 --servico-data 2026-01-29 --pagamento 2026-01-30 --valor 1000.00 --documento 103 --json --banco "$DB" 2>&1) ||
    fail "novo serviço: $out"
is "novo serviço" "$(printf '%s' "$out" | jq -r '"\(.servico)|\(.inss)|\(.base_irrf)|\(.irrf)|\(.liquido)"')" "3|0|1000|275|725"
is "movimentos do livro fiscal" "$(sql "$DB" "select count(*) from QEF_EMP_TMOVSER;")" "6"
is "baixas dos líquidos" "$(sql "$DB" "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 1;")" "6"
is "retenções no livro fiscal" "$(sql "$DB" "select count(*) from QEF_EMP_TMOVSERRET r join TOL_QEF_EMP_TSERAUTOFOLHA t on t.BDCODEMP = r.BDCODEMP and t.BDCHAVEEF = r.BDCHAVE;")" "6"

# Run again: nothing recalculated; --consulta reads the six back.
expect 0 "já gravado" autonomo --competencia 202601 --banco "$DB"
out=$("$FOLHA" autonomo --competencia 202601 --consulta --json --banco "$DB" 2>&1) || fail "consulta: $out"
is "consulta" "$(printf '%s\n' "$out" | grep -c '"servico"')" "6"
is "consulta do serviço 3" "$(s 1180 3 '.irrf')" "275"
expect 0 "Somas do mês" autonomo --competencia 202601 --consulta --banco "$DB"
expect 2 "Não há serviços" autonomo --competencia 202602 --consulta --banco "$DB"

# Posted again with the configuration of now: the same entries (accounts, dates, amounts, history),
# balanced, each linked to its service again; a worker's month deleted whole.
lancamentos_aut() {
    sql "$DB" "select list(x, ';') from (select l.BDDATA || '|' || coalesce(l.BDCONTADEBITO, '') || '|' || coalesce(l.BDCONTACREDITO, '') || '|' || l.BDVALOR || '|' || t.BDCODTER || '/' || t.BDCODSERV || '|' || coalesce(l.BDCOMPLEMENTO, '') x from QSUC_EMPRESAS_TLAN l join TOL_QRHF_EMP_TCALC_AUT t on t.BDCHAVE = l.BDCHAVE union all select l.BDDATA || '|' || coalesce(l.BDCONTADEBITO, '') || '|' || coalesce(l.BDCONTACREDITO, '') || '|' || l.BDVALOR || '|' || t.BDCODTER || '/' || t.BDCODSERV || '/' || t.BDCODVER || '|' || coalesce(l.BDCOMPLEMENTO, '') from QSUC_EMPRESAS_TLAN l join TOL_QRHF_EMP_TVERBA_AUT t on t.BDCHAVE = l.BDCHAVE order by 1);"
}
antes=$(lancamentos_aut)
total=$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")
[ -n "$antes" ] || fail "nenhum lançamento dos serviços antes da recontabilização"
out=$("$FOLHA" recontabilizar --folha autonomo --de 202601 --ate 202601 --sim --json --banco "$DB" 2>&1) || fail "recontabilizar: $out"
is "recontabilizados" "$(printf '%s' "$out" | jq -r '"\(.recontabilizados)|\(.debito == .credito)"')" "6|true"
is "lançamentos recontabilizados" "$(lancamentos_aut)" "$antes"
is "lançamentos da base" "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" "$total"
# The taker of a service is its cost centre when that is a taker's (1.41, Obra Jardim das Flores): the
# entries then go to the taker's successor company.
centro=$(sql "$DB" "select coalesce(BDCODCENTRO, 0) || ',' || coalesce(BDCODTPCC, 0) from QRH_BASE_TSERVTERC where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1;")
printf '%s\n' "update QRH_BASE_TSERVTERC set BDCODCENTRO = 1, BDCODTPCC = 41 where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1;" | run_sql "$DB"
is "tomador do serviço" "$(sql "$DB" "select BDCODTER || '/' || BDCODSERV || '/' || BDCODTPCC || '/' || BDCNPJTOM from SP_QRHF_RETORNA_TOMADOR_AUT('BDCODEMP = 1', null, 202601, '2026-01-01');")" "1180/1/41/12.345.678/0001-95"
is "tomador de outro mês" "$(sql "$DB" "select count(*) from SP_QRHF_RETORNA_TOMADOR_AUT('BDCODEMP = 1', null, 202602, '2026-02-01');")" "0"
printf '%s\n' "update QRH_BASE_TSERVTERC set BDCODCENTRO = nullif(${centro%%,*}, 0), BDCODTPCC = nullif(${centro##*,}, 0) where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1;" | run_sql "$DB"
expect 0 "" excluir --folha autonomo --competencia 202601 --colaborador 1182 --sim --banco "$DB"
is "serviços de 1182 excluídos" "$(sql "$DB" "select count(*) from QRHF_BASE_CALC_TERC where BDCODTER = 1182;")|$(sql "$DB" "select count(*) from TOL_QEF_EMP_TSERAUTOFOLHA where BDCODTERRH = 1182;")|$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCALC_AUT where BDCODTER = 1182;")" "0|0|0"
is "baixa de 1182 excluída" "$(sql "$DB" "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 1 and BDCODTER = 1182;")" "0"
expect 1 "Não há serviços" excluir --folha autonomo --competencia 202601 --colaborador 1182 --sim --banco "$DB"
expect 2 "folha autonomo" calcular --folha autonomo --competencia 202601 --banco "$DB"

# An item included with a formula is calculated by the interpreter on the service: commissions of 10 % of a
# February service of 2,000.00 = 200.00; INSS (no other link in February) 2,200.00 × 11 % = 242.00; IR on
# 2,200.00 − 242.00 exempt; net 2,200.00 − 242.00 = 1,958.00.
expect 0 "incluída" autonomo-verbas --terceiro 1180 --verba 6 --incluir --de 2026-02-01 --formula "totalservico * 10 / 100" --banco "$DB"
out=$("$FOLHA" autonomo --terceiro 1180 --servico-data 2026-02-10 --pagamento 2026-02-12 --valor 2000 --json --banco "$DB" 2>&1) ||
    fail "serviço com fórmula: $out"
is "verba por fórmula" "$(printf '%s' "$out" | jq -r '"\(.itens[] | select(.verba == 6) | .valor)|\(.base_inss)|\(.inss)|\(.irrf)|\(.liquido)"')" "200|2200|242|0|1958"

# The items launched for a service, as the launch screen lists them: item 15 launched on Marcos's service 1.
expect 0 "lançada" autonomo-verbas --terceiro 1180 --servico 1 --verba 15 --valor 50 --banco "$DB"
expect 0 "Verba 15 (.*): referência 0.00, valor 50.00" autonomo-verbas --terceiro 1180 --servico 1 --consulta --banco "$DB"
expect 0 "Nenhuma verba lançada" autonomo-verbas --terceiro 1180 --servico 2 --consulta --banco "$DB"

# The worker's include and exclude lists with their windows: the commissions included above, the ISS item
# excluded for January; a second inclusion of the same item and start is the same row; an unknown item is
# refused with nothing written.
expect 0 "excluída" autonomo-verbas --terceiro 1180 --verba 1184 --excluir --de 2026-01-01 --ate 2026-01-31 --banco "$DB"
expect 0 "incluída" autonomo-verbas --terceiro 1180 --verba 6 --incluir --de 2026-02-01 --formula "totalservico * 10 / 100" --banco "$DB"
expect 2 "A verba 987654 não existe" autonomo-verbas --terceiro 1180 --verba 987654 --incluir --de 2026-02-01 --banco "$DB"
out=$("$FOLHA" autonomo-verbas --terceiro 1180 --consulta --banco "$DB" 2>&1) || fail "lista do autônomo: $out"
is "verbas do autônomo" "$(printf '%s\n' "$out" | sed 's/ (chave [0-9]*)//; s/ - [^,]*,/,/')" \
    "$(printf 'Incluída: verba 6, de 01/02/2026 em diante\nExcluída: verba 1184, de 01/01/2026 a 31/01/2026')"
expect 0 "Nenhuma verba incluída ou excluída" autonomo-verbas --terceiro 1181 --consulta --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "autonomo: ok"
