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
#include "returns/uRelatorioSefip.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_sefip {

struct Args {
    std::string competencia, folha = "normal", pagamento, de, ate, empresa, colaborador, recolhimento = "115",
                             modalidade = "branco", contador, data_fgts, deposito = "1", indicador_inss = "1",
                             data_inss, saida, exportacao;
    bool conferencia = false, json = false, por_empresa = false, responsavel_empresa = false, arquivos = false,
         relatorio = false;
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
    TPedidoConferenciaSefip p;
    if (a.competencia.empty())
        throw EDadosInvalidos("Informe --competencia AAAAMM (ou --arquivos, ou --exportacao N --saida DIR)");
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
    p.deposito = NumeroDoTexto(a.deposito, "--deposito", 1, 6);
    if (p.deposito == 4)
        throw EDadosInvalidos("--deposito 4 não é um indicador de recolhimento do FGTS: use 1, 2, 3, 5 ou 6");
    p.indicador_inss = NumeroDoTexto(a.indicador_inss, "--indicador-inss", 1, 3);
    if (!a.data_inss.empty())
        p.data_inss = DataDoTexto(a.data_inss, "--data-inss");
    p.por_empresa = a.por_empresa;
    p.responsavel_empresa = a.responsavel_empresa;
    if (a.conferencia && !a.saida.empty())
        throw EDadosInvalidos("--saida grava o arquivo da exportação: não se usa com --conferencia");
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

const char *NomeDaFolha(const TPedidoConferenciaSefip &p) {
    const char *folhas[] = {"normal", "13", "complementar"};
    return folhas[int(p.folha)];
}

//! Prints one line of JSON: `j` followed by the FGTS-Digital gate's verdict and the run's inconsistencies,
//! which the conference and the export both answer.
void ImprimeComPortaoEInconsistencias(nlohmann::ordered_json j, const TResultadoConferenciaSefip &r) {
    nlohmann::ordered_json bloqueados = nlohmann::ordered_json::array();
    for (const auto &b : r.bloqueados)
        bloqueados.push_back({{"empresa", b.empresa}, {"codcol", b.codcol}, {"referencia", b.referencia}});
    nlohmann::ordered_json inconsistencias = nlohmann::ordered_json::array();
    for (const auto &i : r.inconsistencias)
        inconsistencias.push_back({{"tipo", i.first}, {"mensagem", i.second}});
    j["fgts_digital"] = {{"deve_exportar", r.deve_exportar},
                         {"trocou_referencia", r.trocou_referencia},
                         {"mensagem", r.mensagem},
                         {"bloqueados", bloqueados}};
    j["inconsistencias"] = inconsistencias;
    std::cout << folha_gravada::NumerosDeDinheiro(
                     j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
              << "\n";
}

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
    ImprimeComPortaoEInconsistencias({{"sefip", "conferencia"},
                                      {"competencia", p.competencia},
                                      {"folha", NomeDaFolha(p)},
                                      {"empresas", empresas},
                                      {"trabalhadores", trabalhadores}},
                                     r);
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

namespace fs = std::filesystem;

//! Refuses a folder that cannot take the files, before anything is stored.
void ConfirmaPasta(const std::string &prPasta) {
    std::error_code ec;
    fs::create_directories(prPasta, ec);
    const fs::path teste = fs::path(prPasta) / (".folha-sefip-" + std::to_string(getpid()));
    FILE *f = ec ? nullptr : std::fopen(teste.c_str(), "wb");
    if (!f)
        throw EDadosInvalidos("A pasta " + prPasta +
                              " não pode ser gravada: informe em --saida uma pasta com "
                              "permissão de escrita");
    std::fclose(f);
    fs::remove(teste, ec);
}

//! Writes DIR/NNN/SEFIP.RE: each line of 360 bytes ended by CR LF, through a temporary file renamed at the
//! end, so that a killed run leaves the old file or the new, never half of one.
std::string EscreveSefipRE(const std::string &prPasta, int prNumero, const std::vector<std::string> &prLinhas) {
    char nnn[16];
    std::snprintf(nnn, sizeof nnn, "%03d", prNumero);
    const fs::path pasta = fs::path(prPasta) / nnn;
    fs::create_directories(pasta);
    const fs::path final = pasta / "SEFIP.RE", temporario = pasta / (".SEFIP.RE." + std::to_string(getpid()));
    FILE *f = std::fopen(temporario.c_str(), "wb");
    if (!f)
        throw EDadosInvalidos("Não foi possível gravar " + temporario.string());
    bool ok = true;
    for (const std::string &l : prLinhas)
        ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size() && std::fwrite("\r\n", 1, 2, f) == 2;
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporario.c_str(), final.c_str()) != 0) {
        std::remove(temporario.c_str());
        throw EDadosInvalidos("Não foi possível gravar " + final.string());
    }
    return final.string();
}

