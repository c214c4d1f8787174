// `folha autonomo`: the payment of self-employed workers' services (RPA).
//   folha autonomo --terceiro N --servico-data AAAA-MM-DD --pagamento AAAA-MM-DD --valor X [--documento N]
//                  [--iss P] [--centro N] [--empresa N] [--json]
//     registers a service and calculates, stores and books it (one transaction); with --simular it is
//     calculated before it is registered and nothing is stored (the same JSON, "simulado": true and the
//     statements its store would write, "<getChaveCodServ>" standing for its key);
//   folha autonomo --competencia AAAAMM [--terceiro N,...] [--recalcular] [--json]
//     calculates the month's services not yet stored, each in a transaction of its own;
//   folha autonomo --competencia AAAAMM --consulta [--terceiro N,...] [--json]
//     reads the stored ones back with the month's sums per person.
//   folha autonomo --importar --arquivo FILE [--layout] [--recalcular] [--json]
//     stores and calculates the services of a client's CSV file (see cmd_autonomo_importar.cpp);
// `folha autonomo-verbas` edits the items included and excluded for a worker and launched for a service.
// Exit codes: 0 done, 1 some service was not calculated, 2 bad usage or bad input (nothing changed).
#include "Autonomo.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "payroll/other/selfemployed/uLancamentoVerbasServicosDBMGR.h"
#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_autonomo {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::SemMarca;

