#include "FolhaGravada.h"

#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include <unistd.h>

namespace folha::app {

namespace folha_gravada {

std::string TextoDoNumero(int n) { return std::to_string(n); }

std::string Texto(Currency c, size_t largura) {
    const std::string t = Arredonda(c, 2).ToString(2);
    return std::string(t.size() < largura ? largura - t.size() : 0, ' ') + t;
}

//! A text cut into lines of at most `largura` characters (UTF-8), at the last blank that fits where
//! there is one, so that a long description keeps its own column.
std::vector<std::string> Linhas(const std::string &texto, size_t largura) {
    std::vector<std::string> linhas;
    std::string resto = texto;
    while (!resto.empty()) {
        size_t caracteres = 0, corte = 0, branco = std::string::npos;
        for (; corte < resto.size(); ++corte) {
            if ((static_cast<unsigned char>(resto[corte]) & 0xC0) == 0x80)
                continue;
            if (caracteres == largura)
                break;
            if (resto[corte] == ' ')
                branco = corte;
            ++caracteres;
        }
        if (corte < resto.size() && resto[corte] != ' ' && branco != std::string::npos && branco > 0)
            corte = branco;
        linhas.push_back(resto.substr(0, corte));
        resto.erase(0, corte);
        resto.erase(0, std::min(resto.find_first_not_of(' '), resto.size()));
    }
    if (linhas.empty())
        linhas.emplace_back();
    return linhas;
}

} // namespace folha_gravada

using namespace folha_gravada;

// Kept with the stored payslips' text, which every text report of the host (and the benchmarks that run
// them) links.
std::string Coluna(const std::string &texto, std::size_t largura) {
    std::size_t caracteres = 0;
    for (unsigned char ch : texto)
        if ((ch & 0xC0) != 0x80)
            ++caracteres;
    return caracteres >= largura ? texto : texto + std::string(largura - caracteres, ' ');
}

namespace folha_gravada {

using Json = nlohmann::ordered_json;

std::string Dump(const Json &j) { return NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)); }

//! A date as "AAAA-MM-DD"; null when there is none.
Json DataJson(TDateTime d) { return d.IsNull() ? Json() : Json(FormatDateTime("yyyy-mm-dd", d)); }

//! Whole days as a number (a day count never has a fraction on a receipt).
Json DiasJson(Currency d) { return d.Raw() % 10000 == 0 ? Json(d.Raw() / 10000) : Json(Dinheiro(d)); }

Json JsonDasFerias(const FeriasHolerite &f) {
    Json j;
    j["aquisitivo_inicio"] = DataJson(f.aquisitivo_inicio);
    j["aquisitivo_fim"] = DataJson(f.aquisitivo_fim);
    j["inicio"] = DataJson(f.inicio);
    j["fim"] = DataJson(f.fim);
    j["dias"] = f.dias;
    j["abono_dias"] = f.abono_dias;
    j["pagamento"] = DataJson(f.pagamento);
    Json meses = Json::array();
    for (const MesFerias &m : f.meses)
        meses.push_back(Json{{"competencia", m.competencia},
                             {"dias", DiasJson(m.dias)},
                             {"inss", Dinheiro(m.inss)},
                             {"irrf", Dinheiro(m.irrf)},
                             {"fgts", Dinheiro(m.fgts)}});
    j["meses"] = meses;
    // The 13th-salary advance paid with the vacation deposits its own FGTS, apart from the vacation's.
    if (!f.base_fgts_13.IsZero() || !f.fgts_13.IsZero()) {
        j["base_fgts_13"] = Dinheiro(f.base_fgts_13);
        j["fgts_13"] = Dinheiro(f.fgts_13);
    }
    return j;
}

Json JsonDosItens(const std::vector<ItemHolerite> &lista) {
    Json itens = Json::array();
    for (const ItemHolerite &i : lista)
        itens.push_back(Json{{"verba", i.verba},
                             {"descricao", SemMarca(i.descricao)},
                             {"natureza", i.natureza},
                             {"referencia", Dinheiro(i.referencia)},
                             {"valor", Dinheiro(i.valor)}});
    return itens;
}

