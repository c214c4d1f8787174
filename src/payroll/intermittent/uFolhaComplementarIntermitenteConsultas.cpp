// The deletions and queries of the complementary payrolls of intermittent convocations: one payroll, a
// range of months or the deletion process's filters; the kind and dates of a stored payroll; and what
// the calculation and the host read of the stored payrolls (plain and per service taker). Condition
// texts given by callers are read back to codes of their own column before they reach a statement.
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <cstdio>
#include <set>
#include <utility>

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
// prRef is a YYYYMM number: 202403 % 100 gives 3 and 202403 / 100 gives 2024, printed as
// "03/2024".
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
    // Empty conditions are skipped, so callers can pass each optional filter without testing it
    // first: {"", "a", "b"} gives " where a and b". When all are empty the statement gets no where
    // clause and reads the whole table.
    std::string w;
    for (const auto &c : prConds)
        if (!c.empty())
            w += (w.empty() ? " where " : " and ") + c;
    return w;
}
//! A YYYY-MM-DD text as a date, refused when it is not one (it reaches a statement as a parameter).
Variant DataTexto(const std::string &prTexto, const char *prCampo) {
    // An empty text is not an error but a null value. UpdateTipoFolha stores that null, while the
    // queries leave their date condition out.
    if (prTexto.empty())
        return Variant();
    int a = 0, m = 0, d = 0;
    char resto = 0;
    // The extra %c catches anything left after the day: "2024-02-10x" reads four items instead of
    // three and is refused. The widths are maximums, so "2024-2-5" is read as well.
    const bool lida = std::sscanf(prTexto.c_str(), "%4d-%2d-%2d%c", &a, &m, &d, &resto) == 3;
    // The month is tested before UltimoDiaMes receives it, since && stops at the first false test.
    // For 2024-02-30 the month passed is 2024 * 100 + 2 = 202402, whose last day is 29, so the
    // text is refused.
    if (lida && m >= 1 && m <= 12 && d >= 1 && d <= UltimoDiaMes(a * 100 + m).Day())
        return Variant(TDateTime::EncodeDate(a, m, d));
    throw EDadosInvalidos(std::string("Data inválida para ") + prCampo + ": \"" + prTexto + "\" (use AAAA-MM-DD).");
}
//! The stored payrolls of the statements as lines for the user ("- ^Contrato: ..."), each line once.
std::string ListaFolhas(const std::vector<std::pair<std::string, const char *>> &prConsultas,
                        const std::vector<Variant> &prParams = {}) {
    // Each statement must return the contract, the payment date and the month, in that order,
    // because the columns are read by position. All statements receive the same prParams, so they
    // must also have the same placeholders.
    std::string texto;
    std::set<std::string> vistas;
    for (const auto &[sql, rotulo] : prConsultas)
        for (const auto &l : ConexaoAtual()->Query(sql, prParams).rows) {
            // A row (7, 5 April 2024, 202403) with the label " - ^Competência: " becomes "-
            // ^Contrato: 7 - ^Competência: 03/2024 - ^Pagamento: 05/04/2024". A null payment date
            // leaves the end of the line blank.
            const std::string linha = "- ^Contrato: " + S(l[0].AsInteger()) + rotulo + MesAno(l[2].AsInteger()) +
                                      " - ^Pagamento: " + (l[1].IsNull() ? "" : Dia(l[1].AsDateTime()));
            // The whole line is compared, label included, so rows that differ only in columns not
            // shown collapse into one, while a payroll found under two labels is listed under
            // both. Lines are separated by "\r", with none after the last.
            if (vistas.insert(linha).second)
                texto += (texto.empty() ? "" : "\r") + linha;
        }
    return texto;
}
} // namespace

// --- deletion and update -------------------------------------------------------------------------------

