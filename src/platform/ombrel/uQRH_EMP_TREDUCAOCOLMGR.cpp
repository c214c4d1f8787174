#include "platform/ombrel/uQRH_EMP_TREDUCAOCOLMGR.h"

#include "platform/Referencia.h"

#include <algorithm>
#include <string>

namespace folha {

namespace {

const char *const ColunasReducao = "select BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, BDPERCREDSAL, "
                                   "BDDIAREDSAL, BDMESREDSAL, BDSEMREDSAL, BDSALBASEREDUZIDO, BDSUSPENSAO, "
                                   "BDDIASREDSUSP, BDDIASACORDOINI from QRH_EMP_TREDUCAOCOL ";

std::string DoColaborador(int prCodEmp, int prCodCol) {
    return "where BDCODEMP = " + std::to_string(prCodEmp) + " and BDCODCOL = " + std::to_string(prCodCol);
}

std::string DataSql(TDateTime prData) {
    return "'" + std::to_string(prData.Year()) + "-" + std::to_string(prData.Month()) + "-" +
           std::to_string(prData.Day()) + "'";
}

} // namespace

void TQRH_EMP_TREDUCAOCOLMGR::Select_Reducao_Mes(int prCodEmp, int prCodCol, int prRef) {
    const std::array<int, 3> chave{prCodEmp, prCodCol, prRef};
    if (chave == FChaveMes) { // the month's agreements are already read
        First();
        return;
    }
    FChaveMes = chave;
    CommandText(std::string(ColunasReducao) + DoColaborador(prCodEmp, prCodCol) +
                " and BDDATAINIREDSAL <= " + DataSql(UltimoDiaMes(prRef)) +
                " and (BDDATAFIMREDSAL is null or BDDATAFIMREDSAL >= " + DataSql(PrimeiroDiaMes(prRef)) +
                ") order by BDDATAINIREDSAL");
}

void TQRH_EMP_TREDUCAOCOLMGR::Select_Reducao_Estabilidade(int prCodEmp, int prCodCol, TDateTime prLimite) {
    FChaveMes = {-1, -1, -1};
    CommandText(std::string(ColunasReducao) + DoColaborador(prCodEmp, prCodCol) +
                (prLimite.IsNull() ? std::string() : " and BDDATAINIREDSAL <= " + DataSql(prLimite)) +
                " order by BDDATAINIREDSAL");
}

void TQRH_EMP_TREDUCAOCOLMGR::Select_Reducao_Estabilidade_Ano(int prCodEmp, int prCodCol, int prAno) {
    FChaveMes = {-1, -1, -1};
    CommandText(std::string(ColunasReducao) + DoColaborador(prCodEmp, prCodCol) + " and BDDATAINIREDSAL between '" +
                std::to_string(prAno) + "-01-01' and '" + std::to_string(prAno) + "-12-31' order by BDDATAINIREDSAL");
}

Currency TQRH_EMP_TREDUCAOCOLMGR::GetReducaoProporcionalizada(int prCodEmp, int prCodCol, int prRef,
                                                              Currency prDiasTrab, int prDiasMes,
                                                              TFiguraReducao prFigura, Currency prCheio) {
    if (prDiasTrab <= Currency())
        return Currency();
    Select_Reducao_Mes(prCodEmp, prCodCol, prRef);
    if (IsEmpty())
        return Currency();
    const int primeiro = PrimeiroDiaMes(prRef).DateNumber(), ultimo = UltimoDiaMes(prRef).DateNumber();
    Currency diasReduzidos, reduzido;
    for (First(); !Eof(); Next()) {
        const TDateTime fimAcordo = GetDATAFIM();
        const int de = std::max(primeiro, GetDATAINICIO().DateNumber());
        const int ate = std::min(ultimo, fimAcordo.IsNull() ? ultimo : fimAcordo.DateNumber());
        // A month counted as 30 days never has more days under an agreement than worked ones.
        const Currency dias =
            std::min(Currency::FromUnits(std::min(ate - de + 1, prDiasMes)), prDiasTrab - diasReduzidos);
        if (dias <= Currency())
            continue;
        Currency figura;
        if (!GetSUSPENSAO_Bool()) {
            const Currency propria = prFigura == TFiguraReducao::frSalario        ? GetSALBASEREDUZIDO()
                                     : prFigura == TFiguraReducao::frHorasDiarias ? GetDIAREDSAL()
                                                                                  : GetMESREDSAL();
            figura = propria > Currency() ? propria : prCheio - prCheio * GetPERCREDUCAO() / Currency::FromUnits(100);
        }
        diasReduzidos += dias;
        reduzido += figura * dias;
    }
    First();
    if (diasReduzidos.IsZero())
        return Currency();
    return (prCheio * (prDiasTrab - diasReduzidos) + reduzido) / prDiasTrab;
}

} // namespace folha
