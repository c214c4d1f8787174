#!/bin/sh
# `folha rhweb importar` of the web HR's events on the demo, then `folha calcular` of February 2026: the
# overtime paid with the reference sent, an absence discounting its day and paid rest as its kinds say, a
# sickness benefit from the 16th day of the leave leaving the salary days, a dismissal registered with its
# date, motive and notice and its month calculated, the time card's month after the closing day, the other
# events stored as sent; the same import run again writes nothing more.
# Usage: rhweb_eventos_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/eventos.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# The company counts an absence item's days from the absence entries and takes the week's paid rest of
# each absence (one absence per week here); its month closes on the 20th.
run_sql "$DB" <<'SQL'
delete from QRH_ZUBRA_TREGISTRO;
update QRH_BASE_TVERBAS set BDFORMREFVER = 'diasfalnaojust' where BDCODVER = 12;
insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '0.007.0.0', 12, -1);
insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, BDFORMVALVER) values (60, 'DSR sobre faltas', 'DSR faltas', '0.007.2.1', 52, 'dsrfalnaojust', 'salmes / 30 * rf(60)');
insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (60, 201901, 1, 2, 1, 1, 1, 'TRUE', 'FALSE', 2);
insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '0.007.2.1', 60, -1);
update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = '20' where BDCODEMP = 1;
SQL

# The rows' numbers are kept in a file: the rows are written in a pipe's subshell.
echo 0 >"$WORK/reg"
proximo() { reg=$(($(cat "$WORK/reg") + 1)); echo "$reg" >"$WORK/reg"; }
linha() { # CODE LINE
    proximo
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) values (1, 9100, %s, %s, 'E%s', '%s');\n" "$reg" "$1" "$reg" "$2"
}
objeto() { # CODE JSON
    proximo
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDJSON, BDJSONVALUE) values (1, 9100, %s, %s, 'E%s', 'TRUE', '%s');\n" "$reg" "$1" "$reg" "$2"
}
{
    # Luciana (8): 10 h at 50 % and 4 h at 100 %.
    linha 108 ';1;;8;;20/02/2026;7;10,00;0'
    objeto 108 '{"empresa": 1, "colaborador": 8, "data": "2026-02-21", "verba": 8, "referencia": 4.00}'
    # Juliana (4): absences on Wednesday 11/02 and Wednesday 18/02 (two weeks), a day each, the paid
    # rest discounted; a line without a date is none.
    linha 110 ';1;;4;;11/02/2026;2;8;1;0'
    objeto 110 '{"empresa": 1, "colaborador": 4, "data": "2026-02-18", "tipo": 2, "horas": 8, "tipo_desconto": 1, "tipo_dsr": 0}'
    linha 110 ';1;;4;; 0000-00-00 ;2;8;1;0'
    # Eliane (16): ill from 01/02, the sickness benefit from the 16th day (16/02) to 17/03.
    linha 54 ';1;;16;;2;16/02/2026;;;;;J06;45;01/02/2026;45;17/03/2026;0;01/02/2026;45;17/03/2026;1;;;;;;Licença médica;;'
    # Helena (18, admitted 14/02/2011): dismissed on 27/02/2026 with the notice indemnified.
    linha 58 ';1;;18;;11;;27/02/2026;27/02/2026;0;27/02/2026;;;;0;75'
    # Fernanda (6): two punches of 25/02 (after the 20th: March's card), one of 20/02 (February's).
    linha 121 ';1;;6;25/02/2026;;;1;17:00;;'
    linha 121 ';1;;6;25/02/2026;;;1;08:00;;'
    linha 121 ';1;;6;20/02/2026;;;1;08:00;;'
    linha 119 ';1;;6;10/02/2026;Atraso reiterado'
    linha 120 ';1;;6;10/02/2026;11/02/2026;2;;Suspensão'
    linha 31 ';1;;6;77;1;01/01/2026;31/12/2026;365'
    linha 106 ';1;;6;;01/02/2026;1;HORA;12'
} | run_sql "$DB"