int TQRHF_EMP_TFOLHACOMPINTMGR::ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRefFNDe,
                                                 int prRefFNAte, int prRefFC, const TParCalculo &f) {
    // Without the months and the payment date the passes would delete every stored payroll: nothing is.
    if (prRefFNDe == 0 || prRefFNAte == 0 || prRefFC == 0)
        return 0;
    // The part shared by all passes: the optional company and employee filters, then the range of
    // months and the payment date. Columns carry the alias FOL because the passes compare them
    // with other tables inside subqueries.
    std::string base;
    for (const std::string &c : {Cond(prEmp, "BDCODEMP", "FOL"), Cond(prCol, "BDCODCOL", "FOL")})
        if (!c.empty())
            base += c + " and ";
    base +=
        "FOL.BDREFFN >= " + S(prRefFNDe) + " and FOL.BDREFFN <= " + S(prRefFNAte) + " and FOL.BDREFFC = " + S(prRefFC);
    // The situation's month is the payment date's.
    const int mes = prRefFC / 100;
    // prRefFC is a YYYYMMDD number: 20240405 / 100 gives month 202404, so d1 and d2 are the SQL
    // dates of 1 and 30 April 2024.
    const std::string ref = S(mes), d1 = SqlDate(PrimeiroDiaMes(mes)), d2 = SqlDate(UltimoDiaMes(mes));
    // Each entry is one more condition to put after base, and each is run as its own deletion. The
    // in-service pass is unconditional; the flags in f only decide which of the other groups are
    // added to it.
    std::vector<std::string> passes;
    // Still in service: no termination in the month (or one before it), no leave over the month, no vacation.
    passes.push_back(
        " and (not exists (select RESC1.BDCODEMP, RESC1.BDCODCOL from QRH_EMP_TRESCISAO RESC1 where RESC1.BDCODEMP = "
        "FOL.BDCODEMP and RESC1.BDCODCOL = FOL.BDCODCOL and RESC1.BDREFRESCISAO = " +
        ref +
        ") or exists (select RESC2.BDCODEMP, RESC2.BDCODCOL from QRH_EMP_TRESCISAO RESC2 where RESC2.BDCODEMP = "
        "FOL.BDCODEMP and RESC2.BDCODCOL = FOL.BDCODCOL and RESC2.BDDATARESCISAO < " +
        d1 +
        ")) and not exists (select W.BDCODEMP, W.BDCODCOL from QRH_EMP_TSITCOL W where W.BDCODEMP = FOL.BDCODEMP and "
        "W.BDCODCOL = FOL.BDCODCOL and W.BDDATAINISIT <= " +
        d1 + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + d2 +
        "))) and not exists (select F.BDCODEMP, F.BDCODCOL from QRH_EMP_TFERIASREF F where F.BDCODEMP = "
        "FOL.BDCODEMP and F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = " +
        ref + ")");
    // The termination test is kept in two halves so that the join of tipoMov can go between them
    // when the kind of movement matters. It accepts a termination of any earlier month too, up to
    // the last day of this one.
    const std::string rescisao = " and exists (select RESC.BDCODEMP, RESC.BDCODCOL from QRH_EMP_TRESCISAO RESC ";
    const std::string rescisaoOnde = "where RESC.BDCODEMP = FOL.BDCODEMP and RESC.BDCODCOL = FOL.BDCODCOL and "
                                     "RESC.BDDATARESCISAO <= " +
                                     d2;
    const std::string tipoMov = "left outer join QRH_BASE_TPREPRESC TPREP on RESC.BDCODPRES = TPREP.BDCODPRES ";
    // wFiltraRescisoes equal to 2 asks for BDTIPOMOV 0 and an unset wFiltraTransferencias asks for
    // BDTIPOMOV 1. When both are asked, a single pass without the join covers them, including a
    // termination whose BDCODPRES has no row in QRH_BASE_TPREPRESC. With neither, no termination
    // pass is added.
    if (f.wFiltraRescisoes == 2 && !f.wFiltraTransferencias)
        passes.push_back(rescisao + rescisaoOnde + ")");
    else {
        // BDTIPOMOV is null when the left join finds no row, and null equals neither 0 nor 1, so
        // such a termination matches neither of these two passes.
        if (f.wFiltraRescisoes == 2)
            passes.push_back(rescisao + tipoMov + rescisaoOnde + " and TPREP.BDTIPOMOV = 0)");
        if (!f.wFiltraTransferencias)
            passes.push_back(rescisao + tipoMov + rescisaoOnde + " and TPREP.BDTIPOMOV = 1)");
    }
    // A set flag leaves the group out, so the pass is added when the flag is off. It takes
    // situations in force on the month's last day, while the in-service pass only rejects those
    // covering the whole month: for April, a leave from the 10th into May matches both, and one
    // from the 10th to the 20th matches only the in-service pass.
    if (!f.wFiltraSituacoes)
        passes.push_back(" and exists (select W.BDCODEMP, W.BDCODCOL from QRH_EMP_TSITCOL W where W.BDCODEMP = "
                         "FOL.BDCODEMP and W.BDCODCOL = FOL.BDCODCOL and W.BDDATAINISIT <= " +
                         d2 + " and ((W.BDDATAFIMSIT is null) or (W.BDDATAFIMSIT >= " + d2 + ")))");
    if (!f.wFiltraFerias)
        passes.push_back(" and exists (select F.BDCODEMP, F.BDCODCOL from QRH_EMP_TFERIASREF F where F.BDCODEMP = "
                         "FOL.BDCODEMP and F.BDCODCOL = FOL.BDCODCOL and F.BDREFFE = " +
                         ref + ")");
    // Passes can overlap, but a payroll is counted once: the pass that counts it also deletes it
    // before the next pass counts.
    int excluidos = 0;
    for (const std::string &p : passes) {
        const std::string onde = " where " + base + p;
        // The count has to run before the delete, with the same where text, to give the number of
        // rows about to go. It covers the plain payrolls only; the rows per taker deleted below
        // are not in the returned total.
        excluidos += ConexaoAtual()
                         ->Query("select count(*) from QRHF_EMP_TFOLHACOMPINT FOL" + onde)
                         .rows.at(0)
                         .at(0)
                         .AsInteger();
        ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHACOMPINT FOL" + onde);
        // The table per taker keeps the month in BDREFTOMADOR, so the same condition is reused
        // with the column name swapped. This works because BDREFFN appears only in the two month
        // limits of base; a new pass that named another table's BDREFFN would have that name
        // changed too.
        ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLTOMCOMPINT FOL" +
                                StringReplace(onde, "BDREFFN", "BDREFTOMADOR", true));
    }
    return excluidos;
}

