#include "ConsultaAnualPlano.h"

#include "Command.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "engine/uIntCalc_AnualConf.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "reports/uApuracao_Consulta_Anual_Configuravel_MGR.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace folha::app {

namespace {

std::string S(int n) { return std::to_string(n); }

std::vector<LinhaPlano> LePlano(const std::string &arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in)
        throw EDadosInvalidos("Não consegui ler o arquivo do plano: " + arquivo);
    std::vector<LinhaPlano> linhas;
    std::string texto;
    int n = 0;
    while (std::getline(in, texto)) {
        ++n;
        if (!texto.empty() && texto.back() == '\r')
            texto.pop_back();
        if (n == 1 && texto.rfind("\xEF\xBB\xBF", 0) == 0)
            texto.erase(0, 3);
        if (Trim(texto).empty())
            continue;
        if (!ValidUtf8(texto))
            throw EDadosInvalidos("Linha " + S(n) + " do plano não é texto UTF-8");
        const size_t a = texto.find(';'), b = a == std::string::npos ? a : texto.find(';', a + 1);
        if (b == std::string::npos)
            throw EDadosInvalidos("Linha " + S(n) + " do plano: use ordem;descrição;fórmula");
        LinhaPlano l;
        const std::string ordem = Trim(texto.substr(0, a));
        if (n == 1 && UpperCase(ordem) == "ORDEM")
            continue; // a header line
        l.ordem = NumeroDoTexto(ordem, "a ordem da linha " + S(n) + " do plano", 1, 999999);
        l.descricao = Trim(texto.substr(a + 1, b - a - 1));
        l.formula = Trim(texto.substr(b + 1));
        if (l.descricao.size() > 100)
            throw EDadosInvalidos("Linha " + S(n) + " do plano: a descrição passa de 100 caracteres");
        if (l.formula.empty())
            throw EDadosInvalidos("Linha " + S(n) + " do plano: falta a fórmula ou a palavra-chave");
        if (PalavraChaveConsulta(l.formula).empty()) {
            try {
                TIntCalc_AnualConf::ConfereFormula(l.formula);
            } catch (const std::exception &e) {
                throw EDadosInvalidos("Linha " + S(n) + " do plano: " + e.what());
            }
        }
        for (const LinhaPlano &o : linhas)
            if (o.ordem == l.ordem)
                throw EDadosInvalidos("Linha " + S(n) + " do plano repete a ordem " + S(l.ordem));
        linhas.push_back(l);
    }
    if (linhas.empty())
        throw EDadosInvalidos("O arquivo do plano não tem linhas: " + arquivo);
    return linhas;
}

} // namespace

int TipoFolhaConsulta(const std::string &nome) {
    static const char *const nomes[] = {"normal",         "ferias",       "adiantamento-13", "13",
                                        "complemento-13", "adiantamento", "complementar",    "avulsa"};
    for (int i = 0; i < 8; ++i)
        if (nome == nomes[i])
            return i;
    throw EDadosInvalidos("folha " + nome +
                          " não tem consulta anual: use normal, ferias, adiantamento-13, 13, complemento-13, "
                          "adiantamento, complementar ou avulsa");
}

void GravaPlano(int prPlano, const std::vector<LinhaPlano> &prLinhas) {
    // The plan's earlier lines go with the plan (cascade); the new plan, its panel and lines in one script.
    TListaScript script;
    const std::string sis = S(kSistemaFolha), plano = S(prPlano);
    script.Add("delete from TPLANOCONSCONF where BDCODSIS = " + sis + " and BDCODPLACONSCONF = " + plano);
    script.Add("insert into TPLANOCONSCONF (BDCODSIS, BDCODPLACONSCONF, BDDESCPLACONSCONF) values (" + sis + ", " +
                   plano + ", ?)",
               {Variant("Plano " + plano)});
    script.Add("insert into TPLANOCONSCONF_Q (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDDESCQPLACONSCONF) "
               "values (" +
               sis + ", " + plano + ", 1, 'Quadro 1')");
    for (const LinhaPlano &l : prLinhas)
        script.Add("insert into TCONFCONSFORM (BDCODSIS, BDCODPLACONSCONF, BDCODQPLACONSCONF, BDORDEM, BDFORMULA, "
                   "BDDESCRICAO) values (" +
                       sis + ", " + plano + ", 1, " + S(l.ordem) + ", ?, ?)",
                   {Variant(l.formula), Variant(l.descricao)});
    const std::string erro = TDAOFactory::Executa_Script(std::move(script));
    if (!erro.empty())
        throw EDadosInvalidos("O plano não foi gravado: " + erro);
}

int DefinePlano(const PedidoDefinePlano &p, const std::string &caminhoBanco) {
    const std::vector<LinhaPlano> linhas = LePlano(p.arquivo);
    if (!p.sim) {
        std::cout << "Plano " << p.plano << ": " << linhas.size() << " linha(s) conferida(s)\n";
        for (const LinhaPlano &l : linhas)
            std::cout << "  " << l.ordem << ";" << l.descricao << ";" << l.formula << "\n";
        std::cout << "Nada foi gravado: repita com --sim para gravar o plano\n";
        return 0;
    }
    const BancoAberto aberto(caminhoBanco);
    GravaPlano(p.plano, linhas);
    std::cout << "Plano " << p.plano << " gravado com " << linhas.size() << " linha(s)\n";
    return 0;
}

