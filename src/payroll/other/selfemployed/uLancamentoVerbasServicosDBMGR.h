#pragma once
// The pay items launched for one self-employed service (QRH_BASE_TPLA_TSERV, read through the view
// VW_VERBASSERVICO with the service's date): a reference and a value per item, and which formulas of the
// item they override.
#include "platform/jovconn/uConexao.h"

#include <string>

namespace folha {

class TLancamentoVerbasServicosMGR {
public:
    //! The rows of a calculation. The conditions are SQL texts on BDCODEMP, BDCODTER (a condition written on
    //! BDCODCOL is taken for the third party) and BDCODSERV, each empty for none; ordered by company, third
    //! party and service.
    void Select_Calc(const std::string &prEmpresa, const std::string &prAutonomo, const std::string &prServico);
    //! The rows of one service, in item order: code, reference, value, ignore the reference's formula,
    //! ignore the value's formula.
    struct TLancamento {
        int CodVer = 0;
        Currency Referencia, Valor;
        bool IgnForRef = false, IgnForVal = false;
    };
    std::vector<TLancamento> DoServico(int prEmp, int prTer, int prServ) const;

private:
    TQueryResult FLinhas;
};

} // namespace folha
