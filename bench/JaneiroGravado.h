#pragma once
// The benchmark company's stored month for the reports: the demo's January 2026 calculated and stored, then
// N generated employees with the stored payroll (headers and items) of their model.
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uEspelhoFolha.h"

#include <map>
#include <memory>
#include <string>

namespace folha::bench {

struct JaneiroGravado {
    std::unique_ptr<BancoDemo> banco;
    int colaboradores = 0; // those with a stored payroll, the demo's and the generated

    JaneiroGravado(const std::string &prNome, int n)
        : banco(std::make_unique<BancoDemo>(prNome + "-" + std::to_string(n))) {
        TComponent dono(nullptr);
        TInconsistencias_JOV lista;
        std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&dono));
        calculo->SetInconsistencia(&lista);
        calculo->pGravaCalculo(true);
        TParCalculo filtro;
        calculo->Select_Calc(&dono, 202601, "BDCODEMP = 1", "", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
        calculo->FreeCalc();
        GeraColaboradores(*banco->con, n, 202601, false, Empresa::PiorCaso);
        CopiaDosModelos(*banco->con, "QRHF_EMP_TFOLHANORMAL");
        CopiaDosModelos(*banco->con, "QRHF_EMP_TVERBAFN");
        PedidoEspelho p;
        p.competencia = 202601;
        p.empresa = 1;
        colaboradores = int(ColaboradoresComFolha(p).size());
    }

    //! The month of n employees, built on its first use and made the current connection; one database at a
    //! time, so a new size drops the last.
    static const JaneiroGravado &De(const std::string &prNome, int n) {
        static std::map<int, std::unique_ptr<JaneiroGravado>> meses;
        if (!meses.count(n)) {
            meses.clear();
            meses[n] = std::make_unique<JaneiroGravado>(prNome, n);
        }
        SetConexaoAtual(meses[n]->banco->con.get());
        return *meses[n];
    }
};

} // namespace folha::bench