std::string Ocorrencia(int o) { return (o < 10 ? "0" : "") + std::to_string(o); }

void EscreveExportacaoJson(const TPedidoConferenciaSefip &p, const TResultadoConferenciaSefip &r,
                           const std::vector<std::string> &caminhos) {
    using folha_gravada::Dinheiro;
    nlohmann::ordered_json arquivos = nlohmann::ordered_json::array();
    for (size_t i = 0; i < r.arquivos.size(); ++i) {
        const TArquivoSefipExportado &a = r.arquivos[i];
        arquivos.push_back({{"arquivo", a.arquivo},
                            {"chave", a.chave},
                            {"contador", a.contador},
                            {"codigo_recolhimento", a.codigo_recolhimento},
                            {"modalidade", Modalidade(a.modalidade)},
                            {"empresas", a.empresas},
                            {"trabalhadores", a.trabalhadores},
                            {"linhas", a.linhas.size()},
                            {"base_fgts", Dinheiro(a.base_fgts)},
                            {"fgts", Dinheiro(a.fgts)},
                            {"caminho", i < caminhos.size() ? caminhos[i] : ""}});
    }
    nlohmann::ordered_json naoGerados = nlohmann::ordered_json::array();
    for (const TLinhaTrabalhadorSefip &l : r.nao_gerados)
        naoGerados.push_back(
            {{"empresa", l.Empresa}, {"codcol", l.CodCol ? l.CodCol : l.CodAutonomo}, {"mensagem", r.mensagem}});
    ImprimeComPortaoEInconsistencias({{"sefip", "exportacao"},
                                      {"exportacao", r.exportacao},
                                      {"competencia", p.competencia},
                                      {"folha", NomeDaFolha(p)},
                                      {"arquivos", arquivos},
                                      {"nao_gerados", naoGerados}},
                                     r);
}

void EscreveExportacaoTexto(const TResultadoConferenciaSefip &r, const std::vector<std::string> &caminhos) {
    std::cout << "Exportação SEFIP " << r.exportacao << ": " << r.arquivos.size() << " arquivo(s)\n";
    for (size_t i = 0; i < r.arquivos.size(); ++i) {
        const TArquivoSefipExportado &a = r.arquivos[i];
        std::cout << "  arquivo " << a.arquivo << " (chave " << a.chave << "): recolhimento " << a.codigo_recolhimento
                  << ", modalidade '" << Modalidade(a.modalidade) << "', contador " << a.contador << ", "
                  << a.trabalhadores << " trabalhador(es), " << a.linhas.size() << " linhas, base do FGTS "
                  << a.base_fgts.ToString(2) << ", FGTS " << a.fgts.ToString(2)
                  << (i < caminhos.size() && !caminhos[i].empty() ? ", " + caminhos[i] : std::string()) << "\n";
    }
    if (!r.mensagem.empty())
        std::cout << "FGTS Digital: " << r.mensagem << "\n";
    if (!r.inconsistencias.empty()) {
        std::cout << "Inconsistências:\n";
        for (const auto &i : r.inconsistencias)
            std::cout << "  [" << i.first << "] " << i.second << "\n";
    }
}

int RunArquivos(const Args &a) {
    const int competencia = a.competencia.empty() ? 0 : CompetenciaDoTexto(a.competencia);
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    const auto lista = ArquivosSefipGravados(competencia);
    if (a.json) {
        nlohmann::ordered_json arquivos = nlohmann::ordered_json::array();
        for (const auto &g : lista)
            arquivos.push_back({{"exportacao", g.exportacao},
                                {"chave", g.chave},
                                {"competencia", g.competencia},
                                {"codigo_recolhimento", g.codigo_recolhimento},
                                {"linhas", g.linhas}});
        std::cout << nlohmann::ordered_json{{"arquivos", arquivos}}.dump() << "\n";
        return 0;
    }
    std::cout << (lista.empty() ? "Nenhum arquivo SEFIP gravado\n" : "Export. Chave Competência Recolh. Linhas\n");
    for (const auto &g : lista)
        std::cout << Coluna(std::to_string(g.exportacao), 8) << Coluna(std::to_string(g.chave), 6)
                  << Coluna(MesAnoTexto(g.competencia), 12) << Coluna(std::to_string(g.codigo_recolhimento), 8)
                  << g.linhas << "\n";
    return 0;
}

