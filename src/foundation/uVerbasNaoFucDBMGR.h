#pragma once
// Pay items excluded for a job function of a plan (QRHF_FUNCOES_TVNFUC), read through
// VW_VERBAS_NAO_FUNCOES_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASNAOFUC_COLUNAS(C)                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODPLAFUC, "BDCODPLAFUC")                                                                                   \
    C(INT, CODTFUC, "BDCODTFUC")                                                                                       \
    C(INT, ANOINIVNFUC, "BDANOINIVNFUC")                                                                               \
    C(INT, MESINIVNFUC, "BDMESINIVNFUC")                                                                               \
    C(INT, ANOFIMVNFUC, "BDANOFIMVNFUC")                                                                               \
    C(INT, MESFIMVNFUC, "BDMESFIMVNFUC")                                                                               \
    C(INT, DIAINIVNFUC, "BDDIAINIVNFUC")                                                                               \
    C(INT, DIAFIMVNFUC, "BDDIAFIMVNFUC")                                                                               \
    C(BOOL, FERIASVNFUC, "BDFERIASVNFUC")                                                                              \
    C(BOOL, 13VNFUC, "BD13VNFUC")                                                                                      \
    C(STR, DESCCONDFUC, "BDDESCCONDFUC", 2000)

class TVerbasNaoFuc : public TDAOFactory {
    FOLHA_TABELA(TVerbasNaoFuc, TVERBASNAOFUC_COLUNAS)
};

class TVerbasNaoFucMGR : public tabela::TMgr<TVerbasNaoFucMGR, TVerbasNaoFuc> {
    FOLHA_MGR(TVerbasNaoFucMGR, "QRHF_FUNCOES_TVNFUC", "tbTVNFuc", tabela::Folha)

public:
    //! The exclusions of the job-function plans the companies of prEmp use, valid in the period.
    void SelectCalc(const std::string &prEmp, int prDatIni, int prDatFim);
    //! The run's form: the company condition; the employee condition does not reach this level.
    void SelectCalc(const std::string &prEmp, const std::string &prCol, int prDatIni, int prDatFim);
    //! The job function's exclusions (0: all; the function filters only with a plan) with the item's
    //! description and the plan's and function's names, for the host's lists.
    void SelectConsulta(int prCodPlano, int prCodFuc);
};

} // namespace folha
