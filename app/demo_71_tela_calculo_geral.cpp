// Demo section, right after the monthly payroll (before the raises and complementaries recalculate their
// months): the general calculation screen of the normal payroll run in process for company 1 in
// 01/2026, as the clerk starts it: the progress as the status frame shows it, the inconsistency list and
// what was stored; then the same month refused while its entries are locked; then the union fee
// launched for the company from 03/2026 on its registration screen, after a date it refuses.
#include "Command.h"

#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoGeralFolhaNormal.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"
#include "screens/launch/uLanc_Verbas_Sim.h"

#include "platform/StringUtils.h"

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
              << r.recusados.size() << ", sem valores " << r.semValores.size()
              << "); holerites da folha normal de 01/2026 da empresa: " << g.rows[0][0].AsInteger() << ", líquido "
              << g.rows[0][1].AsCurrency().ToString(2) << "\n";
    const TQueryResult gps = ConexaoAtual()->Query("select count(*) from QRHF_EMP_TTAREFA_GPS where BDCODEMP = 1");
    std::cout << "  Tarefa da GPS marcada para a empresa 1: " << gps.rows[0][0].AsInteger() << "\n";

    // One employee's INSS by band, as the individual screen shows it with "Detalhado INSS".
    {
        auto ind = TfrPadraoCalc_Individual::Create<TfrCalculoIndividualFolhaNormal>(nullptr);
        ind->Executa("edCODEMP", "alterar", {{"texto", Variant("1")}});
        ind->Executa("edCODCOL", "alterar", {{"texto", Variant("4")}});
        ind->Executa("edREFFN", "alterar", {{"texto", Variant("01/2026")}});
        ind->Executa("edREFFN", "sair");
        ind->sgVerbas->AlternaDetalheINSS();
        std::cout << "  Colaborador 4, 01/2026, Detalhado INSS:\n";
        const TGradeVisao v = ind->sgVerbas->Visao();
        bool inss = false;
        for (const TLinhaVisao &l : v.linhas) {
            if (l.chave == "v17")
                inss = true;
            else if (l.chave.rfind("v", 0) == 0)
                inss = false;
            if (!inss)
                continue;
            std::string linha = "   ";
            for (size_t i = 1; i < l.celulas.size(); ++i)
                if (!Trim(l.celulas[i].texto).empty())
                    linha += " | " + Trim(l.celulas[i].texto);
            std::cout << linha << "\n";
        }
        ind->FormClose();
    }

    // The same month under an entry lock: the run does not start.
    TConexao &c = *ConexaoAtual();
    c.Execute("insert into QRH_BLOQUEIOS_LANCAMENTOS (BDCODBLOQ, BDCODEMP, BDDATAINI, BDDATAFIM, BDMOTIVO) values "
              "(1041, 1, '2026-01-01', '2026-01-31', 'Demonstração')");
    std::cout << "  Com os lançamentos de 01/2026 bloqueados:\n";
    t.spExecutar.Click();
    c.Execute("delete from QRH_BLOQUEIOS_LANCAMENTOS where BDCODBLOQ = 1041");
    std::cout << "  (folha serve --json abre esta tela no navegador: calculo-geral.html)\n";

    // The union fee for every employee of company 1 from March 2026 on.
    TfrLanc_Verbas_Sim_Empresa lanc(nullptr);
    lanc.edCODEMP.Text = "1";
    // As the page types: the edit takes the focus, then hands it on.
    auto digita = [&lanc](TCampoTela &e, const std::string &texto) {
        lanc.Foco = e.Name;
        if (e.OnEnter)
            e.OnEnter();
        e.SetText(texto);
        lanc.Foco.clear();
        if (e.OnExit)
            e.OnExit();
    };
    std::cout << "  Verbas sim da empresa 1: mensalidade sindical (15) a partir de 31/04/2026:\n";
    digita(lanc.edCodVer, "15");
    digita(lanc.edDiaInicial, "31");
    digita(lanc.edMesInicial, "04");
    digita(lanc.edAnoInicial, "2026");
    std::cout << "  Gravar habilitado: " << (lanc.spOK.Enabled ? "sim" : "não") << "; corrigida para 01/03/2026:\n";
    digita(lanc.edDiaInicial, "01");
    digita(lanc.edMesInicial, "03");
    digita(lanc.edFormulaValor, "35");
    if (lanc.spOK.Enabled && lanc.spOKClick()) {
        const TQueryResult v = c.Query("select BDCODVER, BDDIAINIVSEMP, BDMESINIVSEMP, BDANOINIVSEMP, BDFORMULAVALEMP "
                                       "from QRHF_EMP_TVSEMP where BDCODEMP = 1 and BDCODVER = 15");
        for (const auto &l : v.rows)
            std::cout << "  Gravada: verba " << l[0].AsString() << " - " << lanc.pnDescVer.Caption << ", de "
                      << l[1].AsString() << "/" << l[2].AsString() << "/" << l[3].AsString() << ", valor "
                      << l[4].AsString() << " (o cálculo de 01/2026 não a vê; o de 03/2026, sim)\n";
    }
}

RegisterDemoSection section{71, "Cálculo geral", ShowCalculoGeral};

} // namespace demo_tela_calculo_geral
} // namespace folha::app
