// The complementary payroll's deletions, consistency warnings and queries: one payroll, a range of
// months or the deletion process's filters; the kind and dates of a stored payroll; and the queries
// the calculations and the host use to find, list and reload stored complementary payrolls. Condition
// texts given by callers are read back to codes of their own column before they reach a statement.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include "platform/Referencia.h"
#include <cstdio>
#include <set>

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
// Months are integers in year-month form, so 202403 becomes "03/2024".
std::string MesAno(int prRef) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%04d", prRef % 100, prRef / 100);
    return t;
}
std::string Dia(TDateTime d) { return d.IsNull() ? "" : FormatDateTime("dd/mm/yyyy", d); }
//! The checked condition, or "" when the text is empty.
std::string Cond(const std::string &prTexto, const char *prColuna, const std::string &prAlias = "") {
    return TFolhaNormalMGR::CondicaoCodigos(prTexto, prColuna, prAlias);
}
//! The conditions joined as a where clause (" where a and b"), or "".
std::string Where(const std::vector<std::string> &prConds) {
    // Empty conditions are skipped, so callers can pass optional filters without testing them
    // first. Each condition is joined as it stands, without parentheses around it.
    std::string w;
    for (const auto &c : prConds)
        if (!c.empty())
            w += (w.empty() ? " where " : " and ") + c;
    return w;
}
} // namespace

// --- deletion and update -------------------------------------------------------------------------------

void TFolhaComplementarMGR::ExcluiCalc(int e, int c, int prRef, int prRefFN) {
    // One parameter list serves the four statements, so each must keep the order company,
    // employee, payment key, month. Here prRef is the payment key, bound to BDREFFC or to the tag
    // column, and prRefFN is the month.
    const std::vector<Variant> p{Variant(e), Variant(c), Variant(prRef), Variant(prRefFN)};
    for (const char *sql :
         {"delete from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and BDREFFN = ?",
          "delete from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and BDREFTOMADOR = ?",
          // The header rows this payroll marked on the month it complements.
          "delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDTAGFN = ? and BDREFFN = ?",
          "delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDTAGFT = ? and "
          "BDREFTOMADOR = ?"})
        CommandText(sql, p, TExecuteAs::eaExecute);
}

// Deletes one payment's payrolls for a range of months, both ends included, from the direct table
// and from the service takers' table. An agreement code above 0 narrows the deletion to that
// agreement; otherwise payrolls are deleted whatever their agreement.
void TFolhaComplementarMGR::ExcluiCalc_Periodo(int e, int c, int prRef, int prRefFNIni, int prRefFNFim,
                                               int prCodAcConv) {
    std::vector<Variant> p{Variant(e), Variant(c), Variant(prRef), Variant(prRefFNIni), Variant(prRefFNFim)};
    const std::string acordo = prCodAcConv > 0 ? " and BDCODACCONV = ?" : "";
    // The agreement's parameter goes last because its placeholder is appended at the end of both
    // statements; the two tests must stay alike, or placeholders and values no longer match.
    if (prCodAcConv > 0)
        p.push_back(Variant(prCodAcConv));
    CommandText("delete from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and BDREFFN "
                "between ? and ?" +
                    acordo,
                p, TExecuteAs::eaExecute);
    CommandText("delete from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                "BDREFTOMADOR between ? and ?" +
                    acordo,
                p, TExecuteAs::eaExecute);
}

// Rewrites the kind, GRRF date, agreement, linked month and payment date of a stored payroll in
// both tables. All five columns are written each time, so an argument left at 0, blank or null
// replaces the stored value with an empty one. Note that prRef is the month here and prDataPagInt
// the payment key, whereas in ExcluiCalc prRef is the payment key.
void TFolhaComplementarMGR::UpdateTipoFolha(int e, int c, int prRef, int prDataPagInt, int prTipoFC,
                                            const std::string &prDataGRRF, int prCodAcConv, int prRefVincFN,
                                            TDateTime prDataPgtoNova) {
    Variant grrf;
    // The date is parsed before the first update, so an invalid text throws while both tables are
    // still untouched. A blank text is accepted and leaves grrf empty.
    if (!Trim(prDataGRRF).empty()) {
        const auto d = ParseDate(Trim(prDataGRRF));
        if (!d)
            throw EDadosInvalidos("Data da GRRF inválida: \"" + prDataGRRF + "\" (use AAAA-MM-DD).");
        grrf = Variant(*d);
    }
    // The five new values come first and the four key values last, following the placeholders of
    // the set text and of the where clause that each update completes.
    const std::vector<Variant> p{Variant(prTipoFC),
                                 grrf,
                                 prCodAcConv > 0 ? Variant(prCodAcConv) : Variant(),
                                 prRefVincFN > 0 ? Variant(prRefVincFN) : Variant(),
                                 prDataPgtoNova.IsNull() ? Variant() : Variant(prDataPgtoNova),
                                 Variant(e),
                                 Variant(c),
                                 Variant(prRef),
                                 Variant(prDataPagInt)};
    const std::string set = " set BDCODTIPOFC = ?, BDDATAGRRFFC = ?, BDCODACCONV = ?, BDREFVINCFN = ?, "
                            "BDDATAPAGFC = ? where BDCODEMP = ? and BDCODCOL = ? and ";
    CommandText("update QRHF_EMP_TFOLHACOMP" + set + "BDREFFN = ? and BDREFFC = ?", p, TExecuteAs::eaExecute);
    CommandText("update QRHF_EMP_TFOLTOMCOMP" + set + "BDREFTOMADOR = ? and BDREFFC = ?", p, TExecuteAs::eaExecute);
}

