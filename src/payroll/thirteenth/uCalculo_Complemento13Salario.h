#pragma once
// The 13th-salary complement as the normal payroll nests it in December. The kind itself (its
// selection of the year's 13th salary, its items and its storage) is not here yet: this class
// stands in under its name, keeps what the normal payroll hands it and selects no employee, so
// that a December normal payroll runs without a complement until the kind lands.
#include "engine/uCalculo.h"
#include "platform/Referencia.h"

#include <string>

namespace folha {

class TContabilizacaoMGR;
class TCalcVEspMGR;

class TCalculo_Complemento13Salario : public TCalculo {
public:
    std::string ClassName() const override { return "TCalculo_Complemento13Salario"; }

    //! Keeps the selection it was asked for and selects no employee.
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    //! The employee is on the complement's selection.
    bool TemColaborador(int prCodEmp, int prCodCol);
    //! The complement posts into the given accounting batch (nullptr: into its own).
    void SetContabilizacaoPelaFN(TContabilizacaoMGR *prContabilizacao) { FContabilizacaoFN = prContabilizacao; }
    //! The normal payroll's exclusion list and mirror configuration, used by the complement.
    void VerificaVerbasNaoFolhaNormal(TVerbasCalc *prVerbasNao, TCalcVEspMGR *prCalcVEsp) {
        FVerbasNaoFN = prVerbasNao;
        FCalcVEspFN = prCalcVEsp;
    }
    //! Net pay of the last complement calculated.
    Currency GetLiquido() const { return FLiquido; }

    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia); }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcComplemento13; }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    bool TemVerbasCongeladas() override { return false; }

    bool FCalcFolhaNormal = false; //!< runs inside a normal payroll
    bool FDiferencaFC = false;     //!< runs for a complementary-payroll difference
    // What the last selection asked for (the normal payroll's December rules decide it).
    bool FSelecionado = false;
    int FRefSelecao = 0;
    TParCalculo FFiltroSelecao;
    TDateTime FDataIniSelecao, FDataFimSelecao;

protected:
    explicit TCalculo_Complemento13Salario(TComponent *AOwner) : TCalculo(AOwner) {}
    friend class TCalculo;

private:
    TContabilizacaoMGR *FContabilizacaoFN = nullptr; //!< not owned: the normal payroll's
    TVerbasCalc *FVerbasNaoFN = nullptr;             //!< not owned
    TCalcVEspMGR *FCalcVEspFN = nullptr;             //!< not owned
    Currency FLiquido;
};

} // namespace folha
