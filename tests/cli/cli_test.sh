#!/bin/sh
# End-to-end checks of the folha commands on a fresh demo database: outputs and exit codes.
# Usage: cli_test.sh PATH_TO_FOLHA
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/demo.fdb"
failures=0

# expect CODE PATTERN ARGS...: runs folha ARGS, checks the exit code and that the output holds PATTERN.
expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        echo "FALHOU: folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

expect 0 "Banco de dados criado" init "$WORK/vazio.fdb"
expect 2 "já existe" init "$WORK/vazio.fdb"
expect 0 "Salário mínimo" demo --banco "$DB"
expect 0 "Ordem de avaliação: 1, 9, 14, 15" demo --banco "$DB"
expect 0 "Verificação: 0 diferença(s)" demo --banco "$DB"
# The GPS section: the takers' guides add up to the company's.
expect 0 "soma dos tomadores \([0-9.]*\) = total da empresa \1" demo --banco "$DB"
expect 0 "^170.5$" formula "150 + 20.5"
expect 2 "Nome desconhecido: salariox" formula "salariox * 2"
expect 2 "Erro de sintaxe" formula "(1 +"
expect 0 "^valorinssn	INSS	moeda" formula --nomes
expect 0 "^salmes	salários e horas	moeda	0 a 1 (referência AAAAMM)	salário mensal" formula --nomes
expect 0 "	aguardando$" formula --nomes
expect 0 '"nome":"diastrab"' formula --nomes --json
expect 2 "não aceita fórmula" formula --nomes "1 + 1"
expect 0 "ValINSS     313.41" tabelas inss --competencia 202501 --base 3500.00 --banco "$DB"
expect 0 '"ValINSS":988.09' tabelas inss --competencia 202601 --base 9000.00 --json --banco "$DB"
expect 0 '"ValIR":332.97' tabelas irrf --competencia 202601 --base 6000.00 --inss 641.51 --dependentes 1 --json --banco "$DB"
expect 0 '^{"Competencia":202501,"Vigencia":202501,"SalarioMinimo":1518.0}$' tabelas salmin --competencia 202501 --json --banco "$DB"
expect 0 "1518.00" tabelas salmin --competencia 202501 --banco "$DB"
expect 0 ": 130.00" tabelas salfam --competencia 202501 --base 1800.00 --dependentes 2 --banco "$DB"
expect 2 "Não há tabela de INSS" tabelas inss --competencia 201801 --base 100.00 --banco "$DB"
expect 2 "negativo" tabelas inss --competencia 202501 --base -5 --banco "$DB"
expect 2 "" tabelas inss --competencia 202501 --base 12,50x --banco "$DB"
expect 0 "^-3$" formula "-5 + 2"
expect 0 "^6$" formula --var a=3 "a * 2"
expect 0 "ajuda" tabelas --help
# The annual income statement of the demo's 2025 IRRF records.
expect 0 "Imposto sobre a renda retido na fonte  *1183.44" informe --ano 2025 --colaborador 1 --banco "$DB"
expect 0 "Décimo terceiro salário (líquido)  *3494.59" informe --ano 2025 --colaborador 1 --banco "$DB"
expect 0 "Aviso: ficha de IRRF .* colaborador 1, referência 202506, .* BDVALDEPFIR: contado como zero" \
    informe --ano 2025 --banco "$DB"
expect 0 "Previdência privada  *1950.00" informe --ano 2025 --empresa 1 --colaborador 8 --banco "$DB"
expect 0 '"Colaborador":8,"Nome":"Luciana Martins Rocha",.*"ImpostoRetido":4604.68' \
    informe --ano 2025 --colaborador 8 --json --banco "$DB"