// Adds a warning that the linked month's normal payroll must be recalculated, since its figures
// count what the complementary payroll paid. Nothing is added without a linked month, without a
// list to write to, or when that normal payroll has not been calculated.
void TFolhaComplementarMGR::ConsisteRefVincFN(TInconsistencias_JOV *prInconsistencia, int e, int c, int prRefVincFN) {
    if (prRefVincFN == 0 || !prInconsistencia)
        return;
    // A manager of its own does the search, so the rows loaded in this object and its current
    // position are not disturbed.
    std::unique_ptr<TFolhaNormalMGR> fn(TFolhaNormalMGR::CreateMgr(nullptr));
    if (!fn->SearchProcessoCalculo(e, c, prRefVincFN))
        return;
    // The company, employee and month travel with the warning as data, besides being written in
    // its text.
    auto dados = std::make_shared<TDadosInconsFolha>(nullptr);
    dados->SetCodEmp(e);
    dados->SetCodCol(c);
    dados->SetRefFN(prRefVincFN);
    prInconsistencia->Add_Atencao("Empresa: " + S(e) + ", colaborador: " + S(c) + ", a folha normal de " +
                                      MesAno(prRefVincFN) +
                                      " precisará ser recalculada para atualizar os valores pagos pela folha "
                                      "complementar.",
                                  false, dados, {}, "", "");
}

