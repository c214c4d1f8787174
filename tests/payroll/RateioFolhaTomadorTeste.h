#pragma once
// The sharing among service takers' test fixtures: a sharing object whose shares the test sets and reads,
// and the demo database with the company's taxes included. File-local to each test file that includes it
// (as each file's own helpers are).
#include "engine/uCalculo.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha::test {
namespace {

Currency C(const std::string &s) { return Currency::Parse(s).value(); }

//! The sharing object with its shares in reach of the test.
class TRateioTeste : public TRateioFolhaTomador {
public:
    using TRateioFolhaTomador::FParcelas;
    //! Shares with the given pieces of item 1 (reference, value; no piece when the value is "-").
    void Parcelas(const std::vector<std::pair<const char *, const char *>> &prPedacos) {
        FParcelas.clear();
        int ordem = 0;
        for (const auto &[ref, valor] : prPedacos) {
            TParcelaTomador p;
            p.Ordem = ++ordem;
            p.Tempo = Currency::FromUnits(10);
            p.Verbas = std::make_unique<TVerbasCalc>(nullptr, nullptr);
            if (std::string(valor) != "-")
                p.Verbas->AddVerba(1, C(ref), C(valor), C(ref), C(valor), Currency(), TOrVerba(0), "");
            FParcelas.push_back(std::move(p));
        }
    }
    std::string Pedacos(int prCodigo = 1) {
        std::string r;
        for (auto &p : FParcelas) {
            const TVerbaCalc *v = p.Verbas->GetVerba(prCodigo);
            r += (r.empty() ? "" : " ") + (v ? v->wRef.ToString(2) + "/" + v->wValor.ToString(2) : std::string("-"));
        }
        return r;
    }
};

} // namespace

// Outside the file-local namespace: the tests of both files that include this must share one fixture.
class RateioFolhaTomadorTest : public DemoDatabaseTest {
protected:
    RateioFolhaTomadorTest() { IncluiImpostosNaEmpresaDemo(); }
    ~RateioFolhaTomadorTest() override {
        if (calculo)
            calculo->FreeCalc();
    }
    TComponent owner;
    TCalculo_FolhaNormal *calculo = nullptr;
    TInconsistencias_JOV lista;
};

namespace {

//! An item of the demo's register shape with the given classification and amounts.
std::unique_ptr<TVerbaCalc> Verba(int prCodigo, const char *prClasse, const char *prRef, const char *prValor) {
    auto dados = std::make_shared<TDadosVerba>();
    dados->ClaVer = prClasse;
    auto v = std::make_unique<TVerbaCalc>(prCodigo, dados);
    v->wRef = C(prRef);
    v->wValor = C(prValor);
    return v;
}

} // namespace
} // namespace folha::test
