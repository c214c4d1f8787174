// Demo section: the interpreter. Three demo employees of different kinds (monthly, hourly,
// commissioned) have their pay items evaluated in memory for 01/2026 (nothing is stored): each item's
// reference and value, and the order in which the items were evaluated. A part whose formula names a
// payroll function the engine does not answer yet shows that name instead of a value.
#include "Command.h"
#include "DemoCalculo.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <map>
#include <memory>

namespace folha::app {
namespace demo_interpretador {

//! A normal payroll that stores nothing: the items of the demo company that fit the employee's kind
//! are added after the configured layers (salary by kind, transport voucher, union fee, taxes).
class TCalculoDemo final : public TCalculoDemoBase {
public:
    explicit TCalculoDemo(TComponent *owner) : TCalculoDemoBase(owner) {}
    std::string ClassName() const override { return "TCalculoDemo"; }
    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        const int salario = GetTipoColaborador() == 2 ? 2 : GetTipoColaborador() == 3 ? 6 : 1;
        for (int codigo : {salario, 14, 15, 17, 18, 19})
            if (!FVerbas->GetVerba(codigo))
                FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                                  TOrVerba::tovVerbEmp, "");
    }
};

//! The names not answered yet, per item and part, from the errors of the run ("Nome desconhecido: X").
std::map<std::pair<int, std::string>, std::string> NomesPendentes(const TInconsistencias_JOV &prLista) {
    std::map<std::pair<int, std::string>, std::string> pendentes;
    const std::string marca = "Nome desconhecido: ";
    for (const auto &i : prLista.Itens()) {
        const size_t verba = i.Texto.find("Verba: "), nome = i.Texto.find(marca);
        if (verba == std::string::npos)
            continue;
        const int codigo = std::atoi(i.Texto.c_str() + verba + 7);
        const std::string parte = i.Texto.find("fórmula referência da") != std::string::npos ? "ref" : "val";
        if (nome == std::string::npos) {
            pendentes[{codigo, parte}] = "erro";
            continue;
        }
        const size_t ini = nome + marca.size(), fim = i.Texto.find(' ', ini);
        pendentes[{codigo, parte}] = "pendente: " + i.Texto.substr(ini, fim - ini);
    }
    return pendentes;
}

void ShowInterpretador() {
    if (!ConexaoAtual())
        return;
    const int referencia = 202601;
    TComponent owner;
    std::unique_ptr<TCalculoDemo> calculo(TCalculo::Create<TCalculoDemo>(&owner));
    calculo->Select_Calc(&owner, referencia, "BDCODEMP = 1", "BDCODCOL in (1, 3, 6)", nullptr, TParCalculo{},
                         TDateTime(), TDateTime());
    std::cout << "  Verbas avaliadas em memória, folha normal de " << calculo->GetReferenciaStr() << "\n";
    for (calculo->First(); !calculo->Eof(); calculo->Next()) {
        TInconsistencias_JOV lista;
        calculo->SetInconsistencia(&lista);
        calculo->Execute();
        const auto pendentes = NomesPendentes(lista);
        static const char *tipos[] = {"mensalista", "diarista", "horista", "comissionado", "horista esp."};
        const int tipo = calculo->GetTipoColaborador();
        std::cout << "\n  Colaborador " << calculo->GetCODCOL() << " - " << calculo->GetNOMCOL() << " ("
                  << (tipo >= 0 && tipo <= 4 ? tipos[tipo] : "?") << ")\n";
        std::cout << "  " << Coluna("Verba", 6) << Coluna("Descrição", 27) << Coluna("Referência", 22) << "Valor\n";
        for (const auto &v : *calculo->FVerbas) {
            const auto mostra = [&](const char *parte, Currency valor) {
                auto it = pendentes.find({v->wVerba, parte});
                return it != pendentes.end() ? it->second : valor.ToString(2);
            };
            std::cout << "  " << Coluna(std::to_string(v->wVerba), 6) << Coluna(v->GetDescVer(), 27)
                      << Coluna(mostra("ref", v->wRef), 22) << mostra("val", v->wValor) << "\n";
        }
        std::string ordem;
        if (TIntCalc *p = calculo->GetIntCalc())
            for (int codigo : p->FOrdemAvaliacao)
                ordem += (ordem.empty() ? "" : ", ") + std::to_string(codigo);
        std::cout << "  Ordem de avaliação: " << ordem << "\n";
    }
    calculo->FreeCalc();
}

RegisterDemoSection section{40, "Interpretação das verbas", ShowInterpretador};

} // namespace demo_interpretador
} // namespace folha::app