// Deletes the complementary payrolls that match the filters and returns how many there were. The
// common scope is built once in w; each entry of passos then adds one group of employees, and for
// each group the payrolls are listed, their warnings raised and their rows deleted, in that order.
int TFolhaComplementarMGR::ProcessoExclusao(TInconsistencias_JOV *prInconsistencia, const std::string &prEmp,
                                            const std::string &prCol, int prRefFNDe, int prRefFNAte, int prRefFC,
                                            int prRefVincFN, const TParCalculo &f, int prCodTipoFC, int prCodAcConv) {
    // The scope: checked company and employee conditions, the months (a last month of 0 selects nothing),
    // the payment date or else the linked month, the kind and agreement, the filter's registers.
    std::vector<std::string> c{Cond(prEmp, "BDCODEMP", "FOL"), Cond(prCol, "BDCODCOL", "FOL"),
                               "FOL.BDREFFN >= " + S(prRefFNDe) + " and FOL.BDREFFN <= " + S(prRefFNAte),
                               prRefFC != 0 ? "FOL.BDREFFC = " + S(prRefFC) : "FOL.BDREFVINCFN = " + S(prRefVincFN)};
    // Kinds other than 1, 2 and 3 put no condition on the kind, and the agreement is looked at for
    // kind 3 alone.
    if (prCodTipoFC == 1 || prCodTipoFC == 2 || prCodTipoFC == 3)
        c.push_back("FOL.BDCODTIPOFC = " + S(prCodTipoFC));
    if (prCodTipoFC == 3 && prCodAcConv > 0)
        c.push_back("FOL.BDCODACCONV = " + S(prCodAcConv));
    // The payment key is a date written as year, month and day, so 20240315 / 100 gives 202403.
    // Without a payment key, the last month of the range decides which registers are in force.
    const int mes = prRefFC > 0 ? prRefFC / 100 : prRefFNAte;
    const std::string do_ = ".BDCODEMP = FOL.BDCODEMP and ";
    // The register filters are exists subqueries and not joins: the same text must serve both the
    // select and the delete, and an employee with several matching rows must not multiply the
    // payrolls listed.
    if (!Trim(f.wCentrodeCusto).empty())
        c.push_back("exists (select 1 from QRHF_EMP_TPREPFN PREP where PREP.BDCODEMP = FOL.BDCODEMP and "
                    "PREP.BDCODCOL = FOL.BDCODCOL and (" +
                    Cond(f.wCentrodeCusto, "BDCODTPCC", "PREP") + "))");
    // Union, class and job function in force in the month of the payment.
    const auto vinculo = [&](const char *tabela, const std::string &a, const std::string &prCond, const char *coluna,
                             const char *data, const std::string &limite) {
        // The condition is tested on the latest row dated up to the limit, not on any older one.
        // With union 5 from 202301 and union 7 from 202401, a payment in 202403 matches a filter
        // on 7 and not one on 5.
        return std::string("exists (select 1 from ") + tabela + " " + a + " where " + a + do_ + a +
               ".BDCODCOL = FOL.BDCODCOL and (" + Cond(prCond, coluna, a) + ") and " + a + "." + data +
               " = (select max(ULT." + data + ") from " + tabela + " ULT where ULT.BDCODEMP = FOL.BDCODEMP and " +
               "ULT.BDCODCOL = FOL.BDCODCOL and ULT." + data + " <= " + limite + "))";
    };
    char primeiro[32];
    // Job functions are dated by day, so their limit is a quoted date and not a month number:
    // 202403 becomes '2024-03-01', and a function that starts on the 10th is not yet counted.
    std::snprintf(primeiro, sizeof primeiro, "'%04d-%02d-01'", mes / 100, mes % 100);
    if (!Trim(f.wSindicato).empty())
        c.push_back(vinculo("QRH_EMP_TCOL_VINC", "VINC", f.wSindicato, "BDCODSINTRAB", "BDREFCOL", S(mes)));
    if (!Trim(f.wClasse).empty())
        c.push_back(vinculo("QRH_EMP_TCOLCON_VINC", "CLA", f.wClasse, "BDCODCLA", "BDREFCOL", S(mes)));
    if (!Trim(f.wFuncao).empty())
        c.push_back(vinculo("QRH_EMP_TCOL_VINCDIA", "FUNC", f.wFuncao, "BDCODTFUC", "BDDATACOL", primeiro));
    // The month range is among the conditions in every case, so w is never empty. The steps rely
    // on this, as each begins with " and ", and so do the deletes, which would otherwise have no
    // scope.
    const std::string w = Where(c);

    // True when a situation overlaps the competence month: it starts in that month or before and
    // ends in it or later, or has no end date. Both dates are reduced to year * 100 + month to
    // compare with BDREFCOMP.
    const std::string situacao =
        "exists(select W.BDCODEMP,W.BDCODCOL from QRH_EMP_TSITCOL W where W.BDCODEMP = FOL.BDCODEMP and W.BDCODCOL "
        "= FOL.BDCODCOL and ((extract(year from W.BDDATAINISIT) * 100) + extract(month from W.BDDATAINISIT) <= "
        "FOL.BDREFCOMP) and ((W.BDDATAFIMSIT is null) or ((extract(year from W.BDDATAFIMSIT) * 100) + "
        "extract(month from W.BDDATAFIMSIT) >= FOL.BDREFCOMP)))";
    const std::string ferias = "exists(select F.BDCODEMP,F.BDCODCOL from QRH_EMP_TFERIASREF F where F.BDCODEMP = "
                               "FOL.BDCODEMP and F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = FOL.BDREFCOMP)";
    // Accepts a termination in the competence month or in an earlier one. With a movement type,
    // the condition on TPREP also rejects terminations that found no row in the outer join; an
    // empty type takes them all.
    const auto rescisao = [](const std::string &prTipoMov) {
        return " and (exists (select RESC.BDCODEMP, RESC.BDCODCOL from QRH_EMP_TRESCISAO RESC left outer join "
               "QRH_BASE_TPREPRESC TPREP on (RESC.BDCODPRES = TPREP.BDCODPRES) where RESC.BDCODEMP = FOL.BDCODEMP "
               "and RESC.BDCODCOL = FOL.BDCODCOL and RESC.BDREFRESCISAO <= FOL.BDREFCOMP" +
               (prTipoMov.empty() ? std::string() : " and TPREP.BDTIPOMOV = " + prTipoMov) + ") )";
    };
    // The first step runs whatever the filters say. It takes payrolls with no situation and no
    // vacation in the competence month, and with either no termination in that month or another
    // one before it. The later steps add back the groups left out here, each according to its own
    // filter.
    std::vector<std::string> passos{
        " and (not exists (select RESC1.BDCODEMP, RESC1.BDCODCOL from QRH_EMP_TRESCISAO RESC1 where RESC1.BDCODEMP "
        "= FOL.BDCODEMP and RESC1.BDCODCOL = FOL.BDCODCOL and RESC1.BDREFRESCISAO = FOL.BDREFCOMP) or exists "
        "(select RESC2.BDCODEMP, RESC2.BDCODCOL from QRH_EMP_TRESCISAO RESC2 where RESC2.BDCODEMP = FOL.BDCODEMP "
        "and RESC2.BDCODCOL = FOL.BDCODCOL and RESC2.BDREFRESCISAO < FOL.BDREFCOMP) ) and (not " +
        situacao + ") and (not " + ferias + ")"};
    // The two settings give four cases. wFiltraRescisoes 2 without the transfer filter takes
    // terminations of any type; 2 with it takes type 0; another value without it takes type 1;
    // another value with it adds no termination step at all.
    if (f.wFiltraRescisoes != 2 || f.wFiltraTransferencias) {
        if (f.wFiltraRescisoes == 2)
            passos.push_back(rescisao("0"));
        if (!f.wFiltraTransferencias)
            passos.push_back(rescisao("1"));
    } else
        passos.push_back(rescisao(""));
    // Here a filter that is set leaves the group out: the step is added when the flag is false.
    // The same holds for vacations below.
    if (!f.wFiltraSituacoes)
        passos.push_back(" and (" + situacao + ")");
    if (!f.wFiltraFerias)
        passos.push_back(" and (" + ferias + ")");

    int excluidas = 0;
    // A payroll may fit more than one step, such as a vacation and a termination. Because each
    // step deletes before the next one selects, it is no longer found the second time and is
    // neither counted nor warned about twice.
    for (const std::string &s : passos) {
        // The takers' table keeps the month in BDREFTOMADOR, so the same conditions are reused
        // with the column renamed. Any condition added above has to survive this replacement and
        // use the alias FOL, which both tables share.
        const std::string wt = StringReplace(w + s, "BDREFFN", "BDREFTOMADOR");
        // The union removes equal rows, so a payroll split among three service takers, whose rows
        // agree in these five columns, is listed once. The listing must come before the deletes,
        // because the linked month needed for the warning is lost with the rows.
        const auto linhas = ConexaoAtual()->Query(
            "select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFFN, FOL.BDREFFC, FOL.BDREFVINCFN from QRHF_EMP_TFOLHACOMP "
            "FOL" +
            w + s +
            " union select FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFTOMADOR AS BDREFFN, FOL.BDREFFC, "
            "FOL.BDREFVINCFN from QRHF_EMP_TFOLTOMCOMP FOL" +
            wt);
        for (const auto &l : linhas.rows)
            ConsisteRefVincFN(prInconsistencia, l[0].AsInteger(), l[1].AsInteger(), l[4].AsInteger());
        // The total comes from the listing, so it counts payrolls and not the table rows that the
        // two deletes remove.
        excluidas += int(linhas.rows.size());
        CommandText("delete from QRHF_EMP_TFOLHACOMP FOL" + w + s, {}, TExecuteAs::eaExecute);
        CommandText("delete from QRHF_EMP_TFOLTOMCOMP FOL" + wt, {}, TExecuteAs::eaExecute);
    }
    return excluidas;
}