//! The totals and bases of a payslip or of a taker's share, in the order the payslip shows them.
template <class H> void FigurasJson(Json &c, const H &h) {
    c["proventos"] = Dinheiro(h.proventos);
    c["descontos"] = Dinheiro(h.descontos);
    c["liquido"] = Dinheiro(h.liquido);
    c["base_inss"] = Dinheiro(h.base_inss);
    c["inss"] = Dinheiro(h.inss);
    c["base_irrf"] = Dinheiro(h.base_irrf);
    if constexpr (std::is_same_v<H, Holerite>)
        if (h.base_irrf_liquida)
            c["base_irrf_liquida"] = Dinheiro(*h.base_irrf_liquida);
    c["irrf"] = Dinheiro(h.irrf);
    c["base_fgts"] = Dinheiro(h.base_fgts);
    c["fgts"] = Dinheiro(h.fgts);
}

Json JsonDosTomadores(const std::vector<ParcelaTomadorHolerite> &parcelas) {
    Json tomadores = Json::array();
    for (const ParcelaTomadorHolerite &p : parcelas) {
        Json t;
        t["ordem"] = p.ordem;
        t["tomador"] = SemMarca(p.tomador);
        t["centro_custo"] = SemMarca(p.centro_custo);
        t["itens"] = JsonDosItens(p.itens);
        FigurasJson(t, p);
        tomadores.push_back(std::move(t));
    }
    return tomadores;
}

Json JsonDoHolerite(const Holerite &h) {
    Json c;
    c["codcol"] = h.codcol;
    // A name or description holding the money mark would be taken for money.
    c["nome"] = SemMarca(h.nome);
    c["tipo"] = SemMarca(h.tipo);
    c["dependentes_ir"] = h.dependentes_ir;
    c["itens"] = JsonDosItens(h.itens);
    FigurasJson(c, h);
    if (!h.tomadores.empty())
        c["tomadores"] = JsonDosTomadores(h.tomadores);
    if (h.avos)
        c["avos"] = *h.avos;
    if (h.ferias)
        c["ferias"] = JsonDasFerias(*h.ferias);
    if (h.adiantamento) {
        const AdiantamentoHolerite &a = *h.adiantamento;
        c["adiantamento"] = Json{{"data", DataJson(a.data)},
                                 {"forma", a.forma},
                                 {"percentual_ou_valor", Dinheiro(a.percentual_ou_valor)},
                                 {"fixo", a.fixo},
                                 {"base_irrf", Dinheiro(a.base_irrf)},
                                 {"irrf", Dinheiro(a.irrf)},
                                 {"deducao", a.deducao}};
    }
    if (h.complementar) {
        const auto figuras = [](const FigurasDoMes &f) {
            return Json{{"proventos", Dinheiro(f.proventos)},
                        {"descontos", Dinheiro(f.descontos)},
                        {"inss", Dinheiro(f.inss)},
                        {"irrf", Dinheiro(f.irrf)},
                        {"fgts", Dinheiro(f.fgts)}};
        };
        c["pagamento"] = DataJson(h.complementar->pagamento);
        c["anterior"] = figuras(h.complementar->anterior);
        c["recalculado"] = figuras(h.complementar->recalculado);
        Json parcelas = Json::array();
        for (const ParcelaComplementarHolerite &p : h.complementar->parcelas)
            parcelas.push_back(Json{{"parcela", p.parcela},
                                    {"acordo", p.acordo},
                                    {"pagamento", DataJson(p.pagamento)},
                                    {"proventos", Dinheiro(p.proventos)},
                                    {"descontos", Dinheiro(p.descontos)},
                                    {"liquido", Dinheiro(p.liquido)},
                                    {"inss", Dinheiro(p.inss)},
                                    {"irrf", Dinheiro(p.irrf)},
                                    {"fgts", Dinheiro(p.fgts)}});
        c["parcelas"] = parcelas;
    }
    if (h.avulsa)
        c["avulsa"] = Json{{"tipo", h.avulsa->tipo},
                           {"descricao", h.avulsa->descricao},
                           {"pagamento", DataJson(h.avulsa->pagamento)},
                           {"plr", h.avulsa->plr},
                           {"base_irrf", Dinheiro(h.avulsa->base_irrf)},
                           {"irrf", Dinheiro(h.avulsa->irrf)},
                           {"irrf_anterior_no_ano", Dinheiro(h.avulsa->irrf_anterior_no_ano)}};
    if (h.convocacao)
        c["convocacao"] = Json{{"codigo", h.convocacao->codigo},
                               {"inicio", DataJson(h.convocacao->inicio)},
                               {"fim", DataJson(h.convocacao->fim)},
                               {"pagamento", DataJson(h.convocacao->pagamento)},
                               {"horas", Dinheiro(h.convocacao->horas)}};
    return c;
}

