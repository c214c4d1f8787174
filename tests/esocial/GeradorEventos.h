#pragma once
// A small writer of eSocial totalizer events (S-5011, S-5002, S-5012) after the published S-1.2 layouts
// (namespaces and element paths as published), for the tests and the demo's sample events: only the
// elements the reconciliation reads, with the identification the layouts require.
#include "platform/Currency.h"

#include <string>
#include <utility>
#include <vector>

namespace folha::test {

//! Money as the events write it: a point and two decimals.
inline std::string Num(Currency c) { return c.ToString(2); }

struct BaseRemun {
    int indIncid = 1, codCateg = 101;
    Currency vrBcCp00, vrBcCp15, vrBcCp20, vrBcCp25, vrBcCp00VA, vrSalFam, vrSalMat, vrSuspBcCp00;
};

struct EstabS5011 {
    std::string nrInsc; //!< CNPJ of the establishment, 14 digits
    int tpInsc = 1;
    std::string aliqRat, fap, aliqRatAjust; //!< "" leaves the element out
    int fpas = 507;
    std::vector<BaseRemun> bases;
    std::vector<std::pair<int, Currency>> infoCREstab; //!< tpCR, vrCR
    std::vector<std::pair<int, Currency>> basesAquis;  //!< indAquis, vlrAquis
    std::string vrBcPisPasep;                          //!< "" for none
};

struct EventoS5011 {
    std::string perApur = "2026-01"; //!< "AAAA-MM" or "AAAA" (annual)
    std::string nrInscEmpregador;    //!< CNPJ root, 8 digits
    int classTrib = 99;
    std::string indCoop; //!< "" leaves infoPJ/indCoop out
    std::vector<EstabS5011> estabs;
    std::vector<std::pair<int, Currency>> infoCRContrib;
};

inline std::string XmlS5011(const EventoS5011 &e) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtCS/v_S_01_02_00\">\n"
                    "  <evtCS Id=\"ID1" +
                    e.nrInscEmpregador + "000000" + "20260205120000" +
                    "00001\">\n"
                    "    <ideEvento><indApuracao>" +
                    std::string(e.perApur.size() == 4 ? "2" : "1") + "</indApuracao><perApur>" + e.perApur +
                    "</perApur></ideEvento>\n"
                    "    <ideEmpregador><tpInsc>1</tpInsc><nrInsc>" +
                    e.nrInscEmpregador +
                    "</nrInsc></ideEmpregador>\n"
                    "    <infoCS>\n      <nrRecArqBase>1.1.0000000000000000001</nrRecArqBase>\n"
                    "      <indExistInfo>1</indExistInfo>\n      <infoContrib><classTrib>" +
                    (e.classTrib < 10 ? "0" : "") + std::to_string(e.classTrib) + "</classTrib>";
    if (!e.indCoop.empty())
        x += "<infoPJ><indCoop>" + e.indCoop + "</indCoop><indConstr>0</indConstr></infoPJ>";
    x += "</infoContrib>\n";
    for (const EstabS5011 &s : e.estabs) {
        x += "      <ideEstab>\n        <tpInsc>" + std::to_string(s.tpInsc) + "</tpInsc><nrInsc>" + s.nrInsc +
             "</nrInsc>\n        <infoEstab><cnaePrep>2599399</cnaePrep>";
        if (!s.aliqRat.empty())
            x += "<aliqRat>" + s.aliqRat + "</aliqRat>";
        if (!s.fap.empty())
            x += "<fap>" + s.fap + "</fap>";
        if (!s.aliqRatAjust.empty())
            x += "<aliqRatAjust>" + s.aliqRatAjust + "</aliqRatAjust>";
        x += "</infoEstab>\n        <ideLotacao>\n          <codLotacao>LOT01</codLotacao><fpas>" +
             std::to_string(s.fpas) + "</fpas><codTercs>0115</codTercs>\n";
        for (const BaseRemun &b : s.bases) {
            x += "          <basesRemun><indIncid>" + std::to_string(b.indIncid) + "</indIncid><codCateg>" +
                 std::to_string(b.codCateg) + "</codCateg><basesCp><vrBcCp00>" + Num(b.vrBcCp00) +
                 "</vrBcCp00><vrBcCp15>" + Num(b.vrBcCp15) + "</vrBcCp15><vrBcCp20>" + Num(b.vrBcCp20) +
                 "</vrBcCp20><vrBcCp25>" + Num(b.vrBcCp25) + "</vrBcCp25><vrSuspBcCp00>" + Num(b.vrSuspBcCp00) +
                 "</vrSuspBcCp00><vrSuspBcCp15>0.00</vrSuspBcCp15><vrSuspBcCp20>0.00</vrSuspBcCp20>"
                 "<vrSuspBcCp25>0.00</vrSuspBcCp25>";
            if (!b.vrBcCp00VA.IsZero())
                x += "<vrBcCp00VA>" + Num(b.vrBcCp00VA) + "</vrBcCp00VA>";
            x += "<vrDescSest>0.00</vrDescSest><vrCalcSest>0.00</vrCalcSest><vrDescSenat>0.00</vrDescSenat>"
                 "<vrCalcSenat>0.00</vrCalcSenat><vrSalFam>" +
                 Num(b.vrSalFam) + "</vrSalFam><vrSalMat>" + Num(b.vrSalMat) + "</vrSalMat></basesCp></basesRemun>\n";
        }
        x += "        </ideLotacao>\n";
        for (const auto &[ind, v] : s.basesAquis)
            x += "        <basesAquis><indAquis>" + std::to_string(ind) + "</indAquis><vlrAquis>" + Num(v) +
                 "</vlrAquis></basesAquis>\n";
        if (!s.vrBcPisPasep.empty())
            x += "        <basesPisPasep><vrBcPisPasep>" + s.vrBcPisPasep + "</vrBcPisPasep></basesPisPasep>\n";
        for (const auto &[cr, v] : s.infoCREstab)
            x += "        <infoCREstab><tpCR>" + std::to_string(cr) + "</tpCR><vrCR>" + Num(v) +
                 "</vrCR><vrSuspCR>0.00</vrSuspCR></infoCREstab>\n";
        x += "      </ideEstab>\n";
    }
    for (const auto &[cr, v] : e.infoCRContrib)
        x += "      <infoCRContrib><tpCR>" + std::to_string(cr) + "</tpCR><vrCR>" + Num(v) +
             "</vrCR><vrSuspCR>0.00</vrSuspCR></infoCRContrib>\n";
    x += "    </infoCS>\n  </evtCS>\n</eSocial>\n";
    return x;
}

