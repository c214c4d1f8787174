// `folha consulta-anual`: a formula of the payroll vocabulary evaluated for each employee and month of a
// year (the configurable annual consultation), on the demo database or --banco FILE: the twelve values
// of each employee and the year's total. The formula is checked (syntax, names, arguments) and every
// other argument too before the database is opened or created.
#include "Command.h"
#include "ConsultaAnualPlano.h"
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
    // Kept as text so that an omitted option can be told from a typed one, and so that Valida and
    // ValidaPlano can refuse a bad number with their own message.
    std::string ano, formula, empresa, colaborador;
    bool json = false;
    // The plan form.
    std::string plano, de, ate, folha, arquivo;
    bool por_empresa = false, define = false, sim = false;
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
    // The length is tested apart from the range: 02025 has a value within 1900 to 2999 but five
    // characters, and is refused here.
    if (a.ano.size() != 4)
        throw EDadosInvalidos("Ano inválido: \"" + a.ano + "\" (use AAAA, por exemplo 2025)");
    Pedido p;
    p.ano = NumeroOpcao(a.ano, "--ano", 1900, 2999);
    // Trim serves only to detect a blank formula; the text is stored as typed, surrounding spaces
    // included.
    if (Trim(a.formula).empty())
        throw EDadosInvalidos("Informe a fórmula da consulta: --formula \"TEXTO\" (por exemplo --formula salmes)");
    // Done before the formula is parsed, and also because the text is echoed later in the table
    // heading and in the JSON answer.
    if (!ValidUtf8(a.formula))
        throw EDadosInvalidos("A fórmula tem bytes que não são texto UTF-8; escreva-a de novo");
    // No result is taken from this call, so a formula it rejects has to leave Valida as an
    // exception, before the request is filled.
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
    // A month with no value and a month whose value is Null look the same in the table.
    if (!v || v->IsNull())
        return "-";
    // Integers have no case of their own and reach the default, so a count prints as 30 and not as
    // 30.00.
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

// Keeps the JSON type where there is one: numbers, true or false, and null for a missing month.
// Dates become text in the same form as the table.
Json ValorJson(const std::optional<Variant> &v) {
    if (!v || v->IsNull())
        return nullptr;
    switch (v->Type()) {
    case VarType::Integer:
        return v->AsInt64();
    case VarType::Money:
    case VarType::Real:
        // Not rounded to two decimals, unlike Texto, so the JSON may show more decimal places than
        // the table for the same month.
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
            // Both conversions run only to find out whether they throw, and their results are
            // dropped. Trying the two here means that neither output form can fail halfway through
            // printing.
            Texto(l.Meses[m]);
            ValorJson(l.Meses[m]);
        } catch (const std::exception &) {
            // The replacement is a string, which both converters pass through their default case,
            // so the later printing does not meet the bad amount again. The month index starts at
            // 0, hence the + 1: index 2 in 2025 is reported as 03/2025.
            l.Meses[m] = Variant(std::string("erro"));
            l.Erros.push_back("Colaborador " + S(l.CodCol) + ", " + StrZero(static_cast<int>(m) + 1, 2) + "/" + S(ano) +
                              ": o valor está fora da faixa que o relatório mostra");
        }
    }
}

//! The year's total, left out (with the line's error) when it is past the money range.
std::optional<Currency> TotalDoAno(TLinhaConsultaAnual &l) {
    try {
        // The sum can leave the money range even when each month fits. The empty result is then
        // printed as "-" in the table and null in JSON.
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
    // Month values are replaced before the total is taken. One total is pushed for each line, even
    // an empty one, because the output loops pair totais[i] with linhas[i].
    for (TLinhaConsultaAnual &l : linhas) {
        ConfereValores(l, p.ano);
        totais.push_back(TotalDoAno(l));
    }
    // Errors go to standard error, so standard output holds only the report and the JSON stays
    // parseable.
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
            // Both sides are wrapped in Json because the conditional operator needs a common type.
            j["Total"] = totais[i] ? Json(totais[i]->ToDouble()) : Json(nullptr);
            j["Erros"] = l.Erros;
            lista.push_back(j);
        }
        saida["Colaboradores"] = lista;
        // The arguments ask for compact output with accented letters left unescaped. The replace
        // handler substitutes invalid UTF-8 bytes, for instance in a name, where the default
        // handler would throw and lose the whole answer.
        std::cout << saida.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        static const char *const meses[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                            "jul", "ago", "set", "out", "nov", "dez"};
        std::cout << "Consulta anual " << p.ano << ": " << p.formula << "\n";
        // The widths 8, 12 and 28 must match those used for each row below, or the headings drift
        // away from their columns.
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
    // Even one bad month gives exit code 1, although the full report has been printed. An empty
    // list without errors still gives 0.
    return erros ? 1 : 0;
}

