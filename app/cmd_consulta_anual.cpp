// `folha consulta-anual`: a formula of the payroll vocabulary evaluated for each employee and month of a
// year (the configurable annual consultation), on the demo database or --banco FILE: the twelve values
// of each employee and the year's total. The formula is checked (syntax, names, arguments) and every
// other argument too before the database is opened or created.
#include "Command.h"
#include "ValidaFolha.h"

#include "engine/uIntCalc_AnualConf.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <vector>

namespace folha::app {
namespace cmd_consulta_anual {

using Json = nlohmann::ordered_json;

//! The command line, as given.
struct Args {
    std::string ano, formula, empresa, colaborador;
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! The same, checked (0: no filter).
struct Pedido {
    int ano = 0, empresa = 0, colaborador = 0;
    std::string formula;
    bool json = false;
};

Pedido Valida(const Args &a) {
    if (a.ano.empty())
        throw EDadosInvalidos("Informe o ano da consulta: --ano AAAA");
    if (a.ano.size() != 4)
        throw EDadosInvalidos("Ano inválido: \"" + a.ano + "\" (use AAAA, por exemplo 2025)");
    Pedido p;
    p.ano = NumeroOpcao(a.ano, "--ano", 1900, 2999);
    if (Trim(a.formula).empty())
        throw EDadosInvalidos("Informe a fórmula da consulta: --formula \"TEXTO\" (por exemplo --formula salmes)");
    if (!ValidUtf8(a.formula))
        throw EDadosInvalidos("A fórmula tem bytes que não são texto UTF-8; escreva-a de novo");
    TIntCalc_AnualConf::ConfereFormula(a.formula);
    p.formula = a.formula;
    if (!a.empresa.empty())
        p.empresa = NumeroOpcao(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaborador = NumeroOpcao(a.colaborador, "--colaborador", 1, 999999999);
    p.json = a.json;
    a.banco->Valida();
    return p;
}

std::string S(int n) { return std::to_string(n); }

//! A month's value as the table shows it: amounts with two decimals, flags as "sim"/"não".
std::string Texto(const std::optional<Variant> &v) {
    if (!v || v->IsNull())
        return "-";
    switch (v->Type()) {
    case VarType::Money:
    case VarType::Real:
        return Arredonda(v->AsCurrency(), 2).ToString(2);
    case VarType::Boolean:
        return v->AsBoolean() ? "sim" : "não";
    case VarType::Date:
        return FormatDateTime("dd/mm/yyyy", v->AsDateTime());
    default:
        return v->AsString();
    }
}

Json ValorJson(const std::optional<Variant> &v) {
    if (!v || v->IsNull())
        return nullptr;
    switch (v->Type()) {
    case VarType::Integer:
        return v->AsInt64();
    case VarType::Money:
    case VarType::Real:
        return v->AsCurrency().ToDouble();
    case VarType::Boolean:
        return v->AsBoolean();
    case VarType::Date:
        return FormatDateTime("dd/mm/yyyy", v->AsDateTime());
    default:
        return v->AsString();
    }
}

//! Right-aligned in a column of 11.
std::string D(const std::string &t) { return std::string(t.size() < 11 ? 11 - t.size() : 0, ' ') + t; }

//! A month whose value the report cannot show (an amount past the money range) becomes that month's
//! error, shown as "erro", and the rest of the report goes on.
void ConfereValores(TLinhaConsultaAnual &l, int ano) {
    for (size_t m = 0; m < l.Meses.size(); ++m) {
        try {
            Texto(l.Meses[m]);
            ValorJson(l.Meses[m]);
        } catch (const std::exception &) {
            l.Meses[m] = Variant(std::string("erro"));
            l.Erros.push_back("Colaborador " + S(l.CodCol) + ", " + StrZero(static_cast<int>(m) + 1, 2) + "/" + S(ano) +
                              ": o valor está fora da faixa que o relatório mostra");
        }
    }
}

//! The year's total, left out (with the line's error) when it is past the money range.
std::optional<Currency> TotalDoAno(TLinhaConsultaAnual &l) {
    try {
        return l.Total();
    } catch (const std::exception &) {
        l.Erros.push_back("Colaborador " + S(l.CodCol) + ": o total do ano está fora da faixa que o relatório mostra");
        return std::nullopt;
    }
}

int Consulta(const Pedido &p) {
    ConfereEmpresaEColaborador(p.empresa, p.colaborador);
    TConsultaAnualConfiguravel consulta;
    std::vector<TLinhaConsultaAnual> linhas = consulta.Executa(p.ano, p.formula, p.empresa, p.colaborador);
    std::vector<std::optional<Currency>> totais;
    for (TLinhaConsultaAnual &l : linhas) {
        ConfereValores(l, p.ano);
        totais.push_back(TotalDoAno(l));
    }
    int erros = 0;
    for (const TLinhaConsultaAnual &l : linhas)
        for (const std::string &e : l.Erros) {
            std::cerr << "Erro: empresa " << l.CodEmp << ", " << e << "\n";
            ++erros;
        }
    if (p.json) {
        Json saida;
        saida["Ano"] = p.ano;
        saida["Formula"] = p.formula;
        Json lista = Json::array();
        for (size_t i = 0; i < linhas.size(); ++i) {
            const TLinhaConsultaAnual &l = linhas[i];
            Json j;
            j["Empresa"] = l.CodEmp;
            j["Colaborador"] = l.CodCol;
            j["Nome"] = l.Nome;
            Json meses = Json::array();
            for (const auto &v : l.Meses)
                meses.push_back(ValorJson(v));
            j["Meses"] = meses;
            j["Total"] = totais[i] ? Json(totais[i]->ToDouble()) : Json(nullptr);
            j["Erros"] = l.Erros;
            lista.push_back(j);
        }
        saida["Colaboradores"] = lista;
        std::cout << saida.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        static const char *const meses[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                            "jul", "ago", "set", "out", "nov", "dez"};
        std::cout << "Consulta anual " << p.ano << ": " << p.formula << "\n";
        std::string cabecalho = Coluna("empresa", 8) + Coluna("colaborador", 12) + Coluna("nome", 28);
        for (const char *m : meses)
            cabecalho += D(m);
        std::cout << cabecalho << D("total") << "\n";
        for (size_t i = 0; i < linhas.size(); ++i) {
            const TLinhaConsultaAnual &l = linhas[i];
            std::string linha = Coluna(S(l.CodEmp), 8) + Coluna(S(l.CodCol), 12) + Coluna(l.Nome, 28);
            for (const auto &v : l.Meses)
                linha += D(Texto(v));
            std::cout << linha << D(totais[i] ? Arredonda(*totais[i], 2).ToString(2) : "-") << "\n";
        }
        if (linhas.empty())
            std::cout << "(nenhum contrato ativo no ano)\n";
    }
    return erros ? 1 : 0;
}

int RunConsulta(const Args &a) {
    const Pedido pedido = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    return Consulta(pedido);
}

CommandRun DefineConsulta(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--ano", a->ano, "o ano consultado, mês a mês")->type_name("AAAA");
    command.add_option("--formula", a->formula, "a fórmula avaliada em cada mês (nomes de folha formula --nomes)")
        ->type_name("TEXTO");
    command.add_option("--empresa", a->empresa, "só a empresa de código N")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só o colaborador de código N")->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunConsulta(*a); };
}

RegisterCommand reg{"consulta-anual",
                    "--ano AAAA --formula \"TEXTO\" [--empresa N] [--colaborador N]   a fórmula avaliada em cada mês "
                    "do ano, por colaborador",
                    DefineConsulta};

} // namespace cmd_consulta_anual
} // namespace folha::app
