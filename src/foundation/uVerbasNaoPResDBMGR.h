#pragma once
// Pay items excluded for a termination preparation (QRHF_BASE_TVNPRES), read through
// VW_VERBAS_NAO_PRESC_ATUAL.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBASNAOPRES_COLUNAS(C)                                                                                      \
    C(INT, CODPRES, "BDCODPRES")                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVNPRES, "BDANOINIVNPRES")                                                                             \
    C(INT, MESINIVNPRES, "BDMESINIVNPRES")                                                                             \
    C(INT, ANOFIMVNPRES, "BDANOFIMVNPRES")                                                                             \
    C(INT, MESFIMVNPRES, "BDMESFIMVNPRES")                                                                             \
    C(INT, DIAINIVNPRES, "BDDIAINIVNPRES")                                                                             \
    C(INT, DIAFIMVNPRES, "BDDIAFIMVNPRES")                                                                             \
    C(BOOL, FERIASVNPRES, "BDFERIASVNPRES")                                                                            \
    C(BOOL, 13VNPRES, "BD13VNPRES")                                                                                    \
    C(STR, DESCCONDPRES, "BDDESCCONDPRES", 2000)

class TVerbasNaoPRes : public TDAOFactory {
    FOLHA_TABELA(TVerbasNaoPRes, TVERBASNAOPRES_COLUNAS)
};

class TVerbasNaoPResMGR : public tabela::TMgr<TVerbasNaoPResMGR, TVerbasNaoPRes> {
    FOLHA_MGR(TVerbasNaoPResMGR, "QRHF_BASE_TVNPRES", "tbTVNPRes", tabela::Folha)

public:
    //! The exclusions of the termination preparations of the employees terminated (or with a preview)
    //! in the period.
    void SelectCalc(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni, int prDatFim);
    //! The termination preparation's exclusions (0: all) with the item's description and the preparation's, for
    //! the host's lists.
    void SelectConsulta(int prCodPRes);
};

} // namespace folha
