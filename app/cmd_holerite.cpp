// `folha holerite`: the stored normal payroll of a month read back as payslips (items with reference
// and value, earnings, discounts, net, the bases), in text or in the JSON object of `folha calcular`;
// with --folha, the stored advance of the 13th salary, 13th salary or complement of the month.
#include "Command.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "payroll/thirteenth/uFolhas13Gravadas.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

namespace folha::app {
namespace cmd_holerite {

struct Args {
    std::string competencia, empresa, colaborador, folha = "normal";
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    int competencia = 0, empresa = 0;
    std::vector<int> colaboradores;
    bool json = false;
    std::optional<TTipoFolha13> folha13; //!< none: the normal payroll
};

Pedido Valida(const Args &a) {
    Pedido p;
    p.competencia = CompetenciaDoTexto(a.competencia);
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    p.json = a.json;
    if (a.folha != "normal") {
        p.folha13 = TipoFolha13(a.folha);
        if (!p.folha13)
            throw EDadosInvalidos("--folha: \"" + a.folha +
                                  "\" não é uma folha que se leia aqui (normal, adiantamento-13, 13, complemento-13)");
    }
    a.banco->Valida();
    return p;
}

[[noreturn]] void SemFolha(const Pedido &p) {
    char mes[16];
    std::snprintf(mes, sizeof mes, "%02d/%04d", p.competencia % 100, p.competencia / 100);
    throw EDadosInvalidos(
        std::string("Não há folha normal gravada em ") + mes + " na empresa " + std::to_string(p.empresa) +
        (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") + " (calcule-a com folha calcular)");
}

//! The stored 13th salary, its advance or its complement of the month, read back.
int Holerites13(const Pedido &p) {
    const std::string descricao = DescricaoFolha13(*p.folha13);
    std::vector<Holerite> holerites;
    for (const TFolha13Gravada &f : LeFolhas13(*p.folha13, p.empresa, p.colaboradores, p.competencia)) {
        Holerite h;
        h.codcol = f.CodCol;
        h.nome = f.Nome;
        h.tipo = descricao;
        for (const TItemFolha13 &i : f.Itens) {
            ItemHolerite item{i.CodVer, i.Descricao, NaturezaDaVerba(i.TipoCodVer, i.Classificacao), i.Referencia,
                              i.Valor};
            if (item.natureza == "provento")
                h.proventos += item.valor;
            else if (item.natureza == "desconto")
                h.descontos += item.valor;
            h.itens.push_back(std::move(item));
        }
        h.liquido = f.Liquido;
        h.base_inss = f.BaseINSS, h.inss = f.INSS, h.base_irrf = f.BaseIRRF, h.irrf = f.IRRF;
        h.base_fgts = f.BaseFGTS, h.fgts = f.FGTS;
        holerites.push_back(std::move(h));
    }
    if (holerites.empty()) {
        char mes[16];
        std::snprintf(mes, sizeof mes, "%02d/%04d", p.competencia % 100, p.competencia / 100);
        throw EDadosInvalidos("Não há " + descricao + " gravado em " + mes + " na empresa " +
                              std::to_string(p.empresa) +
                              (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)"));
    }
    if (p.json)
        EscreveHoleritesJson(std::cout, descricao, p.competencia, p.empresa, holerites);
    else
        for (const Holerite &h : holerites)
            std::cout << HoleriteTexto(h, p.competencia) << "\n";
    return 0;
}

int Holerites(Pedido p) {
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    if (p.folha13)
        return Holerites13(p);
    const SelecaoFolha selecao{p.competencia, p.empresa, p.colaboradores.empty(), p.colaboradores};
    if (p.json) {
        // The object names how many it shows before showing them.
        const int n = ContaFolhaGravada(selecao);
        if (n == 0)
            SemFolha(p);
        EscreveFolhaJson(std::cout, selecao, n, {});
        return 0;
    }
    const TotaisFolha totais =
        LeFolhaGravada(selecao, [&](const Holerite &h) { std::cout << HoleriteTexto(h, p.competencia) << "\n"; });
    if (totais.colaboradores == 0)
        SemFolha(p);
    std::cout << "Resumo da folha\n" << ResumoTexto(totais);
    return 0;
}

int RunHolerite(const Args &a) {
    const Pedido pedido = Valida(a);
    const BancoAberto aberto(a.banco->Caminho());
    return Holerites(pedido);
}

CommandRun DefineHolerite(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, a única do banco)")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_option("--folha", a->folha, "a folha: normal (sem ela), adiantamento-13, 13, complemento-13")
        ->type_name("NOME");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunHolerite(*a); };
}

RegisterCommand reg{"holerite",
                    "--competencia AAAAMM [--folha normal|adiantamento-13|13|complemento-13] [--empresa N] "
                    "[--colaborador N,...] [--json]   os holerites da folha gravada no mês",
                    DefineHolerite};

} // namespace cmd_holerite
} // namespace folha::app
