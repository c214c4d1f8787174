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
#include <sstream>

namespace folha::app {
namespace cmd_rescisao {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::NumerosDeDinheiro;

struct Args {
    std::string colaborador, data, motivo, aviso, data_aviso, empresa;
    bool previa = false, json = false, motivos = false;
    std::unique_ptr<OpcaoBanco> banco;
};

std::string Iso(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

TPedidoRescisao Valida(const Args &a) {
    if (a.colaborador.empty() || a.data.empty() || a.motivo.empty() || a.aviso.empty())
        throw EDadosInvalidos("Informe --colaborador, --data, --motivo e --aviso (ou --motivos para a lista dos "
                              "motivos)");
    TPedidoRescisao p;
    p.colaborador = NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999);
    p.data = DataDoTexto(a.data, "--data");
    p.motivo = NumeroDoTexto(a.motivo, "--motivo", 0, 999999999);
    if (a.aviso == "trabalhado")
        p.aviso = TAvisoRescisao::Trabalhado;
    else if (a.aviso == "indenizado")
        p.aviso = TAvisoRescisao::Indenizado;
    else if (a.aviso == "dispensado")
        p.aviso = TAvisoRescisao::Dispensado;
    else
        throw EDadosInvalidos("--aviso: \"" + a.aviso + "\" não é trabalhado, indenizado ou dispensado");
    if (!a.data_aviso.empty())
        p.dataAviso = DataDoTexto(a.data_aviso, "--data-aviso");
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    a.banco->Valida();
    return p;
}

int Motivos(const std::string &banco, bool json) {
    const BancoAberto aberto(banco);
    const auto r = ConexaoAtual()->Query(
        "select BDCODPRES, BDDESCPRES from QRH_BASE_TPREPRESC where BDTIPOMOV = 0 order by BDCODPRES");
    if (json) {
        Json j;
        auto &lista = j["motivos"] = Json::array();
        for (const auto &l : r.rows)
            lista.push_back({{"codigo", l[0].AsInteger()}, {"descricao", l[1].AsString()}});
        std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
        return 0;
    }
    std::cout << "Motivos de rescisão (" << r.rows.size() << "):\n";
    for (const auto &l : r.rows)
        std::cout << "  " << Coluna(std::to_string(l[0].AsInteger()), 6) << l[1].AsString() << "\n";
    return 0;
}

//! The termination object of the JSON (and the text summary's data).
Json ObjetoRescisao(const TPedidoRescisao &p, const std::string &aviso, const TDadosRescisao &d,
                    const TMotivoRescisao &m, Currency fgtsDoMes, Currency &saldo, Currency &multa, const Holerite &h) {
    // The fine is on the balance with the deposits of the termination's month.
    saldo = d.saldoFGTS + fgtsDoMes;
    multa = Arredonda(saldo * m.percMultaFGTS / int64_t(100), 2);
    Json r{{"data", Iso(p.data)}, {"motivo", p.motivo}, {"aviso", aviso}, {"aviso_dias", d.avisoDias}};
    r["projecao"] = d.projecao.IsNull() ? Json() : Json(Iso(d.projecao));
    // The twelfths the payslip pays.
    const TAvosRescisao avos = AvosPagosNaRescisao(p, d, h.itens);
    r["avos_13"] = avos.decimo;
    r["avos_ferias"] = avos.ferias;
    r["saldo_fgts"] = Dinheiro(saldo);
    r["multa_fgts"] = Dinheiro(multa);
    return r;
}

//! Money read back from a dumped object (a number with decimals) marked again, so that the object dumps
//! with two decimals as the other commands write it.
void MarcaDinheiro(Json &j) {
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

//! The preview's payslip, read from the preview tables.
Holerite HoleritePrevia(const TPedidoRescisao &p, Currency &fgts13) {
    TConexao &con = *ConexaoAtual();
    Holerite h;
    h.codcol = p.colaborador;
    const auto nome = con.Query("select BDNOMCOL, BDTIPOCOL, BDCLASSECOL, BDINTERMITENTE from QRH_EMP_TCOLCON where "
                                "BDCODEMP = ? and BDCODCOL = ?",
                                {Variant(p.empresa), Variant(p.colaborador)});
    h.nome = nome.rows.at(0).at(0).AsString();
    h.tipo = TipoDoContrato(nome.rows[0][1].AsInteger(), nome.rows[0][2].AsInteger(),
                            nome.rows[0][3].AsString() == "TRUE");
    const auto itens = con.Query(
        "select I.BDCODVER, V.BDDESCVER, V.BDCLAVER, (select first 1 R.BDTIPOCODVER from QRH_BASE_TVERBAS_REF R "
        "where R.BDCODVER = I.BDCODVER and R.BDREFVER <= ? order by R.BDREFVER desc), I.BDREFVFNPR, I.BDVALVFNPR "
        "from QRHF_EMP_TVERBAFN_PREV_RESC I join QRH_BASE_TVERBAS V on V.BDCODVER = I.BDCODVER where I.BDCODEMP = ? "
        "and I.BDCODCOL = ? order by V.BDORDEMVER, I.BDCODVER",
        {Variant(p.data.Referencia()), Variant(p.empresa), Variant(p.colaborador)});
    for (const auto &l : itens.rows) {
        ItemHolerite i{l[0].AsInteger(), l[1].AsString(), NaturezaDaVerba(l[3].AsInteger(), l[2].AsString()),
                       l[4].AsCurrency(), l[5].AsCurrency()};
        if (i.natureza == "provento")
            h.proventos += i.valor;
        else if (i.natureza == "desconto")
            h.descontos += i.valor;
        h.itens.push_back(i);
    }
    h.liquido = h.proventos - h.descontos;
    const auto cab = con.Query("select BDBINSSFNPR, BDINSSFNPR, BDBIRRFFNPR, BDIRRFFNPR, BDBFGTSFNPR, BDFGTSFNPR, "
                               "BDFGTS13FNPR from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?",
                               {Variant(p.empresa), Variant(p.colaborador)});
    if (!cab.rows.empty()) {
        const auto &c = cab.rows[0];
        h.base_inss = c[0].AsCurrency();
        h.inss = c[1].AsCurrency();
        h.base_irrf = c[2].AsCurrency();
        h.irrf = c[3].AsCurrency();
        h.base_fgts = c[4].AsCurrency();
        h.fgts = c[5].AsCurrency();
        fgts13 = c[6].AsCurrency();
    }
    return h;
}

Json HoleriteJson(const Holerite &h) {
    Json o{{"codcol", h.codcol}, {"nome", h.nome}, {"tipo", h.tipo}};
    auto &itens = o["itens"] = Json::array();
    for (const ItemHolerite &i : h.itens)
        itens.push_back({{"verba", i.verba},
                         {"descricao", i.descricao},
                         {"natureza", i.natureza},
                         {"referencia", Dinheiro(i.referencia)},
                         {"valor", Dinheiro(i.valor)}});
    for (const auto &[nome, valor] :
         {std::pair{"proventos", h.proventos}, {"descontos", h.descontos}, {"liquido", h.liquido},
          {"base_inss", h.base_inss}, {"inss", h.inss}, {"base_irrf", h.base_irrf}, {"irrf", h.irrf},
          {"base_fgts", h.base_fgts}, {"fgts", h.fgts}})
        o[nome] = Dinheiro(valor);
    return o;
}

void TextoRescisao(const Json &r, const TMotivoRescisao &m, Currency saldo, Currency multa) {
    std::cout << "Rescisão em " << r["data"].get<std::string>() << " (motivo " << m.codigo << ", " << m.descricao
              << "), aviso " << r["aviso"].get<std::string>() << " de " << r["aviso_dias"].get<int>() << " dia(s)";
    if (!r["projecao"].is_null())
        std::cout << ", projeção até " << r["projecao"].get<std::string>();
    std::cout << "\n  13º salário: " << r["avos_13"].get<int>() << "/12 avos   férias proporcionais: "
              << r["avos_ferias"].get<int>() << "/12 avos\n  Saldo do FGTS " << saldo.ToString(2) << "   multa " << multa.ToString(2) << "\n";
}

int Previa(const TPedidoRescisao &p, const std::string &avisoTexto, const TMotivoRescisao &m,
           const TDadosRescisao &d, bool json) {
    RegistraPreviaRescisao(p, m, d);
    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> calculo(TCalculo::Create<TCalculo_FolhaNormal_Prev_Resc>(&owner));
    calculo->SetInconsistencia(&lista);
    calculo->pGravaCalculo(true);
    calculo->Select_Calc(&owner, p.data.Referencia(), "BDCODEMP = " + std::to_string(p.empresa),
                         "BDCODCOL = " + std::to_string(p.colaborador), nullptr, TParCalculo(), TDateTime(),
                         TDateTime());
    ExecutaCalculoGeral(*calculo, 1);
    calculo->FreeCalc();
    const int erros = lista.CountErros();
    Currency fgts13;
    const Holerite h = HoleritePrevia(p, fgts13);
    Currency saldo, multa;
    const Json rescisao = ObjetoRescisao(p, avisoTexto, d, m, h.fgts + fgts13, saldo, multa, h);
    if (json) {
        Json j{{"folha", "previa-rescisao"}, {"competencia", p.data.Referencia()}, {"empresa", p.empresa},
               {"calculados", erros ? 0 : 1}};
        auto &inc = j["inconsistencias"] = Json::array();
        for (const TInconsistencia &i : lista.Itens())
            inc.push_back({{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}});
        auto &cols = j["colaboradores"] = Json::array();
        if (!erros) {
            Json o = HoleriteJson(h);
            o["rescisao"] = rescisao;
            cols.push_back(o);
        }
        std::cout << NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
        return erros ? 1 : 0;
    }
    std::cout << "Prévia de rescisão do colaborador " << p.colaborador
              << " (gravada só nas tabelas da prévia; a folha do mês não foi alterada)\n";
    TextoRescisao(rescisao, m, saldo, multa);
    if (!erros)
        std::cout << HoleriteTexto(h, p.data.Referencia());
    for (const TInconsistencia &i : lista.Itens())
        std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
    return erros ? 1 : 0;
}

int Real(const TPedidoRescisao &p, const std::string &avisoTexto, const TMotivoRescisao &m,
         const TDadosRescisao &d, const std::string &banco, bool json) {
    // A termination whose month is not stored leaves the contract as it found it: nothing half-stored.
    const TRegistroRescisaoAnterior anterior = LeRegistroRescisao(p.empresa, p.colaborador);
    RegistraRescisao(p, m, d);
    PedidoCalculo pedido;
    pedido.competencia = p.data.Referencia();
    pedido.empresa = p.empresa;
    pedido.colaboradores = {p.colaborador};
    pedido.recalcular = true;
    pedido.lote = 1;
    // A signal from here on stops the run after its batch (the one employee): whole or absent.
    InterrupcaoDoCalculo interrupcao;
    interrupcao.Atende();
    ProgressoCalculo progresso;
    ResultadoCalculo r;
    try {
        r = CalculaFolha(pedido, banco, progresso);
    } catch (...) {
        // The run's own failure is what the clerk is told; an undo that fails too leaves the registration,
        // which the same request asked again completes.
        try {
            DesfazRegistroRescisao(p, anterior);
        } catch (...) {
        }
        throw;
    }
    const bool desfeita = DesfazRegistroRescisao(p, anterior);
    const SelecaoFolha selecao{pedido.competencia, p.empresa, false, {p.colaborador}};
    Currency fgtsDoMes;
    Holerite holerite;
    LeFolhaGravada(selecao, [&](const Holerite &h) { holerite = h; });
    const auto fgts13 = ConexaoAtual()->Query("select coalesce(BDFGTS13FN, 0) from QRHF_EMP_TFOLHANORMAL where "
                                              "BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                                              {Variant(p.empresa), Variant(p.colaborador), Variant(pedido.competencia)});
    fgtsDoMes = holerite.fgts + (fgts13.rows.empty() ? Currency() : fgts13.rows[0][0].AsCurrency());
    Currency saldo, multa;
    const Json rescisao = ObjetoRescisao(p, avisoTexto, d, m, fgtsDoMes, saldo, multa, holerite);
    if (json) {
        std::ostringstream texto;
        EscreveFolhaJson(texto, *TipoDeFolha("normal"), selecao, static_cast<int>(r.calculados.size()),
                         r.inconsistencias, static_cast<int>(r.sem_valores.size()));
        Json j = Json::parse(texto.str());
        MarcaDinheiro(j);
        j["folha"] = "rescisao";
        for (auto &c : j["colaboradores"])
            if (c.value("codcol", 0) == p.colaborador)
                c["rescisao"] = rescisao;
        std::cout << NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
    } else {
        std::cout << "Rescisão do colaborador " << p.colaborador;
        std::cout << (desfeita ? " não registrada: a folha do mês não foi gravada\n"
                               : " registrada e folha do mês calculada, gravada e contabilizada\n");
        TextoRescisao(rescisao, m, saldo, multa);
        if (!r.calculados.empty())
            std::cout << HoleriteTexto(holerite, pedido.competencia);
        for (const InconsistenciaHost &i : r.inconsistencias)
            std::cout << "  " << i.mensagem << "\n";
    }
    if (r.sinal)
        return 130;
    return r.erros > 0 || r.calculados.empty() || desfeita ? 1 : 0;
}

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

CommandRun DefineRescisao(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--colaborador", a->colaborador, "o colaborador")->type_name("N");
    command.add_option("--data", a->data, "o último dia do contrato")->type_name("AAAA-MM-DD");
    command.add_option("--motivo", a->motivo, "o motivo da rescisão (veja --motivos)")->type_name("CODIGO");
    command.add_option("--aviso", a->aviso, "o aviso prévio: trabalhado, indenizado ou dispensado")
        ->type_name("TIPO");
    command.add_option("--data-aviso", a->data_aviso, "a data do aviso (sem ela, a da rescisão)")
        ->type_name("AAAA-MM-DD");
    command.add_flag("--previa", a->previa, "calcula a prévia, sem registrar a rescisão nem alterar a folha");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, a única do banco)")->type_name("N");
    command.add_flag("--motivos", a->motivos, "lista os motivos de rescisão do banco");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunRescisao(*a); };
}

RegisterCommand reg{"rescisao",
                    "--colaborador N --data AAAA-MM-DD --motivo CODIGO --aviso trabalhado|indenizado|dispensado "
                    "[--data-aviso AAAA-MM-DD] [--previa] [--empresa N] [--json] | --motivos [--json]   registra a "
                    "rescisão e calcula a folha do mês (com --previa, só a prévia)",
                    DefineRescisao};

} // namespace cmd_rescisao

std::string AvisoTexto(TAvisoRescisao prAviso) {
    switch (prAviso) {
    case TAvisoRescisao::Trabalhado:
        return "trabalhado";
    case TAvisoRescisao::Dispensado:
        return "dispensado";
    default:
        return "indenizado";
    }
}

int ExecutaRescisao(const TPedidoRescisao &prPedido, bool prPrevia, const std::string &prBanco, bool prJson) {
    const TMotivoRescisao m = LeMotivoRescisao(prPedido.motivo);
    const TDadosRescisao d = PreparaRescisao(prPedido, m, prPrevia);
    const std::string aviso = AvisoTexto(prPedido.aviso);
    return prPrevia ? cmd_rescisao::Previa(prPedido, aviso, m, d, prJson)
                    : cmd_rescisao::Real(prPedido, aviso, m, d, prBanco, prJson);
}

} // namespace folha::app
