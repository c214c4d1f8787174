#!/bin/sh
# `folha notas` on a demo database: the invoices of a rural producer, a contributor and a cooperative.
# Bad input refused with exit 2 and nothing written; the month's rural-production entry recorded once
# (a second entry of the company and month refused, whatever its number); the contributions of the
# rural-production report worked from the law's rates; the cooperative's net value; the consultation;
# the branches in the report; the deletion.
# Usage: notas_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/notas.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# A branch of the demo company (head office 1), with its own month's entry below.
run_sql "$DB" <<'EOF2'
insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (2, 'Boa Vista Filial Rural', 1);
EOF2
N="notas --banco $DB"
R="--tipo produtor-rural --empresa 1 --competencia 202602 --numero 4521"

# Bad input: each refused with its reason, nothing stored.
while IFS='|' read -r padrao args; do
    # shellcheck disable=SC2086
    expect 2 "$padrao" $N $args
done <<'CASOS'
Informe o valor|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1
Valor negativo|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1 --valor -1
maior que zero|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1 --valor 0
Valor inválido em --valor|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1 --valor 10,5x
Competência inválida|--tipo produtor-rural --empresa 1 --competencia 202613 --numero 1 --valor 10
Informe a competência|--tipo contribuinte --empresa 1 --numero 1 --valor 10 --terceiro 1180
Informe o número|--tipo cooperativa --empresa 1 --competencia 202602 --valor 10
A empresa 99 não existe|--tipo produtor-rural --empresa 99 --competencia 202602 --numero 1 --valor 10
terceiro 9999 não está cadastrado|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1 --valor 10 --terceiro 9999
Informe o contribuinte|--tipo contribuinte --empresa 1 --competencia 202602 --numero 1 --valor 10
centro de custo 999 não está cadastrado|--tipo cooperativa --empresa 1 --competencia 202602 --numero 1 --valor 10 --centro 999
não é uma data|--tipo contribuinte --empresa 1 --competencia 202602 --numero 1 --valor 10 --terceiro 1180 --emissao 2026-02-30
entre 0 e 100|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1 --valor 10 --fpas 101
só para a nota de cooperativa|--tipo produtor-rural --empresa 1 --competencia 202602 --numero 1 --valor 10 --retencao 1
Tipo de nota desconhecido|--tipo rural --empresa 1 --competencia 202602 --numero 1 --valor 10
a partir de 01/2018|--tipo produtor-rural --empresa 1 --competencia 201712 --numero 1 --valor 10
Confirme a exclusão|--tipo cooperativa --excluir --chave 1
CASOS
for t in TNFPRODRURAL TNFCONT TNFCOOP; do
    is "notas em QRHF_EMP_$t depois das recusas" "$(sql "$DB" "select count(*) from QRHF_EMP_$t;")" "0"
done
out=$("$FOLHA" $N $R --valor 10 --empresa 99 --json 2>/dev/null)
is "erro em JSON" "$(printf '%s' "$out" | jq -r '.codigo')" "2"

# February: the purchase from Antônio Carlos Pereira (1200), an individual producer by his registration row.
json $N $R --serie 1 --terceiro 1200 --emissao 2026-02-10 --valor 10000.00
is "produtor rural gravado" "$(printf '%s' "$out" | jq -r '.notas[0] | "\(.tipo)|\(.tipo_nf)|\(.descricao)|\(.nome)|\(.valor)|\(.perc_fpas)|\(.perc_rat)|\(.perc_terceiros)|\(.aquisicao)"')" \
    "produtor-rural|0|Compra de produtores pessoa física|Antônio Carlos Pereira (Sítio Boa Esperança)|10000|1.2|0.1|0.2|1"
chave_fev=$(printf '%s' "$out" | jq -r '.notas[0].chave')
# A second entry of the company in February is refused, whatever its number: the month has one.
expect 2 "Já existe o lançamento de produtor rural da empresa 1 em 02/2026" $N --tipo produtor-rural --empresa 1 --competencia 202602 --numero 9999 --valor 500
is "um lançamento em 02/2026" "$(sql "$DB" "select count(*) from QRHF_EMP_TNFPRODRURAL where BDCODEMP = 1 and BDREFNF = 202602;")" "1"
# March: the company's own sales as a producer company (no producer); April with the rates given.
json $N --tipo produtor-rural --empresa 1 --competencia 202603 --numero 200 --valor 25000.00
chave_mar=$(printf '%s' "$out" | jq -r '.notas[0].chave')
is "venda de pessoa jurídica" "$(printf '%s' "$out" | jq -r '.notas[0] | "\(.tipo_nf)|\(.descricao)|\(.perc_fpas)|\(.perc_terceiros)"')" \
    "1|Venda de produtores pessoa jurídica|1.7|0.25"
expect 0 "Nota gravada" $N --tipo produtor-rural --empresa 1 --competencia 202604 --numero 301 --terceiro 1200 --valor 3333.33 --fpas 1.2 --rat 0.1 --terceiros 0.2
# The branch's own February entry.
expect 0 "Nota gravada" $N --tipo produtor-rural --empresa 2 --competencia 202602 --numero 17 --terceiro 1200 --valor 1000.00
is "valores exatos" "$(sql "$DB" "select BDVALNF || '|' || BDPERCFPASNF || '|' || BDPERCRAT || '|' || BDPERCTERC from QRHF_EMP_TNFPRODRURAL where BDCHAVE = $chave_mar;")" \
    "25000.0000|1.7000|0.1000|0.2500"