// --- queries --------------------------------------------------------------------------------------------

bool TFolhaComplementarMGR::SearchCalculo(int e, int c, int prRef) {
    // Looks first among the rows already loaded and stops on the match, which becomes the current
    // row. When none matches, the query below replaces the loaded rows.
    if (FieldCount() > 0)
        for (First(); !Eof(); Next())
            if (FN("BDCODEMP").AsInteger() == e && FN("BDCODCOL").AsInteger() == c &&
                FN("BDREFFC").AsInteger() == prRef)
                return true;
    // The month is not part of this search: a payment that covers several months returns a row for
    // each, and the object stays on the first of them.
    CommandText("select * from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ?",
                {Variant(e), Variant(c), Variant(prRef)});
    return !Eof();
}

void TFolhaComplementarMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef, int prRefFC,
                                        int prDataInt) {
    // The conditions are checked and bound: the procedure puts them into its statement.
    const auto condicao = [](const std::string &prTexto, const char *prColuna) {
        // An empty condition is passed as an empty Variant and not as an empty text.
        const std::string c = Cond(prTexto, prColuna, "COLCON");
        return c.empty() ? Variant() : Variant(c);
    };
    // Without a month the payment key is not used either: both arguments become null, whatever
    // prRefFC holds.
    const std::string mes = prRef != 0 ? S(prRef) : "null";
    const std::string chave = prRef != 0 ? S(prRefFC) : "null";
    // prDataInt filters the rows that the procedure returns, apart from prRefFC, which is one of
    // its arguments; 0 or less applies no such filter.
    CommandText("select * from QRHF_SP_TFOLHACOMP(?, ?, " + mes + ", null, " + chave + ", null, 5)" +
                    (prDataInt > 0 ? " where BDREFFC = " + S(prDataInt) : std::string()),
                {condicao(prEmp, "BDCODEMP"), condicao(prCol, "BDCODCOL")});
}

void TFolhaComplementarMGR::Select_RefVincFN(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                             int prReferencia) {
    // The conditions carry no alias, so that one where clause fits both halves of the union. It
    // holds one placeholder, which is why the month is bound twice below. Payrolls with a zero net
    // pay are left out.
    const std::string where = Where(
        {Cond(prCondEmpresa, "BDCODEMP"), Cond(prCondColaborador, "BDCODCOL"), "BDREFVINCFN = ?", "BDLIQUIDO <> 0"});
    // Each payroll paid is a row of its own: two with the same figures are both paid.
    CommandText("select BDCODEMP, BDCODCOL, BDREFFN, BDCODACCONV, BDLIQUIDO from QRHF_EMP_TFOLHACOMP" + where +
                    " union all "
                    "select BDCODEMP, BDCODCOL, BDREFTOMADOR as BDREFFN, BDCODACCONV, BDLIQUIDO "
                    "from QRHF_EMP_TFOLTOMCOMP" +
                    where + " order by 1, 2, 3",
                {Variant(prReferencia), Variant(prReferencia)});
}

