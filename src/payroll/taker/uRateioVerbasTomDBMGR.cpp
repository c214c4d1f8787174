#include "payroll/taker/uRateioVerbasTomDBMGR.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }

//! The conditions that apply joined by " and " after " where "; empty when none applies.
std::string Filtro(const std::vector<std::string> &prCondicoes) {
    std::string f;
    for (const std::string &c : prCondicoes)
        if (!c.empty())
            f += (f.empty() ? " where " : " and ") + c;
    return f;
}
} // namespace

void TRateioVerbasTomMGR::Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    // The host's conditions are read back to codes of their own column before they reach the statement.
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prCodEmp, "BDCODEMP");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCodCol, "BDCODCOL");
    CommandText("select BDCODRTV,BDCODVER,BDCODEMP,BDCODCOL,BDORDEM,BDREFRTV,BDPERCRTV  from QRHF_EMP_TRATEIO_VERBAS"
                " where BDREFRTV = " +
                S(prRef) + (emp.empty() ? "" : " and " + emp) + (col.empty() ? "" : " and " + col));
}

void TRateioVerbasTomMGR::Select_Edit(int prCodRTV) {
    CommandText("select * from QRHF_EMP_TRATEIO_VERBAS where BDCODRTV = " + S(prCodRTV));
}

void TRateioVerbasTomMGR::Select_Consulta(int prCodEmp, int prCodCol, int prRef) {
    const std::string emp = prCodEmp != 0 ? "BDCODEMP = " + S(prCodEmp) : "";
    const std::string col = prCodCol != 0 ? "BDCODCOL = " + S(prCodCol) : "";
    const std::string ref = prRef != 0 ? "BDREFRTV <= " + S(prRef) : "";
    const std::string a = Filtro({emp, col, ref}), b = Filtro({emp, col}), c = Filtro({emp});
    // The register views answer for a month: without a reference, the latest month of the rows, so that
    // every row is listed with today's names.
    int competencia = prRef;
    if (competencia == 0) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select max(BDREFRTV) from QRHF_EMP_TRATEIO_VERBAS");
        competencia = q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
    }
    SetCompentencia(competencia);
    CommandText("select RATV.BDCODRTV,RATV.BDCODEMP,RATV.BDORDEM,RATV.BDCODCOL,RATV.BDCODVER,RATV.BDREFRTV,"
                "RATV.BDPERCRTV,EMP.BDNOMEMP,COL.BDNOMCOL,VERB.BDDESCVER, VERB.BDTIPOCODVER, CC.BDCODTPCC, "
                "CC.BDNOMCTA, COL.BDNOMCOL from (select * from QRHF_EMP_TRATEIO_VERBAS " +
                a + ") RATV " + "join VW_TVERBAS_REF VERB on (RATV.BDCODVER = VERB.BDCODVER) " +
                "join (select * from VW_QRH_EMP_TCOLCON_CAD " + b +
                ") COL on (RATV.BDCODEMP = COL.BDCODEMP and RATV.BDCODCOL = COL.BDCODCOL) " +
                "join (select * from VW_UNION_DADOS_CC " + b +
                ") CC on (RATV.BDCODEMP = CC.BDCODEMP and RATV.BDCODCOL = CC.BDCODCOL and RATV.BDORDEM = CC.BDORDEM) " +
                "join (select * from VW_TEMPRESAS_REF " + c + ") EMP on (RATV.BDCODEMP = EMP.BDCODEMP)");
}

Currency TRateioVerbasTomMGR::GetPercentualAgrupado(int prCodEmp, int prCodCol, int prRef, int prCodVer) {
    CommandText("select SUM(BDPERCRTV) BDPERCRTV from QRHF_EMP_TRATEIO_VERBAS where BDCODEMP = ? and BDCODCOL = ? and "
                "BDREFRTV = ? and BDCODVER = ?  group by BDCODEMP,BDCODCOL,BDREFRTV,BDCODVER ",
                {Variant(prCodEmp), Variant(prCodCol), Variant(prRef), Variant(prCodVer)});
    if (Eof())
        return Currency();
    return Currency::FromDouble(FN("BDPERCRTV").AsFloat());
}

std::vector<TRateioVerbasTomMGR::TPercentual> TRateioVerbasTomMGR::Percentuais(int prCodEmp, int prCodCol,
                                                                             int prCodVer) {
    // Asked for every item of every employee split: found by key, not by a walk over the run's rows.
    const std::string chave = "BDCODEMP;BDCODCOL;BDCODVER";
    std::vector<TPercentual> r;
    if (IsEmpty())
        return r;
    if (IndexFieldNames() != chave)
        SetIndexFieldNames(chave);
    if (!SearchKey(chave, {Variant(prCodEmp), Variant(prCodCol), Variant(prCodVer)}))
        return r;
    for (; !Eof() && GetCODEMP() == prCodEmp && GetCODCOL() == prCodCol && GetCODVER() == prCodVer; Next())
        r.push_back({GetORDEM(), GetPERCRTV()});
    return r;
}

} // namespace folha
