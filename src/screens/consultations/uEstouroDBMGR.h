#pragma once
// The overflows of the stored payrolls per employee (what a payroll whose deductions exceeded its
// earnings carried to the next month), read through the database's procedure QRHF_SP_ESTOUROS.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uRHTypes.h"

#include <string>

namespace folha {

//! The statement of a consultation of stored carries: the procedure with the company and employee
//! conditions written over the alias FOL and quoted (null when empty), the month and the calculation type.
//! A condition that names anything but integer codes is refused (EDadosInvalidos).
std::string SqlConsultaCarregados(const std::string &prColunas, const std::string &prProcedimento,
                                  const std::string &prEmp, const std::string &prCol, int prReferencia,
                                  TTipoCalculoRH prTipoCalculo);

class TEstouroMGR : public tabela::TMgr<TEstouroMGR> {
    FOLHA_MGR(TEstouroMGR, "QRHF_EMP_TFOLHANORMAL", "tbEstouro", tabela::FolhaEmpresa)

public:
    bool Inicializa() override;
    //! BDCODEMP, BDCODCOL, BDREFEST, BDVALEST, BDTIPO (0 carried to the next month, 1 discounted in it).
    void Selec_Consulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                        TTipoCalculoRH prTipoCalculo);
    //! The statement Selec_Consulta runs.
    static std::string GetSqlConsulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                                      TTipoCalculoRH prTipoCalculo);
};

} // namespace folha