bool TFolhaComplementarMGR::TemFolha_CalculoIndividual(int e, int c, int prRefFN, int prDataFC, int prRefFNFim,
                                                       int prCodAcConv) {
    // The fields are cleared before the search, so that a payroll not found does not leave the
    // figures of the one searched before.
    FTipoProcesso = 0;
    FNumeroProcesso.clear();
    FDescRRA.clear();
    FValDespJudicial = Currency();
    FVersaoCalc = 0;
    // The values are added in the order of the placeholders in consulta: company, employee, first
    // month, optional last month, payment key, optional agreement. The tests here must stay the
    // same as those that build the text.
    std::vector<Variant> p{Variant(e), Variant(c), Variant(prRefFN)};
    if (prRefFNFim != 0)
        p.push_back(Variant(prRefFNFim));
    p.push_back(Variant(prDataFC));
    if (prCodAcConv > 0)
        p.push_back(Variant(prCodAcConv));
    const auto consulta = [&](const char *tabela, const char *mes) {
        const std::string m = std::string("FOL.") + mes;
        // BDVERRRA is 1 when the agreement's BDPAGAMENTO is not zero, and 0 otherwise; a payroll
        // without an agreement also gets 0, because the outer join finds nothing and coalesce
        // supplies the zero.
        CommandText(std::string("select fol.*, iif(coalesce(adc.BDPAGAMENTO, 0) = 0, 0, 1) as BDVERRRA, "
                                "adc.BDCODACCONV as BDCODACCONVADC from ") +
                        tabela +
                        " fol left join QRH_EMP_TACCONV ADC on (ADC.BDCODEMP = FOL.BDCODEMP) and (ADC.BDCODACCONV = "
                        "FOL.BDCODACCONV) where FOL.BDCODEMP = ? and FOL.BDCODCOL = ? and " +
                        (prRefFNFim != 0 ? m + " >= ? and " + m + " <= ?" : m + " = ?") + " and FOL.BDREFFC = ?" +
                        (prCodAcConv > 0 ? " and FOL.BDCODACCONV = ?" : "") + " order by " + m + " desc",
                    p);
        return !Eof();
    };
    // The takers' table is queried only when the direct one has no row. Each query replaces the
    // loaded rows, so the fields read below come from the table that answered.
    const bool achou = consulta("QRHF_EMP_TFOLHACOMP", "BDREFFN") || consulta("QRHF_EMP_TFOLTOMCOMP", "BDREFTOMADOR");
    if (!achou) {
        // -1 marks that nothing was found, since 0 is a type that a stored payroll can have.
        FTipoCalc = -1;
        FCalcADC = FBaseTotal = false;
        return false;
    }
    // Rows are ordered from the last month to the first, so the process data and the calculation
    // type are those of the latest month in the range.
    First();
    FTipoProcesso = FN("BDTIPOPROCESSO").AsInteger();
    FNumeroProcesso = FN("BDNUMPROCESSO").AsString();
    FDescRRA = FN("BDDESCRRA").AsString();
    FValDespJudicial = FN("BDTOTALDESPJDC").AsCurrency();
    FVersaoCalc = FN("BDVERCALCRRA").AsInteger();
    FCalcADC = FN("BDCODACCONV").AsInteger() != 0;
    // With an agreement, the type is the 0 or 1 derived in the query; without one, it is the
    // version stored in the payroll.
    FTipoCalc = FCalcADC ? FN("BDVERRRA").AsInteger() : FN("BDVERCALCRRA").AsInteger();
    // FBaseTotal is taken from the earliest month, the last row in this order. The position then
    // returns to the first row, where callers find the latest month.
    Last();
    FBaseTotal = tabela::TextoParaBool(FN("BDBASETOTAL").AsString());
    First();
    return true;
}

bool TFolhaComplementarMGR::TemVerbaCongelada(int e, int c, int prRefFN, int prRefFC) {
    // One item with its reference, value or auxiliary reference marked to be ignored is enough, so
    // the query stops at the first row. A null flag counts as FALSE, and letter case does not
    // matter.
    return !ConexaoAtual()
                ->Query("select first 1 BDCODEMP from QRHF_EMP_TVERBAFC where BDCODEMP = ? and BDCODCOL = ? and "
                        "BDREFFN = ? and BDREFFC = ? and ((upper(coalesce(BDIGNREFVFC, 'FALSE')) = 'TRUE') or "
                        "(upper(coalesce(BDIGNVALVFC, 'FALSE')) = 'TRUE') or "
                        "(upper(coalesce(BDIGNREFAVFC, 'FALSE')) = 'TRUE'))",
                        {Variant(e), Variant(c), Variant(prRefFN), Variant(prRefFC)})
                .rows.empty();
}

// Lists the stored payrolls of a month as text lines separated by "\r", or returns an empty text
// when there are none. A month of 0 lists them for all months.
std::string TFolhaComplementarMGR::TemFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRef) {
    const auto where = [&](const char *mes) {
        return Where({Cond(prEmp, "BDCODEMP", "X"), Cond(prCol, "BDCODCOL", "X"),
                      prRef != 0 ? std::string("X.") + mes + " = " + S(prRef) : std::string()});
    };
    // Joins the termination whose notice projection falls in the payroll's own month. Such a
    // payroll also satisfies the plain query, so it appears under both labels.
    const std::string aviso = " join QRH_EMP_TRESCISAO R on (R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL and "
                              "R.BDREFPROJECAOAVISO = X.";
    const std::pair<std::string, const char *> consultas[] = {
        {"select X.BDDATAPAGFC, X.BDREFFN from QRHF_EMP_TFOLHACOMP X" + where("BDREFFN"), "- ^Competência: "},
        {"select X.BDDATAPAGFC, X.BDREFFN from QRHF_EMP_TFOLHACOMP X" + aviso + "BDREFFN)" + where("BDREFFN"),
         "- ^Projeção do aviso: "},
        {"select X.BDDATAPAGFC, X.BDREFTOMADOR from QRHF_EMP_TFOLTOMCOMP X" + where("BDREFTOMADOR"),
         "- ^Competência: "},
        {"select X.BDDATAPAGFC, X.BDREFTOMADOR from QRHF_EMP_TFOLTOMCOMP X" + aviso + "BDREFTOMADOR)" +
             where("BDREFTOMADOR"),
         "- ^Projeção do aviso: "}};
    std::string texto;
    // Payrolls split among takers, or shared by several employees, repeat the same month and date;
    // the set keeps one line for each distinct text and the first order of appearance.
    std::set<std::string> vistas;
    for (const auto &[sql, rotulo] : consultas)
        for (const auto &l : ConexaoAtual()->Query(sql).rows) {
            // A payroll of 202403 paid on 10 April 2024 reads "- ^Competência: 03/2024 -
            // ^Pagamento: 10/04/2024"; without a payment date the last part stays blank.
            const std::string linha =
                rotulo + MesAno(l[1].AsInteger()) + " - ^Pagamento: " + (l[0].IsNull() ? "" : Dia(l[0].AsDateTime()));
            if (vistas.insert(linha).second)
                texto += (texto.empty() ? "" : "\r") + linha;
        }
    return texto;
}

