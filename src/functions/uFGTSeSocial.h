#pragma once
// The digital-FGTS method: the three figures of the eSocial return (monthly, 13th salary, indemnified)
// computed on their whole bases, and their values apportioned among the month, vacation, the vacation
// paid in the payroll, the 13th salary and the indemnified parts. A plain object owned by its creator.
#include "platform/Currency.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

class TDAOFactory;

class TFGTSeSocial {
public:
    //! Adds the items' bases by incidence (and the vacation paid in the payroll); prZerarBase starts over.
    void SomaBases(bool prZerarBase, int prCODEMP, int prCODCOL, int prREFCalc, TDAOFactory *DAOFerRef, bool prAgrupado,
                   const TVerbasCalc *prVerbasCalc, bool TemFerias, Currency PercFGTS);
    //! The three eSocial values and their apportionment (bases summed first when prSomaBase).
    void CalculaFGTSESOCIAL(bool prSomaBase, int prCODEMP, int prCODCOL, int prREFCalc, TDAOFactory *DAOFerRef,
                            bool prAgrupado, const TVerbasCalc *VerbasCalc, bool TemFerias, Currency PercFGTS);

    //! Vacation items: level-2 classes 0.100 to 0.170 and 0.710.
    static bool fVerbaFerias(const TVerbaCalc &prVerba);
    //! Items of an indemnified termination: 7.060, 7.020, 7.021 or the notice period 7.001.3.
    static bool fEhVerbaIndenizada(const TVerbaCalc &prVerba);

    Currency BaseFGTSMensal_eSocial() const { return FBaseFGTSMensal_eSocial; }
    Currency BASEFGTS13_eSocial() const { return FBASEFGTS13_eSocial; }
    Currency BaseFGTSIndenizado_eSocial() const { return FBaseFGTSIndenizado_eSocial; }
    Currency ValorFGTSMensal_eSocial() const { return FValorFGTSMensal_eSocial; }
    Currency ValorFGTS13_eSocial() const { return FValorFGTS13_eSocial; }
    Currency ValorFGTSIndenizado_eSocial() const { return FValorFGTSIndenizado_eSocial; }
    Currency BaseFGTSFolha() const { return FBaseFGTSFolha; }
    Currency BaseFGTSFerias() const { return FBaseFGTSFerias; }
    Currency BaseFGTSFeriasFolha() const { return FBaseFGTSFeriasFolha; }
    Currency BaseFGTS13() const { return FBaseFGTS13; }
    Currency BaseFGTS13Indenizado() const { return FBaseFGTS13Indenizado; }
    Currency BaseFGTSFeriasIndenizada() const { return FBaseFGTSFeriasIndenizada; }
    Currency BaseFGTSIndenizadoFolha() const { return FBaseFGTSIndenizadoFolha; }
    Currency ValorFGTSFolha() const { return FValorFGTSFolha; }
    Currency ValorFGTSFerias() const { return FValorFGTSFerias; }
    Currency ValorFGTSFeriasFolha() const { return FValorFGTSFeriasFolha; }
    Currency ValorFGTS13() const { return FValorFGTS13; }
    Currency ValorFGTS13Indenizado() const { return FValorFGTS13Indenizado; }
    Currency ValorFGTSFeriasIndenizada() const { return FValorFGTSFeriasIndenizada; }
    Currency ValorFGTSIndenizadoFolha() const { return FValorFGTSIndenizadoFolha; }

private:
    Currency FBaseFGTSMensal_eSocial, FBASEFGTS13_eSocial, FBaseFGTSIndenizado_eSocial;
    Currency FValorFGTSMensal_eSocial, FValorFGTS13_eSocial, FValorFGTSIndenizado_eSocial;
    Currency FBaseFGTSFolha, FBaseFGTSFerias, FBaseFGTSFeriasFolha, FBaseFGTS13, FBaseFGTS13Indenizado;
    Currency FBaseFGTSFeriasIndenizada, FBaseFGTSIndenizadoFolha;
    Currency FValorFGTSFolha, FValorFGTSFerias, FValorFGTSFeriasFolha, FValorFGTS13, FValorFGTS13Indenizado;
    Currency FValorFGTSFeriasIndenizada, FValorFGTSIndenizadoFolha;
};

//! The FGTS of an amount: rate × amount / 100 cut to the cent.
Currency ValorDeFGTS(Currency prBase, Currency prPercFGTS);

} // namespace folha