expect 0 "Beneficiário: autônomo 1 Osvaldo Pereira Lima  CPF 321.654.987-00" informe --ano 2025 --banco "$DB"
expect 0 "Outros rendimentos isentos  *13500.00" informe --ano 2025 --empresa 1 --banco "$DB"
expect 0 '"Autonomo":1,"RendimentosTributaveis":1500.0,"PrevidenciaOficial":330.0' informe --ano 2025 --json --banco "$DB"
# The demo's profit sharing of 2026 writes its own IRRF records.
expect 2 "Não há fichas de IRRF pagas no ano 2024 (anos nas fichas: 2025, 2026)" informe --ano 2024 --banco "$DB"
expect 2 "O colaborador 999 não existe" informe --ano 2025 --colaborador 999 --banco "$DB"
expect 2 "A empresa 7 não existe" informe --ano 2025 --empresa 7 --banco "$DB"
expect 2 "Informe o ano-calendário" informe --banco "$DB"
# The configurable annual consultation: a formula for each employee and month of the year (the demo's
# collective agreement of 02/2026 raises salaries 3 % from 11/2025: 5,562.00 in November and December).
expect 0 "^1       8           Luciana Martins Rocha  *5400.00 .* 5400.00 *5562.00 *5562.00 *65124.00$" \
    consulta-anual --ano 2025 --formula salmes --colaborador 8 --banco "$DB"
expect 0 '"Colaborador":3,"Nome":"Marcos Vinícius Lima","Meses":\[4182.93,3778.13' \
    consulta-anual --ano 2025 --formula salmes --colaborador 3 --json --banco "$DB"
expect 2 "Nome desconhecido: salariox" consulta-anual --ano 2025 --formula "salariox * 2" --banco "$DB"
expect 2 "Erro de sintaxe" consulta-anual --ano 2025 --formula "(salmes +" --banco "$DB"
expect 2 "Informe a fórmula" consulta-anual --ano 2025 --banco "$DB"
# An error raised inside a name says whose month it was.
expect 1 "^Erro: empresa 1, Colaborador 8, 01/2025: Falta de parâmetros$" \
    consulta-anual --ano 2025 --formula "correcaoaliqpensaon(100)" --colaborador 8 --banco "$DB"
# Values the report cannot print lose only their month; bad bytes in the formula are bad input.
expect 0 '"Meses":\[2147483648,' consulta-anual --ano 2025 --formula "2147483648" --colaborador 8 --json --banco "$DB"
expect 1 "Colaborador 8, 01/2025: o valor está fora da faixa" \
    consulta-anual --ano 2025 --formula "salmes * 100000000000000000000" --colaborador 8 --json --banco "$DB"
expect 1 '"Meses":\["erro",' \
    consulta-anual --ano 2025 --formula "salmes * 100000000000000000000" --colaborador 8 --json --banco "$DB"
expect 2 "não são texto UTF-8" consulta-anual --ano 2025 --formula "$(printf 'salmes \377')" --json --banco "$DB"
# With --json a failure is one JSON object on stdout too.
out=$("$FOLHA" holerite --competencia 203001 --json --banco "$DB" 2>/dev/null)
printf '%s' "$out" | jq -e '.codigo == 2 and (.erro | test("Não há folha normal gravada em 01/2030"))' >/dev/null ||
    fail "holerite --json sem folha não disse o erro em JSON: $out"
[ "$("$FOLHA" formula --nomes --json | wc -l)" -eq 1 ] || fail "formula --nomes --json não é uma linha"
# So it is for a bad value of a table's query and for a refused deletion (nothing to delete).
for args in "tabelas inss --competencia 202613 --json" "tabelas irrf --competencia 202601 --base 1e5 --json" \
    "excluir --competencia 203001 --sim --json --banco $DB"; do
    out=$("$FOLHA" $args 2>/dev/null); rc=$?
    printf '%s' "$out" | jq -e --argjson rc "$rc" '.codigo == $rc and (.erro | length > 0)' >/dev/null ||
        fail "folha $args (saída $rc) não disse o erro em JSON: $out"
done

# An option naming what the database lacks, and a look at a month with nothing stored, are refused with
# code 2 and say so; the provisions are calculated by their own command.
expect 2 "A convocação 999 não existe na empresa 1 com serviço em 01/2026" \
    calcular --competencia 202601 --folha intermitente --convocacao 999 --banco "$DB"
