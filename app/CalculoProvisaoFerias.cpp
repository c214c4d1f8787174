/*
 * Calculates a company's monthly vacation provision through the shared payroll run, and shows a
 * stored month as JSON or as fixed-width text. Each format can come from a consultation already in
 * memory or from the database a page at a time, and both roads use the same builders, so an
 * employee looks the same either way. When paging, the employees' pieces are gathered in a body of
 * their own first, because the count and the company's totals that go around them are known only
 * after the last page. Nothing reaches the output before that, so the caller's check can still
 * stop it.
 */
#include "CalculoProvisaoFerias.h"

#include "Command.h"
#include "FolhaGravada.h"
#include "ProvisaoJson.h"

#include "foundation/uUtil_Folha.h"
#include "payroll/vacation/uProvisaoFeriasGravadas.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

namespace folha::app {

namespace calculo_provisao_ferias {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::SemMarca;

// Passed to MovimentoProvisaoJson for a period, an employee and the company alike, so that the
// three levels pick the same amount and stay comparable.
Currency Ferias(const ValoresProvisaoFerias &v) { return v.Ferias(); }

// The JSON type keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
void ValoresPFer(Json &j, const ValoresProvisaoFerias &v) {
    j["ferias"] = Dinheiro(v.ferias);
    j["um_terco"] = Dinheiro(v.um_terco);
    j["fgts"] = Dinheiro(v.fgts);
    j["inss"] = Dinheiro(v.inss);
    j["outros_encargos"] = Dinheiro(v.OutrosEncargos());
}

// A default Json is null, so a missing date comes out as null and not as an empty text.
Json DataPFer(TDateTime d) { return d.IsNull() ? Json() : Json(FormatDateTime("yyyy-mm-dd", d)); }

// Right-aligns the amount: a text of 7 characters in a width of 12 gets 5 spaces in front. The
// width is a minimum, so a longer amount is not cut to it but pushes the columns after it.
std::string ValorPFer(Currency c, int largura) {
    char t[40];
    std::snprintf(t, sizeof t, "%*s", largura, c.ToString(2).c_str());
    return t;
}

} // namespace calculo_provisao_ferias

using namespace calculo_provisao_ferias;

// The request is taken by value: the kind replaces whatever the caller had set, in this copy only.
ResultadoCalculo CalculaProvisaoFerias(PedidoCalculo pedido, const std::string &banco, ProgressoCalculo &progresso) {
    pedido.tipo = &TipoDeFolhaProvisaoFerias();
    return CalculaFolha(pedido, banco, progresso);
}

namespace {

//! One employee's object: his periods with their lines by kind and movements, his movement and postings.
Json JsonDoColaboradorFerias(const ColaboradorProvisaoFerias &c) {
    Json o{{"codcol", c.codcol}, {"nome", SemMarca(c.nome)}};
    // Starts as an explicit array so that an employee without periods gives [] where a default
    // Json would give null.
    Json periodos = Json::array();
    for (const PeriodoProvisaoFerias &p : c.periodos) {
        // Braces holding only pairs that begin with a text become an object; an element of another
        // shape would turn the whole into an array.
        Json po{{"aquisitivo_inicio", DataPFer(p.inicio)}, {"aquisitivo_fim", DataPFer(p.fim)}, {"avos", p.avos}};
        Json linhas = Json::array();
        for (const LinhaConsultaProvisaoFerias &l : p.linhas) {
            Json linha{{"tipo", NomeTipoProvisaoFerias(l.tipo)},
                       {"descricao", TPreencheCombos::GetDescTipoDadosProvisaoFer(l.tipo)}};
            ValoresPFer(linha, l.valores);
            linhas.push_back(linha);
        }
        po["linhas"] = linhas;
        MovimentoProvisaoJson(po, p, Ferias);
        periodos.push_back(po);
    }
    o["periodos"] = periodos;
    MovimentoProvisaoJson(o, c, Ferias);
    o["contabilizacao"] = Json{{"debito", Dinheiro(c.debito)}, {"credito", Dinheiro(c.credito)}};
    return o;
}

// Dumps without indentation or spaces, which the search for the employees' place in
// EscreveObjetoFerias depends on. Bytes that are not valid UTF-8 are replaced, where the default
// handling would throw.
std::string DumpFerias(const Json &j) {
    return folha_gravada::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

//! The whole object with the employees' objects (already dumped, joined by commas) from `colaboradores`.
void EscreveObjetoFerias(std::ostream &saida, const ConsultaProvisaoFerias &consulta, int calculados,
                         const std::vector<InconsistenciaHost> &lista, std::optional<int> recusados,
                         const std::function<void(std::ostream &)> &colaboradores) {
    Json j;
    j["provisao"] = "ferias";
    j["competencia"] = consulta.competencia;
    j["empresa"] = consulta.empresa;
    j["calculados"] = calculados;
    // An absent count leaves the key out, while a count of 0 is written.
    if (recusados)
        j["recusados"] = *recusados;
    Json inconsistencias = Json::array();
    for (const InconsistenciaHost &i : lista)
        inconsistencias.push_back(
            Json{{"colaborador", i.colaborador}, {"verba", i.verba}, {"mensagem", SemMarca(i.mensagem)}});
    j["inconsistencias"] = inconsistencias;
    j["colaboradores"] = Json::array();
    Json totais = Json::object();
    MovimentoProvisaoJson(totais, consulta, Ferias);
    j["totais"] = totais;
    j["contabilizacao"] = Json{{"debito", Dinheiro(consulta.debito)}, {"credito", Dinheiro(consulta.credito)}};
    // The employees go where the empty list stands (no text value holds this unescaped).
    const std::string texto = DumpFerias(j);
    // The cut falls just after the bracket: the first part ends in "colaboradores":[ and the rest
    // begins with ]. Employees A and B therefore give [A,B], and none gives [].
    const std::string marca = "\"colaboradores\":[";
    const size_t p = texto.find(marca) + marca.size();
    saida.write(texto.data(), std::streamsize(p));
    colaboradores(saida);
    saida << texto.substr(p) << "\n";
}

// The count is an argument because the paged road takes it from the body it gathered, not from the
// consultation's list.
std::string CabecalhoFeriasTexto(const ConsultaProvisaoFerias &consulta, size_t colaboradores) {
    std::string t = "Provisão de férias " + MesAnoTexto(consulta.competencia) + " da empresa " +
                    std::to_string(consulta.empresa) + ": " + std::to_string(colaboradores) + " colaborador(es)\n";
    // Each movement as the vacation pay with its third and all the charges.
    t += "  " + Coluna("colaborador / período aquisitivo", 42) +
         "avos  saldo anterior    provisão        pago      ajuste       saldo\n";
    return t;
}

std::string LinhasFeriasTexto(const ColaboradorProvisaoFerias &c) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "%6d ", c.codcol);
    std::string nome = c.nome;
    if (nome.size() > 34)
        nome = nome.substr(0, 34);
    // The name has a line to itself, with the amounts on the period lines below; without periods
    // this line is all the employee gets.
    std::string t =
        "  " + std::string(codigo) + nome + (c.periodos.empty() ? " (nada a provisionar no mês)" : "") + "\n";
    for (const PeriodoProvisaoFerias &p : c.periodos) {
        const std::string periodo = FormatDateTime("dd/mm/yyyy", p.inicio) + " a " +
                                    (p.fim.IsNull() ? std::string("?") : FormatDateTime("dd/mm/yyyy", p.fim));
        char avos[16];
        std::snprintf(avos, sizeof avos, "%4d", p.avos);
        // Keeps the heading's columns: 9 spaces and 35 for the period make 44, as do the heading's
        // 2 and 42. Then come 4 for the months, 16 for the previous balance and 12 for each other
        // amount.
        t += "         " + Coluna(periodo, 35) + avos + ValorPFer(p.saldo_anterior.Total(), 16) +
             ValorPFer(p.provisao.Total(), 12) + ValorPFer(p.pago.Total(), 12) + ValorPFer(p.ajuste.Total(), 12) +
             ValorPFer(p.saldo.Total(), 12) + "\n";
    }
    return t;
}

std::string RodapeFeriasTexto(const ConsultaProvisaoFerias &consulta) {
    std::string t = "  Movimento do mês          saldo anterior    provisão        pago      ajuste       saldo\n";
    // Applies one picker to the five movements. The first amount ends at 4 + 24 + 14 = 42, where
    // "saldo anterior" ends in the heading.
    const auto linha = [&](const char *nome, auto valor) {
        t += "    " + Coluna(nome, 24) + ValorPFer(valor(consulta.saldo_anterior), 14) +
             ValorPFer(valor(consulta.provisao), 12) + ValorPFer(valor(consulta.pago), 12) +
             ValorPFer(valor(consulta.ajuste), 12) + ValorPFer(valor(consulta.saldo), 12) + "\n";
    };
    linha("férias", [](const ValoresProvisaoFerias &v) { return v.ferias; });
    linha("1/3 férias", [](const ValoresProvisaoFerias &v) { return v.um_terco; });
    linha("FGTS", [](const ValoresProvisaoFerias &v) { return v.fgts; });
    linha("INSS", [](const ValoresProvisaoFerias &v) { return v.inss; });
    linha("outros encargos", [](const ValoresProvisaoFerias &v) { return v.OutrosEncargos(); });
    linha("total", [](const ValoresProvisaoFerias &v) { return v.Total(); });
    t += "  Contabilização: débito " + consulta.debito.ToString(2) + ", crédito " + consulta.credito.ToString(2) + "\n";
    return t;
}

} // namespace

