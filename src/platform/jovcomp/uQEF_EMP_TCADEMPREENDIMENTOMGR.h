#pragma once
// The real-estate developments of a company (QEF_EMP_TCADEMPREENDIMENTO): each belongs to one cost
// centre during a span of months. A posting whose account is kept per development carries the
// development of the cost centre the employee's result is charged to.
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <tuple>

namespace folha {

#define TQEF_EMP_TCADEMPREENDIMENTO_COLUNAS(C)                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODEMPREENDIMENTO, "BDCODEMPREENDIMENTO")                                                                   \
    C(STR, NOMEEMPREENDIMENTO, "BDNOMEEMPREENDIMENTO", 100)                                                            \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(INT, REFINI, "BDREFINI")                                                                                         \
    C(INT, REFFIM, "BDREFFIM")

class TQEF_EMP_TCADEMPREENDIMENTO : public TDAOFactory {
    FOLHA_TABELA(TQEF_EMP_TCADEMPREENDIMENTO, TQEF_EMP_TCADEMPREENDIMENTO_COLUNAS)
};

class TQEF_EMP_TCADEMPREENDIMENTOMGR
    : public tabela::TMgr<TQEF_EMP_TCADEMPREENDIMENTOMGR, TQEF_EMP_TCADEMPREENDIMENTO> {
    FOLHA_MGR(TQEF_EMP_TCADEMPREENDIMENTOMGR, "QEF_EMP_TCADEMPREENDIMENTO", "tbCadEmpreendimento", tabela::JOV)

public:
    //! A reading manager (both flags are the shared components' registration and integration flags).
    static TQEF_EMP_TCADEMPREENDIMENTOMGR *CreateMgr(TComponent *prOwner, bool prCad = false, bool = false) {
        return Criar(prOwner, Modulos.Modulo(prCad));
    }
    //! Opens the development of the company's cost centre prCodCC of the register prPlanoCC in the
    //! month prRef (the one SP_QRHF_CODEMPREENDIMENTO answers); true when there is one.
    bool Select_CalculoFolhaTomador(int prCodEmp, int prRef, int prPlanoCC, int prCodCC);
    //! The code of that development, 0 for none; read once per company, month and cost centre (every
    //! posting of every employee asks, and the register does not change during a run).
    int EmpreendimentoDoCentro(int prCodEmp, int prRef, int prPlanoCC, int prCodCC);

private:
    std::map<std::tuple<int, int, int, int>, int> FEmpreendimentos;
};

} // namespace folha
