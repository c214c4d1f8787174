#pragma once
// The FGTS record card: per employee, month and kind of payroll the FGTS base and deposit, with the
// consultation list and the FGTS a complementary payroll finds already calculated for the months it
// revisits.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TFICHAFGTS_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF_FFGTS, "BDREF_FFGTS")                                                                                   \
    C(INT, TIPO_FFGTS, "BDTIPO_FFGTS")                                                                                 \
    C(REAL, BFGTS_FFGTS, "BDBFGTS_FFGTS")                                                                              \
    C(REAL, FGTS_FFGTS, "BDFGTS_FFGTS")

class TFichaFGTS : public TDAOFactory {
    FOLHA_TABELA(TFichaFGTS, TFICHAFGTS_COLUNAS)
};

class TFichaFGTSMGR : public tabela::TMgr<TFichaFGTSMGR, TFichaFGTS> {
    FOLHA_MGR(TFichaFGTSMGR, "QRHF_EMP_TFICHAFGTS", "tbFichaFGTS", tabela::FolhaEmpresa)

public:
    bool Inicializa() override;
    //! The cards with company and employee names, of a company and an employee (0: all).
    void SelectConsulta(int prEmp, int prCol);
    static std::string SqlConsulta(int prEmp, int prCol);
    //! The FGTS already calculated for the complementary payroll of month prRefCalc (up to prRefFim; 0:
    //! prRefCalc) paid on prPagamento (YYYYMMDD).
    void SelectCalculosFolhaComplementar(int prEmp, int prCol, int prRefCalc, int prPagamento, int prRefFim);
    static std::string SqlCalculosFolhaComplementar(int prEmp, int prCol, int prRefCalc, int prPagamento, int prRefFim);
    //! The same for the intermittent contract prCodContTI.
    void SelectCalculosFolhaComplementarInt(int prEmp, int prCol, int prCodContTI, int prRefCalc, int prPagamento);
    static std::string SqlCalculosFolhaComplementarInt(int prEmp, int prCol, int prCodContTI, int prRefCalc,
                                                       int prPagamento);
};

} // namespace folha