// Only the first deletion looks at conv. With two convocations of the same month and payment date,
// deleting one keeps the other's row in QRHF_EMP_TFOLHACOMPINT, but the shares per taker of both
// are removed and have to be calculated again together.
void TQRHF_EMP_TFOLHACOMPINTMGR::ExcluiCalc(int e, int c, int prRef, int conv, int prRefFN) {
    // prRef is the payment date here, compared with BDREFFC, BDTAGFN and BDTAGFT, and prRefFN is
    // the month. The order is that of the placeholders in the three statements that take the
    // vector whole.
    const std::vector<Variant> mes{Variant(e), Variant(c), Variant(prRef), Variant(prRefFN)};
    ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? "
                            "and BDREFFN = ? and BDCODCONTTI = ?",
                            {mes[0], mes[1], mes[2], mes[3], Variant(conv)});
    // Every convocation's share per taker of the payment date, and the bare intermittent headers
    // this payment date inserted.
    ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? "
                            "and BDREFTOMADOR = ?",
                            mes);
    // The tag limits the deletion to headers marked with this payment date; a header of the same
    // month with another tag, or with none, stays.
    ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and BDTAGFN = ? and "
                            "BDREFFN = ?",
                            mes);
    ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDCODCOL = ? and BDTAGFT = ? "
                            "and BDREFTOMADOR = ?",
                            mes);
}

// Deletes all convocations of the employee for one payment date, with both end months included; a
// range given backwards matches nothing. Unlike ExcluiCalc it leaves the headers in
// QRHF_EMP_TFOLHAINT and QRHF_EMP_TFOLHATOMINT alone.
void TQRHF_EMP_TFOLHACOMPINTMGR::ExcluiCalc_Periodo(int e, int c, int prRef, int prRefFNIni, int prRefFNFim) {
    const std::vector<Variant> p{Variant(e), Variant(c), Variant(prRef), Variant(prRefFNIni), Variant(prRefFNFim)};
    ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? "
                            "and BDREFFN between ? and ?",
                            p);
    ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? "
                            "and BDREFTOMADOR between ? and ?",
                            p);
}

void TQRHF_EMP_TFOLHACOMPINTMGR::UpdateTipoFolha(int prEmpresa, int prCol, int prCodCondTI, int prRef, int prDataPagInt,
                                                 int prTipoFC, const std::string &prDataGRRF, int prCodAcConv,
                                                 TDateTime prDataPgtoNova) {
    // The first four values are written and the last five find the row. All four columns are
    // overwritten on each call, so an empty prDataGRRF, a prCodAcConv of 0 or less and a null
    // prDataPgtoNova clear what was stored; to keep a value, pass it again. An invalid date text
    // throws here, before either table is changed.
    const std::vector<Variant> p{Variant(prTipoFC),
                                 DataTexto(prDataGRRF, "a data da GRRF"),
                                 prCodAcConv > 0 ? Variant(prCodAcConv) : Variant(),
                                 prDataPgtoNova.IsNull() ? Variant() : Variant(prDataPgtoNova),
                                 Variant(prEmpresa),
                                 Variant(prCol),
                                 Variant(prRef),
                                 Variant(prDataPagInt),
                                 Variant(prCodCondTI)};
    // Both tables get the same values, and only the name of the month column differs, so one
    // parameter list serves the two. BDREFFC is part of the search and is not rewritten: after a
    // new BDDATAPAGFC the row is still found by its former BDREFFC.
    for (const auto &[tabela, mes] :
         {std::pair{"QRHF_EMP_TFOLHACOMPINT", "BDREFFN"}, std::pair{"QRHF_EMP_TFOLTOMCOMPINT", "BDREFTOMADOR"}})
        ConexaoAtual()->Execute(std::string("update ") + tabela +
                                    " set BDCODTIPOFC = ?, BDDATAGRRFFC = ?, BDCODACCONV = ?, BDDATAPAGFC = ? where "
                                    "BDCODEMP = ? and BDCODCOL = ? and " +
                                    mes + " = ? and BDREFFC = ? and BDCODCONTTI = ?",
                                p);
}

// --- queries -------------------------------------------------------------------------------------------

bool TQRHF_EMP_TFOLHACOMPINTMGR::SearchCalculo(int e, int c, int conv, int prRef) {
    // prRef is compared with BDREFFC, the payment date, and not with the month. The order here
    // must follow both the column list given to SearchKey and the placeholders of the statement
    // below.
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(conv), Variant(prRef)};
    // The rows already open are tried first, which saves a query when the caller checks several
    // convocations in turn. A manager with no fields has nothing open to search. On a miss the
    // query below replaces the open rows.
    if (FieldCount() > 0 && SearchKey("BDCODEMP;BDCODCOL;BDCODCONTTI;BDREFFC", chave))
        return true;
    CommandText("select * from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and "
                "BDREFFC = ?",
                chave);
    return !IsEmpty();
}

// The result can be true with nothing open: the manager holds only the rows of
// QRHF_EMP_TFOLHACOMPINT, and when there are none the shares per taker are merely tested for
// existence. A caller that goes on to read fields must check for rows itself.
bool TQRHF_EMP_TFOLHACOMPINTMGR::TemFolha_CalculoIndividual(int e, int c, int conv, int prRefFN, int prDataFC) {
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(prRefFN), Variant(prDataFC), Variant(conv)};
    CommandText("select * from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and "
                "BDREFFC = ? and BDCODCONTTI = ?",
                chave);
    if (!IsEmpty())
        return true;
    return !ConexaoAtual()
                ->Query("select first 1 BDCODEMP from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and BDCODCOL = ? and "
                        "BDREFTOMADOR = ? and BDREFFC = ? and BDCODCONTTI = ?",
                        chave)
                .rows.empty();
}

