// `folha rescisao`: registers an employee's termination in the contract's HR data and calculates, stores
// and posts the normal payroll of its month (the batch road of `folha calcular`, for one employee); with
// --previa, writes the preview request instead and stores the preview apart from the real payroll; with
// --motivos, lists the termination kinds of the database. Exit codes: 0 done, 1 the calculation reported
// an error (nothing of the employee's payroll stored), 2 bad usage or a request the contract refuses.
#include "CalculoFolha.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "Rescisao.h"
#include "ValidaFolha.h"

#include "payroll/normal/uCalculo_FolhaNormal_Prev_Resc.h"
#include "payroll/normal/uRegistroRescisao.h"
#include "payroll/uHoleritesGravados.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace folha::app {
namespace cmd_rescisao {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::NumerosDeDinheiro;

// Holds the options as typed; an empty string means the option was not given. Valida turns the
// texts into numbers, dates and money, so a bad value is refused with a message that names its
// option. DefineRescisao fills `banco`, because OpcaoBanco is built on the command itself.
struct Args {
    std::string colaborador, data, motivo, aviso, data_aviso, empresa, saldo_fgts;
    bool previa = false, json = false, motivos = false;
    std::unique_ptr<OpcaoBanco> banco;
};

std::string Iso(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

// Turns the typed options into a TPedidoRescisao without touching the database, and throws
// EDadosInvalidos on the first bad one. A company that was not given stays at the request's
// default, which RunRescisao resolves once the database is open.
TPedidoRescisao Valida(const Args &a) {
    // The four options are checked here and not declared as required to the parser, since
    // --motivos runs without any of them.
    if (a.colaborador.empty() || a.data.empty() || a.motivo.empty() || a.aviso.empty())
        throw EDadosInvalidos("Informe --colaborador, --data, --motivo e --aviso (ou --motivos para a lista dos "
                              "motivos)");
    TPedidoRescisao p;
    p.colaborador = NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999);
    p.data = DataDoTexto(a.data, "--data");
    // Code 0 is accepted here, while employee and company numbers start at 1.
    p.motivo = NumeroDoTexto(a.motivo, "--motivo", 0, 999999999);
    if (a.aviso == "trabalhado")
        p.aviso = TAvisoRescisao::Trabalhado;
    else if (a.aviso == "indenizado")
        p.aviso = TAvisoRescisao::Indenizado;
    else if (a.aviso == "dispensado")
        p.aviso = TAvisoRescisao::Dispensado;
    else if (a.aviso == "descontado")
        p.aviso = TAvisoRescisao::Descontado;
    else
        throw EDadosInvalidos("--aviso: \"" + a.aviso + "\" não é trabalhado, indenizado, dispensado ou descontado");
    // Without --data-aviso the field keeps its default; nothing is copied from p.data here.
    if (!a.data_aviso.empty())
        p.dataAviso = DataDoTexto(a.data_aviso, "--data-aviso");
    if (!a.saldo_fgts.empty()) {
        const auto saldo = Currency::Parse(a.saldo_fgts);
        // The order of the tests matters: a text that did not parse has no value to compare. The
        // last test refuses more than two decimals: 15230.47 equals its own rounding and passes,
        // while 10.125 differs from its rounding to cents and is refused. Zero passes, since only
        // negative values are turned away.
        if (!saldo || *saldo < Currency() || Arredonda(*saldo, 2) != *saldo)
            throw EDadosInvalidos("--saldo-fgts: \"" + a.saldo_fgts +
                                  "\" não é um valor em reais (use ponto decimal e até dois decimais, por exemplo "
                                  "15230.47)");
        p.saldoFGTS = *saldo;
    }
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    // The database option is checked last, so mistakes in the request itself are reported first.
    a.banco->Valida();
    return p;
}

// Prints the termination kinds as one JSON line or as a text table. MotivosDeRescisao takes no
// connection, so the database is opened first and the local keeps it open until the return.
int Motivos(const std::string &banco, bool json) {
    const BancoAberto aberto(banco);
    const std::vector<TMotivoRescisao> motivos = MotivosDeRescisao();
    if (json) {
        Json j;
        // Starting from an explicit array makes an empty list print as [] and not as null.
        auto &lista = j["motivos"] = Json::array();
        for (const auto &m : motivos)
            lista.push_back({{"codigo", m.codigo}, {"descricao", m.descricao}});
        // Invalid UTF-8 in a description is replaced when dumped; the default handler would throw
        // and lose the whole answer.
        std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
        return 0;
    }
    std::cout << "Motivos de rescisão (" << motivos.size() << "):\n";
    for (const auto &m : motivos)
        std::cout << "  " << Coluna(std::to_string(m.codigo), 6) << m.descricao << "\n";
    return 0;
}

//! The termination object of the JSON (and the text summary's data).
Json ObjetoRescisao(const TPedidoRescisao &p, const std::string &aviso, const TDadosRescisao &d,
                    const TMotivoRescisao &m, Currency fgtsDoMes, Currency &saldo, Currency &multa, const Holerite &h) {
    // The fine is on the balance with the deposits of the termination's month.
    saldo = d.saldoFGTS + fgtsDoMes;
    // Worked example: a balance of 1000.00 plus 80.00 deposited in the month gives 1080.00, and
    // with a percentage of 40 the fine is 1080.00 * 40 / 100 = 432.00. Both amounts also go back
    // through the reference parameters, because the text summary prints them; the object must
    // therefore be built before TextoRescisao is called.
    multa = Arredonda(saldo * m.percMultaFGTS / int64_t(100), 2);
    Json r{{"data", Iso(p.data)}, {"motivo", p.motivo}, {"aviso", aviso}, {"aviso_dias", d.avisoDias}};
    // The key is present even without a projection, with null as its value; TextoRescisao tests
    // for that null.
    r["projecao"] = d.projecao.IsNull() ? Json() : Json(Iso(d.projecao));
    // The twelfths the payslip pays.
    const TAvosRescisao avos = AvosPagosNaRescisao(p, d, h.itens);
    // The twelfths are counted from the items of the payslip, not from the request alone. When
    // nothing was stored the callers pass an empty Holerite, so there are no items to count from.
    r["avos_13"] = avos.decimo;
    r["avos_ferias"] = avos.ferias;
    r["saldo_fgts"] = Dinheiro(saldo);
    r["saldo_fgts_informado"] = d.saldoInformado;
    r["multa_fgts"] = Dinheiro(multa);
    r["avisos"] = d.avisos;
    return r;
}

//! Money read back from a dumped object (a number with decimals) marked again, so that the object dumps
//! with two decimals as the other commands write it.
void MarcaDinheiro(Json &j) {
    // Parsing a dumped payslip turns 1234.50 into the float 1234.5 and loses the final zero;
    // marking it again brings back two decimals. Integers such as codes and counts are left alone,
    // and amounts already marked are strings, so they are not touched either. Any float in the
    // object is treated as money.
    if (j.is_number_float())
        j = Dinheiro(Currency::FromDouble(j.get<double>()));
    else if (j.is_structured())
        for (auto &v : j)
            MarcaDinheiro(v);
}

std::vector<InconsistenciaHost> Entradas(const TInconsistencias_JOV &lista) {
    std::vector<InconsistenciaHost> entradas;
    for (const TInconsistencia &i : lista.Itens())
        entradas.push_back({0, 0, i.Texto});
    return entradas;
}

//! The employee's payslip of the month as the payroll layer reads it back: the stored payroll or, with
//! `previa`, the stored preview (per employee, or the sum of its service-taker shares). Empty when none is
//! stored.
std::optional<Holerite> HoleriteGravado(const TPedidoRescisao &p, bool previa) {
    std::optional<Holerite> holerite;
    // The company must already be resolved, because the selection uses p.empresa as it stands. The
    // month comes from the termination date, and the list narrows the reading to one employee, so
    // the callback has one payslip to keep.
    const SelecaoFolha selecao{p.data.Referencia(), p.empresa, false, {p.colaborador}};
    LeFolhaGravada(previa ? TabelasPreviaRescisao() : TabelasFolhaNormal(), selecao,
                   [&](const Holerite &h) { holerite = h; });
    return holerite;
}

// Reads dates, notice and twelfths from the JSON object, so the text and the JSON show the same
// values. The balance and the fine come as separate parameters because inside the object they are
// marked strings, not amounts.
void TextoRescisao(const Json &r, const TMotivoRescisao &m, const TDadosRescisao &d, Currency saldo, Currency multa) {
    std::cout << "Rescisão em " << r["data"].get<std::string>() << " (motivo " << m.codigo << ", " << m.descricao
              << "), aviso " << r["aviso"].get<std::string>() << " de " << r["aviso_dias"].get<int>() << " dia(s)";
    // Asking a null value for a string throws, so the projection is tested first.
    if (!r["projecao"].is_null())
        std::cout << ", projeção até " << r["projecao"].get<std::string>();
    std::cout << "\n  13º salário: " << r["avos_13"].get<int>()
              << "/12 avos   férias proporcionais: " << r["avos_ferias"].get<int>() << "/12 avos\n  Saldo do FGTS "
              << saldo.ToString(2);
    if (d.saldoInformado)
        std::cout << " (" << d.saldoFGTS.ToString(2) << " informado do extrato e os depósitos do mês)";
    std::cout << "   multa " << multa.ToString(2) << "\n";
    for (const std::string &aviso : d.avisos)
        std::cout << "  " << aviso << "\n";
}

// Runs the preview calculation object directly instead of going through CalculaFolha. The request
// is written first, the calculation then stores its result, and the payslip is read back from the
// preview tables, so these steps cannot change places. Needs an open database and a resolved
// company.
int Previa(const TPedidoRescisao &p, const std::string &avisoTexto, const TMotivoRescisao &m,
           const TDadosRescisao &d, bool json) {
    RegistraPreviaRescisao(p, m, d);
    // Declaration order matters: locals are destroyed in reverse, so the calculation goes first,
    // while the list it points to and its owner still exist.
    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> calculo(TCalculo::Create<TCalculo_FolhaNormal_Prev_Resc>(&owner));
    calculo->SetInconsistencia(&lista);
    // Storing is switched on because HoleriteGravado later reads the result from the tables, not
    // from this object.
    calculo->pGravaCalculo(true);
    calculo->Select_Calc(&owner, p.data.Referencia(), "BDCODEMP = " + std::to_string(p.empresa),
                         "BDCODCOL = " + std::to_string(p.colaborador), nullptr, TParCalculo(), TDateTime(),
                         TDateTime());
    ExecutaCalculoGeral(*calculo, 1);
    calculo->FreeCalc();
    // The error count decides three things below: the number of calculated employees, whether the
    // payslip is shown, and the exit code.
    const int erros = lista.CountErros();
    const std::optional<Holerite> h = HoleriteGravado(p, true);
    Currency saldo, multa;
    // Built even when no payslip was found, since the text summary is printed after errors too; an
    // empty Holerite then stands in for it.
    const Json rescisao =
        ObjetoRescisao(p, avisoTexto, d, m, FGTSDoMesDaRescisao(p.empresa, p.colaborador, p.data.Referencia(), true),
                       saldo, multa, h.value_or(Holerite{}));
    if (json) {
        Json j{{"folha", "previa-rescisao"}, {"competencia", p.data.Referencia()}, {"empresa", p.empresa},
               {"calculados", erros ? 0 : 1}};
        auto &inc = j["inconsistencias"] = Json::array();
        for (const TInconsistencia &i : lista.Itens())
            inc.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}});
        // An ordered_json object keeps its members in a vector, so adding this key may move them.
        // The reference to the inconsistencies must not be used from here on.
        auto &cols = j["colaboradores"] = Json::array();
        // After an error the array stays empty, and the termination object, which hangs on the
        // employee, is left out with it.
        if (!erros && h) {
            Json o = Json::parse(HoleriteJsonTexto(*h));
            // Done before the termination object is attached, as that one already carries its
            // marks.
            MarcaDinheiro(o);
            o["rescisao"] = rescisao;
            cols.push_back(o);
        }
        // The marks become plain numbers in the dumped text, so this has to be the last step
        // before printing.
        std::cout << NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
        return erros ? 1 : 0;
    }
    std::cout << "Prévia de rescisão do colaborador " << p.colaborador
              << " (gravada só nas tabelas da prévia; a folha do mês não foi alterada)\n";
    TextoRescisao(rescisao, m, d, saldo, multa);
    // A preview split among service takers shows each share: no other command reads them.
    if (!erros && h)
        std::cout << HoleriteTexto(*h, p.data.Referencia(), !h->tomadores.empty());
    for (const TInconsistencia &i : lista.Itens())
        std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
    return erros ? 1 : 0;
}

