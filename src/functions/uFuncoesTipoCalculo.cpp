// The kind of calculation by its class (a one-off payroll, a self-employed service and the value of that
// service) and the ends of the contract's experience terms, for pay-item formulas.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"

namespace folha {

namespace {

using enum TCacheNome;

bool Classe(TIntCalc &p, const char *prClasse) { return p.FColCon && p.FColCon->ClassName() == prClasse; }

//! Only the self-employed service calculation has a service value, and the annual consultation's rows of a
//! self-employed worker (his services of the month); any other kind answers 0.
Currency TotalServico(TIntCalc &p) {
    return Classe(p, "TCalculo_Autonomo") || Classe(p, "TCalculoConsultaAnual") ? p.FColCon->getValServ() : Currency();
}

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvGeral, "tipo de cálculo e prazos de experiência",
    {
        {"folhaavulsa", [](TIntCalc &p, TArgs &) { return Variant(Classe(p, "TCalculo_FolhaAvulsa")); }},
        {"folhaautonomo", [](TIntCalc &p, TArgs &) { return Variant(Classe(p, "TCalculo_Autonomo")); }},
        {"totalservico", [](TIntCalc &p, TArgs &) { return Variant(TotalServico(p)); }},
        {"prazoexp1", [](TIntCalc &p, TArgs &) { return Variant(p.GetDataFimPrazo01()); }, cnCalculado, VarType::Date},
        {"prazoexp2", [](TIntCalc &p, TArgs &) { return Variant(p.GetDataFimPrazo02()); }, cnCalculado, VarType::Date},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"folhaavulsa", tnLogico, 0, 0, "", "o cálculo é uma folha avulsa"},
    {"folhaautonomo", tnLogico, 0, 0, "", "o cálculo é de serviço de autônomo"},
    {"totalservico", tnMoeda, 0, 0, "", "o valor do serviço do autônomo; 0 nos outros cálculos"},
    {"prazoexp1", tnData, 0, 0, "", "o fim do primeiro prazo do contrato de experiência"},
    {"prazoexp2", tnData, 0, 0, "", "o fim da prorrogação do contrato de experiência"},
});

} // namespace

} // namespace folha