// Here -1 stands for any convocation, and 0 is searched for as a code, unlike the methods of this
// class where a conv of 0 drops the filter.
bool TQRHF_EMP_TFOLHACOMPINTMGR::Search_FichaFGTS(int e, int c, int prRef, int conv) {
    std::vector<Variant> p{Variant(e), Variant(c), Variant(prRef)};
    std::string sql = "select first 1 BDCODEMP from VW_FGTS_FOL_COMPLEMENTAR_INT where (BDCODEMP = ?) and "
                      "(BDCODCOL = ?) and (BDREF = ?)";
    if (conv != -1) {
        sql += " and (BDCODCONTTI = ?)";
        p.push_back(Variant(conv));
    }
    return !ConexaoAtual()->Query(sql, p).rows.empty();
}

void TQRHF_EMP_TFOLHACOMPINTMGR::Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef, int prRefFC,
                                             int prDataInt) {
    // The conditions are checked to name only codes before the procedure puts them into its statement.
    const std::string emp = Cond(prEmp, "BDCODEMP", "COLCON"), col = Cond(prCol, "BDCODCOL", "COLCON");
    // A filter that was not given goes as null instead of an empty text or 0. prRefFC depends on
    // prRef: when prRef is 0, both are sent as null. The texts in emp and col use the alias
    // COLCON, which must exist in the statement the procedure builds.
    std::vector<Variant> p{emp.empty() ? Variant() : Variant(emp), col.empty() ? Variant() : Variant(col),
                           prRef != 0 ? Variant(prRef) : Variant(),
                           prRef != 0 && prRefFC != 0 ? Variant(prRefFC) : Variant()};
    std::string sql = "select * from QRHF_SP_TFOLHACOMPINT(?, ?, ?, null, ?, null, 5)";
    // This filters the rows the procedure returns. Its placeholder comes after the four arguments
    // in the text, so its value must be added last.
    if (prDataInt > 0) {
        sql += " where BDREFFC = ?";
        p.push_back(Variant(prDataInt));
    }
    CommandText(sql, p);
}

// Returns the lines found by four statements, or an empty text when there is no such payroll:
// plain and per taker, each searched once by month and once by the month of the notice projection.
std::string TQRHF_EMP_TFOLHACOMPINTMGR::TemFolhaComplementar(const std::string &prEmp, const std::string &prCol,
                                                             int prRef) {
    // The month column is a parameter because the two tables name it differently. A prRef of 0
    // drops the month condition and accepts any month.
    const auto onde = [&](const char *mes) {
        return Where({Cond(prEmp, "BDCODEMP", "X"), Cond(prCol, "BDCODCOL", "X"),
                      prRef != 0 ? std::string("X.") + mes + " = " + S(prRef) : std::string()});
    };
    // The projection statements do not use prRef. The join ties the payroll's own month to the
    // termination's BDREFPROJECAOAVISO, so they find such payrolls in any month.
    const std::string projecao = Where({Cond(prEmp, "BDCODEMP", "X"), Cond(prCol, "BDCODCOL", "X")});
    // The text stops right after "X." on purpose: each statement adds its own month column and the
    // closing parenthesis.
    const std::string aviso = " join QRH_EMP_TRESCISAO R on (R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL and "
                              "R.BDREFPROJECAOAVISO = X.";
    // A payroll of month prRef that is also the projection month comes out twice, once under each
    // label, since ListaFolhas only drops identical lines.
    return ListaFolhas(
        {{"select X.BDCODCONTTI, X.BDDATAPAGFC, X.BDREFFN from QRHF_EMP_TFOLHACOMPINT X" + onde("BDREFFN"),
          " - ^Competência: "},
         {"select X.BDCODCONTTI, X.BDDATAPAGFC, X.BDREFFN from QRHF_EMP_TFOLHACOMPINT X" + aviso + "BDREFFN)" +
              projecao,
          " - ^Projeção do aviso: "},
         {"select X.BDCODCONTTI, X.BDDATAPAGFC, X.BDREFTOMADOR from QRHF_EMP_TFOLTOMCOMPINT X" + onde("BDREFTOMADOR"),
          " - ^Competência: "},
         {"select X.BDCODCONTTI, X.BDDATAPAGFC, X.BDREFTOMADOR from QRHF_EMP_TFOLTOMCOMPINT X" + aviso +
              "BDREFTOMADOR)" + projecao,
          " - ^Projeção do aviso: "}});
}

