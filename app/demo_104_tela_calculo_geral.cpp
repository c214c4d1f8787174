// Demo section: the general calculation screen of the normal payroll run in process for company 1 in
// 01/2026, as the clerk starts it: the progress as the status frame shows it, the inconsistency list and
// what was stored; then the same month refused while its entries are locked.
#include "Command.h"

#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoGeralFolhaNormal.h"

#include <iostream>

namespace folha::app {
namespace demo_tela_calculo_geral {

//! Prints the messages and the run's list as the screen shows them.
class DialogosDaDemoGeral : public TStderrDialogs {
public:
    void ShowMessage(const std::string &t) override { std::cout << "  [mensagem] " << RenderMessageText(t) << "\n"; }
    void ShowWarning(const std::string &t) override { std::cout << "  [aviso] " << RenderMessageText(t) << "\n"; }
    void ShowInconsistencias(const TInconsistencias_JOV &l, const std::string &titulo) override {
        std::cout << "  Inconsistências (" << titulo << "):\n";
        for (int i = 0; i < l.Count(); ++i)
            std::cout << "    " << TInconsistencias_JOV::NomeTipo(l.GetItem(i).Tipo) << ": "
                      << RenderMessageText(l.GetItem(i).Texto) << "\n";
    }
};

void ShowCalculoGeral() {
    DialogosDaDemoGeral dialogos;
    TContextoHost contexto;
    contexto.Dialogos = &dialogos;
    contexto.NomeUsuario = "Administrador";
    contexto.CodUsuario = 1;
    contexto.Referencia = 202601;
    ContextoHostGuard guarda(contexto);
    TfrCalculoGeralFolhaNormal t(nullptr);
    t.edCODEMP.SetText("1");
    t.edCODEMPExit();
    t.edREFERENCIA.SetText("01/2026");
    int mostrada = -1;
    t.AoAlterarStatus = [&mostrada](const TfrStatusProcesso &s) {
        if (s.PosicaoPrincipal() == mostrada || s.LabelSecundario().empty())
            return;
        mostrada = s.PosicaoPrincipal();
        std::cout << "  " << s.LabelPrincipal() << " " << s.PosicaoPrincipal() << "/" << s.MaximoPrincipal() << "  "
                  << s.LabelSecundario() << "\n";
    };
    std::cout << "  " << t.Caption << ": empresa 1, referência 01/2026, Executar\n";
    t.spExecutar.Click();
    const TResultadoCalculoGeral &r = t.FResultado;
    const TQueryResult g = ConexaoAtual()->Query(
        "select count(*), sum(BDLIQUIDO) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601");
    std::cout << "  Calculados e gravados: " << r.calculados.size() << " colaboradores (recusados "
              << r.recusados.size() << "); na folha de 01/2026: " << g.rows[0][0].AsInteger()
              << " holerites, líquido total " << g.rows[0][1].AsCurrency().ToString(2) << "\n";
    const TQueryResult gps = ConexaoAtual()->Query("select count(*) from QRHF_EMP_TTAREFA_GPS where BDCODEMP = 1");
    std::cout << "  Tarefa da GPS marcada para a empresa 1: " << gps.rows[0][0].AsInteger() << "\n";

    // The same month under an entry lock: the run does not start.
    TConexao &c = *ConexaoAtual();
    c.Execute("insert into QRH_BLOQUEIOS_LANCAMENTOS (BDCODBLOQ, BDCODEMP, BDDATAINI, BDDATAFIM, BDMOTIVO) values "
              "(1041, 1, '2026-01-01', '2026-01-31', 'Demonstração')");
    std::cout << "  Com os lançamentos de 01/2026 bloqueados:\n";
    t.spExecutar.Click();
    c.Execute("delete from QRH_BLOQUEIOS_LANCAMENTOS where BDCODBLOQ = 1041");
    std::cout << "  (folha serve --json abre esta tela no navegador: calculo-geral.html)\n";
}

RegisterDemoSection section{104, "Cálculo geral", ShowCalculoGeral};

} // namespace demo_tela_calculo_geral
} // namespace folha::app