int RunReescreve(const Args &a) {
    const int exportacao = NumeroDoTexto(a.exportacao, "--exportacao", 1, 999999999);
    if (a.saida.empty())
        throw EDadosInvalidos("--exportacao N pede a pasta dos arquivos: informe --saida DIR");
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    const std::vector<int> chaves = ArquivosDaExportacaoSefip(exportacao);
    ConfirmaPasta(a.saida);
    for (size_t i = 0; i < chaves.size(); ++i) {
        const std::string caminho = EscreveSefipRE(a.saida, int(i) + 1, LinhasArquivoSefip(chaves[i]));
        if (!a.json)
            std::cout << caminho << "\n";
    }
    if (a.json)
        std::cout << nlohmann::ordered_json{{"exportacao", exportacao}, {"arquivos", chaves.size()}}.dump() << "\n";
    return 0;
}

int RunExportacao(const Args &a, const TPedidoConferenciaSefip &pedido) {
    const BancoAberto aberto(a.banco->Caminho());
    if (!a.saida.empty())
        ConfirmaPasta(a.saida);
    ProgressoTerminal progresso(!a.json && isatty(STDERR_FILENO));
    const TResultadoConferenciaSefip r = ExportaSefip(pedido, [&](const TfrStatusProcesso &s) { progresso(s); });
    std::vector<std::string> caminhos;
    for (const TArquivoSefipExportado &arq : r.arquivos)
        caminhos.push_back(a.saida.empty() || arq.chave == 0
                               ? std::string()
                               : EscreveSefipRE(a.saida, arq.arquivo, LinhasArquivoSefip(arq.chave)));
    if (a.json)
        EscreveExportacaoJson(pedido, r, caminhos);
    else
        EscreveExportacaoTexto(r, caminhos);
    return 0;
}