std::string TQRHF_EMP_TFOLHACOMPINTMGR::TemFolhaComplementar_Comp(const std::string &prEmp, const std::string &prCol,
                                                                  int prRefComp, const std::string &prDataDagComp,
                                                                  int conv) {
    // Converted before any statement is built, so an invalid text throws without running a query.
    const Variant data = DataTexto(prDataDagComp, "a data de pagamento");
    const auto onde = [&](const char *mes) {
        std::string competencia;
        // The date only narrows a given month: with prRefComp 0 it is ignored. It keeps payrolls
        // paid strictly after it, which also leaves out those with a null BDDATAPAGFC. The test
        // must agree with the one that fills p below, or the placeholder and the parameter no
        // longer match.
        if (prRefComp != 0)
            competencia = std::string(mes) + " = " + S(prRefComp) + (data.IsNull() ? "" : " and BDDATAPAGFC > ?");
        return Where({Cond(prEmp, "BDCODEMP"), Cond(prCol, "BDCODCOL"), competencia,
                      conv != 0 ? "BDCODCONTTI = " + S(conv) : std::string()});
    };
    // The date, when it is asked, is each statement's only parameter.
    const std::vector<Variant> p =
        prRefComp != 0 && !data.IsNull() ? std::vector<Variant>{data} : std::vector<Variant>{};
    return ListaFolhas(
        {{"select BDCODCONTTI, BDDATAPAGFC, BDREFFN from QRHF_EMP_TFOLHACOMPINT" + onde("BDREFFN"),
          " - ^Competência: "},
         {"select BDCODCONTTI, BDDATAPAGFC, BDREFTOMADOR from QRHF_EMP_TFOLTOMCOMPINT" + onde("BDREFTOMADOR"),
          " - ^Competência: "}},
        p);
}

void TQRHF_EMP_TFOLHACOMPINTMGR::Selct_Calculo_Geral(const std::string &prEmp, const std::string &prCol, int prRefFNIni,
                                                     int prRefFNFim) {
    // Each condition starts with " and " because the text is always added after an existing where
    // condition. The parentheses keep a condition made of several terms together. The alias is
    // empty for the plain half of the union and X for the half joined to the terminations.
    const auto filtro = [&](const std::string &a) {
        std::string f;
        for (const std::string &c : {Cond(prEmp, "BDCODEMP", a), Cond(prCol, "BDCODCOL", a)})
            if (!c.empty())
                f += " and (" + c + ")";
        return f;
    };
    // The month's payrolls, and those of earlier months whose notice projection falls in the range.
    const auto mes = [&](const std::string &tabela, const std::string &m) {
        // With the range 202403 to 202404, a payroll of 202402 whose termination has
        // BDREFPROJECAOAVISO 202403 is returned as month 202403, not 202402. The first select
        // names the column BDREFFN for the whole union, whichever table is read.
        return "select BDCODEMP, BDCODCOL, " + m + " BDREFFN from " + tabela + " where " + m + " >= " + S(prRefFNIni) +
               " and " + m + " <= " + S(prRefFNFim) + filtro("") +
               " union all select X.BDCODEMP, X.BDCODCOL, R.BDREFPROJECAOAVISO from " + tabela +
               " X join QRH_EMP_TRESCISAO R on (R.BDCODEMP = X.BDCODEMP and R.BDCODCOL = X.BDCODCOL) where X." + m +
               " < " + S(prRefFNIni) + " and R.BDREFPROJECAOAVISO >= " + S(prRefFNIni) +
               " and R.BDREFPROJECAOAVISO <= " + S(prRefFNFim) + filtro("X");
    };
    // The union repeats a month for each employee and table; the distinct reduces this to one row
    // per month and company, in month order.
    CommandText("select distinct BDREFFN, BDCODEMP from (" + mes("QRHF_EMP_TFOLHAINT", "BDREFFN") + " union all " +
                mes("QRHF_EMP_TFOLHATOMINT", "BDREFTOMADOR") + ") order by BDREFFN");
}

void TQRHF_EMP_TFOLHACOMPINTMGR::SelectMaxMinRef(const std::string &prEmp, const std::string &prCol, int prRef) {
    // Each filter ends in " and " because the exists condition always follows it, so the where
    // clause is complete even when both filters are empty.
    std::string c;
    for (const std::string &x : {Cond(prEmp, "BDCODEMP", "X"), Cond(prCol, "BDCODCOL", "X")})
        if (!x.empty())
            c += x + " and ";
    // Counts only months in which the same employee also has a QRH_EMP_TFOLHACOMP payroll with
    // BDREFFC equal to prRef. The month column changes with the table read, as in the other
    // unions.
    const auto existe = [&](const char *mes) {
        return c + "exists (select Y.BDCODEMP from QRH_EMP_TFOLHACOMP Y where Y.BDREFFC = " + S(prRef) +
               " and Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDREFFN = X." + mes + ")";
    };
    // An aggregate without group by returns one row even when nothing matches, so the caller must
    // look for null in BDREFFNMAX and BDREFFNMIN and not for an empty result.
    CommandText("select max(BDREFFN) BDREFFNMAX, min(BDREFFN) BDREFFNMIN from (select X.BDREFFN from "
                "QRHF_EMP_TVERBAINT X where " +
                existe("BDREFFN") + " union all select X.BDREFTOMADOR from QRHF_EMP_TVERBATOMINT X where " +
                existe("BDREFTOMADOR") + ")");
}