// Registers the termination and calculates the month through CalculaFolha, then reads the stored
// payslip back to print it. The registration is not made here but handed over as a callback that
// holds references to p, m and d; it has to run before this function returns.
int Real(const TPedidoRescisao &p, const std::string &avisoTexto, const TMotivoRescisao &m, const TDadosRescisao &d,
         const std::string &banco, bool json) {
    PedidoCalculo pedido;
    pedido.competencia = p.data.Referencia();
    pedido.empresa = p.empresa;
    pedido.colaboradores = {p.colaborador};
    pedido.recalcular = true;
    pedido.lote = 1;
    // The registration and the month commit together: a failure or a kill leaves the contract and the
    // month as they were, and the same request can be made again.
    pedido.naTransacaoDoCalculo = [&] { RegistraRescisao(p, m, d); };
    // A signal from here on stops the run after its batch (the one employee): whole or absent.
    InterrupcaoDoCalculo interrupcao;
    // Called before CalculaFolha, so that a signal arriving during the calculation is already
    // handled.
    interrupcao.Atende();
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, banco, progresso);
    // The request holds one employee, so an empty list means that nothing was kept: the
    // registration was undone together with the month.
    const bool desfeita = r.calculados.empty();
    const SelecaoFolha selecao{pedido.competencia, p.empresa, false, {p.colaborador}};
    const Holerite holerite = HoleriteGravado(p, false).value_or(Holerite{});
    Currency saldo, multa;
    const Json rescisao =
        ObjetoRescisao(p, avisoTexto, d, m, FGTSDoMesDaRescisao(p.empresa, p.colaborador, pedido.competencia, false),
                       saldo, multa, holerite);
    if (json) {
        std::ostringstream texto;
        // The document is written by the same writer as the normal payroll's and then parsed, so
        // that the termination can be added to it without a second layout to maintain.
        EscreveFolhaJson(texto, *TipoDeFolha("normal"), selecao, static_cast<int>(r.calculados.size()),
                         r.inconsistencias, static_cast<int>(r.sem_valores.size()));
        Json j = Json::parse(texto.str());
        MarcaDinheiro(j);
        j["folha"] = "rescisao";
        // The fallback 0 for a missing code never matches, since Valida demands an employee number
        // of at least 1. With no employee in the document the loop does nothing.
        for (auto &c : j["colaboradores"])
            if (c.value("codcol", 0) == p.colaborador)
                c["rescisao"] = rescisao;
        std::cout << NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
    } else {
        std::cout << "Rescisão do colaborador " << p.colaborador;
        std::cout << (desfeita ? " não registrada: a folha do mês não foi gravada\n"
                               : " registrada e folha do mês calculada, gravada e contabilizada\n");
        TextoRescisao(rescisao, m, d, saldo, multa);
        if (!r.calculados.empty())
            std::cout << HoleriteTexto(holerite, pedido.competencia);
        for (const InconsistenciaHost &i : r.inconsistencias)
            std::cout << "  " << i.mensagem << "\n";
    }
    // A signal takes precedence over the error count: 130 is the usual shell code for an
    // interrupted command. It does not mean that nothing was stored, because the batch may have
    // finished; the printed answer tells which.
    if (r.sinal)
        return 130;
    return r.erros > 0 || r.calculados.empty() || desfeita ? 1 : 0;
}

