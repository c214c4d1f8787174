#pragma once
// "Consulta de bases" of a complementary payroll: the same breakdown, with the IR of the payroll's own
// items (normal IR and income received cumulatively, RRA) that the complementary screen hands over, and
// the tab "IRRF RRA" with the RRA base and its number of months.
#include "screens/consultations/uConsultaBasesPadrao.h"

namespace folha {

class TfrConsultaBasesFolhaComp : public TfrConsultaBasesPadrao {
public:
    using TfrConsultaBasesPadrao::TfrConsultaBasesPadrao;
    std::string ClassName() const override { return "TfrConsultaBasesFolhaComp"; }

protected:
    //! The load takes entries 20 to 23 (the grouped run, the IR and RRA items, the RRA months).
    void AfterCreateListaBasesConsultaBase(TVerbasMGR *) override { FFolhaComplementar = true; }
};

} // namespace folha
