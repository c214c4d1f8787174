#include "engine/uFolhaIntDBMGR.h"

#include "platform/Referencia.h"
#include "platform/TDateTime.h"

namespace folha {

void TQRHF_EMP_TFOLHAINTMGR::Select_CalculoAvisoPrevio(int prEmp, int prCol, int prRef, int prCodContTi,
                                                       bool prMesAtual) {
    const int inicio = IncReferencia(prRef, -12);
    const std::string ate = prMesAtual ? " <= ?" : " < ?";
    auto parte = [&](const char *tabela, const char *mes, const char *valor) {
        return std::string("select BDCODEMP, BDCODCOL, ") + mes + " BDREFFN, BDCODVER, " + valor + " BDVALOR from " +
               tabela + " where " + mes + ate + " and " + mes +
               " >= ? and BDCODCONTTI <> ? and BDCODEMP = ? and BDCODCOL = ?";
    };
    SetCompentencia(prRef);
    CommandText("select FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, sum(case coalesce(VR.BDTIPOCODVER, 0) "
                "when 1 then -FN.BDVALOR when 0 then FN.BDVALOR else 0 end) BDTOTMES from (" +
                    parte("QRHF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN") + " union all " +
                    parte("QRHF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT") +
                    ") FN join VW_QRH_BASE_TVERBAS_REF VR on (VR.BDCODVER = FN.BDCODVER) "
                    "where upper(coalesce(VR.BDREMINTERMVER, 'FALSE')) = 'TRUE' "
                    "group by FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN order by FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN desc",
                {Variant(prRef), Variant(inicio), Variant(prCodContTi), Variant(prEmp), Variant(prCol), Variant(prRef),
                 Variant(inicio), Variant(prCodContTi), Variant(prEmp), Variant(prCol)});
}

void TQRHF_EMP_TFOLHAINTMGR::Select_CalculoAvisoPrevioMes(int prEmp, int prCol, int prRef) {
    // The days are the whole service periods of the convocations that touch the month.
    SetCompentencia(prRef);
    CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDTOTDIAS from (select C.BDCODEMP, C.BDCODCOL, "
                "sum(C.BDDATAFIMSERVTI - C.BDDATAINISERVTI + 1) BDTOTDIAS from QRH_EMP_TINTERMITENTE C "
                "where C.BDDATAINISERVTI <= ? and C.BDDATAFIMSERVTI >= ? and C.BDCODEMP = ? and C.BDCODCOL = ? "
                "group by C.BDCODEMP, C.BDCODCOL) C "
                "left join VW_QRH_EMP_TCOL_VINC CS on (CS.BDCODEMP = C.BDCODEMP and CS.BDCODCOL = C.BDCODCOL) "
                "left join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = CS.BDCODSINTRAB) "
                "where coalesce(S.BDMESRESCMEDIASST, 0) = 1 and "
                "((coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 0 and C.BDTOTDIAS >= 1) or "
                "(coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 1 and C.BDTOTDIAS >= 15) or "
                "coalesce(S.BDTIPOMESRESCMEDIASST, 0) = 2)",
                {Variant(UltimoDiaMes(prRef)), Variant(PrimeiroDiaMes(prRef)), Variant(prEmp), Variant(prCol)});
}

} // namespace folha