expect 2 "O acordo 999 não existe na empresa 1" \
    calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 999 --banco "$DB"
expect 2 "Não há provisão de 13º salário gravada em 01/2030" provisao --competencia 203001 --tipo 13 --verifica --banco "$DB"
expect 2 "Não há provisão de férias gravada em 01/2030" provisao --competencia 203001 --tipo ferias --verifica --banco "$DB"
expect 2 "Não há vales gravados em 01/2030 na empresa 1" vales --competencia 203001 --consulta --banco "$DB"
expect 2 "A provisão se calcula com folha provisao --competencia AAAAMM --tipo 13" \
    calcular --competencia 202601 --folha provisao-13 --banco "$DB"
expect 2 "A provisão se calcula com folha provisao --competencia AAAAMM --tipo ferias" \
    calcular --competencia 202601 --folha provisao-ferias --banco "$DB"
# A date whose consequences would leave the calendar is refused in a clerk's words; so is a database name
# that is a link leading nowhere.
expect 2 "--inicio: 9999-12-31 está fora dos anos que a folha calcula" \
    ferias --colaborador 2 --inicio 9999-12-31 --dias 20 --banco "$DB"
expect 2 "--data: 9999-12-31 está fora dos anos que a folha calcula" \
    rescisao --colaborador 3 --data 9999-12-31 --motivo 11 --aviso indenizado --previa --banco "$DB"
ln -s "$WORK/laco-b.fdb" "$WORK/laco-a.fdb" && ln -s "$WORK/laco-a.fdb" "$WORK/laco-b.fdb"
expect 2 "é um link simbólico que não leva a arquivo algum" init "$WORK/laco-a.fdb"

# absent LABEL FILE: the command just run must not have created FILE.
absent() {
    if [ -e "$2" ]; then
        echo "FALHOU: $1 criou $2"
        failures=$((failures + 1))
    fi
}

# Every option is checked before a database is opened or created.
expect 2 "Valor inválido em --base" tabelas inss --competencia 202501 --base abc --banco "$WORK/novo.fdb"
absent "tabelas --base abc" "$WORK/novo.fdb"
expect 2 "Competência inválida" tabelas salmin --competencia 2025 --banco "$WORK/novo.fdb"
absent "tabelas --competencia 2025" "$WORK/novo.fdb"
expect 2 "Ano inválido" informe --ano 25 --banco "$WORK/novo.fdb"
absent "informe --ano 25" "$WORK/novo.fdb"
expect 2 "A função salmes espera" consulta-anual --ano 2025 --formula "salmes(1, 2, 3)" --banco "$WORK/novo.fdb"
expect 2 "A função qtdmesesant espera 2 ou mais argumentos" consulta-anual --ano 2025 --formula "qtdmesesant(1)" \
    --banco "$WORK/novo.fdb"
expect 2 "Nome desconhecido: naoexiste" consulta-anual --ano 2025 --formula "qtdmesesant(1, 'naoexiste')" \
    --banco "$WORK/novo.fdb"
