#include "import/webhr/records/uQRHF_EMP_ZUBRA_13SALARIODBMGR.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

void TQRHF_EMP_ZUBRA_13SALARIOMGR::CarregaDadosTemporarioZubra(int prTipo) {
    CommandText("select * from QRHF_EMP_ZUBRA_13SALARIO where BDTIPO = " + std::to_string(prTipo));
}

void TQRHF_EMP_ZUBRA_13SALARIOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) {
    VerificaEmpresa(prInconsistencia, GetArrayCategoryIncParrent());
    const TCategoriaInconsistencia categoria = GetArrayCategoryInconsistencia();
    const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
    const int ref = GetREF13(), tipo = GetTIPO();

    const TQueryResult r = ConexaoAtual()->Query("select BDREFRESCISAO from qrh_emp_trescisao where bdcodemp = " + emp +
                                                 " and bdcodcol = " + col);
    if (!r.rows.empty() && (r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger()) < ref)
        prInconsistencia.Add_Atencao("Agendamento de adiantamento de 13º salário: colaborador está demitido!",
                                     categoria);

    const std::string ano = std::to_string(ref).substr(0, 4);
    const std::string sql = tipo == 0
                                ? "select * from QRHF_EMP_TA13SAL where BDCODEMP = " + emp + " and BDCODCOL = " + col +
                                      " and BDREFA13 between " + ano + "01 and " + ano + "12"
                                : "select * from QRHF_EMP_T13SAL where BDCODEMP = " + emp + " and BDCODCOL = " + col +
                                      " and BDREF13 between " + ano + "01 and " + ano + "12";
    if (ref <= 0 || !TemLinhas(sql))
        return;
    if (tipo == 0)
        prInconsistencia.Add_Atencao("Agendamento de adiantamento de 13º salário: colaborador já possui "
                                     "adiantamento de 13º salário calculado!",
                                     categoria);
    else if (tipo == 1)
        prInconsistencia.Add_Atencao("Agendamento de 13º salário: colaborador já possui 13º salário calculado!",
                                     categoria);
}

} // namespace folha
