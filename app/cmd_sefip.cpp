// `folha sefip --competencia AAAAMM --conferencia`: the SEFIP export of a month run to the end of its
// worker loop, without a file: which companies go (and why not), each worker's totals over takers,
// contracts and complementary payrolls with collection code, modality, category, occurrence and
// movement, and the FGTS-Digital gate's verdict. In text (a table per company) or as one JSON object.
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "returns/uConferenciaSefip.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_sefip {

struct Args {
    std::string competencia, folha = "normal", pagamento, de, ate, empresa, colaborador, recolhimento = "115",
                             modalidade = "branco", contador, data_fgts;
    bool conferencia = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

std::vector<int> Codigos(const std::string &texto, const std::string &nome) {
    std::vector<int> r;
    size_t de = 0;
    while (de <= texto.size()) {
        const size_t ate = texto.find(',', de);
        const std::string parte = texto.substr(de, ate == std::string::npos ? std::string::npos : ate - de);
        const int c = NumeroDoTexto(parte, nome, 1, 999999999);
        if (std::find(r.begin(), r.end(), c) == r.end())
            r.push_back(c);
        if (ate == std::string::npos)
            break;
        de = ate + 1;
    }
    return r;
}

TPedidoConferenciaSefip Valida(const Args &a) {
    if (!a.conferencia)
        throw EDadosInvalidos("folha sefip ainda só confere a exportação: use --conferencia");
    TPedidoConferenciaSefip p;
    p.competencia = CompetenciaDoTexto(a.competencia);
    if (a.folha == "normal")
        p.folha = TPedidoConferenciaSefip::Normal;
    else if (a.folha == "13")
        p.folha = TPedidoConferenciaSefip::DecimoTerceiro;
    else if (a.folha == "complementar")
        p.folha = TPedidoConferenciaSefip::Complementar;
    else
        throw EDadosInvalidos("--folha " + a.folha + " não é uma folha da SEFIP: use normal, 13 ou complementar");
    if (p.folha == TPedidoConferenciaSefip::Complementar) {
        if (a.pagamento.empty())
            throw EDadosInvalidos("A SEFIP da folha complementar pede a data de pagamento: informe --pagamento "
                                  "AAAA-MM-DD (e o período com --de AAAAMM --ate AAAAMM)");
        p.pagamento = DataDoTexto(a.pagamento, "--pagamento");
        p.de = a.de.empty() ? p.competencia : CompetenciaDoTexto(a.de);
        p.ate = a.ate.empty() ? p.competencia : CompetenciaDoTexto(a.ate);
        if (p.de > p.ate)
            throw EDadosInvalidos("--de " + std::to_string(p.de) + " é depois de --ate " + std::to_string(p.ate) +
                                  ": o período da folha complementar começa antes de terminar");
    } else if (!a.pagamento.empty() || !a.de.empty() || !a.ate.empty())
        throw EDadosInvalidos("--pagamento, --de e --ate só se usam com --folha complementar");
    if (!a.empresa.empty())
        p.empresas = Codigos(a.empresa, "--empresa");
    if (!a.colaborador.empty())
        p.colaboradores = Codigos(a.colaborador, "--colaborador");
    p.recolhimento = NumeroDoTexto(a.recolhimento, "--recolhimento", 1, 9999);
    if (a.modalidade == "branco")
        p.modalidade = 0;
    else if (a.modalidade == "1")
        p.modalidade = 1;
    else if (a.modalidade == "9")
        p.modalidade = 2;
    else
        throw EDadosInvalidos("--modalidade " + a.modalidade + ": use branco, 1 ou 9");
    if (!a.contador.empty())
        p.contador = NumeroDoTexto(a.contador, "--contador", 1, 999999999);
    p.data_fgts = a.data_fgts.empty() ? TDateTime::Today() : DataDoTexto(a.data_fgts, "--data-fgts");
    a.banco->Valida();
    return p;
}

//! The progress line of a terminal: the step, rows done, rows per second and the time left.
class ProgressoTerminal {
public:
    explicit ProgressoTerminal(bool ativo) : ativo_(ativo), inicio_(std::chrono::steady_clock::now()) {}
    ~ProgressoTerminal() {
        if (ativo_ && escreveu_)
            std::cerr << "\r\033[K" << std::flush;
    }
    void operator()(const TfrStatusProcesso &s) {
        if (!ativo_)
            return;
        const double seg = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
        const int feitas = s.PosicaoSecundario(), total = s.MaximoSecundario();
        char linha[200];
        if (total > 0 && feitas > 0 && seg > 0) {
            const double porSeg = feitas / seg;
            std::snprintf(linha, sizeof linha, "%s %d/%d linhas, %.0f/s, faltam %.0fs", s.LabelPrincipal().c_str(),
                          feitas, total, porSeg, (total - feitas) / porSeg);
        } else
            std::snprintf(linha, sizeof linha, "%s %d%%", s.LabelPrincipal().c_str(), s.PosicaoPrincipal());
        std::cerr << "\r\033[K" << linha << std::flush;
        escreveu_ = true;
    }

private:
    bool ativo_, escreveu_ = false;
    std::chrono::steady_clock::time_point inicio_;
};

std::string Modalidade(const std::string &m) { return m.empty() ? " " : m; }

void EscreveJson(const TPedidoConferenciaSefip &p, const TResultadoConferenciaSefip &r) {
    using folha_gravada::Dinheiro;
    nlohmann::ordered_json empresas = nlohmann::ordered_json::array();
    for (const TEmpresaSefip &e : r.empresas)
        empresas.push_back({{"empresa", e.Empresa},
                            {"nome", folha_gravada::SemMarca(e.Nome)},
                            {"exportada", e.Exportada},
                            {"motivo", e.Motivo}});
    nlohmann::ordered_json trabalhadores = nlohmann::ordered_json::array();
    for (const TLinhaTrabalhadorSefip &l : r.trabalhadores)
        trabalhadores.push_back({{"empresa", l.Empresa},
                                 {"codcol", l.CodCol},
                                 {"autonomo", l.CodAutonomo},
                                 {"inscricao_tomador", l.InscricaoTomador},
                                 {"codigo_recolhimento", l.CodRec},
                                 {"modalidade", Modalidade(l.Modalidade)},
                                 {"categoria", l.Categoria},
                                 {"ocorrencia", (l.Ocorrencia < 10 ? "0" : "") + std::to_string(l.Ocorrencia)},
                                 {"movimento", l.Movimento},
                                 {"base_fgts", Dinheiro(l.BaseFGTS)},
                                 {"fgts", Dinheiro(l.ValorFGTS)},
                                 {"base_inss", Dinheiro(l.BaseINSS)},
                                 {"base_inss_13", Dinheiro(l.BaseINSS13)},
                                 {"inss", Dinheiro(l.ValorINSS)},
                                 {"gerada", l.Gerada}});
    nlohmann::ordered_json bloqueados = nlohmann::ordered_json::array();
    for (const auto &b : r.bloqueados)
        bloqueados.push_back({{"empresa", b.empresa}, {"codcol", b.codcol}, {"referencia", b.referencia}});
    nlohmann::ordered_json inconsistencias = nlohmann::ordered_json::array();
    for (const auto &i : r.inconsistencias)
        inconsistencias.push_back({{"tipo", i.first}, {"mensagem", i.second}});
    const char *folhas[] = {"normal", "13", "complementar"};
    nlohmann::ordered_json j{{"sefip", "conferencia"},
                             {"competencia", p.competencia},
                             {"folha", folhas[int(p.folha)]},
                             {"empresas", empresas},
                             {"trabalhadores", trabalhadores},
                             {"fgts_digital",
                              {{"deve_exportar", r.deve_exportar},
                               {"trocou_referencia", r.trocou_referencia},
                               {"mensagem", r.mensagem},
                               {"bloqueados", bloqueados}}},
                             {"inconsistencias", inconsistencias}};
    std::cout << folha_gravada::NumerosDeDinheiro(
                     j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
              << "\n";
}

std::string Valor(Currency c, size_t largura) {
    std::string t = c.ToString(2);
    return t.size() < largura ? std::string(largura - t.size(), ' ') + t : t;
}

void EscreveTexto(const TPedidoConferenciaSefip &p, const TResultadoConferenciaSefip &r) {
    const char *folhas[] = {"folha normal", "13º salário", "folha complementar"};
    std::cout << "Conferência da SEFIP de "
              << (p.folha == TPedidoConferenciaSefip::DecimoTerceiro ? "13/" + std::to_string(p.competencia / 100)
                                                                     : MesAnoTexto(p.competencia))
              << " (" << folhas[int(p.folha)] << ", recolhimento " << p.recolhimento << ")\n";
    for (const TEmpresaSefip &e : r.empresas) {
        std::cout << "\nEmpresa " << e.Empresa << " - " << folha_gravada::SemMarca(e.Nome) << ": "
                  << (e.Exportada ? "exportada" : "não exportada (" + e.Motivo + ")") << "\n";
        bool cabecalho = false;
        Currency bf, f, bi, bi13, i;
        int n = 0;
        for (const TLinhaTrabalhadorSefip &l : r.trabalhadores) {
            if (l.Empresa != e.Empresa)
                continue;
            if (!cabecalho) {
                std::cout << "  " << Coluna("Trab.", 7) << Coluna("Cód", 5) << Coluna("Mod", 4) << Coluna("Cat", 4)
                          << Coluna("Oc", 3) << Coluna("Mov", 4) << "   Base FGTS        FGTS   Base INSS  Base INSS 13"
                          << "        INSS\n";
                cabecalho = true;
            }
            const std::string trab = l.CodAutonomo ? "A" + std::to_string(l.CodAutonomo) : std::to_string(l.CodCol);
            char oc[8];
            std::snprintf(oc, sizeof oc, "%02d", l.Ocorrencia);
            std::cout << "  " << Coluna(trab, 7) << Coluna(std::to_string(l.CodRec), 5)
                      << Coluna(Modalidade(l.Modalidade), 4) << Coluna(std::to_string(l.Categoria), 4) << Coluna(oc, 3)
                      << Coluna(l.Movimento, 4) << Valor(l.BaseFGTS, 12) << Valor(l.ValorFGTS, 12)
                      << Valor(l.BaseINSS, 12) << Valor(l.BaseINSS13, 14) << Valor(l.ValorINSS, 12)
                      << (l.Gerada ? "" : "  (bloqueada)") << "\n";
            bf += l.BaseFGTS, f += l.ValorFGTS, bi += l.BaseINSS, bi13 += l.BaseINSS13, i += l.ValorINSS;
            ++n;
        }
        if (n > 0)
            std::cout << "  " << Coluna("Total: " + std::to_string(n) + " trabalhador(es)", 27) << Valor(bf, 12)
                      << Valor(f, 12) << Valor(bi, 12) << Valor(bi13, 14) << Valor(i, 12) << "\n";
    }
    std::cout << "\nFGTS Digital: " << (r.deve_exportar ? "a SEFIP pode recolher o FGTS da competência" : "")
              << (r.mensagem.empty() ? "" : r.mensagem)
              << (r.trocou_referencia ? " (arquivo 650 na competência 02/2024)" : "") << "\n";
    for (const auto &b : r.bloqueados)
        std::cout << "  bloqueado: empresa " << b.empresa << ", colaborador " << b.codcol << ", referência "
                  << b.referencia << "\n";
    if (!r.inconsistencias.empty()) {
        std::cout << "\nInconsistências:\n";
        for (const auto &i : r.inconsistencias)
            std::cout << "  [" << i.first << "] " << i.second << "\n";
    }
}

int RunSefip(const Args &a) {
    const TPedidoConferenciaSefip pedido = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    ProgressoTerminal progresso(!a.json && isatty(STDERR_FILENO));
    const TResultadoConferenciaSefip r = ConfereSefip(pedido, [&](const TfrStatusProcesso &s) { progresso(s); });
    if (a.json)
        EscreveJson(pedido, r);
    else
        EscreveTexto(pedido, r);
    return 0;
}

CommandRun DefineSefip(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da SEFIP (com --folha 13, o ano AAAA12)")
        ->type_name("AAAAMM");
    command.add_flag("--conferencia", a->conferencia,
                     "confere a exportação: empresas, totais por trabalhador e o FGTS Digital, sem gerar arquivo");
    command.add_option("--folha", a->folha, "normal (sem ela), 13 ou complementar")->type_name("NOME");
    command.add_option("--pagamento", a->pagamento, "com --folha complementar: a data de pagamento")
        ->type_name("AAAA-MM-DD");
    command.add_option("--de", a->de, "com --folha complementar: o primeiro mês complementado")->type_name("AAAAMM");
    command.add_option("--ate", a->ate, "com --folha complementar: o último mês complementado")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresa, "só estas empresas (sem ela, as ativas)")->type_name("N,...");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_option("--recolhimento", a->recolhimento, "o código de recolhimento (115 sem ela)")->type_name("N");
    command.add_option("--modalidade", a->modalidade, "a modalidade do FGTS: branco (sem ela), 1 ou 9")->type_name("M");
    command.add_option("--contador", a->contador, "o contador responsável (sem ele, o de cada empresa)")
        ->type_name("N");
    command.add_option("--data-fgts", a->data_fgts, "a data de pagamento do FGTS (sem ela, hoje)")
        ->type_name("AAAA-MM-DD");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunSefip(*a); };
}