// The arguments of all the modes together. An empty text means the option was not given, and
// RunAutonomo picks the mode from which ones are filled.
struct Args {
    std::string terceiro, servicoData, pagamento, valor, documento, iss, centro, empresa, competencia;
    bool json = false, consulta = false, recalcular = false, simular = false;
    std::string arquivo;
    bool importar = false, layout = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Four, two, two digits and the dashes take 10 characters plus the terminator, within the 16 of
// the buffer.
std::string DataIso(TDateTime d) {
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
    return t;
}

// The shape shared by a calculated, a simulated and a stored service, so a reader handles the
// three alike. ordered_json keeps the fields in the order written here.
Json ServicoJson(const TServicoCalculado &s) {
    Json itens = Json::array();
    // The parity of Tipo decides the nature: even is an earning, odd a deduction. ServicoTexto
    // marks P and D by the same rule, so the two must change together.
    for (const TItemServicoAutonomo &i : s.Itens)
        itens.push_back(Json{{"verba", i.Verba},
                             {"descricao", SemMarca(i.Descricao)},
                             {"natureza", i.Tipo % 2 == 0 ? "provento" : "desconto"},
                             {"referencia", Dinheiro(i.Referencia)},
                             {"valor", Dinheiro(i.Valor)}});
    Json j{{"folha", "autonomo"},
           {"terceiro", s.CodTer},
           {"nome", SemMarca(s.Nome)},
           {"cpf", s.Cpf},
           {"servico", s.CodServ},
           {"data", DataIso(s.DataServ)},
           {"pagamento", DataIso(s.DataPag)},
           {"valor", Dinheiro(s.Valor)},
           {"itens", itens},
           {"base_inss", Dinheiro(s.BaseInss)},
           {"inss", Dinheiro(s.Inss)},
           {"inss_outros_vinculos", Dinheiro(s.InssOutros)},
           {"base_irrf", Dinheiro(s.BaseIrrf)},
           {"irrf", Dinheiro(s.Irrf)},
           {"sest", Dinheiro(s.Sest)},
           {"senat", Dinheiro(s.Senat)},
           {"iss", Dinheiro(s.Iss)},
           {"liquido", Dinheiro(s.Liquido)}};
    // The field is present even without a fiscal book entry: key 0 gives null, and any other key
    // gives an object with key and nature.
    j["livro_fiscal"] = s.ChaveLivro == 0 ? Json(nullptr) : Json{{"chave", s.ChaveLivro}, {"natureza", s.Natureza}};
    return j;
}

// Indent -1 keeps the object on one line, which the one-object-per-line output depends on. The
// replace handler puts a substitute character for invalid UTF-8 in a name or description, where
// the default handler would throw halfway through the output.
void Imprime(const Json &j) {
    std::cout << folha_gravada::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
}

// The text form of one service: a heading, a line per item, a line of taxes and net value and,
// when there is an entry, the fiscal book. The same buffer is reused, so each piece is printed
// before the next one is formatted; snprintf keeps each within its 240 bytes.
void ServicoTexto(const TServicoCalculado &s) {
    char l[240];
    std::snprintf(l, sizeof l, "Autônomo %d %s (CPF %s), serviço %d de %02d/%02d/%04d pago em %02d/%02d/%04d: %s\n",
                  s.CodTer, s.Nome.c_str(), s.Cpf.c_str(), s.CodServ, s.DataServ.Day(), s.DataServ.Month(),
                  s.DataServ.Year(), s.DataPag.Day(), s.DataPag.Month(), s.DataPag.Year(), s.Valor.ToString(2).c_str());
    std::cout << l;
    for (const TItemServicoAutonomo &i : s.Itens) {
        std::snprintf(l, sizeof l, "  %6d %s %8s %12s %s\n", i.Verba, Coluna(i.Descricao, 32).c_str(),
                      i.Referencia.ToString(2).c_str(), i.Valor.ToString(2).c_str(), i.Tipo % 2 == 0 ? "P" : "D");
        std::cout << l;
    }
    // The INSS of this service is shown beside the base and INSS of the person's other ties and
    // services in the month, so the reader can see both parts.
    std::snprintf(l, sizeof l,
                  "  INSS %s sobre %s (outros vínculos e serviços do mês: base %s, INSS %s); IRRF %s sobre %s; "
                  "SEST %s; SENAT %s; ISS %s; líquido %s\n",
                  s.Inss.ToString(2).c_str(), s.BaseInss.ToString(2).c_str(), s.BaseInssOutros.ToString(2).c_str(),
                  s.InssOutros.ToString(2).c_str(), s.Irrf.ToString(2).c_str(), s.BaseIrrf.ToString(2).c_str(),
                  s.Sest.ToString(2).c_str(), s.Senat.ToString(2).c_str(), s.Iss.ToString(2).c_str(),
                  s.Liquido.ToString(2).c_str());
    std::cout << l;
    if (s.ChaveLivro != 0)
        std::cout << "  livro fiscal: movimento " << s.ChaveLivro << ", natureza " << s.Natureza << "\n";
}

// Takes sums already gathered: the caller must have passed each service to Soma before this prints
// one line per person.
void SomasTexto(const TSomasPorPessoa &prSomas) {
    std::cout << "Somas do mês por pessoa:\n";
    char l[240];
    for (const TSomasDoMes &m : prSomas.Somas()) {
        std::snprintf(l, sizeof l,
                      "  %6d %s %d serviço(s) %12s  INSS %10s  IRRF %10s  SEST %8s  SENAT %8s  ISS %8s  líquido %12s\n",
                      m.CodTer, Coluna(m.Nome, 28).c_str(), m.Servicos, m.Valor.ToString(2).c_str(),
                      m.Inss.ToString(2).c_str(), m.Irrf.ToString(2).c_str(), m.Sest.ToString(2).c_str(),
                      m.Senat.ToString(2).c_str(), m.Iss.ToString(2).c_str(), m.Liquido.ToString(2).c_str());
        std::cout << l;
    }
}

//! The sums by person of the month's stored services, read a page at a time.
TSomasPorPessoa SomasGravadas(int prEmpresa, int prCompetencia, const std::vector<int> &prTerceiros) {
    // The callback adds to the local object by reference, so the services themselves are not kept
    // in memory, just the sums.
    TSomasPorPessoa somas;
    PercorreServicosGravados(prEmpresa, prCompetencia, prTerceiros, [&](const TServicoCalculado &s) { somas.Soma(s); });
    return somas;
}

// Picks one of the modes: import, a single service (registered or simulated), or a month (listed
// or calculated). The arguments are checked before the database is opened, so bad usage changes
// nothing. The result is 1 when some service of the month failed; bad input leaves by exception.
int RunAutonomo(const Args &a) {
    // Any of the three import options selects the import, so --arquivo without --importar is not
    // mistaken for a month or a service. The import gets the database option still unopened and
    // returns from here.
    if (a.importar || a.layout || !a.arquivo.empty()) {
        if (!a.competencia.empty() || !a.terceiro.empty() || !a.servicoData.empty() || !a.valor.empty() || a.consulta)
            throw EDadosInvalidos("--importar lê os serviços do arquivo: não se combina com --competencia, "
                                  "--terceiro, --servico-data, --valor ou --consulta");
        return RunImportacaoAutonomos({a.arquivo, a.layout, a.recalcular, a.json}, *a.banco);
    }
    // One of the three options is enough to mean a single service. "--valor 100" alone therefore
    // leads to the message that lists what a service needs, and not to the one asking for a month.
    const bool registra = !a.servicoData.empty() || !a.pagamento.empty() || !a.valor.empty();
    if (registra && !a.competencia.empty())
        throw EDadosInvalidos("Use --competencia para o mês, ou --servico-data, --pagamento e --valor para um serviço");
    if (!registra && a.competencia.empty())
        throw EDadosInvalidos("Informe --competencia AAAAMM, ou --terceiro, --servico-data, --pagamento e --valor");
    // Zero means that no company was given; it is replaced by a real code once the database is
    // open.
    int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    TNovoServico novo;
    std::vector<int> terceiros;
    int competencia = 0;
    if (registra) {
        if (a.consulta || a.recalcular)
            throw EDadosInvalidos("--consulta e --recalcular valem para o mês (--competencia)");
        // All four are tested before any is read, so the clerk is told of the whole set at once.
        if (a.terceiro.empty() || a.servicoData.empty() || a.pagamento.empty() || a.valor.empty())
            throw EDadosInvalidos("Um serviço precisa de --terceiro, --servico-data, --pagamento e --valor");
        novo.CodTer = NumeroDoTexto(a.terceiro, "--terceiro", 1, 999999999);
        novo.DataServ = DataDoTexto(a.servicoData, "--servico-data");
        novo.DataPag = DataDoTexto(a.pagamento, "--pagamento");
        novo.Valor = ValorOpcao(a.valor, "--valor");
        // Zero gets a check of its own here, because ValorOpcao also serves options such as --iss
        // and --referencia, which are not held to this rule.
        if (novo.Valor.IsZero())
            throw EDadosInvalidos("O valor do serviço (--valor) deve ser maior que zero");
        // Payment on the day of the service is accepted; just an earlier date is refused.
        if (novo.DataPag < novo.DataServ)
            throw EDadosInvalidos("O pagamento (--pagamento " + a.pagamento + ") é anterior à data do serviço (" +
                                  a.servicoData + ")");
        novo.Documento = a.documento;
        // ISS rate and cost centre are set only when given; otherwise the fields keep the values
        // TNovoServico starts with.
        if (!a.iss.empty())
            novo.PercIss = ValorOpcao(a.iss, "--iss");
        if (!a.centro.empty())
            novo.CodCentro = NumeroDoTexto(a.centro, "--centro", 1, 999999999);
    } else {
        if (a.simular)
            throw EDadosInvalidos("--simular vale para um serviço (--terceiro, --servico-data, --pagamento e --valor)");
        competencia = CompetenciaDoTexto(a.competencia);
        // In the month modes --terceiro is a list, read by the same function as employee codes:
        // repeats fall away and the order is by code. Its refusals name --colaborador. Without the
        // option the list stays empty, and the calls below get no worker to filter by.
        if (!a.terceiro.empty())
            terceiros = ListaDeColaboradores(a.terceiro);
    }
    a.banco->Valida();
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    // Just the listing goes on with a read-only database. A simulation stops here too, although it
    // stores nothing.
    if (!a.consulta)
        RecusaBancoSomenteLeitura(banco);
    empresa = EmpresaDoPedido(empresa);
    // The reference is taken after the database was opened, since it is the current connection
    // that is dereferenced.
    TConexao &con = *ConexaoAtual();

    // Simulation ends here, before the transaction below and before RegistraServico, so no service
    // is registered. SimulaServico fills gravacao with the statements, which the JSON lists in
    // full and the text just counts.
    if (registra && a.simular) {
        novo.CodEmp = empresa;
        std::vector<std::string> gravacao;
        const TServicoCalculado s = SimulaServico(novo, gravacao);
        if (a.json) {
            Json j = ServicoJson(s);
            j["simulado"] = true;
            j["gravacao"] = gravacao;
            Imprime(j);
        } else {
            ServicoTexto(s);
            std::cout << "Simulação: nada foi gravado (" << gravacao.size()
                      << " comando(s) de gravação do serviço quando cadastrado)\n";
        }
        return 0;
    }
    if (registra) {
        novo.CodEmp = empresa;
        // Registration and calculation share one transaction: if the calculation fails, the
        // rollback also takes away the service just registered, and the command can be repeated
        // without leaving a second one.
        con.StartTransaction();
        TServicoCalculado s;
        TCalculoServicoAutonomo calc;
        try {
            // The key made by the registration is what CalculaEGrava needs to find the service,
            // hence the order.
            const int cod = RegistraServico(novo);
            s = calc.CalculaEGrava(empresa, novo.CodTer, cod);
            con.Commit();
            // Delivered after the commit, so that no expense goes out for a service that is then
            // rolled back. It takes no argument and must be called on the same calc that did the
            // calculation.
            calc.EntregaDespesas(); // the service is written: its expense goes to the financial module
        } catch (...) {
            // The test matters when EntregaDespesas throws: the commit has ended the transaction,
            // there is nothing to roll back, and the service stays stored while the error still
            // goes up.
            if (con.InTransaction())
                con.Rollback();
            throw;
        }
        // Printed after the commit, so a service that appears in the output is stored.
        if (a.json)
            Imprime(ServicoJson(s));
        else
            ServicoTexto(s);
        return 0;
    }

    // All the workers named are checked before the first service is listed or calculated; one
    // unknown code refuses the whole request. An empty name is taken as not registered.
    for (int t : terceiros)
        if (NomeDoTerceiro(t).empty())
            throw EDadosInvalidos("O autônomo " + std::to_string(t) + " não está cadastrado");
    if (a.consulta) {
        // Counted beforehand because the services are printed while they are read: the refusal has
        // to come before any output.
        if (ContaServicosGravados(empresa, competencia, terceiros) == 0)
            throw EDadosInvalidos("Não há serviços de autônomos gravados em " + MesAnoTexto(competencia) +
                                  " na empresa " + std::to_string(empresa) +
                                  " (calcule-os com folha autonomo "
                                  "--competencia " +
                                  std::to_string(competencia) + ")");
        // Printed as read, a page at a time; the sums by person gathered on the way.
        TSomasPorPessoa somas;
        // In JSON each service goes out as its own line and no sums follow; a reader adds them up
        // from the services. In text the sums come after the last service.
        PercorreServicosGravados(empresa, competencia, terceiros, [&](const TServicoCalculado &s) {
            if (a.json)
                Imprime(ServicoJson(s));
            else
                ServicoTexto(s);
            somas.Soma(s);
        });
        if (!a.json)
            SomasTexto(somas);
        return 0;
    }

    // Progress goes to stderr, and just when that is a terminal, so neither the results on stdout
    // nor a log file receives it. The carriage return rewrites the same line, "3/12 serviço(s)"
    // over "2/12 serviço(s)", and the last count ends it with a line break.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const TRunAutonomos run = CalculaServicosDoMes(empresa, competencia, terceiros, a.recalcular, [&](int f, int t) {
        if (terminal)
            std::cerr << "\r" << f << "/" << t << " serviço(s)" << (f == t ? "\n" : "") << std::flush;
    });
    // Printed when the whole run is over: first the services calculated, then the failures, then
    // the totals.
    for (const TServicoCalculado &s : run.Calculados) {
        if (a.json)
            Imprime(ServicoJson(s));
        else
            ServicoTexto(s);
    }
    // A failure does not hide the services that worked. Its message goes to stderr in both forms;
    // with --json an object with "erro" also goes to stdout, so that a program reading it learns
    // which service failed.
    for (const TFalhaServico &f : run.Falhas) {
        const std::string texto = "Serviço " + std::to_string(f.Chave.CodServ) + " do autônomo " +
                                  std::to_string(f.Chave.CodTer) + " não calculado: " + f.Motivo;
        if (a.json)
            Imprime(Json{{"folha", "autonomo"},
                         {"terceiro", f.Chave.CodTer},
                         {"servico", f.Chave.CodServ},
                         {"erro", SemMarca(f.Motivo)}});
        std::cerr << texto << "\n";
    }
    // The last JSON line has counts in place of a service. A reader tells it apart by
    // "calculados", as the failure lines carry "erro" and the service lines "itens".
    if (a.json)
        Imprime(Json{{"folha", "autonomo"},
                     {"competencia", competencia},
                     {"empresa", empresa},
                     {"calculados", run.Calculados.size()},
                     {"ja_gravados", run.JaGravados},
                     {"erros", run.Falhas.size()}});
    else {
        std::cout << run.Calculados.size() << " serviço(s) calculado(s) e gravado(s)";
        if (run.JaGravados > 0)
            std::cout << ", " << run.JaGravados << " já gravado(s) (use --recalcular para calculá-los de novo)";
        std::cout << "\n";
        // The sums are read back from the database and not added up from this run, so they include
        // services stored earlier. With 2 calculated now and 3 stored before for the same filter,
        // they cover 5. When nothing was calculated they are left out.
        if (!run.Calculados.empty())
            SomasTexto(SomasGravadas(empresa, competencia, terceiros));
    }
    // One failed service is enough for exit code 1, even when others were stored.
    return run.Falhas.empty() ? 0 : 1;
}

