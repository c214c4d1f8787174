/*
 * Builds the SELECT statements that read income-tax table versions and leaves each result as the
 * manager's current data set. The listing methods share one column list and differ in filter and
 * order, while the calculation method first finds the company's table code and then its newest
 * version. Every CommandText call replaces the previous result, so a value needed later is copied
 * out first.
 */
#include "foundation/uIrDadosDBMGR.h"

namespace folha {

namespace irdados_detail {
const char *SelectDados =
    "select X.BDREFIR, X.BDCODIR, X.BDCODDIR, X.BDVALDEPIR, X.BDDESCONTOSIMPLIFICADO, X.BDDESCMINIR, "
    "X.BDTIPOCALCFIR, case when X.BDCODTCA = 0 then null else X.BDCODTCA end BDCODTCA, TCA.BDDESCTCA from "
    "QRHF_TABELAS_TIRDADOS X left outer join QRH_BASE_TTIPOCALCAVUL TCA on (TCA.BDCODTCA = X.BDCODTCA)";
} // namespace irdados_detail

void TIrDadosMGR::GetConsultaIrDados(int prCod) {
    std::string sql = irdados_detail::SelectDados;
    if (prCod != 0)
        sql += " where X.BDCODIR = " + std::to_string(prCod) + " order by X.BDCODDIR DESC, X.BDREFIR DESC";
    else
        sql += " order by X.BDCODIR, X.BDCODDIR DESC, X.BDREFIR DESC";
    CommandText(sql);
}

void TIrDadosMGR::GetConsultaIrDadosBases(int prCod, int prCodFA) {
    // coalesce makes a null kind equal to 0, so asking for 0 also returns the rows that hold null.
    auto consulta = [&](int tca) {
        std::string sql = irdados_detail::SelectDados;
        if (prCod != 0)
            sql += " where X.BDCODIR = " + std::to_string(prCod) +
                   " and coalesce(X.BDCODTCA,0) = " + std::to_string(tca) + " order by X.BDCODDIR DESC, X.BDREFIR DESC";
        else
            sql += " where coalesce(X.BDCODTCA,0) = " + std::to_string(tca) +
                   " order by X.BDCODIR, X.BDCODDIR DESC, X.BDREFIR DESC";
        CommandText(sql);
    };
    consulta(prCodFA);
    // A kind such as 5 with no rows is read again as kind 0. For 0 itself a second read would only
    // repeat the first.
    if (prCodFA > 0 && IsEmpty())
        consulta(0);
}

// A zero argument drops its condition; with both zero the whole table is listed.
void TIrDadosMGR::Select_Edit(int prCodTab, int prCodDIR) {
    std::string where;
    if (prCodTab != 0)
        where = "BDCODIR = " + std::to_string(prCodTab);
    if (prCodDIR != 0)
        where += (where.empty() ? "" : " and ") + std::string("BDCODDIR = ") + std::to_string(prCodDIR);
    std::string sql = "select bdCODIR, bdCODDIR, BDREFIR, BDTIPOCALCFIR from QRHF_TABELAS_TIRDADOS";
    if (!where.empty())
        sql += " where " + where;
    CommandText(sql);
}

void TIrDadosMGR::Select_CadFaixas(int prCodIR, int prCodDIR) {
    CommandText("select * from QRHF_TABELAS_TIRDADOS where BDCODIR = " + std::to_string(prCodIR) +
                " and BDCODDIR = " + std::to_string(prCodDIR));
}

void TIrDadosMGR::Select_Calculo_Individual(int prCodEmp, int, int prRef, int prTipoCalcIR) {
    SetCompentencia(prRef);
    CommandText("select BDCODIR from VW_QRHF_BASE_TEMPVINC where BDCODEMP = " + std::to_string(prCodEmp));
    // Copied before versao runs, because its CommandText replaces this result.
    int codigo = Eof() ? 1 : FieldByName("BDCODIR").AsInteger();
    auto versao = [&](int tipo) {
        CommandText("select BDCODIR, BDTIPOCALCFIR, MAX(BDCODDIR) BDCODDIR, MAX(BDREFIR) BDREFIR from "
                    "QRHF_TABELAS_TIRDADOS where BDCODIR = " +
                    std::to_string(codigo) + " and BDREFIR <= " + std::to_string(prRef) +
                    " and BDTIPOCALCFIR = " + std::to_string(tipo) + " group by BDCODIR, BDTIPOCALCFIR ");
    };
    versao(prTipoCalcIR);
    // With GROUP BY, no matching version gives no row at all rather than a row of nulls, so
    // IsEmpty detects it.
    if (IsEmpty())
        versao(0);
}

} // namespace folha
