#pragma once
// The termination preparation of a contract (QRH_EMP_TRESCISAO_PREP): kind of notice and its days,
// initiative, just cause, GRRF mode, stability, indemnified rest days, the experience terms and whether
// the working schedule has Saturdays. The table class and its manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TRESCISAOPREP_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, TIPOAVISOPREVIO, "BDTIPOAVISOPREVIO")                                                                       \
    C(INT, DIASAVISOIND, "BDDIASAVISOIND")                                                                             \
    C(INT, DIASAVISOTRAB, "BDDIASAVISOTRAB")                                                                           \
    C(INT, INICIATIVA, "BDINICIATIVA")                                                                                 \
    C(BOOL, JUSTACAUSA, "BDJUSTACAUSA")                                                                                \
    C(INT, GRRF, "BDGRRF")                                                                                             \
    C(BOOL, ESTABILIDADE, "BDESTABILIDADE")                                                                            \
    C(BOOL, DESCANSOIND, "BDDESCANSOIND")                                                                              \
    C(DATE, DATAFIMPRAZO01, "BDDATAFIMPRAZO01")                                                                        \
    C(DATE, DATAFIMPRAZO02, "BDDATAFIMPRAZO02")                                                                        \
    C(BOOL, TRABALHASABADO, "BDTRABALHASABADO")

class TRescisaoPrep : public TDAOFactory {
    FOLHA_TABELA(TRescisaoPrep, TRESCISAOPREP_COLUNAS)
};

class TRescisaoPrepMGR : public tabela::TMgr<TRescisaoPrepMGR, TRescisaoPrep> {
    FOLHA_MGR(TRescisaoPrepMGR, "QRH_EMP_TRESCISAO_PREP", "tbRescisaoPrep", tabela::RHEmpresa)
    FOLHA_GRAVACAO(RescisaoPrep)

public:
    //! The preparation of one contract (no row when the contract has none).
    void SelectColaborador(int prCodEmp, int prCodCol);
    //! The preparation of a contract's termination preview: the notice's kind and days of the request,
    //! the initiative and just cause of the request's termination kind, and the rest of the contract's
    //! own preparation (its defaults when it has none). No row when the contract has no request.
    void SelectPrevia(int prCodEmp, int prCodCol);
};

} // namespace folha
