// The general calculation of the normal payroll driven as a clerk drives it: the filters and the month
// typed, "Executar" clicked, the progress watched and cancelled, the questions answered from the test's
// queue. The run is the command line's (its batches and workers) on the test's copy of the demo
// database; what it stores is read back from the payroll's tables.
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoGeralFolhaNormal.h"
#include "screens/calculo/uPadraoCalculo_Individual.h"
#include "support/TelaTeste.h"

#include <algorithm>
#include <cmath>

namespace folha::test {
namespace {

// Fixture shared by all the tests below: a screen filled in for company 1 and 01/2026, with a
// listener on its progress. A test adds what it needs, clicks a button, then checks the screen's
// result, the recorded messages and the payroll tables against each other.
class CalculoGeralTeste : public TTelaTeste {
protected:
    // Calling the exit handler by hand stands for the clerk leaving the company field; it is the
    // step that enables the filters depending on a company, as the last test checks.
    CalculoGeralTeste() {
        contexto.Referencia = 202601;
        tela.edCODEMP.SetText("1");
        tela.edCODEMPExit();
        tela.edREFERENCIA.SetText("01/2026");
        // Each progress report is appended and nothing clears the list, so a second run in the
        // same test adds to the first one's positions. An empty list therefore means that no run
        // has ever reported progress.
        tela.AoAlterarStatus = [this](const TfrStatusProcesso &s) {
            posicoes.push_back(s.PosicaoPrincipal());
            maximo = s.MaximoPrincipal();
        };
    }
    static void Exec(const std::string &sql) { ConexaoAtual()->Execute(sql); }
    // Meant for count(*) queries, which return exactly one row; at() throws if a query comes back
    // without rows.
    static int Conta(const std::string &sql) { return ConexaoAtual()->Query(sql).rows.at(0).at(0).AsInteger(); }
    // Counts the month's headers for all companies, not just company 1. It equals the run's own
    // count only because the month starts without stored rows and the tests run a single company.
    static int Gravados() { return Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"); }
    //! The employees of company 1 in force in 01/2026 (the run's rows).
    static int EmVigor() {
        // Both ends of the month matter: someone admitted on 31 January or terminated on 15
        // January counts, while someone admitted on 1 February or terminated on 31 December 2025
        // does not.
        return Conta("select count(*) from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 and C.BDDATAADMCOL <= '2026-01-31' "
                     "and not exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL "
                     "= C.BDCODCOL and R.BDDATARESCISAO < '2026-01-01')");
    }
    // Reads the list of the fixture's screen only; a test that builds its own screen has to walk
    // that screen's list itself.
    std::vector<std::string> Entradas() const {
        std::vector<std::string> t;
        for (int i = 0; i < tela.Inconsistencia.Count(); ++i)
            t.push_back(tela.Inconsistencia.GetItem(i).Texto);
        return t;
    }
    bool TemEntrada(const std::string &prParte) const {
        const auto t = Entradas();
        return std::any_of(t.begin(), t.end(),
                           [&](const std::string &s) { return s.find(prParte) != std::string::npos; });
    }

    TfrCalculoGeralFolhaNormal tela{nullptr};
    std::vector<int> posicoes;
    int maximo = 0;
};

//! The INSS of a monthly base by the progressive table of 2026 (Portaria Interministerial MPS/MF 13/2026):
//! 7.5 % up to 1,621.00, 9 % up to 2,902.84, 12 % up to 4,354.27, 14 % up to 8,475.55, each rate on its
//! slice of the base, the sum rounded to the cent.
double Inss2026(double prBase) {
    // Worked example for a base of 3,000.00: 1,621.00 at 7.5 % is 121.575, the next 1,281.84 at 9
    // % is 115.3656 and the last 97.16 at 12 % is 11.6592, together 248.5998, so 248.60.
    const double limites[] = {1621.00, 2902.84, 4354.27, 8475.55}, aliquotas[] = {7.5, 9, 12, 14};
    double inss = 0, abaixo = 0;
    // Stops at the first bracket the base does not reach, so no slice is negative and a zero base
    // gives 0. Above 8,475.55 the loop ends after the fourth bracket and the result stays at the
    // ceiling's contribution.
    for (int i = 0; i < 4 && prBase > abaixo; ++i) {
        inss += (std::min(prBase, limites[i]) - abaixo) * aliquotas[i] / 100;
        abaixo = limites[i];
    }
    // Only the sum is rounded. Rounding each slice of the 3,000.00 example would give 121.58 +
    // 115.37 + 11.66 = 248.61, one cent too many.
    return std::round(inss * 100) / 100;
}

TEST_F(CalculoGeralTeste, ExecutarCalculaEGravaCadaColaboradorDoMesPeloTipoDaFolha) {
    ASSERT_TRUE(ExecutorCalculoGeral()) << "the command line's run is linked in";
    tela.spExecutar.Click();
    // The result is read right after the click, so the test relies on Click returning only when
    // the run is over.
    const TResultadoCalculoGeral &r = tela.FResultado;
    ASSERT_FALSE(r.calculados.empty()) << ::testing::PrintToString(Entradas());
    EXPECT_FALSE(r.cancelado);
    // Every employee of the month is a row of the run; those calculated are stored, one header each,
    // each with its items.
    EXPECT_EQ(maximo, EmVigor());
    // The progress has to end at its maximum, which counts every employee of the run, including
    // those who end up not calculated.
    EXPECT_EQ(posicoes.back(), maximo);
    EXPECT_EQ(Gravados(), int(r.calculados.size()));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL F where F.BDREFFN = 202601 and not exists (select 1 "
                    "from QRHF_EMP_TVERBAFN V where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN "
                    "= F.BDREFFN)"),
              0);
    // The stored INSS of each employee is the law's on his stored base.
    const auto linhas = ConexaoAtual()->Query("select BDCODCOL, BDBINSSFN, BDINSSFN from QRHF_EMP_TFOLHANORMAL where "
                                              "BDREFFN = 202601 and BDBINSSFN > 0 and BDBINSSFN <= 8475.55");
    // Without this stop an empty result would let the loop below pass without having compared
    // anything.
    ASSERT_FALSE(linhas.rows.empty());
    for (const auto &l : linhas.rows) {
        SCOPED_TRACE("colaborador " + l.at(0).AsString());
        // Half a cent of tolerance absorbs floating-point noise but still fails on a difference of
        // one cent.
        EXPECT_NEAR(l.at(2).AsFloat(), Inss2026(l.at(1).AsFloat()), 0.005);
    }
    // One GPS task per company of the run, for the calculation date.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TTAREFA_GPS where BDCODEMP = 1 and BDTIPO = 'NORMAL' and BDPENDENTE "
                    "= 'TRUE'"),
              1);
    // The same count without the filter: together with the one above it proves that no task of
    // another company or type was created.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TTAREFA_GPS"), 1);
    EXPECT_TRUE(tela.Habilitado);
    EXPECT_EQ(tela.Foco, "edCODCOL");
}

