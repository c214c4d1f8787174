#pragma once
// A 13th-provision line split by the employee's cost-centre allocation of the month
// (QRHF_EMP_TPROVISAO13_DET): the rows the accounting is posted and re-posted from. BDORDEM is the
// split line's position in the provision's list; BDCODHIST the order of the allocation row it belongs
// to (null when it has none).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TPROVISAO13_DET_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, LINHAP13, "BDLINHAP13")                                                                                     \
    C(INT, REFP13, "BDREFP13")                                                                                         \
    C(INT, ORDEMCCP13, "BDORDEMCCP13")                                                                                 \
    C(INT, PLANOCC, "BDPLANOCC")                                                                                       \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODHIST, "BDCODHIST")                                                                                       \
    C(MONEY, 13SAL, "BD13SAL")                                                                                         \
    C(MONEY, FGTS, "BDFGTS")                                                                                           \
    C(MONEY, INSS, "BDINSS")                                                                                           \
    C(MONEY, FPAS, "BDFPAS")                                                                                           \
    C(MONEY, CNAE, "BDCNAE")                                                                                           \
    C(MONEY, RATAPO, "BDRATAPO")                                                                                       \
    C(MONEY, PIS, "BDPIS")

class TQRHF_EMP_TPROVISAO13_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TPROVISAO13_DET, TPROVISAO13_DET_COLUNAS)
};

} // namespace folha