// Bad options fail before the database is opened. The company is resolved before the employee is
// checked, because the employee is looked up within that company, and both precede
// ExecutaRescisao, which takes them as settled.
int RunRescisao(const Args &a) {
    if (a.motivos) {
        a.banco->Valida();
        return Motivos(a.banco->Caminho(), a.json);
    }
    TPedidoRescisao p = Valida(a);
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    if (!a.previa)
        RecusaBancoSomenteLeitura(banco);
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, {p.colaborador});
    return ExecutaRescisao(p, a.previa, banco, a.json);
}

// Parsing happens after this function returns and writes into the fields bound here, so the Args
// live in a shared_ptr that the returned lambda also holds.
CommandRun DefineRescisao(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--colaborador", a->colaborador, "o colaborador")->type_name("N");
    command.add_option("--data", a->data, "o último dia do contrato")->type_name("AAAA-MM-DD");
    command.add_option("--motivo", a->motivo, "o motivo da rescisão (veja --motivos)")->type_name("CODIGO");
    command
        .add_option("--aviso", a->aviso,
                    "o aviso prévio: trabalhado, indenizado, dispensado ou (no pedido de demissão sem cumpri-lo) "
                    "descontado")
        ->type_name("TIPO");
    command.add_option("--data-aviso", a->data_aviso, "a data do aviso (sem ela, a da rescisão)")
        ->type_name("AAAA-MM-DD");
    command
        .add_option("--saldo-fgts", a->saldo_fgts,
                    "o saldo do FGTS para fins rescisórios do extrato (os depósitos do contrato até o mês "
                    "anterior, com juros e correção), no lugar dos depósitos gravados neste banco")
        ->type_name("VALOR");
    command.add_flag("--previa", a->previa, "calcula a prévia, sem registrar a rescisão nem alterar a folha");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_flag("--motivos", a->motivos, "lista os motivos de rescisão do banco");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunRescisao(*a); };
}

