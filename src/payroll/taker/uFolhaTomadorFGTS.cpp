// FGTS corrections of the shares of a split payroll, asked by the FGTS individualisation of SEFIP:
// the difference between the corrected value of the month and what the shares store goes to the first
// share of the taker, and that share's FGTS posting follows.
#include "payroll/taker/uFolhaTomadorDBMGR.h"

#include "platform/Referencia.h"

namespace folha {

namespace {

// One share as read from the query: the order of its taker row, which later addresses the row to
// update, and the amount in whichever FGTS column the caller asked for.
struct TParcelaFGTS {
    int Ordem = 0;
    Currency Valor;
};

//! The shares of the employee's month whose taker row has the cost centre (0: none), in the order of
//! the allocation procedure, with the column's stored amount.
std::vector<TParcelaFGTS> ParcelasDoMes(TFolhaTomadorMGR &prMgr, const char *prColuna, int e, int c, int prCodCC,
                                        int r, bool prComCondicoes) {
    // The conditions are the procedure's own predicates on its employee alias, built from codes.
    const std::string condEmp = prComCondicoes ? "colcon.BDCODEMP = " + std::to_string(e) : "";
    // These texts only narrow the work inside the procedure. When they are passed as null, the
    // outer where clause still limits the rows to the one employee.
    const std::string condCol = prComCondicoes ? "colcon.BDCODCOL = " + std::to_string(c) : "";
    // The join keeps only taker rows that also have a stored share in the month, so a taker row
    // without a header never becomes the target of a correction.
    std::string sql = std::string("select X.BDCODEMP, X.BDCODCOL, X.BDORDEM, X.BDCODCENTRO, X.BDCODTPCC, "
                                  "Y.BDREFTOMADOR, Y.") +
                      prColuna +
                      " from QRHF_SP_TPREPFN_REF(?, ?, ?, ?, ?) X, QRHF_EMP_TFOLHATOMADOR Y "
                      "where Y.BDCODEMP = X.BDCODEMP and Y.BDCODCOL = X.BDCODCOL and Y.BDORDEM = X.BDORDEM and "
                      "Y.BDREFTOMADOR = ? and X.BDCODEMP = ? and X.BDCODCOL = ? and ";
    // The values follow the question marks by position: five for the procedure, then reference,
    // company and employee. The cost centre, when there is one, has to be appended last.
    std::vector<Variant> params{Variant(r),
                                prComCondicoes ? Variant(condEmp) : Variant(),
                                prComCondicoes ? Variant(condCol) : Variant(),
                                Variant(PrimeiroDiaMes(r)),
                                Variant(UltimoDiaMes(r)),
                                Variant(r),
                                Variant(e),
                                Variant(c)};
    // Code 0 stands for a null column, and an equality test never matches null in SQL, hence the
    // separate predicate without a parameter.
    if (prCodCC == 0)
        sql += "X.BDCODTPCC is null";
    else {
        sql += "X.BDCODTPCC = ?";
        params.push_back(Variant(prCodCC));
    }
    // This replaces whatever the manager had open. The rows are copied into the vector, so the
    // caller may reuse the manager afterwards.
    prMgr.CommandText(sql, params);
    std::vector<TParcelaFGTS> parcelas;
    for (prMgr.First(); !prMgr.Eof(); prMgr.Next())
        parcelas.push_back({prMgr.FN("BDORDEM").AsInteger(), prMgr.FN(prColuna).AsCurrency()});
    return parcelas;
}

void CorrecaoFGTSTomador(TListaScript &prScript, const char *prColuna, std::initializer_list<const char *> prFormulas,
                         bool prComCondicoes, int e, int c, int prCodCC, int r, double n, Currency a,
                         TDAOFactory &prVinculos) {
    // Converted before the comparison, so that a difference below the precision of Currency queues
    // nothing.
    const Currency valor = Currency::FromDouble(n);
    if (valor == a)
        return;
    std::unique_ptr<TFolhaTomadorMGR> mgr(TFolhaTomadorMGR::CreateMgr_Ind(nullptr));
    const std::vector<TParcelaFGTS> parcelas = ParcelasDoMes(*mgr, prColuna, e, c, prCodCC, r, prComCondicoes);
    // Without a matching share nothing is queued, neither for the header nor for the posting.
    if (parcelas.empty())
        return;
    Currency armazenado;
    for (const TParcelaFGTS &p : parcelas)
        armazenado += p.Valor;
    // The whole difference goes to the first share.
    const TParcelaFGTS &primeira = parcelas.front();
    // The difference is taken against the stored sum, not against the previous value a. With
    // shares of 60.00 and 30.00 and a corrected total of 100.00, the first becomes 60.00 + (100.00
    // - 90.00) = 70.00 and the second stays. A total of 20.00 would give 60.00 - 70.00 = -10.00,
    // so the result can be negative.
    const Currency novo = primeira.Valor + (valor - armazenado);
    prScript.Add(std::string("Update QRHF_EMP_TFOLHATOMADOR set ") + prColuna +
                     " = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? and BDORDEM = ?",
                 {Variant(novo), Variant(e), Variant(c), Variant(r), Variant(primeira.Ordem)});
    // The formulas are tried in the order given and the first one with a link row ends the search.
    // If none has one, only the header update remains queued.
    for (const char *formula : prFormulas) {
        if (!prVinculos.SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDORDEM;BDFORMULA",
                                  {Variant(e), Variant(c), Variant(r), Variant(primeira.Ordem),
                                   Variant(std::string(formula))}))
            continue;
        // True only when the month's total crosses from one sign to the other: 10.00 to -5.00
        // swaps, while a change from or to zero does not.
        const bool troca = (n < 0 && a > Currency()) || (n > 0 && a < Currency());
        // Read from the row on which the successful SearchKey left the link set.
        const int chave = prVinculos.FN("bdchave").AsInteger();
        // The new amount goes with its sign, whereas the cost-centre split below stores it
        // unsigned: -10.00 is written there as 10.00.
        TFolhaNormalMGR::CorrigeLancamentoFGTS(prScript, e, chave, valor.IsZero() ? Currency() : novo, troca,
                                               "TOL_QRHF_EMP_TFGTS_FT");
        // The share's cost-centre split of the entry carries the same amount.
        if (!valor.IsZero())
            prScript.Add("update QSUC_EMPRESAS_TLCC lan set lan.bdvalor = ? where lan.bdcodemp = ? and lan.bdchave = ?",
                         {Variant(novo < Currency() ? -novo : novo), Variant(e), Variant(chave)});
        return;
    }
}

void AtualizaDireto(TFolhaTomadorMGR &prMgr, const char *prColuna, int e, int c, int prCodCC, int r, double n) {
    // The list is complete before the same manager is reused for the update below.
    const std::vector<TParcelaFGTS> parcelas = ParcelasDoMes(prMgr, prColuna, e, c, prCodCC, r, false);
    if (parcelas.empty())
        return;
    // Runs immediately instead of joining a script, and without comparing old and new values. Only
    // the first share is written; the amounts of the others stay as they are.
    prMgr.CommandText(std::string("Update QRHF_EMP_TFOLHATOMADOR set ") + prColuna +
                          " = ? where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? and BDORDEM = ?",
                      {Variant(Currency::FromDouble(n)), Variant(e), Variant(c), Variant(r),
                       Variant(parcelas.front().Ordem)},
                      TExecuteAs::eaExecute);
}

} // namespace

