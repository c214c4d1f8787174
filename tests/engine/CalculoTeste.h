#pragma once
// A calculation kind for the tests of the calculation base: it records every hook it sees, adds the
// items it is given, and stores each employee's total as a row of CALCULO_TESTE with a balanced (or
// deliberately unbalanced) posting. The fixture selects it on a copy of the demo database.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace folha::test {

class TCalculoTeste;

//! The interpreter of the test kind: records that it ran and can fail on demand.
class TIntCalcTeste : public TIntCalc {
public:
    TIntCalcTeste(TComponent *owner, TCalculoTeste *calculo) : TIntCalc(owner), FTeste(calculo) {}
    void Calcula() override;

private:
    TCalculoTeste *FTeste;
};

//! A calculation kind for the tests: records every hook, adds the items it is given, stores each
//! employee's value as a row of CALCULO_TESTE with a balanced (or deliberately unbalanced) posting.
class TCalculoTeste : public TCalculo {
public:
    explicit TCalculoTeste(TComponent *owner) : TCalculo(owner) {}
    std::string ClassName() const override { return "TCalculoTeste"; }

    std::vector<std::string> Hooks;
    bool Parar = false;                          //!< BeforeCalcula stops the employee
    bool FalharNoInterpretador = false;          //!< the interpreter raises
    bool Interpretar = false;                    //!< the interpreter runs its eight steps (and they are recorded)
    bool Congelar = false;                       //!< the items' parts are frozen (their amounts are kept)
    int VerbaArredProv = 0, VerbaArredDesc = 0;  //!< the rounding items of the kind

    int GetVerbaArredProv() override { return VerbaArredProv; }
    int GetVerbaArredDesc() override { return VerbaArredDesc; }
    bool GravarAoIniciar = false;                //!< BeforeCalcula writes a mark inside the script transaction
    std::vector<std::pair<int, Currency>> Itens; //!< items MontaVerbas adds (code, value)
    Currency DiferencaCredito;                   //!< taken from the credit of each posting
    TTipoCalculoRH Tipo = TTipoCalculoRH::tcalcFolhaNormal;
    bool MediasSeAplicam = true;
    bool FalharNasMedias = false; //!< SelectPeriodoMedias raises (half of the context is loaded then)
    int PerguntasMedias = 0;
    TListaScript Gravacao;  //!< the write set
    std::string CampoBaixa; //!< column of the automatic write-off

    std::string GetCampoBaixaAutomatica() override { return CampoBaixa; }

