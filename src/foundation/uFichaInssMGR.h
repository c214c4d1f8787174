#pragma once
// The INSS record: INSS bases and values per employee, month and payroll kind.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TFICHAINSS_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF_FINSS, "BDREF_FINSS")                                                                                   \
    C(MONEY, BINSSN_FINSS, "BDBINSSN_FINSS")                                                                           \
    C(MONEY, INSSN_FINSS, "BDINSSN_FINSS")                                                                             \
    C(MONEY, BINSSFER_FINSS, "BDBINSSFER_FINSS")                                                                       \
    C(MONEY, INSSFER_FINSS, "BDINSSFER_FINSS")                                                                         \
    C(MONEY, BINSS13_FINSS, "BDBINSS13_FINSS")                                                                         \
    C(MONEY, INSS13_FINSS, "BDINSS13_FINSS")                                                                           \
    C(MONEY, BINSSC13_FINSS, "BDBINSSC13_FINSS")                                                                       \
    C(MONEY, INSSC13_FINSS, "BDINSSC13_FINSS")

class TFichaInss : public TDAOFactory {
    FOLHA_TABELA(TFichaInss, TFICHAINSS_COLUNAS)
};

class TFichaInssMGR : public tabela::TMgr<TFichaInssMGR, TFichaInss> {
    FOLHA_MGR(TFichaInssMGR, "QRHF_EMP_TFICHAINSS", "tbFichaINSS", tabela::FolhaEmpresa)

public:
    //! The record with the company and employee names, in the session's reference month; 0 is no filter.
    void SelectConsulta(int prEmp, int prCol);
    //! The INSS already calculated in the months prRefCalc to prRefFim (0: prRefCalc) that a complementary
    //! payroll paid on prPagamento (YYYYMMDD) takes into account: the normal payroll less the other
    //! employments' bases, the earlier complementary payrolls, the termination months whose notice
    //! projects into prRefCalc and, across a December or a year, the 13th salary and complement.
    void SelectCalculosFolhaComplementar(int prEmp, int prCol, int prRefCalc, int prPagamento, int prRefFim);
    //! The INSS already calculated in the month prRefCalc that the complementary payroll of an intermittent
    //! worker's convocation prCodContTi, of key prPagamento (YYYYMMDD), takes into account, per convocation
    //! (bdcodcontti after bddatapag): the intermittent payroll, the other employments' bases, the intermittent
    //! complementary payrolls paid before it and the termination months whose notice projects into prRefCalc.
    void SelectCalculosFolhaComplementarInt(int prEmp, int prCol, int prCodContTi, int prRefCalc, int prPagamento);
    //! The INSS bases (`BINSSFN`, `BINSS13`) of the convocations of the month before prCodCont, per
    //! convocation: those of the intermittent payroll, then those of its split among service takers.
    void SelectCalculosFolhaIntermitente(int prEmp, int prCol, int prRefCalc, int prCodCont);
};

} // namespace folha
