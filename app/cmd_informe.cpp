// `folha informe`: the data of the annual income statement (main statement and box 7) of a calendar
// year, read from the employees' IRRF records of the demo database or --banco FILE.
// Every argument is checked before the database is opened or created.
#include "Command.h"
#include "ValidaFolha.h"

#include "foundation/uCadastros.h"
#include "foundation/uFichaIRRFAno.h"
#include "foundation/uFichaIRRFMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovconn/BancoDeDados.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace folha::app {
namespace cmd_informe {

using Json = nlohmann::ordered_json;

//! The command line, as given.
struct Args {
    // Kept as text so that an option left out (empty) differs from one given with a bad value;
    // Valida turns the text into numbers.
    std::string ano, empresa, colaborador;
    bool json = false;
    // Built in DefineInforme, because it needs the CLI command, and owned here so that it lives as
    // long as the arguments it is parsed with.
    std::unique_ptr<OpcaoBanco> banco;
};

//! The same, checked (0: no filter).
struct Pedido {
    // Zero can stand for "no filter" because Valida accepts company and employee codes from 1 up
    // only.
    int ano = 0, empresa = 0, colaborador = 0;
    bool json = false;
};

// Turns the typed text into a Pedido, throwing EDadosInvalidos at the first bad argument. It works
// on the arguments alone and ends with the database option's own check, so RunInforme must call it
// before opening anything.
Pedido Valida(const Args &a) {
    if (a.ano.empty())
        throw EDadosInvalidos("Informe o ano-calendário: --ano AAAA");
    Pedido p;
    // The length is tested apart from the value: "02025" has five characters and is refused here
    // although its number is within the range below, while "0999" passes here and is left to the
    // 1900 to 2999 range.
    if (a.ano.size() != 4)
        throw EDadosInvalidos("Ano inválido: \"" + a.ano + "\" (use AAAA, por exemplo 2025)");
    p.ano = NumeroOpcao(a.ano, "--ano", 1900, 2999);
    if (!a.empresa.empty())
        p.empresa = NumeroOpcao(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaborador = NumeroOpcao(a.colaborador, "--colaborador", 1, 999999999);
    p.json = a.json;
    a.banco->Valida();
    return p;
}

std::string S(int n) { return std::to_string(n); }

// The one place where the request becomes a record filter, so the test for income in the year and
// the search for empty amounts look at the same year, company and employee.
TFiltroAnoIRRF Filtro(const Pedido &p) { return {p.ano, p.empresa, p.colaborador}; }

//! Refuses a company or employee that does not exist and a year without records.
void ConfereFiltros(const Pedido &p) {
    // The codes are checked before the year, so that an unknown company or employee is reported as
    // such and not as a year without records.
    ConfereEmpresaEColaborador(p.empresa, p.colaborador);
    if (HaRendimentosNoAno(Filtro(p)))
        return;
    // Joins the years for the message, with a comma before each one but the first: 2023 and 2024
    // give "2023, 2024". The call gets no filter, so the list is not narrowed to the company or
    // employee asked for.
    std::string anos;
    for (int ano : AnosDasFichasIRRF())
        anos += (anos.empty() ? "" : ", ") + S(ano);
    // The employee is named only when one was asked for, and an empty list of years gives its own
    // wording instead of an empty pair of brackets.
    throw EDadosInvalidos("Não há fichas de IRRF pagas no ano " + S(p.ano) +
                          (p.colaborador ? " para o colaborador " + S(p.colaborador) : std::string()) +
                          (anos.empty() ? " (as fichas estão vazias)" : " (anos nas fichas: " + anos + ")"));
}

//! The amounts that the statement reads from the record.
const char *const ColunasValor[] = {"BDBASEIRFIR",     "BDVALINSSFIR",    "BDVALDEPFIR",   "BDVALIRFIR",
                                    "BDPENALIMFIR",    "BDDESPJUDFIR",    "BDPREVPRIVFIR", "BDDESPMEDFIR",
                                    "BDVALINDFIR",     "BDAJUDACUSTOFIR", "BDVALABOFIR",   "BDDISTRLUCROFIR",
                                    "BDRENDISENTOSFIR"};

//! One warning per record row with an empty amount: it counts as zero.
std::vector<std::string> AvisosDeNulos(const Pedido &p) {
    std::vector<std::string> avisos;
    // The column array is copied into a vector for the query. Each row that comes back carries its
    // own list of empty columns, so a row with two empty amounts still gives a single warning that
    // names both.
    for (const auto &f :
         FichasIRRFSemValor(Filtro(p), std::vector<std::string>(std::begin(ColunasValor), std::end(ColunasValor)))) {
        std::string colunas;
        for (const auto &c : f.colunas)
            colunas += (colunas.empty() ? "" : ", ") + c;
        avisos.push_back("Aviso: ficha de IRRF " + S(f.codigo) + " da empresa " + S(f.empresa) + ", colaborador " +
                         S(f.colaborador) + ", referência " + f.referencia + ", tipo de cálculo " + f.tipoCalculo +
                         ", sem valor em " + colunas + ": contado como zero");
    }
    return avisos;
}

//! One statement line: its box, its title and the column of the statement row it shows.
struct Linha {
    // The title is for the printed report and the key for the JSON object. All three are plain
    // pointers, which is enough because the table below fills them with string literals.
    const char *quadro, *titulo, *chave;
    // Informe adds these up from the current row, so each name must be a column of the main
    // statement's query. The alimony line, for example, is BDPENALIMFIR plus BDDESPJUDFIR.
    std::vector<const char *> colunas; //!< summed
};

// The table drives both outputs: its order is the order of the printed lines and of the JSON keys.
// Lines of the same box must stay together, because the report prints a heading whenever the box
// changes; an order of 3, 4, 3 would print the heading of box 3 twice. It is built on the first
// call and the reference stays valid afterwards.
const std::vector<Linha> &Linhas() {
    static const std::vector<Linha> linhas{
        {"3", "Total dos rendimentos (inclusive férias)", "RendimentosTributaveis", {"BDBASEIRFIR"}},
        {"3", "Contribuição previdenciária oficial", "PrevidenciaOficial", {"BDVALINSSFIR"}},
        {"3", "Contribuição à previdência complementar", "PrevidenciaComplementar", {"BDPREVPRIVFIR"}},
        {"3", "Pensão alimentícia", "PensaoAlimenticia", {"BDPENALIMFIR", "BDDESPJUDFIR"}},
        {"3", "Imposto sobre a renda retido na fonte", "ImpostoRetido", {"BDVALIRFIR"}},
        {"4", "Indenizações por rescisão de contrato de trabalho", "Indenizacoes", {"BDVALINDFIR"}},
        {"4", "Outros rendimentos isentos", "OutrosIsentos", {"BDVALOUTANO", "BDABONOPEC", "BDAJUDACUSTOFIR"}},
        {"5", "Décimo terceiro salário (líquido)", "DecimoTerceiro", {"BDLIQUIDO13"}},
        {"5", "Imposto sobre a renda retido sobre o 13º salário", "ImpostoDecimoTerceiro", {"BDVALIR13"}},
        {"5", "Participação nos lucros (líquida)", "ParticipacaoLucros", {"BDLIQUIDOPLR"}},
        {"5",
         "Imposto sobre a renda retido sobre a participação nos lucros",
         "ImpostoParticipacaoLucros",
         {"BDVALIRPLR"}},
    };
    return linhas;
}

// Any box other than 3 and 4 falls through to the title of box 5, so a line with a new box number
// in Linhas needs its own branch here.
const char *TituloQuadro(const std::string &quadro) {
    if (quadro == "3")
        return "3. Rendimentos tributáveis, deduções e imposto sobre a renda retido na fonte";
    if (quadro == "4")
        return "4. Rendimentos isentos e não tributáveis";
    return "5. Rendimentos sujeitos à tributação exclusiva (rendimento líquido)";
}

// Rounds to cents before making the text, with the same call as J, so the printed report and the
// JSON show the same cents.
std::string M(Currency c) { return Arredonda(c, 2).ToString(2); }
//! Money right-aligned in a column of 12.
std::string MD(Currency c) {
    // A text of 7 characters gets 5 spaces in front. One of 12 or more gets none and pushes the
    // column out; the test also keeps the unsigned subtraction from wrapping round to a huge
    // count.
    const std::string t = M(c);
    return std::string(t.size() < 12 ? 12 - t.size() : 0, ' ') + t;
}
// The rounding is done on the Currency, before the raw count is divided by the scale, so the
// conversion to a binary double comes last and does not affect which cent is chosen.
double J(Currency c) { return static_cast<double>(Arredonda(c, 2).Raw()) / static_cast<double>(Currency::Scale); }

//! Box 7 of an employee: (information, value).
using Quadro7 = std::map<std::pair<int, int>, std::vector<std::pair<std::string, Currency>>>;

// Reads the box 7 rows of the year into a map keyed by company and employee, so that Informe can
// look them up while it walks the main statement. An employee without rows has no key at all.
Quadro7 LeQuadro7(TFichaIRRFMGR &mgr, const std::string &emp, const std::string &col, int ano) {
    mgr.Select_DeclaracaoRendimentos7(true, emp, col, ano, false, false);
    Quadro7 q;
    for (mgr.First(); !mgr.Eof(); mgr.Next()) {
        std::string info = mgr.FieldByName("BDINFORMACAO").AsString();
        // The title is added only when the row has one: the information alone, or "information -
        // title".
        if (!mgr.FieldByName("BDTITCOL").IsNull())
            info += " - " + mgr.FieldByName("BDTITCOL").AsString();
        // The first row of an employee creates the list and later rows are appended, so the
        // entries keep the order of the query.
        q[{mgr.FieldByName("BDCODEMP").AsInteger(), mgr.FieldByName("BDCODCOL").AsInteger()}].push_back(
            {info, mgr.FieldByName("BDVALOR").AsCurrency()});
    }
    return q;
}

// Prints the statement as text or as one JSON document. The filters come first, because they may
// refuse the request before anything is written; then the warnings, box 7 and the main statement.
int Informe(const Pedido &p) {
    ConfereFiltros(p);
    const std::vector<std::string> avisos = AvisosDeNulos(p);
    // The warnings go to the error stream in both modes, so that standard output holds the report
    // alone. The JSON document repeats them under "Avisos".
    for (const auto &a : avisos)
        std::cerr << a << "\n";

    // SQL conditions made from the checked numbers: company 7 gives "BDCODEMP = 7", and no company
    // gives an empty text.
    const std::string emp = p.empresa ? "BDCODEMP = " + S(p.empresa) : "";
    const std::string col = p.colaborador ? "BDCODCOL = " + S(p.colaborador) : "";
    // Created without an owner, so the unique_ptr is what frees it.
    std::unique_ptr<TFichaIRRFMGR> mgr(TFichaIRRFMGR::CreateMgr(nullptr, false));
    // Box 7 is copied out first because the same manager then runs the main query; its rows could
    // not be read while the loop below stands on the statement's rows.
    const Quadro7 quadro7 = LeQuadro7(*mgr, emp, col, p.ano);
    // Every employee with income in the year (no minimum, no withholding required), and the
    // self-employed workers paid in it unless one employee is asked for.
    mgr->Select_DeclaracaoRendimentos(true, !p.colaborador, emp, col, "", p.ano, false, Currency(), Currency(),
                                      Currency(), Currency(), 2, 0, "", "", "", "", false);
    // The names are loaded once and not searched for each person. The lookup with [] below gives
    // an empty name for a code that is not in the list.
    std::map<int, std::string> empresas;
    for (const auto &e : EmpresasCadastradas())
        empresas[e.codigo] = e.nome;

    // An ordered object writes its keys in the order they are set: the year, then the people, then
    // the warnings.
    Json saida;
    saida["Ano"] = p.ano;
    Json lista = Json::array();
    if (!p.json)
        std::cout << "Comprovante de rendimentos pagos e de imposto sobre a renda retido na fonte - ano-calendário "
                  << p.ano << "\n";
    for (mgr->First(); !mgr->Eof(); mgr->Next()) {
        const int codEmp = mgr->FieldByName("BDCODEMP").AsInteger();
        const int codCol = mgr->FieldByName("BDCODCOL").AsInteger();
        // Not zero for a self-employed worker: the text report then shows this code instead of the
        // employee's, and the JSON has it in "Autonomo".
        const int codTer = mgr->FieldByName("BDCODTER").AsInteger();
        // Adds up the columns of a line from the manager's current row, so it must be called
        // before Next moves on. Columns of 100, 50 and 0 give 150.
        auto valor = [&](const Linha &l) {
            Currency soma;
            for (const char *c : l.colunas)
                soma += mgr->FieldByName(c).AsCurrency();
            return soma;
        };
        // Looked up with find because the map is const and a missing key is a normal case: a
        // person with no box 7 information.
        const auto q7 = quadro7.find({codEmp, codCol});
        if (p.json) {
            Json j;
            j["Empresa"] = codEmp;
            j["NomeEmpresa"] = empresas[codEmp];
            j["Colaborador"] = codCol;
            j["Nome"] = mgr->FieldByName("BDNOMCOL").AsString();
            j["CPF"] = mgr->FieldByName("BDCPFCOL").AsString();
            j["Autonomo"] = codTer;
            for (const Linha &l : Linhas())
                j[l.chave] = J(valor(l));
            // Starts as an array, so that a person without information gets an empty list and not
            // a null.
            Json info = Json::array();
            if (q7 != quadro7.end())
                for (const auto &[texto, v] : q7->second)
                    info.push_back(Json{{"Informacao", texto}, {"Valor", J(v)}});
            j["InformacoesComplementares"] = info;
            lista.push_back(j);
            // In JSON mode nothing is printed inside the loop; the document is written in one
            // piece after the last person.
            continue;
        }
        std::cout << "\nFonte pagadora: " << codEmp << " " << empresas[codEmp] << "\n"
                  << "Beneficiário: " << (codTer ? "autônomo " + S(codTer) : S(codCol)) << " "
                  << mgr->FieldByName("BDNOMCOL").AsString() << "  CPF " << mgr->FieldByName("BDCPFCOL").AsString()
                  << "\n";
        // Declared inside the loop, so each person starts with no box and the first line prints
        // its heading again.
        std::string quadro;
        for (const Linha &l : Linhas()) {
            if (quadro != l.quadro) {
                quadro = l.quadro;
                std::cout << "  " << TituloQuadro(quadro) << "\n";
            }
            std::cout << "    " << Coluna(l.titulo, 62) << MD(valor(l)) << "\n";
        }
        std::cout << "  7. Informações complementares\n";
        if (q7 == quadro7.end())
            std::cout << "    (nenhuma)\n";
        else
            for (const auto &[texto, v] : q7->second)
                std::cout << "    " << Coluna(texto, 62) << MD(v) << "\n";
    }
    // Written even when the list is empty, so a JSON caller gets a document whenever the run
    // succeeds.
    if (p.json) {
        saida["Colaboradores"] = lista;
        saida["Avisos"] = avisos;
        std::cout << saida.dump() << "\n";
    }
    return 0;
}

// The order matters: the arguments are checked, then the database is opened, then queried. The
// variable aberto must stay in scope until Informe returns, since it stands for the open database.
int RunInforme(const Args &a) {
    const Pedido pedido = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    return Informe(pedido);
}

// The parser keeps references to the fields of Args and fills them after this function has
// returned. The shared pointer captured by the returned function keeps them alive until the
// command runs.
CommandRun DefineInforme(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--ano", a->ano, "o ano-calendário (dos meses de pagamento)")->type_name("AAAA");
    command.add_option("--empresa", a->empresa, "só a empresa de código N")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só o colaborador de código N")->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunInforme(*a); };
}

// An object at namespace scope: its constructor runs at program start and registers the name, the
// usage text and the function that defines the options.
RegisterCommand reg{"informe",
                    "--ano AAAA [--empresa N] [--colaborador N]   comprovante de rendimentos do ano, das fichas de "
                    "IRRF",
                    DefineInforme};

} // namespace cmd_informe
} // namespace folha::app
