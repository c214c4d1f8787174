#pragma once
// The selection of self-employed services (RPA) as rows of the calculation: which services (company, third
// parties, service, class, taker), of which dates and import batch, every value a parameter of the statement.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/Variant.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uRHTypes.h"

#include <string>
#include <vector>

namespace folha {

//! A statement and the values of its parameters, in order.
struct TSqlParametrizado {
    std::string Sql;
    std::vector<Variant> Params;
};

//! Which services a selection takes; 0 or empty: no condition of that kind.
struct TCondicoesAutonomo {
    int CodEmp = 0;             //!< the company
    std::vector<int> Terceiros; //!< the third parties
    int CodServ = 0;            //!< the service (with one third party)
    std::vector<int> Classes;   //!< the third parties' classes
    int CodTpcc = 0;            //!< the service taker or cost centre
};

//! A service a caller holds in memory, not stored (the launch screen's).
struct TObjCalcAutonomoMemory {
    int CodEmp = 0, CodTer = 0, CodServ = 0;
    TDateTime DataServ, DataPag;
    Currency Valor, PercIss;
    std::string Documento;
    int CodCentro = 0, CodTpcc = 0;
};

//! The conditions of a selection on the services' alias s (and rh, the third party's HR row), from " where ":
//! the company, third parties, service, class and taker, the service dates prDataIni..prDataFim (both
//! given), and the import batch (prFiltroLoteImportacao; -1: every batch and none).
TSqlParametrizado CondicoesServicosAutonomo(const TCondicoesAutonomo &prCondicoes, TDateTime prDataIni,
                                            TDateTime prDataFim, int prFiltroLoteImportacao);

} // namespace folha
