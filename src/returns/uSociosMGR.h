#pragma once
// The partners of a company (EMPRESAS_TSOC). The SEFIP export positions it on the partner who
// answers for the company in the month and reads his name, address and contact for the file's header.
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

class TSociosMGR : public TSQLMGR {
public:
    explicit TSociosMGR(TComponent *prOwner) : TSQLMGR(prOwner) {}
    std::string ClassName() const override { return "TSociosMGR"; }
    static TSociosMGR *CreateMgr(TComponent *prOwner) { return new TSociosMGR(prOwner); }

    //! Positions on the partner of prCodEmp in force in prAnoMes (entered by then, not yet left): with
    //! prResponsavel the one who answers for the company, otherwise the first by code. False (and an
    //! empty set) when there is none.
    bool getResponsavel(int prCodEmp, int prAnoMes, bool prResponsavel);
    //! The company the set was last positioned for (0: never).
    int Empresa() const { return FEmpresa; }

    std::string GetNOMSOC() const { return Texto("BDNOMSOC"); }
    std::string GetLOGRSOC() const { return Texto("BDLOGRSOC"); }
    std::string GetENDSOC() const { return Texto("BDENDSOC"); }
    std::string GetNUMSOC() const { return Texto("BDNUMSOC"); }
    std::string GetCOMPLSOC() const { return Texto("BDCOMPLSOC"); }
    std::string GetBAISOC() const { return Texto("BDBAISOC"); }
    std::string GetCEPSOC() const { return Texto("BDCEPSOC"); }
    int GetDDSOC() const;
    std::string GetTELRESSOC() const { return Texto("BDTELRESSOC"); }
    std::string GetEMAILSOC() const { return Texto("BDEMAILSOC"); }

private:
    std::string Texto(const char *prCampo) const;
    int FEmpresa = 0;
};

} // namespace folha
