// Demo section: the selection of a calculation. A calculation object selects the demo company's
// employees for a month (Select_Calc), loads the run's context and lists each contract with the data
// the calculation reads, and the days of the period it would pay.
#include "Command.h"
#include "DemoCalculo.h"

#include "engine/uCalculo.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_selecao {

//! A calculation that only selects: it stores nothing.
class TCalculoSelecao final : public TCalculoDemoBase {
public:
    explicit TCalculoSelecao(TComponent *owner) : TCalculoDemoBase(owner) {}
    std::string ClassName() const override { return "TCalculoSelecao"; }
};

const char *TipoColaborador(int tipo) {
    static const char *nomes[] = {"mensalista", "diarista", "horista", "comissionado", "horista esp."};
    return tipo >= 0 && tipo <= 4 ? nomes[tipo] : "?";
}

void ShowSelecao() {
    if (!ConexaoAtual())
        return;
    const int referencia = 202501;
    TComponent owner;
    std::unique_ptr<TCalculoSelecao> calculo(TCalculo::Create<TCalculoSelecao>(&owner));
    calculo->Select_Calc(&owner, referencia, "BDCODEMP = 1", "", nullptr, TParCalculo{}, TDateTime(), TDateTime());

    std::cout << "  Cálculo da folha de " << calculo->GetReferenciaStr() << ", empresa 1: " << calculo->RecordCount()
              << " contratos selecionados\n";
    std::cout << "  Salário mínimo da competência: R$ " << calculo->FDAOSalMin->GetSalarioMinimo(referencia).ToString(2)
              << "; tabela de INSS da empresa: " << (calculo->FDAOEMP ? calculo->FDAOEMP->GetCodInss() : 0) << "\n\n";
    std::cout << "  " << Coluna("Col.", 5) << Coluna("Nome", 27) << Coluna("Tipo", 13) << Coluna("Classe", 7)
              << Coluna("Salário", 11) << Coluna("Sindicato", 10) << Coluna("C. custo", 9) << "Dias\n";
    for (calculo->First(); !calculo->Eof(); calculo->Next()) {
        calculo->SetProporc();
        char salario[24];
        std::snprintf(salario, sizeof salario, "%10s", calculo->GetSalario().ToString(2).c_str());
        std::string tipo = TipoColaborador(calculo->GetTipoColaborador());
        if (calculo->GetContratoIntermitente())
            tipo = "intermitente";
        std::cout << "  " << Coluna(std::to_string(calculo->GetCODCOL()), 5) << Coluna(calculo->GetNOMCOL(), 27)
                  << Coluna(tipo, 13) << Coluna(std::to_string(calculo->GetClasse()), 7) << salario << " "
                  << Coluna(std::to_string(calculo->GetCodSindicato()), 10)
                  << Coluna(std::to_string(calculo->GetCodCentroCusto()), 9) << calculo->FPropCalc << "\n";
    }
    calculo->FreeCalc();
}

RegisterDemoSection section{30, "Seleção do cálculo", ShowSelecao};

} // namespace demo_selecao
} // namespace folha::app