    TTipoCalculoRH GetTipoCalculo() override { return Tipo; }
    //! Stability days of the agreements by (percentage, suspension), as the payroll function would count them.
    std::map<std::pair<int, bool>, int> DiasEstab;
    int DiasEstabRedSusp(int prPercentual, bool prSuspensao) override {
        const auto i = DiasEstab.find({prPercentual, prSuspensao});
        return i == DiasEstab.end() ? 0 : i->second;
    }
    TParserFormulaRH *GetParser() override {
        auto *p = new TIntCalcTeste(Owner() ? Owner() : static_cast<TComponent *>(this), this);
        VinculaIntCalc(p);
        p->SetTipoFolha(GetTipoCalculo());
        return p;
    }
    void BeforeCalcula(bool &prContinua) override {
        TCalculo::BeforeCalcula(prContinua);
        Hooks.push_back("BeforeCalcula");
        if (GravarAoIniciar) {
            ASSERT_EQ(TDAOFactory::Executa_Script(std::vector<std::string>{
                          "insert into CALCULO_TESTE (BDCODEMP, BDCODCOL, BDVALOR) values (" +
                          std::to_string(GetCODEMP()) + ", " + std::to_string(GetCODCOL()) + ", -1)"}),
                      "");
        }
        if (Parar)
            prContinua = false;
    }
    void AfterPosicionaTabelas() override { Hooks.push_back("PosicionaTabelas"); }
    void SetProporc() override {
        TCalculo::SetProporc();
        Hooks.push_back("SetProporc");
    }
    void MontaVerbas() override {
        TCalculo::MontaVerbas();
        for (auto [codigo, valor] : Itens) {
            TVerbaCalc *v =
                FVerbas->AddVerba(codigo, Currency(), valor, Currency(), valor, Currency(), TOrVerba::tovEmp, "");
            v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = Congelar;
        }
        Hooks.push_back("MontaVerbas");
    }
    void AfterCalcula(bool prContinua) override {
        TCalculo::AfterCalcula(prContinua);
        Hooks.push_back(std::string("AfterCalcula:") + (prContinua ? "1" : "0"));
    }
    void BeforePostCalculo(bool &prContinua) override {
        Hooks.push_back(std::string("BeforePostCalculo:") + (prContinua ? "1" : "0"));
    }
    void PostCalculo() override {
        Hooks.push_back("PostCalculo");
        Currency total;
        for (const auto &item : *FVerbas)
            total += item->wValor;
        Gravacao.Add("insert into CALCULO_TESTE (BDCODEMP, BDCODCOL, BDVALOR) values (?, ?, ?)",
                     {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(total)});
        FContabilizacao->CriaLoteVerificacao();
        TLancamentoContabil debito, credito;
        debito.CodEmp = credito.CodEmp = GetCODEMP();
        debito.ContaDebito = Variant("3.1.01");
        debito.Valor = total;
        credito.ContaCredito = Variant("2.1.05");
        credito.Valor = total - DiferencaCredito;
        FContabilizacao->AddLancamento(debito);
        FContabilizacao->AddLancamento(credito);
        FContabilizacao->ContabilizaLoteVerificacao();
    }
    // The interpreter's hooks, recorded when it runs its steps.
    void BeforeIniciaVariaveis() override { Hooks.push_back("BeforeIniciaVariaveis"); }
    void AfterIniciaVariaveis() override { Hooks.push_back("AfterIniciaVariaveis"); }
    void BeforeAddVerbasEspelho(TVerbasCalc *&) override { Hooks.push_back("BeforeAddVerbasEspelho"); }
    void AfterAddVerbasEspelho(TVerbasCalc *&) override { Hooks.push_back("AfterAddVerbasEspelho"); }
    void CalculaMedias(TVerbasCalc *&) override { Hooks.push_back("CalculaMedias"); }
    void AfterCalculaMedias(TVerbasCalc *&) override { Hooks.push_back("AfterCalculaMedias"); }
    void BeforeInstruction_03_CalculaVerbasSemAutomaticas() override { Hooks.push_back("BeforeInstruction_03"); }
    void BeforeCalculaVerba(TVerbaCalc *&v) override {
        Hooks.push_back("BeforeCalculaVerba:" + std::to_string(v->wVerba));
    }
    void AfterCalculaVerba(TVerbaCalc *&v) override {
        Hooks.push_back("AfterCalculaVerba:" + std::to_string(v->wVerba));
    }
    void BeforeCalculaImpostos() override { Hooks.push_back("BeforeCalculaImpostos"); }
    void AfterCalculaImpostos() override { Hooks.push_back("AfterCalculaImpostos"); }
    void BeforeCalculaArredondamento() override { Hooks.push_back("BeforeCalculaArredondamento"); }
    void AfterCalculaArredondamento() override { Hooks.push_back("AfterCalculaArredondamento"); }
    void BeforeCalculaEstouro() override { Hooks.push_back("BeforeCalculaEstouro"); }
    void AfterCalculaEstouro() override { Hooks.push_back("AfterCalculaEstouro"); }
    void AfterPostCalculo(bool prContinua) override {
        Hooks.push_back(std::string("AfterPostCalculo:") + (prContinua ? "1" : "0"));
    }
    void PrepareGravacao() override { Gravacao.Clear(); }
    void CommitCalculo() override {
        if (FContabilizacao->Debito_Credito_OK(false))
            FContabilizacao->Contabilizar(Gravacao);
        else
            DlgWarOk("O valor para contabilização não confere.\r" + FContabilizacao->fMensagemDiferenca());
        RollbackCalculo();
    }
    void RollbackCalculo() override {
        Gravacao.Clear();
        FContabilizacao->ClearContabilizacao();
    }
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia); }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &prFim,
                             TDateTime &prIni) override {
        ++PerguntasMedias;
        if (FalharNasMedias)
            throw std::runtime_error("falha ao escolher o período das médias");
        prIni = PrimeiroDiaMes(IncReferencia(FReferencia, -12));
        prFim = UltimoDiaMes(IncReferencia(FReferencia, -1));
        return MediasSeAplicam;
    }
    bool TemVerbasCongeladas() override { return false; }
};

inline void TIntCalcTeste::Calcula() {
    FTeste->Hooks.push_back("Calcula");
    if (FTeste->FalharNoInterpretador)
        throw std::runtime_error("falha do interpretador");
    if (FTeste->Interpretar)
        TIntCalc::Calcula();
}

class CalculoTest : public DemoDatabaseTest {
protected:
    CalculoTest() {
        db.Con().ExecuteImmediate("create table CALCULO_TESTE (BDCODEMP integer, BDCODCOL integer, "
                                  "BDVALOR numeric(18,4))");
    }
    ~CalculoTest() override {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }

    //! A test kind selected for the employees of the condition in the month (or in a period).
    TCalculoTeste &Seleciona(const std::string &cond_col, int ref = 202501, TDateTime ini = {}, TDateTime fim = {}) {
        calc.reset(TCalculo::Create<TCalculoTeste>(&owner));
        configura(*calc);
        calc->Select_Calc(&owner, ref, "BDCODEMP = 1", cond_col, nullptr, TParCalculo{}, ini, fim);
        calc->SetInconsistencia(&lista);
        return *calc;
    }
    //! Leaves out the demo company's own items (the salary of each pay type from 2025 with the exclusions
    //! that keep it to its type, the weekly rest on overtime and the FGTS of 2026): the employee is given
    //! only the items the test names, in whatever month it is calculated.
    void SemVerbasDaEmpresa() {
        db.Con().ExecuteImmediate("delete from QRHF_EMP_TVSEMP where BDCODEMP = 1 and (BDCODVER in (1, 2, 3) or "
                                  "BDANOINIVSEMP = 2026)");
        db.Con().ExecuteImmediate("delete from QRHF_EMP_TVNEMP where BDCODEMP = 1 and (BDCODVER in (1, 2, 3) or "
                                  "BDANOINIVNEMP = 2026)");
    }
    int LinhasGravadas() {
        return int(db.Con().Query("select count(*) from CALCULO_TESTE").rows.at(0).at(0).AsInteger());
    }
    std::vector<std::string> Textos(TTipoInconsistencia tipo) const {
        std::vector<std::string> t;
        for (const auto &i : lista.Itens())
            if (i.Tipo == tipo)
                t.push_back(i.Texto);
        return t;
    }

    std::function<void(TCalculoTeste &)> configura = [](TCalculoTeste &) {};
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculoTeste> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

} // namespace folha::test
