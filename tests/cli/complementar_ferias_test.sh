#!/bin/sh
# A complementary payroll of a month with a vacation, from the command line on the demo company: employee
# 1 goes on vacation on 16/01/2026 (its receipt withholds the vacation's INSS and IRRF, 210.92), 01/2026 is
# paid, then raises reaching back to 01/2026 are paid twice: by a complementary payroll on 30/03/2026 and
# by a grouped one on 15/04/2026. Neither stores the vacation's taxes again (items 372 and 373, the
# vacation IR columns of its header), and each reports as withheld only the IRRF of its own difference,
# worked out below from the table of its payment month (Lei 11.482/2007 art. 1º XII, the simplified
# discount of Lei 9.250/1995 art. 4º §2º where it is the better, the 2026 reduction of art. 3º-A).
# Usage: complementar_ferias_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

sql() { printf '%s\n' "set heading off;" "$1" | isql-fb -q -user SYSDBA "$DB" 2>&1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# The IRRF of a payment month of 2026 on the gross taxable income R and the INSS withheld (employee 1 has
# no dependants), in cents: the better of the legal base (R - INSS) and the simplified one (R - 607.20),
# by the table from 05/2025 (0 up to 2,428.80; 7.5 % - 182.16; 15 % - 394.16; 22.5 % - 675.49; 27.5 % -
# 908.73), less the reduction (all of it up to R = 5,000.00; 978.62 - 0.133145 x R up to 7,350.00),
# nothing when 10.00 or less (Lei 9.430/1996 art. 67).
irrf_da_lei() {
    awk -v r="$1" -v inss="$2" 'function c(x) { return int(x * 100 + (x < 0 ? -0.5 : 0.5)) }
        function tabela(b) {
            if (b <= 242880) return 0
            if (b <= 282665) return int((b * 75 + 500) / 1000) - 18216
            if (b <= 375105) return int((b * 150 + 500) / 1000) - 39416
            if (b <= 466468) return int((b * 225 + 500) / 1000) - 67549
            return int((b * 275 + 500) / 1000) - 90873
        }
        BEGIN {
            R = c(r); I = c(inss)
            legal = tabela(R - I); simpl = tabela(R - 60720)
            t = legal < simpl ? legal : simpl
            if (R <= 500000) red = t
            else if (R <= 735000) red = int((97862 * 1000000 - 133145 * R + 500000) / 1000000)
            else red = 0
            if (red > t) red = t
            t -= red
            if (t <= 1000) t = 0
            printf "%d.%02d\n", t / 100, t % 100
        }'
}

# Both ways the month is stored: the employee's own records, and split between two service takers, the
# second from 20/01, inside the vacation (its share of the month is vacation only).
for forma in colaborador tomador; do
DB="$WORK/$forma.fdb"
if [ "$forma" = tomador ]; then
    ITENS="QRHF_EMP_TVERBAFCTOMADOR" CABECALHOS="QRHF_EMP_TFOLTOMCOMP" MES="BDREFTOMADOR"
else
    ITENS="QRHF_EMP_TVERBAFC" CABECALHOS="QRHF_EMP_TFOLHACOMP" MES="BDREFFN"
fi
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
[ "$forma" = tomador ] && { printf '%s\n' \
    "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 96, '9.01', 'Obra Teste Norte', 1);" \
    "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 97, '9.02', 'Obra Teste Sul', 1);" \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 1, 202601, 1, '2026-01-01', 1, 96);" \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 1, 202601, 2, '2026-01-20', 1, 97);" \
    "commit;" | isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "linhas de tomador não inseridas"; }

# The vacation starts on a Friday, two days before the Sunday rest: the company allows it.
printf '%s\n' "update QRHF_BASE_TEMPCALC set BDINIFERVESPERAEMP = 'TRUE' where BDCODEMP = 1;" "commit;" |
    isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "a empresa não permitiu o início na véspera"
"$FOLHA" ferias --colaborador 1 --inicio 2026-01-16 --dias 30 --banco "$DB" >"$WORK/ferias" 2>&1 ||
    fail "as férias de 16/01/2026: $(head -c 300 "$WORK/ferias")"
"$FOLHA" calcular --competencia 202601 --colaborador 1 --banco "$DB" >"$WORK/normal" 2>&1 ||
    fail "a folha normal de 01/2026: $(head -c 300 "$WORK/normal")"
[ "$(sql "select cast(BDVALORIRRFE as numeric(18,2)) from QRH_EMP_TFERIASREF where BDCODCOL = 1 and BDREFFE = 202601;")" = "210.92" ] ||
    fail "o IRRF das férias de 01/2026 não é o do recibo de férias"