void TFolhaTomadorMGR::UpdateFGTS_Script(TListaScript &prScript, int e, int c, int cc, int r, double n, Currency a,
                                         TDAOFactory &prVinculos) {
    // The order of the formulas decides which posting is corrected when the share has links for
    // more than one.
    CorrecaoFGTSTomador(prScript, "BDFGTSFT", {"FGTSFNSEFIP", "FGTSFNGRRF", "FGTSFNRESCSEFIP"}, true, e, c, cc, r, n, a,
                        prVinculos);
}

void TFolhaTomadorMGR::UpdateFGTSFE_Script(TListaScript &prScript, int e, int c, int cc, int r, double n, Currency a,
                                           TDAOFactory &prVinculos) {
    CorrecaoFGTSTomador(prScript, "BDFGTSFEFT", {"FGTSFESEFIP", "FGTSFERGRRF", "FGTSFERESCSEFIP"}, true, e, c, cc, r, n,
                        a, prVinculos);
}

void TFolhaTomadorMGR::UpdateFGTS13_Script(TListaScript &prScript, int e, int c, int cc, int r, double n, Currency a,
                                           TDAOFactory &prVinculos) {
    CorrecaoFGTSTomador(prScript, "BDFGTS13FT", {"FGTS13RESCSEFIP", "FGTS13RESCGRRF"}, false, e, c, cc, r, n, a,
                        prVinculos);
}

void TFolhaTomadorMGR::UpdateFGTS(int e, int c, int cc, int r, double n) {
    // A separate manager runs the query, so the rows open in this object are left alone.
    std::unique_ptr<TFolhaTomadorMGR> mgr(CreateMgr_Ind(nullptr));
    AtualizaDireto(*mgr, "BDFGTSFT", e, c, cc, r, n);
}

void TFolhaTomadorMGR::UpdateFGTS13(int e, int c, int cc, int r, double n) {
    std::unique_ptr<TFolhaTomadorMGR> mgr(CreateMgr_Ind(nullptr));
    AtualizaDireto(*mgr, "BDFGTS13FT", e, c, cc, r, n);
}

} // namespace folha
