#include "import/webhr/records/uQRHF_EMP_ZUBRA_AUMENTO_SALARIALDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TQRHF_EMP_ZUBRA_AUMENTO_SALARIALMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) {
    VerificaEmpresa(prInconsistencia, GetArrayCategoryIncParrent());
    if (FieldByName("BDDATAAUM").IsNull())
        return;
    const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
    // the employee's salary history (THistAumentoMGR's table)
    if (TemLinhas("select * from QRH_EMP_THIST_AUM where BDCODEMP = " + emp + " and BDCODCOL = " + col +
                  " and BDDATAHAUM > " + SqlDate(GetDATAAUM()) + " order by BDDATAHAUM desc"))
        prInconsistencia.Add_Informativo(
            "O colaborador tem um aumento salarial cadastrado após o aumento salarial que está sendo importado pelo "
            "Zubra. Empresa: " +
            emp + " - " + FieldByName("BDNOMEMP").AsString() + ", Colaborador:" + col + " - " +
            FieldByName("BDNOMCOL").AsString() + ".");
}

} // namespace folha