namespace {
//! The payrolls of a competence condition paid after a date or after the linked month's normal payroll.
std::string ListaPagasDepois(const std::string &prEmp, const std::string &prCol, const std::string &prCompetencia,
                             const std::string &prDataDagComp, int prRefVincFN) {
    // The date limit exists only together with a competence. When prCompetencia is empty, neither
    // the date nor the linked month is looked at, and all payrolls of the selected employees are
    // listed.
    std::string depois, junta;
    std::vector<Variant> p;
    if (!prCompetencia.empty()) {
        // A linked month takes precedence over the date text, which is then not even parsed.
        if (prRefVincFN != 0) {
            // The payment date of the linked month's normal payroll (a complementary payroll's marker has none).
            depois = " and FOL.BDDATAPAGFC > PAG.BDDATAPGTOFN";
            // When the procedure returns no row for an employee, PAG's date is null, the
            // comparison is not true and that employee's payrolls are left out in spite of the
            // outer join.
            junta = " left outer join SP_QRHF_PAGAMENTO_FN(?, ?, " + S(prRefVincFN) +
                    ") PAG on (PAG.BDCODEMP = FOL.BDCODEMP and PAG.BDCODCOL = FOL.BDCODCOL)";
            // These two placeholders stand in the join, ahead of the where clause, which has none
            // of its own in this case.
            p = {Variant(Cond(prEmp, "BDCODEMP")), Variant(Cond(prCol, "BDCODCOL"))};
        } else {
            const auto d = ParseDate(Trim(prDataDagComp));
            if (!d)
                throw EDadosInvalidos("Data de pagamento inválida: \"" + prDataDagComp + "\" (use AAAA-MM-DD).");
            depois = " and FOL.BDDATAPAGFC > ?";
            p.push_back(Variant(*d));
        }
    }
    // The competence and the date limit enter as a single condition, since depois already begins
    // with its own " and ".
    const std::string w = Where({Cond(prEmp, "BDCODEMP", "FOL"), Cond(prCol, "BDCODCOL", "FOL"),
                                 prCompetencia.empty() ? std::string() : prCompetencia + depois});
    std::string texto;
    std::set<std::string> vistas;
    for (const char *sql : {"select FOL.BDDATAPAGFC, FOL.BDREFFN from QRHF_EMP_TFOLHACOMP FOL",
                            "select FOL.BDDATAPAGFC, FOL.BDREFTOMADOR from QRHF_EMP_TFOLTOMCOMP FOL"})
        for (const auto &l : ConexaoAtual()->Query(sql + junta + w, p).rows) {
            const std::string linha = "- ^Competência: " + MesAno(l[1].AsInteger()) +
                                      " - ^Pagamento: " + (l[0].IsNull() ? "" : Dia(l[0].AsDateTime()));
            if (vistas.insert(linha).second)
                texto += (texto.empty() ? "" : "\r") + linha;
        }
    return texto;
}
} // namespace

std::string TFolhaComplementarMGR::TemFolhaComplementar_Comp(const std::string &prEmp, const std::string &prCol,
                                                             int prRefComp, const std::string &prDataDagComp,
                                                             int prRefVincFN) {
    // A competence of 0 becomes an empty condition, and ListaPagasDepois then ignores the date and
    // the linked month.
    return ListaPagasDepois(prEmp, prCol, prRefComp != 0 ? "FOL.BDREFCOMP = " + S(prRefComp) : "", prDataDagComp,
                            prRefVincFN);
}

std::string TFolhaComplementarMGR::TemFolhaComplementar_CompRRA(const std::string &prEmp, const std::string &prCol,
                                                                int prRefComp, int prRefCompFim,
                                                                const std::string &prDataDagComp, int prRefVincFN) {
    // Same listing for a range of competences, both ends included; a last competence of 0 asks for
    // the first one alone.
    std::string competencia;
    if (prRefComp != 0)
        competencia = prRefCompFim != 0
                          ? "FOL.BDREFCOMP >= " + S(prRefComp) + " and FOL.BDREFCOMP <= " + S(prRefCompFim)
                          : "FOL.BDREFCOMP = " + S(prRefComp);
    return ListaPagasDepois(prEmp, prCol, competencia, prDataDagComp, prRefVincFN);
}

