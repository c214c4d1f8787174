#pragma once
// Unemployment-insurance data of a terminated employee (QRHF_EMP_TSEGURODESEMPREGO): the table class,
// its manager, and the highest remuneration of each month that the data start from.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TSEGURODESEMPREGO_COLUNAS(C)                                                                                   \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, MESULT, "BDMESULT")                                                                                         \
    C(MONEY, SALULT, "BDSALULT")                                                                                       \
    C(INT, MESPENUL, "BDMESPENUL")                                                                                     \
    C(MONEY, SALPENUL, "BDSALPENUL")                                                                                   \
    C(INT, MESANTPENUL, "BDMESANTPENUL")                                                                               \
    C(MONEY, SALANTPENUL, "BDSALANTPENUL")                                                                             \
    C(MONEY, SOMA3ULT, "BDSOMA3ULT")                                                                                   \
    C(INT, QTDMESESTRAB, "BDQTDMESESTRAB")

class TQRHF_EMP_TSEGURODESEMPREGO : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TSEGURODESEMPREGO, TSEGURODESEMPREGO_COLUNAS)
};

class TQRHF_EMP_TSEGURODESEMPREGOMGR
    : public tabela::TMgr<TQRHF_EMP_TSEGURODESEMPREGOMGR, TQRHF_EMP_TSEGURODESEMPREGO> {
    FOLHA_MGR(TQRHF_EMP_TSEGURODESEMPREGOMGR, "QRHF_EMP_TSEGURODESEMPREGO", "tbSeguroDesemprego", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(SeguroDesemprego)

public:
    //! The stored data of one employee, newest termination first.
    void SelectColaborador(int prCodEmp, int prCodCol);

    //! What the request of a dismissed employee carries: the last three salaries before the termination
    //! month with their months (1-12), their sum and the months worked in the 36 months before.
    struct TDados {
        int MesUlt = 0, MesPenul = 0, MesAntPenul = 0, MesesTrab = 0;
        Currency SalUlt, SalPenul, SalAntPenul, Soma;
    };
    //! Puts the data of the employee's payroll of month prRef in the write set (PrepareGravacao first):
    //! the row of the same employee and month is rewritten, another appended. Its statements are an
    //! insert, or an update of the stored row of the same key.
    void Registra(int prCodEmp, int prCodCol, int prRef, const TDados &prDados);
};

//! The highest remuneration of each month of an employee, read from the stored normal payrolls:
//! rows BDREFFN (YYYYMM) and BDMAIORREMUNERACAO, newest month first. Read by column name.
class TMaiorRemuneracaoMGR : public tabela::TMgr<TMaiorRemuneracaoMGR> {
    FOLHA_MGR(TMaiorRemuneracaoMGR, "QRHF_EMP_TFOLHANORMAL", "tbMaiorRemuneracao", tabela::FolhaEmpresa)

public:
    //! The months of the employee up to prRefLimite (0: every month).
    void Select_Maior_Remuneracao_Rescisao(int prCodEmp, int prCodCol, int prRefLimite);
};

} // namespace folha