//! A file of the temporary folder, already unlinked: it goes with the stream.
std::fstream ArquivoTemporario() {
    std::string nome = (std::filesystem::temp_directory_path() / "folha-json-XXXXXX").string();
    const int fd = mkstemp(nome.data());
    if (fd < 0)
        throw EDadosInvalidos("Não foi possível criar um arquivo temporário em " +
                              std::filesystem::temp_directory_path().string() + ".");
    std::fstream arquivo(nome, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    ::unlink(nome.c_str());
    ::close(fd);
    if (!arquivo)
        throw EDadosInvalidos("Não foi possível abrir o arquivo temporário " + nome + ".");
    return arquivo;
}

CorpoLido CorpoPorPaginas(const char *prSeparador, const std::string &prOque,
                          const std::function<size_t(const std::function<void(const std::string &)> &)> &le) {
    CorpoLido corpo{ArquivoTemporario(), 0};
    bool primeiro = true;
    corpo.colaboradores = le([&](const std::string &objeto) {
        corpo.arquivo << (primeiro ? "" : prSeparador) << objeto;
        primeiro = false;
    });
    corpo.arquivo.flush();
    if (!corpo.arquivo)
        throw EDadosInvalidos("Não foi possível escrever " + prOque + " no arquivo temporário (disco cheio?) em " +
                              std::filesystem::temp_directory_path().string() + ".");
    corpo.arquivo.seekg(0);
    return corpo;
}

//! The JSON object written to `saida` as the selection is read.
void EscreveJsonLendo(std::ostream &saida, const TTipoDeFolha &tipo, const SelecaoFolha &selecao, int calculados,
                      const std::vector<InconsistenciaHost> &lista, std::optional<int> sem_valores,
                      const std::vector<int> *mantidos) {
    // The object's head and tail are dumped whole; the employees between them one by one as read.
    Json j;
    j["folha"] = tipo.Nome();
    // A kind paid on a date of its own names it (null: the payslips of every date of the month).
    if (tipo.Nome() == "complementar" || tipo.Nome() == "complementar-intermitente")
        j["pagamento"] = DataJson(tipo.Pagamento());
    j["competencia"] = selecao.competencia;
    j["empresa"] = selecao.empresa;
    j["calculados"] = calculados;
    if (sem_valores)
        j["sem_valores"] = *sem_valores;
    if (mantidos)
        j["mantidos"] = *mantidos;
    Json inconsistencias = Json::array();
    for (const InconsistenciaHost &i : lista)
        inconsistencias.push_back(
            Json{{"colaborador", i.colaborador}, {"verba", i.verba}, {"mensagem", SemMarca(i.mensagem)}});
    j["inconsistencias"] = inconsistencias;
    std::string cabeca = Dump(j);
    cabeca.pop_back();
    saida << cabeca << ",\"colaboradores\":[";
    bool primeiro = true;
    const TotaisFolha t = tipo.LeHolerites(selecao, [&](const Holerite &h) {
        saida << (primeiro ? "" : ",") << Dump(JsonDoHolerite(h));
        primeiro = false;
    });
    Json fim;
    fim["totais"] = Json{{"proventos", Dinheiro(t.proventos)}, {"descontos", Dinheiro(t.descontos)},
                         {"liquido", Dinheiro(t.liquido)},     {"inss", Dinheiro(t.inss)},
                         {"irrf", Dinheiro(t.irrf)},           {"fgts", Dinheiro(t.fgts)}};
    fim["contabilizacao"] = Json{{"debito", Dinheiro(t.debito)}, {"credito", Dinheiro(t.credito)}};
    saida << "]," << Dump(fim).substr(1) << "\n";
}

} // namespace folha_gravada

void EscreveFolhaJson(std::ostream &saida, const TTipoDeFolha &tipo, const SelecaoFolha &selecao, int calculados,
                      const std::vector<InconsistenciaHost> &lista, std::optional<int> sem_valores,
                      const std::vector<int> *mantidos) {
    // The object goes to a temporary file as the month is read, and to the output once whole: a failure
    // half way leaves the output with the error alone, never a cut object, and the memory stays a page's.
    std::fstream arquivo = ArquivoTemporario();
    EscreveJsonLendo(arquivo, tipo, selecao, calculados, lista, sem_valores, mantidos);
    arquivo.flush();
    if (!arquivo)
        throw EDadosInvalidos("Não foi possível escrever o JSON no arquivo temporário (disco cheio?) em " +
                              std::filesystem::temp_directory_path().string() + ".");
    arquivo.seekg(0);
    saida << arquivo.rdbuf();
}

