#pragma once
// Pay items included for a termination preparation (QRHF_BASE_TVSPRES), read through
// VW_VERBAS_SIM_PRESC_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASSIMPRES_COLUNAS(C)                                                                                      \
    C(INT, CODPRES, "BDCODPRES")                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVSPRES, "BDANOINIVSPRES")                                                                             \
    C(INT, MESINIVSPRES, "BDMESINIVSPRES")                                                                             \
    C(INT, ANOFIMVSPRES, "BDANOFIMVSPRES")                                                                             \
    C(INT, MESFIMVSPRES, "BDMESFIMVSPRES")                                                                             \
    C(INT, DIAINIVSPRES, "BDDIAINIVSPRES")                                                                             \
    C(INT, DIAFIMVSPRES, "BDDIAFIMVSPRES")                                                                             \
    C(STR, FORMULAREFPRES, "BDFORMULAREFPRES", 2000)                                                                   \
    C(STR, FORMULAVALPRES, "BDFORMULAVALPRES", 2000)

class TVerbasSimPRes : public TDAOFactory {
    FOLHA_TABELA(TVerbasSimPRes, TVERBASSIMPRES_COLUNAS)
};

class TVerbasSimPResMGR : public tabela::TMgr<TVerbasSimPResMGR, TVerbasSimPRes> {
    FOLHA_MGR(TVerbasSimPResMGR, "QRHF_BASE_TVSPRES", "tbTVSPRes", tabela::Folha)

public:
    //! The rows of the termination preparations that an employee of the conditions was terminated with,
    //! or has a termination preview with, in the period prDatIni..prDatFim (YYYYMMDD).
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni, int prDatFim);
    //! The run's form of Select_Calc.
    void SelectCalc(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni, int prDatFim) {
        Select_Calc(prCodEmp, prCodCol, prDatIni, prDatFim);
    }
    //! The termination preparations' rows (0: every one) with the item's description and the preparation's
    //! name, for the lists.
    void SelectConsulta(int prCodPRes);
    void CopiaVerbas(int prCodPResDe, int prCodPResPara);
};

} // namespace folha