// The constructor of this global registers the command while the program starts. The inner
// namespace keeps `reg`, `Args` and `Valida` apart from those of the other commands, which use the
// same names.
RegisterCommand reg{"rescisao",
                    "--colaborador N --data AAAA-MM-DD --motivo CODIGO --aviso "
                    "trabalhado|indenizado|dispensado|descontado [--data-aviso AAAA-MM-DD] [--saldo-fgts VALOR] "
                    "[--previa] [--empresa N] [--json] | --motivos [--json]   registra a "
                    "rescisão e calcula a folha do mês (com --previa, só a prévia)",
                    DefineRescisao};

} // namespace cmd_rescisao

// The reverse of the choice made in Valida; a new kind of notice must be added in both, or it
// would be written here as "indenizado".
std::string AvisoTexto(TAvisoRescisao prAviso) {
    switch (prAviso) {
    case TAvisoRescisao::Trabalhado:
        return "trabalhado";
    case TAvisoRescisao::Dispensado:
        return "dispensado";
    case TAvisoRescisao::Descontado:
        return "descontado";
    default:
        return "indenizado";
    }
}

// Shared end of both roads, outside the command's namespace so that it can be called without
// command-line texts; the notice is therefore rebuilt from the enum. The caller must have opened
// the database, resolved the company and checked the employee, as RunRescisao does. The kind is
// read first because PreparaRescisao needs it.
int ExecutaRescisao(const TPedidoRescisao &prPedido, bool prPrevia, const std::string &prBanco, bool prJson) {
    const TMotivoRescisao m = LeMotivoRescisao(prPedido.motivo);
    const TDadosRescisao d = PreparaRescisao(prPedido, m, prPrevia);
    const std::string aviso = AvisoTexto(prPedido.aviso);
    return prPrevia ? cmd_rescisao::Previa(prPedido, aviso, m, d, prJson)
                    : cmd_rescisao::Real(prPedido, aviso, m, d, prBanco, prJson);
}

} // namespace folha::app
