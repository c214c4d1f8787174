#pragma once
// A normal payroll for the tests of its record manager: the items and results of each employee are
// given by the test, the interpreter does not run, and the storage quartet goes through
// TFolhaNormalMGR with a net-pay posting per employee (balanced, or off by a given amount).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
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

//! The write manager with the net-pay posting of the employee: debit the items' total, credit it less
//! a difference; an error added to the run's list on demand.
class TFolhaNormalMGRTeste : public TFolhaNormalMGR {
public:
    using TFolhaNormalMGR::TFolhaNormalMGR;
    Currency DiferencaCredito;
    bool ErroNaContabilizacao = false;

    static TFolhaNormalMGRTeste *Cria() {
        auto *m = new TFolhaNormalMGRTeste(nullptr, consts::dmFolhaEmpresaConsulta, "tbFolhaNormalGravacao",
                                           "QRHF_EMP_TFOLHANORMAL", TDataBaseType::dtFireBird, TPostType::tpFirst0, "");
        m->Inicializa();
        m->CriaGravacao();
        return m;
    }
    void AddOnLine(TCalculo *prCalculo, TIntCalc *) override {
        FContabiliza->CriaLoteVerificacao();
        Currency total;
        for (const auto &v : *prCalculo->FVerbas)
            total += v->wValor;
        TLancamentoContabil debito, credito;
        debito.CodEmp = credito.CodEmp = prCalculo->GetCODEMP();
        debito.ContaDebito = Variant("3.1.01");
        debito.Valor = total;
        credito.ContaCredito = Variant("2.1.05");
        credito.Valor = total - DiferencaCredito;
        FContabiliza->AddLancamento(debito);
        FContabiliza->AddLancamento(credito);
        if (ErroNaContabilizacao)
            FInconsistencias->Add_Erro("Valor da verba sem conta não contabilizado!");
    }
};

class TIntCalcFNTeste : public TIntCalc {
public:
    using TIntCalc::TIntCalc;
    void Calcula() override {}
};

//! One employee's items: code, value and the origin text.
struct TItemTeste {
    int Codigo;
    Currency Valor;
    std::string Texto;
};

class TCalculoFNTeste : public TCalculo {
public:
    explicit TCalculoFNTeste(TComponent *owner) : TCalculo(owner) {}
    std::string ClassName() const override { return "TCalculoFNTeste"; }

    std::map<int, std::vector<TItemTeste>> Itens; //!< per employee
    TResultadoFolhaNormal Resultado;
    std::unique_ptr<TFolhaNormalMGRTeste> FMgr;
    //! Beneficiaries of alimony item 15 per employee: (dependant, value).
    std::map<int, std::vector<std::pair<int, Currency>>> Pensoes;
    std::vector<bool> Postados; //!< PostFolhaNormal's answers

    void AfterCreate(TComponent *prOwner) override {
        TCalculo::AfterCreate(prOwner);
        FMgr.reset(TFolhaNormalMGRTeste::Cria());
        FMgr->SetContabiliza(FContabilizacao.get());
        // The entries are written with the batch.
        FContabilizacao->FApenasClientDataSet = false;
    }
    TParserFormulaRH *GetParser() override {
        auto *p = new TIntCalcFNTeste(Owner() ? Owner() : static_cast<TComponent *>(this));
        p->FColCon = this;
        p->SetTipoFolha(GetTipoCalculo());
        return p;
    }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        FVerbas->Clear();
        for (const auto &i : Itens[GetCODCOL()]) {
            TVerbaCalc *v = FVerbas->AddVerba(i.Codigo, Currency::FromUnits(1), i.Valor, Currency(), i.Valor,
                                              Currency(), TOrVerba::tovEmp, i.Texto);
            v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = true;
        }
        for (auto [dep, valor] : Pensoes[GetCODCOL()]) {
            int pos = FListaDepPensao->Add(15);
            FListaDepPensao->Items(pos)->Add(GetCODEMP(), GetCODCOL(), dep, 15, {}, {}, valor, "", GetTipoCalculo(), "",
                                             "", "", false, false, false, nullptr);
        }
    }
    void PrepareGravacao() override { FMgr->PrepareGravacao(); }
    void PostCalculo() override {
        FMgr->FInconsistencias = FInconsistencias;
        Postados.push_back(FMgr->PostFolhaNormal(this, Resultado));
    }
    void CommitCalculo() override {
        if (FContabilizacao->Debito_Credito_OK(false)) {
            auto lista = FMgr->CommitFolhaNormalScript();
            try {
                FContabilizacao->Contabilizar(*lista);
            } catch (...) {
                RollbackCalculo();
                throw;
            }
        } else
            DlgWarOk("O valor para contabilização não confere.\r" + FContabilizacao->fMensagemDiferenca());
        RollbackCalculo();
    }
    void RollbackCalculo() override {
        FMgr->RollbackFolhaNormal();
        FContabilizacao->ClearContabilizacao();
    }
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia) + 5; }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    bool TemVerbasCongeladas() override { return false; }
};

class FolhaNormalTest : public DemoDatabaseTest {
protected:
    // The demo's stored payrolls and items (of December, of the averages) make way for the cases' own.
    FolhaNormalTest() {
        Exec("delete from QRHF_EMP_TFOLHANORMAL");
        Exec("delete from QRHF_EMP_TVERBAFN");
    }
    ~FolhaNormalTest() override {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }
    //! Runs the payroll of the month for the employees of the condition as one batch, with the
    //! fixture's items, results, alimony and accounting settings; a stored result is replaced only
    //! when `recalcula`.
    TCalculoFNTeste &Calcula(int ref = 202501, const std::string &cond_col = "BDCODCOL in (1, 2)",
                             bool recalcula = true) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculoFNTeste>(&owner));
        calc->Itens = itens;
        calc->Resultado = resultado;
        calc->Pensoes = pensoes;
        calc->FMgr->DiferencaCredito = diferencaCredito;
        calc->FMgr->ErroNaContabilizacao = erroContabilizacao;
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        calc->Select_Calc(&owner, ref, "BDCODEMP = 1", cond_col, nullptr, filtro, {}, {});
        calc->SetInconsistencia(&lista);
        calc->PrepareGravacao();
        ExecutaCalculoGeral(*calc, 0);
        return *calc;
    }
    //! One column of a select as text lines "a|b|c".
    std::vector<std::string> Linhas(const std::string &sql) { return LinhasDe(sql); }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }

    std::map<int, std::vector<TItemTeste>> itens{
        {1, {{1, Currency::FromUnits(3850), "Empresa"}, {17, -Currency::FromUnits(400), ""}}},
        {2, {{1, Currency::FromUnits(4620), ""}, {7, Currency::FromUnits(150), ""}}}};
    TResultadoFolhaNormal resultado;
    std::map<int, std::vector<std::pair<int, Currency>>> pensoes;
    Currency diferencaCredito;
    bool erroContabilizacao = false;
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculoFNTeste> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

} // namespace folha::test
