#pragma once
// The columns a stored payroll's item and detail rows take alike from the calculation, for every kind
// whose tables name them with their own suffix (items: FN normal, FT per taker, FC complementary;
// details: FND, FTD, FCD, FCTD): the kinds set their keys and their own columns, these copy the rest.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha::gravacao_verbas {

//! The item's code, references and "formula ignored" flags (CODVER, REFV<S>, REFAUXV<S>, IGNREFAV<S>,
//! IGNREFV<S>, IGNVALV<S>): CopiaVerbaFN, CopiaVerbaFT, CopiaVerbaFC.
#define FOLHA_COPIA_VERBA(SUF)                                                                                         \
    template <class TGravacao> void CopiaVerba##SUF(TGravacao &g, const TVerbaCalc &v) {                               \
        g.SetCODVER(v.wVerba);                                                                                         \
        g.SetREFV##SUF(v.wRef);                                                                                        \
        g.SetREFAUXV##SUF(v.wRefAux);                                                                                  \
        g.SetIGNREFAV##SUF##_Bool(v.wIgFormRefAux);                                                                    \
        g.SetIGNREFV##SUF##_Bool(v.wIgFormRef);                                                                        \
        g.SetIGNVALV##SUF##_Bool(v.wIgFormVal);                                                                        \
    }
FOLHA_COPIA_VERBA(FN)
FOLHA_COPIA_VERBA(FT)
FOLHA_COPIA_VERBA(FC)
#undef FOLHA_COPIA_VERBA

//! The item's origin and formulas as the calculation used them (COMPESP, FORMREFAUX, FORMREF, FORMVAL, ALTINT).
template <class TGravacao> void CopiaFormulasVerba(TGravacao &g, const TVerbaCalc &v) {
    g.SetCOMPESP(v.wDescCompOrigemVerba);
    g.SetFORMREFAUX(v.wDescFormRefAux);
    g.SetFORMREF(v.wDescFormRef);
    g.SetFORMVAL(v.wDescFormVal);
    g.SetALTINT_Bool(v.FAlteracaoInterna);
}

//! A detail line's values from the calculation's detail row prDetalhe (REFAUXV<S>, REFV<S>, VALV<S>, the
//! three IGN..V<S>, TIPODET<S> = prTipo, DETALHE<S>, ORDEMDETALHE): CopiaDetalheFND, CopiaDetalheFTD,
//! CopiaDetalheFCD, CopiaDetalheFCTD.
#define FOLHA_COPIA_DETALHE(SUF)                                                                                       \
    template <class TGravacao> void CopiaDetalhe##SUF(TGravacao &g, TDAOFactory &prDetalhe, int prTipo) {              \
        g.SetREFAUXV##SUF(prDetalhe.FN("BDREFAUXV").AsCurrency());                                                     \
        g.SetREFV##SUF(prDetalhe.FN("BDREFV").AsCurrency());                                                           \
        g.SetVALV##SUF(prDetalhe.FN("BDVALV").AsCurrency());                                                           \
        g.SetIGNREFAV##SUF(prDetalhe.FN("BDIGNREFAV").AsString());                                                     \
        g.SetIGNREFV##SUF(prDetalhe.FN("BDIGNREFV").AsString());                                                       \
        g.SetIGNVALV##SUF(prDetalhe.FN("BDIGNVALV").AsString());                                                       \
        g.SetTIPODET##SUF(prTipo);                                                                                     \
        g.SetDETALHE##SUF(prDetalhe.FN("BDDETALHE").AsString());                                                       \
        g.SetORDEMDETALHE(prDetalhe.FN("BDORDEMDETALHE").AsInteger());                                                 \
    }
FOLHA_COPIA_DETALHE(FND)
FOLHA_COPIA_DETALHE(FTD)
FOLHA_COPIA_DETALHE(FCD)
FOLHA_COPIA_DETALHE(FCTD)
#undef FOLHA_COPIA_DETALHE

} // namespace folha::gravacao_verbas