TEST_F(CalculoGeralTeste, UmMesComLancamentosBloqueadosRecusaOCalculoSemGravarNada) {
    Exec(
        "insert into QRH_BLOQUEIOS_LANCAMENTOS (BDCODBLOQ, BDCODEMP, BDDATAINI, BDDATAFIM) values (1, 1, '2026-01-01', "
        "'2026-01-31')");
    tela.spExecutar.Click();
    EXPECT_EQ(Gravados(), 0);
    // No progress at all shows that the refusal comes before the run starts, not after some
    // employees were processed.
    EXPECT_TRUE(posicoes.empty());
    ASSERT_FALSE(dialogos.Mensagens.empty());
    EXPECT_EQ(dialogos.Mensagens[0].Texto,
              "Administrador, você não tem permissão para fazer Cálculo geral - folha normal para esta data.  "
              "Verifique o bloqueio de Cálculo geral - folha normal; ou encerramentos de exercício (zeramentos).");
    // Another month of the company is free.
    Exec("update QRH_BLOQUEIOS_LANCAMENTOS set BDDATAINI = '2025-12-01', BDDATAFIM = '2025-12-31'");
    tela.spExecutar.Click();
    EXPECT_GT(Gravados(), 0);
}

TEST_F(CalculoGeralTeste, CancelarParaDepoisDoColaboradorEmCursoEGuardaOsGravadosInteiros) {
    // The clerk cancels once the run has stored its first employees.
    tela.PedidoCancelamento = [this] { return !posicoes.empty() && posicoes.back() >= 2; };
    tela.spExecutar.Click();
    const TResultadoCalculoGeral &r = tela.FResultado;
    // The flag alone would not prove an early stop, so the next check also requires fewer
    // calculated employees than the month has.
    EXPECT_TRUE(r.cancelado);
    EXPECT_LT(int(r.calculados.size()), EmVigor());
    // What was stored is each employee whole: his header, his items and nobody else's rows.
    EXPECT_EQ(Gravados(), int(r.calculados.size()));
    // Items are counted by distinct employee and compared with the same number as the headers;
    // items left behind for an employee outside the calculated ones would raise this count above
    // it.
    EXPECT_EQ(Conta("select count(distinct BDCODCOL) from QRHF_EMP_TVERBAFN where BDREFFN = 202601"),
              int(r.calculados.size()));
    EXPECT_TRUE(TemEntrada("Cálculo cancelado: " + std::to_string(r.calculados.size()) + " colaboradores"));
    EXPECT_TRUE(tela.Habilitado);
}