void TFolhaComplementarMGR::Selct_Calculo_Geral(const std::string &prEmp, const std::string &prCol, int prIni,
                                                int prFim, bool prPorReferencia) {
    // The conditions are appended after others that are already present, so each brings its own "
    // and ", with parentheses to keep it whole.
    const auto filtro = [&](const std::string &a) {
        std::string f;
        for (const std::string &c : {Cond(prEmp, "BDCODEMP", a), Cond(prCol, "BDCODCOL", a)})
            if (!c.empty())
                f += " and (" + c + ")";
        return f;
    };
    // Besides the months in the range, this takes payrolls from before it whose termination
    // projects the notice into it, and reports them under the projected month. For 202404 to
    // 202406, a payroll of 202403 with its notice projected to 202405 comes out as 202405.
    const auto mes = [&](const char *tabela, const char *coluna) {
        const std::string t = tabela, m = coluna;
        return "select BDCODEMP, BDCODCOL, " + m + " BDREFFN from " + t + " where " + m + " >= " + S(prIni) + " and " +
               m + " <= " + S(prFim) + filtro("") +
               " union all select X.BDCODEMP, X.BDCODCOL, R.BDREFPROJECAOAVISO from " + t +
               " X join QRH_EMP_TRESCISAO R on (R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL) where X." + m +
               " < " + S(prIni) + " and R.BDREFPROJECAOAVISO >= " + S(prIni) +
               " and R.BDREFPROJECAOAVISO <= " + S(prFim) + filtro("X");
    };
    // The parts are joined with union all and may repeat a row; the outer distinct reduces them to
    // one line per month and company, or per company and employee. The two forms return different
    // columns, so callers must read those of the form they asked for.
    CommandText(
        std::string(prPorReferencia ? "select distinct BDREFFN, BDCODEMP " : "select distinct BDCODEMP, BDCODCOL ") +
        "from (" + mes("QRHF_EMP_TFOLHANORMAL", "BDREFFN") + " union all " +
        mes("QRHF_EMP_TFOLHATOMADOR", "BDREFTOMADOR") + ")" +
        (prPorReferencia ? " order by BDREFFN" : " order by BDCODEMP, BDCODCOL"));
}

std::string TFolhaComplementarMGR::GetSelectMaxMinRef(const std::string &prEmp, const std::string &prCol, int prRef) {
    // Each condition ends in " and " because the exists test follows it in both halves of the
    // query.
    std::string c;
    for (const std::string &x : {Cond(prEmp, "BDCODEMP", "X"), Cond(prCol, "BDCODCOL", "X")})
        if (!x.empty())
            c += x + " and ";
    // Keeps the item rows of the months that this payment complemented; prRef is the payment key
    // here, not a month.
    const auto existe = [&](const char *mes) {
        return c + "exists (select Y.BDCODEMP from QRH_EMP_TFOLHACOMP Y where Y.BDREFFC = " + S(prRef) +
               " and Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDREFFN = X." + mes + ")";
    };
    // An aggregate without grouping returns one row even when nothing matches, with both months
    // null.
    return "select max(BDREFFN) BDREFFNMAX, min(BDREFFN) BDREFFNMIN from (select X.BDREFFN from QRHF_EMP_TVERBAFN X "
           "where " +
           existe("BDREFFN") + " union all select X.BDREFTOMADOR from QRHF_EMP_TVERBATOMADOR X where " +
           existe("BDREFTOMADOR") + ")";
}

// Finding a row does not mean that a month was found; the two columns have to be tested.
void TFolhaComplementarMGR::SelectMaxMinRef(const std::string &prEmp, const std::string &prCol, int prRef) {
    CommandText(GetSelectMaxMinRef(prEmp, prCol, prRef));
}

void TFolhaComplementarMGR::Select_CalcSomenteRateio(int e, int c, int prRef) {
    // Adds up the takers' shares so that each item has one row per payment: shares of 60 and 40
    // come out as 100. The join includes BDORDEM, as otherwise a payroll with several taker rows
    // would multiply the sums. Taking max of the flag texts works because 'TRUE' sorts after
    // 'FALSE', so one marked share marks the whole item. The taker half has no base salary and
    // supplies 0, which max passes over in favour of a positive one. Each half binds the same
    // three values.
    CommandText(
        "select BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDCODVER, BDCODTIPOFC, BDDATAGRRFFC, "
        "sum(coalesce(BDREFVFC, 0)) BDREFVFC, sum(coalesce(BDREFAUXVFC, 0)) BDREFAUXVFC, sum(coalesce(BDVALVFC, 0)) "
        "BDVALVFC, max(coalesce(BDIGNREFVFC, 'FALSE')) BDIGNREFVFC, max(coalesce(BDIGNVALVFC, 'FALSE')) BDIGNVALVFC, "
        "max(coalesce(BDVALIFC, 0)) BDVALIFC, max(coalesce(BDSALBASEFC, 0)) BDSALBASEFC, max(BDCODACCONV) BDCODACCONV, "
        "max(BDREFVINCFN) BDREFVINCFN from (select FN.BDCODEMP, "
        "FN.BDCODCOL, FN.BDREFTOMADOR, FN.BDREFFC, FN.BDCODVER, FN.BDREFVFC, FN.BDREFAUXVFC, FN.BDVALVFC, "
        "FN.BDIGNREFVFC, FN.BDIGNVALVFC, FN.BDVALIFC, cast(0 as numeric(18,4)) BDSALBASEFC, FNB.BDCODTIPOFC, "
        "FNB.BDDATAGRRFFC, FNB.BDCODACCONV, FNB.BDREFVINCFN from QRHF_EMP_TVERBAFCTOMADOR FN join QRHF_EMP_TFOLTOMCOMP "
        "FNB on (FNB.BDCODEMP = "
        "FN.BDCODEMP and FNB.BDCODCOL = FN.BDCODCOL and FNB.BDREFTOMADOR = FN.BDREFTOMADOR and FNB.BDREFFC = "
        "FN.BDREFFC and FNB.BDORDEM = FN.BDORDEM) where FN.BDCODEMP = ? and FN.BDCODCOL = ? and FN.BDREFTOMADOR = ? "
        "union all select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDREFFC, FN.BDCODVER, FN.BDREFVFC, "
        "FN.BDREFAUXVFC, FN.BDVALVFC, FN.BDIGNREFVFC, FN.BDIGNVALVFC, FN.BDVALIFC, FNB.BDSALBASEFC, FNB.BDCODTIPOFC, "
        "FNB.BDDATAGRRFFC, FNB.BDCODACCONV, FNB.BDREFVINCFN from QRHF_EMP_TVERBAFC FN join QRHF_EMP_TFOLHACOMP FNB on "
        "(FNB.BDCODEMP = FN.BDCODEMP and "
        "FNB.BDCODCOL = FN.BDCODCOL and FNB.BDREFFN = FN.BDREFFN and FNB.BDREFFC = FN.BDREFFC) where FN.BDCODEMP = ? "
        "and FN.BDCODCOL = ? and FN.BDREFFN = ?) group by BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDCODVER, "
        "BDCODTIPOFC, BDDATAGRRFFC order by BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDCODVER",
        {Variant(e), Variant(c), Variant(prRef), Variant(e), Variant(c), Variant(prRef)});
}