// Binds each option to a field of the shared Args, which the returned function keeps alive until
// the command runs. None is marked as required, because what is needed depends on the mode;
// RunAutonomo does those checks.
CommandRun DefineAutonomo(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--terceiro", a->terceiro, "o autônomo (no mês, uma lista)")->type_name("N");
    command.add_option("--servico-data", a->servicoData, "a data do serviço")->type_name("AAAA-MM-DD");
    command.add_option("--pagamento", a->pagamento, "a data do pagamento")->type_name("AAAA-MM-DD");
    command.add_option("--valor", a->valor, "o valor do serviço")->type_name("X");
    command.add_option("--documento", a->documento, "o número do documento (RPA)")->type_name("N");
    command.add_option("--iss", a->iss, "a alíquota do ISS, em %")->type_name("P");
    command.add_option("--centro", a->centro, "o centro de custo")->type_name("N");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--competencia", a->competencia, "o mês dos serviços")->type_name("AAAAMM");
    command.add_flag("--recalcular", a->recalcular, "calcula de novo os serviços já gravados");
    command.add_flag("--consulta", a->consulta, "só mostra os serviços gravados do mês");
    command.add_flag("--simular", a->simular, "calcula o serviço sem cadastrá-lo nem gravar nada");
    command.add_flag("--json", a->json, "a resposta em JSON, um objeto por linha");
    command.add_flag("--importar", a->importar, "importa e calcula os serviços de um arquivo CSV (--arquivo)");
    command.add_option("--arquivo", a->arquivo, "o arquivo CSV dos serviços")->type_name("ARQUIVO");
    command.add_flag("--layout", a->layout, "mostra o layout do arquivo CSV de serviços");
    // OpcaoBanco is built on the command, so it has to be created here, before parsing, and kept
    // in Args for the run.
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunAutonomo(*a); };
}