void EscreveProvisaoFeriasJson(std::ostream &saida, const ConsultaProvisaoFerias &consulta, int calculados,
                               const std::vector<InconsistenciaHost> &lista, std::optional<int> recusados) {
    EscreveObjetoFerias(saida, consulta, calculados, lista, recusados, [&](std::ostream &s) {
        // The comma goes before each employee but the first, so an empty list writes nothing
        // between the brackets.
        for (size_t i = 0; i < consulta.colaboradores.size(); ++i)
            s << (i ? "," : "") << DumpFerias(JsonDoColaboradorFerias(consulta.colaboradores[i]));
    });
}

size_t EscreveProvisaoFeriasJsonLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                      std::optional<int> calculados, const std::vector<InconsistenciaHost> &lista,
                                      std::optional<int> recusados, const std::function<void(size_t)> &prConfere) {
    // Filled by the paged reading, so it may be used only once CorpoPorPaginas has returned.
    ConsultaProvisaoFerias totais;
    folha_gravada::CorpoLido corpo = folha_gravada::CorpoPorPaginas(",", "o JSON", [&](const auto &escreve) {
        return LeProvisaoFeriasPorPaginas(
            prEmp, prRef, prCols,
            [&](const ColaboradorProvisaoFerias &c) { escreve(DumpFerias(JsonDoColaboradorFerias(c))); }, totais);
    });
    const size_t n = corpo.colaboradores;
    if (prConfere)
        prConfere(n);
    // A count given by the caller wins, even 0; without one, the employees read are counted.
    EscreveObjetoFerias(saida, totais, calculados ? *calculados : int(n), lista, recusados, [&](std::ostream &s) {
        // Inserting an empty stream buffer sets the output's fail bit, and the rest of the object
        // would then be lost.
        if (n > 0)
            s << corpo.arquivo.rdbuf();
    });
    return n;
}