RegisterCommand reg{"sefip",
                    "--competencia AAAAMM --conferencia [--folha normal|13|complementar] [--pagamento AAAA-MM-DD "
                    "--de AAAAMM --ate AAAAMM] [--empresa N[,M]] [--colaborador N[,M]] [--recolhimento 115] "
                    "[--modalidade branco|1|9] [--contador N] [--data-fgts AAAA-MM-DD] [--json]   a conferência da "
                    "SEFIP do mês",
                    DefineSefip};

//! Demo section: the conference of the stored payroll of 12/2025 (FGTS paid on 07/01/2026) and of the
//! 13th salary of 2025; FGTS Digital began for the company on 01/03/2024, so the gate tells that SEFIP no
//! longer collects the month's FGTS.
void ShowSefip() {
    AplicaPassoDaDemo("98_fgts_digital.sql");
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.data_fgts = TDateTime::EncodeDate(2026, 1, 7);
    EscreveTexto(p, ConfereSefip(p));
    p.folha = TPedidoConferenciaSefip::DecimoTerceiro;
    std::cout << "\n";
    EscreveTexto(p, ConfereSefip(p));
    std::cout << "  (folha sefip --competencia 202512 --conferencia --json dá o mesmo em JSON)\n";
}

RegisterDemoSection section{99, "Conferência da SEFIP de 12/2025 e do 13º salário de 2025", ShowSefip};

} // namespace cmd_sefip
} // namespace folha::app