struct InfoIR {
    int tpInfoIR = 11;
    Currency valor;
};

struct DmDev {
    std::string ideDmDev = "FOLHA1", dtPgto = "2026-01-05";
    int codCateg = 101;
    std::vector<InfoIR> infoIR;
    bool exterior = false;
};

struct EventoS5002 {
    std::string perApur = "2026-01", nrInscEmpregador, cpfBenef;
    std::vector<DmDev> dmDev;
};

inline std::string XmlS5002(const EventoS5002 &e) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtIrrfBenef/v_S_01_02_00\">\n"
                    "  <evtIrrfBenef Id=\"ID1" +
                    e.nrInscEmpregador + "000000202602051200000" + e.cpfBenef.substr(0, 4) +
                    "\">\n    <ideEvento><nrRecArqBase>1.2.0000000000000000001</nrRecArqBase><perApur>" + e.perApur +
                    "</perApur></ideEvento>\n    <ideEmpregador><tpInsc>1</tpInsc><nrInsc>" + e.nrInscEmpregador +
                    "</nrInsc></ideEmpregador>\n    <ideTrabalhador><cpfBenef>" + e.cpfBenef + "</cpfBenef>\n";
    for (const DmDev &d : e.dmDev) {
        x += "      <dmDev><perRef>" + e.perApur + "</perRef><ideDmDev>" + d.ideDmDev +
             "</ideDmDev><tpPgto>1</tpPgto>"
             "<dtPgto>" +
             d.dtPgto + "</dtPgto><codCateg>" + std::to_string(d.codCateg) + "</codCateg>";
        for (const InfoIR &i : d.infoIR)
            x += "<infoIR><tpInfoIR>" + std::to_string(i.tpInfoIR) + "</tpInfoIR><valor>" + Num(i.valor) +
                 "</valor></infoIR>";
        if (d.exterior)
            x += "<infoPgtoExt><indNIF>3</indNIF></infoPgtoExt>";
        x += "</dmDev>\n";
    }
    x += "    </ideTrabalhador>\n  </evtIrrfBenef>\n</eSocial>\n";
    return x;
}

struct EventoS5012 {
    std::string perApur = "2026-01", nrInscEmpregador;
    std::vector<std::pair<std::string, Currency>> infoCRMen; //!< CRMen, vrCRMen
};

inline std::string XmlS5012(const EventoS5012 &e) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtIrrf/v_S_01_02_00\">\n"
                    "  <evtIrrf Id=\"ID1" +
                    e.nrInscEmpregador + "00000020260205120000000001\">\n    <ideEvento><perApur>" + e.perApur +
                    "</perApur></ideEvento>\n    <ideEmpregador><tpInsc>1</tpInsc><nrInsc>" + e.nrInscEmpregador +
                    "</nrInsc></ideEmpregador>\n    <infoIRRF><nrRecArqBase>1.3.0000000000000000001</nrRecArqBase>"
                    "<indExistInfo>1</indExistInfo>\n";
    for (const auto &[cr, v] : e.infoCRMen)
        x += "      <infoCRMen><CRMen>" + cr + "</CRMen><vrCRMen>" + Num(v) + "</vrCRMen></infoCRMen>\n";
    x += "    </infoIRRF>\n  </evtIrrf>\n</eSocial>\n";
    return x;
}

} // namespace folha::test
