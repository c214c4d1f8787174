// The SEFIP company complement record (12), written after each company record when the company has
// something to declare in it: the 13th salary's maternity deduction, rural production sold to
// individuals and to companies, the judicial process of codes 650 and 660, the compensation with its
// period, the amounts of earlier competences and the work cooperatives' invoices.
#include "platform/Rounding.h"
#include "platform/jovcomp/uCalculoGPSJOV.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "returns/uExportacaoSefipCampos.h"
#include "returns/uExportacaoSefipDBMGR.h"

namespace folha {

using namespace sefip;

namespace {

// For these codes pRegistro12 writes the record even when no amount is positive, fills the
// judicial process fields and checks them at the end.
const std::initializer_list<int> kJudiciais = {650, 660};
// Codes whose record carries zeros in the 13th salary maternity field. 650 and 660 are among them
// because step 4 adds that same amount to their compensation instead.
const std::initializer_list<int> kSem13 = {130, 135, 145, 211, 307, 317, 327, 337, 345, 640, 650, 660};
// The codes of kSem13 plus 608. A code added to one list has to be weighed for the other too,
// since nothing ties them together.
const std::initializer_list<int> kSemProducao = {130, 135, 145, 211, 307, 317, 327, 337, 345, 608, 640, 650, 660};
// 660 is listed and 650 is not, so the compensation amount that step 4 builds reaches the line for
// 650, while 660 gets zeros in that field.
const std::initializer_list<int> kSemCompensacao = {145, 211, 307, 327, 345, 640, 660};

//! An inscription of an individual: a CPF of 14 characters, or 18 with "." as the fourth (CAEPF).
std::string Aspas(const std::string &prTexto) { return "'" + StringReplace(prTexto, "'", "''") + "'"; }

// The lengths count punctuation, so the text must come formatted. 123.456.789-00 has 14
// characters. A formatted CNPJ and a CAEPF both have 18, but 12.345.678/0001-00 has its first dot
// at index 2 and 123.456.789/001-00 at index 3, which is what t[3] tells apart. Fourteen bare
// digits of a CNPJ would pass as an individual.
bool InscricaoPessoaFisica(const std::string &t) { return t.size() == 14 || (t.size() == 18 && t[3] == '.'); }

//! A start or end of a period that is still 0 takes the month.
void Periodo(int &prInicio, int &prFim, int prRef) {
    // Each end is filled on its own, so a period that already has a start keeps it. With 202301
    // and 0 for the month 202305, the result is 202301 to 202305.
    if (prInicio == 0)
        prInicio = prRef;
    if (prFim == 0)
        prFim = prRef;
}

// Adds the named columns of the current row. A column that the result set lacks is skipped instead
// of failing, so a misspelled name silently adds nothing.
Currency Soma(TSQLMGR &d, std::initializer_list<const char *> prCampos) {
    Currency s;
    for (const char *c : prCampos)
        if (d.FindField(c) >= 0)
            s += d.FN(c).AsCurrency();
    return s;
}

} // namespace

// Builds the SQL that gives the INSS bases per employee for step 5 of pRegistro12. The 13th salary
// is tested first and yields BDBASEFUN13; the other two queries yield the three BDBINSS columns.
// Each one also returns bdcontrcol, by which the caller filters, so a new variant must keep these
// column names.
std::string TExportacaoSefipDBMGR::fRetornaStoreProcedure(int prCodEmp) const {
    const std::string emp = S(prCodEmp), ref = S(GetReferencia());
    const std::string ano = S(FReferencia->Date().Year());
    // The first half matches the year in the first four characters of bdref13, whatever the month.
    // The second half takes just December of bdrefc13, so for 2023 it compares with 202312. Rows
    // of both halves are kept by the union all and summed by the caller.
    if (DecimoTerceiro())
        return "select fn.bdcodemp bdcodempcol, fn.bdref13, fn.bdref13 bdrefpag, coalesce(fn.bdvalorinss13,0) "
               "bdinss13fn, "
               "fn.bdbaseinss13 BDBASEFUN13, col.bdcontrcol from qrhf_emp_t13sal fn join qrh_emp_tcolcon col on "
               "col.bdcodemp = fn.bdcodemp and col.bdcodcol = fn.bdcodcol where cast(subString(cast(fn.bdref13 as "
               "varchar(10)) from 1 for 4) as Integer) = " +
               ano + " and fn.bdcodemp = " + emp +
               " union all select fn.bdcodemp bdcodempcol, fn.bdrefc13, fn.bdrefc13 bdrefpag, "
               "coalesce(fn.bdvalorinssc13,0) bdinss13fn, FN.bdbaseinssC13 BDBASEFUN13, col.bdcontrcol from "
               "qrhf_emp_tc13sal fn join qrh_emp_tcolcon col on col.bdcodemp = fn.bdcodemp and col.bdcodcol = "
               "fn.bdcodcol where fn.bdrefc13 = " +
               ano + "12 and fn.bdcodemp = " + emp;
    // The FC columns are renamed to the FN names so that the caller can sum either kind of payroll
    // with one field list. A missing payment reference enters the filter as 0.
    if (fFolhaComplementar())
        return "select fc.BDBINSSFC BDBINSSFN, fc.BDBINSS13FC BDBINSS13FN, fc.BDBINSSFEFOLFC BDBINSSFEFOLFN, "
               "col.bdcontrcol from QRHF_EMP_TFOLHACOMP fc left outer join qrh_emp_tcolcon col on col.bdcodemp = "
               "fc.bdcodemp and col.bdcodcol = fc.bdcodcol where fc.bdcodemp = " +
               emp + " and fc.BDREFFN = " + ref + " and fc.BDREFFC = " + S(FRefPagamento ? FRefPagamento->AnoMes() : 0);
    return "select fn.BDBINSSFN, fn.BDBINSS13FN, fn.BDBINSSFEFOLFN, col.bdcontrcol from QRHF_EMP_TFOLHANORMAL fn left "
           "outer join qrh_emp_tcolcon col on col.bdcodemp = fn.bdcodemp and col.bdcodcol = fn.bdcodcol where "
           "fn.bdcodemp = " +
           emp + " and fn.BDREFFN = " + ref + " and fn.BDTAGFN is null";
}

// Works on the company in the current row of FClientSefip. The steps gather amounts and one
// compensation period in local variables, which start at zero, and the line is put together once
// they have run. Several steps add to wCompensacao and widen or fill the same period, so their
// order matters.
void TExportacaoSefipDBMGR::pRegistro12() {
    const int emp = FClientSefip->FN("bdcodemp").AsInteger();
    const bool decimo = DecimoTerceiro();
    const int refMes = FReferencia->AnoMes(), ref = GetReferencia(), ano = FReferencia->Date().Year();
    // An ItemIndex below zero, meaning no selection, counts as type 0.
    const int tipoIndex = FTipo ? std::max(FTipo->ItemIndex, 0) : 0;
    const int refPag = FRefPagamento ? FRefPagamento->AnoMes() : 0;
    // Places the cursor on the company, and later steps read bdcodimp and BDCODENQFED from that
    // row. Moving FClientEmpresas in between would make them use another company's data.
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    const std::string cnpj = FClientEmpresas->FN("bdcnpjemp").AsString();
    // The result is kept because the company may have no row here. Steps 4 and 7 must not read
    // FClientValEmpresas without it, or they would take the values of whatever row the cursor is
    // on.
    const bool temValores = FClientValEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    Currency wNotasPessoaFisica, wNotasPessoaJuridica, wCompensacao, wacumulado, wacumuladoterc, wacumuladocomprod,
        wacumuladoterccomprod, wNotasCoop, wmatempc13, wmatemp13;
    int winicomp = 0, wfimcomp = 0;

    // When CodigoTomador holds for the code, steps 1 to 7 are skipped and their amounts stay at
    // zero. The cooperatives' invoices and the judicial test below still run.
    if (!CodigoTomador(FCodRec)) {
        // 1. Rural production sold in the competence.
        if (!FClientNotasFunRural) {
            // Runs once for the whole company selection and is kept in the member, so later
            // companies just search it. It stays tied to the month and selection of the first
            // call. A company's CEI, when filled in, takes precedence over its CNPJ, which matters
            // for the test of individuals below.
            std::string sql =
                "select nf.BDCODEMP, nf.BDVALNF, case when EMPCAD.BDCEIEMP is not null and EMPCAD.BDCEIEMP <> '' then "
                "EMPCAD.BDCEIEMP else EMPCAD.BDCNPJEMP end BDCNPJEMP, nf.BDTIPONF, TERC.BDCGCTER, RTER.BDCPFPROD, "
                "RTER.BDPRODPF, nf.BDCODAQUIRUR, (select first 1 R.BDENTIDADEPAA from TEMPRESAS_REF R where "
                "R.BDCODEMP = nf.BDCODEMP and R.BDREFEMP <= nf.BDREFNF order by R.BDREFEMP desc) BDENTIDADEPAA, "
                "FASE.BDGRUPO, FASE.BDREFINIDCTFWEB from QRHF_EMP_TNFPRODRURAL nf left outer join TEMPRESAS EMPCAD on "
                "(EMPCAD.BDCODEMP = nf.BDCODEMP) left outer join VW_TTERCEIRO TERC on (TERC.BDCODTER = nf.BDCODTER) "
                "left outer join VW_TTERCEIRO_REF_MAX_MIN TM on (TM.BDCODTER = nf.BDCODTER) left outer join "
                "TTERCEIRO_REF RTER on (RTER.BDCODTER = TM.BDCODTER and RTER.BDREFEMP = TM.BDREFEMP) left outer join "
                "QRH_ESOCIAL_TFASEAMENTO FASE on (FASE.BDCODEMP = nf.BDCODEMP) where nf.BDREFNF = " +
                S(refMes);
            const std::string empresas = Condicao(FCodEmp, "nf.bdcodemp");
            if (!empresas.empty())
                sql += " and " + empresas;
            FClientNotasFunRural = TSQLMGR::CreateMgr(nullptr);
            FClientNotasFunRural->CommandText(sql);
            // The index keeps a company's invoices next to each other. The loop below relies on
            // it, because it stops at the first row of another company.
            FClientNotasFunRural->SetIndexFieldNames("bdcodemp");
        }
        TSQLMGR &nf = *FClientNotasFunRural;
        if (nf.SearchKey("bdcodemp", {Variant(emp)}))
            for (; !nf.Eof() && nf.FN("BDCODEMP").AsInteger() == emp; nf.Next()) {
                // Invoices of any other BDTIPONF are left out of both totals.
                if (nf.FN("BDTIPONF").AsInteger() != 0)
                    continue;
                const Currency valor = nf.FN("BDVALNF").AsCurrency();
                const int aquisicao = nf.FN("BDCODAQUIRUR").AsInteger();
                const bool paa = Verdade(nf.FN("BDENTIDADEPAA"));
                const int refDctf = nf.FN("BDREFINIDCTFWEB").AsInteger();
                // An individual on either side, or a producer flagged as one with a 14-character
                // CPF, decides first. Other invoices depend on the acquisition code: 3, 6, or 0
                // with PAA count as company sales. Code 0 without PAA counts just before the
                // DCTFWeb start or in group 0: with a start of 202110, an invoice of 202109
                // counts, while one of 202110 in group 2 enters neither total.
                if (InscricaoPessoaFisica(nf.FN("BDCNPJEMP").AsString()) ||
                    InscricaoPessoaFisica(nf.FN("BDCGCTER").AsString()) ||
                    (Verdade(nf.FN("BDPRODPF")) && Trim(nf.FN("BDCPFPROD").AsString()).size() == 14))
                    wNotasPessoaFisica += valor;
                else if (aquisicao == 3 || aquisicao == 6 || (aquisicao == 0 && paa))
                    wNotasPessoaJuridica += valor;
                else if (aquisicao == 0 && !paa && refDctf > 0 &&
                         (refMes < refDctf || nf.FN("BDGRUPO").AsInteger() == 0))
                    wNotasPessoaJuridica += valor;
            }

        // 2. The compensation entries of the competence and the amounts of earlier competences.
        {
            TSQLMGR dao(nullptr);
            const int imposto = FClientEmpresas->FN("bdcodimp").AsInteger();
            // The key must be fetched before the procedure call below, which takes it as an
            // argument. The 13th salary uses type 2 with December as both competence and payment
            // month, so 2023 gives 202312 twice.
            const int wChaveDarf =
                decimo ? TCalculoGPSJOV::getChaveDarfGPSEmitida(&dao, false, emp, imposto, 2, ano * 100 + 12,
                                                                ano * 100 + 12, 0, 0, true)
                       : TCalculoGPSJOV::getChaveDarfGPSEmitida(&dao, false, emp, imposto, tipoIndex, refMes, refPag,
                                                                FTipoFC ? FTipoFC->ItemValue() : 0, 0, true);
            // The payment month goes to the procedure for type 1 alone; otherwise the SQL word
            // null is sent.
            const std::string pagamento = tipoIndex == 1 ? S(refPag) : std::string("null");
            std::string sql = "select bdcompensacao,bdinicomp,bdfimcomp,bdacumulado, bdacumuladoterc from  "
                              "SP_COMP_ACUMULADO_GPS(";
            if (decimo)
                sql += S(emp) + ",1,null," + S(ano) + "12" + "," + pagamento + ",2" + "," + S(wChaveDarf) + ")";
            else
                sql += S(emp) + ",1,null," + S(refMes) + "," + pagamento + "," + S(tipoIndex % 10) + "," +
                       S(wChaveDarf) + "," + S(FTipoFC ? FTipoFC->ItemValue() : 0) + ")";
            // The same dao served the key search above. Its new command replaces that one, which
            // is fine since the key is already held in wChaveDarf.
            dao.CommandText(sql);
            if (!dao.IsEmpty()) {
                // Type 1 takes from the procedure just the amounts of earlier competences. Its
                // compensation and period stay at zero until the next steps touch them.
                if (tipoIndex != 1) {
                    wCompensacao = dao.FN("bdCompensacao").AsCurrency();
                    winicomp = dao.FN("bdinicomp").AsInteger();
                    wfimcomp = dao.FN("bdfimcomp").AsInteger();
                }
                wacumulado = dao.FN("bdacumulado").AsCurrency();
                wacumuladoterc = dao.FN("bdacumuladoterc").AsCurrency();
            }
        }
        // 3. The GPS run's compensations of the whole company.
        GetCompensacaoAC(wCompensacao, winicomp, wfimcomp, emp, -1);
        // Both calls receive the variables that step 2 sets by plain assignment, so they have to
        // come after it; placed earlier, whatever they put there would be overwritten.
        GetCompensacaoPBM(wCompensacao, winicomp, wfimcomp, emp, -1);
        // 4. Codes 650 and 660 compensate the family allowance and maternity pay already paid.
        if (EmInt(FCodRec, kJudiciais) && temValores) {
            const Currency soma = FClientValEmpresas->FN("salfam").AsCurrency() +
                                  FClientValEmpresas->FN("maternidade").AsCurrency() +
                                  FClientValEmpresas->FN("mat13").AsCurrency();
            wCompensacao += soma;
            // The period is touched only when there really is an amount, so a company without
            // these payments keeps the period of the earlier steps.
            if (Currency() < soma) {
                const TObjBloqueioExpSefip &gate = *GetObjBloqueioExpSefip();
                if (gate.DeveExportar && gate.TrocouRefArquivo)
                    winicomp = wfimcomp = 202402;
                else {
                    // Stretches the period until it holds the competence, unlike Periodo, which
                    // fills just zeros. 202301 to 202303 with ref 202305 becomes 202301 to 202305,
                    // and an empty period becomes 202305 to 202305.
                    if (winicomp == 0 || winicomp > ref)
                        winicomp = ref;
                    if (wfimcomp < ref)
                        wfimcomp = ref;
                }
            }
        }
        // 5. An individual entrepreneur (MEI) compensates the employer's 20 % beyond the fixed contribution.
        if (!FClientEmpresas->FN("BDCODENQFED").IsNull() && FClientEmpresas->FN("BDCODENQFED").AsInteger() == 4) {
            // The employee bases are summed here, then 20 % of the sum is taken and the
            // contribution already charged is subtracted. The 20 % is taken on the total and not
            // per employee, so rounding happens once.
            TSQLMGR bases(nullptr);
            bases.CommandText(fRetornaStoreProcedure(emp));
            Currency wBaseCol;
            // Employees with another BDCONTRCOL than 0 do not enter the base. The field read must
            // match the query that fRetornaStoreProcedure chose, hence the same 13th salary test.
            for (bases.First(); !bases.Eof(); bases.Next())
                if (bases.FN("BDCONTRCOL").AsInteger() == 0)
                    wBaseCol += decimo ? bases.FN("BDBASEFUN13").AsCurrency()
                                       : Soma(bases, {"BDBINSSFN", "BDBINSS13FN", "BDBINSSFEFOLFN"});
            // Uutil_rh.Arredonda(wBaseCol x 0.2, 2): the employer's 20 %.
            Currency wValorCol = Arredonda(MulDiv(wBaseCol, Currency::FromUnits(20), Currency::FromUnits(100), 4), 2);
            TSQLMGR gps(nullptr);
            std::string sql =
                "select gps.* from QRHF_EMP_GPS_IND gps left outer join TDARFPADRAO darf on "
                "darf.bdcodemp = gps.bdcodemp and darf.bdchavedarf = gps.bdchavedarf where gps.bdcodemp = " +
                S(emp);
            // These conditions sit in the where, so a GPS row without its TDARFPADRAO row drops
            // out despite the left join. A complementary payroll is found by competence and
            // payment month together, the others by payment month alone.
            if (fFolhaComplementar())
                sql += " and darf.bdreferencia = " + S(ref) + " and darf.bdrefpag = " + S(refPag);
            else
                sql += " and darf.bdrefpag = " + S(ref);
            gps.CommandText(sql);
            Currency wValFunEmp;
            if (!gps.IsEmpty())
                for (gps.First(); !gps.Eof(); gps.Next())
                    wValFunEmp += fFolhaComplementar()
                                      ? Soma(gps, {"BDVALFUNEMPFC", "BDVALFUNEMPFERFC", "BDVALFUNEMP13FC"})
                                  : decimo ? Soma(gps, {"BDVALFUNEMP13", "BDVALFUNEMPC13"})
                                           : Soma(gps, {"BDVALFUNEMPFN", "BDVALFUNEMPFERFN", "BDVALFUNEMP13FN"});
            else {
                // Without recorded GPS rows the contribution is worked out from the rate in the
                // view. The query filters by company and not by competence, so the competence has
                // to be set before it runs.
                SetCompentencia(ref);
                TSQLMGR base(nullptr);
                base.CommandText("select * from VW_QRHF_BASE_TEMPGPS where BDCODEMP = " + S(emp));
                // If the view has no row, no such column or a rate of zero, wValFunEmp stays at
                // zero and the full 20 % is compensated.
                if (!base.IsEmpty() && base.FindField("BDFUNEMP") >= 0 && Currency() < base.FN("BDFUNEMP").AsCurrency())
                    // wBaseCol x BDFUNEMP / 100, cut (not rounded) to the cent.
                    wValFunEmp =
                        Corta(MulDiv(wBaseCol, base.FN("BDFUNEMP").AsCurrency(), Currency::FromUnits(100), 4), 2);
            }
            // With a base of 1518.55 and a rate of 5, the 20 % is 303.71 and the contribution
            // 75.9275, cut to 75.92, which leaves 227.79 to compensate. Rounding instead of
            // cutting would give 75.93 and lose a cent.
            wValorCol = wValorCol - wValFunEmp;
            wCompensacao += wValorCol;
            if (Currency() < wValorCol)
                Periodo(winicomp, wfimcomp, ref);
        }
        // 6. Rural production of earlier competences.
        {
            TSQLMGR prod(nullptr);
            const std::string de = "from tempresas emp left outer join qrhf_sp_gps_funrural(emp.bdcodemp, " + S(refMes);
            // The tests for null values drop the row that the left join would otherwise give when
            // the procedure returns nothing, so IsEmpty below tells whether there are amounts at
            // all.
            const std::string onde = " gps on (gps.bdcodemp = emp.bdcodemp) where gps.bdvalor is not null and "
                                     "gps.bdvalterc is not null and emp.bdcodemp = " +
                                     S(emp);
            prod.CommandText(
                "select emp.bdcodemp Codigo_Empresa, 'compra' bdtipo, gps.bdvalor valcampo06, gps.bdvalterc "
                "valcampo09, gps.bdvaloracu, gps.bdvalacuterc " +
                de + ",null,1,null)" + onde +
                " union all select emp.bdcodemp, 'venda' bdtipo, gps.bdvalor "
                "valcampo06, gps.bdvalterc valcampo09, gps.bdvaloracu, gps.bdvalacuterc " +
                de + ",null,2,null)" + onde);
            if (!prod.IsEmpty()) {
                prod.First();
                wacumuladocomprod = prod.FN("bdvaloracu").AsCurrency();
                wacumuladoterccomprod = prod.FN("bdvalacuterc").AsCurrency();
            }
        }
        // 7. The 13th salary's maternity pay.
        if (temValores) {
            // wmatempc13 does not go into the line. It serves in step 9, where a positive value is
            // enough to have the record written for the 13th salary.
            if (decimo)
                wmatempc13 = FClientValEmpresas->FN("matc13").AsCurrency();
            wmatemp13 = FClientValEmpresas->FN("mat13").AsCurrency();
            // Applies to regular December payrolls up to 201412, the last December before 201511.
            // What matc13 has beyond MATEMP132 becomes compensation: 900.00 against 600.00 adds
            // 300.00, with December as the period if none was set.
            if (refMes % 100 == 12 && refMes < 201511 && !decimo) {
                const Currency d =
                    FClientValEmpresas->FN("matc13").AsCurrency() - FClientValEmpresas->FN("MATEMP132").AsCurrency();
                if (Currency() < d) {
                    wCompensacao += d;
                    Periodo(winicomp, wfimcomp, refMes);
                }
            }
        }
    }
    // 8. Work cooperatives' invoices.
    if (FCodRec != 650 && !decimo) {
        // Loaded once and reused by the next companies, like the rural invoices of step 1.
        if (!FClientNotasCoop) {
            const std::string empresas = Condicao(FCodEmp, "colcon.bdcodemp");
            FClientNotasCoop = TSQLMGR::CreateMgr(nullptr);
            // The company condition travels as a string literal, with its inner quotes doubled by
            // Aspas, because the procedure takes it as a text argument. Without a condition the
            // SQL word null goes in its place.
            FClientNotasCoop->CommandText(
                "select colcon.bdcodemp,bdvalnf from QRHF_SP_TNFCOOP(" +
                (Condicao(FCodEmp, "x.bdcodemp").empty() ? std::string("null") : Aspas(empresas)) + "," + S(refMes) +
                ",null,1,0) colcon");
            FClientNotasCoop->SetIndexFieldNames("bdcodemp");
        }
        if (FClientNotasCoop->SearchKey("bdcodemp", {Variant(emp)}))
            wNotasCoop = FClientNotasCoop->FN("bdvalnf").AsCurrency();
    }
    // 9. Written for the judicial codes or when anything is to be declared.
    const bool judicial = EmInt(FCodRec, kJudiciais);
    // The comparisons are strict, so zero and negative amounts do not bring about a record. The
    // judicial codes skip the test because their process data must be declared even without
    // amounts.
    if (!judicial && !(Currency() < wCompensacao || Currency() < wacumulado || Currency() < wacumuladoterc ||
                       Currency() < wNotasCoop || Currency() < wNotasPessoaFisica ||
                       Currency() < wNotasPessoaJuridica || Currency() < wmatempc13 || Currency() < wmatemp13))
        return;
    // 10. The line.
    const bool semProducao = decimo || EmInt(FCodRec, kSemProducao) || FCodFpas == 868;
    const bool semCompensacao = EmInt(FCodRec, kSemCompensacao);
    const std::string tipo = ftipoInscricao(cnpj), insc = Inscricao(cnpj);
    // The fields below are joined by position, with no separators, so each branch must add the
    // same width. Up to the last blanks they make 359 positions.
    std::string l = "12" + tipo + insc + std::string(36, '0');
    l += EmInt(FCodRec, kSem13) || FCodFpas == 868 ? kZeros15 : Centavos(wmatemp13);
    l += kZeros15 + " ";
    l += semProducao ? kZeros15 + kZeros15 : Centavos(wNotasPessoaFisica) + Centavos(wNotasPessoaJuridica);
    // The process fields take 11 + 4 + 5 + 6 + 6 = 32 positions, and the other codes get as many
    // blanks so that the compensation stays in its place.
    if (judicial) {
        // A period date that is missing or empty is written from 0 instead of being read.
        l += Esq(StringReplace(Trim(FProcesso), ".", ""), 11) + fFormataInt(FAnoProcesso, 4, false) +
             fFormataInt(FVara, 5, false) +
             fFormataInt(FRefIni && !FRefIni->IsEmpty() ? FRefIni->AnoMes() : 0, 6, false) +
             fFormataInt(FRefFim && !FRefFim->IsEmpty() ? FRefFim->AnoMes() : 0, 6, false);
    } else
        l += Branco(11 + 4 + 5 + 6 + 6);
    // The compensation fields start with competence 199810. The test ref <= 199809 two fields
    // below draws the same border for months in YYYYMM form.
    l += semCompensacao || ref < 199810 ? kZeros15 : Centavos(wCompensacao);
    l += fFormataInt(winicomp, 6, true) + fFormataInt(wfimcomp, 6, true);
    l += semCompensacao || ref <= 199809 ? kZeros15 : Centavos(wacumulado);
    l += semCompensacao || ref < 199810 ? kZeros15 : Centavos(wacumuladoterc);
    l += semProducao ? kZeros15 + kZeros15 : Centavos(wacumuladocomprod) + Centavos(wacumuladoterccomprod);
    l += kZeros15 + kZeros15 + kZeros15 + kZeros15 + Centavos(wNotasCoop) + std::string(45, '0') + Branco(6);
    // 11. The judicial process's data.
    if (judicial) {
        // The checks report to the inconsistency list and do not stop the export: the record is
        // added below even when a process field is missing.
        const std::string codigo = S(FCodRec);
        if (Inteiro(StringReplace(Trim(FProcesso), ".", "")) <= 0)
            FInconsistencias_JOV->Add_Erro("Para código de recolhimento " + codigo +
                                           " o NÚMERO do processo é obrigatório");
        if (FAnoProcesso == 0)
            FInconsistencias_JOV->Add_Erro("Para código de recolhimento " + codigo +
                                           " o ANO do processo é obrigatório");
        if (FVara == 0)
            FInconsistencias_JOV->Add_Erro("Para código de recolhimento " + codigo +
                                           " o código VARA/JCJ do processo é obrigatório");
    }
    // The sort key that places the record in the export. The "0" and fourteen zeros stand where a
    // taker's record has its type and inscription, so the company's own records come before its
    // takers, and the closing 12 orders them among themselves.
    const std::string ordem =
        "1" + tipo + insc + "0" + std::string(14, '0') + std::string(11, '0') + std::string(8, '0') + "00" + "12";
    pAddRegistro(Fecha(l), ordem, emp);
}

} // namespace folha
