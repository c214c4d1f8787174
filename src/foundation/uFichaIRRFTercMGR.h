/*
 * Declares the row and the manager through which table QRHF_EMP_TFICHAIRRF_TERC is reached. The
 * column list is written once and passed to FOLHA_TABELA inside the row class, and the manager
 * takes that row class as its template argument. Neither class adds selects or rules of its own
 * here.
 */
#pragma once
// IRRF of payments to self-employed service providers, per service.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives the kind, the member name and the database column name, so a new column goes
// here and in the table under the same BD name.
#define TFICHAIRRFTERC_COLUNAS(C)                                                                                      \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODTER, "BDCODTER")                                                                                         \
    C(INT, CODSERV, "BDCODSERV")                                                                                       \
    C(MONEY, BASEIR, "BDBASEIR")                                                                                       \
    C(MONEY, BASEIRTOT, "BDBASEIRTOT")                                                                                 \
    C(MONEY, VALORIR, "BDVALORIR")                                                                                     \
    C(MONEY, VALORDEP, "BDVALORDEP")                                                                                   \
    C(MONEY, BASEINSS, "BDBASEINSS")                                                                                   \
    C(MONEY, VALORINSS, "BDVALORINSS")

class TFichaIRRFTerc : public TDAOFactory {
    FOLHA_TABELA(TFichaIRRFTerc, TFICHAIRRFTERC_COLUNAS)
};

class TFichaIRRFTercMGR : public tabela::TMgr<TFichaIRRFTercMGR, TFichaIRRFTerc> {
    FOLHA_MGR(TFichaIRRFTercMGR, "QRHF_EMP_TFICHAIRRF_TERC", "tbQRHF_EMP_TFICHAIRRF_TERC", tabela::FolhaEmpresa)
};

} // namespace folha
