#!/bin/sh
# `folha rhweb importar` of the web HR's other registrations on the demo: a bank branch, dependants of
# two employees, an institution, an agent and an intern linked to both, a preliminary admission that
# answers a pending export, a cost-centre entry and an intermittent call-up with its days. The review
# lists the group row of the entries' competence and the answered export; the stored rows are read
# back, and the next payroll counts the new dependants.
# Usage: rhweb_cadastros_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/cadastros.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
reg=0
linha() { # CODIGO LINHA
    reg=$((reg + 1))
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) values (1, 9000, %s, %s, 'R%s', '%s');\n" "$reg" "$1" "$reg" "$2"
}
json_reg() { # CODIGO CHAVE JSON
    reg=$((reg + 1))
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDJSON, BDJSONVALUE) values (1, 9000, %s, %s, '%s', 'TRUE', '%s');\n" "$reg" "$1" "$2" "$3"
}
{
    echo "delete from QRH_ZUBRA_TREGISTRO;"
    # The export of employee 7001 to the web HR, still pending, and an answered one of the same key.
    echo "insert into QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDSTATUS) values (77, 'COL.1.7001.', 0);"
    echo "insert into QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDSTATUS) values (76, 'COL.1.7001.', 1);"
    linha 2 "2;341;Banco Itaú;341;7;Agência Centro;0123;4;;01001-000;1;Rua Direita;100;;Centro;11;33334444;;;centro@itau.com"
    # Dependants: 11 (the director) for income tax, 9 (the apprentice, 1,518.00) for tax and family allowance.
    linha 5 "5;1;;11;501;;123.456.789-09;Lucas Barbosa;2010-05-04;São Paulo;;;2025-12-01;;;3;;0;;;1;1;1;12/2025;"
    linha 5 "5;1;;9;502;;987.654.321-00;Alice Gomes;2020-03-10;São Paulo;;;2025-12-01;;;3;;0;;;3;3;3;12/2025;"
    linha 7 "7;9001;;12.345.678/0001-95;Universidade Federal;Av. Paulista;01310-100;1;1000;;Bela Vista;"
    linha 8 "8;9002;;23.456.789/0001-60;Centro de Integração;Rua Tabapuã;04533-000;1;540;;Itaim;"
    linha 9 "9;1;9101;;9001;;9002;;;14;2025-12-01;1;3;Administração;AP-1;1200,00;180;2026-05-31;;Ana Paula Ferreira;"
    json_reg 30 "COL.1.7001." '{"empresaId":1,"id":7001,"vId":null,"tipoCadastro":0,"tipoAdmissao":1,"nome":"Beatriz Nova Souza","nascimentoData":"1999-04-02","admissaoData":"2025-12-01","cpf":"529.982.247-25","categoriaESocial":101,"salarioBase":"2000.00"}'
    json_reg 30 "COL.1.7002." '{"empresaId":1,"id":7002,"nascimentoData":"1990-01-01","admissaoData":"2025-12-01"}'
    linha 109 "109;1;;1;;01/12/2025;1;1;10,00;150,00"
    json_reg 140 "" '{"empresaId":1,"vFuncionarioId":25,"id":8801,"convocacaoData":"2025-12-01","inicioServicoData":"2025-12-08","fimServicoData":"2025-12-08","aceiteId":1,"aceiteData":"2025-12-02","datasAlternadas":["2025-12-10","2025-12-08","x"]}'
} | run_sql "$DB"

out=$("$FOLHA" rhweb importar --sem-baixar --sim --json --banco "$DB" 2>&1) || fail "importar: $out"
printf '%s' "$out" | grep -q "Erro ao criar classe" && fail "classe não criada: $out"
is "gravado" "$(printf '%s' "$out" | jq -r '.gravado')" "true"
is "classes" "$(printf '%s' "$out" | jq -r '[.classes[].codigo] | sort | join(",")')" "2,5,7,8,9,30,109,140"
is "admissão sem nome recusada" "$(printf '%s' "$out" | jq -r '[.erros[].mensagem | select(test("Nome não informado"))] | length')" "1"
is "grupo da competência" "$(printf '%s' "$out" | jq -c '[.grupos[] | select(.codigo == 109) | [.empresa, .competencia, .colaborador]]')" "[[1,202512,null]]"
is "resposta à exportação" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 30) | .linhas[] | .resposta_exportacao] | join(",")')" "77"

is "agência" "$(sql "$DB" "select b.BDNOMBAN || '|' || a.BDNOMAG || '|' || a.BDNUMAG from TBANCOS b join TBANCOS_AG a on a.BDCODBAN = b.BDCODBAN where b.BDCODBAN = 341;")" "BancoItaú|AgênciaCentro|100"
is "dependentes" "$(sql "$DB" "select cast(list(BDCODCOL || ':' || BDCODDPN || ':' || BDDEPIRDPN || ':' || BDSALFAMDPN || ':' || BDREFIRDPN, ',') as varchar(1000)) from (select * from QRH_EMP_TDEP where BDIDZUBRA in (501, 502) or BDNOMEDPN in ('Lucas Barbosa', 'Alice Gomes') order by BDCODCOL);")" \
    "9:1:TRUE:TRUE:202512,11:2:TRUE:FALSE:202512"