json rhweb importar --sem-baixar --sim --banco "$DB"
is "gravado" "$(printf '%s' "$out" | jq '.gravado')" true
is "sem erros" "$(printf '%s' "$out" | jq -c '.erros')" "[]"
is "linhas por código" "$(printf '%s' "$out" | jq -r '[.classes[] | "\(.codigo):\(.linhas | length)"] | sort | join(",")')" \
    "106:1,108:2,110:2,119:1,120:1,121:3,31:1,54:1,58:1"
is "rescisão calculada" "$(printf '%s' "$out" | jq -r '.rescisoes[] | "\(.colaborador):\(.aviso):\(.situacao)"')" "18:indenizado:calculada"

is "lançamentos" "$(sql "$DB" "select cast(list(BDCODVER || ':' || BDREFLANC || ':' || BDCOMPLANC || ':' || BDORIGEMLANC, ',') as varchar(1000)) from (select * from QRHF_EMP_TPLANLANC where BDCODCOL = 8 and BDCODTIPO = 253 order by BDCODVER);")" \
    "7:10.0000:202602:7,8:4.0000:202602:7"
is "faltas" "$(sql "$DB" "select cast(list(BDDATAFAL || ':' || BDTIPOFAL || ':' || BDTIPODESCFAL || ':' || BDTIPODSRFAL, ',') as varchar(1000)) from (select * from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 4 and BDREFFAL = 202602 order by BDDATAFAL);")" \
    "2026-02-11:1:0:1,2026-02-18:1:0:1"
is "afastamento" "$(sql "$DB" "select BDCODSIT || ':' || BDDATAINISIT || ':' || BDDATAFIMSIT || ':' || BDCODTCID from QRH_EMP_TSITCOL where BDCODCOL = 16 and BDCODSIT = 2;")" \
    "2:2026-02-16:2026-03-17:J06"
# Lei 12.506/2011: 30 days and 3 per full year of service, 15 years from 14/02/2011: 30 + 45 = 75.
is "rescisão" "$(sql "$DB" "select BDDATARESCISAO || ':' || BDCODPRES || ':' || BDDIASINDENIZADOS from QRH_EMP_TRESCISAO where BDCODCOL = 18;")" \
    "2026-02-27:11:75"
is "cartões" "$(sql "$DB" "select cast(list(BDDATA || ':' || BDREFPONTO, ',') as varchar(1000)) from (select * from QRHP_EMP_PONTO where BDCODCOL = 6 order by BDDATA);")" \
    "2026-02-20:202602,2026-02-25:202603"
is "marcações do dia 25" "$(sql "$DB" "select cast(list(H.BDHORA, ',') as varchar(1000)) from (select H.BDHORA from QRHP_EMP_PONTO P join QRHP_EMP_PONTO_HORA H on H.BDCODPONTO = P.BDCODPONTO where P.BDCODCOL = 6 and P.BDDATA = '2026-02-25' order by H.BDHORA) H;")" \
    "08:00,17:00"
is "notificações" "$(sql "$DB" "select cast(list(BDTIPONOTIF || ':' || coalesce(BDDIASNOTIF, 0) || ':' || coalesce(BDFALTASNOTIF, '-'), ',') as varchar(1000)) from (select * from QRH_EMP_TNOTIFICACOES where BDCODCOL = 6 order by BDTIPONOTIF);")" \
    "0:0:-,1:2:FALSE"
is "verde e amarelo" "$(sql "$DB" "select BDCODCONTZUBRA || ':' || BDDATAFIM || ':' || BDDIASPRAZO from QRH_EMP_TVERDE_AMARELO where BDCODCOL = 6;")" "77:2026-12-31:365"
is "alocação" "$(sql "$DB" "select BDREFENTRADA || ':' || BDTIPO || ':' || BDQTDTEMPO from QRHF_EMP_TPREPFN where BDCODCOL = 6 and BDCODTIPO = 253;")" "202602:1:12"
is "registros importados" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDSTATUS = 2;")" "$(cat "$WORK/reg")"