// Besides answering whether there is a row, this leaves the rows found loaded for the caller to
// read.
bool TFolhaComplementarMGR::Search_FichaFGTS(int e, int c, int prRef) {
    // The view holds the shares stored per service taker too: a month split among takers has FGTS as well.
    CommandText("select * from VW_FGTS_FOL_COMPLEMENTAR where BDCODEMP = ? and BDCODCOL = ? and BDREF = ?",
                {Variant(e), Variant(c), Variant(prRef)});
    return !Eof();
}

// --- alimony already paid -----------------------------------------------------------------------------

namespace {
// Builds the list of alimony already paid for the given months from four sources: normal and
// complementary payrolls, each direct and per service taker. Complementary ones count only when
// their payment key is below prChave, so the payment being calculated and others on the same day
// stay out. With union all, two equal payments both remain.
std::string PensoesPagas(const std::string &prEmp, const std::string &prCol, const std::string &prMesFN,
                         const std::string &prMesFT, int prChave) {
    const std::string e = Cond(prEmp, "BDCODEMP"), c = Cond(prCol, "BDCODCOL");
    // The last select names its columns with ftc, and "ftc." is also put before prMesFT. That text
    // must therefore start with the column name and mention it once, as "=" and "between"
    // conditions do.
    const std::string ftc_e = Cond(prEmp, "BDCODEMP", "ftc"), ftc_c = Cond(prCol, "BDCODCOL", "ftc");
    return "select bdcoddpn bdcodbenef, bdcodemp, bdcodcol, bdvalpend, bdcodver from qrhf_emp_tfnpensao_dep fn" +
           Where({e, c, prMesFN}) +
           " union all select bdcoddpn bdcodbenef, bdcodemp, bdcodcol, bdvalpend, bdcodver from "
           "qrhf_emp_tftpensao_dep ft" +
           Where({e, c, prMesFT}) +
           " union all select bdcodbenef, bdcodemp, bdcodcol, bdvalpend, bdcodver from qrhf_emp_tfcpensao_dep fnc" +
           Where({e, c, prMesFN, "bdreffc < " + S(prChave)}) +
           " union all select ftc.bdcodbenef, ftc.bdcodemp, ftc.bdcodcol, ftc.bdvalpend, ftc.bdcodver from "
           "qrhf_emp_tfctpensao_dep ftc" +
           Where({ftc_e, ftc_c, "ftc." + prMesFT, "ftc.bdreffc < " + S(prChave)});
}
} // namespace

void TQRHF_EMP_TFCPENSAO_DEPMGR::Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol,
                                                            int prCompetencia, TDateTime prDataPagamento) {
    // The payment date becomes a key comparable with bdreffc: for 10 April 2024 it is 20240410, so
    // a payment keyed 20240405 is included.
    CommandText(PensoesPagas(prEmp, prCol, "bdreffn = " + S(prCompetencia), "bdreftomador = " + S(prCompetencia),
                             AnoMesDia(prDataPagamento)));
}

void TQRHF_EMP_TFCPENSAO_DEPMGR::Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol,
                                                            int prIni, int prFim, TDateTime prDataPagamento) {
    // Same list for a range of months, both ends included; "between" names the column once, as
    // PensoesPagas needs for its prefix.
    CommandText(PensoesPagas(prEmp, prCol, "bdreffn between " + S(prIni) + " and " + S(prFim),
                             "bdreftomador between " + S(prIni) + " and " + S(prFim), AnoMesDia(prDataPagamento)));
}

} // namespace folha