// Built at program start like the other registrations; the text after the name is the usage shown
// for the command, so a new option has to be added there as well as in DefineAutonomo.
RegisterCommand reg{
    "autonomo",
    "--terceiro N --servico-data AAAA-MM-DD --pagamento AAAA-MM-DD --valor X [--documento N] [--iss P] "
    "[--centro N] [--empresa N] [--simular] [--json] | --competencia AAAAMM [--terceiro N,...] [--recalcular] "
    "[--consulta] [--json] | --importar --arquivo ARQUIVO [--layout] [--recalcular] [--json]   paga um "
    "serviço de autônomo (RPA) com INSS, IRRF, SEST/SENAT e ISS, ou "
    "calcula os serviços do mês, ou importa os de um arquivo CSV",
    DefineAutonomo};

// `folha autonomo-verbas`: the worker's include/exclude lists, or an item launched for a service.
struct ArgsVerbas {
    // Serves three uses: the lists with a window (de, ate, formula), the launch for a service
    // (servico, referencia, valor) and the listing of either.
    std::string terceiro, verba, de, ate, formula, servico, referencia, valor, empresa;
    bool incluir = false, excluir = false, consulta = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! The items launched for a service, as the launch screen lists them.
int ConsultaVerbasServico(const ArgsVerbas &a) {
    // A missing --terceiro arrives here too, since RunVerbas sends the listings it cannot give to
    // ConsultaVerbasTerceiro this way, and this message tells what to inform.
    if (a.terceiro.empty() || a.servico.empty() || !a.verba.empty() || a.incluir || a.excluir)
        throw EDadosInvalidos("--consulta lista as verbas lançadas num serviço: informe só --terceiro N e --servico N");
    const int ter = NumeroDoTexto(a.terceiro, "--terceiro", 1, 999999999);
    const int serv = NumeroDoTexto(a.servico, "--servico", 1, 999999999);
    int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    empresa = EmpresaDoPedido(empresa);
    const auto itens = TLancamentoVerbasServicosMGR::getConsulta(empresa, ter, serv);
    // End of data straight after the query means there is no row. The loop below then runs zero
    // times, so no return is needed here.
    if (itens->Eof())
        std::cout << "Nenhuma verba lançada no serviço " << serv << " do autônomo " << ter << "\n";
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // Gathers which of the two amounts are held against the formulas. With both flags set the
        // text becomes "referência e valor"; with none it stays empty and the ending of the line
        // is dropped.
        std::string congeladas;
        for (const auto &[ignora, nome] :
             {std::pair{itens->GetIGNFORREF_Bool(), "referência"}, std::pair{itens->GetIGNFORVAL_Bool(), "valor"}})
            if (ignora)
                congeladas += std::string(congeladas.empty() ? "" : " e ") + nome;
        // Even is an earning and odd a deduction, the same parity rule used for the items of a
        // calculated service.
        std::cout << "Verba " << itens->GetCODVER() << " ("
                  << (itens->FN("BDTIPOCODVER").AsInteger() % 2 == 0 ? "provento" : "desconto") << "): referência "
                  << itens->GetREFERENCIA().ToString(2) << ", valor " << itens->GetVALOR().ToString(2)
                  << (congeladas.empty() ? "" : ", " + congeladas + " fixados contra as fórmulas") << "\n";
    }
    return 0;
}