absent "consulta-anual salmes(1, 2, 3)" "$WORK/novo.fdb"
expect 2 "não se aplica" tabelas salmin --competencia 202501 --base 10.00 --banco "$WORK/novo.fdb"
expect 2 "Informe o arquivo do banco de dados" demo --banco ""
expect 2 "Informe o arquivo do banco de dados" init ""
cd "$WORK"
expect 2 "falta o valor de --banco" demo --banco --json
cd - >/dev/null
absent "demo --banco --json" "$WORK/--json"
expect 2 "falta o valor de --banco" tabelas salmin --competencia 202501 --banco
expect 2 "mais de uma vez" tabelas salmin --competencia 202501 --competencia 202502 --banco "$DB"
expect 2 "argumento não esperado" init "$WORK/um.fdb" "$WORK/dois.fdb"
expect 2 "comando desconhecido" calcula
# An explicitly empty value is refused, never read as "all"; the month is still there afterwards.
expect 2 "--colaborador: o valor está vazio" excluir --competencia 202601 --colaborador "" --sim --banco "$DB"
expect 2 "--empresa: o valor está vazio" calcular --competencia 202601 --empresa "" --banco "$DB"
expect 2 "--inss: o valor está vazio" tabelas irrf --competencia 202601 --base 6000.00 --inss "" --banco "$DB"
expect 0 '"codcol":2' holerite --competencia 202601 --colaborador 2 --json --banco "$DB"
# help takes no arguments.
expect 2 "argumento não esperado: extra" help extra
# The help is in the system's language; the commands and their options stay as they are.
expect 0 "^uso: folha COMANDO \[ARGUMENTOS\]$" help
expect 0 "^  calcular --competencia AAAAMM" help
expect 2 "^comandos:$"
if "$FOLHA" help 2>&1 | grep -Eiq "usage|commands|payroll engine"; then
    echo "FALHOU: folha help ainda fala inglês"
    failures=$((failures + 1))
fi
LONGO=$(printf 'x%.0s' $(seq 300))
expect 2 "Nome de arquivo longo demais" tabelas salmin --competencia 202501 --banco "$WORK/$LONGO.fdb"
expect 2 "Nome de arquivo longo demais" init "$WORK/$LONGO/banco.fdb"
expect 2 "A pasta .* não existe" init "$WORK/sem-pasta/banco.fdb"

# Only a complete folha database is opened.
expect 2 "não tem as tabelas legais" demo --sim --banco "$WORK/vazio.fdb"
expect 2 "Não há salário mínimo" tabelas salmin --competencia 202501 --banco "$WORK/vazio.fdb"
printf 'texto' > "$WORK/texto.fdb"
expect 2 "não é um banco de dados do folha" tabelas salmin --competencia 202501 --banco "$WORK/texto.fdb"
head -c 65536 /dev/zero > "$WORK/zeros.fdb"
expect 2 "não é um banco de dados do folha" demo --banco "$WORK/zeros.fdb"
# The default demo database is rebuilt when it is not a complete one.
printf 'texto' > "$WORK/padrao.fdb"
export FOLHA_DEMO_DB="$WORK/padrao.fdb"
expect 0 "1518.00" tabelas salmin --competencia 202501
unset FOLHA_DEMO_DB

if command -v isql-fb >/dev/null; then
    # A Firebird database of another program, and one whose creation stopped before its mark.
    printf "create database '%s';\n" "$WORK/alheio.fdb" | isql-fb -q -user SYSDBA >/dev/null 2>&1
    expect 2 "não é um banco de dados do folha" tabelas salmin --competencia 202501 --banco "$WORK/alheio.fdb"
    printf "create database '%s';\ncreate table FOLHA_BANCO (VERSAO varchar(16));\ncommit;\n" "$WORK/parcial.fdb" |
        isql-fb -q -user SYSDBA >/dev/null 2>&1
    expect 2 "está incompleto" tabelas irrf --competencia 202601 --base 6000.00 --banco "$WORK/parcial.fdb"

    # A database that another program holds open (embedded Firebird: one process per file). The holder
    # may take seconds to attach on a busy machine: the check waits for it (up to 30 s).
    mkfifo "$WORK/entrada"
    isql-fb -user SYSDBA "$DB" <"$WORK/entrada" >/dev/null 2>&1 &
    ISQL=$!
    exec 3>"$WORK/entrada"
    tries=0
    until "$FOLHA" tabelas salmin --competencia 202501 --banco "$DB" 2>&1 | grep -q "em uso" || [ $tries -ge 300 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    expect 1 "O banco de dados $DB está em uso por outro programa" tabelas salmin --competencia 202501 --banco "$DB"
    expect 1 "está em uso por outro programa" demo --banco "$DB"
    exec 3>&-
    wait $ISQL
    expect 0 "1518.00" tabelas salmin --competencia 202501 --banco "$DB"
else
    echo "isql-fb ausente: bancos alheios e bancos em uso não verificados"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
