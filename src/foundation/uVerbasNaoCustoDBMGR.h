#pragma once
// Pay items excluded for a cost centre of a plan (QRHF_CUSTOS_TVNCUSTO), read through
// VW_VERBAS_NAO_CUSTO_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASNAOCUSTO_COLUNAS(C)                                                                                     \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(INT, ANOINIVNCUSTO, "BDANOINIVNCUSTO")                                                                           \
    C(INT, MESINIVNCUSTO, "BDMESINIVNCUSTO")                                                                           \
    C(INT, ANOFIMVNCUSTO, "BDANOFIMVNCUSTO")                                                                           \
    C(INT, MESFIMVNCUSTO, "BDMESFIMVNCUSTO")                                                                           \
    C(INT, DIAINIVNCUSTO, "BDDIAINIVNCUSTO")                                                                           \
    C(INT, DIAFIMVNCUSTO, "BDDIAFIMVNCUSTO")                                                                           \
    C(BOOL, FERIASVNCUSTO, "BDFERIASVNCUSTO")                                                                          \
    C(BOOL, 13VNCUSTO, "BD13VNCUSTO")                                                                                  \
    C(STR, DESCCONDCUSTO, "BDDESCCONDCUSTO", 2000)

class TVerbasNaoCusto : public TDAOFactory {
    FOLHA_TABELA(TVerbasNaoCusto, TVERBASNAOCUSTO_COLUNAS)
};

class TVerbasNaoCustoMGR : public tabela::TMgr<TVerbasNaoCustoMGR, TVerbasNaoCusto> {
    FOLHA_MGR(TVerbasNaoCustoMGR, "QRHF_CUSTOS_TVNCUSTO", "tbTVNCusto", tabela::Folha)

public:
    //! The exclusions of the cost centres of the employees of the conditions, once per employee.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! The cost centre's exclusions (0: all; the cost centre filters only with a plan) with the item's
    //! description and the plan's and cost centre's names, for the host's lists.
    void SelectConsulta(int prCodPlano, int prCodCus);
};

} // namespace folha