// Takes the three parts separately because the rows keep day, month and year of the window in
// fields of their own.
std::string Vigencia(int prDia, int prMes, int prAno) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", prDia, prMes, prAno);
    return t;
}

//! The worker's include and exclude lists with their windows, as the launch screens list them.
int ConsultaVerbasTerceiro(const ArgsVerbas &a) {
    // Unlike the listing for a service, this one needs no company: the query takes the worker
    // alone, so EmpresaDoPedido is not called.
    if (!a.verba.empty() || a.incluir || a.excluir)
        throw EDadosInvalidos("--consulta lista as verbas do autônomo: informe só --terceiro N (e --servico N para "
                              "as lançadas num serviço)");
    const int ter = NumeroDoTexto(a.terceiro, "--terceiro", 1, 999999999);
    a.banco->Valida();
    const BancoAberto aberto(a.banco->Caminho());
    // The folha:: is needed: without it the name would be looked up first in this namespace and
    // find this very function, which does not take an int.
    const auto linhas = folha::ConsultaVerbasTerceiro(ter);
    if (linhas.empty())
        std::cout << "Nenhuma verba incluída ou excluída para o autônomo " << ter << "\n";
    for (const TVerbaTerceiroConsulta &l : linhas) {
        // A window without end comes as year 0 or 9999, and both print as "em diante". Day and
        // month of the end are not used then.
        const bool aberta = l.AnoFim == 0 || l.AnoFim == 9999;
        std::cout << (l.Incluida ? "Incluída" : "Excluída") << " (chave " << l.Chave << "): verba " << l.CodVer << " - "
                  << l.Descricao << ", de " << Vigencia(l.DiaIni, l.MesIni, l.AnoIni)
                  << (aberta ? " em diante" : " a " + Vigencia(l.DiaFim, l.MesFim, l.AnoFim)) << "\n";
    }
    return 0;
}