is "mês do dependente" "$(sql "$DB" "select count(*) from QRH_EMP_TDEP_REF where BDCODEMP = 1 and BDCODCOL = 9 and BDCODDPN = 1 and BDREFDPN = 202512;")" "1"
is "estágio" "$(sql "$DB" "select e.BDCODCOL || '|' || i.BDNOMEINSTEST || '|' || a.BDNOMEAGENTEEST || '|' || e.BDVLRBOLSAEST from QRH_EMP_TCOLCON_ESTAGIO e join QRH_BASE_TINST_ESTAGIO i on i.BDCODINSTEST = e.BDCODINSTEST join QRH_BASE_TAGENTE_ESTAGIO a on a.BDCODAGENTEEST = e.BDCODAGENTEEST;")" \
    "14|UniversidadeFederal|CentrodeIntegração|1200.0000"
maior=$(sql "$DB" "select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0 and BDADMPRELIDZUBRA is null;")
nova=$(sql "$DB" "select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDADMPRELIDZUBRA = 7001;")
is "admissão preliminar" "$(sql "$DB" "select a.BDCODCOL || '|' || a.BDNOMCOL || '|' || c.BDSALCOL || '|' || c.BDREFADMCOL from QRH_EMP_TCOL_ADMPREL a join QRH_EMP_TCOLCON c on c.BDCODEMP = a.BDCODEMP and c.BDCODCOL = a.BDCODCOL where a.BDCODEMP = 1;")" \
    "$nova|BeatrizNovaSouza|2000.0000|202512"
is "lançamento por centro de custo" "$(sql "$DB" "select BDCODCOL || '|' || BDREFERENCIA || '|' || BDCODVER || '|' || BDCODTPCC || '|' || BDORDEM || '|' || BDVALVPFN || '|' || BDCODTIPO from QRHF_EMP_TVERBAPREPFN where BDCODEMP = 1 and BDCODTPCC = 1;")" \
    "1|202512|1|1|0|150.0000|253"
is "convocação" "$(sql "$DB" "select BDCODCONTTI || '|' || BDDATAINISERVTI || '|' || BDDATAFIMSERVTI from QRH_EMP_TINTERMITENTE where BDCODEMP = 1 and BDCODCOL = 25;")" "1|2025-12-08|2025-12-10"
is "dias da convocação" "$(sql "$DB" "select cast(list(BDDATADTI, ',') as varchar(1000)) from (select BDDATADTI from QRH_EMP_TINTERM_QHDIAS_ZUBRA where BDCODEMP = 1 and BDCODCOL = 25 and BDCODCONTTI = 1 order by 1);")" "2025-12-08,2025-12-10"

# December 2025. The director: IRRF 18,000.00 - INSS 897.32 - two dependants 2 x 189.59 = 16,723.50 x
# 27.5 % = 4,598.9625 - 908.73 = 3,690.2325 -> 3,690.23 (one dependant gave 3,742.37). The apprentice:
# 1,518.00 is below the family allowance's limit of 1,906.04 (Portaria Interministerial MPS/MF 6/2025),
# one child under 14 gives one quota of 65.00.
out=$("$FOLHA" calcular --competencia 202512 --colaborador 9,11 --json --banco "$DB" 2>&1) || fail "calcular: $out"
is "IRRF do diretor" "$(printf '%s' "$out" | jq -r '.colaboradores[] | select(.codcol == 11) | "\(.dependentes_ir):\(.irrf)"')" "2:3690.23"
is "dependente do aprendiz" "$(printf '%s' "$out" | jq -r '.colaboradores[] | select(.codcol == 9) | .dependentes_ir')" "1"
is "salário-família do aprendiz" "$(printf '%s' "$out" | jq -r '[.colaboradores[] | select(.codcol == 9) | .itens[] | select(.descricao | test("amília")) | .valor] | join(",")')" "65"
# The preliminary admission's contract is in the payroll: 2,000.00 for the whole month.
out=$("$FOLHA" calcular --competencia 202512 --colaborador "$nova" --json --banco "$DB" 2>&1) || fail "calcular admitida: $out"
is "admissão preliminar na folha" "$(printf '%s' "$out" | jq -r '.colaboradores[] | "\(.codcol):\(.base_inss)"')" "$nova:2000"

# The full registration of the admitted person arrives later: it finds her contract by the web HR id of
# the preliminary admission and keeps its code and registration number.
matricula=$(sql "$DB" "select BDMATRICULA from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = $nova;")
completa=$(python3 -c '
v = {1: "1", 3: "", 4: "Beatriz Nova Souza", 21: "2", 28: "1999-04-02", 31: "2025-12-01", 37: "529.982.247-25",
     59: "0", 60: "2100.00", 61: "220", 62: "44", 87: "1", 157: "101", 188: "7001"}
print(";".join(v.get(i, "") for i in range(192)))')
run_sql "$DB" <<SQL
insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) values (1, 9001, 1, 3, 'C1', '$completa');
SQL
out=$("$FOLHA" rhweb importar --sem-baixar --sim --json --banco "$DB" 2>&1) || fail "importar a completa: $out"
is "registro completo na admissão preliminar" "$(sql "$DB" "select BDCODCOL || '|' || BDSALCOL || '|' || BDMATRICULA from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDADMPRELIDZUBRA = 7001;")" \
    "$nova|2100.0000|$matricula"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
