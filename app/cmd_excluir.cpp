// `folha excluir`: deletes the stored normal payroll of a month, of some employees (each with its
// history and per-taker payroll) or of the whole company (with the eSocial exclusions of the reported
// pay statements and terminations), in one transaction. Refuses a month closed in eSocial, a month
// without a stored payroll and a month with later months stored. With --folha it deletes the stored
// payroll of that kind instead (the advance of the 13th salary, the 13th salary or its complement),
// with its own refusals (the salary advance of one date keeps the terminated, the away and those on
// vacation unless --demitidos, --afastados, --em-ferias ask for them); --folha ferias deletes one stored vacation of an
// employee, named by its first day (--inicio), with its items, months and accounting, refused when a normal payroll
// read it;
// --folha complementar deletes the complementary payrolls of the month paid on one date (--pagamento)
// with the markers they left on the month's header, and names the normal payrolls that carried them;
// --folha complementar-intermitente, those of intermittent convocations, refused while a later one of
// the same convocation and month is stored; --folha intermitente --convocacao N deletes one convocation
// of the month, refused while a later convocation taxed with it is stored.
// Exit codes: 0 deleted, 1 refused, not confirmed or failed, 2 bad usage.
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "payroll/other/advance/uAdiantamentosGravados.h"
#include "payroll/uTiposDeFolha.h"
#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp2/uEventosESocial.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_excluir {

struct Args {
    std::string competencia, empresa, colaborador, folha = "normal", inicio, pagamento, convocacao, tipo;
    bool sim = false, json = false;
    bool demitidos = false, afastados = false, emFerias = false; //!< the advance's groups
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    int competencia = 0, empresa = 0;
    std::vector<int> colaboradores;
    const TTipoDeFolha *tipo = nullptr;
    TDateTime inicio;  //!< the vacation's first day
    int pagamento = 0; //!< the complementary payroll's payment date (YYYYMMDD)
    int convocacao = 0; //!< one convocation of the intermittent payroll (0: the whole month)
    bool adiantamento = false; //!< the salary advance, which keeps the groups not asked for
};

bool SaoFerias(const Pedido &p) { return p.tipo->Nome() == "ferias"; }
bool EIntermitente(const Pedido &p) { return p.tipo->Nome() == "complementar-intermitente"; }
bool EComplementar(const Pedido &p) { return p.tipo->Nome() == "complementar" || EIntermitente(p); }

