/*
 * Builds and opens the query for one employee's convocations in a month, binding each value as a
 * parameter.
 */
#include "payroll/intermittent/uConvocacaoIntermitenteDB.h"

#include "platform/Referencia.h"

namespace folha {

void TQRH_EMP_TINTERMITENTEMGR::Select_ConvocacoesDoMes(int prCodEmp, int prCodCol, int prRef, int prCodContTI) {
    // The last day comes before the first because the placeholders do: service must start by the
    // month's end and finish on or after its first day.
    std::vector<Variant> params{Variant(prCodEmp), Variant(prCodCol), Variant(UltimoDiaMes(prRef)),
                                Variant(PrimeiroDiaMes(prRef))};
    // The inner join drops a convocation with no answer row, so the coalesce only covers an answer
    // whose status is null.
    std::string sql =
        "select CINT.BDCODEMP, CINT.BDCODCOL, CINT.BDCODCONTTI, CINT.BDDATACONVTI, CINT.BDDATAINISERVTI, "
        "CINT.BDDATAFIMSERVTI, CINT.BDDATAPAGTI, ACEI.BDCODACEITETI, CINT.BDCONVRESCTI, CINT.BDDESCCONTRATOTI, "
        "coalesce(ACEI.BDSTATUSACEITETI, 0) BDSTATUSACEITETI from QRH_EMP_TINTERMITENTE "
        "CINT join QRH_EMP_TINTERMITENTE_ACEI ACEI on (ACEI.BDCODEMP = CINT.BDCODEMP and ACEI.BDCODCOL = "
        "CINT.BDCODCOL and ACEI.BDCODCONTTI = CINT.BDCODCONTTI) where CINT.BDCODEMP = ? and "
        "CINT.BDCODCOL = ? and CINT.BDDATAINISERVTI <= ? and CINT.BDDATAFIMSERVTI >= ?";
    if (prCodContTI != 0) {
        sql += " and CINT.BDCODCONTTI = ?";
        params.push_back(Variant(prCodContTI));
    }
    CommandText(sql + " order by CINT.BDCODCONTTI", params);
}

} // namespace folha