std::string HoleriteJsonTexto(const Holerite &h) { return folha_gravada::Dump(folha_gravada::JsonDoHolerite(h)); }

//! The item table and the totals and bases of a payslip or of a taker's share.
template <class H> std::string CorpoTexto(const std::vector<ItemHolerite> &itens, const H &h) {
    std::string t;
    t += "  " + Coluna("verba", 6) + Coluna("descrição", 34) + Coluna("natureza", 13) + Coluna("  referência", 14) +
         "       valor\n";
    for (const ItemHolerite &i : itens) {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "%5d ", i.verba);
        // A long description goes on under itself, one blank short of the nature column.
        const std::vector<std::string> descricao = Linhas(i.descricao, 33);
        t += "  " + std::string(codigo) + Coluna(descricao[0], 34) + Coluna(i.natureza, 13) + Texto(i.referencia, 14) +
             Texto(i.valor, 12) + "\n";
        for (size_t l = 1; l < descricao.size(); ++l)
            t += std::string(8, ' ') + descricao[l] + "\n";
    }
    t += "  Proventos " + Texto(h.proventos, 12) + "   Descontos " + Texto(h.descontos, 12) + "   Líquido " +
         Texto(h.liquido, 12) + "\n";
    t += "  Base INSS " + Texto(h.base_inss, 12) + "   INSS      " + Texto(h.inss, 12) + "\n";
    t += "  Base IRRF " + Texto(h.base_irrf, 12) + "   IRRF      " + Texto(h.irrf, 12) + "\n";
    t += "  Base FGTS " + Texto(h.base_fgts, 12) + "   FGTS      " + Texto(h.fgts, 12) + "\n";
    return t;
}

std::string HoleriteTexto(const Holerite &h, int competencia, bool prPorTomador) {
    char cabecalho[160];
    if (h.ferias)
        std::snprintf(cabecalho, sizeof cabecalho, "Recibo de férias  colaborador %d  ", h.codcol);
    else
        std::snprintf(cabecalho, sizeof cabecalho, "Holerite %02d/%04d  colaborador %d  ", competencia % 100,
                      competencia / 100, h.codcol);
    std::string t = cabecalho + h.nome + " (" + h.tipo + (h.folha.empty() ? "" : ", " + h.folha) + ", " +
                    TextoDoNumero(h.dependentes_ir) + " dependente(s) de IR" +
                    (h.avos ? ", " + TextoDoNumero(*h.avos) + "/12 avos" : "") + ")\n";
    if (h.ferias)
        t += FeriasTexto(*h.ferias);
    if (h.avulsa)
        t += "  folha avulsa " + TextoDoNumero(h.avulsa->tipo) + " (" + h.avulsa->descricao + "), paga em " +
             FormatDateTime("dd/mm/yyyy", h.avulsa->pagamento) +
             (h.avulsa->plr ? ", PLR tributada exclusivamente na fonte" : "") + ": base do IRRF " +
             h.avulsa->base_irrf.ToString(2) + ", IRRF " + h.avulsa->irrf.ToString(2) +
             (h.avulsa->plr ? ", IRRF já retido no ano " + h.avulsa->irrf_anterior_no_ano.ToString(2) : "") + "\n";
    if (h.convocacao) {
        const auto data = [](TDateTime d) { return d.IsNull() ? std::string("-") : FormatDateTime("dd/mm/yyyy", d); };
        t += "  convocação " + TextoDoNumero(h.convocacao->codigo) + ": serviço de " + data(h.convocacao->inicio) +
             " a " + data(h.convocacao->fim) + ", paga em " + data(h.convocacao->pagamento) + ", " +
             h.convocacao->horas.ToString(2) + " horas\n";
    }
    if (h.adiantamento) {
        const AdiantamentoHolerite &a = *h.adiantamento;
        t += "  Adiantamento salarial de " + FormatDateTime("dd/mm/yyyy", a.data) + ": " +
             (a.fixo               ? std::string("adiantamento fixo do colaborador")
              : a.forma == "valor" ? "valor de " + Texto(a.percentual_ou_valor, 0)
                                   : a.forma + " de " + a.percentual_ou_valor.ToString(2) + "%") +
             ", IRRF " + Texto(a.irrf, 0) + " sobre " + Texto(a.base_irrf, 0) + " (dedução " + a.deducao + ")\n";
    }
    if (h.complementar) {
        const auto figuras = [](const FigurasDoMes &f) {
            return "proventos " + Texto(f.proventos, 0) + ", descontos " + Texto(f.descontos, 0) + ", INSS " +
                   Texto(f.inss, 0) + ", IRRF " + Texto(f.irrf, 0) + ", FGTS " + Texto(f.fgts, 0);
        };
        t += "  Folha complementar paga em " + FormatDateTime("dd/mm/yyyy", h.complementar->pagamento) +
             ": os valores são as diferenças do mês\n";
        t += "  Pago antes no mês: " + figuras(h.complementar->anterior) + "\n";
        t += "  Mês recalculado:   " + figuras(h.complementar->recalculado) + "\n";
        for (const ParcelaComplementarHolerite &p : h.complementar->parcelas)
            t += "  Parcela " + TextoDoNumero(p.parcela) + " paga em " + FormatDateTime("dd/mm/yyyy", p.pagamento) +
                 ": proventos " + Texto(p.proventos, 0) + ", descontos " + Texto(p.descontos, 0) + ", líquido " +
                 Texto(p.liquido, 0) + "\n";
    }
    t += CorpoTexto(h.itens, h);
    if (!h.tomadores.empty() && !prPorTomador)
        t += "  Folha rateada entre " + TextoDoNumero(int(h.tomadores.size())) +
             " tomador(es) de serviço (veja holerite --por-tomador)\n";
    if (prPorTomador)
        for (const ParcelaTomadorHolerite &p : h.tomadores) {
            t += "  Tomador " + TextoDoNumero(p.ordem) + ": " + (p.tomador.empty() ? "-" : p.tomador) +
                 (p.centro_custo.empty() ? "" : "  (centro de custo " + p.centro_custo + ")") + "\n";
            t += CorpoTexto(p.itens, p);
        }
    return t;
}