Pedido Valida(const Args &a) {
    Pedido p;
    p.tipo = TipoDeFolhaDoTexto(a.folha, "que se exclua aqui");
    const bool avulsa = p.tipo->Nome() == "avulsa";
    if (avulsa) {
        // One type and payment date; the month is the payment's.
        if (!a.competencia.empty())
            throw EDadosInvalidos(
                "--competencia não se usa com --folha avulsa: informe --tipo N --pagamento AAAA-MM-DD");
        p.tipo = TipoAvulsaDoPedido(a.tipo, a.pagamento, p.competencia);
    } else if (!a.tipo.empty())
        throw EDadosInvalidos("--tipo só se usa com --folha avulsa");
    if (avulsa) {
    } else if (SaoFerias(p)) {
        // One vacation: the employee and its first day; no month.
        const std::optional<TDateTime> d = a.inicio.size() == 10 ? ParseDate(a.inicio) : std::nullopt;
        if (!d)
            throw EDadosInvalidos("--inicio: \"" + a.inicio + "\" não é uma data AAAA-MM-DD válida (com --folha "
                                  "ferias, informe o primeiro dia de gozo)");
        p.inicio = *d;
        p.colaboradores = {NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999)};
        p.competencia = p.inicio.Referencia();
    } else if (p.tipo->Nome() == "adiantamento-salarial" && a.competencia.empty() && !a.pagamento.empty()) {
        // The advance date names its month.
        p.competencia = DataDoTexto(a.pagamento, "--pagamento").Referencia();
    } else {
        if (!a.inicio.empty())
            throw EDadosInvalidos("--inicio só se usa com --folha ferias");
        p.competencia = CompetenciaDoTexto(a.competencia);
    }
    if (p.tipo->Nome() == "adiantamento-salarial") {
        p.tipo = TipoComPagamento(p.tipo, a.pagamento, p.competencia, false);
        const TDateTime d = p.tipo->Pagamento();
        const int grupos =
            (a.demitidos ? geaDemitidos : 0) | (a.afastados ? geaAfastados : 0) | (a.emFerias ? geaFerias : 0);
        p.tipo =
            &TipoDeFolhaAdiantamentoSalarial(d.IsNull() ? 0 : d.Year() * 10000 + d.Month() * 100 + d.Day(), grupos);
        p.adiantamento = true;
    } else if (a.demitidos || a.afastados || a.emFerias)
        throw EDadosInvalidos("--demitidos, --afastados e --em-ferias são da exclusão do adiantamento salarial: use "
                              "--folha adiantamento-salarial");
    if (EComplementar(p)) {
        // A month may have several complementary payrolls: the payment date names one.
        const std::optional<TDateTime> d = a.pagamento.size() == 10 ? ParseDate(a.pagamento) : std::nullopt;
        if (!d)
            throw EDadosInvalidos("--pagamento: \"" + a.pagamento +
                                  "\" não é uma data AAAA-MM-DD válida (com "
                                  "--folha " +
                                  p.tipo->Nome() + ", informe a data de pagamento da folha)");
        p.pagamento = d->Year() * 10000 + d->Month() * 100 + d->Day();
    } else if (!a.pagamento.empty() && !avulsa && p.tipo->Nome() != "adiantamento-salarial")
        throw EDadosInvalidos("--pagamento só se usa com --folha complementar, complementar-intermitente, avulsa ou "
                              "adiantamento-salarial");
    if (!a.convocacao.empty()) {
        if (p.tipo->Nome() != "intermitente")
            throw EDadosInvalidos("--convocacao é a convocação da folha intermitente: use --folha intermitente");
        p.convocacao = NumeroDoTexto(a.convocacao, "--convocacao", 1, 999999999);
    }
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty() && !SaoFerias(p))
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    a.banco->Valida();
    // A question needs someone to answer it.
    if (!a.sim && !isatty(STDIN_FILENO))
        throw EDadosInvalidos("Sem terminal para confirmar a exclusão: use --sim para excluir sem pergunta");
    return p;
}

//! What was deleted, in JSON or text.
//! mantidos: the stored advances the deletion left (their groups not asked for); -1 for other kinds.
void Responde(bool json, const Pedido &p, int excluidos, int eventos, int mantidos = -1) {
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = p.tipo->Nome();
        j["competencia"] = p.competencia;
        j["empresa"] = p.empresa;
        j["excluidos"] = excluidos;
        if (mantidos >= 0)
            j["mantidos"] = mantidos;
        j["exclusoes_esocial"] = eventos;
        std::cout << j.dump() << "\n";
        return;
    }
    std::string titulo = p.tipo->Descricao();
    titulo[0] = char(std::toupper(static_cast<unsigned char>(titulo[0])));
    std::cout << titulo << " " << MesAnoTexto(p.competencia) << " da empresa " << p.empresa << ": " << excluidos
              << " colaborador(es) excluído(s)";
    if (eventos > 0)
        std::cout << "; " << eventos << " exclusão(ões) de evento registrada(s) para o eSocial";
    std::cout << "\n";
    if (mantidos > 0)
        std::cout << mantidos
                  << " adiantamento(s) mantido(s), de colaborador(es) demitido(s), afastado(s) ou em férias no "
                     "mês: para excluí-los, use --demitidos, --afastados ou --em-ferias\n";
}

//! One stored vacation, by its first day.
int ExcluiFerias(const Pedido &p, bool sim, bool json) {
    const int col = p.colaboradores.at(0);
    const std::string dia = FormatDateTime("dd/mm/yyyy", p.inicio);
    const std::string recusa = VerificaExclusaoFerias(p.empresa, col, p.inicio);
    if (!recusa.empty())
        return Recusa("excluir", recusa, 1);
    if (!sim && !RespostaSim("Excluir as férias do colaborador " + std::to_string(col) + " da empresa " +
                             std::to_string(p.empresa) + " que começam em " + dia + "?")) {
        std::cout << "Exclusão cancelada: nada foi excluído.\n";
        return 1;
    }
    int excluidas = 0;
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        excluidas = folha::ExcluiFerias(p.empresa, col, p.inicio);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = p.tipo->Nome();
        j["empresa"] = p.empresa;
        j["colaborador"] = col;
        j["inicio"] = FormatDateTime("yyyy-mm-dd", p.inicio);
        j["excluidos"] = excluidas;
        std::cout << j.dump() << "\n";
    } else {
        std::cout << "Férias do colaborador " << col << " da empresa " << p.empresa << " que começavam em " << dia
                  << ": excluídas\n";
    }
    return 0;
}