int ExecutaPlano(const PedidoPlano &p) {
    ConfereEmpresaEColaborador(p.empresa, p.colaborador);
    std::unique_ptr<TQRHF_REL_CONS_ANUAL_CONFMGR> c(TQRHF_REL_CONS_ANUAL_CONFMGR::CreateMgr(nullptr));
    c->FPlanoConfiguracao = p.plano;
    c->SetCarregaFormulas();
    if (c->FQtdColunas == 0)
        throw EDadosInvalidos("O plano " + S(p.plano) +
                              " da consulta anual não existe ou não tem linhas (defina-o com --plano N --define "
                              "--arquivo PLANO.csv --sim)");
    c->ConfereFormulas();
    if (p.empresa > 0)
        c->FEmpresa = {p.empresa};
    c->FRefInicial = p.de;
    c->FRefFinal = p.ate;
    c->FTipoFolha = p.tipoFolha;
    c->FTotalizador = p.porEmpresa ? 0 : 1;
    c->FColaborador = p.colaborador;
    if (isatty(STDERR_FILENO) != 0)
        c->FMostraProgresso = [](const std::string &t) { std::cerr << "\r\033[Kconsulta-anual: " << t << std::flush; };
    c->Execute(nullptr);
    if (c->FMostraProgresso)
        std::cerr << "\r\033[K";

    // What was stored, read back.
    std::string where = " where BDCODPLACONSCONF = " + S(p.plano) + " and BDREF between " + S(p.de) + " and " +
                        S(p.ate) + " and BDTIPOFOLHA = " + S(p.tipoFolha) +
                        " and BDTOTALIZADOR = " + S(p.porEmpresa ? 0 : 1);
    if (p.empresa > 0)
        where += " and BDCODEMP = " + S(p.empresa);
    if (p.colaborador > 0)
        where += " and BDCODCOL = " + S(p.colaborador) + " and BDTIPOCOLAB = 0";
    TSQLMGR::Emprestimo q;
    // The employees' rows first, then the self-employed workers' (a kind of member of its own).
    q->CommandText("select BDCODEMP, BDTIPOCOLAB, BDCODCOL, BDORDEM, BDORDEMAUX, BDDESCRICAO, BDREF, BDVALOR from "
                   "QRHF_REL_CONS_ANUAL_CONF" +
                   where + " order by BDCODEMP, BDTIPOCOLAB, BDCODCOL, BDORDEM, BDORDEMAUX, BDREF");
    struct Linha {
        int emp, tipo, col, ordem, aux;
        std::string descricao;
        std::map<int, Currency> meses;
        Currency total;
    };
    std::vector<Linha> linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        const int emp = q->FN("BDCODEMP").AsInteger(), tipo = q->FN("BDTIPOCOLAB").AsInteger(),
                  col = q->FN("BDCODCOL").AsInteger(), ordem = q->FN("BDORDEM").AsInteger(),
                  aux = q->FN("BDORDEMAUX").AsInteger();
        if (linhas.empty() || std::tie(linhas.back().emp, linhas.back().tipo, linhas.back().col, linhas.back().ordem,
                                       linhas.back().aux) != std::tie(emp, tipo, col, ordem, aux))
            linhas.push_back({emp, tipo, col, ordem, aux, q->FN("BDDESCRICAO").AsString(), {}, Currency()});
        const Currency v = q->FN("BDVALOR").IsNull() ? Currency() : q->FN("BDVALOR").AsCurrency();
        linhas.back().meses[q->FN("BDREF").AsInteger()] += v;
        linhas.back().total += v;
    }
    for (const Linha &l : linhas) {
        if (p.json) {
            nlohmann::ordered_json meses = nlohmann::ordered_json::object();
            for (const auto &[ref, v] : l.meses)
                meses[S(ref)] = folha_gravada::Dinheiro(v);
            nlohmann::ordered_json j{
                {"empresa", l.emp},
                {"codcol", p.porEmpresa ? nlohmann::ordered_json() : nlohmann::ordered_json(l.col)},
                {"linha", l.ordem},
                {"subordem", l.aux},
                {"descricao", l.descricao},
                {"meses", meses},
                {"total", folha_gravada::Dinheiro(l.total)}};
            // A self-employed worker's line says so (his code may be an employee's).
            if (l.tipo == 1)
                j["autonomo"] = true;
            std::cout << folha_gravada::NumerosDeDinheiro(
                             j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                      << "\n";
        } else {
            std::string t = Coluna(S(l.emp), 5) +
                            Coluna((l.tipo == 1 ? "A" : "") + (p.porEmpresa ? std::string("-") : S(l.col)), 7) +
                            Coluna(S(l.ordem), 6) + Coluna(l.aux == 0 ? "" : S(l.aux), 8) + Coluna(l.descricao, 32);
            for (const auto &[ref, v] : l.meses)
                t += "  " + MesAnoTexto(ref) + " " + v.ToString(2);
            std::cout << t << "  total " << l.total.ToString(2) << "\n";
        }
    }
    if (!p.json)
        std::cout << "Consulta anual do plano " << p.plano << " gravada: " << linhas.size() << " linha(s), "
                  << MesAnoTexto(p.de) << " a " << MesAnoTexto(p.ate) << "\n";
    return 0;
}

} // namespace folha::app