std::string FeriasTexto(const FeriasHolerite &f) {
    auto data = [](TDateTime d) { return d.IsNull() ? std::string("-") : FormatDateTime("dd/mm/yyyy", d); };
    std::string t = "  Gozo de " + data(f.inicio) + " a " + data(f.fim) + " (" + TextoDoNumero(f.dias) + " dias";
    if (f.abono_dias > 0)
        t += ", " + TextoDoNumero(f.abono_dias) + " de abono pecuniário";
    t += ")   pagamento " + data(f.pagamento) + "\n";
    t += "  Período aquisitivo de " + data(f.aquisitivo_inicio) + " a " + data(f.aquisitivo_fim) + "\n";
    for (const MesFerias &m : f.meses) {
        t += "  Mês " + MesAnoTexto(m.competencia) + ": " + Arredonda(m.dias, 2).ToString(0) + " dia(s)   INSS " +
             Texto(m.inss, 10) + "   IRRF " + Texto(m.irrf, 10) + "   FGTS " + Texto(m.fgts, 10) + "\n";
    }
    if (!f.base_fgts_13.IsZero() || !f.fgts_13.IsZero())
        t += "  Adiantamento do 13º pago com as férias: base FGTS " + Texto(f.base_fgts_13, 0) + "   FGTS " +
             Texto(f.fgts_13, 0) + "\n";
    return t;
}

std::string ResumoTexto(const TotaisFolha &t) {
    std::string texto = "  " + TextoDoNumero(t.colaboradores) + " colaborador(es) com a folha gravada\n";
    texto += "  Proventos " + Texto(t.proventos, 14) + "   Descontos " + Texto(t.descontos, 14) + "   Líquido " +
             Texto(t.liquido, 14) + "\n";
    texto += "  INSS      " + Texto(t.inss, 14) + "   IRRF      " + Texto(t.irrf, 14) + "   FGTS    " +
             Texto(t.fgts, 14) + "\n";
    texto += "  Contabilização: débito " + Texto(t.debito, 14) + "   crédito " + Texto(t.credito, 14) + "\n";
    return texto;
}

} // namespace folha::app