//! The complementary payrolls of the month paid on one date.
int ExcluiComplementar(const Pedido &p, bool sim, bool json) {
    char dia[16];
    std::snprintf(dia, sizeof dia, "%02d/%02d/%04d", p.pagamento % 100, p.pagamento / 100 % 100, p.pagamento / 10000);
    // The plain complementary payroll's or the intermittent convocations'.
    const auto verifica = EIntermitente(p) ? VerificaExclusaoComplementarIntermitente : VerificaExclusaoComplementar;
    const auto conta = EIntermitente(p) ? ContaComplementaresIntermitentes : ContaComplementares;
    const auto exclui = EIntermitente(p) ? ExcluiComplementaresIntermitentes : ExcluiComplementares;
    const std::string recusa = verifica(p.empresa, p.colaboradores, p.competencia, p.pagamento);
    if (!recusa.empty())
        return Recusa("excluir", recusa, 1);
    const int antes = conta(p.empresa, p.colaboradores, p.competencia, p.pagamento);
    if (!sim && !RespostaSim("Excluir a " + p.tipo->Descricao() + " de " + MesAnoTexto(p.competencia) + " paga em " +
                             dia + " da empresa " + std::to_string(p.empresa) + " (" + std::to_string(antes) +
                             " colaborador(es))?")) {
        std::cout << "Exclusão cancelada: nada foi excluído.\n";
        return 1;
    }
    std::vector<std::string> avisos;
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        avisos = exclui(p.empresa, p.colaboradores, p.competencia, p.pagamento);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    const int excluidos = antes - conta(p.empresa, p.colaboradores, p.competencia, p.pagamento);
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = p.tipo->Nome();
        j["competencia"] = p.competencia;
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", p.pagamento / 10000, p.pagamento / 100 % 100,
                      p.pagamento % 100);
        j["pagamento"] = iso;
        j["empresa"] = p.empresa;
        j["excluidos"] = excluidos;
        j["avisos"] = avisos;
        std::cout << j.dump() << "\n";
        return 0;
    }
    std::string descricao = p.tipo->Descricao();
    descricao[0] = 'F';
    std::cout << descricao << " " << MesAnoTexto(p.competencia) << " paga em " << dia << " da empresa " << p.empresa
              << ": " << excluidos << " colaborador(es) excluído(s)\n";
    for (const auto &a : avisos)
        std::cout << "Atenção: " << a << "\n";
    return 0;
}

//! One convocation of the intermittent payroll of the month.
int ExcluiConvocacao(const Pedido &p, bool sim, bool json) {
    const std::string recusa = VerificaExclusaoConvocacao(p.empresa, p.colaboradores, p.competencia, p.convocacao);
    if (!recusa.empty())
        return Recusa("excluir", recusa, 1);
    const std::string nome =
        "a convocação " + std::to_string(p.convocacao) + " da folha intermitente de " + MesAnoTexto(p.competencia);
    if (!sim && !RespostaSim("Excluir " + nome + " da empresa " + std::to_string(p.empresa) + "?")) {
        std::cout << "Exclusão cancelada: nada foi excluído.\n";
        return 1;
    }
    const int eventosAntes = ContaExclusoesESocial();
    int excluidos = 0;
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        excluidos = folha::ExcluiConvocacao(p.empresa, p.colaboradores, p.competencia, p.convocacao);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    const int eventos = ContaExclusoesESocial() - eventosAntes;
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = p.tipo->Nome();
        j["competencia"] = p.competencia;
        j["convocacao"] = p.convocacao;
        j["empresa"] = p.empresa;
        j["excluidos"] = excluidos;
        j["exclusoes_esocial"] = eventos;
        std::cout << j.dump() << "\n";
        return 0;
    }
    std::string titulo = nome;
    titulo[0] = 'A';
    std::cout << titulo << " da empresa " << p.empresa << ": " << excluidos << " colaborador(es) excluído(s)";
    if (eventos > 0)
        std::cout << "; " << eventos << " exclusão(ões) de evento registrada(s) para o eSocial";
    std::cout << "\n";
    return 0;
}

