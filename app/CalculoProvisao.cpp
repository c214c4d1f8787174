#include "CalculoProvisao.h"

#include "CalculoProvisaoFerias.h"
#include "Command.h"
#include "ProvisaoJson.h"

#include "foundation/uUtil_Folha.h"
#include "payroll/thirteenth/uFolhas13Gravadas.h"
#include "payroll/vacation/uCalculo_Provisao13.h"
#include "payroll/vacation/uProvisao13Gravadas.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovconn/uConexao.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

namespace folha::app {

namespace calculo_provisao {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::SemMarca;

//! The amounts as the JSON names them: the 13th salary, FGTS, INSS and the other charges together.
void Valores(Json &j, const ValoresProvisao13 &v) {
    j["valor"] = Dinheiro(v.valor);
    j["fgts"] = Dinheiro(v.fgts);
    j["inss"] = Dinheiro(v.inss);
    j["outros_encargos"] = Dinheiro(v.OutrosEncargos());
}

//! The five movements of an employee or of the company (the 13th salary itself as plain numbers).
template <class M> void Movimento(Json &j, const M &m) {
    MovimentoProvisaoJson(j, m, [](const ValoresProvisao13 &v) { return v.valor; });
}

Currency Total(const ValoresProvisao13 &v) { return v.valor + v.fgts + v.inss + v.OutrosEncargos(); }

std::string Valor(Currency c, int largura) {
    char t[40];
    std::snprintf(t, sizeof t, "%*s", largura, c.ToString(2).c_str());
    return t;
}

} // namespace calculo_provisao

using namespace calculo_provisao;

//! Whether the provision's running totals can move in the run: only a 13th salary (or its complement)
//! of the year stored up to the month adds to them; without one they stay at zero for everybody.
bool AcumuladosMovem(int prEmp, int prRef) { return Ha13GravadoNoAnoAte(prEmp, prRef); }

//! Contracts per block of the running totals when they move: the cents of a company's charges may fall
//! behind the charge on its whole base by one per block, and a run uses at most one worker per block.
constexpr int BlocoAcumulados = 500;

ResultadoCalculo CalculaProvisao13(PedidoCalculo pedido, const std::string &banco, ProgressoCalculo &progresso) {
    pedido.tipo = &TipoDeFolhaProvisao13();
    if (pedido.competenciaGravada) {
        const int mes = pedido.competenciaGravada;
        pedido.prepara = [mes](TCalculo &c) { dynamic_cast<TCalculo_Provisao13 &>(c).SetAnoMesAtual(mes); };
    }
    // The nine running totals of the one-cent rule go from page to page of a worker.
    pedido.leAcumulados = [](TCalculo &c) {
        std::vector<Currency> v(9);
        dynamic_cast<TCalculo_Provisao13 &>(c).GetDadosBases(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        return v;
    };
    pedido.defineAcumulados = [](TCalculo &c, const std::vector<Currency> &prValores) {
        std::vector<Currency> v = prValores;
        v.resize(9);
        dynamic_cast<TCalculo_Provisao13 &>(c).SetDadosBases(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    };
    if (pedido.blocoAcumulados == 0 && AcumuladosMovem(pedido.empresa, pedido.competencia))
        pedido.blocoAcumulados = BlocoAcumulados;
    return CalculaFolha(pedido, banco, progresso);
}

ResultadoCalculo CalculaProvisao(TipoProvisao tipo, PedidoCalculo pedido, const std::string &banco,
                                 ProgressoCalculo &progresso) {
    return tipo == TipoProvisao::Ferias ? CalculaProvisaoFerias(std::move(pedido), banco, progresso)
                                        : CalculaProvisao13(std::move(pedido), banco, progresso);
}

namespace calculo_provisao {

//! One employee's object: his lines by kind and his movement.
Json JsonDoColaborador(const ColaboradorProvisao13 &c) {
    Json o{{"codcol", c.codcol}, {"nome", SemMarca(c.nome)}, {"avos", c.avos}};
    Json linhas = Json::array();
    for (const LinhaConsultaProvisao13 &l : c.linhas) {
        Json linha{{"tipo", NomeTipoProvisao13(l.tipo)},
                   {"descricao", TPreencheCombos::GetDescTipoDadosProvisao13(l.tipo)}};
        Valores(linha, l.valores);
        linhas.push_back(linha);
    }
    o["linhas"] = linhas;
    Movimento(o, c);
    return o;
}

std::string Dump(const Json &j) {
    return folha_gravada::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

//! The whole object with the employees' objects `colaboradores` (already dumped, joined by commas).
void EscreveObjeto(std::ostream &saida, const ConsultaProvisao13 &consulta, int calculados,
                   const std::vector<InconsistenciaHost> &lista, std::optional<int> recusados,
                   const std::function<void(std::ostream &)> &colaboradores) {
    Json j;
    j["provisao"] = "13";
    j["competencia"] = consulta.competencia;
    j["empresa"] = consulta.empresa;
    j["calculados"] = calculados;
    if (recusados)
        j["recusados"] = *recusados;
    Json inconsistencias = Json::array();
    for (const InconsistenciaHost &i : lista)
        inconsistencias.push_back(
            Json{{"colaborador", i.colaborador}, {"verba", i.verba}, {"mensagem", SemMarca(i.mensagem)}});
    j["inconsistencias"] = inconsistencias;
    j["colaboradores"] = Json::array();
    Json totais = Json::object();
    Movimento(totais, consulta);
    j["totais"] = totais;
    j["contabilizacao"] = Json{{"debito", Dinheiro(consulta.debito)}, {"credito", Dinheiro(consulta.credito)}};
    // The employees go where the empty list stands (no text value holds this unescaped).
    const std::string texto = Dump(j);
    const std::string marca = "\"colaboradores\":[";
    const size_t p = texto.find(marca) + marca.size();
    saida.write(texto.data(), std::streamsize(p));
    colaboradores(saida);
    saida << texto.substr(p) << "\n";
}

} // namespace calculo_provisao

void EscreveProvisaoJson(std::ostream &saida, const ConsultaProvisao13 &consulta, int calculados,
                         const std::vector<InconsistenciaHost> &lista, std::optional<int> recusados) {
    EscreveObjeto(saida, consulta, calculados, lista, recusados, [&](std::ostream &s) {
        for (size_t i = 0; i < consulta.colaboradores.size(); ++i)
            s << (i ? "," : "") << Dump(JsonDoColaborador(consulta.colaboradores[i]));
    });
}

size_t EscreveProvisaoJsonLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                std::optional<int> calculados, const std::vector<InconsistenciaHost> &lista,
                                std::optional<int> recusados, const std::function<void(size_t)> &prConfere) {
    ConsultaProvisao13 totais;
    folha_gravada::CorpoLido corpo = folha_gravada::CorpoPorPaginas(",", "o JSON", [&](const auto &escreve) {
        return LeProvisao13PorPaginas(
            prEmp, prRef, prCols, [&](const ColaboradorProvisao13 &c) { escreve(Dump(JsonDoColaborador(c))); }, totais);
    });
    const size_t n = corpo.colaboradores;
    if (prConfere)
        prConfere(n);
    EscreveObjeto(saida, totais, calculados ? *calculados : int(n), lista, recusados, [&](std::ostream &s) {
        if (n > 0)
            s << corpo.arquivo.rdbuf();
    });
    return n;
}

namespace calculo_provisao {

//! The header of the text: the month, the company, how many employees, the columns.
std::string CabecalhoTexto(const ConsultaProvisao13 &consulta, size_t colaboradores) {
    std::string t = "Provisão de 13º salário " + MesAnoTexto(consulta.competencia) + " da empresa " +
                    std::to_string(consulta.empresa) + ": " + std::to_string(colaboradores) + " colaborador(es)\n";
    // Each movement as the 13th salary with all its charges.
    t += "  " + Coluna("colaborador", 42) + "avos  saldo anterior    provisão        pago      ajuste       saldo\n";
    return t;
}

std::string LinhaTexto(const ColaboradorProvisao13 &c) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "%6d ", c.codcol);
    std::string nome = c.nome;
    if (nome.size() > 34)
        nome = nome.substr(0, 34);
    std::string t = "  " + std::string(codigo) + Coluna(nome, 35);
    char avos[16];
    std::snprintf(avos, sizeof avos, "%4d", c.avos);
    t += std::string(avos) + Valor(Total(c.saldo_anterior), 16) + Valor(Total(c.provisao), 12) +
         Valor(Total(c.pago), 12) + Valor(Total(c.ajuste), 12) + Valor(Total(c.saldo), 12) + "\n";
    return t;
}

//! The company's movement by amount and the postings.
std::string RodapeTexto(const ConsultaProvisao13 &consulta) {
    std::string t = "  Movimento do mês          saldo anterior    provisão        pago      ajuste       saldo\n";
    const auto linha = [&](const char *nome, auto valor) {
        t += "    " + Coluna(nome, 24) + Valor(valor(consulta.saldo_anterior), 14) +
             Valor(valor(consulta.provisao), 12) + Valor(valor(consulta.pago), 12) + Valor(valor(consulta.ajuste), 12) +
             Valor(valor(consulta.saldo), 12) + "\n";
    };
    linha("13º salário", [](const ValoresProvisao13 &v) { return v.valor; });
    linha("FGTS", [](const ValoresProvisao13 &v) { return v.fgts; });
    linha("INSS", [](const ValoresProvisao13 &v) { return v.inss; });
    linha("outros encargos", [](const ValoresProvisao13 &v) { return v.OutrosEncargos(); });
    linha("total", [](const ValoresProvisao13 &v) { return Total(v); });
    t += "  Contabilização: débito " + consulta.debito.ToString(2) + ", crédito " + consulta.credito.ToString(2) + "\n";
    return t;
}

} // namespace calculo_provisao

std::string ProvisaoTexto(const ConsultaProvisao13 &consulta) {
    std::string t = CabecalhoTexto(consulta, consulta.colaboradores.size());
    for (const ColaboradorProvisao13 &c : consulta.colaboradores)
        t += LinhaTexto(c);
    return t + RodapeTexto(consulta);
}

size_t EscreveProvisaoTextoLendo(std::ostream &saida, int prEmp, int prRef, const std::vector<int> &prCols,
                                 const std::function<void(size_t)> &prConfere) {
    ConsultaProvisao13 totais;
    folha_gravada::CorpoLido corpo = folha_gravada::CorpoPorPaginas("", "o resumo", [&](const auto &escreve) {
        return LeProvisao13PorPaginas(
            prEmp, prRef, prCols, [&](const ColaboradorProvisao13 &c) { escreve(LinhaTexto(c)); }, totais);
    });
    const size_t n = corpo.colaboradores;
    if (prConfere)
        prConfere(n);
    if (n == 0)
        return 0;
    saida << CabecalhoTexto(totais, n) << corpo.arquivo.rdbuf() << RodapeTexto(totais);
    return n;
}

std::string SemProvisao13(int competencia, int empresa, bool alguns) {
    return "Não há provisão de 13º salário gravada em " + MesAnoTexto(competencia) + " na empresa " +
           std::to_string(empresa) + (alguns ? " para o(s) colaborador(es) pedido(s)" : "") +
           " (calcule-a com folha provisao --competencia " + std::to_string(competencia) + " --tipo 13)";
}

} // namespace folha::app
