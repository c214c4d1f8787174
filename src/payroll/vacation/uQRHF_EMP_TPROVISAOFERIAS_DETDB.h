#pragma once
// A vacation-provision line split by the employee's cost-centre allocation of the month
// (QRHF_EMP_TPROVISAOFERIAS_DET): the rows the accounting is posted and re-posted from. BDORDEM is the
// split line's position in the provision's list; BDCODHIST the order of the allocation row it belongs
// to (null when it has none).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TPROVISAOFERIAS_DET_COLUNAS(C)                                                                                 \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, LINHAPFER, "BDLINHAPFER")                                                                                   \
    C(DATE, INIPERAQUISPFER, "BDINIPERAQUISPFER")                                                                      \
    C(INT, ORDEMCCPFER, "BDORDEMCCPFER")                                                                               \
    C(INT, PLANOCC, "BDPLANOCC")                                                                                       \
    C(INT, REFPFER, "BDREFPFER")                                                                                       \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODHIST, "BDCODHIST")                                                                                       \
    C(MONEY, FERIAS, "BDFERIAS")                                                                                       \
    C(MONEY, UMTERCO, "BDUMTERCO")                                                                                     \
    C(MONEY, FGTS, "BDFGTS")                                                                                           \
    C(MONEY, INSS, "BDINSS")                                                                                           \
    C(MONEY, FPAS, "BDFPAS")                                                                                           \
    C(MONEY, CNAE, "BDCNAE")                                                                                           \
    C(MONEY, RATAPO, "BDRATAPO")                                                                                       \
    C(MONEY, PIS, "BDPIS")

class TQRHF_EMP_TPROVISAOFERIAS_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TPROVISAOFERIAS_DET, TPROVISAOFERIAS_DET_COLUNAS)
};

} // namespace folha