void TQRHF_EMP_TFOLHACOMPINTMGR::Select_CalcSomenteRateio(int e, int c, int conv, int prRef) {
    // Here prRef is the month, compared with BDREFTOMADOR in one half and BDREFFN in the other.
    // Placeholders are positional, so the four values are sent twice, once per half of the union.
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(prRef), Variant(conv)};
    // Adds up the entries of each code over the taker orders. Two orders of 600 and 400, both with
    // BDSALBASEFC 1000, give one row with BDVALVFC 1000 and BDSALBASEFC 1000: the base is repeated
    // in each order, so it takes max and not sum. For the flags, max makes one 'TRUE' win, since
    // it sorts after 'FALSE'. Different payment dates, types or GRRF dates stay in separate rows.
    CommandText(
        "select BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFTOMADOR, BDREFFC, BDCODVER, BDCODTIPOFC, BDDATAGRRFFC, "
        "sum(coalesce(BDREFVFC, 0)) BDREFVFC, sum(coalesce(BDREFAUXVFC, 0)) BDREFAUXVFC, sum(coalesce(BDVALVFC, 0)) "
        "BDVALVFC, max(coalesce(BDIGNREFVFC, 'FALSE')) BDIGNREFVFC, max(coalesce(BDIGNVALVFC, 'FALSE')) BDIGNVALVFC, "
        "max(coalesce(BDVALIFC, 'FALSE')) BDVALIFC, max(coalesce(BDSALBASEFC, 0)) BDSALBASEFC from (select "
        "FN.BDCODEMP, FN.BDCODCOL, FN.BDCODCONTTI, FN.BDREFTOMADOR, FN.BDREFFC, FN.BDCODVER, FN.BDREFVFC, "
        "FN.BDREFAUXVFC, FN.BDVALVFC, FN.BDIGNREFVFC, FN.BDIGNVALVFC, FN.BDVALIFC, FNB.BDSALBASEFC, FNB.BDCODTIPOFC, "
        "FNB.BDDATAGRRFFC from QRHF_EMP_TVERBAFCTOMINT FN join QRHF_EMP_TFOLTOMCOMPINT FNB on (FNB.BDCODEMP = "
        "FN.BDCODEMP and FNB.BDCODCOL = FN.BDCODCOL and FNB.BDREFTOMADOR = FN.BDREFTOMADOR and FNB.BDREFFC = "
        "FN.BDREFFC and FNB.BDORDEM = FN.BDORDEM and FNB.BDCODCONTTI = FN.BDCODCONTTI) where FN.BDCODEMP = ? and "
        "FN.BDCODCOL = ? and FN.BDREFTOMADOR = ? and FN.BDCODCONTTI = ? union all select FN.BDCODEMP, FN.BDCODCOL, "
        "FN.BDCODCONTTI, FN.BDREFFN, FN.BDREFFC, FN.BDCODVER, FN.BDREFVFC, FN.BDREFAUXVFC, FN.BDVALVFC, "
        "FN.BDIGNREFVFC, FN.BDIGNVALVFC, FN.BDVALIFC, FNB.BDSALBASEFC, FNB.BDCODTIPOFC, FNB.BDDATAGRRFFC from "
        "QRHF_EMP_TVERBAFCINT FN join QRHF_EMP_TFOLHACOMPINT FNB on (FNB.BDCODEMP = FN.BDCODEMP and FNB.BDCODCOL = "
        "FN.BDCODCOL and FNB.BDREFFN = FN.BDREFFN and FNB.BDREFFC = FN.BDREFFC and FNB.BDCODCONTTI = "
        "FN.BDCODCONTTI) where FN.BDCODEMP = ? and FN.BDCODCOL = ? and FN.BDREFFN = ? and FN.BDCODCONTTI = ?) "
        "group by BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFTOMADOR, BDREFFC, BDCODVER, BDCODTIPOFC, BDDATAGRRFFC "
        "order by BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDCODCONTTI, BDCODVER",
        {chave[0], chave[1], chave[2], chave[3], chave[0], chave[1], chave[2], chave[3]});
}

// --- the child managers' queries ------------------------------------------------------------------------

