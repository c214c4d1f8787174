#pragma once
// Fixture of the screen models: a copy of the demo database, a context whose dialogs record what
// was shown and answer from a queue, the user's rights in memory, a loader that records the screens
// opened, and the calculation grid of a screen fed by the normal payroll of one employee.
#include "engine/uCalculo.h"
#include "foundation/uVerbaGrid.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "screens/controls/StringGrid_Calculo.h"
#include "screens/kit/uTela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {

//! The user's rights: every right granted unless the test takes it away.
class TPermissoesTeste : public IPermissoes {
public:
    std::map<std::string, bool> Direitos; //!< by right name, for every screen
    int Permissoes = tpInsert | tpDelete | tpUpdate | tpSearch; //!< the rights on every screen
    bool getParamBool(const std::string &, const std::string &prNome, bool prPadrao) override {
        auto it = Direitos.find(prNome);
        return it == Direitos.end() ? prPadrao : it->second;
    }
    int getPermissoes(const std::string &) override { return Permissoes; }
};

//! Records the screens opened by class name, with their owner and their objects.
class TCarregadorTeste : public ICarregadorForms {
public:
    struct Abertura {
        std::string Classe;
        TComponent *Owner;
        TListaObj Objetos;
    };
    std::vector<Abertura> Aberturas;
    void CarregaForm(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos) override {
        Aberturas.push_back({prClasse, prOwner, prObjetos});
    }
};

//! A screen holding a calculation grid.
class TTelaGradeTeste : public TTela {
public:
    TTelaGradeTeste() : TTela(nullptr) {}
    std::string ClassName() const override { return "TfrCalculoIndividualFolhaNormal"; }
};

class TTelaTeste : public DemoDatabaseTest {
protected:
    TTelaTeste() {
        contexto.Dialogos = &dialogos;
        contexto.Permissoes = &permissoes;
        contexto.Carregador = &carregador;
        contexto.NomeUsuario = "Administrador";
        guard = std::make_unique<ContextoHostGuard>(contexto);
        grade = std::make_unique<TStringGrid_Calculo>(&tela);
        grade->Empresa = 1;
        grade->RefCalculo = 202601;
        grade->TipoCalculo = TTipoCalculoRH::tcalcFolhaNormal;
        grade->PanelFormula = &painel;
        // F5 recalculates from the grid's rows, Ctrl+F5 calculates anew; the result comes back to the grid.
        grade->OnF5 = [this](TStringGrid_Calculo &g, TListaVerbasGrid &l) {
            ++calculos;
            g.SetListaVerbasGrid(*Calcula(g.Colaborador, &l));
        };
        grade->OnCtrlF5 = [this](TStringGrid_Calculo &g, TListaVerbasGrid &) {
            ++calculos;
            g.SetListaVerbasGrid(*Calcula(g.Colaborador, nullptr));
        };
    }
    ~TTelaTeste() override {
        grade.reset();
        guard.reset();
    }

    //! The normal payroll of 01/2026 of the demo employee, from the configuration or from the grid's list.
    std::unique_ptr<TListaVerbasGrid> Calcula(int prColaborador, TListaVerbasGrid *prLista) {
        std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        calculo->SetInconsistencia(&inconsistencias);
        calculo->pGravaCalculo(false);
        TParCalculo filtro;
        filtro.wRecalcula = true;
        calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(prColaborador), nullptr,
                             filtro, TDateTime(), TDateTime());
        calculo->First();
        EXPECT_FALSE(calculo->Eof()) << "employee " << prColaborador << " not selected";
        auto lista = std::make_unique<TListaVerbasGrid>();
        if (!calculo->Eof()) {
            TDAOFactory::ExecutaScriptTrans_StartTransaction();
            if (prLista)
                calculo->ExecuteCalc(prLista);
            else
                calculo->Execute();
            TDAOFactory::ExecutaScriptTrans_Commit();
            lista->Assign(*calculo->FVerbas);
        }
        calculo->FreeCalc();
        return lista;
    }
    //! Opens the employee's calculation in the grid (Ctrl+F5 on an empty grid).
    void AbreCalculo(int prColaborador) {
        grade->Colaborador = prColaborador;
        grade->ExecuteCtrlF5();
        grade->SetAlterouCalculo(false);
        calculos = 0;
    }
    //! The grid's row of the pay item; 0 when no row shows it.
    int Linha(int prCodVerba) const {
        for (int r = 1; r < grade->RowCount(); ++r)
            if (grade->fGetCodVerba(r) == prCodVerba)
                return r;
        return 0;
    }
    //! The texts of the grid's row, trimmed on the left, "|" between cells.
    std::string TextoLinha(int prCodVerba) const {
        const TGradeVisao v = grade->Visao();
        for (const auto &l : v.linhas)
            if (l.chave == "v" + std::to_string(prCodVerba)) {
                std::string s;
                for (size_t c = 0; c < l.celulas.size(); ++c)
                    s += (c ? "|" : "") + l.celulas[c].texto;
                return s;
            }
        return "";
    }
    //! The row's texts after its number (which moves when an item comes or goes).
    std::string Celulas(int prCodVerba) const {
        const std::string t = TextoLinha(prCodVerba);
        const size_t p = t.find('|');
        return p == std::string::npos ? t : t.substr(p + 1);
    }
    //! Net pay of the grid: earnings less deductions, to the cent.
    double Liquido() const { return std::round((grade->GetTotalProventos() - grade->GetTotalDescontos()) * 100) / 100; }
    //! The texts of the messages and questions shown, in order.
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto &m : dialogos.Mensagens)
            t.push_back(m.Texto);
        return t;
    }
    //! The value of the item in the grid's list (what the calculation handed back); -1 when absent.
    double Valor(int prCodVerba) {
        const TVerbaGrid *v = grade->GetListaVerbasGrid().GetVerba(prCodVerba);
        return v ? v->FValorVerba : -1;
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV inconsistencias;
    TRecordingDialogs dialogos;
    TPermissoesTeste permissoes;
    TCarregadorTeste carregador;
    TContextoHost contexto;
    std::unique_ptr<ContextoHostGuard> guard;
    TTelaGradeTeste tela;
    TPainelTela painel;
    std::unique_ptr<TStringGrid_Calculo> grade;
    int calculos = 0;
};

} // namespace folha::test
