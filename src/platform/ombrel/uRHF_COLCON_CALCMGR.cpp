/*
 * Lists, for a complementary payroll, each selected contract with its monthly and 13th-salary
 * private pension amounts, taken from the launches in force in the payment month or else from the
 * contract itself.
 */
#include "platform/ombrel/uRHF_COLCON_CALCMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

namespace folha {

// 20240315 / 100 gives 202403: a launch from 202401 to 202402 is out, one from 202401 with end 0
// is in.
void TRHF_COLCON_CALCMGR::Select_CalculoFolhaCompl(const std::string &prCondEmpresa,
                                                   const std::string &prCondColaborador, int prRefFolhaComp) {
    // The payment key YYYYMMDD names its month.
    const std::string mes = std::to_string(prRefFolhaComp / 100);
    // A launch counts from its first month to its last; an open end (null or 0) keeps it in force.
    const std::string lancamentos = " from QRH_EMP_TLANCPREVCOMP L where L.BDCODEMP = C.BDCODEMP and L.BDCODCOL = "
                                    "C.BDCODCOL and L.BDREFINI <= " +
                                    mes + " and (L.BDREFFIN is null or L.BDREFFIN = 0 or L.BDREFFIN >= " + mes + ")";
    // The existence of a launch decides, not its amount: launches of 100 and 50 give 150 whatever
    // the contract holds, and a single launch of 0 replaces a contract value of 200.
    const auto valor = [&](const char *prColunaLancamento, const char *prColunaContrato) {
        return std::string("case when exists (select 1") + lancamentos + ") then (select sum(L." + prColunaLancamento +
               ")" + lancamentos + ") else coalesce(C." + prColunaContrato + ", 0) end";
    };
    std::string where;
    AddCondWhere(where, CondicaoCodigos(prCondEmpresa, "BDCODEMP", "C"));
    AddCondWhere(where, CondicaoCodigos(prCondColaborador, "BDCODCOL", "C"));
    CommandText("select C.BDCODEMP, C.BDCODCOL, cast(" + valor("BDVALMENSAL", "BDVALORPREVPRIV") +
                " as numeric(18,4)) BDVALORPREVPRIVNCOL, cast(" + valor("BDVAL13SAL", "BDVALORPREVPRIV13") +
                " as numeric(18,4)) BDVALORPREVPRIV13COL from QRH_EMP_TCOLCON C" + where +
                " order by C.BDCODEMP, C.BDCODCOL");
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

} // namespace folha
