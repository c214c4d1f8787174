#pragma once
// The small records of the GPS loading of the payroll summary: the special-retirement RAT percentage of a
// cost centre, a GPS amount carried from an earlier month and the cached taker of a cost centre; and the
// value kinds of the tax summary.
#include "platform/Currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace folha {

//! The special-retirement RAT percentage known for one key (type, GPS/SEFIP code, company, taker, cost
//! centre); 0 once two cost-centre rows of the key disagree.
class TControlePercRatApo {
public:
    int wTipoFC = 0;
    int wGPSSEFIP = 0;
    int wEmpresa = 0;
    int wTomador = 0;
    int wCodCC = 0;
    Currency wPerc;
    //! The five integers in field order joined by ".".
    std::string GetStr() const;
};

//! A GPS amount accumulated from an earlier month (the month written "MM/YYYY").
class TAcumulado {
public:
    int wTipoFC = 0;
    int wGPSSEFIP = 0;
    int wEmpresa = 0;
    int wTomador = 0;
    std::string wAnoMes;
    Currency wValor; //!< accumulated INSS
    Currency wTerc;  //!< accumulated other-entities amount
};

//! The service taker of a cost centre, as the database resolved it.
class TCodTomador {
public:
    int wCodTomador = 0;
};

//! The value kinds of the tax summary; the column of a kind is its name without "ttdri".
enum class TTipoDadoResumoImp {
    ttdriBDGPS,
    ttdriBDGPSFunrual,
    ttdriBDIRRF,
    ttdriBDIRRFAUT,
    ttdriBDPIS,
    ttdriBDSEFIP,
    ttdriBDGRRF,
    ttdriBDGRCSPATRONAL,
    ttdriBDGRCSMENSALIDADE,
    ttdriBDGRCSCONFEDERATIVA,
    ttdriBDGRCSTAXAASSISTENCIAL,
    ttdriBDGRCSSINDICAL,
    ttdriBDGRCSREVESAO,
    ttdriBDGPSCONT,
    ttdriBDIRRFPOS,
    ttdriBDIRRFAUTPOS,
    ttdriBDIRRFRES,
    ttdriBDIRRFRESPOS,
    ttdriBDIRRFANT,
    ttdriBDGRRFMesPost,
    ttdriBDTOTALDOM,
    ttdriBDISS,
    ttdriBDVALCREDTRAB,
    ttdriBDVALCREDTRABCONT,
    ttdriBDTOTALCREDTRABRESC,
};

//! The enumeration's name of a kind ("ttdriBDGPS").
std::string_view NomeTipoDadoResumoImp(TTipoDadoResumoImp prTipo);

//! The column of the tax summary's union-dues guide (GRCS) an item of the classification is withheld for,
//! tested in the order union contribution, confederative, monthly dues, salary reversal, assistance fee;
//! none for an item of no union.
std::optional<TTipoDadoResumoImp> TipoResumoSindical(const std::string &prClassificacao);

} // namespace folha
