#pragma once
// The self-employed workers' register as the registration exports read it: each worker once per company
// he served, under the column names those exports read.
#include <string>

namespace folha {

class TTercMGR {
public:
    //! The select of the self-employed workers' complete data of the company condition (on BDCODEMP) and
    //! the worker condition (on BDCODTER), "" for none. The five flags choose the groups of data in the
    //! HR package; here every group comes, and what the register does not keep comes as null.
    static std::string GetSQLDadosCompleto(const std::string &prCondEmp, const std::string &prCondTer, bool prDadosPessoais,
                                           bool prDocumentos, bool prEndereco, bool prBancarios, bool prDeficiencias);
};

} // namespace folha
