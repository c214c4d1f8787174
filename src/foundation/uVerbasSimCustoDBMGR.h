#pragma once
// Pay items included for a cost centre of a plan (QRHF_CUSTOS_TVSCUSTO), read through
// VW_VERBAS_SIM_CUSTO_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASSIMCUSTO_COLUNAS(C)                                                                                     \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(INT, ANOINIVSCUSTO, "BDANOINIVSCUSTO")                                                                           \
    C(INT, MESINIVSCUSTO, "BDMESINIVSCUSTO")                                                                           \
    C(INT, ANOFIMVSCUSTO, "BDANOFIMVSCUSTO")                                                                           \
    C(INT, MESFIMVSCUSTO, "BDMESFIMVSCUSTO")                                                                           \
    C(INT, DIAINIVSCUSTO, "BDDIAINIVSCUSTO")                                                                           \
    C(INT, DIAFIMVSCUSTO, "BDDIAFIMVSCUSTO")                                                                           \
    C(STR, FORMULAREFCUSTO, "BDFORMULAREFCUSTO", 2000)                                                                 \
    C(STR, FORMULAVALCUSTO, "BDFORMULAVALCUSTO", 2000)

class TVerbasSimCusto : public TDAOFactory {
    FOLHA_TABELA(TVerbasSimCusto, TVERBASSIMCUSTO_COLUNAS)
};

class TVerbasSimCustoMGR : public tabela::TMgr<TVerbasSimCustoMGR, TVerbasSimCusto> {
    FOLHA_MGR(TVerbasSimCustoMGR, "QRHF_CUSTOS_TVSCUSTO", "tbTVSCusto", tabela::Folha)

public:
    //! The rows of the cost centres of the employees of the conditions (on BDCODEMP and BDCODCOL, empty
    //! for all) valid in the period, once per employee of the cost centre (BDCODEMP, BDCODCOL and the
    //! allocation's BDDATAENTRADA in front), searchable by company, employee and first day.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    void CopiaVerbas(int prCodCentroDe, int prCodTPCCDe, int prCodCentroPara, int prCodTPCCPara);
    //! The rows of the cost-centre plan (0: every plan) and cost centre (0: the whole plan) with the item's
    //! description, the plan's and the cost centre's names, for the host's lists.
    void SelectConsulta(int prCodPlano, int prCodCusto);
};

} // namespace folha
