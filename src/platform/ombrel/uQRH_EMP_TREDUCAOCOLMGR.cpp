/*
 * Reads an employee's salary reduction and suspension agreements and prorates a pay figure by the
 * days they cover. GetReducaoProporcionalizada loads its rows through Select_Reducao_Mes, which
 * reuses them while company, employee and month stay the same. The two Estabilidade selections
 * fill the same set with other rows, so they reset the remembered key.
 */
#include "platform/ombrel/uQRH_EMP_TREDUCAOCOLMGR.h"

#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <string>

namespace folha {

namespace {

const char *const ColunasReducao = "select BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, BDPERCREDSAL, "
                                   "BDDIAREDSAL, BDMESREDSAL, BDSEMREDSAL, BDSALBASEREDUZIDO, BDSUSPENSAO, "
                                   "BDDIASREDSUSP, BDDIASACORDOINI from QRH_EMP_TREDUCAOCOL ";

// The employee and the dates are bound, so that one prepared statement serves every employee of a run.
const char *const DoColaborador = "where BDCODEMP = ? and BDCODCOL = ?";

} // namespace

// The pairs that have agreements are read once, at the first call, and later calls answer from
// memory without a query per employee.
bool TQRH_EMP_TREDUCAOCOLMGR::SemAcordos(int prCodEmp, int prCodCol) {
    if (!FComAcordos) {
        FComAcordos.emplace();
        for (const auto &r : ConexaoAtual()->Query("select distinct BDCODEMP, BDCODCOL from QRH_EMP_TREDUCAOCOL").rows)
            FComAcordos->emplace(r[0].AsInteger(), r[1].AsInteger());
    }
    return FComAcordos->count({prCodEmp, prCodCol}) == 0;
}

void TQRH_EMP_TREDUCAOCOLMGR::Select_Reducao_Mes(int prCodEmp, int prCodCol, int prRef) {
    const std::array<int, 3> chave{prCodEmp, prCodCol, prRef};
    if (chave == FChaveMes) { // the month's agreements are already read
        First();
        return;
    }
    FChaveMes = chave;
    // The shortcut needs a set that already has its columns. Until a query has brought them, the
    // select below runs even for an employee without agreements.
    if (FieldCount() > 0 && SemAcordos(prCodEmp, prCodCol)) {
        EsvaziaLinhas();
        return;
    }
    // Takes every agreement that touches the month: started by its last day and not ended before
    // its first. A null end date counts as still running.
    CommandText(std::string(ColunasReducao) + DoColaborador +
                    " and BDDATAINIREDSAL <= ? and (BDDATAFIMREDSAL is null or BDDATAFIMREDSAL >= ?)"
                    " order by BDDATAINIREDSAL",
                {Variant(prCodEmp), Variant(prCodCol), Variant(UltimoDiaMes(prRef)), Variant(PrimeiroDiaMes(prRef))});
}

void TQRH_EMP_TREDUCAOCOLMGR::Select_Reducao_Estabilidade(int prCodEmp, int prCodCol, TDateTime prLimite) {
    // This key matches no real employee, so the next Select_Reducao_Mes queries again instead of
    // reusing these rows.
    FChaveMes = {-1, -1, -1};
    if (prLimite.IsNull())
        CommandText(std::string(ColunasReducao) + DoColaborador + " order by BDDATAINIREDSAL",
                    {Variant(prCodEmp), Variant(prCodCol)});
    else
        CommandText(std::string(ColunasReducao) + DoColaborador + " and BDDATAINIREDSAL <= ? order by BDDATAINIREDSAL",
                    {Variant(prCodEmp), Variant(prCodCol), Variant(prLimite)});
}

void TQRH_EMP_TREDUCAOCOLMGR::Select_Reducao_Estabilidade_Ano(int prCodEmp, int prCodCol, int prAno) {
    FChaveMes = {-1, -1, -1};
    // Only the start date counts: an agreement begun the previous December and still running in
    // prAno is left out.
    CommandText(std::string(ColunasReducao) + DoColaborador +
                    " and BDDATAINIREDSAL between ? and ? order by BDDATAINIREDSAL",
                {Variant(prCodEmp), Variant(prCodCol), Variant(TDateTime::EncodeDate(prAno, 1, 1)),
                 Variant(TDateTime::EncodeDate(prAno, 12, 31))});
}

// Averages the full and the reduced figure, weighted by worked days. The result is zero, not
// prCheio, when there are no worked days or no agreement covers any.
Currency TQRH_EMP_TREDUCAOCOLMGR::GetReducaoProporcionalizada(int prCodEmp, int prCodCol, int prRef,
                                                              Currency prDiasTrab, int prDiasMes,
                                                              TFiguraReducao prFigura, Currency prCheio) {
    // Also keeps the division at the end from having a zero divisor.
    if (prDiasTrab <= Currency())
        return Currency();
    Select_Reducao_Mes(prCodEmp, prCodCol, prRef);
    if (IsEmpty())
        return Currency();
    const int primeiro = PrimeiroDiaMes(prRef).DateNumber(), ultimo = UltimoDiaMes(prRef).DateNumber();
    Currency diasReduzidos, reduzido;
    for (First(); !Eof(); Next()) {
        const TDateTime fimAcordo = GetDATAFIM();
        // The agreement is clipped to the month and both ends count: the 10th to the 20th is 11
        // days. A full 31-day month is cut to prDiasMes.
        const int de = std::max(primeiro, GetDATAINICIO().DateNumber());
        const int ate = std::min(ultimo, fimAcordo.IsNull() ? ultimo : fimAcordo.DateNumber());
        // A month counted as 30 days never has more days under an agreement than worked ones.
        const Currency dias =
            std::min(Currency::FromUnits(std::min(ate - de + 1, prDiasMes)), prDiasTrab - diasReduzidos);
        // Either the agreement has no day in the month or earlier ones have used up the worked
        // days.
        if (dias <= Currency())
            continue;
        // Stays zero for a suspension, whose days therefore add nothing to the sum.
        Currency figura;
        if (!GetSUSPENSAO_Bool()) {
            const Currency propria = prFigura == TFiguraReducao::frSalario        ? GetSALBASEREDUZIDO()
                                     : prFigura == TFiguraReducao::frHorasDiarias ? GetDIAREDSAL()
                                                                                  : GetMESREDSAL();
            // An agreed figure above zero wins over the percentage. Otherwise 3000 reduced by 25
            // percent gives 2250.
            figura = propria > Currency() ? propria : prCheio - prCheio * GetPERCREDUCAO() / Currency::FromUnits(100);
        }
        diasReduzidos += dias;
        reduzido += figura * dias;
    }
    // Leaves the set on its first agreement again after the loop ran to the end.
    First();
    if (diasReduzidos.IsZero())
        return Currency();
    // With 3000 in full, 30 worked days and 10 of them at 2250: (3000 * 20 + 22500) / 30 = 2750.
    return (prCheio * (prDiasTrab - diasReduzidos) + reduzido) / prDiasTrab;
}

} // namespace folha