//! A leaf that keeps the frozen items of the month it calculates again.
class TGeralQueMantem : public TfrCalculoGeralFolhaNormal {
public:
    using TfrCalculoGeralFolhaNormal::TfrCalculoGeralFolhaNormal;
    bool ManterVerbasCongeladas() override { return true; }
};

TEST_F(CalculoGeralTeste, SemODireitoDeDescongelarUmMesComVerbasCongeladasNaoRoda) {
    tela.spExecutar.Click();
    ASSERT_GT(Gravados(), 0);
    // The run is refused only when the right is missing and the screen would not keep the frozen
    // items; either one is enough to let it go on.
    struct Caso {
        const char *nome;
        bool direito, manter, roda;
    } casos[] = {{"sem o direito", false, false, false},
                 {"sem o direito, a tela mantém as congeladas", false, true, true},
                 {"com o direito", true, false, true}};
    // The item is frozen again on every pass, because a case that runs recalculates the stored
    // month and the next case needs the same starting point.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The salary of employee 1 frozen on his stored month: the run would unfreeze it.
        Exec("update QRHF_EMP_TVERBAFN set BDIGNVALVFN = 'TRUE' where BDREFFN = 202601 and BDCODCOL = 1 and BDCODVER = "
             "1");
        permissoes.Direitos["Descongelar verbas"] = c.direito;
        // A new screen per case keeps entries and results of one case out of the next, and is
        // where the keeping variant is chosen.
        std::unique_ptr<TfrCalculoGeralFolhaNormal> t = c.manter
                                                            ? std::make_unique<TGeralQueMantem>(nullptr)
                                                            : std::make_unique<TfrCalculoGeralFolhaNormal>(nullptr);
        t->edCODEMP.SetText("1");
        t->edREFERENCIA.SetText("01/2026");
        bool rodou = false;
        // The fixture's listener is attached to its own screen only, so this one needs its own.
        // Any progress report counts as having run.
        t->AoAlterarStatus = [&rodou](const TfrStatusProcesso &) { rodou = true; };
        t->spExecutar.Click();
        EXPECT_EQ(rodou, c.roda);
        bool entrada = false;
        for (int i = 0; i < t->Inconsistencia.Count(); ++i)
            entrada |= t->Inconsistencia.GetItem(i).Texto ==
                       "^Administrador, você não tem permissão para descongelar verbas do cálculo. Verifique as "
                       "permissões do ^Grupo de usuários";
        EXPECT_EQ(entrada, !c.roda);
    }
}

