#pragma once
// The 13th salary, its advance and its complement as their record managers see them: the items and
// results of each employee are given by the test, the interpreter does not run, and the storage
// quartet goes through the kind's record manager with the run's real accounting manager (the demo
// company's online configuration posts the FGTS and the configured items).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uComp13SalDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {

//! Which record manager stores the run.
enum class Kind13 { Adiantamento, AdiantamentoFerias, Salario, Complemento };

//! A posting of its own added to an employee's batch: debit without credit, so that it does not balance.
template <class M> class ComDesequilibrio : public M {
public:
    using M::M;
    int ColaboradorDesequilibrado = 0;
    void ContabilizaClient() override {
        M::ContabilizaClient();
        if (this->FLinhaCalculo.CodCol != ColaboradorDesequilibrado)
            return;
        TLancamentoContabil l;
        l.CodEmp = this->FLinhaCalculo.CodEmp;
        l.ContaDebito = Variant("3.1.01");
        l.Valor = Currency::FromUnits(10);
        this->FContabiliza->AddLancamento(l);
    }
};
using TAd13Teste = ComDesequilibrio<TAd13SalarioMGR>;
using T13Teste = ComDesequilibrio<T13SalarioMGR>;
using TC13Teste = ComDesequilibrio<TComp13SalMGR>;

class TIntCalc13Teste : public TIntCalc {
public:
    using TIntCalc::TIntCalc;
    void Calcula() override {}
};

struct TItem13 {
    int Codigo;
    Currency Valor;
};

class TCalculo13Teste : public TCalculo {
public:
    explicit TCalculo13Teste(TComponent *owner) : TCalculo(owner) {}
    std::string ClassName() const override { return "TCalculo13Teste"; }

    Kind13 Tipo = Kind13::Adiantamento;
    std::map<int, std::vector<TItem13>> Itens; //!< per employee
    std::map<int, TResultado13Salario> Resultados;
    std::map<int, std::vector<std::pair<int, Currency>>> Pensoes; //!< item 26's beneficiaries per employee
    std::vector<bool> Postados;
    int CompetenciaAnterior = 0;
    std::unique_ptr<TAd13Teste> Ad13;
    std::unique_ptr<T13Teste> S13;
    std::unique_ptr<TC13Teste> C13;