void TQRHF_EMP_TVERBAFCINTMGR::Select_CalculoIndividual(int e, int c, int conv, int prRefFN, int prDataFC) {
    std::vector<Variant> p;
    // Returns the condition and stores its value in p as a side effect; a value of 0 does neither,
    // so that filter is left out.
    const auto condicao = [&p](const char *texto, int valor) {
        if (valor == 0)
            return std::string();
        p.push_back(Variant(valor));
        return std::string(texto) + " = ?";
    };
    // Elements of a braced list are evaluated from left to right, so the values enter p in the
    // same order as their placeholders appear in the text.
    const std::string onde =
        Where({condicao("X.BDCODEMP", e), condicao("X.BDCODCOL", c), condicao("X.BDREFFN", prRefFN),
               condicao("X.BDREFFC", prDataFC), condicao("X.BDCODCONTTI", conv)});
    SetCompentencia(prRefFN);
    // The join with the bases is an inner one: an entry whose payroll has no row there is not
    // returned. The company and agreement joins are outer, so an entry without an agreement still
    // comes, with BDDTACCONV null.
    CommandText(
        "select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDCODVER, X.BDREFVFN_MAX BDREFV_MAX, X.BDREFVFN_SUM BDREFV_SUM, "
        "X.BDREFAUXVFN_MAX BDREFAUXV_MAX, X.BDREFAUXVFN_SUM BDREFAUXV_SUM, X.BDVALVFN BDVALV, X.BDVALIFN BDVALVI, "
        "X.BDIGNREFAVFN BDIGNREFAV, X.BDIGNREFVFN BDIGNREFV, X.BDIGNVALVFN BDIGNVALV, X.BDORVERBAFC BDORVERBA, "
        "X.BDALTINT, EMPR.BDREFHOREMP, FOL.BDDATABAIXA, FOL.BDBFGTS, FOL.BDFGTS, FOL.BDFGTSCS, FOL.BDBFGTS13, "
        "FOL.BDFGTS13, FOL.BDFGTS13CS, FOL.BDMAIORREM, FOL.BDBINSS, FOL.BDALIQINSS, FOL.BDINSS, FOL.BDBIRRF, "
        "FOL.BDALIQIRRF, FOL.BDIRRF, FOL.BDBINSS13, FOL.BDALIQINSS13, FOL.BDINSS13, FOL.BDBIRRF13, FOL.BDALIQIRRF13, "
        "FOL.BDIRRF13, FOL.BDBSALFAM, FOL.BDSALFAM, FOL.BDBRAIS, FOL.BDSALBASE, FOL.BDDEP, FOL.BDBINSSFEFOL, "
        "FOL.BDINSSFEFOL, FOL.BDALIQINSSFEFOL, FOL.BDCREDITO, FOL.BDDEBITO, FOL.BDBFGTSFEFOL, FOL.BDCODTIPOFC, "
        "FOL.BDFGTSFEFOL, FOL.BDBIRRFFE, FOL.BDIRRFFE, X.BDCOMPESP, X.BDFORMREFAUX, X.BDFORMREF, X.BDFORMVAL, "
        "FOL.BDDATAGRRFFC, FOL.BDCODACCONV, ADC.BDDTACCONV, FOL.BDBASEIRBRUTARED, FOL.BDBASEIR13BRUTARED, "
        "FOL.BDVALORIRBRUTARED, FOL.BDVALORIR13BRUTARED, FOL.BDVALORRED, FOL.BDVALOR13RED "
        "from VWRH_UNION_FCI_FCTI_MES X "
        "join VWRH_UNION_FCI_FCTI_MESFN_BASES FOL on (X.BDCODEMP = FOL.BDCODEMP and X.BDCODCOL = FOL.BDCODCOL and "
        "X.BDREFFN = FOL.BDREFFN and X.BDREFFC = FOL.BDREFFC and X.BDCODCONTTI = FOL.BDCODCONTTI) "
        "left outer join VW_QRHF_BASE_TEMPCALC EMPR on (X.BDCODEMP = EMPR.BDCODEMP) "
        "left outer join QRH_EMP_TACCONV ADC on (FOL.BDCODEMP = ADC.BDCODEMP and FOL.BDCODACCONV = ADC.BDCODACCONV)" +
            onde + " order by X.BDCODCOL, X.BDREFFN, X.BDCODCONTTI, X.BDREFFC, X.BDCODVER",
        p);
}