TEST_F(CalculoGeralTeste, AvisosPorLinhaUmaVezPorEmpresaEMultiplosVinculosComINSSIgnorado) {
    Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDCODMV, BDREFMV, BDIGNORAINSS, BDCNPJRESP) values "
         "(1, 2, 7, "
         "202601, 'TRUE', '11.222.333/0001-81')");
    tela.spExecutar.Click();
    const std::string mv = "O colaborador possui lançamento de múltiplos vínculos com categoria eSocial de "
                           "contribuinte/autônomo, este lançamento não é mais necessário devido alterações do eSocial. "
                           "Informe a data fim neste lançamento. Empresa: 1. Colaborador: 2.";
    const auto e = Entradas();
    // Compares whole texts and expects exactly one, so an entry repeated for each employee line
    // would fail here.
    EXPECT_EQ(std::count(e.begin(), e.end(), mv), 1);
    // The entry opens the launch it names.
    for (int i = 0; i < tela.Inconsistencia.Count(); ++i)
        if (tela.Inconsistencia.GetItem(i).Texto == mv)
            tela.InconsistenciaExecuteItem(i);
    ASSERT_EQ(carregador.Aberturas.size(), 1u);
    EXPECT_EQ(carregador.Aberturas[0].Classe, "TfrLancamentoMultiplosVinculos");
    // The 7 is the BDCODMV inserted above, so the opened screen received the key of that very
    // launch. any_cast throws if the object passed is of another type.
    EXPECT_EQ(std::any_cast<TDadosInconsMV>(carregador.Aberturas[0].Objetos.at(0)).CodMV, 7);
    // The list of the run was shown to the clerk at its end.
    ASSERT_FALSE(dialogos.Listas.empty());
}

TEST_F(CalculoGeralTeste, ExcluirPerguntaPedeOAdministradorQuandoConfiguradoEExcluiEmUmaTransacao) {
    tela.spExecutar.Click();
    const int gravados = Gravados();
    ASSERT_GT(gravados, 0);
    struct Caso {
        const char *nome;
        bool pedeSenha, resposta, autoriza;
        bool exclui;
    } casos[] = {
        {"Não", false, false, false, false},
        {"Sim, administrador recusa", true, true, false, false},
        {"Sim, administrador autoriza", true, true, true, true},
    };
    // The order of the cases matters: the first two expect the stored month untouched, so the one
    // that really deletes comes last.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        tela.FPedeSenhaAdm = c.pedeSenha;
        dialogos.Responder(c.resposta);
        // An authorization is queued only when the administrator will be asked, so that none is
        // left over for a later question.
        if (c.pedeSenha && c.resposta)
            dialogos.Autorizar(c.autoriza);
        // Messages pile up over the cases; the size before the click is the index of the first
        // message this click produces.
        const size_t antes = dialogos.Mensagens.size();
        tela.spExcluir.Click();
        EXPECT_EQ(dialogos.Mensagens.at(antes).Texto,
                  "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?");
        EXPECT_EQ(Gravados(), c.exclui ? 0 : gravados);
        if (c.pedeSenha && c.resposta) {
            EXPECT_EQ(dialogos.Autorizacoes.back(), DireitoAdministrador);
        }
        if (c.exclui) {
            EXPECT_EQ(dialogos.Mensagens.back().Texto,
                      "Cálculos excluídos: " + std::to_string(gravados) + " colaboradores.");
        }
    }
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDREFFN = 202601"), 0);
}