// Sends listings away first; what remains is a write, either in the worker's lists or for one
// service. Arguments are checked before the database is opened, and the write runs in a
// transaction of its own.
int RunVerbas(const ArgsVerbas &a) {
    // With a worker and no service the listing is of the worker's own lists. Any other listing
    // goes to the service form, which refuses it when something is missing.
    if (a.consulta && a.servico.empty() && !a.terceiro.empty())
        return ConsultaVerbasTerceiro(a);
    if (a.consulta)
        return ConsultaVerbasServico(a);
    if (a.terceiro.empty() || a.verba.empty())
        throw EDadosInvalidos("Informe --terceiro N e --verba V");
    const int ter = NumeroDoTexto(a.terceiro, "--terceiro", 1, 999999999);
    const int verba = NumeroDoTexto(a.verba, "--verba", 1, 999999999);
    const bool servico = !a.servico.empty();
    // Equality catches both wrong cases at once: false == false when neither a service nor a list
    // was chosen, true == true when both were. Past this line exactly one of the two uses remains.
    if (servico == (a.incluir || a.excluir))
        throw EDadosInvalidos("Use --incluir ou --excluir com --de, ou --servico N com --referencia e --valor");
    if (a.incluir && a.excluir)
        throw EDadosInvalidos("Use --incluir ou --excluir, não os dois");
    TDateTime de, ate;
    int serv = 0;
    Currency ref, valor;
    if (servico) {
        serv = NumeroDoTexto(a.servico, "--servico", 1, 999999999);
        // Reference and value are each optional; one not given is passed on as the Currency was
        // built.
        if (!a.referencia.empty())
            ref = ValorOpcao(a.referencia, "--referencia");
        if (!a.valor.empty())
            valor = ValorOpcao(a.valor, "--valor");
    } else {
        if (a.de.empty())
            throw EDadosInvalidos("Informe o início da vigência: --de AAAA-MM-DD");
        de = DataDoTexto(a.de, "--de");
        // The end is optional: without --ate the date stays as built and is passed on like that,
        // for a window left open.
        if (!a.ate.empty())
            ate = DataDoTexto(a.ate, "--ate");
    }
    int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    a.banco->Valida();
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    RecusaBancoSomenteLeitura(banco, "nada foi gravado");
    // The company is settled even for the worker's lists, which do not take it, so a database
    // where it cannot be decided refuses both kinds of write.
    empresa = EmpresaDoPedido(empresa);
    TConexao &con = *ConexaoAtual();
    // Opened after all the refusals above, so those leave no transaction behind.
    con.StartTransaction();
    try {
        if (servico)
            GravaVerbaServico(empresa, ter, serv, verba, ref, valor);
        else
            GravaVerbaTerceiro(ter, verba, a.incluir, de, ate, a.formula);
        con.Commit();
    } catch (...) {
        // Rolls back if the transaction is still open, then passes the original error on, so the
        // caller still gives its message and exit code.
        if (con.InTransaction())
            con.Rollback();
        throw;
    }
    // Reached after the commit only. The start date is repeated as typed, in the form AAAA-MM-DD.
    std::cout << (servico ? "Verba " + std::to_string(verba) + " lançada no serviço " + std::to_string(serv) +
                                " do autônomo " + std::to_string(ter)
                          : "Verba " + std::to_string(verba) + (a.incluir ? " incluída" : " excluída") +
                                " para o autônomo " + std::to_string(ter) + " a partir de " + a.de)
              << "\n";
    return 0;
}

