// The general calculation screens run the payroll as `folha calcular` does: this hands them the
// command's run (its selection, batches and workers), followed from the screen's thread.
#include "CalculoFolha.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoGeralFolhaNormal.h"

#include <chrono>
#include <future>

namespace folha::app {
namespace {

//! The entry as the run noted it ("Atenção: ..." for what is not an error), back in the list.
void DevolveEntradaGeral(const InconsistenciaHost &i, TInconsistencias_JOV &lista) {
    const std::string quem = i.colaborador ? "Colaborador: " + std::to_string(i.colaborador) + ". " : "";
    for (TTipoInconsistencia t : {TTipoInconsistencia::tiAtencao, TTipoInconsistencia::tiInformativo}) {
        const std::string prefixo = std::string(TInconsistencias_JOV::NomeTipo(t)) + ": ";
        if (i.mensagem.rfind(prefixo, 0) == 0) {
            const std::string texto = quem + i.mensagem.substr(prefixo.size());
            t == TTipoInconsistencia::tiAtencao ? lista.Add_Atencao(texto) : lista.Add_Informativo(texto);
            return;
        }
    }
    lista.Add_Erro(quem + i.mensagem);
}

TResultadoCalculoGeral CalculoGeralDaTela(const TPedidoCalculoGeral &p, const std::function<bool(int, int)> &andamento,
                                          TInconsistencias_JOV &lista) {
    PedidoCalculo pedido;
    pedido.tipo = TipoDeFolha(p.tipo);
    pedido.competencia = p.referencia;
    pedido.empresa = p.empresa;
    pedido.colaboradores = p.colaboradores;
    pedido.recalcular = p.recalcular;
    ProgressoCalculo progresso;
    TConexao *conexao = ConexaoAtual();
    const std::string banco = conexao->Database();
    // The run reads its candidates on the calling attachment, from its own thread: the screen's thread
    // only waits meanwhile, so the attachment is never used by both at once.
    auto fim = std::async(std::launch::async, [&] {
        SetConexaoAtual(conexao);
        struct Solta {
            ~Solta() { SetConexaoAtual(nullptr); }
        } solta;
        return CalculaFolha(pedido, banco, progresso);
    });
    while (fim.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (!andamento(progresso.feitos, progresso.selecionados))
            progresso.parar = true;
    const ResultadoCalculo r = fim.get();
    andamento(progresso.feitos, progresso.selecionados);
    for (const InconsistenciaHost &i : r.inconsistencias)
        DevolveEntradaGeral(i, lista);
    return {r.calculados, r.recusados, r.sem_valores, progresso.parar.load()};
}

const bool executorGeralRegistrado = [] {
    ExecutorCalculoGeral() = CalculoGeralDaTela;
    return true;
}();

} // namespace
} // namespace folha::app
