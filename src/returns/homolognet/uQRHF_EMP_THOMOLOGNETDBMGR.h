#pragma once
// The manager of the HomologNet parameters: the rows of a company and employee, and the listings of the
// host's selection screens (companies, employees and termination months that have such rows). The
// conditions prEmpresas and prColaborador are SQL conditions made by the calling code on the aliases of
// the statements (hn, emp, col, res), or empty; no outside text reaches them.
#include "returns/homolognet/uQRHF_EMP_THOMOLOGNETDB.h"

#include <string>

namespace folha {

class TQRHF_EMP_THOMOLOGNETMGR : public tabela::TMgr<TQRHF_EMP_THOMOLOGNETMGR, TQRHF_EMP_THOMOLOGNET> {
    FOLHA_MGR(TQRHF_EMP_THOMOLOGNETMGR, "QRHF_EMP_THOMOLOGNET", "tbQRHF_EMP_THOMOLOGNET", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(HomologNet)

public:
    bool Inicializa() override { return TMgr::Inicializa(); }
    //! The rows of the company and employee (0: every company, or every employee of the company).
    void CarregaCol(int prEmpresa, int prCol);
    void CarregaEmpresas(const std::string &prEmpresas, int prRef, const std::string &prColaborador);
    void CarregaColaboradores(int prEmpresa, int prRef, const std::string &prColaborador);
    void CarregaReferencia(int prEmpresa, int prRef, const std::string &prColaborador);

    //! The companies with recorded parameters of employees with a termination (of the month, when above 0).
    static std::string GetSqlCarregaEmpresas(const std::string &prEmpresas, int prRef,
                                             const std::string &prColaborador);
    //! The employees of a company with recorded parameters and a termination in the month.
    static std::string GetSqlCarregaColaboradores(int prEmpresa, int prRef, const std::string &prColaborador);
    //! The termination months of the employees with recorded parameters.
    static std::string GetSQlCarregaReferencia(int prEmpresa, int prRef, const std::string &prColaborador);
    static std::string GetSqlDadosColaborador(int prEmpresa, int prColaborador);
};

} // namespace folha