void TQRHF_EMP_TVERBAFCINTMGR::Select_CalculoIndividual_Comp(int e, int c, int conv, int prRefComp,
                                                             const std::string &prDataPagto, int prRefCalc) {
    // The shares per taker keep fewer totals than the employee's payroll: the others count 0 there.
    static const std::set<std::string> kDoTomador{"BDBFGTSFC",   "BDFGTSFC",    "BDBFGTS13FC",
                                                  "BDFGTS13FC",  "BDBINSSFC",   "BDBIRRFFC",
                                                  "BDBINSS13FC", "BDBIRRF13FC", "BDBINSSFEFOLFC"};
    // Both select lists are built in the same loop so that the two halves of the union have the
    // same columns in the same order; a total added to the list below enters both.
    std::string soma, somaTomador;
    for (const auto &[saida, coluna] : std::initializer_list<std::pair<const char *, const char *>>{
             {"BDBFGTS", "BDBFGTSFC"},         {"BDFGTS", "BDFGTSFC"},        {"BDFGTSCS", "BDFGTSCSFC"},
             {"BDBFGTS13", "BDBFGTS13FC"},     {"BDFGTS13", "BDFGTS13FC"},    {"BDFGTS13CS", "BDFGTS13CSFC"},
             {"BDBINSS", "BDBINSSFC"},         {"BDINSS", "BDINSSFC"},        {"BDBIRRF", "BDBIRRFFC"},
             {"BDIRRF", "BDIRRFFC"},           {"BDBINSS13", "BDBINSS13FC"},  {"BDINSS13", "BDINSS13FC"},
             {"BDBIRRF13", "BDBIRRF13FC"},     {"BDIRRF13", "BDIRRF13FC"},    {"BDBSALFAM", "BDBSALFAMFC"},
             {"BDSALFAM", "BDSALFAMFC"},       {"BDBRAIS", "BDBRAISFC"},      {"BDBINSSFEFOL", "BDBINSSFEFOLFC"},
             {"BDINSSFEFOL", "BDINSSFEFOLFC"}, {"BDCREDITO", "BDCREDITOFC"},  {"BDDEBITO", "BDDEBITOFC"},
             {"BDBFGTSFEFOL", "BDBFGTSFEFC"},  {"BDFGTSFEFOL", "BDFGTSFEFC"}, {"BDBIRRFFE", "BDBIRRFFEFC"},
             {"BDIRRFFE", "BDIRRFFEFC"}}) {
        // The names are given only here because a union takes them from its first select.
        soma += std::string(", SUM(COALESCE(") + coluna + ", 0)) " + saida;
        // BDBINSSFC is in the set and is summed from the shares; BDINSSFC is not, so a typed zero
        // holds its place and keeps the columns aligned.
        somaTomador += kDoTomador.count(coluna) ? std::string(", SUM(COALESCE(X.") + coluna + ", 0))"
                                                : std::string(", CAST(0 AS NUMERIC(18,4))");
    }
    std::vector<Variant> p;
    const Variant data = DataTexto(prDataPagto, "a data de pagamento");
    // Each call adds its values to the shared p, so the calls must follow the order of the two
    // halves in the final statement: plain first, then per taker.
    const auto condicoes = [&](const std::string &x, const char *mes) {
        const auto condicao = [&p](const std::string &texto, int valor) {
            if (valor == 0)
                return std::string();
            p.push_back(Variant(valor));
            return texto + " ?";
        };
        // With prRefCalc 202404 and prRefComp 202403, the rows are those calculated in 202404 for
        // competences up to 202403. With prRefCalc 0 the month is free and the competence must be
        // exactly 202403. A value of 0 removes its condition here too.
        std::vector<std::string> conds{condicao(x + "BDCODEMP =", e), condicao(x + "BDCODCOL =", c),
                                       condicao(x + "BDCODCONTTI =", conv), condicao(x + mes + " =", prRefCalc),
                                       condicao(x + (prRefCalc != 0 ? "BDREFCOMP <=" : "BDREFCOMP ="), prRefComp)};
        // Added after the others in both the text and p, to keep the two in step. Only payrolls
        // paid strictly before the date remain; a null BDDATAPAGFC does not pass.
        if (!data.IsNull()) {
            conds.push_back(x + "BDDATAPAGFC < ?");
            p.push_back(data);
        }
        return Where(conds);
    };
    // The plain payroll has no cost centre, so typed nulls fill the two columns that the half per
    // taker supplies. They sit inside MAX because they are not in the group by.
    const std::string plano = "select BDCODEMP, BDCODCOL, BDREFCOMP, BDCODCONTTI, MAX(CAST(null as INTEGER)) "
                              "BDCODCENTRO, MAX(CAST(null as INTEGER)) BDCODTPCC" +
                              soma + " from QRHF_EMP_TFOLHACOMPINT" + condicoes("", "BDREFFN") +
                              " group by BDCODEMP, BDCODCOL, BDREFCOMP, BDCODCONTTI";
    // The share's cost centre by its order; one row per order, however many entries it had.
    const std::string tomador =
        "select X.BDCODEMP, X.BDCODCOL, X.BDREFCOMP, X.BDCODCONTTI, MAX(Y.BDCODCENTRO), MAX(Y.BDCODTPCC)" +
        somaTomador +
        " from QRHF_EMP_TFOLTOMCOMPINT X join (select BDCODEMP, BDCODCOL, BDORDEM, MAX(BDCODCENTRO) BDCODCENTRO, "
        "MAX(BDCODTPCC) BDCODTPCC from QRHF_EMP_TPREPFN group by BDCODEMP, BDCODCOL, BDORDEM) Y on (X.BDCODEMP = "
        "Y.BDCODEMP and X.BDCODCOL = Y.BDCODCOL and X.BDORDEM = Y.BDORDEM)" +
        condicoes("X.", "BDREFTOMADOR") + " group by X.BDCODEMP, X.BDCODCOL, X.BDREFCOMP, X.BDCODCONTTI";
    SetCompentencia(prRefComp);
    // UNION ALL does not merge the halves: an employee with both a plain payroll and shares per
    // taker for the same competence and convocation gets two rows, which the reader has to add up.
    CommandText(plano + " UNION ALL " + tomador, p);
}

void TQRHF_EMP_TFCINTPENSAO_DEPMGR::Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol,
                                                               int prCompetencia, TDateTime prDataPagamento) {
    // Builds one half of the union. The alias must be the one used in its sql, since the company
    // and employee conditions are qualified with it.
    const auto ramo = [&](const char *sql, const char *alias, const std::string &prCondicao) {
        return sql + Where({Cond(prEmp, "BDCODEMP", alias), Cond(prCol, "BDCODCOL", alias), prCondicao});
    };
    // For competence 202403 and payment on 5 April 2024, the second half asks for bdreffc <
    // 20240405: complementary payrolls paid earlier count, and one paid on that same day does not.
    // The first half takes the whole month without a date limit.
    CommandText(ramo("select fn.bdcodbenef, fn.bdcodemp, fn.bdcodcol, fn.bdvalpend, fn.bdcodver, fn.bdcodcontti "
                     "from QRHF_EMP_TINTPENSAO_DEP fn",
                     "fn", "fn.bdreffn = " + S(prCompetencia)) +
                " union all " +
                ramo("select fnc.bdcodbenef, fnc.bdcodemp, fnc.bdcodcol, fnc.bdvalpend, fnc.bdcodver, "
                     "fnc.bdcodcontti from QRHF_EMP_TFCINTPENSAO_DEP fnc",
                     "fnc",
                     "fnc.bdreffn = " + S(prCompetencia) + " and fnc.bdreffc < " + S(AnoMesDia(prDataPagamento))));
}

} // namespace folha
