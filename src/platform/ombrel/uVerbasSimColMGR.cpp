#include "platform/ombrel/uVerbasSimColMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uCopiaDataSet.h"

namespace folha {

namespace {

//! " where" clause of the conditions and the overlap of the row's validity with the period, whose days go
//! bound (the period's last day, then its first), so that one statement serves every period.
std::string OndeValidas(const std::string &prEmp, const std::string &prCol) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prEmp));
    TDAOFactory::AddCondWhere(where, UpperCase(prCol));
    TDAOFactory::AddCondWhere(where, "BDDATAINI <= ? and BDDATAFIM >= ?");
    return where;
}

} // namespace

void TVerbasSimColMGR::SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    CommandText("select * from VW_VERBAS_SIM_COL_ATUAL" + OndeValidas(prEmp, prCol) +
                    " order by BDCODEMP, BDCODCOL, BDDATAINI, BDCODVER",
                {Variant(prDatFim), Variant(prDatIni)});
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

void TVerbasSimColMGR::SelectCalc2(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim) {
    SelectCalc(prEmp, prCol, prDatIni, prDatFim);
}

void TVerbasSimColMGR::SelectTodas(const std::string &prEmp, const std::string &prCol) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prEmp));
    TDAOFactory::AddCondWhere(where, UpperCase(prCol));
    CommandText("select * from VW_VERBAS_SIM_COL_ATUAL" + where + " order by BDCODEMP, BDCODCOL, BDDATAINI, BDCODVER");
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

void TVerbasSimColMGR::CarregaValidas(TDAOFactory &prTodas, int prCodEmp, int prCodCol, int prDatIni, int prDatFim) {
    std::vector<std::vector<Variant>> linhas;
    const int ini = prTodas.FindField("BDDATAINI"), fim = prTodas.FindField("BDDATAFIM");
    ParaCadaLinhaDoColaborador(&prTodas, prCodEmp, prCodCol, [&](TDAOFactory &d) {
        // SelectCalc's condition: BDDATAINI <= the period's last day and BDDATAFIM >= its first.
        if (d.Fields(ini).AsInteger() > prDatFim || d.Fields(fim).AsInteger() < prDatIni)
            return;
        linhas.push_back(ValoresDaLinha(d));
    });
    CarregaLinhas(ColunasDe(prTodas), std::move(linhas));
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAINI");
}

void TVerbasSimColMGR::SelectCalcPropResc(int prCodEmp, int prCodCol, int prDatIni, int prDatFim) {
    CommandText("select S.*, V.BDCLAVER from VW_VERBAS_SIM_COL_ATUAL S "
                "join QRH_BASE_TVERBAS V on (V.BDCODVER = S.BDCODVER) "
                "where S.BDCODEMP = " +
                std::to_string(prCodEmp) + " and S.BDCODCOL = " + std::to_string(prCodCol) +
                " and S.BDDATAINI <= " + std::to_string(prDatFim) + " and S.BDDATAFIM >= " + std::to_string(prDatIni) +
                " order by S.BDDATAINI, S.BDCODVER");
}

} // namespace folha