# The payroll's gross taxable income (items of monthly IRRF incidence, earnings less deductions, the taxes
# themselves left out) and its INSS, from its stored items and the item register.
renda_tributavel() {
    sql "select cast(sum(case R.BDTIPOCODVER when 0 then V.BDVALVFC when 1 then -V.BDVALVFC else 0 end) as numeric(18,2)) from $ITENS V join QRH_BASE_TVERBAS_REF R on R.BDCODVER = V.BDCODVER and R.BDREFVER = (select max(R2.BDREFVER) from QRH_BASE_TVERBAS_REF R2 where R2.BDCODVER = V.BDCODVER and R2.BDREFVER <= 202601) join QRH_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODCOL = 1 and V.$MES = 202601 and V.BDREFFC = $1 and R.BDIRVER = 1 and B.BDCLAVER not starting with '9.010';"
}

# The two payments, each after its raise: the salary of 01/2026 doubled (paid on 30/03), then 2.5 times that
# (paid on 15/04, a grouped run of the one month).
for caso in "20260330 2 2026-03-30 unica" "20260415 2.5 2026-04-15 agrupada"; do
    set -- $caso
    chave=$1 fator=$2 pagamento=$3 tipo=$4
    printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * $fator where BDCODEMP = 1 and BDCODCOL = 1 and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
        isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "o aumento de $pagamento"
    if [ "$tipo" = unica ]; then
        "$FOLHA" calcular --competencia 202601 --folha complementar --pagamento "$pagamento" --colaborador 1 --json \
            --banco "$DB" >"$WORK/$chave.json" 2>&1 || fail "a complementar de $pagamento: $(head -c 400 "$WORK/$chave.json")"
        relatado=$(jq -r '.colaboradores[0].irrf' "$WORK/$chave.json")
    else
        "$FOLHA" calcular --folha complementar --de 202601 --ate 202601 --pagamento "$pagamento" --colaborador 1 --json \
            --banco "$DB" >"$WORK/$chave.json" 2>&1 || fail "a agrupada de $pagamento: $(head -c 400 "$WORK/$chave.json")"
        relatado=$(jq -r '.irrf.total' "$WORK/$chave.json")
    fi
    renda=$(renda_tributavel "$chave")
    inss=$(sql "select cast(sum(BDVALVFC) as numeric(18,2)) from $ITENS where BDCODCOL = 1 and $MES = 202601 and BDREFFC = $chave and BDCODVER = 17;")
    esperado=$(irrf_da_lei "$renda" "$inss")
    [ "$(printf '%.2f' "$relatado")" = "$esperado" ] ||
        fail "$forma $pagamento: IRRF relatado $relatado, a lei dá $esperado (renda $renda, INSS $inss)"
    # What is stored: the month's IRRF as the law gives it, no vacation IRRF, no vacation tax items.
    [ "$(sql "select cast(sum(BDIRRFFC) as numeric(18,2)) || ' ' || cast(sum(BDBIRRFFEFC) as numeric(18,2)) || ' ' || cast(sum(BDIRRFFEFC) as numeric(18,2)) from $CABECALHOS where BDCODCOL = 1 and $MES = 202601 and BDREFFC = $chave;")" = "$esperado 0.00 0.00" ] ||
        fail "$forma $pagamento: o cabeçalho gravado: $(sql "select BDIRRFFC, BDBIRRFFEFC, BDIRRFFEFC from $CABECALHOS where BDREFFC = $chave;")"
    [ "$(sql "select count(*) from $ITENS where BDCODCOL = 1 and BDREFFC = $chave and BDCODVER in (372, 373);")" = "0" ] ||
        fail "$forma $pagamento: os impostos das férias gravados de novo"
done
# The second payment's income: 2.5 times the doubled salary leaves its difference above 5,000.00, so that
# the law withholds something (checked above against the table).
[ "$(irrf_da_lei "$(renda_tributavel 20260415)" 0)" != "0.00" ] || fail "a segunda diferença não paga IRRF"
# The January payroll and the vacation's receipt are untouched.
[ "$(sql "select cast(sum(BDVALORIRRFE) as numeric(18,2)) from QRH_EMP_TFERIASREF where BDCODCOL = 1 and BDREFFE = 202601;")" = "210.92" ] ||
    fail "$forma: o recibo de férias de 01/2026 mudou"
[ "$forma" = colaborador ] || [ "$(sql "select count(distinct BDORDEM) from $CABECALHOS where BDCODCOL = 1;")" != "0" ] ||
    fail "tomador: a complementar não foi gravada por tomador"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha complementar de um mês com férias: os impostos das férias não se repetem e o IRRF relatado é o da diferença"
