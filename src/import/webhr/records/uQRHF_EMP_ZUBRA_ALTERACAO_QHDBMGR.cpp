#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_QHDBMGR.h"

namespace folha {

void TQRHF_EMP_ZUBRA_ALTERACAO_QHMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) {
    const TCategoriaInconsistencia categoria = GetArrayCategoryIncParrent();
    const int plano = GetCODPQUA(), codigo = GetCODQH();
    if (plano == 0 && codigo > 0)
        prInconsistencia.Add_Erro("Plano de horários não informado!", categoria);
    else if (plano > 0 && codigo == 0)
        prInconsistencia.Add_Erro("Horário não informado!", categoria);
    else if (plano > 0 && codigo > 0 &&
             !TemLinhas("select first 1 BDCODPQUA, BDCODQH from QRH_BASE_TQH where BDCODPQUA = " +
                        std::to_string(plano) + " and BDCODQH = " + std::to_string(codigo)))
        prInconsistencia.Add_Erro("Plano e horário informado não existem!", categoria);
}

} // namespace folha
