/*
 * Supplies the lookup pieces of the tax summary: a text key for a RAT percentage record, the name
 * of a value kind, and the kind that a union item's classification belongs to. The last two meet
 * in the enumeration, since a kind found by classification can be turned into its name.
 */
#include "reports/uControlePercRatApo.h"

#include "platform/ombrel/uUtil_RH.h"

#include <array>

namespace folha {

std::string TControlePercRatApo::GetStr() const {
    // The dots keep neighbouring numbers apart: 1 and 23 give "1.23", 12 and 3 give "12.3". wPerc
    // stays out, so records differing only in percentage share a key.
    return std::to_string(wTipoFC) + "." + std::to_string(wGPSSEFIP) + "." + std::to_string(wEmpresa) + "." +
           std::to_string(wTomador) + "." + std::to_string(wCodCC);
}

std::string_view NomeTipoDadoResumoImp(TTipoDadoResumoImp prTipo) {
    // Indexed by the enumerator's value, so the order must match the enumeration: ttdriBDPIS is 4
    // and reads the fifth name. A kind added there needs its name at the same position and a
    // larger size here.
    static constexpr std::array<std::string_view, 25> nomes{"ttdriBDGPS",
                                                            "ttdriBDGPSFunrual",
                                                            "ttdriBDIRRF",
                                                            "ttdriBDIRRFAUT",
                                                            "ttdriBDPIS",
                                                            "ttdriBDSEFIP",
                                                            "ttdriBDGRRF",
                                                            "ttdriBDGRCSPATRONAL",
                                                            "ttdriBDGRCSMENSALIDADE",
                                                            "ttdriBDGRCSCONFEDERATIVA",
                                                            "ttdriBDGRCSTAXAASSISTENCIAL",
                                                            "ttdriBDGRCSSINDICAL",
                                                            "ttdriBDGRCSREVESAO",
                                                            "ttdriBDGPSCONT",
                                                            "ttdriBDIRRFPOS",
                                                            "ttdriBDIRRFAUTPOS",
                                                            "ttdriBDIRRFRES",
                                                            "ttdriBDIRRFRESPOS",
                                                            "ttdriBDIRRFANT",
                                                            "ttdriBDGRRFMesPost",
                                                            "ttdriBDTOTALDOM",
                                                            "ttdriBDISS",
                                                            "ttdriBDVALCREDTRAB",
                                                            "ttdriBDVALCREDTRABCONT",
                                                            "ttdriBDTOTALCREDTRABRESC"};
    // A value outside the table throws std::out_of_range. The returned view points at a literal
    // and stays valid.
    return nomes.at(static_cast<size_t>(prTipo));
}

std::optional<TTipoDadoResumoImp> TipoResumoSindical(const std::string &prClassificacao) {
    using K = TTipoDadoResumoImp;
    // The first matching test decides, so reordering them could move an item that satisfies two.
    // ttdriBDGRCSPATRONAL is not among the results.
    if (IsContribuicaoSindical(prClassificacao))
        return K::ttdriBDGRCSSINDICAL;
    if (IsContribuicaoConfederativa(prClassificacao))
        return K::ttdriBDGRCSCONFEDERATIVA;
    if (IsMensalidadeSindical(prClassificacao))
        return K::ttdriBDGRCSMENSALIDADE;
    if (IsReversaoSalarial(prClassificacao))
        return K::ttdriBDGRCSREVESAO;
    if (IsTaxaAssistencial(prClassificacao))
        return K::ttdriBDGRCSTAXAASSISTENCIAL;
    // No match is a normal outcome, to be checked before the value is used.
    return std::nullopt;
}

} // namespace folha