//! The plan form's arguments, checked (before the database is opened).
PedidoPlano ValidaPlano(const Args &a) {
    if (!a.formula.empty())
        throw EDadosInvalidos("Use --plano N ou --formula \"TEXTO\", não os dois");
    PedidoPlano p;
    p.plano = NumeroOpcao(a.plano, "--plano", 1, 999999);
    if (a.ano.empty())
        throw EDadosInvalidos("Informe o ano da consulta: --ano AAAA");
    p.ano = NumeroOpcao(a.ano, "--ano", 1900, 2999);
    // Each bound has its own default: for 2025 with only --de 202506, the range runs from 202506
    // to 202512.
    p.de = a.de.empty() ? p.ano * 100 + 1 : CompetenciaDoTexto(a.de);
    p.ate = a.ate.empty() ? p.ano * 100 + 12 : CompetenciaDoTexto(a.ate);
    // Plain integer comparison orders the months correctly because the year leads: 202412 is below
    // 202501.
    if (p.de > p.ate)
        throw EDadosInvalidos("--de " + a.de + " vem depois de --ate " + a.ate);
    // When --folha is absent, both fields keep the defaults of PedidoPlano; they are set together
    // so that the text and the type agree.
    if (!a.folha.empty()) {
        p.folha = a.folha;
        p.tipoFolha = TipoFolhaConsulta(a.folha);
    }
    if (!a.empresa.empty())
        p.empresa = NumeroOpcao(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaborador = NumeroOpcao(a.colaborador, "--colaborador", 1, 999999999);
    if (a.por_empresa && p.colaborador > 0)
        throw EDadosInvalidos("--por-empresa soma todos os colaboradores: não use --colaborador com ela");
    p.porEmpresa = a.por_empresa;
    p.json = a.json;
    a.banco->Valida();
    return p;
}

int RunConsulta(const Args &a) {
    // Tested first because --define also carries --plano: with the order reversed, a request to
    // load a plan would evaluate it instead.
    if (a.define) {
        if (a.plano.empty() || a.arquivo.empty())
            throw EDadosInvalidos("--define carrega um plano: informe --plano N e --arquivo PLANO.csv");
        PedidoDefinePlano d{NumeroOpcao(a.plano, "--plano", 1, 999999), a.arquivo, a.sim};
        a.banco->Valida();
        // Receives the path and not an open database, which is why this branch creates no
        // BancoAberto, unlike the two below.
        return DefinePlano(d, a.banco->Caminho());
    }
    if (!a.plano.empty()) {
        const PedidoPlano p = ValidaPlano(a);
        const BancoAberto aberto(a.banco->Caminho());
        return ExecutaPlano(p);
    }
    // Reached only without --plano. The request is fully checked before the next line opens the
    // database that Consulta needs.
    const Pedido pedido = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    return Consulta(pedido);
}

// Both forms share one Args, and no option is marked as required here, since what is mandatory
// depends on the form; RunConsulta and the two validators decide it. The lambda holds the shared
// pointer because the options write into these fields after this function returns.
CommandRun DefineConsulta(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--ano", a->ano, "o ano consultado, mês a mês")->type_name("AAAA");
    command.add_option("--formula", a->formula, "a fórmula avaliada em cada mês (nomes de folha formula --nomes)")
        ->type_name("TEXTO");
    command.add_option("--empresa", a->empresa, "só a empresa de código N")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só o colaborador de código N")->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    command.add_option("--plano", a->plano, "avalia e grava o plano de linhas N (fórmulas e palavras-chave)")
        ->type_name("N");
    command.add_option("--de", a->de, "com --plano: o primeiro mês (sem ela, janeiro)")->type_name("AAAAMM");
    command.add_option("--ate", a->ate, "com --plano: o último mês (sem ela, dezembro)")->type_name("AAAAMM");
    command.add_option("--folha", a->folha, "com --plano: a folha cujas verbas as linhas leem (sem ela, normal)")
        ->type_name("normal|ferias|adiantamento-13|13|complemento-13|adiantamento|complementar|avulsa");
    command.add_flag("--por-empresa", a->por_empresa, "com --plano: o total da empresa em vez de cada colaborador");
    command.add_flag("--define", a->define, "carrega as linhas do plano de --arquivo");
    command.add_option("--arquivo", a->arquivo, "com --define: o arquivo ordem;descrição;fórmula")
        ->type_name("PLANO.csv");
    command.add_flag("--sim", a->sim, "com --define: grava o plano (sem ela, só confere)");
    // Stored inside Args so that the database option lives as long as the fields bound above and
    // is still there when RunConsulta asks for its path.
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunConsulta(*a); };
}

RegisterCommand reg{"consulta-anual",
                    "--ano AAAA --formula \"TEXTO\" | --plano N [--de AAAAMM --ate AAAAMM] [--folha KIND] "
                    "[--por-empresa] [--empresa N] [--colaborador N] [--json] | --plano N --define --arquivo PLANO.csv "
                    "[--sim]   a fórmula ou o plano avaliado em cada mês do ano",
                    DefineConsulta};

} // namespace cmd_consulta_anual
} // namespace folha::app