# The termination's month as `folha rescisao` stores it: 27 days of salary and 75 days of notice.
out=$("$FOLHA" holerite --competencia 202602 --colaborador 18 --json --banco "$DB" 2>&1) || fail "holerite 18: $out"
is "rescisão: saldo e aviso" "$(printf '%s' "$out" | jq -r '[.colaboradores[0].itens[] | select(.verba == 1 or .verba == 500) | "\(.verba):\(.referencia)"] | join(",")')" \
    "1:27,500:75"

out=$("$FOLHA" calcular --competencia 202602 --colaborador 4,8,16 --json --banco "$DB" 2>&1) || fail "calcular: $out"
itens() { # EMPLOYEE
    printf '%s' "$out" | jq -r --argjson c "$1" '[.colaboradores[] | select(.codcol == $c) | .itens[] |
        select(.verba == 1 or .verba == 7 or .verba == 8 or .verba == 12 or .verba == 60) | "\(.verba):\(.referencia):\(.valor)"] | join(",")'
}
# 5,400.00 x 1.055 (the 2026 agreement) = 5,697.00 over 220 h = 25.8955; 50 %: x 1.5 x 10 h = 388.43;
# 100 %: x 2 x 4 h = 207.16.
is "horas extras" "$(itens 8)" "1:30:5697,7:10:388.43,8:4:207.16"
# 2,980.00 x 1.055 = 3,143.90; a day is 3,143.90 / 30 = 104.80: two absences 209.59 and the paid rest of
# their two weeks (Lei 605/49 art. 6) 209.59.
is "faltas e DSR" "$(itens 4)" "1:30:3143.9,12:2:209.59,60:2:209.59"
# 3,200.00 x 1.055 = 3,376.00; the benefit takes 16/02 to 28/02, 13 days: 30 - 13 = 17 days, 3,376.00 / 30
# x 17 = 1,913.07 (Lei 8.213/91 art. 60: the company pays the first 15 days).
is "afastamento do 16º dia" "$(itens 16)" "1:17:1913.07"

# The same import again: nothing pending, nothing written twice.
json rhweb importar --sem-baixar --sim --banco "$DB"
is "de novo" "$(printf '%s' "$out" | jq -r '.mensagem')" "Não há dados a serem importados!"
is "faltas uma vez" "$(sql "$DB" "select count(*) from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 4 and BDREFFAL = 202602;")" 2

# A dismissal registered without its month: --nao-calcula-rescisoes.
{ linha 58 ';1;;20;;11;;27/02/2026;27/02/2026;0;27/02/2026;;;;0;30'; } | run_sql "$DB"
json rhweb importar --sem-baixar --sim --nao-calcula-rescisoes --banco "$DB"
is "só registrada" "$(printf '%s' "$out" | jq -r '.rescisoes[] | "\(.colaborador):\(.situacao)"')" "20:registrada"
is "rescisão 20" "$(sql "$DB" "select BDDATARESCISAO from QRH_EMP_TRESCISAO where BDCODCOL = 20;")" "2026-02-27"

# A termination of an employee the company does not have is refused with its reason; a dependant's
# health-plan value without a dependant fails alone, listed under its class.
{
    linha 58 ';1;;999;;11;;27/02/2026;27/02/2026;0;27/02/2026;;;;0;30'
    linha 117 ';1;;2;55;0;3;4;01/02/2026;100,50;10;FALSE'
} | run_sql "$DB"
json rhweb importar --sem-baixar --sim --banco "$DB"
is "recusada" "$(printf '%s' "$out" | jq -r '.rescisoes[] | .situacao')" "recusada"
is "falha do dependente" "$(printf '%s' "$out" | jq -r '.classes[] | select(.codigo == 117) | "\(.descricao):\(.linhas | length):\(.inconsistencias | length)"')" \
    "Lançamentos de valores plano de saúde - Dependente:0:1"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
