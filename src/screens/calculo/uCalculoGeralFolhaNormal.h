#pragma once
// The general calculation of the normal payroll: the month of the company's employees of the filters
// calculated and stored by the payroll layer's run, company by company, in the same batches as the
// command line's, each employee's rows committed whole; a cancel stops after the employee under way and
// keeps what was stored. The deletion removes the stored month of the selection in one transaction.
#include "screens/calculo/uPadraoCalculo_Geral.h"

#include <functional>

namespace folha {

//! What a general run asks of the payroll layer: one company's employees of a month.
struct TPedidoCalculoGeral {
    std::string tipo = "normal";
    int empresa = 0, referencia = 0;
    std::vector<int> colaboradores; //!< in code order
    bool recalcular = true;         //!< a general run replaces what is stored
};

//! What it answers.
struct TResultadoCalculoGeral {
    std::vector<int> calculados, recusados, semValores;
    bool cancelado = false;
};

//! Runs the request; `andamento` is called every little while on the calling thread with the employees
//! done and the total, and answers false to stop after the employee under way. The entries of the run
//! go into `lista`.
using TExecutorCalculoGeral = std::function<TResultadoCalculoGeral(
    const TPedidoCalculoGeral &, const std::function<bool(int, int)> &andamento, TInconsistencias_JOV &lista)>;
//! The run the host provides (the command line's); without one the general run refuses to start.
TExecutorCalculoGeral &ExecutorCalculoGeral();

class TfrCalculoGeralFolhaNormal : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFolhaNormal(TComponent *prOwner);
    std::string ClassName() const override { return "TfrCalculoGeralFolhaNormal"; }

    std::string GetSqlProcesso() override;
    std::string GetClassNameFormCalculoIndividual() override { return "TfrCalculoIndividualFolhaNormal"; }
    bool TemVerbasCongeladas() override;
    int GetReferenciaBloqueio() override { return Referencia(); }
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    void Processo_Excluir() override;

    //! The run's employees calculated and stored, refused, and without values.
    TResultadoCalculoGeral FResultado;

private:
    //! Calculates the employees gathered of the company under way.
    void CalculaPendentes();
    int FEmpresaPendente = 0;
    std::vector<int> FPendentes;
    int FFeitosAntes = 0;
};

} // namespace folha