//! The SEFIP reports of a stored export: company and takers with the FGTS guide, workers, movements.
int RunRelatorio(const Args &a) {
    if (a.exportacao.empty())
        throw EDadosInvalidos("--relatorio pede a exportação: informe --exportacao N");
    const int exportacao = NumeroDoTexto(a.exportacao, "--exportacao", 1, 999999999);
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    const TRelatorioSefip r = RelatorioSefip(exportacao);
    const auto d = [](Currency c) { return c.ToDouble(); };
    if (a.json) {
        nlohmann::ordered_json empresas = nlohmann::ordered_json::array(), trab = nlohmann::ordered_json::array(),
                               movs = nlohmann::ordered_json::array();
        for (const auto &e : r.empresas) {
            nlohmann::ordered_json tomadores = nlohmann::ordered_json::array();
            for (const auto &t : e.tomadores)
                tomadores.push_back(
                    {{"inscricao", t.inscricao}, {"base8", d(t.base8)}, {"base2", d(t.base2)}, {"fgts", d(t.fgts)}});
            empresas.push_back(
                {{"empresa", e.empresa},
                 {"nome", e.nome},
                 {"competencia", e.referencia},
                 {"codigo_recolhimento", e.codigo_recolhimento},
                 {"fpas", e.fpas},
                 {"base8", d(e.base8)},
                 {"base2", d(e.base2)},
                 {"fgts", d(e.fgts)},
                 {"guia_fgts", e.tem_guia ? nlohmann::ordered_json{{"chave", e.guia.chave},
                                                                   {"base", d(e.guia.base)},
                                                                   {"valor", d(e.guia.valor)},
                                                                   {"trabalhadores", e.guia.trabalhadores}}
                                          : nlohmann::ordered_json()},
                 {"tomadores", tomadores}});
        }
        for (const auto &t : r.trabalhadores)
            trab.push_back({{"empresa", t.empresa},
                            {"codcol", t.codcol},
                            {"nome", t.nome},
                            {"categoria", t.categoria},
                            {"pis", t.pis},
                            {"ctps", t.ctps},
                            {"serie", t.serie},
                            {"uf", t.sigla_uf},
                            {"base_fgts", d(t.base_fgts)}});
        for (const auto &m : r.movimentos)
            movs.push_back({{"empresa", m.empresa}, {"codcol", m.codcol}, {"codigo", m.codigo}, {"data", m.data}});
        std::cout << nlohmann::ordered_json{{"exportacao", r.exportacao},
                                            {"empresas", empresas},
                                            {"trabalhadores", trab},
                                            {"movimentos", movs}}
                         .dump()
                  << "\n";
        return 0;
    }
    std::cout << "Relatórios da exportação SEFIP " << r.exportacao << "\n";
    for (const auto &e : r.empresas) {
        std::cout << "Empresa " << e.empresa << " - " << e.nome << ": recolhimento " << e.codigo_recolhimento
                  << ", FPAS " << e.fpas << ", base 8% " << e.base8.ToString(2) << ", base 2% " << e.base2.ToString(2)
                  << ", FGTS " << e.fgts.ToString(2) << "\n";
        if (e.tem_guia)
            std::cout << "  Guia do FGTS " << e.guia.chave << ": base " << e.guia.base.ToString(2) << ", valor "
                      << e.guia.valor.ToString(2) << ", " << e.guia.trabalhadores << " trabalhador(es)\n";
        else
            std::cout << "  Sem guia do FGTS registrada\n";
        for (const auto &t : e.tomadores)
            std::cout << "  Tomador " << t.inscricao << ": base 8% " << t.base8.ToString(2) << ", FGTS "
                      << t.fgts.ToString(2) << "\n";
    }
    std::cout << "Trabalhadores (" << r.trabalhadores.size() << "):\n";
    for (const auto &t : r.trabalhadores)
        std::cout << "  " << Coluna(std::to_string(t.codcol), 6) << Coluna(t.nome, 36) << " CTPS " << t.ctps << "/"
                  << t.serie << " " << t.sigla_uf << "\n";
    std::cout << "Movimentações (" << r.movimentos.size() << "):\n";
    for (const auto &m : r.movimentos)
        std::cout << "  " << Coluna(std::to_string(m.codcol), 6) << m.codigo << " " << m.data << "\n";
    return 0;
}

int RunSefip(const Args &a) {
    if (a.relatorio)
        return RunRelatorio(a);
    if (a.arquivos)
        return RunArquivos(a);
    if (!a.exportacao.empty())
        return RunReescreve(a);
    const TPedidoConferenciaSefip pedido = Valida(a);
    if (!a.conferencia)
        return RunExportacao(a, pedido);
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
    command.add_flag("--por-empresa", a->por_empresa, "um arquivo por empresa");
    command.add_flag("--responsavel-empresa", a->responsavel_empresa,
                     "a própria empresa responde pelo arquivo (sem ela, o escritório do contador)");
    command
        .add_option("--deposito", a->deposito, "o indicador de recolhimento do FGTS: 1 no prazo (sem ela), 2, 3, 5, 6")
        ->type_name("N");
    command
        .add_option("--indicador-inss", a->indicador_inss,
                    "o indicador de recolhimento da previdência: 1 no prazo (sem ela), 2 em atraso, 3 não gera GPS")
        ->type_name("N");
    command.add_option("--data-inss", a->data_inss, "a data de pagamento do INSS (sem ela, a do FGTS)")
        ->type_name("AAAA-MM-DD");
    command.add_option("--saida", a->saida, "a pasta onde gravar DIR/NNN/SEFIP.RE")->type_name("DIR");
    command.add_flag("--arquivos", a->arquivos, "lista os arquivos SEFIP gravados");
    command.add_flag("--relatorio", a->relatorio,
                     "com --exportacao: os relatórios da SEFIP (empresa e tomadores com a guia do FGTS, "
                     "trabalhadores, movimentações)");
    command.add_option("--exportacao", a->exportacao, "com --saida: grava de novo os arquivos de uma exportação")
        ->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunSefip(*a); };
}

