// Demo section: the termination preview of Juliana (employee 4) leaving on 20/02/2026, stored apart from
// the payroll, and the real termination of Eliane (employee 16) on 13/02/2026, dismissed without cause
// with the notice indemnified: registered, and her February calculated, stored and posted. No section
// before this one touches 02/2026; run again, the stored termination is shown as it was.
#include "Command.h"
#include "FolhaGravada.h"
#include "Rescisao.h"

#include "payroll/uHoleritesGravados.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_rescisao {

constexpr int Empresa = 1, Motivo = 11;

TPedidoRescisao Pedido(int prColaborador, TDateTime prData) {
    TPedidoRescisao p;
    p.empresa = Empresa;
    p.colaborador = prColaborador;
    p.motivo = Motivo;
    p.data = prData;
    p.aviso = TAvisoRescisao::Indenizado;
    return p;
}

void ShowRescisao() {
    const std::string banco = ConexaoAtual()->Database();
    std::cout << "  Prévia: colaboradora 4, dispensa sem justa causa em 20/02/2026, aviso indenizado\n";
    ExecutaRescisao(Pedido(4, TDateTime::EncodeDate(2026, 2, 20)), true, banco, false);

    const TPedidoRescisao real = Pedido(16, TDateTime::EncodeDate(2026, 2, 13));
    std::cout << "\n  Rescisão: colaboradora 16, dispensa sem justa causa em 13/02/2026, aviso indenizado\n";
    if (RescisaoGravada(real)) {
        std::cout << "  (registrada e gravada numa execução anterior da demonstração)\n";
        LeFolhaGravada(SelecaoFolha{real.data.Referencia(), Empresa, false, {real.colaborador}},
                       [&](const Holerite &h) { std::cout << HoleriteTexto(h, real.data.Referencia()); });
    } else {
        ExecutaRescisao(real, false, banco, false);
    }
    std::cout << "  (folha rescisao --colaborador 4 --data 2026-02-20 --motivo 11 --aviso indenizado --previa --json "
                 "mostra o objeto da rescisão; folha holerite --competencia 202602 o holerite gravado)\n";
}

RegisterDemoSection section{80, "Rescisão: uma prévia e uma rescisão em 02/2026", ShowRescisao};

} // namespace demo_rescisao
} // namespace folha::app