TEST_F(CalculoGeralTeste, ReaberturaDoESocialPerguntaAutorizaEGravaAAuditoria) {
    struct Caso {
        const char *nome;
        int resposta;
        bool autoriza, gera;
    } casos[] = {{"Não", mrNo, false, false}, {"Sim sem autorização", mrYes, false, false}, {"Sim", mrYes, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.ResponderBotao(c.resposta);
        if (c.resposta == mrYes)
            dialogos.Autorizar(c.autoriza);
        // Called directly, without a calculation, for the period 12/2025. It returns true only
        // when the clerk says yes and the administrator authorizes.
        EXPECT_EQ(tela.GeraEvtReabertura("Folha normal", 1, 202512), c.gera);
    }
    EXPECT_EQ(dialogos.Mensagens[0].Texto,
              "Empresa: 1 - Metalúrgica Boa Vista Ltda.\r\rEste período encontra-se fechado no eSocial, ao executar o "
              "cálculo geral será gerado automaticamente o evento\rS-1298 de reabertura e após deverá ser realizado o "
              "processo de fechamento dos eventos periódicos do eSocial.\r\rDeseja continuar?");
    // Three calls but a single stored event: the refused and the unauthorized ones must leave no
    // row.
    EXPECT_EQ(Conta("select count(*) from QRH_ESOCIAL_REABERTURAS where BDEVENTO = 'S-1298' and BDREF = 202512"), 1);
    const auto log = ConexaoAtual()->Query("select BDACAO, BDCHAVES from QRH_LOG_EVENTOS where BDFORMULARIO = "
                                           "'TfrCalculoGeralFolhaNormal'");
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0].at(0).AsString(),
              "Evento gerado pela alteração da folha na referência fechada.(Cálculo geral - Folha normal)\nApuração: "
              "Mensal\nReferência: 12/2025\nS-1298 Reabertura dos eventos periódicos");
}

TEST_F(CalculoGeralTeste, FiltrosDescricaoEFuncaoSoComEmpresa) {
    TfrCalculoGeralFolhaNormal t(nullptr);
    EXPECT_FALSE(t.edCODTFUC.Enabled);
    t.edCODEMP.SetText("1");
    t.edCODEMPExit();
    EXPECT_TRUE(t.edCODTFUC.Enabled);
    EXPECT_TRUE(t.edCODTPCC.Enabled);
    t.spConfigPadraoRel.Down = true;
    t.edCODEMP.SetText("");
    t.edCODEMPExit();
    t.edCODEMP.SetText("1");
    t.edCODEMPExit();
    // The filter was enabled before the company was emptied; typing the company again with the
    // configuration button down must not enable it.
    EXPECT_FALSE(t.edCODTFUC.Enabled) << "the standard configuration keeps the filters as they were";
    EXPECT_EQ(TfrPadraoCalculo_Geral::GetDescricaoEdit(t.edCODCOL), "Todos");
    t.edCODSINTRAB.SetText(" 2 ");
    t.edCODSINTRAB.Descricao = "Metalúrgicos";
    // The code is trimmed before it is joined to its description, so " 2 " shows as "2".
    EXPECT_EQ(TfrPadraoCalculo_Geral::GetDescricaoEdit(t.edCODSINTRAB), "2 - Metalúrgicos");
    // A job-function filter narrows the run to its employees.
    tela.edCODTFUC.SetText("5");
    // This run uses the fixture's screen, not the local one above, whose button and filters were
    // changed.
    tela.spExecutar.Click();
    EXPECT_EQ(maximo, Conta("select count(*) from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODTFUC = 5 and "
                            "BDDATAADMCOL <= '2026-01-31' and BDCODCOL not in (select BDCODCOL from QRH_EMP_TRESCISAO "
                            "where BDCODEMP = 1 and BDDATARESCISAO < '2026-01-01')"));
    EXPECT_EQ(Gravados(), int(tela.FResultado.calculados.size()));
}

} // namespace
} // namespace folha::test
