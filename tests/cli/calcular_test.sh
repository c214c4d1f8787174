#!/bin/sh
# `folha calcular` and `folha holerite` on fresh demo databases: exit codes, the JSON object they share,
# every selected employee stored once, debits equal to credits, a second run that keeps what is
# stored, and the same stored payroll from one worker thread as from several.
# Usage: calcular_test.sh PATH_TO_FOLHA
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v jq >/dev/null; then
    echo "jq ausente (scripts/setup o instala): teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FALHOU: $*"
    failures=$((failures + 1))
}

# expect CODE PATTERN ARGS...: runs folha ARGS, checks the exit code and that the output holds PATTERN.
expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        fail "folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
    fi
}

# check_json FILE: the object of the commands, field by field, and its invariants.
check_json() {
    jq -e '
      def money: type == "number";
      def keys_are($k): (keys_unsorted == $k);
      ((keys_unsorted - ["sem_valores"]) == ["folha","competencia","empresa","calculados","inconsistencias","colaboradores","totais","contabilizacao"])
      and (.folha == "normal")
      and (.competencia | type == "number") and (.empresa | type == "number")
      and (.calculados == (.colaboradores | length))
      and ((has("sem_valores") | not) or (.sem_valores | type == "number"))
      and ((.sem_valores // 0) == ([.inconsistencias[] | select(.mensagem | test("nada foi gravado"))] | length))
      and all(.inconsistencias[]; keys_are(["colaborador","verba","mensagem"])
              and (.colaborador | type == "number") and (.verba | type == "number") and (.mensagem | type == "string"))
      and all(.colaboradores[];
          keys_are(["codcol","nome","tipo","dependentes_ir","itens","proventos","descontos","liquido",
                    "base_inss","inss","base_irrf","irrf","base_fgts","fgts"])
          and (.tipo | test("^(mensalista|diarista|horista|comissionado|horista especial)(, (intermitente|aprendiz|diretor))*$"))
          and all(.itens[]; keys_are(["verba","descricao","natureza","referencia","valor"])
                  and (.natureza | IN("provento","desconto","base","informativo"))
                  and (.referencia | money) and (.valor | money))
          and ([.itens[] | select(.natureza == "provento") | .valor] | add // 0 | . * 100 | round) == (.proventos * 100 | round)
          and ((.proventos - .descontos) * 100 | round) == (.liquido * 100 | round))
      and ([.colaboradores[].codcol] | length) == ([.colaboradores[].codcol] | unique | length)
      and (.totais | keys_are(["proventos","descontos","liquido","inss","irrf","fgts"]))
      and ((.totais.liquido * 100 | round) == ([.colaboradores[].liquido] | add // 0 | . * 100 | round))
      and (.contabilizacao | keys_are(["debito","credito"]))
      and ((.contabilizacao.debito * 100 | round) == (.contabilizacao.credito * 100 | round))
    ' "$1" >/dev/null || fail "objeto JSON fora do contrato: $(head -c 600 "$1")"
    # Money is written with two decimals ("3850.00", never "3850.0").
    if grep -Eq '"(referencia|valor|proventos|descontos|liquido|base_inss|inss|base_irrf|irrf|base_fgts|fgts|debito|credito)":-?[0-9]+(\.[0-9]?)?[,}]' "$1"; then
        fail "valor sem duas casas em $1"
    fi
}

# run_json FILE ARGS...: runs folha ARGS into FILE; the exit code is 0 without error entries, else 1.
run_json() {
    file=$1; shift
    "$FOLHA" "$@" >"$file" 2>"$file.err"; rc=$?
    if [ "$rc" -gt 1 ]; then
        fail "folha $* saiu com $rc: $(cat "$file.err")"
        return
    fi
    errors=$(jq '[.inconsistencias[].mensagem | select(test("^(Atenção|Informativo): ") | not)] | length' "$file")
    if { [ "$errors" -eq 0 ] && [ "$rc" -ne 0 ]; } || { [ "$errors" -gt 0 ] && [ "$rc" -ne 1 ]; }; then
        fail "folha $*: saída $rc com $errors erro(s) na lista"
    fi
    check_json "$file"
}

DB="$WORK/um.fdb"
# Bad usage: exit 2, before any database is made.
expect 2 "Informe a competência" calcular --banco "$DB"
expect 2 "Competência inválida" calcular --competencia 2026 --banco "$DB"
expect 2 "Competência inválida" holerite --competencia 202613 --banco "$DB"
expect 2 "Valor inválido em --trabalhadores" calcular --competencia 202601 --trabalhadores 0 --banco "$DB"
expect 2 "Valor inválido em --lote" calcular --competencia 202601 --lote x --banco "$DB"
expect 2 "Valor inválido em --colaborador" calcular --competencia 202601 --colaborador 1,,2 --banco "$DB"
[ -e "$DB" ] && fail "um argumento inválido criou $DB"
# A database that is not there is refused, never created (a mistyped name is no new company); only
# init and demo make one.
for cmd in "calcular --competencia 202601" "holerite --competencia 202601" "excluir --competencia 202601 --sim" \
    "recontabilizar --de 202601 --ate 202601 --sim" "tabelas salmin --competencia 202601"; do
    # shellcheck disable=SC2086
    expect 2 "O banco de dados $DB não existe" $cmd --banco "$DB"
done
[ -e "$DB" ] && fail "um comando criou o banco que não existia: $DB"
expect 2 "não é um banco de dados do folha" holerite --competencia 202601 --banco /dev/zero
ln -s "$WORK/laco2" "$WORK/laco1" && ln -s "$WORK/laco1" "$WORK/laco2"
expect 2 "links simbólicos do caminho formam um laço" holerite --competencia 202601 --banco "$WORK/laco1"
expect 2 "não são texto UTF-8" holerite --competencia 202601 --banco "$WORK/$(printf 'x\377.fdb')"
# Firebird takes what comes before a colon for a server, even in a local path: refused in words.
expect 2 "não abre um arquivo local com \":\" no caminho" init --demo "$WORK/x:y.fdb"
expect 2 "não abre um arquivo local com \":\" no caminho" holerite --competencia 202601 --banco "a:b.fdb"
for db in "$DB" "$WORK/t2.fdb" "$WORK/t1.fdb" "$WORK/vazio.fdb"; do
    expect 0 "Banco de dados criado com a empresa de demonstração" init --demo "$db"
done
expect 2 "A empresa 7 não existe" calcular --competencia 202601 --empresa 7 --banco "$DB"
expect 2 "não existem na empresa 1: 999" calcular --competencia 202601 --colaborador 1,999 --banco "$DB"
expect 2 "Não há folha normal gravada em 01/2026" holerite --competencia 202601 --banco "$DB"

# The whole month with several worker threads and small batches; the employees it stores (those with
# an item of value) are the ones the checks below pick.
run_json "$WORK/t2.json" calcular --competencia 202601 --trabalhadores 2 --lote 2 --json --banco "$WORK/t2.fdb"
"$FOLHA" holerite --competencia 202601 --json --banco "$WORK/t2.fdb" >"$WORK/t2-mes.json" 2>&1
[ "$(jq -c 'del(.inconsistencias, .sem_valores)' "$WORK/t2.json")" = "$(jq -c 'del(.inconsistencias)' "$WORK/t2-mes.json")" ] ||
    fail "o que calcular mostrou não é o que holerite lê: $(diff "$WORK/t2.json" "$WORK/t2-mes.json" | head -c 400)"
STORED=$(jq -c '[.colaboradores[].codcol]' "$WORK/t2.json")
FIRST=$(jq -r '[.colaboradores[].codcol][:3] | map(tostring) | join(",")' "$WORK/t2.json")
if [ -z "$FIRST" ]; then
    echo "a folha de 01/2026 não gravou colaboradores: verificações do que fica gravado puladas"
else
    # A part of the company, then the rest: each employee is stored once, the first ones are kept.
    run_json "$WORK/parte.json" calcular --competencia 202601 --colaborador "$FIRST" --json --banco "$DB"
    [ "$(jq -r '[.colaboradores[].codcol] | map(tostring) | join(",")' "$WORK/parte.json")" = "$FIRST" ] ||
        fail "--colaborador $FIRST gravou $(jq -c '[.colaboradores[].codcol]' "$WORK/parte.json")"
    run_json "$WORK/resto.json" calcular --competencia 202601 --lote 7 --json --banco "$DB"
    kept=$(jq '[.colaboradores[].codcol][:3] | length' "$WORK/t2.json")
    grep -q "^$kept colaborador(es) já calculado(s) nesta competência mantido(s)" "$WORK/resto.json.err" ||
        fail "a segunda execução não disse que manteve os $kept já gravados: $(cat "$WORK/resto.json.err")"
    [ "$(jq -c "[.colaboradores[].codcol] - [$FIRST] | length" "$WORK/resto.json")" -eq "$(jq '.calculados' "$WORK/resto.json")" ] ||
        fail "a segunda execução calculou de novo um colaborador já gravado"
    run_json "$WORK/mes.json" holerite --competencia 202601 --json --banco "$DB"
    [ "$(jq -c '[.colaboradores[].codcol]' "$WORK/mes.json")" = "$STORED" ] ||
        fail "em duas execuções o mês gravou $(jq -c '[.colaboradores[].codcol]' "$WORK/mes.json"), numa $STORED"

    # A third run keeps everything and changes nothing.
    expect 0 "[0-9]* colaborador(es) já calculado(s) nesta competência mantido(s) sem alteração" \
        calcular --competencia 202601 --banco "$DB"
    "$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/mes2.json" 2>&1
    cmp -s "$WORK/mes.json" "$WORK/mes2.json" || fail "uma execução sem --recalcular mudou a folha gravada"
    # A recalculation gives the same stored payroll.
    run_json "$WORK/recalculo.json" calcular --competencia 202601 --recalcular --json --banco "$DB"
    "$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/mes3.json" 2>&1
    cmp -s "$WORK/mes.json" "$WORK/mes3.json" || fail "--recalcular gravou outra folha"
    ONE=${FIRST%%,*}
    expect 0 "Holerite 01/2026  colaborador $ONE " holerite --competencia 202601 --colaborador "$ONE" --banco "$DB"
    expect 0 "Proventos" holerite --competencia 202601 --colaborador "$ONE" --banco "$DB"
    # One thread, one employee a batch: the same stored payroll as two threads.
    run_json "$WORK/t1.json" calcular --competencia 202601 --lote 1 --json --banco "$WORK/t1.fdb"
    "$FOLHA" holerite --competencia 202601 --json --banco "$WORK/t1.fdb" >"$WORK/t1-mes.json" 2>&1
    cmp -s "$WORK/t1-mes.json" "$WORK/t2-mes.json" ||
        fail "--trabalhadores 2 gravou outra folha que 1: $(diff "$WORK/t1-mes.json" "$WORK/t2-mes.json" | head -c 400)"
fi
expect 2 "Não há folha normal gravada em 02/2026" holerite --competencia 202602 --banco "$DB"

# A director (employee 11, pro-labore 18,000.00) contributes 11 % of the remuneration up to the ceiling,
# rounded to the cent: 2025 ceiling 8,157.41 x 0.11 = 897.3151 -> 897.32 (cut it would be 897.31). His
# IRRF: 18,000.00 - 897.32 - 189.59 (one dependant) = 16,913.09 x 27.5 % = 4,651.09975 - 908.73 = 3,742.37.
DIR="$WORK/diretor.fdb"
"$FOLHA" init --demo "$DIR" >/dev/null 2>&1 || fail "init --demo $DIR"
run_json "$WORK/diretor.json" calcular --competencia 202512 --colaborador 11 --json --banco "$DIR"
jq -e '.colaboradores[0] | .codcol == 11 and .tipo == "mensalista, diretor" and .base_inss == 18000 and
       .inss == 897.32 and ([.itens[] | select(.verba == 17) | .valor] == [897.32]) and .irrf == 3742.37' \
    "$WORK/diretor.json" >/dev/null || fail "INSS do diretor: $(jq -c '.colaboradores[0]' "$WORK/diretor.json")"

# An employee with no item of value (employee 1's contract with no salary) is stored nowhere, but the
# run names and counts him.
if command -v isql-fb >/dev/null; then
    VAZIO="$WORK/vazio.fdb"
    COLUNAS="BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL, BDDATAADMCOL, BDREFADMCOL,
 BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL, BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA,
 BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP"
    printf '%s\n' "insert into QRH_EMP_TCOLCON ($COLUNAS) select BDCODEMP, 98, 'Sem Verbas', BDCPFCOL, '000098',
 BDSEXOCOL, BDDATANASCCOL, BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, 0,
 BDHORASMESCOL, BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC,
 BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, 'FALSE' from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1;" \
        "commit;" | isql-fb -q -user SYSDBA "$VAZIO" >/dev/null 2>&1
    run_json "$WORK/vazio.json" calcular --competencia 202601 --colaborador 1,98 --json --banco "$VAZIO"
    jq -e '.calculados == 1 and .sem_valores == 1 and ([.colaboradores[].codcol] == [1])
           and any(.inconsistencias[]; .colaborador == 98 and (.mensagem | test("^Informativo: .*Sem Verbas")))' \
        "$WORK/vazio.json" >/dev/null || fail "o colaborador sem valores não foi contado: $(head -c 600 "$WORK/vazio.json")"
    expect 0 "^1 colaborador(es) sem verba com valor no mês, nada gravado" \
        calcular --competencia 202601 --colaborador 1,98 --banco "$VAZIO"
    expect 0 "colaborador 98: Informativo: .*nada foi gravado" \
        calcular --competencia 202601 --colaborador 1,98 --banco "$VAZIO"
    # A long item description goes on under itself in the text payslip, off the nature column.
    LONGA="Salario mensal com adicional de tempo de servico e gratificacao"
    printf '%s\n' "update QRH_BASE_TVERBAS set BDDESCVER = '$LONGA' where BDCODVER = 1;" "commit;" |
        isql-fb -q -user SYSDBA "$VAZIO" >/dev/null 2>&1
    expect 0 "^      1 Salario mensal com adicional de   provento " \
        holerite --competencia 202601 --colaborador 1 --banco "$VAZIO"
    expect 0 "^        tempo de servico e gratificacao$" holerite --competencia 202601 --colaborador 1 --banco "$VAZIO"
fi
# A database in Firebird's read-only mode is refused before anything is calculated; it is still read.
if command -v gfix >/dev/null; then
    cp "$WORK/t1.fdb" "$WORK/leitura.fdb"
    if gfix -mode read_only -user SYSDBA "$WORK/leitura.fdb" >/dev/null 2>&1; then
        expect 2 "está em modo somente leitura; nada foi calculado" \
            calcular --competencia 202602 --banco "$WORK/leitura.fdb"
        expect 0 "Proventos" holerite --competencia 202601 --banco "$WORK/leitura.fdb"
        # So are the commands that delete or post again, before they ask anything.
        expect 2 "está em modo somente leitura; nada foi excluído" \
            excluir --competencia 202601 --sim --banco "$WORK/leitura.fdb"
        expect 2 "está em modo somente leitura; nada foi excluído" \
            excluir --folha ferias --colaborador 2 --inicio 2026-01-12 --sim --banco "$WORK/leitura.fdb"
        expect 2 "está em modo somente leitura; nada foi alterado" \
            recontabilizar --de 202601 --ate 202601 --sim --banco "$WORK/leitura.fdb"
    else
        fail "gfix não marcou o banco como somente leitura"
    fi
fi
# The demo runs December and January and shows the summary of January.
expect 0 "Resumo da folha de 01/2026" demo --banco "$WORK/demo.fdb"
# The demo writes its payrolls only into a demo database, unless told to.
expect 0 "Banco de dados criado: " init "$WORK/empresa.fdb"
expect 2 "não é um banco de demonstração .*--sim para gravar mesmo assim" demo --banco "$WORK/empresa.fdb"
# FOLHA_DEMO_DB naming a company's database: refused, never rebuilt over it.
out=$(FOLHA_DEMO_DB="$WORK/empresa.fdb" "$FOLHA" calcular --competencia 202601 2>&1); rc=$?
{ [ "$rc" -eq 2 ] && printf '%s' "$out" | grep -q "não é um banco de demonstração"; } ||
    fail "FOLHA_DEMO_DB num banco de empresa: saída $rc: $out"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram ($(jq '.calculados' "$WORK/t2.json") colaboradores na folha de 01/2026)"