// Writes the heading and the footer even for an empty list, unlike the paged version, which then
// writes nothing.
std::string ProvisaoFeriasTexto(const ConsultaProvisaoFerias &consulta) {
    std::string t = CabecalhoFeriasTexto(consulta, consulta.colaboradores.size());
    for (const ColaboradorProvisaoFerias &c : consulta.colaboradores)
        t += LinhasFeriasTexto(c);
    return t + RodapeFeriasTexto(consulta);
}

size_t EscreveProvisaoFeriasTextoLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                       const std::function<void(size_t)> &prConfere) {
    ConsultaProvisaoFerias totais;
    // No separator is needed here, since each employee's text ends with its own line break.
    folha_gravada::CorpoLido corpo = folha_gravada::CorpoPorPaginas("", "o resumo", [&](const auto &escreve) {
        return LeProvisaoFeriasPorPaginas(
            prEmp, prRef, prCols, [&](const ColaboradorProvisaoFerias &c) { escreve(LinhasFeriasTexto(c)); }, totais);
    });
    const size_t n = corpo.colaboradores;
    // Called before the test for zero, so the caller's check also hears of an empty month and can
    // refuse it by throwing.
    if (prConfere)
        prConfere(n);
    if (n == 0)
        return 0;
    saida << CabecalhoFeriasTexto(totais, n) << corpo.arquivo.rdbuf() << RodapeFeriasTexto(totais);
    return n;
}

// The month appears twice: as text for the reader, and as the plain number in the command
// suggested.
std::string SemProvisaoFerias(int competencia, int empresa, bool alguns) {
    return "Não há provisão de férias gravada em " + MesAnoTexto(competencia) + " na empresa " +
           std::to_string(empresa) + (alguns ? " para o(s) colaborador(es) pedido(s)" : "") +
           " (calcule-a com folha provisao --competencia " + std::to_string(competencia) + " --tipo ferias)";
}

} // namespace folha::app
