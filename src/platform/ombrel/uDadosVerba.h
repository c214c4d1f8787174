#pragma once
// One pay item of the register as the calculation reads it: what the company configured for the
// code (descriptions, classification, kind, incidences, flags, the four formulas). Items under
// calculation share one read-only copy per code.
#include "platform/ombrel/uRHTypes.h"

#include <string>

namespace folha {

struct TDadosVerba {
    int CodVer = 0;               //!< BDCODVER
    std::string DescVer;          //!< BDDESCVER
    std::string DescRedVer;       //!< BDDESCREDVER (short description)
    std::string ClaVer;           //!< BDCLAVER, dotted classification "9.010.0.0"
    int OrdemVer = 0;             //!< BDORDEMVER, order on payslips
    int TipoCodVer = 0;           //!< BDTIPOCODVER, TVerbaProvDesc ordinal
    int TipoRefVer = 0;           //!< BDTIPOREFVER, TVerbaTipoRef ordinal
    int INSSVer = 0;              //!< BDINSSVER: 0 none, 1 month, 2 vacation, 3 13th
    int IRVer = 0;                //!< BDIRVER, TVerbaIncidencia ordinal
    int FGTSVer = 0;              //!< BDFGTSVER: 0 none, 1 month, 2 vacation, 3 13th
    bool PISVer = false;          //!< BDPISVER
    bool RAISVer = false;         //!< BDRAISVER
    int BaseSFVer = 0;            //!< BDBASESFVER, TVerbaBaseSF ordinal
    bool BaseHEVer = false;       //!< BDBASEHEVER, base of overtime
    bool BaseVTVer = false;       //!< BDBASEVTVER, base of the transport voucher
    bool BaseMaiorVer = false;    //!< BDBASEMAIORVER, base of the highest remuneration
    bool BaseDSRHeVer = false;    //!< BDBASEDSRHEVER, base of the paid weekly rest on overtime
    bool BaseDSRHnVer = false;    //!< BDBASEDSRHNVER, ... on night hours
    bool BaseDSROuVer = false;    //!< BDBASEDSROUVER, ... on other items
    bool BaseDSRRvVer = false;    //!< BDBASEDSRRVVER, ... on variable pay
    bool BaseGPSVer = false;      //!< BDBASEGPSVER
    bool ReembGPSVer = false;     //!< BDREEMBGPSVER
    bool MenoresVer = false;      //!< BDMENORESVER, paid to minors
    bool PropVer = false;         //!< BDPROPVER, proportional to the days worked
    int SitVer = 0;               //!< BDSITVER, situation code of a situation item
    int TipoSituacaoVer = 0;      //!< BDTIPOSITVER, TGruPSit ordinal
    bool ContabilizaVer = true;   //!< BDCONTABILIZAVER, posted to the ledger
    bool DescontoCompulsorio = false; //!< BDDESCCOMPULSORIO
    bool RemIntermVer = false;    //!< BDREMINTERMVER, intermittent remuneration
    bool PagaEstouro = false;     //!< BDPAGAESTOURO, paid from the overflow
    bool GarantiaMinima = false;  //!< BDGARANTIAMINIMA, part of the guaranteed minimum
    bool IndenizadaVer = false;   //!< BDINDENIZADAVER, indemnity (not salary)
    bool DSRVer = false;          //!< BDDSRVER, the item is a paid weekly rest
    int NaturezaRubrica = 0;      //!< BDNATRUBRICA, eSocial nature of the item
    std::string FormRefAuxVer;    //!< BDFORMREFAUXVER
    std::string FormRefVer;       //!< BDFORMREFVER
    std::string FormValVer;       //!< BDFORMVALVER
    std::string FormIntVer;       //!< BDFORMINTVER, integral (whole-month) value
    bool EspecialVer = false;     //!< BDESPECIALVER, evaluated apart after the taxes
    bool EspecialPensaoVer = false; //!< BDESPECIALPENSAOVER, set apart also when only alimony is
    bool EspecialTopoVer = false;   //!< BDESPECIALTOPOVER, first among the items set apart
    //! BDDEDFORMREFAUXVER, BDDEDFORMREFVER, BDDEDFORMVALVER: the auxiliary reference, the reference and the
    //! value are amounts of the whole that a part of it takes its share of (a complementary payroll pays the
    //! difference to what was paid, a vacation month its own days of the vacation's).
    bool DedFormRefAuxVer = false;
    bool DedFormRefVer = false;
    bool DedFormValVer = false;
};

} // namespace folha
