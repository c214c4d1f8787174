#include "import/webhr/records/uQRHF_EMP_ZUBRA_ALTERACAO_FUNCAODBMGR.h"

namespace folha {

void TQRHF_EMP_ZUBRA_ALTERACAO_FUNCAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) {
    const TCategoriaInconsistencia categoria = GetArrayCategoryIncParrent();
    const int plano = GetCODPLAFUC(), codigo = GetCODTFUC();
    if (plano == 0 && codigo > 0)
        prInconsistencia.Add_Erro("Plano de funções não informado!", categoria);
    else if (plano > 0 && codigo == 0)
        prInconsistencia.Add_Erro("Função não informada!", categoria);
    else if (plano > 0 && codigo > 0 &&
             !TemLinhas("select first 1 BDCODPLAFUC, BDCODTFUC from QRH_FUNCOES_TFUC where BDCODPLAFUC = " +
                        std::to_string(plano) + " and BDCODTFUC = " + std::to_string(codigo)))
        prInconsistencia.Add_Erro("Plano e função informada não existem!", categoria);
}

} // namespace folha