RegisterCommand reg{
    "sefip",
    "--competencia AAAAMM [--conferencia] [--folha normal|13|complementar] [--pagamento AAAA-MM-DD "
    "--de AAAAMM --ate AAAAMM] [--empresa N[,M]] [--colaborador N[,M]] [--recolhimento 115] "
    "[--modalidade branco|1|9] [--contador N] [--data-fgts AAAA-MM-DD] [--por-empresa] "
    "[--responsavel-empresa] [--deposito N] [--indicador-inss N] [--data-inss AAAA-MM-DD] "
    "[--saida DIR] [--json] | --arquivos [--competencia AAAAMM] [--json] | --exportacao N --saida "
    "DIR | --relatorio --exportacao N [--json]   a SEFIP do mês: a conferência, ou o arquivo SEFIP.RE gravado",
    DefineSefip};

//! A line of the file under a ruler of its positions (tens above, units below).
void MostraLinha(const std::string &prTitulo, const std::string &prLinha) {
    std::string dezenas, unidades;
    for (size_t i = 1; i <= prLinha.size(); ++i) {
        dezenas += i % 10 == 0 ? char('0' + (i / 10) % 10) : ' ';
        unidades += char('0' + i % 10);
    }
    std::cout << "  " << prTitulo << ":\n";
    for (size_t de = 0; de < prLinha.size(); de += 120)
        std::cout << "    " << dezenas.substr(de, 120) << "\n    " << unidades.substr(de, 120) << "\n    "
                  << prLinha.substr(de, 120) << "\n";
}

//! The files of 12/2025 and of the 13th salary of 2025 written into the demo's folder, with the header,
//! the company, a worker (with his movement when one has) and the trailer of the month's file; then the
//! FGTS-Digital message of 01/2026.
void MostraArquivosDaDemo() {
    const std::string pasta = (fs::path(ConexaoAtual()->Database()).parent_path() / "sefip").string();
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.data_fgts = TDateTime::EncodeDate(2026, 1, 7);
    for (const bool decimo : {false, true}) {
        p.folha = decimo ? TPedidoConferenciaSefip::DecimoTerceiro : TPedidoConferenciaSefip::Normal;
        const TResultadoConferenciaSefip r = ExportaSefip(p);
        const std::string destino = pasta + (decimo ? "/13-2025" : "/12-2025");
        std::cout << "\nArquivo SEFIP " << (decimo ? "do 13º salário de 2025" : "de 12/2025") << " (exportação "
                  << r.exportacao << "):\n";
        for (const TArquivoSefipExportado &a : r.arquivos) {
            const std::vector<std::string> linhas = LinhasArquivoSefip(a.chave);
            std::cout << "  " << EscreveSefipRE(destino, a.arquivo, linhas) << ": " << linhas.size()
                      << " linhas de 360 "
                      << "caracteres, " << a.trabalhadores << " trabalhador(es), base do FGTS "
                      << a.base_fgts.ToString(2) << "\n";
            if (decimo || linhas.size() < 4)
                continue;
            MostraLinha("cabeçalho (00): competência na 292, código de recolhimento na 298", linhas.front());
            MostraLinha("empresa (10)", linhas[1]);
            // A worker followed by his movement (32) when the month has one, else the first worker.
            size_t t = 2;
            for (size_t i = 2; i + 1 < linhas.size(); ++i)
                if (linhas[i].compare(0, 2, "32") == 0) {
                    t = i;
                    while (t > 2 && linhas[t].compare(0, 2, "30") != 0)
                        --t;
                    break;
                }
            MostraLinha("trabalhador (30): PIS na 33, remuneração em centavos na 168", linhas[t]);
            if (t + 1 < linhas.size() && linhas[t + 1].compare(0, 2, "32") == 0)
                MostraLinha("movimentação (32): código na 124, data na 126", linhas[t + 1]);
            MostraLinha("encerramento (90)", linhas.back());
        }
    }
    p.competencia = 202601;
    p.folha = TPedidoConferenciaSefip::Normal;
    p.data_fgts = TDateTime::EncodeDate(2026, 2, 6);
    std::cout << "\nFGTS Digital em 01/2026: " << ConfereSefip(p).mensagem << "\n";
    std::cout << "  (folha sefip --competencia 202512 --saida DIR grava DIR/001/SEFIP.RE; folha sefip --arquivos "
                 "lista os gravados)\n";
}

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
    MostraArquivosDaDemo();
}

RegisterDemoSection section{99, "Conferência e arquivo da SEFIP de 12/2025 e do 13º salário de 2025", ShowSefip};

} // namespace cmd_sefip
} // namespace folha::app