int Exclui(Pedido p, const std::string &banco, bool sim, bool json) {
    const BancoAberto aberto(banco);
    RecusaBancoSomenteLeitura(banco, "nada foi excluído");
    p.empresa = EmpresaDoPedido(p.empresa);
    // The self-employed services name third parties, which the kind checks itself.
    if (p.tipo->Nome() != "autonomo")
        ConfereColaboradores(p.empresa, p.colaboradores);
    if (SaoFerias(p))
        return ExcluiFerias(p, sim, json);
    if (EComplementar(p))
        return ExcluiComplementar(p, sim, json);
    if (p.convocacao != 0)
        return ExcluiConvocacao(p, sim, json);
    const TTipoDeFolha &tipo = *p.tipo;
    const std::string recusa = tipo.VerificaExclusao(p.empresa, p.colaboradores, p.competencia);
    if (!recusa.empty())
        return Recusa("excluir", recusa, 1);
    const SelecaoFolha selecao{p.competencia, p.empresa, p.colaboradores.empty(), p.colaboradores};
    const int antes = tipo.ContaHolerites(selecao);
    if (!sim && !RespostaSim("Excluir " + std::string(tipo.Feminino() ? "a " : "o ") + tipo.Descricao() + " de " +
                             MesAnoTexto(p.competencia) + " da empresa " + std::to_string(p.empresa) + " (" +
                             std::to_string(antes) + " colaborador(es))?")) {
        std::cout << "Exclusão cancelada: nada foi excluído.\n";
        return 1;
    }
    const int eventosAntes = ContaExclusoesESocial();
    // Everything or nothing: a failure half-way leaves the stored month as it was.
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        tipo.Exclui(p.empresa, p.colaboradores, p.competencia);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    const int depois = tipo.ContaHolerites(selecao);
    Responde(json, p, antes - depois, ContaExclusoesESocial() - eventosAntes, p.adiantamento ? depois : -1);
    return 0;
}

CommandRun DefineExcluir(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command
        .add_option("--folha", a->folha,
                    "a folha: normal (sem ela), adiantamento-13, 13, complemento-13, ferias, provisao-13, "
                    "provisao-ferias, intermitente, complementar, complementar-intermitente, avulsa, "
                    "adiantamento-salarial")
        ->type_name("NOME");
    command
        .add_option("--pagamento", a->pagamento,
                    "com --folha complementar, complementar-intermitente, avulsa ou adiantamento-salarial: a "
                    "data de pagamento da folha")
        ->type_name("AAAA-MM-DD");
    command.add_option("--tipo", a->tipo, "com --folha avulsa: o tipo da folha avulsa")->type_name("N");
    command.add_option("--inicio", a->inicio, "com --folha ferias: o primeiro dia de gozo das férias")
        ->type_name("AAAA-MM-DD");
    command.add_option("--convocacao", a->convocacao, "com --folha intermitente: só esta convocação")->type_name("N");
    command.add_flag("--demitidos", a->demitidos,
                     "com --folha adiantamento-salarial: também os dos demitidos ou transferidos até o fim do mês");
    command.add_flag("--afastados", a->afastados,
                     "com --folha adiantamento-salarial: também os dos afastados no fim do mês");
    command.add_flag("--em-ferias", a->emFerias,
                     "com --folha adiantamento-salarial: também os dos que têm férias no mês");
    command.add_flag("--sim", a->sim, "exclui sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        const Pedido p = Valida(*a);
        return Exclui(p, a->banco->Caminho(), a->sim, a->json);
    };
}

RegisterCommand reg{
    "excluir",
    "--competencia AAAAMM [--folha normal|adiantamento-13|13|complemento-13|provisao-13|"
    "provisao-ferias|intermitente] [--empresa N] [--colaborador N,...] [--sim] [--json] | --folha "
    "intermitente --competencia AAAAMM --convocacao N [--colaborador N,...] [--sim] | --folha "
    "complementar|complementar-intermitente --competencia AAAAMM --pagamento AAAA-MM-DD [--colaborador N,...] "
    "[--sim] | --folha adiantamento-salarial --pagamento AAAA-MM-DD [--colaborador N,...] [--demitidos] "
    "[--afastados] [--em-ferias] [--sim] | --folha ferias "
    "--colaborador N --inicio AAAA-MM-DD [--sim] [--json]   exclui a folha gravada do "
    "mês, ou as férias que começam no dia",
    DefineExcluir};

} // namespace cmd_excluir
} // namespace folha::app