// Same arrangement as DefineAutonomo: the fields are filled on parsing and kept alive by the
// returned function. The combinations allowed are not declared here but checked in RunVerbas.
CommandRun DefineVerbas(CLI::App &command) {
    auto a = std::make_shared<ArgsVerbas>();
    command.add_option("--terceiro", a->terceiro, "o autônomo")->type_name("N");
    command.add_option("--verba", a->verba, "a verba")->type_name("V");
    command.add_flag("--incluir", a->incluir, "inclui a verba para o autônomo");
    command.add_flag("--excluir", a->excluir, "exclui a verba do autônomo");
    command.add_option("--de", a->de, "início da vigência")->type_name("AAAA-MM-DD");
    command.add_option("--ate", a->ate, "fim da vigência")->type_name("AAAA-MM-DD");
    command.add_option("--formula", a->formula, "a fórmula do valor (inclusão) ou a condição (exclusão)");
    command.add_option("--servico", a->servico, "o serviço em que a verba é lançada")->type_name("N");
    command.add_option("--referencia", a->referencia, "a referência lançada")->type_name("R");
    command.add_option("--valor", a->valor, "o valor lançado")->type_name("X");
    command.add_flag("--consulta", a->consulta,
                     "lista as verbas incluídas e excluídas do autônomo, ou as lançadas no serviço (--servico)");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunVerbas(*a); };
}

