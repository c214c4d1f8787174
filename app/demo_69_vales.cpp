// Demo section: the transport and meal vouchers of 01/2026, counted before the January payroll that
// reads them (Carlos's and Ana's vacations of January shorten their month), and the time bank of
// Marcos, whose January opens with the hours carried from November and December.
#include "Command.h"

#include "engine/uQRHF_EMP_TLANBANCOHORASDBMGR.h"
#include "payroll/normal/uValesMes.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_vales {

// Has the vouchers of company 1 worked out for January 2026, then prints one line per employee,
// the messages gathered on the way and the time bank balance of employee 3. The vouchers come from
// a calculation that also receives the message list, while the balance is read by a separate
// query. One text buffer serves all the formatted pieces, so each is printed before the next
// overwrites it.
void ShowVales() {
    TInconsistencias_JOV lista;
    const TValesDoMes r = ApuraValesDoMes(1, 202601, {}, lista);
    char linha[200];
    for (const TValesColaborador &c : r.colaboradores) {
        int dias = 0, vales = 0;
        for (const TValeDoMes &v : c.transporte) {
            // Days are overwritten and quantities added: two entries of 20 days with 40 vouchers
            // each show 20 days and 80 vouchers.
            dias = v.dias;
            vales += v.quantidade;
        }
        std::snprintf(linha, sizeof linha, "  %3d %s", c.codcol, Coluna(c.nome, 26).c_str());
        std::cout << linha;
        if (!c.transporte.empty()) {
            std::snprintf(linha, sizeof linha, "  VT %2d dia(s), %3d vale(s) %8s (colaborador %7s)", dias, vales,
                          c.total_transporte.ToString(2).c_str(), c.transporte_colaborador.ToString(2).c_str());
            std::cout << linha;
        }
        // The check also makes reading element 0 below valid; an employee with neither kind of
        // voucher still gets a line with code and name.
        if (!c.refeicao.empty()) {
            std::snprintf(linha, sizeof linha, "  VR %2d vale(s) %8s (colaborador %7s)", c.refeicao[0].quantidade,
                          c.total_refeicao.ToString(2).c_str(), c.refeicao_colaborador.ToString(2).c_str());
            std::cout << linha;
        }
        std::cout << "\n";
    }
    for (const TInconsistencia &i : lista.Itens())
        std::cout << "  " << i.Texto << "\n";

    std::unique_ptr<TQRHF_EMP_TLANBANCOHORASMGR> banco(TQRHF_EMP_TLANBANCOHORASMGR::CreateMgr(nullptr, false, false));
    banco->SelectSaldoCompetencia("BDCODEMP = 1", "BDCODCOL = 3", 202601);
    for (banco->First(); !banco->Eof(); banco->Next()) {
        // The strings behind these c_str() pointers are temporaries that live until the call's
        // full expression ends, so the pointers must not be stored beforehand. The two decimals
        // are minutes: 7.30 reads as 7 h 30 min.
        std::snprintf(
            linha, sizeof linha,
            "  banco de horas de 01/2026 do colaborador %d: saldo inicial %s, crédito %s, débito %s (hh.mm)\n",
            banco->FN("BDCODCOL").AsInteger(), banco->FN("BDSALDOINICIAL").AsCurrency().ToString(2).c_str(),
            banco->FN("BDCREDITO").AsCurrency().ToString(2).c_str(),
            banco->FN("BDDEBITO").AsCurrency().ToString(2).c_str());
        std::cout << linha;
    }
    std::cout << "  (folha vales --competencia 202601 --json mostra os vales por colaborador)\n";
}

RegisterDemoSection section{69, "Vale-transporte, vale-refeição e banco de horas de 01/2026", ShowVales};

} // namespace demo_vales
} // namespace folha::app