# The report of February to April, each contribution the value times its rate, to the cent:
#  02/2026, individual producer (Lei 8.212 art. 25 I and II, SENAR Lei 8.315 art. 3): 10,000.00 × 1.2 % = 120.00,
#    × 0.1 % = 10.00, × 0.2 % = 20.00; total 150.00.
#  03/2026, producer company (Lei 8.870 art. 25 I, II and § 1): 25,000.00 × 1.7 % = 425.00, × 0.1 % = 25.00,
#    × 0.25 % = 62.50; total 512.50.
#  04/2026: 3,333.33 × 1.2 % = 39.99996 → 40.00, × 0.1 % = 3.33333 → 3.33, × 0.2 % = 6.66666 → 6.67; total 50.00.
json $N --funrural --empresa 1 --de 202602 --ate 202604
is "relatório" "$(printf '%s' "$out" | jq -r '[.funrural[] | "\(.empresa)/\(.competencia)/\(.tipo_nf):\(.valor)|\(.fpas)|\(.rat)|\(.terceiros)|\(.total)"] | join(" ")')" \
    "1/202602/0:10000|120|10|20|150 1/202603/1:25000|425|25|62.5|512.5 1/202604/0:3333.33|40|3.33|6.67|50"
# With the branches: the branch's 1,000.00 × 1.2 % = 12.00, × 0.1 % = 1.00, × 0.2 % = 2.00; total 15.00.
json $N --funrural --empresa 1 --de 202602 --ate 202602 --filiais
is "relatório com filiais" "$(printf '%s' "$out" | jq -r '[.funrural[] | "\(.empresa):\(.total)"] | join(" ")')" "1:150 2:15"
expect 0 "contribuições 712.50" $N --funrural --empresa 1 --de 202602 --ate 202604

# The contributor: one invoice per number, contributor and cost centre in the month.
json $N --tipo contribuinte --empresa 1 --competencia 202602 --numero 88 --terceiro 1180 --centro 2 --valor 2500.00
is "contribuinte" "$(printf '%s' "$out" | jq -r '.notas[0] | "\(.terceiro)|\(.nome)|\(.centro)|\(.valor)"')" "1180|Marcos Antônio Ribeiro|2|2500"
expect 2 "A nota fiscal 88 do contribuinte 1180 no centro de custo 2 já foi lançada" $N --tipo contribuinte --empresa 1 --competencia 202602 --numero 88 --terceiro 1180 --centro 2 --valor 10
expect 0 "Nota gravada" $N --tipo contribuinte --empresa 1 --competencia 202602 --numero 88 --terceiro 1181 --valor 700
# The cooperative: 1.5 % withheld, to the cent: 8,000.00 × 1.5 % = 120.00 (net 7,880.00); 1,234.57 × 1.5 % =
# 18.51855 → 18.52 (net 1,216.05).
json $N --tipo cooperativa --empresa 1 --competencia 202602 --numero 3107 --centro 41 --valor 8000.00 --retencao 1.5
is "cooperativa" "$(printf '%s' "$out" | jq -r '.notas[0] | "\(.nome_centro)|\(.valor)|\(.retencao)|\(.valor_retido)|\(.valor_liquido)"')" \
    "Construtora Horizonte S.A. - Obra Jardim das Flores|8000|1.5|120|7880"
json $N --tipo cooperativa --empresa 1 --competencia 202602 --numero 3108 --valor 1234.57 --retencao 1.5
is "cooperativa arredondada" "$(printf '%s' "$out" | jq -r '.notas[0] | "\(.valor_retido)|\(.valor_liquido)"')" "18.52|1216.05"
is "líquido gravado" "$(sql "$DB" "select BDVALLIQNF from QRHF_EMP_TNFCOOP where BDNOTAFISCAL = '3108';")" "1216.0500"
expect 2 "A nota fiscal 3107 da cooperativa no centro de custo 41 já foi lançada" $N --tipo cooperativa --empresa 1 --competencia 202602 --numero 3107 --centro 41 --valor 1

# The consultations.
json $N --tipo produtor-rural --empresa 1 --consulta
is "consulta do produtor rural" "$(printf '%s' "$out" | jq -r '[.notas[] | "\(.competencia):\(.numero)"] | join(" ")')" "202602:4521 202603:200 202604:301"
json $N --tipo contribuinte --empresa 1 --consulta
is "consulta do contribuinte" "$(printf '%s' "$out" | jq -r '[.notas[] | "\(.numero)/\(.terceiro)"] | join(" ")')" "88/1180 88/1181"
expect 0 "Notas de cooperativa da empresa 1 (2)" $N --tipo cooperativa --empresa 1 --consulta

# Deleting March's entry: it leaves the consultation and the report; a second time there is none.
expect 0 "excluída" $N --tipo produtor-rural --excluir --chave "$chave_mar" --sim
expect 2 "Não há nota de produtor-rural com a chave $chave_mar" $N --tipo produtor-rural --excluir --chave "$chave_mar" --sim
json $N --funrural --empresa 1 --de 202602 --ate 202604
is "relatório depois da exclusão" "$(printf '%s' "$out" | jq -r '[.funrural[] | .chave] | length')" "2"
is "fevereiro fica" "$(printf '%s' "$out" | jq -r '.funrural[0].chave')" "$chave_fev"
# With March free again, its entry can be recorded anew.
expect 0 "Nota gravada" $N --tipo produtor-rural --empresa 1 --competencia 202603 --numero 201 --valor 100

[ "$failures" -eq 0 ] || { echo "$failures falha(s)"; exit 1; }
echo "notas: ok"