// A second command registered from the same source; its name has to differ from "autonomo", which
// reg registers.
RegisterCommand regVerbas{
    "autonomo-verbas",
    "--terceiro N --verba V --incluir|--excluir --de AAAA-MM-DD [--ate ...] [--formula \"...\"] | "
    "--terceiro N --servico N --verba V [--referencia R] [--valor X] | --terceiro N [--servico N] --consulta   as "
    "verbas incluídas e "
    "excluídas do autônomo e as lançadas num serviço",
    DefineVerbas};

} // namespace cmd_autonomo

// Calculates and prints a month's services for a caller that already has the database open; it
// opens none itself. Failures go to stdout among the other lines and do not stop it.
void MostraServicosAutonomos(int prEmpresa, int prCompetencia) {
    // With recalcular false, services stored by an earlier run are not calculated again but
    // counted in JaGravados, so calling this twice is harmless to them.
    const TRunAutonomos run = CalculaServicosDoMes(prEmpresa, prCompetencia, {}, false);
    for (const TFalhaServico &f : run.Falhas)
        std::cout << "  Serviço " << f.Chave.CodServ << " do autônomo " << f.Chave.CodTer
                  << " não calculado: " << f.Motivo << "\n";
    if (run.JaGravados > 0)
        std::cout << "  (" << run.JaGravados << " serviço(s) gravado(s) numa execução anterior da demonstração)\n";
    TSomasPorPessoa somas;
    // Reads back from the database instead of printing run.Calculados, so a repeated run, which
    // may calculate nothing, still shows the services and their sums.
    PercorreServicosGravados(prEmpresa, prCompetencia, {}, [&](const TServicoCalculado &s) {
        cmd_autonomo::ServicoTexto(s);
        somas.Soma(s);
    });
    cmd_autonomo::SomasTexto(somas);
}

} // namespace folha::app