    void Cria(int prDesequilibrado) {
        auto cria = [](auto &p, const char *ds, const char *tabela) {
            using M = typename std::remove_reference_t<decltype(p)>::element_type;
            p.reset(new M(nullptr, consts::dmFolhaEmpresaConsulta, ds, tabela, TDataBaseType::dtFireBird,
                          TPostType::tpTable, ""));
            p->Inicializa();
            p->CriaGravacao();
        };
        cria(Ad13, "tbA13SalGravacao", "QRHF_EMP_TA13SAL");
        cria(S13, "tb13SalGravacao", "QRHF_EMP_T13SAL");
        cria(C13, "tbC13Sal", "QRHF_EMP_TC13SAL");
        Ad13->ColaboradorDesequilibrado = S13->ColaboradorDesequilibrado = C13->ColaboradorDesequilibrado =
            prDesequilibrado;
        FContabilizacao->FApenasClientDataSet = false;
    }
    TCalculoPadraoMGR &Mgr() {
        switch (Tipo) {
        case Kind13::Salario:
            return *S13;
        case Kind13::Complemento:
            return *C13;
        default:
            return *Ad13;
        }
    }
    TParserFormulaRH *GetParser() override {
        auto *p = new TIntCalc13Teste(Owner() ? Owner() : static_cast<TComponent *>(this));
        p->FColCon = this;
        p->SetTipoFolha(GetTipoCalculo());
        return p;
    }
    TTipoCalculoRH GetTipoCalculo() override {
        switch (Tipo) {
        case Kind13::Salario:
            return TTipoCalculoRH::tcalc13Salario;
        case Kind13::Complemento:
            return TTipoCalculoRH::tcalcComplemento13;
        default:
            return TTipoCalculoRH::tcalcAdianta13;
        }
    }
    int GetVerbaArredProv() override { return 20; }
    int GetVerbaArredDesc() override { return 21; }
    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        FVerbas->Clear();
        for (const auto &i : Itens[GetCODCOL()])
            FVerbas->AddVerba(i.Codigo, Currency::FromUnits(1), i.Valor, Currency(), i.Valor, Currency(),
                              TOrVerba::tovEmp, "");
        for (auto [dep, valor] : Pensoes[GetCODCOL()]) {
            int pos = FListaDepPensao->Add(26);
            FListaDepPensao->Items(pos)->Add(GetCODEMP(), GetCODCOL(), dep, 26, {}, Currency::FromUnits(20), valor, "",
                                             GetTipoCalculo(), "", "", "", false, false, false, nullptr);
        }
    }
    void PrepareGravacao() override {
        Ad13->PrepareGravacao();
        S13->PrepareGravacao();
        C13->PrepareGravacao();
    }
    void PostCalculo() override {
        TCalculoPadraoMGR &m = Mgr();
        m.FInconsistencias = FInconsistencias;
        m.SetContabiliza(FContabilizacao.get());
        const TResultado13Salario &r = Resultados[GetCODCOL()];
        switch (Tipo) {
        case Kind13::Adiantamento:
            Postados.push_back(Ad13->PostAd13Salario(this, r, false, CompetenciaAnterior));
            break;
        case Kind13::AdiantamentoFerias:
            Postados.push_back(Ad13->PostAd13Salario(this, r, true, 0, FReferencia + 1));
            break;
        case Kind13::Salario:
            Postados.push_back(S13->Post13Salario(this, r));
            break;
        case Kind13::Complemento:
            Postados.push_back(C13->PostComp13Salario(this, r));
            break;
        }
    }
    void CommitCalculo() override {
        std::unique_ptr<TListaScript> lista;
        switch (Tipo) {
        case Kind13::Salario:
            lista = S13->Commit13SalarioScript();
            break;
        case Kind13::Complemento:
            lista = C13->CommitComp13SalarioScript();
            break;
        default:
            lista = Ad13->CommitAd13SalarioScript();
            break;
        }
        try {
            FContabilizacao->Contabilizar(*lista);
        } catch (...) {
            RollbackCalculo();
            throw;
        }
        RollbackCalculo();
    }
    void RollbackCalculo() override {
        Ad13->RollbackAd13Salario();
        S13->Rollback13Salario();
        C13->RollbackComp13Salario();
        FContabilizacao->ClearContabilizacao();
    }
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia) - 10; }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    bool TemVerbasCongeladas() override { return false; }
};

class DecimoTerceiroTest : public DemoDatabaseTest {
protected:
    ~DecimoTerceiroTest() override {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }
    //! Runs the kind's storage for the employees of the condition in one batch.
    TCalculo13Teste &Calcula(Kind13 prTipo, int prRef, const std::string &prCol = "BDCODCOL in (1, 2)") {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo13Teste>(&owner));
        calc->Tipo = prTipo;
        calc->Cria(desequilibrado);
        calc->Itens = itens;
        calc->Resultados = resultados;
        calc->Pensoes = pensoes;
        calc->CompetenciaAnterior = competenciaAnterior;
        TParCalculo filtro;
        filtro.wRecalcula = true;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, {}, {});
        // The cost centres in force at the end of the month, as each kind's loading step reads them.
        calc->CarregaCCData("BDCODEMP = 1", prCol, UltimoDiaMes(prRef));
        calc->SetInconsistencia(&lista);
        calc->PrepareGravacao();
        ExecutaCalculoGeral(*calc, 0);
        return *calc;
    }
    std::vector<std::string> Linhas(const std::string &sql) { return LinhasDe(sql); }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }

    static Currency R(double v) { return Currency::FromDouble(v); }
    std::map<int, std::vector<TItem13>> itens{{1, {{1, R(1925.00)}, {17, R(-144.38)}, {20, R(0.38)}, {7, R(0)}}},
                                              {2, {{1, R(2310.00)}, {17, R(-173.25)}}}};
    std::map<int, TResultado13Salario> resultados;
    std::map<int, std::vector<std::pair<int, Currency>>> pensoes;
    int desequilibrado = 0, competenciaAnterior = 0;
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo13Teste> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

} // namespace folha::test
