#pragma once
// The roundings of the stored payrolls per employee, read through the database's procedure
// QRHF_SP_ARREDONDAMENTOS.
#include "screens/consultations/uEstouroDBMGR.h"

namespace folha {

class TArredondamentoMGR : public tabela::TMgr<TArredondamentoMGR> {
    FOLHA_MGR(TArredondamentoMGR, "QRHF_EMP_TFOLHANORMAL", "tbArredondamento", tabela::FolhaEmpresa)

public:
    bool Inicializa() override;
    //! BDCODEMP, BDCODCOL, BDREFARRE, BDVALARRE (the rounding earning positive, the discount negative).
    void Selec_Consulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                        TTipoCalculoRH prTipoCalculo);
    static std::string GetSqlConsulta(const std::string &prEmp, const std::string &prCol, int prReferencia,
                                      TTipoCalculoRH prTipoCalculo);
};

} // namespace folha
